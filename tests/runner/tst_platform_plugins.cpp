// The platform plug-ins the runner registers: their order, the URL
// launcher's rules and the desktop behaviour of the simple ones.
#include "embedder/engine.h"
#include "embedder/plugin_registry.h"
#include "platform/app_links.h"
#include "platform/connectivity.h"
#include "platform/credential_store_plugin.h"
#include "platform/platform.h"
#include "runner/plugin_registrant.h"

#include <QClipboard>
#include <QCoroTask>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

namespace {
// Globals, because the slot takes a plain function pointer and the fake therefore cannot capture
// anything.
bool g_deepLinksRegistered = false;
QStringList g_orderSeen;

// Notes which plug-ins exist at the moment it runs, which shows its place in the order.
void registerFakeDeepLinks(kp::PluginRegistrar *registrar)
{
    g_deepLinksRegistered = true;
    g_orderSeen = registrar->engine()->pluginRegistry()->pluginNames();
}
} // namespace

// Each test that needs an engine makes its own on the stack, but the deep-link slot is shared by
// the whole process. registrationOrder() has to run before deepLinkSlotFilledLater(), which
// replaces the slot's function and then leaves null there, not the earlier one.
class TestPlatformPlugins : public QObject {
    Q_OBJECT
private slots:
    void registrationOrder();
    void deepLinkSlotFilledLater();
    void connectivityFollowsAfterTheFirstFrame();
    void launchable_data();
    void launchable();
    void shareCopiesText();
    void inertPushAndGrantedPermissions();
    void secureStoreInstalledWhileRegistered();
    void fileSelector_data();
    void fileSelector();
    void currentEngine();
};

void TestPlatformPlugins::registrationOrder()
{
    kp::Engine engine;
    kp::runner::RegisterPlatformPlugins(&engine);
    // Deep links first (platform/app_links.cpp fills its slot), then the fixed order.
    QCOMPARE(engine.pluginRegistry()->pluginNames(),
             QStringList({"DeepLinksPlugin", "ConnectivityPlugin", "FileSelectorPlugin", "PushCorePlugin",
                          "SecureStoragePlugin", "PermissionsPlugin", "SharePlugin", "UrlLauncherPlugin"}));
    // Having a name in the registry is not enough: each interface must also be found by its type
    // for this engine.
    QVERIFY(kp::platform::find<kp::AppLinks>(&engine));
    QVERIFY(kp::platform::find<kp::UrlLauncher>(&engine));
    QVERIFY(kp::platform::find<kp::Connectivity>(&engine));
    QVERIFY(kp::platform::find<kp::FileSelector>(&engine));
    QVERIFY(kp::platform::find<kp::PushCore>(&engine));
    QVERIFY(kp::platform::find<kp::Permissions>(&engine));
    QVERIFY(kp::platform::find<kp::Sharer>(&engine));
    QVERIFY(kp::platform::find<kp::CredentialStorePlugin>(&engine));
}

// Its backend is a plug-in that asks the system: loaded after the window's
// first frame, at once without a window.
void TestPlatformPlugins::connectivityFollowsAfterTheFirstFrame()
{
    {
        kp::Engine engine;
        kp::runner::RegisterPlatformPlugins(&engine);
        auto *connectivity =
            qobject_cast<kp::NetworkInformationConnectivity *>(kp::platform::find<kp::Connectivity>(&engine));
        QVERIFY(connectivity);
        // This engine has no window, so there is no frame to wait for.
        QVERIFY(connectivity->isFollowing());
    }
    // Declared before the engine, so it outlives the engine that points to it.
    QQuickWindow window;
    window.resize(200, 200);
    kp::Engine engine;
    // Set before registration, since the presence of a window decides whether the backend waits.
    engine.setWindow(&window);
    kp::runner::RegisterPlatformPlugins(&engine);
    auto *connectivity =
        qobject_cast<kp::NetworkInformationConnectivity *>(kp::platform::find<kp::Connectivity>(&engine));
    QVERIFY(connectivity);
    QVERIFY(!connectivity->isFollowing());
    // Until the backend is loaded the answer is online.
    QVERIFY(connectivity->isOnline());
    bool framed = false;
    // Asked for before show(), so the first frame cannot slip past. The plug-in was registered
    // earlier still, and must be following once this callback has run.
    engine.onNextFrame([&] { framed = true; });
    window.show();
    QVERIFY(QTest::qWaitFor([&] { return framed; }));
    QVERIFY(connectivity->isFollowing());
}

void TestPlatformPlugins::deepLinkSlotFilledLater()
{
    // The slot is filled before registration, which is when its function is called.
    QVERIFY(kp::platform::provideSlot(kp::platform::PluginSlot::DeepLinks, "DeepLinksPlugin", &registerFakeDeepLinks));
    kp::Engine engine;
    kp::runner::RegisterPlatformPlugins(&engine);
    QVERIFY(g_deepLinksRegistered);
    // It ran first: only its own registrar existed.
    QCOMPARE(g_orderSeen, QStringList({"DeepLinksPlugin"}));
    // The fake takes the place of the real one, so the number stays at eight.
    QCOMPARE(engine.pluginRegistry()->pluginNames().size(), 8);
    // Takes the test's function out of the shared slot again.
    kp::platform::provideSlot(kp::platform::PluginSlot::DeepLinks, "DeepLinksPlugin", nullptr);
}

// The two flags are the expected answers for Allow::Web and Allow::WebAndMail; mailto with an
// address is the one case where they differ.
void TestPlatformPlugins::launchable_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("web");
    QTest::addColumn<bool>("webAndMail");
    QTest::newRow("https") << "https://pay.example.com/checkout?id=1" << true << true;
    QTest::newRow("http") << "http://example.com" << true << true;
    // QUrl turns the scheme into lower case when it parses, so this counts as https.
    QTest::newRow("upper-case scheme") << "HTTPS://example.com/" << true << true;
    QTest::newRow("mailto") << "mailto:help@example.com" << false << true;
    QTest::newRow("empty mailto") << "mailto:" << false << false;
    QTest::newRow("relative") << "/courses/1" << false << false;
    // With three slashes the host is empty and the rest is path.
    QTest::newRow("no host") << "https:///path" << false << false;
    QTest::newRow("file") << "file:///etc/passwd" << false << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false << false;
    QTest::newRow("custom scheme") << "kavimplus://payment?status=ok" << false << false;
    QTest::newRow("tel") << "tel:+123" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestPlatformPlugins::launchable()
{
    QFETCH(QString, url);
    QFETCH(bool, web);
    QFETCH(bool, webAndMail);
    const QUrl u(url);
    QCOMPARE(kp::UrlLauncher::isLaunchable(u, kp::UrlLauncher::Allow::Web), web);
    QCOMPARE(kp::UrlLauncher::isLaunchable(u, kp::UrlLauncher::Allow::WebAndMail), webAndMail);
    // A refused link is reported as failed without reaching the desktop.
    if (!webAndMail) {
        // launch() is tried only with links that must be refused, so the test opens no browser or
        // mail program.
        kp::DesktopUrlLauncher launcher;
        QVERIFY(!launcher.launch(u, kp::UrlLauncher::Allow::WebAndMail));
    }
}

void TestPlatformPlugins::shareCopiesText()
{
    kp::ClipboardSharer sharer;
    QVERIFY(sharer.shareText("https://academy.example/ref/abc", "Join me"));
    // Only the text reaches the clipboard; the second argument is not part of it.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://academy.example/ref/abc"));
    // Without text there is nothing to share, and the result is false.
    QVERIFY(!sharer.shareText(QString()));
}

void TestPlatformPlugins::inertPushAndGrantedPermissions()
{
    kp::InertPushCore push;
    QVERIFY(!push.isSupported());
    // waitFor() turns the event loop until the coroutine is done; the token is then empty, in line
    // with isSupported().
    QVERIFY(QCoro::waitFor(push.token()).isEmpty());
    kp::DesktopPermissions permissions;
    QCOMPARE(QCoro::waitFor(permissions.request("camera")), kp::Permissions::Status::Granted);
}

void TestPlatformPlugins::secureStoreInstalledWhileRegistered()
{
    // Remembered first, so the end of the test can check that the very same store is back and not
    // just some store.
    kp::SecureStore *before = kp::SecureStore::defaultStore();
    {
        kp::Engine engine;
        kp::runner::RegisterPlatformPlugins(&engine);
        auto *plugin = kp::platform::find<kp::CredentialStorePlugin>(&engine);
        QVERIFY(plugin);
        // While the engine lives, the default is the store owned by the plug-in.
        QCOMPARE(kp::SecureStore::defaultStore(), plugin->store());
    }
    // Gone with the engine: the default falls back to the built-in store.
    QVERIFY(kp::SecureStore::defaultStore() != nullptr);
    QCOMPARE(kp::SecureStore::defaultStore(), before);
}

void TestPlatformPlugins::fileSelector_data()
{
    // The answer is the URL text the dialog reports, the expected value the local path made from
    // it, so %20 becomes a space. An empty answer means cancelled and gives an empty path.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("chosen") << "file:///tmp/receipt%20scan.pdf"
                            << "/tmp/receipt scan.pdf";
    QTest::newRow("cancelled") << ""
                               << "";
}

void TestPlatformPlugins::fileSelector()
{
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    kp::Engine engine;
    QQuickWindow window;
    engine.setWindow(&window);
    kp::QuickFileSelector selector(&engine);
    QObject *seen = nullptr;
    // Connected before pickFile(), so the signal cannot be missed.
    connect(&selector, &kp::QuickFileSelector::dialogCreated, this, [&](QObject *dialog) {
        seen = dialog;
        // The user answers later, as a real dialog would.
        QTimer::singleShot(10, dialog,
                           [dialog, answer] { QMetaObject::invokeMethod(dialog, "done", Q_ARG(QString, answer)); });
    });
    // Waits in an event loop, which lets the 10 ms timer fire and answer the dialog while the
    // coroutine is suspended.
    const QString path = QCoro::waitFor(selector.pickFile("Choose the receipt", {"PDF (*.pdf)"}));
    // Proves that a dialog was really made, which the path alone does not show in the cancelled
    // row.
    QVERIFY(seen);
    QCOMPARE(path, expected);
}

// An engine becomes the current one when it is made, and destroying it leaves null, not a stale
// pointer.
void TestPlatformPlugins::currentEngine()
{
    {
        kp::Engine engine;
        QCOMPARE(kp::Engine::current(), &engine);
    }
    QCOMPARE(kp::Engine::current(), nullptr);
}

QTEST_MAIN(TestPlatformPlugins)
#include "tst_platform_plugins.moc"
