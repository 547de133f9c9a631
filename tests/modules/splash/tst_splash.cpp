// The splash boot over the fake academy: where a run goes first, what it asks
// the server on the way, how long the splash shows, and that a screen that
// took over meanwhile is left alone.
#include "app/app_fixture.h"

#include "modules/splash/splash_controller.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>

using kp::academy::Reply;
using routes_test::AppFixture;
using routes_test::Json;
using namespace std::chrono_literals;

namespace {

// Builds a configuration with a site name and the given mobile section. A discarded value leaves
// the section out altogether, which is not the same as an empty one: configWith(Json::object())
// gives {"site": {"name": "Academy"}, "mobile": {}}.
Json configWith(const Json &mobile)
{
    Json c = {{"site", {{"name", "Academy"}}}};
    if (!mobile.is_discarded())
        c["mobile"] = mobile;
    return c;
}

// The same three strings script the fake server and filter its request log, so a scripted reply
// and a request count speak of the same endpoint.
const QString kConfig = QStringLiteral("/api/v1/config");
const QString kBootstrap = QStringLiteral("/api/v1/me/bootstrap");
const QString kRenew = QStringLiteral("/api/v1/auth/refresh");

// True once the router shows something other than the splash at "/". A screen opened on top of the
// splash counts too, since only the current path is read. The depth is checked first so that no
// path is asked of an empty router.
bool leftSplash(kp::Router *router)
{
    return router->depth() > 0 && router->currentPath() != QLatin1String("/");
}

} // namespace

// The tests share one order of steps: script the server, fill the storage, start the session, then
// open "/". Replies and stored values have to be in place by then, because the boot begins with
// that opening. Most tests then poll leftSplash() and read the outcome from the router, the
// session and the server's request log.
class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void firstRun_data()
    {
        QTest::addColumn<QByteArray>("config"); // JSON of the "data", or "fail"
        QTest::addColumn<QString>("next");
        QTest::newRow("no mobile section") << QByteArray(R"({"site": {}})") << "/onboarding";
        QTest::newRow("no onboarding key") << QByteArray(R"({"mobile": {}})") << "/onboarding";
        QTest::newRow("enabled") << QByteArray(R"({"mobile": {"onboarding_enabled": true}})") << "/onboarding";
        // Only a JSON boolean false turns onboarding off. The text "false", the number 0 and null
        // are of other types, so they count like a missing key and the first run still goes to
        // onboarding.
        QTest::newRow("false as text") << QByteArray(R"({"mobile": {"onboarding_enabled": "false"}})") << "/onboarding";
        QTest::newRow("zero") << QByteArray(R"({"mobile": {"onboarding_enabled": 0}})") << "/onboarding";
        QTest::newRow("null") << QByteArray(R"({"mobile": {"onboarding_enabled": null}})") << "/onboarding";
        QTest::newRow("disabled") << QByteArray(R"({"mobile": {"onboarding_enabled": false}})") << "/shell";
        QTest::newRow("no configuration") << QByteArray("fail") << "/onboarding";
    }
    void firstRun()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, next);
        AppFixture f;
        // "fail" is a marker and not JSON, so it is tested before parsing; Json::parse would throw
        // on it.
        if (config == "fail")
            f.server().on("GET", kConfig, Reply::json({{"success", false}, {"message", "down"}}, 500));
        else
            f.server().on("GET", kConfig, Reply::ok(Json::parse(config.begin(), config.end())));
        f.startSession();
        f.router->clearAndOpen("/");
        QVERIFY(AppFixture::waitFor([&] { return leftSplash(f.router); }));
        QCOMPARE(f.router->currentPath(), next);
        // Depth 1 means the next screen replaced the splash and did not cover it, so going back
        // cannot return to it.
        QCOMPARE(f.router->depth(), 1);
        // This holds for the 500 reply too: the boot moves on after one failed request and does
        // not ask again.
        QCOMPARE(f.server().requests("GET", kConfig).size(), 1);
        // No stored token: neither renewal nor bootstrap.
        QCOMPARE(f.server().requests("POST", kRenew).size(), 0);
        QCOMPARE(f.server().requests("GET", kBootstrap).size(), 0);
    }

    // Either fact alone, onboarding done or a signed-in user, is enough to skip onboarding. The
    // row with neither is left to firstRun().
    void returningUserGoesToShell_data()
    {
        QTest::addColumn<bool>("onboardingDone");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("onboarded guest") << true << false;
        QTest::newRow("signed in, never onboarded") << false << true;
        QTest::newRow("onboarded and signed in") << true << true;
    }
    void returningUserGoesToShell()
    {
        QFETCH(bool, onboardingDone);
        QFETCH(bool, signedIn);
        AppFixture f;
        // An empty mobile section leaves onboarding on, as the "no onboarding key" row of
        // firstRun() shows. Reaching the shell is therefore owed to the stored state and not to
        // the configuration.
        f.server().on("GET", kConfig, Reply::ok(configWith(Json::object())));
        f.server().on("POST", kRenew, Reply::ok({{"token", "renewed-token"}}));
        f.server().on("GET", kBootstrap, Reply::ok({{"user", routes_test::user()}, {"unread_notifications", 3}}));
        if (onboardingDone)
            kp::test::await(f.storage->setOnboardingDone());
        if (signedIn) {
            kp::test::await(f.storage->setToken(QStringLiteral("stored-token")));
            kp::test::await(f.storage->setUser(routes_test::user()));
        }
        f.startSession();
        f.router->clearAndOpen("/");
        QVERIFY(AppFixture::waitFor([&] { return leftSplash(f.router); }));
        QCOMPARE(f.router->currentPath(), QStringLiteral("/shell"));
        // The stored token decides this, not the onboarding flag: an onboarded guest asks for
        // neither renewal nor bootstrap.
        QCOMPARE(f.server().requests("POST", kRenew).size(), signedIn ? 1 : 0);
        QCOMPARE(f.server().requests("GET", kBootstrap).size(), signedIn ? 1 : 0);
    }

    // Renewal first, then the bootstrap with the renewed token.
    void storedTokenIsRenewedThenRefreshed()
    {
        AppFixture f;
        f.server().on("GET", kConfig, Reply::ok(configWith(Json::object())));
        f.server().on("POST", kRenew, Reply::ok({{"token", "renewed-token"}}));
        f.server().on("GET", kBootstrap, Reply::ok({{"user", routes_test::user("Huda")}, {"unread_notifications", 7}}));
        // Only the token is stored, without a user, so the name checked below can come from
        // nowhere but the bootstrap reply.
        kp::test::await(f.storage->setToken(QStringLiteral("stored-token")));
        f.startSession();
        f.router->clearAndOpen("/");
        QVERIFY(AppFixture::waitFor([&] { return leftSplash(f.router); }));
        const auto all = f.server().requests();
        QStringList order;
        for (const auto &r : all)
            order << r.path;
        // Comparing the whole log checks the order and also that nothing else was asked.
        QCOMPARE(order, QStringList({kConfig, kRenew, kBootstrap}));
        QCOMPARE(all.at(1).header("Authorization"), QByteArray("Bearer stored-token"));
        // The bootstrap has to wait for the renewal's answer. Sent side by side with it, it would
        // still carry "stored-token".
        QCOMPARE(all.at(2).header("Authorization"), QByteArray("Bearer renewed-token"));
        QVERIFY(f.auth->isLoggedIn());
        QCOMPARE(f.auth->user()->name, QStringLiteral("Huda"));
        QCOMPARE(f.auth->unreadNotifications(), 7);
        // Signed in by the bootstrap: no onboarding although never finished.
        QCOMPARE(f.router->currentPath(), QStringLiteral("/shell"));
    }

    // A 401 on renewal is a verdict on the token, so the session ends: the stored token goes, the
    // user is signed out and the bootstrap is skipped.
    void refusedSessionEndsOnSignIn()
    {
        AppFixture f;
        f.server().on("GET", kConfig, Reply::ok(configWith(Json::object())));
        f.server().on("POST", kRenew, Reply::json({{"success", false}, {"message", "expired"}}, 401));
        kp::test::await(f.storage->setToken(QStringLiteral("stored-token")));
        kp::test::await(f.storage->setUser(routes_test::user()));
        // Created before the session starts, so that it is in place before the boot's first
        // request.
        kp::test::RepliesSeen replies(f.client, &f.server());
        f.startSession();
        f.router->clearAndOpen("/");
        QVERIFY(AppFixture::waitFor([&] { return leftSplash(f.router); }));
        QCOMPARE(f.router->currentPath(), QStringLiteral("/login"));
        QCOMPARE(f.router->depth(), 1);
        QVERIFY(!f.storage->hasToken());
        QVERIFY(!f.auth->isLoggedIn());
        QCOMPARE(f.server().requests("GET", kBootstrap).size(), 0);
        // Stays there: the boot does not go on to onboarding or the shell.
        QVERIFY(replies.waitForAll());
        // The path is compared again once the replies are in, because a late step of the boot
        // could still have replaced the sign-in screen.
        QCOMPARE(f.router->currentPath(), QStringLiteral("/login"));
    }

    // A dropped connection says nothing about the token, unlike the 401 in
    // refusedSessionEndsOnSignIn(). The token and the stored user are kept, and the run goes to
    // the shell as for a signed-in user.
    void passingRenewalFailureKeepsTheUser()
    {
        AppFixture f;
        f.server().on("GET", kConfig, Reply::ok(configWith(Json::object())));
        f.server().on("POST", kRenew, Reply::dropConnection());
        f.server().on("GET", kBootstrap, Reply::dropConnection());
        kp::test::await(f.storage->setToken(QStringLiteral("stored-token")));
        kp::test::await(f.storage->setUser(routes_test::user()));
        f.startSession();
        f.router->clearAndOpen("/");
        QVERIFY(AppFixture::waitFor([&] { return leftSplash(f.router); }));
        QCOMPARE(f.router->currentPath(), QStringLiteral("/shell"));
        QVERIFY(f.storage->hasToken());
        QVERIFY(f.auth->isLoggedIn());
        QCOMPARE(f.server().requests("GET", kBootstrap).size(), 1); // still tried
    }

    // A quick configuration still shows the splash for its minimum.
    void showsAtLeastTheMinimum()
    {
        AppFixture f;
        f.server().on("GET", kConfig, Reply::ok(configWith(Json::object())));
        f.startSession();
        QElapsedTimer clock;
        // Started before the splash opens, so the measured time can only be longer than the real
        // showing time, and a splash that keeps its minimum cannot fail by rounding at the start.
        clock.start();
        f.router->clearAndOpen("/");
        // Stays -1 if no request reaches the server, which the check below treats as a failure.
        qint64 configAnswered = -1;
        connect(&f.server(), &kp::academy::AcademyServer::received, this,
                [&](const QString &, const QString &) { configAnswered = clock.elapsed(); });
        QVERIFY(AppFixture::waitFor([&] { return leftSplash(f.router); }));
        const qint64 shown = clock.elapsed();
        // A request seen this early shows that the splash was not held by a slow server, so the
        // time checked next is due to the minimum itself.
        QVERIFY2(configAnswered >= 0 && configAnswered < 900, qPrintable(QString::number(configAnswered)));
        // The limit is read from the controller, so the test follows a change of the constant.
        QVERIFY2(shown >= kp::SplashController::kMinimumShow.count(), qPrintable(QString::number(shown)));
    }

    // A slow configuration holds the splash for as long as it takes.
    void waitsForASlowConfiguration()
    {
        AppFixture f;
        f.server().on("GET", kConfig, Reply::ok(configWith(Json::object())).after(1300ms));
        f.startSession();
        QElapsedTimer clock;
        clock.start();
        f.router->clearAndOpen("/");
        QVERIFY(AppFixture::waitFor([&] { return leftSplash(f.router); }));
        // Leaving before 1300 ms would mean the boot gave up on the configuration and chose the
        // next screen without it.
        QVERIFY2(clock.elapsed() >= 1300, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(f.auth->config().has_value());
    }

    // A payment link replaces the splash while it boots: the boot finishes
    // (the session is still renewed) but navigates nowhere.
    void closedSplashDoesNotNavigate_data()
    {
        QTest::addColumn<bool>("clearsSplash");
        QTest::newRow("splash removed") << true;
        QTest::newRow("splash covered") << false;
    }
    void closedSplashDoesNotNavigate()
    {
        QFETCH(bool, clearsSplash);
        AppFixture f;
        // The 600 ms delay keeps the boot waiting long enough for the link to arrive in the middle
        // of it.
        f.server().on("GET", kConfig, Reply::ok(configWith(Json::object())).after(600ms));
        f.server().on("POST", kRenew, Reply::ok({{"token", "renewed-token"}}));
        f.server().on("GET", kBootstrap, Reply::ok({{"user", routes_test::user()}}));
        kp::test::await(f.storage->setToken(QStringLiteral("stored-token")));
        kp::test::RepliesSeen replies(f.client, &f.server());
        f.startSession();
        f.router->clearAndOpen("/");
        // A QPointer turns null when the controller is deleted, so it can still be tested after
        // the router has dropped the splash.
        QPointer<kp::Controller> splash = f.router->currentController();
        QVERIFY(qobject_cast<kp::SplashController *>(splash.data()));
        // The link comes while the boot waits for the slow configuration.
        QVERIFY(AppFixture::waitFor([&] { return f.server().requests("GET", kConfig).size() == 1; }));
        const QVariantMap link{{"status", "success"}, {"payment_id", 12}};
        // No "/shell" is on the stack, so openUntil() removes the splash as well and the result
        // screen stands alone. Plain open() leaves the splash beneath it.
        if (clearsSplash)
            f.router->openUntil("/payment-result", "/shell", link);
        else
            f.router->open("/payment-result", link);
        // The removed splash is closed at once but still exists here. A null pointer would make
        // the left side false and fail the "splash removed" row.
        QCOMPARE(splash && splash->isClosed(), clearsSplash);
        // The bootstrap is the boot's last request, so seeing it proves that the boot went on
        // after the link took over.
        QVERIFY(AppFixture::waitFor([&] { return f.server().requests("GET", kBootstrap).size() == 1; }));
        QVERIFY(replies.waitForAll());
        // Checked only after the replies are in; earlier, a navigation still to come would go
        // unnoticed.
        QCOMPARE(f.router->currentPath(), QStringLiteral("/payment-result"));
        QCOMPARE(f.router->depth(), clearsSplash ? 1 : 2);
        QCOMPARE(f.server().requests("POST", kRenew).size(), 1);
        QVERIFY(f.auth->isLoggedIn());
    }
};

// QTEST_MAIN runs the private slots in order and calls a slot once per row when a slot of the same
// name ending in _data exists. The class is defined in this source file, so its moc output has to
// be included below.
QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
