// The whole start, in-process: the app's entry against a fake academy, with
// a window, the real root view and the real services.
#include "app/main.h"
#include "app/root_view.h"
#include "services/session_hooks.h"
#include "core/storage/app_storage.h"
#include "core/storage/key_value_store.h"
#include "embedder/app_entry.h"
#include "embedder/engine.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "academy_server/academy_server.h"
#include "support/fake_secure_store.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

using Json = nlohmann::ordered_json;
using kp::academy::Reply;

extern "C" int kavimplus_app_main(kp::Engine *engine, const QStringList *arguments);
extern "C" int kavimplus_app_open_route(const char *name);
extern "C" int kavimplus_app_open_route_with(const char *name, const QVariant *argument);

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void badSettingsStopTheStart()
    {
        kp::Engine engine;
        const QStringList arguments{"--academy=http://academy.example.com"}; // plain http off loopback
        QCOMPARE(kavimplus_app_main(&engine, &arguments), 1);
        QVERIFY(!engine.rootItem());
        QVERIFY(!kp::ServiceRegistry::isRegistered<kp::Router>());
    }

    void startsAgainstTheAcademy_data()
    {
        QTest::addColumn<QString>("stored"); // empty: no language stored
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("theme"); // stored theme word, empty for none
        QTest::addColumn<bool>("dark");
        QTest::newRow("default Arabic") << QString() << "ar" << true << "الرئيسية من الخادم" << QString() << false;
        QTest::newRow("stored English, dark") << "en" << "en" << false << "Start" << "dark" << true;
    }
    void startsAgainstTheAcademy()
    {
        QFETCH(QString, stored);
        QFETCH(QString, language);
        QFETCH(bool, rightToLeft);
        QFETCH(QString, home);
        QFETCH(QString, theme);
        QFETCH(bool, dark);

        QTemporaryDir data;
        kp::AppStorage::resetForTests();
        kp::KeyValueStore::setDataDirectory(data.path());
        if (!stored.isEmpty())
            kp::KeyValueStore::open()->write("locale", stored.toStdString());
        if (!theme.isEmpty())
            kp::KeyValueStore::open()->write("theme", theme.toStdString());
        kp::test::FakeSecureStore secure;
        kp::SecureStore::setDefault(&secure);

        kp::academy::AcademyServer server;
        QVERIFY(server.start());
        server.on("GET", "/api/v1/translations/ar",
                  Reply::ok({{"version", "s1"}, {"terms", {{"Home", "الرئيسية من الخادم"}}}}));
        server.on("GET", "/api/v1/translations/en", Reply::ok({{"version", "s1"}, {"terms", {{"Home", "Start"}}}}));
        server.on("GET", "/api/v1/config",
                  Reply::ok({{"mobile", {{"app_name", "Test Academy"}}}, {"languages", {{"en", {}}, {"ar", {}}}}}));

        {
            QQuickWindow window;
            window.resize(800, 600);
            kp::Engine engine;
            engine.setWindow(&window);
            const QStringList arguments{"--academy=" + server.origin().toString(), "--app-key=test-app-key"};
            QCOMPARE(kavimplus_app_main(&engine, &arguments), 0);
            // It starts at "/".
            auto *router = kp::ServiceRegistry::find<kp::Router>();
            QVERIFY(router);
            QCOMPARE(router->currentPath(), QString("/"));
            QCOMPARE(router->depth(), 1);

            // The refresh of the stored language, with the client's headers.
            const QString path = "/api/v1/translations/" + language;
            QTRY_COMPARE(server.requests("GET", path).size(), 1);
            const kp::academy::Request request = server.requests("GET", path).first();
            QCOMPARE(request.header("Accept-Language"), language.toUtf8());
            QCOMPARE(request.header("X-App-Key"), QByteArray("test-app-key"));
            QCOMPARE(request.header("X-App-Version"), QByteArray("2.0.0"));
            QVERIFY(!request.query.hasQueryItem("version"));
            QTRY_COMPARE(kp::tr("Home"), home);

            // The root view, mirrored for a right-to-left language.
            QQuickItem *root = engine.rootItem();
            QVERIFY(root);
            QCOMPARE(root->property("rightToLeft").toBool(), rightToLeft);
            QCOMPARE(root->property("dark").toBool(), dark);
            auto *routerView = root->findChild<QQuickItem *>("routerView");
            QVERIFY(routerView);
            auto *stack = routerView->property("stackView").value<QQuickItem *>();
            QVERIFY(stack);
            QCOMPARE(stack->property("mirrored").toBool(), rightToLeft);
            QCOMPARE(kp::TranslationTable::instance()->language(), language);
            // The title follows the academy once its configuration is in.
            QTRY_COMPARE(window.title(), QString("Test Academy"));

            // The tools' hook opens a route on the same router.
            QVERIFY(kavimplus_app_open_route("/settings") != 0);
            QCOMPARE(router->currentPath(), QString("/settings"));
            QTest::ignoreMessage(QtWarningMsg, "no route /no-such-route");
            QCOMPARE(kavimplus_app_open_route("/no-such-route"), 0);
            // ...and hands the route the argument it was given.
            const QVariant argument = QVariantMap{{"message", "Signed out"}, {"id", qint64(1) << 40}};
            QVERIFY(kavimplus_app_open_route_with("/login", &argument) != 0);
            QCOMPARE(router->currentPath(), QString("/login"));
            QCOMPARE(router->currentArguments(), argument);
        }
        kp::ServiceRegistry::resetForTests();
        kp::SessionHooks::resetForTests();
        kp::AppStorage::resetForTests();
        kp::SecureStore::setDefault(nullptr);
        kp::KeyValueStore::setDataDirectory(QString());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
