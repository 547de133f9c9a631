// The demo academy program answers what start-up and sign-in need, through
// the real client.
#include "support/demo_program.h"

#include <QtTest>

using kp::ApiException;
using kp::test::await;
using kp::test::awaitFailure;
using Json = nlohmann::ordered_json;

// QtTest runs the slots in declaration order, so configuration and translations are read before
// this class sets a bearer token. One running program serves every slot and is stopped after the
// last one.
class TestDemoAcademy : public QObject {
    Q_OBJECT
    kp::test::DemoProgram program;

private slots:
    // A failure here makes QtTest skip the test slots, so none of them runs against a program that
    // did not start.
    void initTestCase() { QVERIFY2(program.start(), qPrintable(program.error)); }
    void cleanupTestCase() { program.stop(); }

    void servesConfiguration()
    {
        const Json config = await(program.client->get(QStringLiteral("/config")));
        QVERIFY(config["site"]["name"].is_string());
        QVERIFY(config["mobile"]["app_name"].is_string());
        QVERIFY(config["modules"].is_object());
        // This needs Json to be ordered_json: nlohmann's default json sorts its keys, which would
        // put "ar" before "en".
        QCOMPARE(config["languages"].begin().key(), std::string("en")); // order as the server wrote it
        QVERIFY(config["languages"].contains("ar"));
        QVERIFY(config["currency"]["available"].is_array());
        QVERIFY(!config["currency"]["base"].get<std::string>().empty());
    }

    void servesTranslations()
    {
        const Json terms = await(program.client->get(QStringLiteral("/translations/ar")));
        QVERIFY(terms["terms"].is_object());
        // The version just received is sent back, so the test is not tied to a particular version
        // value.
        const Json again =
            await(program.client->get(QStringLiteral("/translations/ar"), {{"version", terms["version"]}}));
        QCOMPARE(again["unchanged"], Json(true));
    }

    void signInBootstrapAndRenewal()
    {
        const auto refused = awaitFailure<ApiException>(
            program.client->post(QStringLiteral("/login"), {{"email", "demo@kavimplus.app"}, {"password", "wrong"}}));
        QCOMPARE(refused.statusCode(), std::optional<int>(422));
        QVERIFY(!refused.firstError().isEmpty());

        // This has to come before signIn: it shows that bootstrap is refused without a token,
        // which gives the success below its meaning.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(program.client->get(QStringLiteral("/me/bootstrap"))));

        const Json signedIn = await(program.client->post(
            QStringLiteral("/login"),
            {{"email", "demo@kavimplus.app"}, {"password", "demo1234"}, {"device_name", "Windows desktop"}}));
        QVERIFY(signedIn["user"]["id"].is_number());
        const QString token = QString::fromStdString(signedIn["token"].get<std::string>());
        QVERIFY(!token.isEmpty());
        program.f->signIn(token);

        const Json boot = await(program.client->get(QStringLiteral("/me/bootstrap")));
        QCOMPARE(boot["user"]["id"], signedIn["user"]["id"]);
        QVERIFY(boot["site"].is_object()); // the configuration's keys travel beside the user
        QVERIFY(boot["cart_count"].is_number());

        const Json renewed =
            await(program.client->post(QStringLiteral("/auth/refresh"), Json::object(), kp::RequestExtras{true}));
        const QString next = QString::fromStdString(renewed["token"].get<std::string>());
        // Renewal must issue a different token; getting the old one back fails here.
        QVERIFY(!next.isEmpty() && next != token);
        // The renewed token is installed before logging out, so the final refusal is checked for
        // the renewed session and not for the first token.
        program.f->signIn(next);
        await(program.client->post(QStringLiteral("/logout")));
        QVERIFY_THROWS_EXCEPTION(ApiException, await(program.client->get(QStringLiteral("/me/bootstrap"))));
    }
};

QTEST_GUILESS_MAIN(TestDemoAcademy)
#include "tst_demo_academy.moc"
