// A card payment end to end over the demo academy, in the real window with
// the whole route table: the checkout hands the gateway's page to the URL
// launcher, the test pays on that page as a browser would, and hands the
// page's return link to the running instance over its local socket, as a
// second launch does; the result confirms with the server before it shows
// success. A forged and a replayed link never show success.
#include "app/app_fixture.h"
#include "support/app_root.h"
#include "support/fake_platform.h"
#include "support/quick_items.h"

#include "core/theme/app_theme.h"
#include "data/repositories/auth_repository.h"
#include "data/repositories/commerce_repository.h"
#include "demo_academy/demo_academy.h"
#include "embedder/engine.h"
#include "embedder/plugin_registry.h"
#include "framework/translation_table.h"
#include "modules/commerce/payment_result_controller.h"
#include "platform/app_links.h"
#include "platform/url_launcher.h"
#include "services/deep_link_service.h"

#include <QLocalSocket>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUuid>
#include <QtTest>

#include <memory>

using kp::test::findItem;
using routes_test::AppFixture;

using RecordingLauncher = kp::test::FakeLauncher;

class TestDemoPayment : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    std::unique_ptr<kp::academy::DemoAcademy> m_demo;
    std::unique_ptr<kp::Engine> m_engine;
    std::unique_ptr<kp::test::AppRoot> m_scene;
    std::unique_ptr<kp::LocalSocketAppLinks> m_links;
    std::unique_ptr<kp::DeepLinkService> m_deepLinks;
    RecordingLauncher *m_launcher = nullptr;
    QString m_socket;
    QStringList m_warnings;
    QStringList m_titles; // every result title shown, in order

    QQuickItem *item(const QString &name) const
    {
        QQuickItem *found = findItem(m_scene->root.get(), name);
        return found && found->isVisible() ? found : nullptr;
    }
    QString text(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        QTest::mouseClick(&m_scene->window, Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    // What a second launch does: one message over the instance socket, then
    // the running instance's acknowledgement.
    void handOver(const QString &link)
    {
        QLocalSocket socket;
        socket.connectToServer(m_socket);
        QVERIFY(socket.waitForConnected(3000));
        socket.write(kp::handoff::encode(QStringList{link}));
        QVERIFY(QTest::qWaitFor(
            [&] { return socket.bytesAvailable() > 0 || socket.state() != QLocalSocket::ConnectedState; }));
        QCOMPARE(socket.read(1), QByteArray(1, kp::handoff::kAck));
    }
    // The browser's part: opens a page and answers its redirect's target.
    QString follow(const QString &address)
    {
        QNetworkAccessManager browser;
        QNetworkRequest request{QUrl(address)};
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        std::unique_ptr<QNetworkReply> reply(browser.get(request));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
            return {};
        return QString::fromUtf8(reply->rawHeader("Location"));
    }
    kp::PaymentResultController *result() const
    {
        return qobject_cast<kp::PaymentResultController *>(m_app->router->currentController());
    }
    // Follows the result's title until it settles.
    bool settled()
    {
        auto *c = result();
        if (!c)
            return false;
        const QString title = text(QStringLiteral("paymentResultTitle"));
        if (!title.isEmpty() && (m_titles.isEmpty() || m_titles.last() != title))
            m_titles << title;
        return !c->isVerifying();
    }

private slots:
    void initTestCase() { kp::loadAppFonts(); }

    void init()
    {
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("en"));
        kp::AppTheme::instance()->setMode(QStringLiteral("light"));
        kp::PaymentResultController::setPollInterval(std::chrono::milliseconds(60));
        m_app = std::make_unique<AppFixture>();
        m_demo = std::make_unique<kp::academy::DemoAcademy>(m_app->server());
        // The demo account's session, as after a sign-in.
        kp::AuthRepository auth;
        const kp::SignInResult signedIn =
            kp::test::await(auth.login(QString::fromLatin1(kp::academy::DemoAcademy::kDemoEmail),
                                       QString::fromLatin1(kp::academy::DemoAcademy::kDemoPassword)));
        kp::test::await(m_app->storage->setToken(signedIn.token));
        kp::test::await(m_app->storage->setUser(signedIn.user.toJson()));
        kp::test::await(m_app->storage->setLocale(QStringLiteral("en")));
        m_app->startSession();

        m_engine = std::make_unique<kp::Engine>();
        m_launcher = new RecordingLauncher;
        m_engine->pluginRegistry()->registrarForPlugin(QStringLiteral("UrlLauncherPlugin"))->setPlugin(m_launcher);
        m_warnings.clear();
        connect(m_engine->qmlEngine(), &QQmlEngine::warnings, this, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                m_warnings << e.toString();
        });
        m_scene = std::make_unique<kp::test::AppRoot>(m_engine->qmlEngine(), QSize(1000, 800));

        m_socket = QStringLiteral("kp-test-") + QUuid::createUuid().toString(QUuid::Id128);
        m_links = std::make_unique<kp::LocalSocketAppLinks>(QStringList{});
        QVERIFY(m_links->listen(m_socket));
        m_deepLinks = std::make_unique<kp::DeepLinkService>(m_links.get());
        kp::test::await(m_deepLinks->init());
        m_titles.clear();
    }

    void cleanup()
    {
        m_app->router->clearAndOpen(QStringLiteral("/webview"));
        QTRY_VERIFY(!findItem(m_scene->root.get(), QStringLiteral("paymentResultPage")));
        m_deepLinks.reset();
        m_links.reset();
        m_scene.reset();
        m_engine.reset();
        m_demo.reset();
        m_app.reset();
        kp::PaymentResultController::setPollInterval(std::chrono::milliseconds(0));
        QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.join('\n')));
    }

    void checkoutThroughTheGateway()
    {
        m_app->router->clearAndOpen(QStringLiteral("/shell"));
        m_app->router->open(QStringLiteral("/checkout"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                QQuickItem *pay = item(QStringLiteral("checkoutPay"));
                return pay && pay->isEnabled() && pay->width() > 0;
            },
            10000));
        // Below the fold of the window: pressed as a screen reader would.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("checkoutPay")), "clicked"));

        // The hand-off: the gateway's page went to the launcher.
        QVERIFY(QTest::qWaitFor([&] { return item(QStringLiteral("paymentWebPage")) && !m_launcher->asked.isEmpty(); },
                                10000));
        const QString page = m_launcher->asked.last();
        QVERIFY2(page.startsWith(m_app->server().origin().toString() + QStringLiteral("/demo-gateway/")),
                 qPrintable(page));
        QCOMPARE(m_app->router->currentPath(), QStringLiteral("/payment-web"));

        // Paid on the gateway's page; the browser is sent to the return link.
        const QString link = follow(page + QStringLiteral("/pay"));
        QVERIFY2(link.startsWith(QStringLiteral("kavimplus://payment?status=success&payment=")), qPrintable(link));
        handOver(link);

        QVERIFY(QTest::qWaitFor([&] { return result() != nullptr; }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return settled(); }, 15000));
        QCOMPARE(m_titles.first(), QStringLiteral("Confirming payment…"));
        QCOMPARE(m_titles.last(), QStringLiteral("Payment successful!"));
        QCOMPARE(text(QStringLiteral("paymentResultText")), QStringLiteral("You are enrolled. Happy learning!"));
        // The link replaced everything above the shell.
        QCOMPARE(m_app->router->depth(), 2);
        // The demo gateway answered only after a pending poll.
        const QString paymentPath = QStringLiteral("/api/v1/payments/") + link.section(QLatin1Char('='), -1);
        QVERIFY(m_app->server().requests("GET", paymentPath).size() >= 2);
    }

    // Declined at the gateway, paid again from the result; the second time
    // the return link never arrives (no scheme registered) and "I have
    // completed payment" still finds the payment settled.
    void declinedThenPaidAgain()
    {
        m_app->router->clearAndOpen(QStringLiteral("/shell"));
        m_app->router->open(QStringLiteral("/checkout"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                QQuickItem *pay = item(QStringLiteral("checkoutPay"));
                return pay && pay->isEnabled();
            },
            10000));
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("checkoutPay")), "clicked"));
        QVERIFY(QTest::qWaitFor([&] { return item(QStringLiteral("paymentWebPage")) && !m_launcher->asked.isEmpty(); },
                                10000));
        const QString declined = follow(m_launcher->asked.last() + QStringLiteral("/decline"));
        QVERIFY2(declined.startsWith(QStringLiteral("kavimplus://payment?status=failed&payment=")),
                 qPrintable(declined));
        handOver(declined);
        QVERIFY(QTest::qWaitFor([&] { return result() != nullptr; }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return settled(); }, 15000));
        QCOMPARE(m_titles.last(), QStringLiteral("Payment failed"));
        QCOMPARE(item(QStringLiteral("paymentResultAction"))->property("label").toString(),
                 QStringLiteral("Pay again"));
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("paymentResultAction")), "clicked"));

        // The same order, paid again by card.
        QVERIFY(QTest::qWaitFor(
            [&] {
                QQuickItem *pay = item(QStringLiteral("payOrderPay"));
                return pay && pay->isEnabled() && pay->width() > 0;
            },
            10000));
        const int asked = int(m_launcher->asked.size());
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("payOrderPay")), "clicked"));
        QVERIFY(QTest::qWaitFor(
            [&] { return item(QStringLiteral("paymentWebPage")) && m_launcher->asked.size() > asked; }, 10000));
        QVERIFY(!follow(m_launcher->asked.last() + QStringLiteral("/pay")).isEmpty());
        m_titles.clear();
        QVERIFY(kp::test::waitForFrame(&m_scene->window));
        click(findItem(item(QStringLiteral("paymentWebEmpty")),
                       QStringLiteral("emptyAction"))); // "I have completed payment"
        QVERIFY(QTest::qWaitFor([&] { return result() != nullptr; }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return settled(); }, 15000));
        QCOMPARE(m_titles.first(), QStringLiteral("Confirming payment…"));
        QCOMPARE(m_titles.last(), QStringLiteral("Payment successful!"));
        QCOMPARE(m_app->router->depth(), 2); // the result replaced each screen before it
    }

    void forgedAndReplayedLinks()
    {
        m_app->router->clearAndOpen(QStringLiteral("/shell"));
        // The demo's orders: one whose card payment was declined, one still to pay.
        const kp::Paged<kp::Order> orders = kp::test::await(kp::CommerceRepository().orders());
        std::optional<qint64> declinedPayment;
        std::optional<qint64> unpaidOrder;
        for (const kp::Order &o : orders.items) {
            if (o.paymentStatus == QLatin1String("failed"))
                declinedPayment = o.paymentId();
            else if (o.paymentStatus == QLatin1String("pending") && !o.paymentId())
                unpaidOrder = o.id;
        }
        QVERIFY(declinedPayment && unpaidOrder);
        // A card payment started and left open at the gateway.
        const kp::CheckoutResult started =
            kp::test::await(kp::CommerceRepository().payOrder(*unpaidOrder, QStringLiteral("stripe")));
        QVERIFY(started.needsRedirect() && started.paymentId);

        // Forged: claims success for a payment the gateway never confirmed.
        handOver(QStringLiteral("kavimplus://payment?status=success&payment=%1").arg(*started.paymentId));
        QVERIFY(QTest::qWaitFor([&] { return result() != nullptr; }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return settled(); }, 15000));
        QCOMPARE(m_titles.last(), QStringLiteral("Awaiting confirmation"));
        QStringList seen = m_titles;

        // Replayed: the return link of the declined payment, rewritten to
        // success, replaces the screen and ends as the server says.
        m_titles.clear();
        auto *forged = result();
        handOver(QStringLiteral("kavimplus://payment?status=success&payment=%1").arg(*declinedPayment));
        QVERIFY(QTest::qWaitFor([&] { return result() != nullptr && result() != forged; }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return settled(); }, 15000));
        QCOMPARE(m_titles.last(), QStringLiteral("Payment failed"));
        QCOMPARE(m_app->router->depth(), 2); // one result, on the shell

        seen += m_titles;
        for (const QString &title : std::as_const(seen))
            QVERIFY(title != QStringLiteral("Payment successful!"));
    }
};

QTEST_MAIN(TestDemoPayment)
#include "tst_demo_payment.moc"
