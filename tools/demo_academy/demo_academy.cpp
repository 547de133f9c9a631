#include "demo_academy/demo_academy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <functional>
#include <optional>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;

Reply unauthenticated() { return Reply::json({{"success", false}, {"message", "Unauthenticated."}}, 401); }

QString bearer(const Request &request)
{
    const QByteArray value = request.header("Authorization");
    return value.startsWith("Bearer ") ? QString::fromUtf8(value.mid(7)) : QString();
}

// --- auth screens: the second factor, a suspended account, registration and
// the password reset link.
const char *const kTwoFactorEmail = "2fa@kavimplus.app";
const char *const kTwoFactorCode = "123456";
const char *const kRecoveryCode = "ABCD-EFGH";
const char *const kSuspendedEmail = "suspended@kavimplus.app";

Reply authRefused(int status, const std::string &message, const Json &errors)
{
    Json body = {{"success", false}, {"message", message}};
    if (!errors.is_null())
        body["errors"] = errors;
    return Reply::json(body, status);
}

// The sign-in of the two extra demo accounts; none for every other address.
std::optional<Reply> authScreensLogin(const Json &body, const Json &user, const std::function<QString()> &issue)
{
    const Json email = body.value("email", Json());
    if (email == kSuspendedEmail)
        return authRefused(403, "Your account has been suspended.", {{"code", "account_suspended"}});
    if (email != kTwoFactorEmail || body.value("password", Json()) != DemoAcademy::kDemoPassword)
        return std::nullopt;
    if (!body.contains("code"))
        return authRefused(428, "Two-factor authentication code required.", nullptr);
    const Json code = body.value("code", Json());
    if (code != kTwoFactorCode && code != kRecoveryCode)
        return authRefused(422, "The code is invalid or has expired.", {{"code", {"The code is invalid or has expired."}}});
    Json signedIn = user;
    signedIn["email"] = kTwoFactorEmail;
    signedIn["two_factor_enabled"] = true;
    return Reply::ok({{"user", signedIn}, {"token", issue().toStdString()}});
}

Reply authScreensRegister(const Request &request, const Json &user, const std::function<QString()> &issue)
{
    const Json body = request.json();
    if (!body.is_object())
        return authRefused(422, "The given data was invalid.", nullptr);
    const std::string email = body.value("email", Json("")).is_string() ? body.value("email", std::string()) : "";
    if (email == DemoAcademy::kDemoEmail || email == kTwoFactorEmail || email == kSuspendedEmail)
        return authRefused(422, "The email has already been taken.", {{"email", {"The email has already been taken."}}});
    if (body.value("password", Json()) != body.value("password_confirmation", Json()))
        return authRefused(422, "The password confirmation does not match.",
                       {{"password", {"The password confirmation does not match."}}});
    Json created = user;
    created["id"] = 2001;
    created["name"] = body.value("name", Json(""));
    created["email"] = email;
    created["phone"] = body.value("phone", Json(""));
    created["stats"] = {{"courses", 0}, {"completed", 0}, {"certificates", 0}, {"points", 0}};
    return Reply::ok({{"user", created}, {"token", issue().toStdString()}});
}

Reply authScreensForgotPassword(const Request &request)
{
    const Json body = request.json();
    const Json email = body.is_object() ? body.value("email", Json()) : Json();
    if (!email.is_string() || email.get<std::string>().find('@') == std::string::npos
        || email.get<std::string>().rfind("unknown@", 0) == 0)
        return authRefused(422, "We can't find a user with that email address.",
                       {{"email", {"We can't find a user with that email address."}}});
    return Reply::ok({{"message", "We have emailed your password reset link."}});
}
// --- end of auth screens

// --- account area: activation codes, profile edits, password, account
// deletion and notification preferences. The demo's only edits live here.
const char *const kDemoActivationCode = "DEMO-2024";

struct AccountDemo {
    Json edits = Json::object(); // profile fields changed during the run
    Json history = Json::array();
    Json preferences = Json::array(
        {Json{{"key", "course_updates"}, {"label", "Course updates"}, {"description", "New lessons and announcements"}, {"enabled", true}},
         Json{{"key", "weekly_digest"}, {"label", "Weekly digest"}, {"description", "Your progress every Sunday"}, {"enabled", true}},
         Json{{"key", "offers"}, {"label", "Offers and discounts"}, {"enabled", false}},
         Json{{"key", "security_alerts"}, {"label", "Security alerts"}, {"description", "Cannot be turned off"}, {"enabled", true}}});
};

AccountDemo &accountDemo()
{
    static AccountDemo state;
    return state;
}

Json accountUser(Json user)
{
    for (auto it = accountDemo().edits.begin(); it != accountDemo().edits.end(); ++it)
        user[it.key()] = it.value();
    return user;
}

Reply accountRedeem(const Request &request)
{
    const Json body = request.json();
    const Json code = body.is_object() ? body.value("code", Json()) : Json();
    if (code != kDemoActivationCode) {
        const std::string message = "This activation code is invalid or has already been used.";
        return authRefused(422, message, {{"code", {message}}});
    }
    accountDemo().history.push_back({{"course", {{"id", 101}, {"title", "Financial Accounting 101"}}},
                                     {"code_hint", "DEMO-****"},
                                     {"redeemed_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}});
    return Reply::json({{"success", true}, {"message", "You now have access to Financial Accounting 101."},
                        {"data", {{"course", {{"id", 101}, {"title", "Financial Accounting 101"}}}}}});
}

Reply accountSaveProfile(const Request &request, const Json &user)
{
    for (const MultipartPart &part : request.parts()) {
        if (part.name == QLatin1String("name") || part.name == QLatin1String("phone") || part.name == QLatin1String("bio"))
            accountDemo().edits[part.name.toStdString()] = part.content.toStdString();
    }
    if (accountDemo().edits.value("name", Json("x")) == "")
        return authRefused(422, "The name field is required.", {{"name", {"The name field is required."}}});
    return Reply::ok(accountUser(user));
}

Reply accountPreferences(const Request &request)
{
    const Json changes = request.json();
    if (changes.is_object()) {
        for (auto &p : accountDemo().preferences) {
            const std::string key = p.value("key", std::string());
            if (!changes.contains(key))
                continue;
            if (key == "security_alerts")
                return authRefused(422, "Security alerts cannot be turned off.", nullptr);
            p["enabled"] = changes[key];
        }
    }
    return Reply::ok(accountDemo().preferences);
}
// --- end of account area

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
    // --- auth screens
    m_server.on("POST", QStringLiteral("/api/v1/register"), [this](const Request &r) {
        return authScreensRegister(r, fixture(QStringLiteral("user.json")), [this] { return newToken(); });
    });
    m_server.on("POST", QStringLiteral("/api/v1/forgot-password"),
                [](const Request &r) { return authScreensForgotPassword(r); });
    // --- end of auth screens
    // --- account area
    m_server.on("GET", QStringLiteral("/api/v1/me/bootstrap"), [this](const Request &r) {
        Reply reply = bootstrap(r);
        auto body = Json::parse(reply.body.begin(), reply.body.end(), nullptr, false);
        if (reply.status != 200 || !body.is_object() || !body.contains("data"))
            return reply;
        body["data"]["user"] = accountUser(body["data"].value("user", Json::object()));
        return Reply::json(body);
    });
    m_server.on("GET", QStringLiteral("/api/v1/profile"), [this](const Request &r) {
        return isSignedIn(r) ? Reply::ok(accountUser(fixture(QStringLiteral("user.json")))) : unauthenticated();
    });
    m_server.on("POST", QStringLiteral("/api/v1/profile"), [this](const Request &r) {
        return isSignedIn(r) ? accountSaveProfile(r, fixture(QStringLiteral("user.json"))) : unauthenticated();
    });
    m_server.on("PUT", QStringLiteral("/api/v1/profile"), [this](const Request &r) {
        if (!isSignedIn(r))
            return unauthenticated();
        const Json body = r.json();
        if (body.is_object() && body.contains("whatsapp_notifications"))
            accountDemo().edits["whatsapp_notifications"] = body["whatsapp_notifications"];
        return Reply::ok(accountUser(fixture(QStringLiteral("user.json"))));
    });
    m_server.on("POST", QStringLiteral("/api/v1/profile/password"), [this](const Request &r) {
        if (!isSignedIn(r))
            return unauthenticated();
        if (r.json().value("current_password", Json()) != kDemoPassword)
            return authRefused(422, "The current password is incorrect.",
                               {{"current_password", {"The current password is incorrect."}}});
        return Reply::ok(nullptr);
    });
    m_server.on("DELETE", QStringLiteral("/api/v1/profile"), [this](const Request &r) {
        if (!isSignedIn(r))
            return unauthenticated();
        if (r.json().value("password", Json()) != kDemoPassword)
            return authRefused(422, "The password is incorrect.", {{"password", {"The password is incorrect."}}});
        m_tokens.remove(bearer(r));
        return Reply::ok(nullptr);
    });
    m_server.on("GET", QStringLiteral("/api/v1/profile/notification-preferences"), [this](const Request &r) {
        return isSignedIn(r) ? Reply::ok(accountDemo().preferences) : unauthenticated();
    });
    m_server.on("PUT", QStringLiteral("/api/v1/profile/notification-preferences"), [this](const Request &r) {
        return isSignedIn(r) ? accountPreferences(r) : unauthenticated();
    });
    m_server.on("GET", QStringLiteral("/api/v1/activation-codes/history"), [this](const Request &r) {
        return isSignedIn(r) ? Reply::ok(accountDemo().history) : unauthenticated();
    });
    m_server.on("POST", QStringLiteral("/api/v1/activation-codes/redeem"), [this](const Request &r) {
        return isSignedIn(r) ? accountRedeem(r) : unauthenticated();
    });
    // --- end of account area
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
    // --- auth screens
    if (body.is_object()) {
        if (auto reply = authScreensLogin(body, fixture(QStringLiteral("user.json")), [this] { return newToken(); }))
            return *reply;
    }
    // --- end of auth screens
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
