// The demo academy program answers what start-up and sign-in need, through
// the real client.
#include "support/net_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using kp::ApiException;
using kp::test::await;
using kp::test::awaitFailure;
using Json = nlohmann::ordered_json;

class TestDemoAcademy : public QObject {
    Q_OBJECT
    QProcess demo;
    std::unique_ptr<kp::test::NetFixture> f;
    std::unique_ptr<kp::ApiClient> client;

private slots:
    void initTestCase()
    {
        demo.setProgram(QStringLiteral(KP_BIN_DIR "/demo_academy"));
        demo.setArguments({QStringLiteral("--port=0")});
        demo.start();
        QVERIFY2(demo.waitForStarted(5000), qPrintable(demo.errorString()));
        QVERIFY(demo.waitForReadyRead(5000));
        const QString line = QString::fromUtf8(demo.readLine()).trimmed();
        const auto match = QRegularExpression(QStringLiteral("^listening on (http://127\\.0\\.0\\.1:\\d+)$")).match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));

        f = std::make_unique<kp::test::NetFixture>();
        kp::RuntimeSettings settings;
        QVERIFY(kp::RuntimeSettings::checkAcademy(match.captured(1), &settings.academy).isEmpty());
        settings.appKey = QStringLiteral("demo-key");
        client = std::make_unique<kp::ApiClient>(settings, f->storage.get());
        client->init();
    }
    void cleanupTestCase()
    {
        client.reset();
        f.reset();
        demo.kill();
        demo.waitForFinished(5000);
    }

    void servesConfiguration()
    {
        const Json config = await(client->get(QStringLiteral("/config")));
        QVERIFY(config["site"]["name"].is_string());
        QVERIFY(config["mobile"]["app_name"].is_string());
        QVERIFY(config["modules"].is_object());
        QCOMPARE(config["languages"].begin().key(), std::string("en")); // order as the server wrote it
        QVERIFY(config["languages"].contains("ar"));
        QVERIFY(config["currency"]["available"].is_array());
        QVERIFY(!config["currency"]["base"].get<std::string>().empty());
    }

    void servesTranslations()
    {
        const Json terms = await(client->get(QStringLiteral("/translations/ar")));
        QVERIFY(terms["terms"].is_object());
        const Json again = await(client->get(QStringLiteral("/translations/ar"), {{"version", terms["version"]}}));
        QCOMPARE(again["unchanged"], Json(true));
    }

    void signInBootstrapAndRenewal()
    {
        const auto refused = awaitFailure<ApiException>(
            client->post(QStringLiteral("/login"), {{"email", "demo@kavimplus.app"}, {"password", "wrong"}}));
        QCOMPARE(refused.statusCode(), std::optional<int>(422));
        QVERIFY(!refused.firstError().isEmpty());

        QVERIFY_THROWS_EXCEPTION(ApiException, await(client->get(QStringLiteral("/me/bootstrap"))));

        const Json signedIn = await(client->post(
            QStringLiteral("/login"),
            {{"email", "demo@kavimplus.app"}, {"password", "demo1234"}, {"device_name", "Windows desktop"}}));
        QVERIFY(signedIn["user"]["id"].is_number());
        const QString token = QString::fromStdString(signedIn["token"].get<std::string>());
        QVERIFY(!token.isEmpty());
        f->signIn(token);

        const Json boot = await(client->get(QStringLiteral("/me/bootstrap")));
        QCOMPARE(boot["user"]["id"], signedIn["user"]["id"]);
        QVERIFY(boot["site"].is_object()); // the configuration's keys travel beside the user
        QVERIFY(boot["cart_count"].is_number());

        const Json renewed = await(client->post(QStringLiteral("/auth/refresh"), Json::object(), kp::RequestExtras{true}));
        const QString next = QString::fromStdString(renewed["token"].get<std::string>());
        QVERIFY(!next.isEmpty() && next != token);
        f->signIn(next);
        await(client->post(QStringLiteral("/logout")));
        QVERIFY_THROWS_EXCEPTION(ApiException, await(client->get(QStringLiteral("/me/bootstrap"))));
    }
};

QTEST_GUILESS_MAIN(TestDemoAcademy)
#include "tst_demo_academy.moc"
