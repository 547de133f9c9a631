// The push service over the fake academy. On this build it is never ready:
// signing in and out sends nothing to "/device-tokens" and never writes
// "device_token", even with a push facility that has a token. The steps a
// push-capable platform would take are checked through a ready service.
#include "platform/push_core.h"
#include "services/push_service.h"
#include "services/session_fixture.h"

#include <QtTest>

#include <stdexcept>

using session::Fixture;
namespace academy = kp::academy;

namespace {

class FakePushCore : public kp::PushCore {
    Q_OBJECT
public:
    QString answer = QStringLiteral("fcm-1");
    bool fails = false;
    int tokenCalls = 0;
    int deleteCalls = 0;
    // Claims support so that the silence in inertOnSignInAndOut can't be put down to a core
    // without push.
    bool isSupported() const override { return true; }
    QCoro::Task<QString> token() override
    {
        // Counted before the failure check, so a fetch that throws still shows as one call;
        // readyRegisters relies on that in its "fetch fails" row.
        ++tokenCalls;
        if (fails)
            throw std::runtime_error("no push service");
        co_return answer;
    }
    QCoro::Task<bool> deleteToken() override
    {
        ++deleteCalls;
        co_return true;
    }
};

// What a platform with push messaging has after its init step.
class ReadyPushService : public kp::PushService {
public:
    using PushService::PushService;
    // Opens up setReady() for the tests, so registration can be tried without the init step that
    // would otherwise decide readiness.
    void makeReady() { setReady(true); }
};

const QString kTokens = QStringLiteral("/api/v1/device-tokens");

// Counts by path alone, whatever the method, so one zero rules out registrations and removals
// together.
int deviceTokenRequests(const academy::AcademyServer &server)
{
    int n = 0;
    for (const auto &r : server.requests())
        n += r.path == kTokens ? 1 : 0;
    return n;
}

kp::SignInResult account()
{
    return {QStringLiteral("session-1"), kp::AppUser::fromJson(kp::Json::parse(R"({"id": 7, "name": "Sara"})"))};
}

} // namespace

class TestPushService : public QObject {
    Q_OBJECT
private slots:
    void inertOnSignInAndOut();
    void readyRegisters_data();
    void readyRegisters();
    void readyUnregisters();
    void unregisterUsesStoredToken();
};

void TestPushService::inertOnSignInAndOut()
{
    Fixture f;
    f.server().on("POST", "/api/v1/logout", academy::Reply::ok());
    // The server is ready to accept both device-token requests, so a count of zero means that none
    // was sent, not that one was refused.
    f.server().on("POST", kTokens, academy::Reply::ok());
    f.server().on("DELETE", kTokens, academy::Reply::ok());
    FakePushCore core;
    auto *push = kp::ServiceRegistry::put(new kp::PushService(f.storage, &core));
    // As start-up wires the session to the push service.
    auto &hooks = kp::SessionHooks::instance();
    // Both lambdas hold the plain pointer from the registry, so the push service has to stay
    // registered as long as sign-in and sign-out can call them.
    hooks.registerPushToken = [push] { return push->registerToken(); };
    hooks.unregisterPush = [push] { return push->unregister(); };
    kp::AuthService *auth = f.addAuth();

    kp::test::await(push->init());
    QVERIFY(!push->isReady());
    kp::test::await(auth->signIn(account()));
    QVERIFY(auth->isLoggedIn());
    QCoreApplication::processEvents(); // the registration runs unawaited
    kp::test::await(auth->signOut(true));
    QVERIFY(!auth->isLoggedIn());

    // The logout request proves that sign-out did reach the server, which gives the zero for
    // device tokens its meaning.
    QCOMPARE(f.server().requests("POST", "/api/v1/logout").size(), 1);
    QCOMPARE(deviceTokenRequests(f.server()), 0);
    QVERIFY(f.stored("device_token").is_null());
    QCOMPARE(core.tokenCalls, 0);
    QCOMPARE(core.deleteCalls, 0);
    QVERIFY(!push->pushToken().has_value());
}

void TestPushService::readyRegisters_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("coreToken");
    QTest::addColumn<bool>("fetchFails");
    QTest::addColumn<int>("serverStatus");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("stored");
    QTest::newRow("registers") << true << "fcm-1" << false << 200 << true << true;
    // Sent but not stored: the token is written only once the server has accepted it.
    QTest::newRow("server refuses: not stored") << true << "fcm-1" << false << 500 << true << false;
    QTest::newRow("fetch fails: nothing sent") << true << "fcm-1" << true << 200 << false << false;
    QTest::newRow("no token: nothing sent") << true << "" << false << 200 << false << false;
    // The sign-in check comes before the fetch, so the core isn't even asked for a token.
    QTest::newRow("signed out: nothing fetched") << false << "fcm-1" << false << 200 << false << false;
}

void TestPushService::readyRegisters()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, coreToken);
    QFETCH(bool, fetchFails);
    QFETCH(int, serverStatus);
    QFETCH(bool, sent);
    QFETCH(bool, stored);
    Fixture f;
    // The "success" field follows the status, true for 200 and false for 500, so body and status
    // agree in every row.
    f.server().on("POST", kTokens,
                  academy::Reply::json({{"success", serverStatus == 200}, {"data", nullptr}}, serverStatus));
    if (signedIn)
        f.net->signIn(QStringLiteral("session-1"));
    FakePushCore core;
    core.answer = coreToken;
    core.fails = fetchFails;
    ReadyPushService push(f.storage, &core);
    push.makeReady();

    kp::test::await(push.registerToken()); // never fails
    // Just the signed-in state decides whether the core is asked. A failing fetch and an empty
    // token both count as one call though nothing is sent.
    QCOMPARE(core.tokenCalls, signedIn ? 1 : 0);
    const auto requests = f.server().requests("POST", kTokens);
    QCOMPARE(requests.size(), sent ? 1 : 0);
    // The body is compared as a whole text, so an extra key or another key order fails the check
    // too.
    if (sent)
        QCOMPARE(QString::fromStdString(requests.first().json().dump()),
                 QStringLiteral(R"({"token":"fcm-1","device_type":"android"})"));
    QCOMPARE(f.stored("device_token").is_null(), !stored);
    if (stored)
        QCOMPARE(f.stored("device_token").get<std::string>(), std::string("fcm-1"));

    // The run's token is fetched once; a later registration sends it again.
    if (sent) {
        // The count of fetches stays at 1 while the POSTs rise to 2: the second registration uses
        // the token kept in memory.
        kp::test::await(push.registerToken());
        QCOMPARE(core.tokenCalls, 1);
        QCOMPARE(f.server().requests("POST", kTokens).size(), 2);
    }
}

void TestPushService::readyUnregisters()
{
    Fixture f;
    f.server().on("POST", kTokens, academy::Reply::ok());
    f.server().on("DELETE", kTokens, academy::Reply::ok());
    f.net->signIn(QStringLiteral("session-1"));
    FakePushCore core;
    ReadyPushService push(f.storage, &core);
    push.makeReady();
    kp::test::await(push.registerToken());
    QCOMPARE(push.pushToken(), std::optional<QString>(QStringLiteral("fcm-1")));

    kp::test::await(push.unregister());
    const auto deletes = f.server().requests("DELETE", kTokens);
    QCOMPARE(deletes.size(), 1);
    // The removal names the token alone, without the device type that the registration carries.
    QCOMPARE(QString::fromStdString(deletes.first().json().dump()), QStringLiteral(R"({"token":"fcm-1"})"));
    QCOMPARE(core.deleteCalls, 1);
    // Removal clears the token held in memory as well as the core's own, while the copy in storage
    // is left alone.
    QVERIFY(!push.pushToken().has_value());
    // The stored token stays for the server sign-out of a later run.
    QCOMPARE(f.stored("device_token").get<std::string>(), std::string("fcm-1"));
}

void TestPushService::unregisterUsesStoredToken()
{
    // A token an earlier run registered: removed even though this build
    // never fetches one; a server failure is swallowed.
    Fixture f;
    f.server().on("DELETE", kTokens, academy::Reply::json({{"success", false}, {"message", "gone"}}, 404));
    // Written straight to storage, so the service has no token in memory and must fall back to the
    // stored one.
    kp::test::await(f.storage->setDeviceToken(QStringLiteral("old-token")));
    FakePushCore core;
    // This service is not made ready, and still unregister() has to work: readiness does not gate
    // the removal.
    kp::PushService push(f.storage, &core);
    kp::test::await(push.unregister());
    const auto deletes = f.server().requests("DELETE", kTokens);
    QCOMPARE(deletes.size(), 1);
    QCOMPARE(QString::fromStdString(deletes.first().json().dump()), QStringLiteral(R"({"token":"old-token"})"));
    // The server's 404 doesn't stop the sequence: the core is still told to delete its token.
    QCOMPARE(core.deleteCalls, 1);
    QCOMPARE(f.stored("device_token").get<std::string>(), std::string("old-token"));

    // Without any token nothing is sent.
    kp::test::await(f.storage->setDeviceToken(QString()));
    // Drops the DELETE recorded above, so the count below covers just the second call.
    f.server().clearRequests();
    kp::test::await(push.unregister());
    QCOMPARE(deviceTokenRequests(f.server()), 0);
}

QTEST_GUILESS_MAIN(TestPushService)
#include "tst_push_service.moc"
