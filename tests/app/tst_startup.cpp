// The whole start, in-process: the app's entry against a fake academy, with
// a window, the real root view and the real services.
#include "academy_server/academy_server.h"
#include "app/main.h"
#include "app/root_view.h"
#include "core/storage/app_storage.h"
#include "core/storage/key_value_store.h"
#include "embedder/app_entry.h"
#include "embedder/engine.h"
#include "framework/lifetime.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "services/download_service.h"
#include "services/session_hooks.h"
#include "support/fake_secure_store.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using Json = nlohmann::ordered_json;
using kp::academy::Reply;

extern "C" int kavimplus_app_main(kp::Engine *engine, const QStringList *arguments);
extern "C" int kavimplus_app_open_route(const char *name);
extern "C" int kavimplus_app_open_route_with(const char *name, const QVariant *argument);
extern "C" void kavimplus_app_shutdown();

// A shown window with its engine, as the runner makes them.
struct ShownWindow {
    QQuickWindow window;
    kp::Engine engine;
    ShownWindow()
    {
        window.resize(800, 600);
        window.show();
        engine.setWindow(&window);
    }
    int start(const kp::academy::AcademyServer &server)
    {
        const QStringList arguments{"--academy=" + server.origin().toString(), "--app-key=test-app-key"};
        return kavimplus_app_main(&engine, &arguments);
    }
};

// What a start finds around it: the store in a folder of its own, a secure
// store in memory and the fake academy, not yet started.
struct StartScene {
    kp::test::FakeSecureStore secure;
    kp::academy::AcademyServer server;
    explicit StartScene(const QString &dataDir)
    {
        kp::AppStorage::resetForTests();
        kp::KeyValueStore::setDataDirectory(dataDir);
        kp::SecureStore::setDefault(&secure);
    }
};

class TestStartup : public QObject {
    Q_OBJECT

    // A fake academy that answers what a start asks for, with nothing new
    // to store: the configuration and the translations the store already has.
    static void scriptAcademy(kp::academy::AcademyServer &server)
    {
        server.on("GET", "/api/v1/config", Reply::ok(storedConfig()));
        server.on("GET", "/api/v1/translations/ar", Reply::ok({{"unchanged", true}}));
    }
    static Json storedConfig()
    {
        return Json{{"mobile", {{"app_name", "Test Academy"}}}, {"languages", {{"en", {}}, {"ar", {}}}}};
    }
    static void cleanUp()
    {
        kp::ServiceRegistry::resetForTests();
        kp::SessionHooks::resetForTests();
        kp::AppStorage::resetForTests();
        kp::AppStorage::setSecureStoreLimit(kp::AppStorage::kSecureStoreLimit);
        kp::SecureStore::setDefault(nullptr);
        kp::KeyValueStore::setDataDirectory(QString());
    }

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
        QTest::newRow("stored English, dark") << "en"
                                              << "en" << false << "Start"
                                              << "dark" << true;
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
        StartScene scene(data.path());
        auto &[secure, server] = scene;
        if (!stored.isEmpty())
            kp::KeyValueStore::open()->write("locale", stored.toStdString());
        if (!theme.isEmpty())
            kp::KeyValueStore::open()->write("theme", theme.toStdString());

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
    // The window shows the splash at once, whatever the secure store does;
    // the services come in after it, in their order, and the splash goes on
    // only then. A store that never answers is a store that is unavailable:
    // the run goes on as a guest and nothing stored is touched.
    void firstFrameDoesNotWaitForTheSecureStore()
    {
        QTemporaryDir data;
        StartScene scene(data.path());
        auto &[secure, server] = scene;
        secure.values = {{"auth_token", "stored-token"}, {"device_id", "windows:stored"}};
        secure.neverAnswer = true;
        kp::AppStorage::setSecureStoreLimit(std::chrono::milliseconds(300));
        QVERIFY(server.start());
        scriptAcademy(server);

        {
            ShownWindow shown;
            kp::Engine &engine = shown.engine;
            bool framed = false;
            bool servicesAtFirstFrame = true;
            QString shownAtFirstFrame;
            engine.onNextFrame([&] {
                framed = true;
                servicesAtFirstFrame = kp::ServiceRegistry::isRegistered<kp::AppStorage>();
                if (QQuickItem *root = engine.rootItem())
                    if (auto *splash = root->findChild<QQuickItem *>("splashPage"))
                        shownAtFirstFrame = splash->objectName();
            });
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("secure store unavailable at start.*did not answer"));
            QCOMPARE(shown.start(server), 0);

            QVERIFY(QTest::qWaitFor([&] { return framed; }));
            QCOMPARE(shownAtFirstFrame, QString("splashPage"));
            QVERIFY(!servicesAtFirstFrame);
            QCOMPARE(secure.reads, 1); // asked, still unanswered

            // Past the limit: the services, then the splash's boot.
            auto *router = kp::ServiceRegistry::find<kp::Router>();
            QVERIFY(QTest::qWaitFor([&] { return router->currentPath() != QLatin1String("/"); }, 10000));
            QCOMPARE(router->currentPath(), QString("/onboarding"));
            auto *storage = kp::ServiceRegistry::find<kp::AppStorage>();
            QVERIFY(storage);
            QVERIFY(!storage->hasToken());
            QCOMPARE(server.requests("GET", "/api/v1/config").size(), 1);
            QVERIFY(server.requests("GET", "/api/v1/config").first().header("Authorization").isEmpty());
            QTRY_COMPARE(shown.window.title(), QString("Test Academy"));
        }
        // What the store held is still there: nothing was written or removed.
        QCOMPARE(secure.values.value("auth_token"), QString("stored-token"));
        QCOMPARE(secure.values.value("device_id"), QString("windows:stored"));
        QCOMPARE(secure.writes, 0);
        QCOMPARE(secure.removes, 0);
        cleanUp();
    }

    // A returning learner's start: the first frame holds the splash alone,
    // the overlay host is made after it, and the run still lands on the
    // shell with the focus in the window and the overlays drawing.
    void theOverlaysComeAfterTheFirstFrame()
    {
        const auto cleaned = qScopeGuard(&cleanUp);
        QTemporaryDir data;
        StartScene scene(data.path());
        auto &[secure, server] = scene;
        kp::KeyValueStore::open()->write("onboarding_done", true);
        kp::KeyValueStore::open()->write("config", storedConfig());
        QVERIFY(server.start());
        scriptAcademy(server);
        {
            ShownWindow shown;
            kp::Engine &engine = shown.engine;
            const auto overlayHost = [&] {
                return engine.rootItem() ? engine.rootItem()->findChild<QQuickItem *>("overlayHost") : nullptr;
            };
            bool framed = false;
            bool splashAtFirstFrame = false;
            bool overlaysAtFirstFrame = true;
            engine.onNextFrame([&] {
                framed = true;
                splashAtFirstFrame = engine.rootItem() && engine.rootItem()->findChild<QQuickItem *>("splashPage");
                overlaysAtFirstFrame = overlayHost() != nullptr;
            });
            QCOMPARE(shown.start(server), 0);
            QVERIFY(QTest::qWaitFor([&] { return framed; }));
            QVERIFY(splashAtFirstFrame);
            QVERIFY(!overlaysAtFirstFrame);

            QTRY_VERIFY(overlayHost());
            auto *router = kp::ServiceRegistry::find<kp::Router>();
            QVERIFY(QTest::qWaitFor([&] { return router->currentPath() != QLatin1String("/"); }, 10000));
            QCOMPARE(router->currentPath(), QString("/shell"));

            shown.window.requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(&shown.window));
            QQuickItem *focused = shown.window.activeFocusItem();
            QVERIFY(focused);
            QVERIFY(focused == engine.rootItem() || engine.rootItem()->isAncestorOf(focused));

            kp::ServiceRegistry::find<kp::Overlays>()->showToast(QStringLiteral("Saved"));
            auto *toast = overlayHost()->findChild<QQuickItem *>("overlayToast");
            QVERIFY(toast);
            QTRY_VERIFY(toast->isVisible());
        }
    }

    // The end of the run, as the runner does it: the window and the engine
    // go, then the app's shutdown frees every service and writes out what
    // was stored a moment before, which no timer had written yet.
    void shutdownFreesTheServicesAndKeepsTheLastWrite()
    {
        QTemporaryDir data;
        StartScene scene(data.path());
        auto &[secure, server] = scene;
        QVERIFY(server.start());
        scriptAcademy(server);

        QList<QPointer<QObject>> services;
        {
            ShownWindow shown;
            QCOMPARE(shown.start(server), 0);
            auto *router = kp::ServiceRegistry::find<kp::Router>();
            QVERIFY(QTest::qWaitFor([&] { return router->currentPath() != QLatin1String("/"); }, 10000));
            QVERIFY(kp::SessionHooks::instance().applyServerDefault);
            for (QObject *service : kp::ServiceRegistry::services())
                services.append(service);
            QVERIFY(!services.isEmpty());

            auto *storage = kp::ServiceRegistry::find<kp::AppStorage>();
            kp::launch(nullptr, storage->addRecentSearch(QStringLiteral("ledger")));
            QVERIFY(kp::KeyValueStore::open()->hasPendingChanges());
        }
        kavimplus_app_shutdown();

        QVERIFY(kp::ServiceRegistry::services().isEmpty());
        for (const QPointer<QObject> &service : services)
            QVERIFY(service.isNull());
        QVERIFY(!kp::SessionHooks::instance().applyServerDefault);
        QVERIFY(!kp::SessionHooks::instance().enforceOfflinePolicy);

        QFile file(data.filePath("brevant.gs"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Json stored = Json::parse(file.readAll().toStdString(), nullptr, false);
        QCOMPARE(stored.value("recent_searches", Json()), Json::array({"ledger"}));
        cleanUp();
    }

    // Thousands of saved lessons, most of their files gone: the start reads
    // the list after the first frame, does not rewrite the store for it (nor
    // for a configuration it already has) and drops the missing ones later.
    void aLargeStoreIsLeftAsItIs()
    {
        QTemporaryDir data;
        QDir(data.path()).mkpath("media");
        constexpr int kLessons = 3000;
        Json downloads = Json::array();
        int present = 0;
        for (int i = 0; i < kLessons; ++i) {
            const QString path = data.filePath(QStringLiteral("media/lesson-%1.mp4").arg(i));
            if (i % 10 == 0) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("media");
                ++present;
            }
            downloads.push_back(Json{{"lesson_id", i + 1},
                                     {"path", path.toStdString()},
                                     {"bytes", 5},
                                     {"downloaded_at", "2026-01-01T09:00:00.000"}});
        }
        const Json stored{{"config", storedConfig()},
                          {"locale", "ar"},
                          {"downloads", downloads},
                          {"i18n_ar", {{"version", "s1"}, {"terms", {{"Home", "الرئيسية"}}}}}};
        const std::string text = stored.dump();
        const QString storePath = data.filePath("brevant.gs");
        {
            QFile file(storePath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.data(), qint64(text.size()));
        }
        const QDateTime writtenAt = QFileInfo(storePath).lastModified();

        StartScene scene(data.path());
        auto &[secure, server] = scene;
        QVERIFY(server.start());
        scriptAcademy(server);
        {
            ShownWindow shown;
            QCOMPARE(shown.start(server), 0);
            // The list is not read before the first frame.
            QVERIFY(!kp::ServiceRegistry::isRegistered<kp::DownloadService>());

            QVERIFY(QTest::qWaitFor([] { return kp::ServiceRegistry::isRegistered<kp::DownloadService>(); }));
            auto *downloadsService = kp::ServiceRegistry::find<kp::DownloadService>();
            QCOMPARE(downloadsService->saved().size(), kLessons);
            QVERIFY(QTest::qWaitFor([&] { return downloadsService->filesChecked(); }));
            QCOMPARE(downloadsService->saved().size(), present);

            auto *router = kp::ServiceRegistry::find<kp::Router>();
            QVERIFY(QTest::qWaitFor([&] { return router->currentPath() != QLatin1String("/"); }, 10000));
            QTRY_COMPARE(server.requests("GET", "/api/v1/translations/ar").size(), 1);
            QVERIFY(!kp::KeyValueStore::open()->hasPendingChanges());
            QVERIFY(kp::KeyValueStore::open()->flush());
        }
        QFile file(storePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray::fromStdString(text));
        QCOMPARE(QFileInfo(storePath).lastModified(), writtenAt);
        QVERIFY(!QFile::exists(data.filePath("brevant.bak")));
        cleanUp();
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
