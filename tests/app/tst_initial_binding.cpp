// The permanent services: registered once, in their order, each able to find
// the ones before it when its init step runs.
#include "academy_server/academy_server.h"
#include "app/initial_binding.h"
#include "core/network/api_client.h"
#include "core/storage/app_storage.h"
#include "framework/service_registry.h"
#include "services/auth_service.h"
#include "services/deep_link_service.h"
#include "services/device_identity.h"
#include "services/download_service.h"
#include "services/push_service.h"
#include "services/session_hooks.h"
#include "services/settings_service.h"
#include "services/shell_tab_switcher.h"
#include "services/viewing_mode.h"
#include "support/await.h"
#include "support/fake_secure_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Json = nlohmann::ordered_json;
namespace academy = kp::academy;

namespace {

// A previous run's state (a signed-in device, one saved lesson, a stored
// configuration) and the academy the client talks to.
struct Startup {
    // Declared first, so destroyed last: the folder is deleted only after the destructor body has
    // closed the stores and the server is gone.
    QTemporaryDir data;
    // AppStorage::init() is given a pointer to this, so the destructor resets AppStorage while it
    // still exists.
    kp::test::FakeSecureStore secure;
    academy::AcademyServer server;
    // Not deleted here: it comes from KeyValueStore::open() and must not be used once closeAll()
    // has run.
    kp::KeyValueStore *box = nullptr;
    QString lessonPath;

    Startup()
    {
        // The data directory has to be set before open() below, or the store would not land in the
        // temporary folder. The resets clear process-wide state another test may have left.
        kp::KeyValueStore::setDataDirectory(data.path());
        kp::AppStorage::resetForTests();
        kp::SessionHooks::resetForTests();
        secure.values.insert("device_id", "dev-42");
        secure.values.insert("auth_token", "tok");

        // Where saved lessons are kept: the lessons folder of the data folder.
        QDir(data.path()).mkpath("lessons");
        lessonPath = data.filePath("lessons/lesson_7.mp4");
        QFile lesson(lessonPath);
        // One byte is enough: the tests look only at whether the file exists.
        if (lesson.open(QIODevice::WriteOnly))
            lesson.write("x");
        box = kp::KeyValueStore::open();
        // The record points at the file just written, so lesson 7 is both listed and on disk when
        // the download service loads its list.
        box->write("downloads", Json::array({Json{{"lesson_id", 7},
                                                  {"path", lessonPath.toStdString()},
                                                  {"downloaded_at", "2026-01-02T10:00:00"}}}));
        box->write("config", Json{{"mobile", {{"app_name", "Stored Academy"}}}});
        kp::test::await(kp::AppStorage::init(&secure));

        // The origin is read after start(), and the settings become current before any test runs
        // the binding, because the client's base URL is built from them: the origin followed by
        // /api/v1.
        server.start();
        kp::RuntimeSettings settings;
        settings.academy = server.origin();
        settings.appKey = "key";
        kp::RuntimeSettings::setCurrent(settings);
    }
    ~Startup()
    {
        // Services go before the storage they were given, and the key-value stores are closed
        // before the folder under them is deleted.
        kp::ServiceRegistry::resetForTests();
        kp::SessionHooks::resetForTests();
        kp::AppStorage::resetForTests();
        kp::KeyValueStore::closeAll();
        kp::KeyValueStore::setDataDirectory(QString());
    }
};

// The protection block in the shape both replies share: the configuration reply is this object
// alone, the bootstrap reply has it merged in.
Json protection(bool offline)
{
    return Json{{"protection", {{"offline_downloads", offline}}}};
}

} // namespace

class TestInitialBinding : public QObject {
    Q_OBJECT

private slots:
    void registersTheElevenInOrder()
    {
        Startup s;
        // Registers the services as well as returning their names, so the registry can be read
        // straight after.
        const QStringList order = kp::InitialBinding().dependencies();

        // What the registry really holds, in the order it got it.
        QStringList registered;
        for (QObject *service : kp::ServiceRegistry::services())
            registered << QString::fromLatin1(service->metaObject()->className());
        QCOMPARE(registered,
                 (QStringList{"kp::AppStorage", "kp::DeviceIdentity", "kp::ApiClient", "kp::SettingsService",
                              "kp::PushService", "kp::DeepLinkService", "kp::DownloadService", "kp::AuthService",
                              "kp::ViewingMode", "kp::AppLifecycle", "kp::ShellTabSwitcher"}));
        // Sizes first, because at() below must not run past the end of the shorter list. The
        // returned names lack the namespace: "AppStorage" is matched with "kp::AppStorage".
        QCOMPARE(order.size(), registered.size());
        for (qsizetype i = 0; i < order.size(); ++i)
            QCOMPARE("kp::" + order.at(i), registered.at(i));

        QVERIFY(kp::ServiceRegistry::isRegistered<kp::AppStorage>());
        auto *identity = kp::ServiceRegistry::find<kp::DeviceIdentity>();
        QVERIFY(identity);
        QCOMPARE(identity->deviceId(), QString("dev-42")); // found AppStorage when it started
        QCOMPARE(identity->platform(), kp::DeviceIdentity::platformName());
        auto *client = kp::ServiceRegistry::find<kp::ApiClient>();
        QVERIFY(client);
        QCOMPARE(client->baseUrl(), QUrl(s.server.origin().toString() + "/api/v1"));
        auto *downloads = kp::ServiceRegistry::find<kp::DownloadService>();
        QVERIFY(downloads);
        QCOMPARE(downloads->saved().size(), 1); // loaded at registration
        QCOMPARE(downloads->saved()[0].lessonId, 7);
        auto *auth = kp::ServiceRegistry::find<kp::AuthService>();
        QVERIFY(auth);
        QVERIFY(auth->config().has_value()); // restored at registration
        QCOMPARE(auth->config()->appName(), QString("Stored Academy"));
        QVERIFY(client->onRenew); // handed to the client registered before it
        QVERIFY(client->onUnauthorized);

        // The session service reaches the optional services through its hooks.
        auto &hooks = kp::SessionHooks::instance();
        QVERIFY(hooks.applyServerDefault);
        QVERIFY(hooks.registerPushToken);
        QVERIFY(hooks.unregisterPush);
        QVERIFY(hooks.enforceOfflinePolicy);
        // The blanks are deliberate: " en " has to arrive in the settings service as the locale
        // "en".
        kp::test::await(hooks.applyServerDefault(" en "));
        QCOMPARE(kp::ServiceRegistry::find<kp::SettingsService>()->locale(), QString("en"));
    }

    // An academy that forbids offline copies has the saved lessons removed
    // from disk, whichever way its configuration arrives.
    void offlinePolicyAfterEachConfiguration_data()
    {
        QTest::addColumn<bool>("bootstrap"); // else the configuration load
        QTest::addColumn<bool>("offline");

        QTest::newRow("bootstrap forbids") << true << false;
        QTest::newRow("bootstrap allows") << true << true;
        QTest::newRow("configuration forbids") << false << false;
        QTest::newRow("configuration allows") << false << true;
    }
    void offlinePolicyAfterEachConfiguration()
    {
        QFETCH(bool, bootstrap);
        QFETCH(bool, offline);

        Startup s;
        kp::InitialBinding().dependencies();
        auto *auth = kp::ServiceRegistry::find<kp::AuthService>();
        auto *downloads = kp::ServiceRegistry::find<kp::DownloadService>();
        // Proves the lesson was loaded before the policy arrives, so its later absence can only
        // come from the step under test.
        QCOMPARE(downloads->saved().size(), 1);

        if (bootstrap) {
            Json record = Json::parse(R"({"user":{"id":7,"name":"Mona"},"unread_notifications":0,
                                          "cart_count":0,"wishlist_count":0})");
            // update() adds the top-level protection key beside user and the counters, so one
            // bootstrap reply carries both the account and the policy.
            record.update(protection(offline));
            s.server.on("GET", "/api/v1/me/bootstrap", academy::Reply::ok(record));
            kp::test::await(auth->refresh());
        } else {
            // The reply is set before the request that needs it; loadConfig() is awaited, so the
            // configuration can be read right after this block.
            s.server.on("GET", "/api/v1/config", academy::Reply::ok(protection(offline)));
            kp::test::await(auth->loadConfig());
        }
        // Checked on both paths before looking at the disk: it tells a policy that was not read
        // from one that was read but not carried out.
        QCOMPARE(auth->config()->offlineDownloadsAllowed(), offline);

        if (offline) {
            QVERIFY(QFile::exists(s.lessonPath));
            QCOMPARE(downloads->saved().size(), 1);
            QCOMPARE(s.box->read("downloads").size(), 1u);
        } else {
            // Started without awaiting after a configuration load.
            QTRY_VERIFY(!QFile::exists(s.lessonPath));
            // The list in memory and the stored record must both be emptied along with the file; a
            // record left behind would be loaded again at the next registration.
            QVERIFY(downloads->saved().isEmpty());
            QCOMPARE(s.box->read("downloads"), Json::array());
        }
    }
};

// A core application is enough here: the server and the client need an event loop, but no window
// is shown.
QTEST_GUILESS_MAIN(TestInitialBinding)
#include "tst_initial_binding.moc"
