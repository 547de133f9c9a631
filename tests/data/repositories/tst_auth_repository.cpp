// Every session repository member on the wire (method, path, body bytes in
// key order) and what it reads from the reply.
#include "data/repositories/auth_repository.h"
#include "services/session_fixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using kp::AuthRepository;
using kp::Json;
using session::ChannelAnswer;
using session::Fixture;
namespace academy = kp::academy;

namespace {

#if defined(_WIN32)
// These values are part of the expected bytes: the platform prefixes the device id and fills the
// platform field. The expectations therefore differ by build host, and a new platform needs its
// own pair here.
const std::string kPlatform = "windows";
const std::string kDefaultName = "Windows desktop";
#else
const std::string kPlatform = "linux";
const std::string kDefaultName = "Linux desktop";
#endif

// One request and its expected outcome. The rows in cases() are brace-initialised by position, so
// adding or reordering a field means touching each row.
struct Case {
    const char *name;
    // Calling this starts a coroutine whose captures live in the function object, not in the
    // coroutine frame. The Case must therefore outlive the awaited task.
    std::function<QCoro::Task<QString>()> call;
    QByteArray method;
    QByteArray path;                // under /api/v1
    std::optional<QByteArray> body; // none: no body at all
    Json reply;                     // the reply's data
    QString result;                 // what the call read; "format" / "api: <message>" for failures
};

// Flattens a user to "id:name", so kUser reads "7:Mona" and a default user reads "0:".
QString users(const kp::AppUser &u)
{
    return QString::number(u.id) + QLatin1Char(':') + u.name;
}

// Keeps the order of the list, so a row also fails if the repository reorders the preferences. Two
// entries come out as "news=on,quiz=off".
QString prefs(const QList<kp::NotificationPreference> &list)
{
    QStringList out;
    for (const auto &p : list)
        out << p.key + QLatin1Char('=') + (p.enabled ? QStringLiteral("on") : QStringLiteral("off"));
    return out.join(QLatin1Char(','));
}

const Json kUser = Json::parse(R"({"id":7,"name":"Mona"})");

// Builds the whole table anew on each call. Both requests_data() and requests() call it and match
// rows by position, so the order must be the same each time.
QList<Case> cases()
{
    // The lambdas capture this by copy, so it need not outlive cases(). It is also constructed
    // while requests_data() runs, when no fixture exists yet, so construction alone must not need
    // one.
    const AuthRepository repo;
    // Joins token and user into one string, so a single comparison covers both: token "t-1" with
    // kUser gives "t-1|7:Mona".
    const auto signIn = [](const kp::SignInResult &r) { return r.token + QLatin1Char('|') + users(r.user); };
    // Sign-in names the device first and then adds the other device fields;
    // registration starts from the device fields in their own order. The
    // runner answers " m-1 ": the id is the keyed hash of "m-1".
    const std::string loginDevice = R"("device_name":"Acme Box","device_id":")" + kPlatform
                                    + R"(:13a31820-d0b2-01c8-9105-08fef439e9ed","platform":")" + kPlatform
                                    + R"(","app_version":"2.0.0")";
    // Same four fields as loginDevice, with the id ahead of the name. Bodies are compared byte for
    // byte, so the two strings are not interchangeable.
    const std::string device = R"("device_id":")" + kPlatform
                               + R"(:13a31820-d0b2-01c8-9105-08fef439e9ed","device_name":"Acme Box","platform":")"
                               + kPlatform + R"(","app_version":"2.0.0")";
    const auto bytes = [](const std::string &s) { return QByteArray::fromStdString(s); };

    return {
        {"login without a code",
         [=]() -> QCoro::Task<QString> {
             // With the code argument left out, the body must have no "code" key at all.
             co_return signIn(co_await repo.login(QStringLiteral("a@b.c"), QStringLiteral("pw")));
         },
         "POST", "/login", bytes(R"({"email":"a@b.c","password":"pw",)" + loginDevice + "}"),
         Json{{"token", "t-1"}, {"user", kUser}}, "t-1|7:Mona"},
        {"login with an empty code sends it",
         [=]() -> QCoro::Task<QString> {
             // What counts is that an argument was passed, not what it holds: a null QString still
             // puts "code":"" on the wire, between the password and the device fields.
             co_return signIn(co_await repo.login(QStringLiteral("a@b.c"), QStringLiteral("pw"), QString()));
         },
         "POST", "/login", bytes(R"({"email":"a@b.c","password":"pw","code":"",)" + loginDevice + "}"),
         Json{{"token", "t-2"}, {"user", kUser}}, "t-2|7:Mona"},
        {"login with a code; numeric token as text",
         [=]() -> QCoro::Task<QString> {
             co_return signIn(
                 co_await repo.login(QStringLiteral("a@b.c"), QStringLiteral("pw"), QStringLiteral("123456")));
         },
         "POST", "/login", bytes(R"({"email":"a@b.c","password":"pw","code":"123456",)" + loginDevice + "}"),
         Json{{"token", 42}, {"user", kUser}}, "42|7:Mona"},
        {"login reply without a user gives defaults",
         [=]() -> QCoro::Task<QString> {
             // Only the token is mandatory in the reply. A missing user yields id 0 and an empty
             // name, hence "t|0:".
             co_return signIn(co_await repo.login(QStringLiteral("a"), QStringLiteral("b")));
         },
         "POST", "/login", bytes(R"({"email":"a","password":"b",)" + loginDevice + "}"), Json{{"token", "t"}}, "t|0:"},
        {"login reply without a token fails",
         [=]() -> QCoro::Task<QString> {
             // The server reports success here, so the ApiException comes from the missing token
             // and carries a general message instead of one from the reply.
             co_return signIn(co_await repo.login(QStringLiteral("a"), QStringLiteral("b")));
         },
         "POST", "/login", bytes(R"({"email":"a","password":"b",)" + loginDevice + "}"), Json{{"user", kUser}},
         "api: Something went wrong"},
        {"login reply with a null token fails",
         [=]() -> QCoro::Task<QString> {
             // A null token must end like a missing one, as an ApiException and not as a
             // FormatError.
             co_return signIn(co_await repo.login(QStringLiteral("a"), QStringLiteral("b")));
         },
         "POST", "/login", bytes(R"({"email":"a","password":"b",)" + loginDevice + "}"),
         Json{{"token", nullptr}, {"user", kUser}}, "api: Something went wrong"},
        {"login reply with an empty token fails",
         [=]() -> QCoro::Task<QString> {
             co_return signIn(co_await repo.login(QStringLiteral("a"), QStringLiteral("b")));
         },
         "POST", "/login", bytes(R"({"email":"a","password":"b",)" + loginDevice + "}"),
         Json{{"token", ""}, {"user", kUser}}, "api: Something went wrong"},
        {"login reply as a list is a reading failure",
         [=]() -> QCoro::Task<QString> {
             // Data of the wrong shape, here [1] instead of an object, is a FormatError, which
             // keeps it apart from the missing token above.
             co_return signIn(co_await repo.login(QStringLiteral("a"), QStringLiteral("b")));
         },
         "POST", "/login", bytes(R"({"email":"a","password":"b",)" + loginDevice + "}"), Json::array({1}), "format"},
        {"login user with a text id is a reading failure",
         [=]() -> QCoro::Task<QString> {
             // The leniency towards token types does not extend to ids: a numeric token is turned
             // into text, but the text "7" is not accepted as a number.
             co_return signIn(co_await repo.login(QStringLiteral("a"), QStringLiteral("b")));
         },
         "POST", "/login", bytes(R"({"email":"a","password":"b",)" + loginDevice + "}"),
         Json{{"token", "t"}, {"user", {{"id", "7"}}}}, "format"},
        {"register: device fields first, the form's entries win in place",
         [=]() -> QCoro::Task<QString> {
             // The order of these assignments is the order expected on the wire.
             Json fields = Json::object();
             fields["name"] = "Mona";
             fields["phone"] = "0100";
             fields["email"] = "m@x.y";
             fields["password"] = "secret1";
             fields["password_confirmation"] = "secret1";
             fields["role"] = "student";
             // Clashes with the device's own name on purpose. The value "mobile" replaces "Acme
             // Box", but the key stays in second place, right after device_id, instead of moving
             // to the end with the form's entries.
             fields["device_name"] = "mobile";
             co_return signIn(co_await repo.registerAccount(std::move(fields)));
         },
         "POST", "/register",
         bytes(
             R"({"device_id":")" + kPlatform
             + R"(:13a31820-d0b2-01c8-9105-08fef439e9ed","device_name":"mobile","platform":")" + kPlatform
             + R"(","app_version":"2.0.0","name":"Mona","phone":"0100","email":"m@x.y","password":"secret1","password_confirmation":"secret1","role":"student"})"),
         Json{{"token", "r-1"}, {"user", kUser}}, "r-1|7:Mona"},
        {"register reply without a token fails",
         [=]() -> QCoro::Task<QString> { co_return signIn(co_await repo.registerAccount(Json::object())); }, "POST",
         "/register", bytes("{" + device + "}"), Json{{"user", kUser}}, "api: Something went wrong"},
        {"refreshSession sends an empty object",
         [=]() -> QCoro::Task<QString> {
             co_return (co_await repo.refreshSession()).value_or(QStringLiteral("<none>"));
         },
         "POST", "/auth/refresh", QByteArray("{}"), Json{{"token", "fresh"}}, "fresh"},
        {"refreshSession numeric token",
         [=]() -> QCoro::Task<QString> {
             co_return (co_await repo.refreshSession()).value_or(QStringLiteral("<none>"));
         },
         "POST", "/auth/refresh", QByteArray("{}"), Json{{"token", 42}}, "42"},
        {"refreshSession empty token is none",
         [=]() -> QCoro::Task<QString> {
             // Unlike login, a renewal without a usable token is not an error. Empty, null and
             // missing data all come back as an empty optional.
             co_return (co_await repo.refreshSession()).value_or(QStringLiteral("<none>"));
         },
         "POST", "/auth/refresh", QByteArray("{}"), Json{{"token", ""}}, "<none>"},
        {"refreshSession null token is none",
         [=]() -> QCoro::Task<QString> {
             co_return (co_await repo.refreshSession()).value_or(QStringLiteral("<none>"));
         },
         "POST", "/auth/refresh", QByteArray("{}"), Json{{"token", nullptr}}, "<none>"},
        {"refreshSession without data is none",
         [=]() -> QCoro::Task<QString> {
             co_return (co_await repo.refreshSession()).value_or(QStringLiteral("<none>"));
         },
         "POST", "/auth/refresh", QByteArray("{}"), Json(), "<none>"},
        {"logout with a push token",
         [=]() -> QCoro::Task<QString> {
             co_await repo.logout(QStringLiteral("push-1"));
             co_return QStringLiteral("ok");
         },
         "POST", "/logout", QByteArray(R"({"device_token":"push-1"})"), Json(), "ok"},
        {"logout without a push token sends an empty object",
         [=]() -> QCoro::Task<QString> {
             // Without a token the body is still "{}", neither empty nor holding a null
             // device_token.
             co_await repo.logout(std::nullopt);
             co_return QStringLiteral("ok");
         },
         "POST", "/logout", QByteArray("{}"), Json(), "ok"},
        {"config", [=]() -> QCoro::Task<QString> { co_return QString::fromStdString((co_await repo.config()).dump()); },
         "GET", "/config", std::nullopt, Json::parse(R"({"site":{"name":"A"},"academy":true})"),
         R"({"site":{"name":"A"},"academy":true})"},
        {"config without data is an empty object",
         [=]() -> QCoro::Task<QString> { co_return QString::fromStdString((co_await repo.config()).dump()); }, "GET",
         "/config", std::nullopt, Json(), "{}"},
        {"config as a list is a reading failure",
         [=]() -> QCoro::Task<QString> { co_return QString::fromStdString((co_await repo.config()).dump()); }, "GET",
         "/config", std::nullopt, Json::array(), "format"},
        {"bootstrap",
         [=]() -> QCoro::Task<QString> { co_return QString::fromStdString((co_await repo.bootstrap()).dump()); }, "GET",
         "/me/bootstrap", std::nullopt, Json::parse(R"({"user":{"id":1},"cart_count":2})"),
         R"({"user":{"id":1},"cart_count":2})"},
        {"profile", [=]() -> QCoro::Task<QString> { co_return users(co_await repo.profile()); }, "GET", "/profile",
         std::nullopt, kUser, "7:Mona"},
        {"whatsapp notifications",
         [=]() -> QCoro::Task<QString> { co_return users(co_await repo.setWhatsappNotifications(false)); }, "PUT",
         "/profile", QByteArray(R"({"whatsapp_notifications":false})"), kUser, "7:Mona"},
        {"change password",
         [=]() -> QCoro::Task<QString> {
             // The caller gives the new password once and the repository sends it twice, as
             // password and as password_confirmation.
             co_await repo.changePassword(QStringLiteral("old"), QStringLiteral("new1"));
             co_return QStringLiteral("ok");
         },
         "POST", "/profile/password",
         QByteArray(R"({"current_password":"old","password":"new1","password_confirmation":"new1"})"), Json(), "ok"},
        {"forgot password",
         [=]() -> QCoro::Task<QString> {
             co_await repo.forgotPassword(QStringLiteral("a@b.c"));
             co_return QStringLiteral("ok");
         },
         "POST", "/forgot-password", QByteArray(R"({"email":"a@b.c"})"), Json(), "ok"},
        {"delete account",
         [=]() -> QCoro::Task<QString> {
             // A DELETE that carries a JSON body, as removeDevice also does. The password must not
             // be dropped because of the method.
             co_await repo.deleteAccount(QStringLiteral("pw"));
             co_return QStringLiteral("ok");
         },
         "DELETE", "/profile", QByteArray(R"({"password":"pw"})"), Json(), "ok"},
        {"notification preferences",
         [=]() -> QCoro::Task<QString> { co_return prefs(co_await repo.notificationPreferences()); }, "GET",
         "/profile/notification-preferences", std::nullopt,
         Json::parse(R"([{"key":"news","enabled":true},{"key":"quiz","enabled":false}])"), "news=on,quiz=off"},
        {"notification preferences as an object fail",
         [=]() -> QCoro::Task<QString> { co_return prefs(co_await repo.notificationPreferences()); }, "GET",
         "/profile/notification-preferences", std::nullopt, Json::parse(R"({"key":"news"})"), "format"},
        {"update notification preferences sends the changes as given",
         [=]() -> QCoro::Task<QString> {
             // The keys go out as quiz, news while the reply lists news, quiz. The differing
             // orders show that the request follows the caller and the result follows the server.
             Json changes = Json::object();
             changes["quiz"] = true;
             changes["news"] = false;
             co_return prefs(co_await repo.updateNotificationPreferences(std::move(changes)));
         },
         "PUT", "/profile/notification-preferences", QByteArray(R"({"quiz":true,"news":false})"),
         Json::parse(R"([{"key":"news","enabled":false},{"key":"quiz","enabled":true}])"), "news=off,quiz=on"},
        {"redeem an activation code",
         [=]() -> QCoro::Task<QString> {
             // The message sits beside data in the reply, not inside it. requests() adds
             // "Enrolled" for this path, which is where the second half of the expected result
             // comes from.
             const auto r = co_await repo.redeemActivationCode(QStringLiteral("ABC-123"));
             co_return QString::fromStdString(r.data.dump()) + QLatin1Char('|')
                 + r.message.value_or(QStringLiteral("<none>"));
         },
         "POST", "/activation-codes/redeem", QByteArray(R"({"code":"ABC-123"})"), Json{{"course_id", 5}},
         R"({"course_id":5}|Enrolled)"},
        {"activation history",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.activationHistory()).size()); },
         "GET", "/activation-codes/history", std::nullopt, Json::parse(R"([{"code":"A"},{"code":"B"}])"), "2"},
        {"activation history without data is empty",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.activationHistory()).size()); },
         "GET", "/activation-codes/history", std::nullopt, Json(), "0"},
        {"activation history as an object fails",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.activationHistory()).size()); },
         "GET", "/activation-codes/history", std::nullopt, Json::parse(R"({"code":"A"})"), "format"},
        {"register a push device",
         [=]() -> QCoro::Task<QString> {
             // The device type is "android" on both build platforms; it does not follow kPlatform.
             co_await repo.registerDevice(QStringLiteral("push-1"));
             co_return QStringLiteral("ok");
         },
         "POST", "/device-tokens", QByteArray(R"({"token":"push-1","device_type":"android"})"), Json(), "ok"},
        {"remove a push device",
         [=]() -> QCoro::Task<QString> {
             co_await repo.removeDevice(QStringLiteral("push-1"));
             co_return QStringLiteral("ok");
         },
         "DELETE", "/device-tokens", QByteArray(R"({"token":"push-1"})"), Json(), "ok"},
    };
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and for the data-driven ones
// around each row, so no recorded request or stored token carries over. The _data() slots run
// before init() and must not touch f.
class TestAuthRepository : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void requests_data();
    void requests();
    void loginWithoutDeviceIdentity();
    void registerWithoutMessenger();
    void refreshIsNeverRenewed();
    void failuresReachTheCaller();
    void updateProfileMultipart_data();
    void updateProfileMultipart();

private:
    // The repositories are built without arguments, yet their requests land on this fixture's
    // server, so it has to be alive whenever a call is awaited.
    std::unique_ptr<Fixture> f;
};

void TestAuthRepository::init()
{
    f = std::make_unique<Fixture>();
    // Both answers are in place before the identity is added, so they are there whenever it asks.
    // The spaces around the id are deliberate: the expected hash is that of the trimmed text.
    f->answers[QStringLiteral("deviceId")] = ChannelAnswer::of(QStringLiteral(" m-1 "));
    f->answers[QStringLiteral("deviceModel")] = ChannelAnswer::of(QStringLiteral("Acme Box"));
    f->addDeviceIdentity();
}

void TestAuthRepository::cleanup()
{
    f.reset();
}

void TestAuthRepository::requests_data()
{
    // The row carries just a position, and requests() looks the Case up again. No call runs here,
    // because the lambdas are only stored.
    QTest::addColumn<int>("index");
    const auto all = cases();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].name) << i;
}

void TestAuthRepository::requests()
{
    QFETCH(int, index);
    const Case c = cases().at(index);
    auto &server = f->server();
    // Copied because the handler below captures by value and stays with the server after this
    // function's locals are gone.
    const Json reply = c.reply;
    // Case has no field for a message, so it is chosen by path. Further rows for this path would
    // receive it too.
    const bool withMessage = c.path == "/activation-codes/redeem";
    // A fallback answers whatever the path is, so a wrong method or path shows up in the
    // comparisons below.
    server.setFallback([reply, withMessage](const academy::Request &) {
        Json body = Json::object();
        // Success is true even for rows that expect a failure, so those failures come from reading
        // the data and not from the reply's status.
        body["success"] = true;
        // For rows with a default Json the key is still present, with the value null. That is what
        // "without data" means in the row names.
        body["data"] = reply;
        if (withMessage)
            body["message"] = "Enrolled";
        return academy::Reply::json(body);
    });

    QString got;
    try {
        // c is a named local so that the captures behind the call stay valid until the task has
        // finished.
        got = kp::test::await(c.call());
    } catch (const kp::FormatError &) {
        got = QStringLiteral("format");
    } catch (const kp::ApiException &e) {
        got = QStringLiteral("api: ") + e.message();
    }

    // Kept in a local because r refers into it. The size check comes before first(), and as
    // QCOMPARE leaves the function on failure, an empty list is not read.
    const auto recorded = server.requests();
    QCOMPARE(recorded.size(), 1);
    const academy::Request &r = recorded.first();
    QCOMPARE(r.method, c.method);
    QCOMPARE(r.rawPath, QByteArray("/api/v1") + c.path);
    // An empty optional demands a request with no body bytes, which is stricter than accepting
    // "{}".
    if (c.body)
        QCOMPARE(r.body, *c.body);
    else
        QVERIFY2(r.body.isEmpty(), r.body.constData());
    // Compared last, so a malformed request is reported before the result it led to.
    QCOMPARE(got, c.result);
}

void TestAuthRepository::loginWithoutDeviceIdentity()
{
    // A start-up without the identity service: "mobile" and no other device field.
    f.reset();
    // The old fixture is reset first; assigning directly would construct the new one while the old
    // one was still alive. addDeviceIdentity() is left out, which is the point of this test.
    f = std::make_unique<Fixture>();
    f->server().on("POST", "/api/v1/login", academy::Reply::ok(Json{{"token", "t"}, {"user", kUser}}));
    AuthRepository repo;
    const auto result = kp::test::await(repo.login(QStringLiteral("a@b.c"), QStringLiteral("pw")));
    QCOMPARE(result.token, QStringLiteral("t"));
    QCOMPARE(f->server().requests().first().body,
             QByteArray(R"({"email":"a@b.c","password":"pw","device_name":"mobile"})"));
}

void TestAuthRepository::registerWithoutMessenger()
{
    // No messenger at all: the identity draws a random id and the request still goes out.
    f.reset();
    f = std::make_unique<Fixture>();
    // Both must go before addDeviceIdentity(), so that the identity has nothing to ask from the
    // start.
    f->channel.reset();
    f->engine.reset();
    f->addDeviceIdentity();
    f->server().on("POST", "/api/v1/register", academy::Reply::ok(Json{{"token", "t"}}));
    AuthRepository repo;
    kp::test::await(repo.registerAccount(Json{{"name", "A"}}));
    // The random id rules out a comparison of the whole body, so the fields are checked one by
    // one.
    const Json body = f->server().requests().first().json();
    // No runner can name the device model, so the platform's default name is used in place of
    // "Acme Box".
    QCOMPARE(body.at("device_name"), Json(kDefaultName));
    QCOMPARE(body.at("platform"), Json(kPlatform));
    // A hashed id is the platform, a colon and 36 characters: 42 on Linux, 44 on Windows. A length
    // of 48 therefore shows that the random form was used, on either platform.
    QCOMPARE(body.at("device_id").get<std::string>().size(), size_t(48));
    QCOMPARE(body.at("name"), Json("A"));
}

void TestAuthRepository::refreshIsNeverRenewed()
{
    // A 401 on the renewal itself must not ask for another renewal.
    kp::test::await(f->storage->setToken(QStringLiteral("old")));
    int renewals = 0;
    // Claims success, so a client that did ask would count one renewal and have reason to send the
    // request again. The counter and the request count below cover both effects.
    f->client->onRenew = [&renewals]() -> QCoro::Task<kp::RefreshOutcome> {
        ++renewals;
        co_return kp::RefreshOutcome::renewed;
    };
    f->server().on("POST", "/api/v1/auth/refresh", academy::Reply::json(Json{{"message", "Unauthenticated."}}, 401));
    AuthRepository repo;
    const auto e = kp::test::awaitFailure<kp::ApiException>(repo.refreshSession());
    // A missing status becomes 0 and fails the comparison.
    QCOMPARE(e.statusCode().value_or(0), 401);
    QCOMPARE(renewals, 0);
    QCOMPARE(f->server().requests().size(), 1);
    QCOMPARE(f->server().requests().first().header("authorization"), QByteArray("Bearer old"));
}

void TestAuthRepository::failuresReachTheCaller()
{
    // Status and message must both survive up to the caller: 428 with this text is how a sign-in
    // learns that it has to be repeated with a code.
    f->server().on("POST", "/api/v1/login",
                   academy::Reply::json(Json{{"success", false}, {"message", "Two-factor code required"}}, 428));
    AuthRepository repo;
    const auto e = kp::test::awaitFailure<kp::ApiException>(repo.login(QStringLiteral("a"), QStringLiteral("b")));
    QCOMPARE(e.statusCode().value_or(0), 428);
    QCOMPARE(e.message(), QStringLiteral("Two-factor code required"));
}

void TestAuthRepository::updateProfileMultipart_data()
{
    QTest::addColumn<bool>("withAvatar");
    QTest::newRow("text fields only") << false;
    QTest::newRow("with an avatar file") << true;
}

void TestAuthRepository::updateProfileMultipart()
{
    QFETCH(bool, withAvatar);
    // The directory is deleted when this goes out of scope, so it has to live until the upload has
    // been awaited.
    QTemporaryDir dir;
    const QString avatar = dir.filePath(QStringLiteral("me.png"));
    {
        // The inner scope closes the file, which flushes the content before the repository reads
        // it.
        QFile file(avatar);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("PNGDATA");
    }
    f->server().on("POST", "/api/v1/profile", academy::Reply::ok(kUser));
    Json fields = Json::object();
    fields["name"] = "Mona";
    fields["phone"] = "0100";
    fields["bio"] = "Accountant";
    AuthRepository repo;
    // Stays empty in the text-only row. The file is on disk in both rows, so only this argument
    // decides whether it is sent.
    std::optional<QString> path;
    if (withAvatar)
        path = avatar;
    const kp::AppUser user = kp::test::await(repo.updateProfile(fields, path));
    QCOMPARE(user.id, 7);

    const auto requests = f->server().requests("POST", "/api/v1/profile");
    QCOMPARE(requests.size(), 1);
    // Only the start is compared, because a boundary parameter follows the media type.
    QVERIFY(requests.first().header("content-type").startsWith("multipart/form-data"));
    const auto parts = requests.first().parts();
    QStringList names;
    for (const auto &p : parts)
        names << p.name;
    // The text parts keep the order in which the fields were set, and the file comes last. The
    // checks below rely on that when they use at(0) and last().
    QStringList expected{QStringLiteral("name"), QStringLiteral("phone"), QStringLiteral("bio")};
    if (withAvatar)
        expected << QStringLiteral("avatar");
    QCOMPARE(names, expected);
    QCOMPARE(parts.at(0).content, QByteArray("Mona"));
    // A text part must carry no filename, which would mark it as a file upload.
    QVERIFY(!parts.at(0).filename);
    if (withAvatar) {
        // The part is named after the file alone, without the temporary directory in front.
        QCOMPARE(parts.last().filename.value_or(QString()), QStringLiteral("me.png"));
        QCOMPARE(parts.last().content, QByteArray("PNGDATA"));
    }
}

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// after it for the slots to be found.
QTEST_MAIN(TestAuthRepository)
#include "tst_auth_repository.moc"
