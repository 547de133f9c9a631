// The demo academy's accounts for the sign-in screens: the second factor,
// the suspended account, registration and the reset link, through the real
// session repository.
#include "core/network/api_client.h"
#include "core/network/api_exception.h"
#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/service_registry.h"
#include "support/demo_session.h"

#include <QtTest>

using kp::ApiException;
using kp::test::await;
using kp::test::awaitFailure;
using Json = nlohmann::ordered_json;

// Each test calls the repository against a fresh demo session, waiting with await() for a result
// or with awaitFailure() for the exception it expects. Status codes and messages are then compared
// with what the screens rely on. Sign-in results carry the user and a token, and a test that goes
// on as that user hands the token to the session's network first.
class TestDemoAuth : public QObject {
    Q_OBJECT
    std::unique_ptr<kp::test::DemoSession> s;
    // One repository serves all tests, while the session it works against is replaced around each
    // of them.
    kp::AuthRepository repository;

private slots:
    // A new session also means new accounts: two tests register the same email with success, which
    // works because neither sees the other's account.
    void init() { s = std::make_unique<kp::test::DemoSession>(); }
    void cleanup() { s.reset(); }

    void secondFactor()
    {
        // The password is right but no code is given, so the answer is 428, a request for the
        // code. value_or(0) turns a missing status into a failed comparison.
        const auto asked = awaitFailure<ApiException>(repository.login("2fa@kavimplus.app", "demo1234"));
        QCOMPARE(asked.statusCode().value_or(0), 428);
        // A wrong code gives 422 instead of 428, so the caller can tell "code needed" from "code
        // refused".
        const auto wrong =
            awaitFailure<ApiException>(repository.login("2fa@kavimplus.app", "demo1234", QString("000000")));
        QCOMPARE(wrong.statusCode().value_or(0), 422);
        QVERIFY(!wrong.firstError().isEmpty());
        // Two shapes of code are accepted, six digits and letters with a dash, each together with
        // the password.
        for (const QString &code : {QStringLiteral("123456"), QStringLiteral("ABCD-EFGH")}) {
            const kp::SignInResult result = await(repository.login("2fa@kavimplus.app", "demo1234", code));
            QVERIFY(!result.token.isEmpty());
        }
    }

    // The learner and the instructor are two accounts: only one grades.
    void instructorAccount()
    {
        const kp::SignInResult teacher = await(
            repository.login(kp::academy::DemoAcademy::kInstructorEmail, kp::academy::DemoAcademy::kDemoPassword));
        QVERIFY(teacher.user.isInstructor);
        const kp::SignInResult learner =
            await(repository.login(kp::academy::DemoAcademy::kDemoEmail, kp::academy::DemoAcademy::kDemoPassword));
        QVERIFY(!learner.user.isInstructor);
        QVERIFY(teacher.user.id != learner.user.id);
    }

    void suspended()
    {
        const auto e = awaitFailure<ApiException>(repository.login("suspended@kavimplus.app", "demo1234"));
        QCOMPARE(e.statusCode().value_or(0), 403);
        // The exception must also recognise the suspension itself, beyond carrying the 403 status.
        QVERIFY(e.isAccountSuspended());
    }

    void registration()
    {
        Json fields = {{"name", "Lina Haddad"},
                       {"phone", "0790000000"},
                       {"email", "lina@example.com"},
                       {"password", "12345678"},
                       {"password_confirmation", "12345678"},
                       {"role", "student"}};
        const kp::SignInResult result = await(repository.registerAccount(fields));
        QCOMPARE(result.user.name, QStringLiteral("Lina Haddad"));
        QVERIFY(!result.token.isEmpty());
        // Just the email changes, to one that belongs to the demo account. The other fields were
        // accepted a moment ago, so the refusal can be put down to the email.
        fields["email"] = "demo@kavimplus.app";
        const auto taken = awaitFailure<ApiException>(repository.registerAccount(fields));
        QCOMPARE(taken.statusCode().value_or(0), 422);
        QCOMPARE(taken.firstError(), QStringLiteral("The email has already been taken."));
    }

    // A registered account stays that account: renewal, bootstrap, profile,
    // edits and a later sign-in give the registered user, never the demo one.
    void registeredAccountStays()
    {
        const Json fields = {{"name", "Lina Haddad"},
                             {"phone", "0790000000"},
                             {"email", "lina@example.com"},
                             {"password", "lina-pass"},
                             {"password_confirmation", "lina-pass"}};
        const kp::SignInResult created = await(repository.registerAccount(fields));
        // From here on the session's calls are made as the new account. Registering returns a
        // token but the test has to put it in place itself.
        s->net->signIn(created.token);

        const std::optional<QString> renewed = await(repository.refreshSession());
        // The presence check comes first, since reading an empty optional is undefined. The
        // renewed token must also differ from the old one.
        QVERIFY(renewed && *renewed != created.token);
        // The renewed token takes over, so the reads below show that it still belongs to the
        // registered account.
        s->net->signIn(*renewed);
        const kp::AppUser booted = kp::AppUser::fromJson(await(repository.bootstrap())["user"]);
        const kp::AppUser profile = await(repository.profile());
        // Bootstrap and profile are two separate ways to read the user, and both must give the
        // registered one, with the same id and contact details.
        for (const kp::AppUser &user : {booted, profile}) {
            QCOMPARE(user.id, created.user.id);
            QCOMPARE(user.name, QStringLiteral("Lina Haddad"));
            QCOMPARE(user.email, std::optional<QString>(QStringLiteral("lina@example.com")));
            QCOMPARE(user.phone, std::optional<QString>(QStringLiteral("0790000000")));
        }

        // Her edits are hers: the demo account does not see them.
        QCOMPARE(await(repository.updateProfile({{"bio", "Auditor"}})).bio,
                 std::optional<QString>(QStringLiteral("Auditor")));
        // An empty name is refused with 422, and the profile read after it shows the earlier name
        // untouched.
        const auto refusedEdit = awaitFailure<ApiException>(repository.updateProfile({{"name", ""}}));
        QCOMPARE(refusedEdit.statusCode().value_or(0), 422);
        QCOMPARE(await(repository.profile()).name, QStringLiteral("Lina Haddad")); // a refused edit keeps nothing
        await(repository.logout(std::nullopt));
        const kp::SignInResult demoUser =
            await(repository.login(kp::academy::DemoAcademy::kDemoEmail, kp::academy::DemoAcademy::kDemoPassword));
        // Comparing optionals also passes when the demo account has no bio at all; it just must
        // not be the one set above.
        QVERIFY(demoUser.user.bio != std::optional<QString>(QStringLiteral("Auditor")));

        // This password opens other demo accounts, but the registered account accepts its own
        // alone.
        const auto wrong = awaitFailure<ApiException>(repository.login("lina@example.com", "demo1234"));
        QCOMPARE(wrong.statusCode().value_or(0), 422);
        // The capitals differ from the registered address, so this sign-in works only if the email
        // is matched without regard to case.
        const kp::SignInResult again = await(repository.login("Lina@Example.com", "lina-pass"));
        QCOMPARE(again.user.id, created.user.id);
        QCOMPARE(again.user.name, QStringLiteral("Lina Haddad"));
        // The edit outlived the logout and the other account's sign-in, so it is stored with the
        // account and not with the token.
        QCOMPARE(again.user.bio, std::optional<QString>(QStringLiteral("Auditor")));

        const auto taken = awaitFailure<ApiException>(repository.registerAccount(fields));
        QCOMPARE(taken.firstError(), QStringLiteral("The email has already been taken."));
        // A second registration without phone or role is accepted and must get an id of its own.
        const kp::SignInResult other = await(repository.registerAccount({{"name", "Omar"},
                                                                         {"email", "omar@example.com"},
                                                                         {"password", "omar-pass"},
                                                                         {"password_confirmation", "omar-pass"}}));
        QVERIFY(other.user.id != created.user.id);
    }

    void resetLink()
    {
        // A known address passes when the call simply completes, since there is no result to
        // compare. An unknown one is refused with 422.
        await(repository.forgotPassword("sara@example.com"));
        const auto e = awaitFailure<ApiException>(repository.forgotPassword("unknown@example.com"));
        QCOMPARE(e.statusCode().value_or(0), 422);
    }
};

QTEST_MAIN(TestDemoAuth)
#include "tst_demo_auth.moc"
