// The session service over the fake academy: start-up restore, sign-in and
// sign-out, the bootstrap refresh, configuration and brand, the shared
// renewal, a revoked session, the login check and the module switches.
#include "services/session_fixture.h"

#include "core/storage/app_storage.h"
#include "core/widgets/widgets.h"
#include "framework/translation_table.h"

#include <QSignalSpy>
#include <QtTest>

using kp::AuthService;
using kp::Json;
using kp::RefreshOutcome;
using session::Fixture;
namespace academy = kp::academy;

// Drives the session service against a Fixture that joins storage, API client, router, overlays
// and a fake HTTP server. A typical test seeds storage or scripts replies, builds the service,
// awaits one of its coroutines, then compares the service's state with what was stored and what
// the server received. Order matters: the start-up restore reads what was stored before addAuth(),
// and a reply must be registered before the call that fetches it. Table-driven tests build a new
// Fixture for each row, so a session does not carry over. The metatype declarations let Json and
// RefreshOutcome travel through table columns.
Q_DECLARE_METATYPE(kp::Json)
Q_DECLARE_METATYPE(kp::RefreshOutcome)

namespace {

const Json kMona = Json::parse(R"({"id":7,"name":"Mona","roles":["student"]})");

// Counts what the session asked of the settings, push and saved-lessons services.
struct Hooks {
    // Holds each language code in the order it was applied, so tests can check both how many
    // arrived and which came first.
    QStringList languages;
    int registers = 0;
    int unregisters = 0;
    int policies = 0;
    // Taken at the moment of the unregister call, because by the time signOut() returns the token
    // is gone and the order of the two steps could no longer be seen.
    bool tokenAtUnregister = false;

    explicit Hooks(kp::AppStorage *storage)
    {
        // The callbacks go into the shared SessionHooks object and capture this, so both the Hooks
        // object and the storage must still exist whenever one of them runs.
        auto &h = kp::SessionHooks::instance();
        h.applyServerDefault = [this](QString code) -> QCoro::Task<> {
            // The code is recorded before the co_return. That keyword makes the lambda a
            // coroutine, and with nothing to wait for it finishes without suspending.
            languages << code;
            co_return;
        };
        h.registerPushToken = [this]() -> QCoro::Task<> {
            ++registers;
            co_return;
        };
        h.unregisterPush = [this, storage]() -> QCoro::Task<> {
            ++unregisters;
            tokenAtUnregister = storage->hasToken();
            co_return;
        };
        h.enforceOfflinePolicy = [this]() -> QCoro::Task<> {
            ++policies;
            co_return;
        };
    }
};

QString token(const Fixture &f)
{
    // A missing token reads as an empty string, so tests can compare against QString() without
    // handling the optional.
    return f.storage->token().value_or(QString());
}

QString userName(const AuthService *auth)
{
    // The placeholder keeps a guest apart from a signed-in user with an empty name, and lets one
    // string column in a table describe both cases.
    return auth->user() ? auth->user()->name : QStringLiteral("<guest>");
}

// Signs in through a stored user and token, as a previous run would leave it.
AuthService *restoredSession(Fixture &f, const QString &tok = QStringLiteral("old"))
{
    // Both writes are awaited before the service is built, since its restore needs the pair: a
    // stored user without a token gives a guest.
    kp::test::await(f.storage->setToken(tok));
    kp::test::await(f.storage->setUser(kMona));
    return f.addAuth();
}

// A GET that fails with 401 for the old token and succeeds with the new one.
academy::Handler byToken(const char *payload)
{
    // Only the pointer is captured, and the handler runs later, so the payload must outlive the
    // handler; the callers pass string literals. Any authorization value other than exactly
    // "Bearer new", including none, is answered with 401.
    return [payload](const academy::Request &r) {
        if (r.header("authorization") == "Bearer new")
            return academy::Reply::ok(Json(payload));
        return academy::Reply::json(Json{{"message", "Unauthenticated."}}, 401);
    };
}

QCoro::Task<QString> outcomeText(QCoro::Task<Json> task)
{
    // Turns a failure into text so that several results can be compared as one list: a 401 becomes
    // "fail 401", and an error without a status becomes "fail 0". Exceptions of other types still
    // reach the awaiting caller.
    try {
        const Json data = co_await std::move(task);
        co_return kp::textForm(data);
    } catch (const kp::ApiException &e) {
        co_return QStringLiteral("fail %1").arg(e.statusCode().value_or(0));
    }
}

QCoro::Task<QStringList> twoRequests(kp::ApiClient *client)
{
    // QCoro tasks start running when they are created, so both requests are in flight before the
    // first co_await. Awaiting each call directly would send them one after the other and never
    // produce two 401 answers at once.
    QCoro::Task<QString> a = outcomeText(client->get(QStringLiteral("/a")));
    QCoro::Task<QString> b = outcomeText(client->get(QStringLiteral("/b")));
    QStringList out;
    // The results are listed in the order of the awaits, a then b, whichever answer arrives first.
    out << co_await std::move(a);
    out << co_await std::move(b);
    co_return out;
}

} // namespace

class TestAuthService : public QObject {
    Q_OBJECT
private slots:
    void restoreAtStart_data();
    void restoreAtStart();
    void storedConfigAppliedAtStart();
    void signInStoresTokenAndUser();
    void refreshReadsBootstrap_data();
    void refreshReadsBootstrap();
    void refreshWithoutTokenAsksNothing();
    void cartCountSetFromAnAnswer();
    void storedConfigCarriesNoAccountData();
    void loadConfigAppliesBrandOnChange();
    void sharedWidgetsSeeTheConfig();
    void loadConfigCurrency_data();
    void loadConfigCurrency();
    void loadConfigFailureKeepsPrevious();
    void renewalOutcome_data();
    void renewalOutcome();
    void renewalIsShared();
    void concurrent401sRenewOnce();
    void revokedRenewalSignsOut();
    void renewalUnderLoad_data();
    void renewalUnderLoad();
    void unauthorizedWithoutTokenDoesNothing();
    void signOut_data();
    void signOut();
    void requireLogin_data();
    void requireLogin();
    void modulesAndAcademy_data();
    void modulesAndAcademy();
};

// --- start-up

void TestAuthService::restoreAtStart_data()
{
    QTest::addColumn<Json>("storedUser");
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<QString>("expectedUser");
    QTest::addColumn<bool>("userKeptInStore");

    QTest::newRow("user and token") << kMona << true << QStringLiteral("Mona") << true;
    // The stored user is ignored for want of a token but is not deleted, unlike the unreadable
    // users in the next two rows.
    QTest::newRow("user without token is a guest") << kMona << false << QStringLiteral("<guest>") << true;
    QTest::newRow("text id: guest, user dropped")
        << Json::parse(R"({"id":"7","name":"Mona"})") << true << QStringLiteral("<guest>") << false;
    QTest::newRow("roles not a list: guest, user dropped")
        << Json::parse(R"({"id":7,"roles":"admin"})") << true << QStringLiteral("<guest>") << false;
    // A bare string is not treated as a damaged user: the session is a guest, yet the stored value
    // stays where it is.
    QTest::newRow("user not an object") << Json("Mona") << true << QStringLiteral("<guest>") << true;
}

void TestAuthService::restoreAtStart()
{
    QFETCH(Json, storedUser);
    QFETCH(bool, withToken);
    QFETCH(QString, expectedUser);
    QFETCH(bool, userKeptInStore);

    Fixture f;
    if (withToken)
        kp::test::await(f.storage->setToken(QStringLiteral("t")));
    kp::test::await(f.storage->setUser(storedUser));
    auto *auth = f.addAuth();

    QCOMPARE(userName(auth), expectedUser);
    // The login flag is derived from the expected name, so no row can end with a user but no
    // session, or the other way round.
    QCOMPARE(auth->isLoggedIn(), expectedUser != QStringLiteral("<guest>"));
    QCOMPARE(!f.stored("user").is_null(), userKeptInStore);
    // An unreadable user never costs the session token: the bootstrap can restore the user.
    QCOMPARE(token(f), withToken ? QStringLiteral("t") : QString());
    // The client must get both callbacks in each row, guests included, because a guest may sign in
    // later on the same client.
    QVERIFY(bool(f.client->onRenew));
    QVERIFY(bool(f.client->onUnauthorized));
}

void TestAuthService::storedConfigAppliedAtStart()
{
    Fixture f;
    // The second colour has no leading "#" and must still be read, giving 0x44, 0x55, 0x66.
    kp::test::await(f.storage->setConfig(
        Json::parse(R"({"site":{"primary_color":"#112233","secondary_color":"445566"},"academy":false})")));
    auto *auth = f.addAuth();
    QVERIFY(auth->config());
    QCOMPARE(auth->isAcademy(), false);
    QCOMPARE(kp::BvColors::primary(), QColor(0x11, 0x22, 0x33));
    QCOMPARE(kp::BvColors::primary2(), QColor(0x44, 0x55, 0x66));
    // Two colours applied together count as one brand change.
    QCOMPARE(auth->brandVersion(), 1);
}

// --- sign-in and bootstrap

void TestAuthService::signInStoresTokenAndUser()
{
    Fixture f;
    Hooks hooks(f.storage);
    // Scripted before signIn(), which fetches the bootstrap itself before it completes.
    f.server().on("GET", "/api/v1/me/bootstrap",
                  academy::Reply::ok(Json::parse(R"({"user":{"id":7,"name":"Mona Ali"},"unread_notifications":4,
                      "cart_count":1,"wishlist_count":2,"default_language":"en","site":{"name":"Academy"}})")));
    auto *auth = f.addAuth();
    QSignalSpy loggedIn(auth, &AuthService::loggedInChanged);

    kp::SignInResult result{QStringLiteral("tok-1"), kp::AppUser::fromJson(kMona)};
    kp::test::await(auth->signIn(result));

    QCOMPARE(token(f), QStringLiteral("tok-1"));
    // The same token is also looked up in the secure store under its own key, which shows that it
    // was written there and is not merely remembered by the storage object.
    QCOMPARE(f.secure().values.value(QStringLiteral("auth_token")), QStringLiteral("tok-1"));
    QVERIFY(auth->isLoggedIn());
    // The user is set twice, first from the sign-in result and then from the bootstrap, but the
    // login state changes only once.
    QCOMPARE(loggedIn.count(), 1);
    // The bootstrap's user replaced the sign-in reply's and was stored.
    QCOMPARE(userName(auth), QStringLiteral("Mona Ali"));
    QCOMPARE(f.stored("user").value("name", ""), std::string("Mona Ali"));
    const auto boot = f.server().requests("GET", "/api/v1/me/bootstrap");
    QCOMPARE(boot.size(), 1);
    // The bootstrap already carries the new token, so the token has to be in place before the
    // refresh starts.
    QCOMPARE(session::bearerOf(boot.first()), QByteArray("Bearer tok-1"));
    QCOMPARE(auth->unreadNotifications(), 4);
    QCOMPARE(auth->cartCount(), 1);
    QCOMPARE(auth->wishlistCount(), 2);
    QCOMPARE(auth->config()->siteName(), QStringLiteral("Academy"));
    QCOMPARE(hooks.languages, QStringList{QStringLiteral("en")});
    QCOMPARE(hooks.policies, 1);
    // Polled rather than compared at once, so the push registration may finish after signIn() has
    // returned.
    QTRY_COMPARE(hooks.registers, 1);
}

void TestAuthService::refreshReadsBootstrap_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<Json>("data");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("unread");
    QTest::addColumn<int>("cart");
    QTest::addColumn<int>("wishlist");
    QTest::addColumn<bool>("configReplaced");

    // Adds the same user and site to each set of counters, so the rows built with it differ only
    // in the counters. The names "New" and "Fresh" differ from the first bootstrap's, which shows
    // how far the second one was applied.
    const auto with = [](const char *counters) {
        Json d = Json::parse(counters);
        d["user"] = Json{{"id", 7}, {"name", "New"}};
        d["site"] = Json{{"name", "Fresh"}};
        return d;
    };
    QTest::newRow("everything; decimal truncated")
        << 200 << with(R"({"unread_notifications":3,"cart_count":2.7,"wishlist_count":0})") << "New" << 3 << 2 << 0
        << true;
    QTest::newRow("missing and null counters are 0")
        << 200 << with(R"({"unread_notifications":null})") << "New" << 0 << 0 << 0 << true;
    // Shows the order in which fields are applied. The user and the unread count (1) are taken,
    // then the text "2" stops the reading: cart stays 6, wishlist stays 7 although the reply says
    // 4, and the configuration stays "Old" because it comes after the counters.
    QTest::newRow("cart as text ends the refresh there")
        << 200 << with(R"({"unread_notifications":1,"cart_count":"2","wishlist_count":4})") << "New" << 1 << 6 << 7
        << false;
    // The user is the gate for the whole reply: without one, even the valid unread count and site
    // are ignored.
    QTest::newRow("no user applies nothing")
        << 200 << Json::parse(R"({"unread_notifications":1,"site":{"name":"Fresh"}})") << "Before" << 5 << 6 << 7
        << false;
    QTest::newRow("user not an object") << 200 << Json::parse(R"({"user":[7],"cart_count":1})") << "Before" << 5 << 6
                                        << 7 << false;
    // The user is an object this time, but its id is text. The failure must stay inside refresh()
    // and leave the cart count at 6.
    QTest::newRow("unreadable user is swallowed")
        << 200 << Json::parse(R"({"user":{"id":"7"},"cart_count":1})") << "Before" << 5 << 6 << 7 << false;
    QTest::newRow("data as a list is swallowed") << 200 << Json::array({1}) << "Before" << 5 << 6 << 7 << false;
    QTest::newRow("server error is swallowed") << 500 << Json() << "Before" << 5 << 6 << 7 << false;
}

void TestAuthService::refreshReadsBootstrap()
{
    QFETCH(int, status);
    QFETCH(Json, data);
    QFETCH(QString, user);
    QFETCH(int, unread);
    QFETCH(int, cart);
    QFETCH(int, wishlist);
    QFETCH(bool, configReplaced);

    Fixture f;
    auto *auth = restoredSession(f);
    // Sets a known starting point with three different counters, none of them zero, so a value
    // that was kept can be told from one reset to 0 or put in the wrong place.
    f.server().once("GET", "/api/v1/me/bootstrap",
                    academy::Reply::ok(Json::parse(R"({"user":{"id":7,"name":"Before"},"unread_notifications":5,
                        "cart_count":6,"wishlist_count":7,"site":{"name":"Old"}})")));
    kp::test::await(auth->refresh());
    // Confirms that the first bootstrap was applied; otherwise a row expecting the old values
    // would fail for an unclear reason.
    QCOMPARE(auth->cartCount(), 6);

    Json body = Json::object();
    body["success"] = status == 200;
    body["data"] = data;
    f.server().on("GET", "/api/v1/me/bootstrap", academy::Reply::json(body, status));
    kp::test::await(auth->refresh());

    QCOMPARE(userName(auth), user);
    QCOMPARE(auth->unreadNotifications(), unread);
    QCOMPARE(auth->cartCount(), cart);
    QCOMPARE(auth->wishlistCount(), wishlist);
    const QString site = configReplaced ? QStringLiteral("Fresh") : QStringLiteral("Old");
    QCOMPARE(auth->config()->siteName(), site);
    // The stored copy is compared as well as the one in memory, since a configuration written to
    // only one of them would change at the next start.
    QCOMPARE(kp::AppConfigData(*f.storage->config()).siteName(), site);
}

// A screen that learns the cart's size from its own answer sets it; only a
// change is announced, and the next bootstrap still wins.
void TestAuthService::cartCountSetFromAnAnswer()
{
    Fixture f;
    auto *auth = restoredSession(f);
    QSignalSpy changed(auth, &AuthService::cartCountChanged);
    auth->setCartCount(3);
    auth->setCartCount(3);
    QCOMPARE(auth->cartCount(), 3);
    QCOMPARE(changed.count(), 1);
    f.server().on("GET", "/api/v1/me/bootstrap",
                  academy::Reply::ok(Json::parse(R"({"user":{"id":7,"name":"Sara"},"cart_count":1})")));
    kp::test::await(auth->refresh());
    QCOMPARE(auth->cartCount(), 1);
    // The two changes are the first set to 3 and the bootstrap's move from 3 to 1; the repeated 3
    // adds none.
    QCOMPARE(changed.count(), 2);
}

void TestAuthService::refreshWithoutTokenAsksNothing()
{
    Fixture f;
    auto *auth = f.addAuth();
    kp::test::await(auth->refresh());
    // Asked without a method or path, so a request of whatever kind, including one made while the
    // service was built, fails the test.
    QVERIFY(f.server().requests().isEmpty());
}

void TestAuthService::storedConfigCarriesNoAccountData()
{
    Fixture f;
    auto *auth = restoredSession(f);
    f.server().on("GET", "/api/v1/me/bootstrap",
                  academy::Reply::ok(Json::parse(R"({"user":{"id":7,"name":"Mona","email":"mona@example.com"},
                      "unread_notifications":2,"cart_count":1,"wishlist_count":3,"modules":{"blog":true},"site":{"name":"A"}})")));
    kp::test::await(auth->refresh());

    const Json stored = f.stored("config");
    // The account fields must be missing both from the stored copy and from the configuration in
    // memory, because the latter could be written back later.
    for (const char *key : {"user", "unread_notifications", "cart_count", "wishlist_count"}) {
        QVERIFY2(!stored.contains(key), key);
        QVERIFY2(!auth->config()->raw().contains(key), key);
    }
    // Comparing the exact text also catches an account field that the list above does not name.
    QCOMPARE(stored.dump(), std::string(R"({"modules":{"blog":true},"site":{"name":"A"}})"));
    QVERIFY(auth->module(QStringLiteral("blog")));

    kp::test::await(auth->signOut(false));
    QVERIFY(f.stored("user").is_null());
    QVERIFY(!f.secure().values.contains(QStringLiteral("auth_token")));
    // Searches the whole text, so the address would be found at whatever depth it was nested.
    QVERIFY(f.stored("config").dump().find("mona@example.com") == std::string::npos);
    QVERIFY(auth->config()); // the configuration survives sign-out
}

// --- configuration

void TestAuthService::loadConfigAppliesBrandOnChange()
{
    Fixture f;
    Hooks hooks(f.storage);
    auto *auth = f.addAuth();
    QSignalSpy brand(auth, &AuthService::brandVersionChanged);
    const auto config = [](const char *primary, const char *secondary) {
        Json c = Json::object();
        c["site"] = Json{{"primary_color", primary}, {"secondary_color", secondary}};
        c["default_language"] = "ar";
        return academy::Reply::ok(c);
    };

    // Each reply is scripted for one request, so the three loads see three different
    // configurations in turn.
    f.server().once("GET", "/api/v1/config", config("#123456", "#abcdef"));
    kp::test::await(auth->loadConfig());
    QCOMPARE(kp::BvColors::primary(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(kp::BvColors::primary2(), QColor(0xab, 0xcd, 0xef));
    QCOMPARE(auth->brandVersion(), 1);
    QCOMPARE(f.stored("config").at("site").at("primary_color"), Json("#123456"));

    f.server().once("GET", "/api/v1/config", config("123456", "ABCDEF")); // the same colours, written differently
    kp::test::await(auth->loadConfig());
    QCOMPARE(auth->brandVersion(), 1);

    // The short form "#f80" doubles each digit to ff, 88, 00. The unreadable second colour does
    // not stop the first from being applied, and the version rises by one, from 1 to 2.
    f.server().once("GET", "/api/v1/config", config("#f80", "not a colour"));
    kp::test::await(auth->loadConfig());
    QCOMPARE(auth->brandVersion(), 2);
    QCOMPARE(kp::BvColors::primary(), QColor(0xff, 0x88, 0x00));
    // One signal each for the first and third loads; the second brought no new colour.
    QCOMPARE(brand.count(), 2);

    // The language and offline steps run unawaited after each load.
    QTRY_COMPARE(hooks.languages.size(), 3);
    QCOMPARE(hooks.languages.first(), QStringLiteral("ar"));
    // The offline policy runs once per load, even for the load that left the brand unchanged.
    QTRY_COMPARE(hooks.policies, 3);
}

// The shared widgets (a layer below) show the session's configuration: they
// follow each load, and read null once the session is gone.
void TestAuthService::sharedWidgetsSeeTheConfig()
{
    // Created outside the inner block so that it outlives the Fixture and can be asked for the
    // configuration after the session has ended.
    kp::WidgetsQml widgets;
    {
        Fixture f;
        auto *auth = f.addAuth();
        kp::WidgetsQml following;
        // The spy is attached before the load. The check below asks for at least one signal, as
        // the exact number is not part of the rule.
        QSignalSpy changed(&following, &kp::WidgetsQml::sessionConfigChanged);
        Json c = Json::object();
        c["site"] = Json{{"primary_color", "#123456"}};
        f.server().once("GET", "/api/v1/config", academy::Reply::ok(c));
        kp::test::await(auth->loadConfig());
        QVERIFY(changed.count() >= 1);
        const QVariant seen = following.sessionConfig();
        QVERIFY(seen.canConvert<kp::AppConfigData>());
        QCOMPARE(seen.value<kp::AppConfigData>().primaryColor(),
                 auth->configVariant().value<kp::AppConfigData>().primaryColor());
        // Without this check the comparison above would also pass if both colours were empty.
        QVERIFY(!seen.value<kp::AppConfigData>().primaryColor().isEmpty());
    }
    QVERIFY(!widgets.sessionConfig().isValid());
}

void TestAuthService::loadConfigCurrency_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Json>("currency");
    QTest::addColumn<QString>("expected");
    QTest::newRow("base adopted") << QString() << Json{{"base", "EGP"}} << QStringLiteral("EGP");
    // The server's base currency is only a default: the stored "USD" must win over "EGP".
    QTest::newRow("a chosen currency stays") << QStringLiteral("USD") << Json{{"base", "EGP"}} << QStringLiteral("USD");
    QTest::newRow("empty base stores nothing") << QString() << Json{{"base", ""}} << QString();
    QTest::newRow("no base") << QString() << Json::object() << QString();
}

void TestAuthService::loadConfigCurrency()
{
    QFETCH(QString, stored);
    QFETCH(Json, currency);
    QFETCH(QString, expected);
    Fixture f;
    if (!stored.isEmpty())
        kp::test::await(f.storage->setCurrency(stored));
    auto *auth = f.addAuth();
    f.server().on("GET", "/api/v1/config", academy::Reply::ok(Json{{"currency", currency}}));
    kp::test::await(auth->loadConfig());
    QCOMPARE(f.storage->currency(), expected);
    // The currency() getter alone could not tell a stored empty string from no entry, so the raw
    // entry is checked too.
    QCOMPARE(f.stored("currency").is_null(), expected.isEmpty());
}

void TestAuthService::loadConfigFailureKeepsPrevious()
{
    Fixture f;
    auto *auth = f.addAuth();
    f.server().on("GET", "/api/v1/config", academy::Reply::json(Json{{"success", false}, {"message", "down"}}, 503));
    kp::test::await(auth->loadConfig());
    // With nothing loaded before, a failed load leaves no configuration at all, and the defaults
    // apply: academy mode on, modules off.
    QVERIFY(!auth->config());
    QVERIFY(auth->isAcademy());
    QVERIFY(!auth->module(QStringLiteral("blog")));

    // This single reply has to be served ahead of the standing 503 registered above; otherwise the
    // module would stay off.
    f.server().once("GET", "/api/v1/config", academy::Reply::ok(Json::parse(R"({"modules":{"blog":true}})")));
    kp::test::await(auth->loadConfig());
    QVERIFY(auth->module(QStringLiteral("blog")));
    f.server().once("GET", "/api/v1/config", academy::Reply::ok(Json::array())); // a reading failure
    kp::test::await(auth->loadConfig());
    QVERIFY(auth->module(QStringLiteral("blog")));
    // The reply was a successful 200 holding a list, so this shows that the data is checked before
    // it replaces the stored object.
    QVERIFY(f.stored("config").is_object());
}

// --- renewal

void TestAuthService::renewalOutcome_data()
{
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<int>("status");
    QTest::addColumn<Json>("body");
    QTest::addColumn<RefreshOutcome>("outcome");
    QTest::addColumn<QString>("tokenAfter");

    // The inner double braces matter: a list of pairs becomes the object {"token":"new"}, while
    // single braces would give an array of two strings.
    const Json ok = Json{{"success", true}, {"data", {{"token", "new"}}}};
    QTest::newRow("new token") << true << 200 << ok << RefreshOutcome::renewed << "new";
    // A successful answer without a usable token proves nothing about the session, so it counts as
    // transient and the old token stays.
    QTest::newRow("no new token") << true << 200 << Json{{"success", true}, {"data", {{"token", nullptr}}}}
                                  << RefreshOutcome::transient << "old";
    QTest::newRow("401") << true << 401 << Json{{"message", "Unauthenticated."}} << RefreshOutcome::revoked << "old";
    // A 401 normally means revoked, but this code blames the app key rather than the session, so
    // the user must not lose the session over it.
    QTest::newRow("401 with the app-key code")
        << true << 401 << Json::parse(R"({"message":"Invalid key","errors":{"code":"app_key_invalid"}})")
        << RefreshOutcome::transient << "old";
    QTest::newRow("403 account suspended")
        << true << 403 << Json::parse(R"({"message":"x","errors":{"code":"account_suspended"}})")
        << RefreshOutcome::revoked << "old";
    // Here the code sits at the top level of the body, while the row above has it under "errors";
    // both places must be read.
    QTest::newRow("403 session revoked") << true << 403 << Json::parse(R"({"message":"x","code":"session_revoked"})")
                                         << RefreshOutcome::revoked << "old";
    QTest::newRow("403 other code") << true << 403 << Json::parse(R"({"message":"x","errors":{"code":"forbidden"}})")
                                    << RefreshOutcome::transient << "old";
    QTest::newRow("server error") << true << 500 << Json{{"message", "boom"}} << RefreshOutcome::transient << "old";
    QTest::newRow("data as a list") << true << 200 << Json{{"success", true}, {"data", Json::array()}}
                                    << RefreshOutcome::transient << "old";
    // The scripted reply would hand out a new token, so the empty token afterwards shows that the
    // renewal never took place.
    QTest::newRow("signed out: nothing asked") << false << 200 << ok << RefreshOutcome::transient << "";
}

void TestAuthService::renewalOutcome()
{
    QFETCH(bool, withToken);
    QFETCH(int, status);
    QFETCH(Json, body);
    QFETCH(RefreshOutcome, outcome);
    QFETCH(QString, tokenAfter);

    Fixture f;
    if (withToken)
        kp::test::await(f.storage->setToken(QStringLiteral("old")));
    auto *auth = f.addAuth();
    f.server().on("POST", "/api/v1/auth/refresh", academy::Reply::json(body, status));
    QCOMPARE(kp::test::await(auth->renewSessionNow()), outcome);
    // Even a revoked outcome leaves "old" in storage; only a renewed one replaces it. Acting on
    // the outcome is left to the caller.
    QCOMPARE(token(f), tokenAfter);
    QCOMPARE(f.server().requests("POST", "/api/v1/auth/refresh").size(), withToken ? 1 : 0);
    QVERIFY(!auth->isRenewing());
    // A renewal asked for directly (resume, splash) signs nobody out by itself.
    QCOMPARE(f.router->currentPath(), QStringLiteral("/home"));
}

void TestAuthService::renewalIsShared()
{
    Fixture f;
    kp::test::await(f.storage->setToken(QStringLiteral("old")));
    auto *auth = f.addAuth();
    // The delay of 150 ms keeps the first renewal open while the second and third calls come in.
    f.server().on("POST", "/api/v1/auth/refresh",
                  academy::Reply::ok(Json{{"token", "new"}}).after(std::chrono::milliseconds(150)));
    auto all = [auth]() -> QCoro::Task<QList<RefreshOutcome>> {
        // All three calls are made before the first await, so the later two find a renewal already
        // running and must join it instead of posting their own.
        QCoro::Task<RefreshOutcome> a = auth->renewSessionNow();
        QCoro::Task<RefreshOutcome> b = auth->renewSessionNow();
        QCoro::Task<RefreshOutcome> c = auth->renewSessionNow();
        QList<RefreshOutcome> out;
        out << co_await std::move(a);
        out << co_await std::move(b);
        out << co_await std::move(c);
        co_return out;
    };
    const auto outcomes = kp::test::await(all());
    QCOMPARE(outcomes,
             (QList<RefreshOutcome>{RefreshOutcome::renewed, RefreshOutcome::renewed, RefreshOutcome::renewed}));
    QCOMPARE(f.server().requests("POST", "/api/v1/auth/refresh").size(), 1);
    // Once finished, the next ask starts a new renewal with the new token.
    QCOMPARE(kp::test::await(auth->renewSessionNow()), RefreshOutcome::renewed);
    const auto refreshes = f.server().requests("POST", "/api/v1/auth/refresh");
    QCOMPARE(refreshes.size(), 2);
    // The bearer of the second renewal shows that the token from the first was stored and used,
    // and that the finished task was not handed out again.
    QCOMPARE(session::bearerOf(refreshes.last()), QByteArray("Bearer new"));
}

void TestAuthService::concurrent401sRenewOnce()
{
    Fixture f;
    restoredSession(f);
    f.server().on("GET", "/api/v1/a", byToken("A"));
    f.server().on("GET", "/api/v1/b", byToken("B"));
    f.server().on("POST", "/api/v1/auth/refresh",
                  academy::Reply::ok(Json{{"token", "new"}}).after(std::chrono::milliseconds(150)));

    // The expected traffic is four GETs and one renewal: each path is sent with the old token,
    // refused, and sent again with the new one.
    const QStringList results = kp::test::await(twoRequests(f.client));

    // The callers see only the final answers; the 401 and the repeat stay inside the client.
    QCOMPARE(results, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(f.server().requests("POST", "/api/v1/auth/refresh").size(), 1);
    for (const char *path : {"/api/v1/a", "/api/v1/b"}) {
        const auto sent = f.server().requests("GET", QString::fromLatin1(path));
        QCOMPARE(sent.size(), 2);
        QCOMPARE(session::bearerOf(sent.first()), QByteArray("Bearer old"));
        QCOMPARE(session::bearerOf(sent.last()), QByteArray("Bearer new"));
    }
    QCOMPARE(token(f), QStringLiteral("new"));
    QCOMPARE(f.secure().values.value(QStringLiteral("auth_token")), QStringLiteral("new"));
    QVERIFY(f.auth->isLoggedIn());
}

void TestAuthService::revokedRenewalSignsOut()
{
    Fixture f;
    Hooks hooks(f.storage);
    auto *auth = restoredSession(f);
    QVERIFY(auth->isLoggedIn());
    f.server().on("GET", "/api/v1/a", byToken("A"));
    f.server().on("GET", "/api/v1/b", byToken("B"));
    // The 100 ms delay leaves time for both 401 answers to arrive while the one renewal is still
    // pending.
    f.server().on(
        "POST", "/api/v1/auth/refresh",
        academy::Reply::json(Json{{"message", "Session revoked"}}, 401).after(std::chrono::milliseconds(100)));

    const QStringList results = kp::test::await(twoRequests(f.client));

    // Both requests fail to their callers; one renewal, one sign-out.
    QCOMPARE(results, (QStringList{QStringLiteral("fail 401"), QStringLiteral("fail 401")}));
    QCOMPARE(f.server().requests("POST", "/api/v1/auth/refresh").size(), 1);
    // Polled because the requests may fail to their callers before the sign-out has finished.
    QTRY_COMPARE(f.router->currentPath(), QStringLiteral("/login"));
    // A depth of 1 means the login page replaced the whole stack, so going back cannot reach a
    // page of the ended session.
    QCOMPARE(f.router->depth(), 1);
    QVERIFY(!auth->isLoggedIn());
    QVERIFY(!auth->user());
    QCOMPARE(token(f), QString());
    QVERIFY(f.stored("user").is_null());
    QCOMPARE(hooks.unregisters, 1);
    // The server has already refused the session, so the sign-out is local and sends no logout
    // request.
    QVERIFY(f.server().requests("POST", "/api/v1/logout").isEmpty());
    // A titled notice, not a line of toast text.
    QVERIFY(f.overlays->isToastVisible());
    QCOMPARE(f.overlays->toastTitle(), kp::tr(QStringLiteral("Session expired")));
    QCOMPARE(f.overlays->toastText(), kp::tr(QStringLiteral("Please sign in again.")));
}

void TestAuthService::renewalUnderLoad_data()
{
    QTest::addColumn<bool>("renewed");
    QTest::newRow("renewed") << true;
    QTest::newRow("refused") << false;
}

// Fifty requests in flight all meet 401; their answers are spread out, so
// some arrive only after the renewal is over.
void TestAuthService::renewalUnderLoad()
{
    QFETCH(bool, renewed);
    constexpr int kRequests = 50;
    Fixture f;
    Hooks hooks(f.storage);
    auto *auth = restoredSession(f);
    f.server().on("GET", "/api/v1/load/*", [](const academy::Request &r) {
        // Checked first so that a repeated request is answered at once. Its payload is its own
        // path, which lets the test see that each answer reached the right caller.
        if (r.header("authorization") == "Bearer new")
            return academy::Reply::ok(Json(r.path.toStdString()));
        // The number at the end of the path sets the delay: /load/0 is refused immediately and
        // /load/49 after 196 ms. The renewal has no delay of its own, so the late refusals meet
        // one that is already finished.
        const int n = r.path.section(QLatin1Char('/'), -1).toInt();
        return academy::Reply::json(Json{{"message", "Unauthenticated."}}, 401).after(std::chrono::milliseconds(4 * n));
    });
    f.server().on("POST", "/api/v1/auth/refresh",
                  renewed ? academy::Reply::ok(Json{{"token", "new"}})
                          : academy::Reply::json(Json{{"message", "Session revoked"}}, 401));

    const auto all = [&]() -> QCoro::Task<QStringList> {
        // The vector holds all fifty started tasks before any is awaited, so the requests overlap
        // instead of running in turn.
        std::vector<QCoro::Task<QString>> tasks;
        for (int i = 0; i < kRequests; ++i)
            tasks.push_back(outcomeText(f.client->get(QStringLiteral("/load/%1").arg(i))));
        QStringList out;
        for (auto &t : tasks)
            out << co_await std::move(t);
        co_return out;
    };
    const QStringList results = kp::test::await(all());

    const int renewals = int(f.server().requests("POST", "/api/v1/auth/refresh").size());
    int oldToken = 0, newToken = 0;
    // Sorts the requests by the token they carried: the new token marks a repeat, and whatever
    // else it carried counts as a first attempt.
    for (const auto &r : f.server().requests())
        if (r.path.startsWith(QLatin1String("/api/v1/load/")))
            ++(session::bearerOf(r) == "Bearer new" ? newToken : oldToken);
    qInfo("renewal under load (%s): %d requests, %d renewals, %d repeats, %d results", renewed ? "renewed" : "refused",
          oldToken, renewals, newToken, int(results.size()));
    QCOMPARE(oldToken, kRequests);
    // A 401 that arrives after the renewal belongs to the old token. It must lead to a repeat with
    // the new token, or to a plain failure if the renewal was refused, but not to a second
    // renewal.
    QCOMPARE(renewals, 1);
    QStringList expected;
    for (int i = 0; i < kRequests; ++i)
        expected << (renewed ? QStringLiteral("/api/v1/load/%1").arg(i) : QStringLiteral("fail 401"));
    QCOMPARE(results, expected);
    if (renewed) {
        QCOMPARE(newToken, kRequests); // each repeated once, with the new token
        QVERIFY(auth->isLoggedIn());
        QCOMPARE(hooks.unregisters, 0);
    } else {
        // After a refused renewal there is no new token to repeat with, so no request may be sent
        // again.
        QCOMPARE(newToken, 0);
        QTRY_COMPARE(f.router->currentPath(), QStringLiteral("/login"));
        QVERIFY(!auth->isLoggedIn());
        QCOMPARE(hooks.unregisters, 1); // signed out once
    }
}

void TestAuthService::unauthorizedWithoutTokenDoesNothing()
{
    Fixture f;
    f.addAuth();
    // Called directly, as the client would do after a refused renewal, but with no session to end:
    // there must be no redirect and no notice.
    f.client->onUnauthorized();
    QCoreApplication::processEvents(); // what it would start runs on this turn
    QCOMPARE(f.router->currentPath(), QStringLiteral("/home"));
    QVERIFY(!f.overlays->isToastVisible());
}

// --- sign-out

void TestAuthService::signOut_data()
{
    QTest::addColumn<bool>("callServer");
    QTest::addColumn<QString>("pushToken");
    QTest::addColumn<bool>("serverDown");
    QTest::addColumn<QByteArray>("logoutBody"); // empty: no request

    QTest::newRow("tells the server with the push token")
        << true << "push-1" << false << QByteArray(R"({"device_token":"push-1"})");
    // Without a push token the request still goes out with an empty object as its body; an empty
    // column value would mean that no request was expected.
    QTest::newRow("without a push token") << true << QString() << false << QByteArray("{}");
    QTest::newRow("offline still signs out") << true << QString() << true << QByteArray("{}");
    // A push token is stored here as well, which shows that the callServer argument alone decides
    // whether the server is told.
    QTest::newRow("locally only") << false << "push-1" << false << QByteArray();
}

void TestAuthService::signOut()
{
    QFETCH(bool, callServer);
    QFETCH(QString, pushToken);
    QFETCH(bool, serverDown);
    QFETCH(QByteArray, logoutBody);

    Fixture f;
    Hooks hooks(f.storage);
    if (!pushToken.isEmpty())
        kp::test::await(f.storage->setDeviceToken(pushToken));
    kp::test::await(f.storage->setConfig(Json::parse(R"({"site":{"primary_color":"#102030"}})")));
    auto *auth = restoredSession(f);
    // Gives the three counters non-zero values, so that the zero total after the sign-out shows a
    // real reset.
    f.server().on("GET", "/api/v1/me/bootstrap",
                  academy::Reply::ok(
                      Json::parse(R"({"user":{"id":7},"unread_notifications":1,"cart_count":2,"wishlist_count":3})")));
    kp::test::await(auth->refresh());
    // Read just before the sign-out, to show later that signing out leaves the academy's colours
    // alone.
    const int brand = auth->brandVersion();
    f.server().on("POST", "/api/v1/logout", serverDown ? academy::Reply::dropConnection() : academy::Reply::ok());

    kp::test::await(auth->signOut(callServer));

    const auto logouts = f.server().requests("POST", "/api/v1/logout");
    if (logoutBody.isEmpty()) {
        QVERIFY(logouts.isEmpty());
    } else {
        // Qt resends a request once when a kept-alive connection drops.
        QCOMPARE(logouts.size() == 1 || serverDown, true);
        QCOMPARE(logouts.first().body, logoutBody);
        // The logout request still carries the old token, so it has to be sent before the token is
        // removed from storage.
        QCOMPARE(session::bearerOf(logouts.first()), QByteArray("Bearer old"));
    }
    QCOMPARE(hooks.unregisters, 1);
    QVERIFY(hooks.tokenAtUnregister); // the push token is removed while the session still exists
    QVERIFY(!auth->isLoggedIn());
    QCOMPARE(token(f), QString());
    QCOMPARE(auth->unreadNotifications() + auth->cartCount() + auth->wishlistCount(), 0);
    QVERIFY(auth->config());
    QCOMPARE(auth->brandVersion(), brand);
    // The device token belongs to the installation rather than the session, and stays stored after
    // the sign-out.
    QCOMPARE(f.storage->deviceToken().value_or(QString()), pushToken);
    QCOMPARE(f.router->currentPath(), QStringLiteral("/login"));
    QCOMPARE(f.router->depth(), 1);
}

// --- checks

void TestAuthService::requireLogin_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QString>("shownMessage"); // empty: nothing opened

    // An empty message selects the default text, so the login page has something to show in either
    // guest row.
    QTest::newRow("guest, default message") << false << QString() << false << QStringLiteral("Sign in to continue");
    QTest::newRow("guest, own message") << false << QStringLiteral("Sign in to buy") << false
                                        << QStringLiteral("Sign in to buy");
    QTest::newRow("signed in") << true << QString() << true << QString();
}

void TestAuthService::requireLogin()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, message);
    QFETCH(bool, expected);
    QFETCH(QString, shownMessage);

    Fixture f;
    auto *auth = signedIn ? restoredSession(f) : f.addAuth();
    // The answer comes back at once: a guest gets false while the login page opens, and the caller
    // has to stop there.
    QCOMPARE(auth->requireLogin(message), expected);
    if (shownMessage.isEmpty()) {
        QCOMPARE(f.router->currentPath(), QStringLiteral("/home"));
        return;
    }
    QCOMPARE(f.router->currentPath(), QStringLiteral("/login"));
    // The page the guest came from stays underneath, unlike after a sign-out, where the depth is
    // 1.
    QCOMPARE(f.router->depth(), 2); // on top of the current route
    QCOMPARE(f.router->currentArguments().toMap().value(QStringLiteral("message")).toString(), shownMessage);
}

void TestAuthService::modulesAndAcademy_data()
{
    QTest::addColumn<Json>("config"); // null: none loaded
    QTest::addColumn<bool>("blog");
    QTest::addColumn<bool>("academy");

    // Academy mode is on only while no configuration is loaded. The last three rows load one
    // without the "academy" key, and there it is off.
    QTest::newRow("no configuration") << Json() << false << true;
    QTest::newRow("enabled, multi-academy")
        << Json::parse(R"({"modules":{"blog":true},"academy":false})") << true << false;
    QTest::newRow("academy mode") << Json::parse(R"({"modules":{"blog":false},"academy":true})") << false << true;
    // Only the JSON value true switches a module on; the text "true" here and the number 1 in the
    // next row both leave it off.
    QTest::newRow("text true is not true") << Json::parse(R"({"modules":{"blog":"true"}})") << false << false;
    QTest::newRow("one is not true") << Json::parse(R"({"modules":{"blog":1}})") << false << false;
    // A list that merely names the module must read as off and must not make the lookup fail.
    QTest::newRow("modules as a list") << Json::parse(R"({"modules":["blog"]})") << false << false;
}

void TestAuthService::modulesAndAcademy()
{
    QFETCH(Json, config);
    QFETCH(bool, blog);
    QFETCH(bool, academy);

    Fixture f;
    auto *auth = f.addAuth();
    if (!config.is_null()) {
        f.server().on("GET", "/api/v1/config", academy::Reply::ok(config));
        kp::test::await(auth->loadConfig());
    }
    QCOMPARE(auth->module(QStringLiteral("blog")), blog);
    QCOMPARE(auth->isAcademy(), academy);
    // Reads the same value through the Qt property, which is looked up by name at run time, so a
    // renamed property would be noticed here.
    QCOMPARE(auth->property("academy").toBool(), academy);
}

QTEST_MAIN(TestAuthService)
#include "tst_auth_service.moc"
