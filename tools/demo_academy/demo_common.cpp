/*
 * Small helpers without state that the demo's route files call while answering a request. They
 * settle the language, build refusals and read values leniently, so that bad input mostly becomes
 * a neutral value (0, an empty text, an empty object) instead of an exception.
 */
#include "demo_academy/demo_common.h"

#include <QBuffer>
#include <QFile>

namespace kp::academy::demo {

using Json = nlohmann::ordered_json;

// Trimmed and lowercased first, so " EN-us" is English, while "ar,en" and an empty header are
// Arabic.
bool arabic(const Request &request)
{
    return request.header("Accept-Language").trimmed().left(2).toLower() != "en";
}

std::string language(const Request &request)
{
    return arabic(request) ? "ar" : "en";
}

// An object counts as a translation when it has exactly these two keys. The value chosen is
// returned as it is, without looking for translations inside it.
Json localized(const Json &value, bool arabic)
{
    if (value.is_object()) {
        if (value.size() == 2 && value.contains("ar") && value.contains("en"))
            return value[arabic ? "ar" : "en"];
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            out[it.key()] = localized(it.value(), arabic);
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json &item : value)
            out.push_back(localized(item, arabic));
        return out;
    }
    return value;
}

Reply refused(int status, const std::string &message, const Json &errors)
{
    Json body = {{"success", false}, {"message", message}};
    if (!errors.is_null())
        body["errors"] = errors;
    return Reply::json(body, status);
}

Reply unauthenticated()
{
    return refused(401, "Unauthenticated.");
}

// The object check comes first because value() throws on other JSON types.
bool isInstructor(const nlohmann::ordered_json &account)
{
    return account.is_object() && account.value("is_instructor", false);
}

std::optional<Reply> refuseUnlessInstructor(const nlohmann::ordered_json &account, const Request &request)
{
    if (account.is_null())
        return unauthenticated();
    if (!isInstructor(account))
        return refused(403, arabic(request) ? "هذه الصفحة للمدرّسين." : "This page is for instructors.");
    return std::nullopt;
}

// Segment 0 is the empty text before the leading slash.
long long idAt(const Request &request, int index)
{
    bool ok = false;
    const long long id = request.path.section(QLatin1Char('/'), index, index).toLongLong(&ok);
    return ok ? id : 0;
}

std::string textOf(const Json &body, const char *key)
{
    const auto it = body.is_object() ? body.find(key) : body.end();
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string trimmed(const std::string &text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

Json readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Json::object();
    const QByteArray bytes = file.readAll();
    // Parsing without exceptions marks broken text as discarded instead of throwing.
    Json value = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    return value.is_discarded() ? Json::object() : value;
}

// The buffer writes straight into bytes.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace kp::academy::demo
