// A person's way through the shop in the real window, over the demo academy:
// the cart with its coupon, the checkout with the saved address, a printed
// book paid by bank transfer with a receipt. The screens are the route
// table's own; only the file picker is a fake.
#include "app/app_fixture.h"
#include "support/app_root.h"
#include "support/fake_platform.h"
#include "support/quick_items.h"

#include "core/theme/app_theme.h"
#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "demo_academy/demo_shop.h"
#include "embedder/engine.h"
#include "embedder/plugin_registry.h"
#include "framework/translation_table.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace routes_test;
using kp::test::findItem;

using kp::test::FakePicker;

// init() builds the whole application anew for each test and cleanup() takes it down again. The
// members are declared in the order they depend on each other, from the app to the scene.
class TestShopWalk : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> m_app;
    // Serves its answers through m_app's server, so it is created after m_app and destroyed before
    // it.
    std::unique_ptr<kp::academy::DemoAcademy> m_demo;
    std::unique_ptr<kp::Engine> m_engine;
    std::unique_ptr<kp::test::AppRoot> m_scene;
    // Not deleted by this class: init() hands it to the engine's plugin registry. It must not be
    // used once cleanup() has reset the engine.
    FakePicker *m_picker = nullptr;
    QStringList m_warnings;

    // Hidden counts as missing here, and that includes items hidden through a parent. A wait for
    // !item(name) therefore ends both when an item is removed and when it is merely hidden.
    QQuickItem *item(const QString &name)
    {
        QQuickItem *found = findItem(m_scene->window.contentItem(), name);
        return found && found->isVisible() ? found : nullptr;
    }
    // Scrolls the current screen's list to the item, then clicks its middle.
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        // The checkout is tried before the cart: while it is up, its own list is the one to
        // scroll, even if the cart's is still in the scene.
        QQuickItem *flick = item(QStringLiteral("checkoutContent"));
        if (!flick)
            flick = item(QStringLiteral("cartContent"));
        if (flick) {
            auto *content = flick->property("contentItem").value<QQuickItem *>();
            const QPointF at = target->mapToItem(content, QPointF(0, 0));
            // Stops the scroll at the end of the content, and at 0 for content shorter than the
            // view. The target is otherwise brought to 100 pixels below the top edge.
            const qreal maxY = qMax(0.0, flick->property("contentHeight").toReal() - flick->height());
            flick->setProperty("contentY", qBound(0.0, at.y() - 100, maxY));
            QVERIFY(kp::test::waitForFrame(&m_scene->window));
        }
        QTest::mouseClick(&m_scene->window, Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    void type(QQuickItem *input, const QString &text)
    {
        // The keys go to the window, which passes them to the item with focus, so the field is
        // clicked first and its focus checked.
        click(input);
        QVERIFY(input->hasActiveFocus());
        // toLatin1() yields 0 for characters outside Latin-1, so this helper can type Latin text
        // only.
        for (const QChar ch : text)
            QTest::keyClick(&m_scene->window, ch.toLatin1());
    }

private slots:
    void initTestCase() { kp::loadAppFonts(); }

    void init()
    {
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("en"));
        kp::AppTheme::instance()->setMode(QStringLiteral("light"));
        m_app = std::make_unique<AppFixture>();
        m_demo = std::make_unique<kp::academy::DemoAcademy>(m_app->server());
        // The stored locale is separate from the translation table's language set above; both have
        // to be English here.
        kp::test::await(m_app->storage->setLocale(QStringLiteral("en")));
        // A real sign-in through the repository, answered by the demo academy. Token and user are
        // stored before startSession(), so the session finds them when it starts.
        const kp::SignInResult signedIn = kp::test::await(kp::AuthRepository().login("demo@kavimplus.app", "demo1234"));
        kp::test::await(m_app->storage->setToken(signedIn.token));
        kp::test::await(m_app->storage->setUser(signedIn.user.toJson()));
        m_app->startSession();
        m_engine = std::make_unique<kp::Engine>();
        m_picker = new FakePicker;
        // The fake takes the file selector's name in the registry before the scene exists, so the
        // checkout's receipt button reaches it and no system dialog opens.
        m_engine->pluginRegistry()->registrarForPlugin(QStringLiteral("FileSelectorPlugin"))->setPlugin(m_picker);
        QQmlEngine *qml = m_engine->qmlEngine();
        m_warnings.clear();
        // Connected before the root scene is created, so warnings from loading it are recorded as
        // well.
        connect(qml, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                m_warnings << e.toString();
        });
        m_scene = std::make_unique<kp::test::AppRoot>(qml, QSize(1000, 1400));
        QVERIFY(m_scene->root && m_scene->window.isExposed());
    }

    // Takes things down in the reverse order of init(): the scene needs the QML engine, and the
    // demo academy needs the app's server. The warnings are checked last, because a failing
    // QVERIFY2 returns at once and would skip the resets, and so that warnings during teardown
    // count too.
    void cleanup()
    {
        m_scene.reset();
        m_engine.reset();
        m_demo.reset();
        m_app.reset();
        QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.join('\n')));
    }

    void printedBookByTransfer()
    {
        // The demo also holds orders from before (one to pay again).
        const int ordersBefore = int(kp::academy::demoShop().orders.size());
        // Removes the receipt with it when the test ends, so it has to stay in scope until the
        // payment is through.
        QTemporaryDir dir;
        m_picker->answer = dir.filePath(QStringLiteral("transfer.png"));
        QFile receipt(m_picker->answer);
        QVERIFY(receipt.open(QIODevice::WriteOnly));
        receipt.write("PNG");
        // Closing flushes the three bytes to disk. Before that, another reader could find the file
        // empty.
        receipt.close();

        // The shell is opened first so that the cart has a screen beneath it, the one the payment
        // returns to at the end.
        m_app->router->clearAndOpen(QStringLiteral("/shell"));
        m_app->router->open(QStringLiteral("/cart"));
        QVERIFY(AppFixture::waitFor([&] { return item(QStringLiteral("cartContent")) != nullptr; }));
        // Only the printed book stays; the coupon takes its ten percent.
        for (const char *line : {"cartLine-1", "cartLine-2", "cartLine-3"}) {
            QQuickItem *remove = findItem(item(QString::fromLatin1(line)), QStringLiteral("cartLineRemove"));
            click(remove);
            // Each line has to be gone before the next is pressed, since the remove buttons are
            // off while a change is under way.
            QVERIFY(AppFixture::waitFor([&] { return !item(QString::fromLatin1(line)); }));
        }
        type(findItem(item(QStringLiteral("cartCouponField")), QStringLiteral("appTextFieldInput")),
             QStringLiteral("welcome10"));
        click(item(QStringLiteral("cartCouponApply")));
        QVERIFY(AppFixture::waitFor([&] { return item(QStringLiteral("cartCouponApplied")) != nullptr; }));
        // Ten percent of the one book left, at SAR 89.00, is 8.90. The code was typed in small
        // letters and comes back in capitals.
        QCOMPARE(item(QStringLiteral("cartCouponApplied"))->property("text").toString(),
                 QStringLiteral("WELCOME10 applied · −SAR 8.90"));
        // The session's own cart count, held apart from the cart screen, follows the removals down
        // to the single line left.
        QVERIFY(AppFixture::waitFor([&] { return m_app->auth->cartCount() == 1; }));

        click(item(QStringLiteral("cartCheckout")));
        QVERIFY(AppFixture::waitFor([&] { return item(QStringLiteral("gateway-manual")) != nullptr; }));
        // The saved address is there already; the small total suits the wallet too.
        QCOMPARE(findItem(item(QStringLiteral("shipping-city")), QStringLiteral("appTextFieldInput"))
                     ->property("text")
                     .toString(),
                 QStringLiteral("الرياض"));
        // A wallet that cannot cover the total would show its tile at half opacity.
        QCOMPARE(item(QStringLiteral("gateway-wallet"))->opacity(), 1.0);
        click(item(QStringLiteral("gateway-manual")));
        QVERIFY(AppFixture::waitFor([&] { return item(QStringLiteral("checkoutOffline")) != nullptr; }));
        type(findItem(item(QStringLiteral("offlineReference")), QStringLiteral("appTextFieldInput")),
             QStringLiteral("TX-4471"));
        click(item(QStringLiteral("offlineProof")));
        QVERIFY(AppFixture::waitFor([&] {
            return findItem(item(QStringLiteral("offlineProof")), QStringLiteral("offlineProofLabel"))->property("text")
                   == QLatin1String("transfer.png");
        }));
        // The press goes to the inner control of the pay button, which is found by name inside the
        // outer item.
        click(findItem(item(QStringLiteral("checkoutPay")), QStringLiteral("gradientButtonControl")));

        // Waiting for the academy's staff: a notice, and back to the first screen.
        QVERIFY(AppFixture::waitFor([&] { return m_app->router->currentPath() == QLatin1String("/shell"); }));
        // Cart and checkout have both left the stack, so going back cannot reach a checkout that
        // is already paid.
        QCOMPARE(m_app->router->depth(), 1);
        QCOMPARE(m_app->overlays->toastText(),
                 QStringLiteral("We received your order. It opens once our team confirms the transfer."));
        const auto &orders = kp::academy::demoShop().orders;
        // Compared with the count taken at the start, because the demo shop begins with orders of
        // its own. Exactly one more shows that the press did not order twice.
        QCOMPARE(int(orders.size()), ordersBefore + 1);
        QCOMPARE(orders.back()["payment"]["awaiting_confirmation"].get<bool>(), true);
        // The city was never typed in this test: it travelled from the saved address through the
        // checkout's form into the order.
        QCOMPARE(orders.back()["shipping_address"]["city"].get<std::string>(), std::string("الرياض"));
        QVERIFY(AppFixture::waitFor([&] { return m_app->auth->cartCount() == 0; }));
    }
};

QTEST_MAIN(TestShopWalk)
#include "tst_shop_walk.moc"
