// The hand-off and result screens in a real window over the fake academy:
// what each state shows, the awaiting card's check, the launcher's failure,
// and every state in both languages and themes (saved as PNGs when
// KP_SHOT_DIR is set). QML warnings fail the test.
#include "payment_fixture.h"

#include "core/theme/app_theme.h"
#include "data/models/payment_return.h"
#include "framework/route_args.h"
#include "framework/translation_table.h"
#include "support/arabic.h"
#include "support/screen_harness.h"

#include <QQmlProperty>

using namespace payment_test;
using kp::test::findItem;
using Screen = kp::test::ScreenHarness;

namespace {

// A missing item gives a marker text instead of a null dereference, so a renamed objectName shows
// up as a readable mismatch.
QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}
// False for a missing item as well as for a hidden one, so !shown() also passes when the item was
// never created. isVisible() takes hidden parents into account.
bool shown(QQuickItem *item)
{
    return item && item->isVisible();
}

struct State {
    const char *name;
    QVariant arguments;
    Json serverSays; // the standing answer of GET /payments/9
};

QVariant resultArgs(const QString &status, std::optional<qint64> id, bool confirmed = false, bool withOrder = false,
                    bool privateSession = false)
{
    // Stays empty unless withOrder is set; privateSession alone has no effect, because it just
    // changes the lines of that order.
    std::optional<kp::Order> order;
    if (withOrder) {
        Json raw = orderJson(Json::array(
            {Json{{"course", {{"title", "Cost Accounting: a long title that must be cut short at the end"}}},
                  {"total", 349}},
             Json{{"store_product", {{"title", "Printed ledger"}}}, {"total", 52.35}}}));
        // Replaces both lines with a single one that has a bid id, which makes the order a private
        // session and changes wording and button.
        if (privateSession)
            raw["items"] = Json::array({Json{{"tutor_bid_id", 3}, {"total", 80}}});
        // Equals the course and the ledger together: 349 + 52.35 = 401.35.
        raw["paid_total"] = 401.35;
        order = kp::Order::fromJson(raw);
    }
    return kp::PaymentReturn{.status = status, .paymentId = id, .order = order, .confirmedInApp = confirmed}
        .toArgument();
}

} // namespace

// The screens are built from the real QML pages with real controllers, while replies come from the
// Fixture. In these tests a Screen is normally dropped before its controller, because its bindings
// read from it.
class TestPaymentScreens : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests, whereas init() runs before every test and every data row. The
    // reset there keeps a language or theme set by looks() from reaching the next run.
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    void states_data();
    void states();
    void awaitingCheck();
    void handOff();
    void payOrder();
    void looks_data();
    void looks();
};

void TestPaymentScreens::states_data()
{
    QTest::addColumn<QVariant>("arguments");
    // The status that GET /payments/9 reports. Rows without a payment id leave it empty, because
    // their state is settled without asking.
    QTest::addColumn<QString>("serverSays");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // empty: the awaiting card instead
    QTest::addColumn<QString>("button");

    // An in-app success without an id is paid from the start, so this row shows the screen with no
    // server answer involved.
    QTest::newRow("paid") << resultArgs("success", std::nullopt, true, true) << ""
                          << "Payment successful!"
                          << "You are enrolled. Happy learning!"
                          << "Go to My Learning";
    QTest::newRow("paid private session")
        << resultArgs("success", std::nullopt, true, true, true) << ""
        << "Payment successful!"
        << "Your private session is booked. Join it from Private sessions when it starts."
        << "View private sessions";
    // The link says success but the server says pending, so the title must be the awaiting one.
    // The empty text column makes states() expect the card.
    QTest::newRow("forged success link") << resultArgs("success", 9) << "pending"
                                         << "Awaiting confirmation"
                                         << ""
                                         << "View my orders";
    QTest::newRow("failed with order") << resultArgs("pending", 9, false, true) << "failed"
                                       << "Payment failed"
                                       << "No charge was made. You can pay again for this order."
                                       << "Pay again";
    // The same failure as above with a different order kind: the advice and the button point to
    // the private sessions instead of paying again.
    QTest::newRow("failed private session")
        << resultArgs("pending", 9, false, true, true) << "failed"
        << "Payment failed"
        << "No charge was made. You can pay again from Private sessions while the booking window is open."
        << "View private sessions";
    QTest::newRow("cancelled") << resultArgs("cancelled", std::nullopt) << ""
                               << "Payment cancelled"
                               << "No charge was made. You can try again from your cart."
                               << "Back to cart";
    // The server's answer is paid plus the refund flag. Although an order is present the button
    // leads to the cart, since this order must not be paid a second time.
    QTest::newRow("refund due")
        << resultArgs("pending", 9, false, true) << "refund"
        << "Payment received — refund on the way"
        << "This order was already paid or refunded, so nothing new was unlocked. Our team will refund this payment."
        << "Back to cart";
}

void TestPaymentScreens::states()
{
    QFETCH(QVariant, arguments);
    QFETCH(QString, serverSays);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, button);

    Fixture f;
    // "refund" is a word of this test and not a server status, so it is translated into a paid
    // payment with its refund flag set.
    Json says =
        serverSays == QLatin1String("refund") ? payment("paid", true) : payment(serverSays.toUtf8().constData());
    // The order is read back from the route argument, which spares the rows an extra column for
    // its presence and kind.
    const std::optional<kp::Order> given = kp::PaymentReturn::fromArgument(arguments).order;
    if (given)
        says["order"] = orderJson(Json::array({Json{{"course", {{"title", "Cost Accounting"}}}, {"total", 349}}}));
    // The answer's order has to be of the same kind as the given one, so the expected wording
    // holds whichever of the two the controller keeps. The paid private session needs no such
    // case, as it has no id and is not polled.
    if (serverSays == QLatin1String("failed") && given && given->isPrivateSession())
        says["order"]["items"] = Json::array({Json{{"tutor_bid_id", 3}, {"total", 80}}});
    f.server().on("GET", "/api/v1/payments/9", Reply::ok(says));
    kp::PaymentResultController *c = f.openResult(arguments);
    Screen s(QStringLiteral("commerce/PaymentResultPage.qml"), c);
    QVERIFY(s.page);
    // The rows describe settled states. With an id and a pending server this lasts until the
    // attempts are used up.
    QVERIFY(Fixture::waitFor([&] { return !c->isVerifying(); }));
    // A rendered frame lets the bindings and the layout catch up with the controller before the
    // items are read.
    QVERIFY(kp::test::waitForFrame(&s.scene->window));
    QCOMPARE(textOf(s.item("paymentResultTitle")), title);
    // The card and the text exclude each other, so an empty text column means that the card must
    // be visible, and a filled one that it must not.
    QCOMPARE(shown(s.item("awaitingConfirmationCard")), text.isEmpty());
    if (!text.isEmpty())
        QCOMPARE(textOf(s.item("paymentResultText")), text);
    QVERIFY(shown(s.item("paymentResultAction")));
    QCOMPARE(s.item("paymentResultAction")->property("label").toString(), button);
    QVERIFY(shown(s.item("paymentResultHome")));
    // The summary follows the presence of an order, whether it came with the route or with the
    // server's answer.
    QCOMPARE(shown(s.item("paymentResultSummary")), c->hasOrder());
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestPaymentScreens::awaitingCheck()
{
    Fixture f;
    // Both the polls and the check answer pending, so the card stays in place and just its last
    // line changes.
    f.server().on("GET", "/api/v1/payments/9", Reply::ok(payment("pending")));
    f.server().on("POST", "/api/v1/payments/9/check", Reply::ok({{"status", "pending"}, {"check", "unsupported"}}));
    {
        // The block ends the first Screen before another result is opened below, so no page is
        // left bound to a controller that has been closed.
        kp::PaymentResultController *c = f.openResult(resultArgs("pending", 9));
        Screen s(QStringLiteral("commerce/PaymentResultPage.qml"), c);
        // While confirming: the spinner, no buttons.
        QVERIFY(shown(s.item("paymentResultSpinner")));
        QVERIFY(!shown(s.item("paymentResultAction")));
        QCOMPARE(textOf(s.item("paymentResultTitle")), QStringLiteral("Confirming payment…"));
        // The card appears when the polling has given up, so this wait covers all the attempts.
        QVERIFY(Fixture::waitFor([&] { return shown(s.item("awaitingConfirmationCard")); }));
        QQuickItem *check = s.item("checkPaymentButton");
        QVERIFY(check && check->isEnabled());
        // The line with the time stays hidden until a check has been answered; the automatic polls
        // do not count as checks.
        QVERIFY(!shown(s.item("awaitingCheckedAt")));
        s.click(check);
        QVERIFY(Fixture::waitFor([&] { return shown(s.item("awaitingCheckedAt")); }));
        // Just the start is compared, because the clock time at the end differs from run to run.
        QVERIFY(textOf(s.item("awaitingCheckedAt"))
                    .startsWith(QStringLiteral("Still awaiting confirmation · checked at ")));
        QCOMPARE(textOf(s.item("awaitingText")),
                 QStringLiteral("This payment is confirmed by our team or by the gateway itself — your order updates "
                                "as soon as it is confirmed."));
        QCOMPARE(f.server().requests("POST", "/api/v1/payments/9/check").size(), 1);

        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
    // Without a payment id the check cannot be offered.
    kp::PaymentResultController *none = f.openResult(resultArgs("success", std::nullopt));
    Screen t(QStringLiteral("commerce/PaymentResultPage.qml"), none);
    QVERIFY(shown(t.item("awaitingConfirmationCard")));
    // The button is still there but disabled, so it is looked up directly; !shown() would not
    // describe this state.
    QVERIFY(!t.item("checkPaymentButton")->isEnabled());
    QVERIFY2(t.warnings.isEmpty(), qPrintable(t.warnings.join('\n')));
}

void TestPaymentScreens::handOff()
{
    Fixture f;
    // Set before the route opens, because the address is launched during opening and the page must
    // come up in its failed state.
    f.launcher->refuses = true;
    f.router->clearAndOpen(QStringLiteral("/shell"));
    QVariantMap a;
    a.insert(QStringLiteral("url"), QStringLiteral("https://pay.example.com/s/1"));
    a.insert(QStringLiteral("payment_id"), qlonglong(9));
    f.router->open(QStringLiteral("/payment-web"), a);
    auto *web = qobject_cast<kp::PaymentWebController *>(f.router->currentController());
    Screen s(QStringLiteral("commerce/PaymentWebPage.qml"), web);
    QVERIFY(shown(s.item("paymentWebFailed")));
    QCOMPARE(textOf(s.item("paymentWebFailed")), QStringLiteral("Could not open the link."));
    // Nothing opened, so the page does not say it did.
    QVERIFY(!textOf(s.item("emptyMessage")).contains(QStringLiteral("We opened")));
    f.launcher->refuses = false;
    // The launcher accepts by now, so the click on the same page has to clear the failure and
    // bring back the message that something was opened.
    s.click(s.item("paymentWebOpenAgain"));
    QVERIFY(Fixture::waitFor([&] { return !shown(s.item("paymentWebFailed")); }));
    QVERIFY(textOf(s.item("emptyMessage")).startsWith(QStringLiteral("We opened")));
    // The refused launch on opening and the repeated one from the button.
    QCOMPARE(f.launcher->asked.size(), 2);
    // The app releases the screen before its controller; here the page outlives it.
    const QStringList warnings = s.warnings;
    // This click leaves the page and closes its controller, which can make the surviving bindings
    // warn. The warnings were therefore copied before it, and the copy is what gets checked.
    s.click(s.item("emptyAction"));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/payment-result"));
    QCOMPARE(kp::PaymentReturn::fromArgument(f.router->currentArguments()).status, QStringLiteral("pending"));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

namespace {

Json payGateways()
{
    // The three entries differ in what the page needs for them: a plain card, a wallet whose
    // balance of 150 covers the 138 due in payArgument(), and an offline transfer with a receipt
    // and instructions.
    return Json::array({Json{{"code", "stripe"}, {"label", "Credit or debit card"}},
                        Json{{"code", "wallet"}, {"label", "Wallet balance"}, {"balance", 150.0}},
                        Json{{"code", "manual"},
                             {"label", "Bank transfer"},
                             {"receipt_required", true},
                             {"instructions", "Transfer to IBAN SA03 8000 0000 6080 1016 7519."}}});
}

QVariant payArgument()
{
    // The number and the total are set here so that the title "Pay KP-5002" and the amount "SAR
    // 138.00" can be checked against known values.
    Json raw = orderJson();
    raw["order_no"] = "KP-5002";
    raw["total"] = 138.0;
    // The route takes the Order itself wrapped in a QVariant, not a map of its fields.
    return QVariant::fromValue(kp::Order::fromJson(raw));
}

} // namespace

void TestPaymentScreens::payOrder()
{
    Fixture f;
    f.server().on("GET", "/api/v1/checkout/gateways", Reply::ok(payGateways()));
    {
        f.router->clearAndOpen(QStringLiteral("/shell"));
        f.router->open(QStringLiteral("/pay-order"), payArgument());
        auto *c = qobject_cast<kp::PayOrderController *>(f.router->currentController());
        Screen s(QStringLiteral("commerce/PayOrderPage.qml"), c);
        QVERIFY(Fixture::waitFor([&] { return shown(s.item("payOrderContent")); }));
        // The content can be visible before the gateways have been received, so the tile needs a
        // wait of its own.
        QVERIFY(Fixture::waitFor([&] { return shown(s.item("gateway-manual")); }));
        QCOMPARE(textOf(s.item("payOrderAmountDue")), QStringLiteral("SAR 138.00"));
        QCOMPARE(textOf(s.item("appBarTitle")), QStringLiteral("Pay KP-5002"));
        // The offline part belongs to the bank transfer and must stay hidden until that tile is
        // chosen, while the pay button is already enabled.
        QVERIFY(!shown(s.item("payOrderOffline")));
        QVERIFY(s.item("payOrderPay")->isEnabled());
        QVERIFY(kp::test::waitForFrame(&s.scene->window)); // laid out with every tile
        // The click goes to the place where the tile is drawn, so it has to come after the frame
        // awaited above; otherwise the tile could still move.
        s.click(s.item("gateway-manual"));
        QVERIFY(Fixture::waitFor([&] { return shown(s.item("payOrderOffline")); }));
        // Checks that the click reached the controller and did not merely change the look of the
        // page.
        QCOMPARE(c->methodText(), QStringLiteral("manual"));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
    // Without an Order: the error view, no retry, nothing asked.
    f.server().clearRequests();
    f.router->clearAndOpen(QStringLiteral("/shell"));
    // Opened without an argument, so the controller has no order to pay for. The request log was
    // cleared just before, so a count of zero means that not even the gateways were asked for.
    f.router->open(QStringLiteral("/pay-order"));
    Screen t(QStringLiteral("commerce/PayOrderPage.qml"), f.router->currentController());
    QVERIFY(shown(t.item("payOrderError")));
    QVERIFY(!shown(t.item("payOrderContent")));
    QCOMPARE(f.server().requests().size(), 0);
    QVERIFY2(t.warnings.isEmpty(), qPrintable(t.warnings.join('\n')));
}

void TestPaymentScreens::looks_data()
{
    // The shared helper supplies the language and theme columns, so looks() runs once for each row
    // it adds.
    kp::test::addLookRows();
}

// Every state in both languages and themes without a warning.
void TestPaymentScreens::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    // Language and theme live in process-wide singletons. They are set before the first page is
    // built, so it comes up in the right look, and init() sets them back before the next row.
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    const QString tag = language + QLatin1Char('_') + theme;
    Fixture f;
    // Two payments with different standing answers let one Fixture serve all the shots: 9 stays
    // pending and 8 has failed.
    f.server().on("GET", "/api/v1/payments/9", Reply::ok(payment("pending")));
    f.server().on("GET", "/api/v1/payments/8", Reply::ok(payment("failed")));
    struct Shot {
        const char *name;
        QVariant arguments;
        // Whether to wait for the end of the polling before the picture is taken. It is false for
        // the confirming shot, which would otherwise have turned into awaiting.
        bool settle;
    };
    for (const Shot &shot : {Shot{"paid", resultArgs("success", std::nullopt, true, true), true},
                             Shot{"confirming", resultArgs("success", 9), false},
                             Shot{"awaiting", resultArgs("pending", std::nullopt), true},
                             Shot{"refund_due", resultArgs("refund_due", std::nullopt, true, true), true},
                             Shot{"cancelled", resultArgs("cancelled", std::nullopt), true},
                             Shot{"failed", resultArgs("pending", 8, false, true), true}}) {
        kp::PaymentResultController *c = f.openResult(shot.arguments);
        // Held by pointer so that the page can be dropped at a chosen point, before the next
        // openResult() closes its controller.
        auto s = std::make_unique<Screen>(QStringLiteral("commerce/PaymentResultPage.qml"), c);
        QVERIFY(s->page);
        if (shot.settle)
            QVERIFY(Fixture::waitFor([&] { return !c->isVerifying(); }));
        // State, language and theme all go into the name, so the pictures of different rows do not
        // overwrite each other.
        s->shoot(QStringLiteral("payment_result_%1_%2").arg(QLatin1String(shot.name), tag));
        QVERIFY2(s->warnings.isEmpty(), qPrintable(s->warnings.join('\n')));
        s.reset(); // before its controller goes
    }
    QVariantMap a;
    a.insert(QStringLiteral("url"), QStringLiteral("https://pay.example.com/s/1"));
    // The same address is opened twice, once launched and once refused, to get both looks of the
    // hand-off page.
    for (const bool refuses : {false, true}) {
        f.launcher->refuses = refuses;
        f.router->clearAndOpen(QStringLiteral("/shell"));
        f.router->open(QStringLiteral("/payment-web"), a);
        // Lives for one round of the loop, so the page is gone before the next round clears the
        // route under it.
        Screen s(QStringLiteral("commerce/PaymentWebPage.qml"), f.router->currentController());
        s.shoot(QLatin1String(refuses ? "payment_web_failed_" : "payment_web_") + tag);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
    f.server().on("GET", "/api/v1/checkout/gateways", Reply::ok(payGateways()));
    f.router->open(QStringLiteral("/pay-order"), payArgument());
    auto *pay = qobject_cast<kp::PayOrderController *>(f.router->currentController());
    Screen p(QStringLiteral("commerce/PayOrderPage.qml"), pay);
    // Waits for all three entries of payGateways(), since a picture taken earlier could miss some
    // tiles.
    QVERIFY(Fixture::waitFor([&] { return pay->shown().size() == 3; }));
    p.shoot(QStringLiteral("pay_order_") + tag);
    // Choosing the transfer opens its extra fields. The controller is driven directly here, as the
    // clicks are covered by payOrder() and just the look matters.
    pay->choose(QStringLiteral("manual"));
    pay->setReference(QStringLiteral("TX-99881"));
    p.shoot(QStringLiteral("pay_order_manual_") + tag);
    QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
}

// As in the other test source, the moc file is included after the class because Q_OBJECT is used
// outside a header.
QTEST_MAIN(TestPaymentScreens)
#include "tst_payment_screens.moc"
