// The permanent services: registered once, in their order, each able to find
// the ones before it when its init step runs.
#include "app/initial_binding.h"
#include "core/network/api_client.h"
#include "services/auth_service.h"
#include "services/deep_link_service.h"
#include "services/device_identity.h"
#include "services/download_service.h"
#include "services/push_service.h"
#include "services/session_hooks.h"
#include "services/settings_service.h"
#include "services/viewing_mode.h"
#include "core/storage/app_storage.h"
#include "framework/service_registry.h"
#include "modules/shell/shell_tab_switcher.h"
#include "support/await.h"
#include "support/fake_secure_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Json = nlohmann::ordered_json;

class TestInitialBinding : public QObject {
    Q_OBJECT

private slots:
    void registersTheTenInOrder()
    {
        QTemporaryDir data;
        kp::KeyValueStore::setDataDirectory(data.path());
        kp::AppStorage::resetForTests();
        kp::SessionHooks::resetForTests();
        kp::test::FakeSecureStore secure;
        secure.values.insert("device_id", "dev-42");
        secure.values.insert("auth_token", "tok");

        // What the stored state says, so each init step shows it ran.
        QFile lesson(data.filePath("lesson_7.mp4"));
        QVERIFY(lesson.open(QIODevice::WriteOnly));
        lesson.write("x");
        lesson.close();
        kp::KeyValueStore *box = kp::KeyValueStore::open();
        box->write("downloads", Json::array({Json{{"lesson_id", 7}, {"path", lesson.fileName().toStdString()},
                                                  {"downloaded_at", "2026-01-02T10:00:00"}}}));
        box->write("config", Json{{"mobile", {{"app_name", "Stored Academy"}}}});
        kp::test::await(kp::AppStorage::init(&secure));

        kp::RuntimeSettings settings;
        settings.academy = QUrl("http://127.0.0.1:9");
        settings.appKey = "key";
        kp::RuntimeSettings::setCurrent(settings);

        const QStringList order = kp::InitialBinding().dependencies();
        QCOMPARE(order, (QStringList{"AppStorage", "DeviceIdentity", "ApiClient", "SettingsService", "PushService",
                                     "DeepLinkService", "DownloadService", "AuthService", "ViewingMode",
                                     "ShellTabSwitcher"}));

        QVERIFY(kp::ServiceRegistry::isRegistered<kp::AppStorage>());
        auto *identity = kp::ServiceRegistry::find<kp::DeviceIdentity>();
        QVERIFY(identity);
        QCOMPARE(identity->deviceId(), QString("dev-42")); // found AppStorage when it started
        QCOMPARE(identity->platform(), kp::DeviceIdentity::platformName());
        auto *client = kp::ServiceRegistry::find<kp::ApiClient>();
        QVERIFY(client);
        QCOMPARE(client->baseUrl(), QUrl("http://127.0.0.1:9/api/v1"));
        QVERIFY(kp::ServiceRegistry::find<kp::SettingsService>());
        QVERIFY(kp::ServiceRegistry::find<kp::PushService>());
        QVERIFY(kp::ServiceRegistry::find<kp::DeepLinkService>());
        auto *downloads = kp::ServiceRegistry::find<kp::DownloadService>();
        QVERIFY(downloads);
        QCOMPARE(downloads->saved().size(), 1); // loaded at registration
        QCOMPARE(downloads->saved()[0].lessonId, 7);
        auto *auth = kp::ServiceRegistry::find<kp::AuthService>();
        QVERIFY(auth);
        QVERIFY(auth->config().has_value()); // restored at registration
        QCOMPARE(auth->config()->appName(), QString("Stored Academy"));
        QVERIFY(client->onRenew);            // handed to the client registered before it
        QVERIFY(client->onUnauthorized);
        QVERIFY(kp::ServiceRegistry::find<kp::ViewingMode>());
        QVERIFY(kp::ServiceRegistry::find<kp::ShellTabSwitcher>());

        // The session service reaches the optional services through its hooks.
        auto &hooks = kp::SessionHooks::instance();
        QVERIFY(hooks.applyServerDefault);
        QVERIFY(hooks.registerPushToken);
        QVERIFY(hooks.unregisterPush);
        kp::test::await(hooks.applyServerDefault(" en "));
        QCOMPARE(kp::ServiceRegistry::find<kp::SettingsService>()->locale(), QString("en"));

        kp::ServiceRegistry::resetForTests();
        kp::SessionHooks::resetForTests();
        kp::AppStorage::resetForTests();
        kp::KeyValueStore::setDataDirectory(QString());
    }
};

QTEST_GUILESS_MAIN(TestInitialBinding)
#include "tst_initial_binding.moc"
