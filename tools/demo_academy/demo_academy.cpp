/*
 * Sets up a demo academy on an AcademyServer, with accounts, sessions and edits held in memory.
 * The constructor builds the accounts from fixtures and registers the routes; from then on
 * requests drive the rest. A bearer token leads through m_tokens to a lower-case address and from
 * there through m_accounts to an Account, and withAccount() runs this lookup before the handlers
 * of the account area. login(), registerAccount() and refresh() hand out tokens; logout() and
 * deleting the profile take them away. The handlers capture this, so the object must stay in place
 * for as long as the server may call them.
 */
#include "demo_academy/demo_academy.h"
#include "demo_academy/demo_achievements.h"
#include "demo_academy/demo_affiliate.h"
#include "demo_academy/demo_assessment.h"
#include "demo_academy/demo_blog.h"
#include "demo_academy/demo_bundles.h"
#include "demo_academy/demo_catalogue.h"
#include "demo_academy/demo_common.h"
#include "demo_academy/demo_courses.h"
#include "demo_academy/demo_events.h"
#include "demo_academy/demo_forums.h"
#include "demo_academy/demo_getting_started.h"
#include "demo_academy/demo_home.h"
#include "demo_academy/demo_instructor_dashboard.h"
#include "demo_academy/demo_instructor_earnings.h"
#include "demo_academy/demo_instructor.h"
#include "demo_academy/demo_instructors.h"
#include "demo_academy/demo_lessons.h"
#include "demo_academy/demo_library.h"
#include "demo_academy/demo_live.h"
#include "demo_academy/demo_media.h"
#include "demo_academy/demo_messages.h"
#include "demo_academy/demo_paths.h"
#include "demo_academy/demo_player.h"
#include "demo_academy/demo_quizzes.h"
#include "demo_academy/demo_results.h"
#include "demo_academy/demo_search.h"
#include "demo_academy/demo_shop.h"
#include "demo_academy/demo_store.h"
#include "demo_academy/demo_tutors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cctype>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::refused;
using demo::textOf;
using demo::unauthenticated;

// The second factor's account and codes, the suspended account and the
// activation code the demo accepts.
const char *const kTwoFactorEmail = "2fa@kavimplus.app";
// login() takes either this or the recovery code in the same "code" field, and neither is used up.
const char *const kTwoFactorCode = "123456";
const char *const kRecoveryCode = "ABCD-EFGH";
const char *const kSuspendedEmail = "suspended@kavimplus.app";
const char *const kDemoActivationCode = "DEMO-2024";

// A refusal naming the one field it is about.
Reply fieldError(const std::string &field, const std::string &message)
{
    return refused(422, message, {{field, {message}}});
}

QString bearer(const Request &request)
{
    const QByteArray value = request.header("Authorization");
    // "Bearer " is 7 characters. Without it the token is empty, and that matches no session
    // because newToken() starts each one with "demo-".
    return value.startsWith("Bearer ") ? QString::fromUtf8(value.mid(7)) : QString();
}

// Addresses are compared without case, as a real academy does.
std::string addressKey(std::string email)
{
    std::transform(email.begin(), email.end(), email.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return email;
}

Json defaultPreferences()
{
    // Each entry's "key" is what savePreferences() looks for in a request. The entries are written
    // as Json{...} so that each is built as an object before it goes into the array.
    return Json::array({Json{{"key", "course_updates"},
                             {"label", "Course updates"},
                             {"description", "New lessons and announcements"},
                             {"enabled", true}},
                        Json{{"key", "weekly_digest"},
                             {"label", "Weekly digest"},
                             {"description", "Your progress every Sunday"},
                             {"enabled", true}},
                        Json{{"key", "offers"}, {"label", "Offers and discounts"}, {"enabled", false}},
                        Json{{"key", "security_alerts"},
                             {"label", "Security alerts"},
                             {"description", "Cannot be turned off"},
                             {"enabled", true}}});
}

} // namespace

// The order of the steps matters. fixture() reads from the router's folder, so the router must
// exist before the accounts are made. The manifest's routes go in first, and since the server
// tries the newest route first, a handler registered below takes over from a fixture on the same
// path.
DemoAcademy::DemoAcademy(AcademyServer &server, QString fixtures)
    : m_server(server), m_router(std::move(fixtures)), m_preferences(defaultPreferences())
{
    const Json demoUser = fixture(QStringLiteral("user.json"));
    // login() lower-cases the address before its lookup, so an account is found only under a
    // lower-case key.
    m_accounts[kDemoEmail] = {demoUser, kDemoPassword};
    Json twoFactor = demoUser;
    twoFactor["email"] = kTwoFactorEmail;
    twoFactor["two_factor_enabled"] = true;
    m_accounts[kTwoFactorEmail] = {twoFactor, kDemoPassword};
    m_accounts[kInstructorEmail] = {fixture(QStringLiteral("instructor.json")), kDemoPassword};

    m_router.loadManifest();
    m_router.install(m_server);
    installDemoLessons(m_server);
    installDemoSearch(m_server);
    installDemoBlog(m_server);
    installDemoInstructors(m_server);
    // The lambda looks at m_tokens when it is called, not when it is passed, so it reflects
    // sign-ins and sign-outs made since.
    installDemoPaths(m_server, [this](const Request &r) { return isSignedIn(r); });
    installDemoEvents(m_server, [this](const Request &r) { return isSignedIn(r); });
    installDemoLive(m_server, [this](const Request &r) { return isSignedIn(r); });
    installDemoTutors(
        m_server, [this](const Request &r) { return isSignedIn(r); },
        [this](const Request &r) {
            // A null value stands for nobody signed in. The user is handed over as a copy, so
            // changes to it do not reach the account.
            const Account *signedIn = account(r);
            return signedIn ? signedIn->user : Json();
        });
    installDemoGettingStarted(m_server, [this](const Request &r) { return isSignedIn(r); });
    installDemoQuizzes(m_server, m_router.folder(), [this](const Request &r) { return isSignedIn(r); });
    installDemoShop(
        m_server, [this](const Request &r) { return isSignedIn(r); }, m_router.folder());
    installDemoBundles(
        m_server, [this](const Request &r) { return isSignedIn(r); }, m_router.folder());
    installDemoAffiliate(
        m_server, [this](const Request &r) { return isSignedIn(r); }, m_router.folder());
    installDemoStore(
        m_server, [this](const Request &r) { return isSignedIn(r); }, m_router.folder());
    installDemoLibrary(
        m_server, [this](const Request &r) { return isSignedIn(r); }, m_router.folder());
    installDemoMessages(
        m_server, [this](const Request &r) { return isSignedIn(r); }, m_router.folder());
    // The forum installer returns the function that counts unread notifications; bootstrap() calls
    // it later.
    m_unreadNotifications = installDemoForums(
        m_server, [this](const Request &r) { return isSignedIn(r); }, m_router.folder());
    const auto userOf = [](Account &a) { return Reply::ok(a.user); };

    m_server.on("POST", QStringLiteral("/api/v1/login"), [this](const Request &r) { return login(r); });
    m_server.on("POST", QStringLiteral("/api/v1/auth/login"), [this](const Request &r) { return login(r); });
    m_server.on("POST", QStringLiteral("/api/v1/register"), [this](const Request &r) { return registerAccount(r); });
    m_server.on("POST", QStringLiteral("/api/v1/auth/refresh"), [this](const Request &r) { return refresh(r); });
    m_server.on("POST", QStringLiteral("/api/v1/logout"), [this](const Request &r) { return logout(r); });
    m_server.on("GET", QStringLiteral("/api/v1/translations/*"), [this](const Request &r) { return translations(r); });
    m_server.on("POST", QStringLiteral("/api/v1/forgot-password"), [](const Request &r) {
        // Looks only at the form of the address, not at m_accounts: one without '@' or starting
        // with "unknown@" is refused, and any other gets the same answer whether or not an account
        // exists. rfind() from position 0 is a prefix test.
        const std::string email = textOf(r.json(), "email");
        if (email.find('@') == std::string::npos || email.rfind("unknown@", 0) == 0)
            return fieldError("email", "We can't find a user with that email address.");
        return Reply::ok({{"message", "We have emailed your password reset link."}});
    });
    m_server.on("GET", QStringLiteral("/api/v1/me/bootstrap"), [this](const Request &r) {
        return withAccount(r, [this, &r](Account &a) { return bootstrap(r, a); });
    });

    // The account area.
    m_server.on("GET", QStringLiteral("/api/v1/profile"),
                [this, userOf](const Request &r) { return withAccount(r, userOf); });
    // POST carries the profile form as multipart parts, while PUT below reads JSON and takes a
    // single setting from it.
    m_server.on("POST", QStringLiteral("/api/v1/profile"), [this](const Request &r) {
        return withAccount(r, [this, &r](Account &a) { return saveProfile(r, a); });
    });
    m_server.on("PUT", QStringLiteral("/api/v1/profile"), [this](const Request &r) {
        return withAccount(r, [&r](Account &a) {
            const Json body = r.json();
            if (body.is_object() && body.contains("whatsapp_notifications"))
                a.user["whatsapp_notifications"] = body["whatsapp_notifications"];
            return Reply::ok(a.user);
        });
    });
    m_server.on("POST", QStringLiteral("/api/v1/profile/password"), [this](const Request &r) {
        return withAccount(r, [&r](Account &a) {
            const Json body = r.json();
            // The current password is checked before the new pair, so a wrong one gives that error
            // even when the pair differs too. Tokens already issued stay valid after the change.
            if (textOf(body, "current_password") != a.password)
                return fieldError("current_password", "The current password is incorrect.");
            if (textOf(body, "password") != textOf(body, "password_confirmation"))
                return fieldError("password", "The password confirmation does not match.");
            a.password = textOf(body, "password");
            return Reply::ok(nullptr);
        });
    });
    m_server.on("DELETE", QStringLiteral("/api/v1/profile"), [this](const Request &r) {
        return withAccount(r, [this, &r](Account &a) {
            if (textOf(r.json(), "password") != a.password)
                return fieldError("password", "The password is incorrect.");
            // Copied out first, because a lives inside m_accounts and is gone after the erase. The
            // user keeps the address as typed, so it is lower-cased again to match the keys.
            const std::string email = addressKey(textOf(a.user, "email"));
            // Removes every session of this address, not just the token of this request.
            m_tokens.removeIf([&email](const auto &entry) { return entry.value() == email; });
            // The fixtures' accounts stay, so the demo can be walked again.
            if (email != kDemoEmail && email != kTwoFactorEmail && email != kInstructorEmail)
                m_accounts.erase(email);
            return Reply::ok(nullptr);
        });
    });
    m_server.on("GET", QStringLiteral("/api/v1/profile/notification-preferences"), [this](const Request &r) {
        // There is one list for the whole academy: the account is only checked, and a change by
        // one user shows for the others. The activation history below works the same way.
        return withAccount(r, [this](Account &) { return Reply::ok(m_preferences); });
    });
    m_server.on("PUT", QStringLiteral("/api/v1/profile/notification-preferences"), [this](const Request &r) {
        return withAccount(r, [this, &r](Account &) { return savePreferences(r); });
    });
    m_server.on("GET", QStringLiteral("/api/v1/activation-codes/history"), [this](const Request &r) {
        return withAccount(r, [this](Account &) { return Reply::ok(m_history); });
    });
    m_server.on("POST", QStringLiteral("/api/v1/activation-codes/redeem"),
                [this](const Request &r) { return withAccount(r, [this, &r](Account &) { return redeem(r); }); });
    installDemoCourses(m_server, [this](const Request &r) { return isSignedIn(r); });
    installDemoPlayer(m_server, [this](const Request &r) { return isSignedIn(r); });
    installDemoMedia(m_server, [this](const Request &r) { return isSignedIn(r); });
    installDemoCatalogue(m_server);
    installDemoHome(m_server);
    installDemoResults(m_server, m_router.folder(), [this](const Request &r) {
        const Account *signedIn = account(r);
        return signedIn ? signedIn->user : Json();
    });
    installDemoAchievements(m_server, m_router.folder(), [this](const Request &r) {
        const Account *signedIn = account(r);
        return signedIn ? signedIn->user : Json();
    });
    installDemoAssessment(m_server, [this](const Request &r) {
        const Account *signedIn = account(r);
        return signedIn ? signedIn->user : Json();
    });
    // The dashboard has to be installed before the instructor routes, because its return value is
    // passed to them below.
    const DemoTeachingCourseAdded courseAdded =
        installDemoInstructorDashboard(m_server, m_router.folder(), [this](const Request &r) {
            const Account *signedIn = account(r);
            return signedIn ? signedIn->user : Json();
        });
    installDemoInstructorEarnings(m_server, [this](const Request &r) {
        const Account *signedIn = account(r);
        return signedIn ? signedIn->user : Json();
    });
    installDemoInstructor(
        m_server, m_router.folder(),
        [this](const Request &r) {
            const Account *signedIn = account(r);
            return signedIn ? signedIn->user : Json();
        },
        courseAdded);
    m_payments = std::make_unique<DemoPayments>(m_server, [this](const Request &r) { return isSignedIn(r); });
}

Json DemoAcademy::fixture(const QString &name) const
{
    return demo::readJson(QDir(m_router.folder()).filePath(name));
}

DemoAcademy::Account *DemoAcademy::account(const Request &request)
{
    // Two lookups can fail: the token may be unknown, or its account may have been erased. The
    // pointer leads into m_accounts, so edits through it last, and it is valid until that entry is
    // erased.
    const auto token = m_tokens.constFind(bearer(request));
    if (token == m_tokens.constEnd())
        return nullptr;
    const auto it = m_accounts.find(*token);
    return it == m_accounts.end() ? nullptr : &it->second;
}

Reply DemoAcademy::withAccount(const Request &request, const std::function<Reply(Account &)> &handler)
{
    Account *signedIn = account(request);
    // The handler runs only with a signed-in account and gets it by reference, which is how
    // profile edits are kept.
    return signedIn ? handler(*signedIn) : unauthenticated();
}

bool DemoAcademy::isSignedIn(const Request &request) const
{
    const auto token = m_tokens.constFind(bearer(request));
    return token != m_tokens.constEnd() && m_accounts.count(*token);
}

QString DemoAcademy::newToken(const std::string &email)
{
    // The running number keeps two tokens apart even if the random parts were equal; the random
    // part, in hex, makes a token kept from another run unlikely to match.
    const QString token =
        QStringLiteral("demo-%1-%2").arg(++m_issued).arg(QRandomGenerator::global()->generate64(), 0, 16);
    m_tokens.insert(token, email);
    return token;
}

Reply DemoAcademy::login(const Request &request)
{
    const Json body = request.json();
    const std::string email = addressKey(textOf(body, "email"));
    // Comes before the lookup: this address has no account, so it would otherwise get the answer
    // for wrong credentials. The password plays no part.
    if (email == kSuspendedEmail)
        return refused(403, "Your account has been suspended.", {{"code", "account_suspended"}});
    const auto it = m_accounts.find(email);
    if (it == m_accounts.end() || textOf(body, "password") != it->second.password)
        return fieldError("email", "These credentials do not match our records.");
    const Account &account = it->second;
    if (account.user.value("two_factor_enabled", false)) {
        // The password has passed by now. No code at all gives 428, so the client can ask for one
        // and send the whole login again; a wrong code gives 422 on the field. No token is made
        // until this step is done.
        if (!body.contains("code"))
            return refused(428, "Two-factor authentication code required.");
        const std::string code = textOf(body, "code");
        if (code != kTwoFactorCode && code != kRecoveryCode)
            return fieldError("code", "The code is invalid or has expired.");
    }
    return Reply::ok({{"user", account.user}, {"token", newToken(email).toStdString()}});
}

Reply DemoAcademy::registerAccount(const Request &request)
{
    const Json body = request.json();
    if (!body.is_object())
        return refused(422, "The given data was invalid.");
    const std::string email = addressKey(textOf(body, "email"));
    // Compared by lower-case key, so the same address in other capitals counts as taken. The
    // suspended address has no account and needs its own test.
    if (m_accounts.count(email) || email == kSuspendedEmail)
        return fieldError("email", "The email has already been taken.");
    if (textOf(body, "password") != textOf(body, "password_confirmation"))
        return fieldError("password", "The password confirmation does not match.");
    // Starts from the demo user, so a field that is not set below keeps the demo user's value. The
    // lines that follow replace the identity, role and progress that must not carry over.
    Json user = fixture(QStringLiteral("user.json"));
    user["id"] = m_nextId++;
    user["name"] = textOf(body, "name");
    user["username"] = nullptr;
    user["email"] = textOf(body, "email");
    user["phone"] = textOf(body, "phone");
    user["avatar"] = nullptr;
    user["roles"] = Json::array({"student"});
    user["is_instructor"] = false;
    user["two_factor_enabled"] = false;
    user["bio"] = nullptr;
    user["stats"] = {{"courses", 0}, {"completed", 0}, {"certificates", 0}, {"points", 0}};
    // Stored before newToken(), so the token in the reply already leads to an account.
    m_accounts[email] = {user, textOf(body, "password")};
    return Reply::ok({{"user", user}, {"token", newToken(email).toStdString()}});
}

Reply DemoAcademy::bootstrap(const Request &request, Account &account) const
{
    // The bootstrap record carries the configuration's keys beside the user
    // and the counters.
    Json config = fixture(QStringLiteral("config.json"));
    // Without a "data" key in the configuration the reply still carries the user and the counters.
    // The keys set below replace any of the same name in the configuration.
    Json data = config.is_object() && config.contains("data") ? config["data"] : Json::object();
    data["user"] = account.user;
    data["unread_notifications"] = m_unreadNotifications ? m_unreadNotifications(request) : 0;
    data["cart_count"] = demoShop().cartCount();
    data["wishlist_count"] = demoShop().wishlistCount ? demoShop().wishlistCount() : 0;
    return Reply::ok(data);
}

Reply DemoAcademy::saveProfile(const Request &request, Account &account)
{
    Json edits = Json::object();
    for (const MultipartPart &part : request.parts()) {
        // Only these three fields can be changed; parts with other names, such as "email" or
        // "roles", are passed over.
        if (part.name == QLatin1String("name") || part.name == QLatin1String("phone")
            || part.name == QLatin1String("bio"))
            edits[part.name.toStdString()] = part.content.toStdString();
    }
    // A form without a name is accepted and leaves the name alone; only an empty one is refused.
    // The edits are still apart from the account here, so a refusal changes nothing.
    if (edits.contains("name") && edits["name"] == "")
        return fieldError("name", "The name field is required.");
    account.user.update(edits);
    return Reply::ok(account.user);
}

Reply DemoAcademy::refresh(const Request &request)
{
    const auto old = m_tokens.constFind(bearer(request));
    if (old == m_tokens.constEnd())
        return refused(401, "Session revoked.", {{"code", "session_revoked"}});
    // Copied before the erase, which ends the life of the entry old points to. The old token stops
    // working at once, so a second refresh with it gets the 401 above.
    const std::string email = *old;
    m_tokens.erase(old);
    return Reply::ok({{"token", newToken(email).toStdString()}});
}

Reply DemoAcademy::logout(const Request &request)
{
    // Removing an unknown token does nothing, so signing out twice gives the same answer.
    m_tokens.remove(bearer(request));
    return Reply::ok(nullptr);
}

Reply DemoAcademy::translations(const Request &request) const
{
    // The last path segment names the language: "/api/v1/translations/ar" reads
    // translations_ar.json.
    const QString language = request.path.section(QLatin1Char('/'), -1);
    Json reply = fixture(QStringLiteral("translations_%1.json").arg(language));
    Json data = reply.is_object() && reply.contains("data") ? reply["data"]
                                                            : Json{{"version", "demo-1"}, {"terms", Json::object()}};
    const QString asked = request.query.queryItemValue(QStringLiteral("version"));
    // A client that already holds this version gets only the "unchanged" mark, without the terms;
    // a request with no version gets the full record.
    if (!asked.isEmpty() && data.value("version", Json()) == asked.toStdString())
        return Reply::ok({{"unchanged", true}});
    return Reply::ok(data);
}

Reply DemoAcademy::redeem(const Request &request)
{
    if (textOf(request.json(), "code") != kDemoActivationCode)
        return fieldError("code", "This activation code is invalid or has already been used.");
    const Json course = {{"id", 101}, {"title", "Financial Accounting 101"}};
    m_history.push_back({{"course", course},
                         {"code_hint", "DEMO-****"},
                         {"redeemed_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}});
    // Built with json() and not ok(), because the message sits beside "data" at the top level.
    return Reply::json({{"success", true},
                        {"message", "You now have access to Financial Accounting 101."},
                        {"data", {{"course", course}}}});
}

Reply DemoAcademy::savePreferences(const Request &request)
{
    const Json changes = request.json();
    // Refuses the whole request when the key is there at all, even with true, and does so before
    // the loop, so no other change in it is kept.
    if (changes.is_object() && changes.contains("security_alerts"))
        return refused(422, "Security alerts cannot be turned off.");
    if (changes.is_object()) {
        // Walks the stored list and not the request, so unknown keys add nothing; the answer is
        // the full list after the changes.
        for (auto &p : m_preferences) {
            const std::string key = p.value("key", std::string());
            if (changes.contains(key))
                p["enabled"] = changes[key];
        }
    }
    return Reply::ok(m_preferences);
}

} // namespace kp::academy
