#include "demo_academy/demo_academy.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;

Reply unauthenticated() { return Reply::json({{"success", false}, {"message", "Unauthenticated."}}, 401); }

QString bearer(const Request &request)
{
    const QByteArray value = request.header("Authorization");
    return value.startsWith("Bearer ") ? QString::fromUtf8(value.mid(7)) : QString();
}

} // namespace

DemoAcademy::DemoAcademy(AcademyServer &server, QString fixtures) : m_server(server), m_router(std::move(fixtures))
{
    m_router.loadManifest();
    m_router.install(m_server);
    m_server.on("POST", QStringLiteral("/api/v1/login"), [this](const Request &r) { return login(r); });
    m_server.on("POST", QStringLiteral("/api/v1/auth/login"), [this](const Request &r) { return login(r); });
    m_server.on("GET", QStringLiteral("/api/v1/me/bootstrap"), [this](const Request &r) { return bootstrap(r); });
    m_server.on("POST", QStringLiteral("/api/v1/auth/refresh"), [this](const Request &r) { return refresh(r); });
    m_server.on("POST", QStringLiteral("/api/v1/logout"), [this](const Request &r) { return logout(r); });
    m_server.on("GET", QStringLiteral("/api/v1/translations/*"), [this](const Request &r) { return translations(r); });
    m_server.on("GET", QStringLiteral("/api/v1/profile"), [this](const Request &r) {
        return isSignedIn(r) ? Reply::ok(fixture(QStringLiteral("user.json"))) : unauthenticated();
    });
}

Json DemoAcademy::fixture(const QString &name) const
{
    QFile file(QDir(m_router.folder()).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return Json::object();
    const QByteArray bytes = file.readAll();
    auto value = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    return value.is_discarded() ? Json::object() : value;
}

bool DemoAcademy::isSignedIn(const Request &request) const { return m_tokens.contains(bearer(request)); }

QString DemoAcademy::newToken()
{
    const QString token = QStringLiteral("demo-%1-%2").arg(++m_issued).arg(QRandomGenerator::global()->generate64(), 0, 16);
    m_tokens.insert(token);
    return token;
}

Reply DemoAcademy::login(const Request &request)
{
    const Json body = request.json();
    const bool ok = body.is_object() && body.value("email", Json()) == kDemoEmail
        && body.value("password", Json()) == kDemoPassword;
    if (!ok) {
        const std::string message = "These credentials do not match our records.";
        return Reply::json({{"success", false}, {"message", message}, {"errors", {{"email", {message}}}}}, 422);
    }
    return Reply::ok({{"user", fixture(QStringLiteral("user.json"))}, {"token", newToken().toStdString()}});
}

Reply DemoAcademy::bootstrap(const Request &request) const
{
    if (!isSignedIn(request))
        return unauthenticated();
    // The bootstrap record carries the configuration's keys beside the user
    // and the counters.
    Json config = fixture(QStringLiteral("config.json"));
    Json data = config.is_object() && config.contains("data") ? config["data"] : Json::object();
    data["user"] = fixture(QStringLiteral("user.json"));
    data["unread_notifications"] = 2;
    data["cart_count"] = 0;
    data["wishlist_count"] = 1;
    return Reply::ok(data);
}

Reply DemoAcademy::refresh(const Request &request)
{
    const QString old = bearer(request);
    if (!m_tokens.contains(old))
        return Reply::json({{"success", false}, {"message", "Session revoked."}, {"errors", {{"code", "session_revoked"}}}},
                           401);
    m_tokens.remove(old);
    return Reply::ok({{"token", newToken().toStdString()}});
}

Reply DemoAcademy::logout(const Request &request)
{
    m_tokens.remove(bearer(request));
    return Reply::ok(nullptr);
}

Reply DemoAcademy::translations(const Request &request) const
{
    const QString language = request.path.section(QLatin1Char('/'), -1);
    Json reply = fixture(QStringLiteral("translations_%1.json").arg(language));
    Json data = reply.is_object() && reply.contains("data") ? reply["data"]
                                                             : Json{{"version", "demo-1"}, {"terms", Json::object()}};
    const QString asked = request.query.queryItemValue(QStringLiteral("version"));
    if (!asked.isEmpty() && data.value("version", Json()) == asked.toStdString())
        return Reply::ok({{"unchanged", true}});
    return Reply::ok(data);
}

} // namespace kp::academy
