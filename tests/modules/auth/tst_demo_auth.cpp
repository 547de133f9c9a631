// The demo academy's accounts for the sign-in screens: the second factor,
// the suspended account, registration and the reset link, through the real
// session repository.
#include "core/network/api_client.h"
#include "core/network/api_exception.h"
#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/service_registry.h"
#include "support/net_fixture.h"

#include <QtTest>

using kp::ApiException;
using kp::test::await;
using kp::test::awaitFailure;
using Json = nlohmann::ordered_json;

class TestDemoAuth : public QObject {
    Q_OBJECT
    std::unique_ptr<kp::test::NetFixture> f;
    std::unique_ptr<kp::academy::DemoAcademy> demo;
    kp::AuthRepository repository;

private slots:
    void init()
    {
        kp::ServiceRegistry::resetForTests();
        f = std::make_unique<kp::test::NetFixture>();
        demo = std::make_unique<kp::academy::DemoAcademy>(*f->server);
        kp::ServiceRegistry::put(f->client.release());
    }
    void cleanup()
    {
        kp::ServiceRegistry::resetForTests();
        demo.reset();
        f.reset();
    }

    void secondFactor()
    {
        const auto asked = awaitFailure<ApiException>(repository.login("2fa@kavimplus.app", "demo1234"));
        QCOMPARE(asked.statusCode().value_or(0), 428);
        const auto wrong = awaitFailure<ApiException>(repository.login("2fa@kavimplus.app", "demo1234", QString("000000")));
        QCOMPARE(wrong.statusCode().value_or(0), 422);
        QVERIFY(!wrong.firstError().isEmpty());
        for (const QString &code : {QStringLiteral("123456"), QStringLiteral("ABCD-EFGH")}) {
            const kp::SignInResult result = await(repository.login("2fa@kavimplus.app", "demo1234", code));
            QVERIFY(!result.token.isEmpty());
        }
    }

    void suspended()
    {
        const auto e = awaitFailure<ApiException>(repository.login("suspended@kavimplus.app", "demo1234"));
        QCOMPARE(e.statusCode().value_or(0), 403);
        QVERIFY(e.isAccountSuspended());
    }

    void registration()
    {
        Json fields = {{"name", "Lina Haddad"}, {"phone", "0790000000"}, {"email", "lina@example.com"},
                       {"password", "12345678"}, {"password_confirmation", "12345678"}, {"role", "student"}};
        const kp::SignInResult result = await(repository.registerAccount(fields));
        QCOMPARE(result.user.name, QStringLiteral("Lina Haddad"));
        QVERIFY(!result.token.isEmpty());
        fields["email"] = "demo@kavimplus.app";
        const auto taken = awaitFailure<ApiException>(repository.registerAccount(fields));
        QCOMPARE(taken.statusCode().value_or(0), 422);
        QCOMPARE(taken.firstError(), QStringLiteral("The email has already been taken."));
    }

    void resetLink()
    {
        await(repository.forgotPassword("sara@example.com"));
        const auto e = awaitFailure<ApiException>(repository.forgotPassword("unknown@example.com"));
        QCOMPARE(e.statusCode().value_or(0), 422);
    }
};

QTEST_MAIN(TestDemoAuth)
#include "tst_demo_auth.moc"
