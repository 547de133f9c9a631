// The cart and checkout screens in a real window over the fake academy:
// the gateway tiles (a wallet short by a hair, or not), the receipt button,
// the totals' rows and what the busy flag covers. QML warnings fail the test.
// With KP_SHOT_DIR set, the screens are also saved in Arabic and English,
// light and dark, with each kind of gateway chosen.
#include "shop_fixture.h"
#include "support/app_root.h"
#include "support/arabic.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "framework/translation_table.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace shop_test;
using namespace std::chrono_literals;
using kp::test::findItem;

namespace {

// One screen with its controller inside the application's root scene; a
// click scrolls its target into view first.
class Screen : public kp::test::ScreenHarness {
public:
    // The tests declare their Fixture before their Screen, so the window is destroyed first and
    // the fixture that supplied the controller outlives it.
    Screen(const QString &file, QObject *controller, QSize size = {900, 1400}) : ScreenHarness(file, controller, size)
    {}

    // Finds the parent on the page first, then searches only below it. Names such as
    // "cartLineRemove" or "gatewayRadio" occur once per line or tile, so a search of the whole
    // page could return a neighbour's item. The result is null when the parent is missing, and
    // callers that use it directly count on the item being there.
    QQuickItem *in(const QString &parent, const QString &name)
    {
        QQuickItem *p = item(parent);
        return p ? findItem(p, name) : nullptr;
    }
    // A missing item reads as "<missing>", so a QCOMPARE on it fails with a readable difference
    // instead of crashing on a null pointer.
    QString text(const QString &parent, const QString &name)
    {
        QQuickItem *i = in(parent, name);
        return i ? i->property("text").toString() : QStringLiteral("<missing>");
    }
    // Scrolls the item into view, then clicks its middle.
    void click(QQuickItem *target, Qt::MouseButton button = Qt::LeftButton) override
    {
        // QVERIFY returns from this helper only. The test that called click() goes on, with the
        // failure already recorded.
        QVERIFY(target);
        // The checkout and the cart name their scroll areas differently, so both names are tried.
        // On a page with neither, the click is made without scrolling.
        QQuickItem *flick = findItem(page, QStringLiteral("checkoutContent"));
        if (!flick)
            flick = findItem(page, QStringLiteral("cartContent"));
        if (flick) {
            // Mapped into the content item, the position does not depend on how far the list is
            // scrolled now, so at.y() can be used directly to work out the new contentY.
            auto *content = flick->property("contentItem").value<QQuickItem *>();
            const QPointF at = target->mapToItem(content, QPointF(0, 0));
            // The furthest the list can scroll; qMax keeps it at 0 when the content is shorter
            // than the view, so the bounds below stay in order. With content 2000 high in a view
            // of 1400 it is 600: a target at 300 scrolls to 200, one at 50 stays at 0, and one at
            // 900 stops at 600.
            const qreal maxY = qMax(0.0, flick->property("contentHeight").toReal() - flick->height());
            flick->setProperty("contentY", qBound(0.0, at.y() - 100, maxY));
            QVERIFY(kp::test::waitForFrame(&scene->window));
        }
        // The centre is worked out only now, after the scroll and a frame. Taken earlier, it would
        // point to where the target used to be.
        QTest::mouseClick(&scene->window, button, {}, centre(target));
    }
};

// Builds the formatted text with two decimals, so sar(15.6) carries "SAR 15.60". The bytes behind
// qPrintable live until the end of the full expression, which covers the whole call to money().
Json sar(double amount)
{
    return money(amount, qPrintable(QStringLiteral("SAR %1").arg(amount, 0, 'f', 2)));
}

} // namespace

// Each test builds its own Fixture and Screen, so no cart, route or window carries over from one
// to the next. What they do share is the application-wide language and theme.
class TestShopScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // Runs before each test and each data row. looks() changes the language and the theme on
    // shared instances, while the other tests compare English texts and light colours.
    void init() { kp::test::resetLook(); }

    void walletTile_data();
    void walletTile();
    void receiptButton();
    void cartTotalsAndLines();
    void busyCoversEveryCartChange();
    void looks_data();
    void looks();
};

// Both totals lie above the wallet's 100.00, so a plain "balance >= total" would fail the first
// row. The two rows place the tolerance between 0.00005 and 0.001.
void TestShopScreens::walletTile_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("covers");
    QTest::newRow("short by 0.00005 covers") << 100.00005 << true;
    QTest::newRow("short by 0.001 does not") << 100.001 << false;
}

// Reads the wallet tile's look first (opacity, subtitle, colour), then presses it and follows the
// choice in the controller and in the tile's radio.
void TestShopScreens::walletTile()
{
    QFETCH(double, total);
    QFETCH(bool, covers);
    Fixture f;
    Json cart = cartJson(Json::array({courseLine(1, "Ledgers", total)}), total);
    // The order matters: the checkout starts on the first gateway, and the short-wallet branch
    // expects "stripe" to be still chosen after the press.
    const Json gateways = Json::array({gateway("stripe"), gateway("wallet", {{"balance", 100.0}})});
    auto *c = f.openCheckout(cart, gateways);
    QVERIFY(c);
    Screen s(QStringLiteral("commerce/CheckoutPage.qml"), c);
    QVERIFY(s.page);
    QVERIFY(QTest::qWaitFor([&] { return s.shows(QStringLiteral("gateway-wallet")); }));
    QQuickItem *tile = s.item(QStringLiteral("gateway-wallet"));
    QCOMPARE(tile->opacity(), covers ? 1.0 : 0.5);
    // The subtitle tells the balance, not the total, so the amount is SAR 100.00 in both rows and
    // only the wording around it changes.
    QCOMPARE(s.text(QStringLiteral("gateway-wallet"), QStringLiteral("gatewaySubtitle")),
             covers ? QStringLiteral("Balance: SAR 100.00") : QStringLiteral("Not enough balance (SAR 100.00)"));
    const QColor subtitle =
        s.in(QStringLiteral("gateway-wallet"), QStringLiteral("gatewaySubtitle"))->property("color").value<QColor>();
    // Compares two truths, so each row checks something: the short wallet must have the danger
    // colour and the covering one must not.
    QCOMPARE(subtitle == kp::BvPalette::of(false).danger, !covers);

    // Pressed, a covering wallet is chosen; a short one is not, and its
    // radio stays empty even once it is the controller's method.
    s.click(tile);
    if (covers) {
        QVERIFY(QTest::qWaitFor([c] { return c->methodText() == QLatin1String("wallet"); }));
        QVERIFY(s.in(QStringLiteral("gateway-wallet"), QStringLiteral("gatewayRadio"))->property("filled").toBool());
    } else {
        // An ignored press gives no change to wait for. One frame is let through, so the
        // comparison does not run before a wrong choice could show.
        QVERIFY(kp::test::waitForFrame(&s.scene->window));
        QCOMPARE(c->methodText(), QStringLiteral("stripe"));
        c->choose(QStringLiteral("wallet"));
        QVERIFY(kp::test::waitForFrame(&s.scene->window));
        QVERIFY(!s.in(QStringLiteral("gateway-wallet"), QStringLiteral("gatewayRadio"))->property("filled").toBool());
    }
    // Checked last, so it covers warnings from loading the page, from the press and from the
    // change of method alike.
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// Walks the manual transfer panel: its texts and field limits, a file picked, the pick cancelled,
// and the panel gone once another gateway is pressed.
void TestShopScreens::receiptButton()
{
    Fixture f;
    const Json gateways = Json::array(
        {gateway("manual", {{"receipt_required", true}, {"instructions", "Pay to IBAN SA03"}}), gateway("stripe")});
    auto *c = f.openCheckout(cartJson(Json::array({courseLine(1, "Ledgers", 199)})), gateways);
    QVERIFY(c);
    Screen s(QStringLiteral("commerce/CheckoutPage.qml"), c);
    QVERIFY(s.page);
    // No tile has been pressed yet, so "manual" is chosen only because it comes first in the list
    // of gateways.
    QCOMPARE(c->methodText(), QStringLiteral("manual"));
    QVERIFY(QTest::qWaitFor([&] { return s.shows(QStringLiteral("checkoutOffline")); }));
    QVERIFY(s.shows(QStringLiteral("offlineHowTo")));
    QCOMPARE(s.text(QStringLiteral("checkoutOffline"), QStringLiteral("offlineInstructions")),
             QStringLiteral("Pay to IBAN SA03"));
    // The same label later carries the picked file's name, so this text, with its asterisk for a
    // required receipt, is also what a cancelled pick must bring back.
    QCOMPARE(s.text(QStringLiteral("checkoutOffline"), QStringLiteral("offlineProofLabel")),
             QStringLiteral("Attach receipt *"));
    // The reference stops at 120 characters.
    QCOMPARE(s.in(QStringLiteral("offlineReference"), QStringLiteral("appTextFieldInput"))
                 ->property("maximumLength")
                 .toInt(),
             120);
    QCOMPARE(
        s.in(QStringLiteral("offlineNote"), QStringLiteral("appTextFieldInput"))->property("maximumLength").toInt(),
        500);

    // Set before the click, since the fake picker gives this answer when asked. Only the last part
    // of the path is shown. The test creates no such file and never pays, so nothing has to exist
    // at the path.
    f.picker->answer = QStringLiteral("/home/sara/Downloads/transfer-receipt.pdf");
    s.click(s.item(QStringLiteral("offlineProof")));
    QVERIFY(QTest::qWaitFor([&] {
        return s.text(QStringLiteral("checkoutOffline"), QStringLiteral("offlineProofLabel"))
               == QLatin1String("transfer-receipt.pdf");
    }));
    // A cancelled pick drops the chosen file.
    f.picker->answer.clear();
    s.click(s.item(QStringLiteral("offlineProof")));
    QVERIFY(QTest::qWaitFor([&] {
        return s.text(QStringLiteral("checkoutOffline"), QStringLiteral("offlineProofLabel"))
               == QLatin1String("Attach receipt *");
    }));
    // Two clicks, two questions: the button opens the picker again even when a file is already
    // chosen, and opens it only once for each click.
    QCOMPARE(f.picker->asked, 2);
    // The label alone could be reset while the old path stayed in the controller, ready to go out
    // with a payment.
    QVERIFY(!c->proofPath());

    // Another gateway hides the panel.
    s.click(s.item(QStringLiteral("gateway-stripe")));
    QVERIFY(QTest::qWaitFor([&] { return !s.shows(QStringLiteral("checkoutOffline")); }));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestShopScreens::cartTotalsAndLines()
{
    Fixture f;
    Json cart = cartJson(Json::array({courseLine(1, "Ledgers", 199), bookLine(2, 1, true), bookLine(3, 1, false, ""),
                                      bookLine(4, 3, false)}),
                         400);
    // The parts add up to the total: 380 - 0 + 20 + 0 = 400. Discount and shipping are sent as
    // zero amounts, not left out, so the hidden rows below are hidden because of the value.
    cart["subtotal"] = sar(380);
    cart["discount"] = sar(0);
    cart["coupon"] = {{"code", "WELCOME10"}};
    cart["tax"] = sar(20);
    cart["tax_name"] = "GST";
    cart["tax_rate"] = 7.5;
    cart["shipping"] = sar(0);
    f.server().on("GET", "/api/v1/cart", Reply::ok(cart));
    // Has to come before open(), because opening the route is what sends the request.
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::CartController>(QStringLiteral("/cart"));
    Screen s(QStringLiteral("commerce/CartPage.qml"), c);
    QVERIFY(s.page);

    QCOMPARE(s.text(QStringLiteral("cartTax"), QStringLiteral("cartTax-label")), QStringLiteral("GST (7.5%)"));
    QCOMPARE(s.text(QStringLiteral("cartTax"), QStringLiteral("cartTax-value")), QStringLiteral("SAR 20.00"));
    QVERIFY(!s.shows(QStringLiteral("cartDiscount"))); // a zero discount hides its row...
    QVERIFY(!s.shows(QStringLiteral("cartShipping")));
    // ...but the applied coupon still says what it took off.
    QCOMPARE(s.item(QStringLiteral("cartCouponApplied"))->property("text").toString(),
             QStringLiteral("WELCOME10 applied · −SAR 0.00"));
    QVERIFY(!s.shows(QStringLiteral("cartCouponField")));
    // "SAR total" is the text that came with the amount. The screen shows it as sent, where
    // formatting the number 400 itself would have given something else.
    QCOMPARE(s.text(QStringLiteral("cartTotal"), QStringLiteral("cartTotal-value")), QStringLiteral("SAR total"));
    QCOMPARE(s.item(QStringLiteral("cartCheckout"))->property("label").toString(),
             QStringLiteral("Checkout · SAR total"));

    // Quantities: a physical product always, others above 1, courses never.
    const auto quantityShown = [&](int line) {
        // False for an absent item and for a hidden one alike, so the negative checks below hold
        // whichever way the line leaves its quantity out.
        QQuickItem *q = s.in(QStringLiteral("cartLine-%1").arg(line), QStringLiteral("cartLineQuantity"));
        return q && q->isVisible();
    };
    QVERIFY(!quantityShown(1));
    QVERIFY(quantityShown(2));
    QVERIFY(!quantityShown(3));
    QVERIFY(quantityShown(4));
    QCOMPARE(s.text(QStringLiteral("cartLine-4"), QStringLiteral("cartLineQuantity")), QStringLiteral("Qty 3"));
    QCOMPARE(s.in(QStringLiteral("cartLine-3"), QStringLiteral("cartLineBadge"))->property("label").toString(),
             QStringLiteral("Store"));

    // Without a tax amount the row goes, whatever the rate.
    cart["tax"] = sar(0);
    // Only the tax amount has changed; the name "GST" and the rate 7.5 are still in the cart, so
    // the row can go only because of the amount.
    f.server().on("GET", "/api/v1/cart", Reply::ok(cart));
    kp::test::await(c->load());
    QVERIFY(QTest::qWaitFor([&] { return !s.shows(QStringLiteral("cartTax")); }));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestShopScreens::busyCoversEveryCartChange()
{
    Fixture f;
    f.server().on("GET", "/api/v1/cart",
                  Reply::ok(cartJson(Json::array({courseLine(1, "A", 199), courseLine(2, "B", 99)}))));
    // The 400 ms delay keeps the removal under way while the checks below look at the disabled
    // controls. An immediate answer could clear the busy flag before they ran.
    f.server().on("DELETE", "/api/v1/cart/items/1",
                  Reply::ok(cartJson(Json::array({courseLine(2, "B", 99)}))).after(400ms));
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::CartController>(QStringLiteral("/cart"));
    Screen s(QStringLiteral("commerce/CartPage.qml"), c);
    QVERIFY(s.page);
    // Codes come out in capitals, however they are typed.
    s.type(s.in(QStringLiteral("cartCouponField"), QStringLiteral("appTextFieldInput")), QStringLiteral("welcome10"));
    // Read from the controller, so the capitals are in the code that would be sent and not only in
    // what the field displays.
    QCOMPARE(c->coupon(), QStringLiteral("WELCOME10"));
    s.click(s.in(QStringLiteral("cartLine-1"), QStringLiteral("cartLineRemove")));
    QVERIFY(QTest::qWaitFor([c] { return c->isBusy(); }));
    QVERIFY(kp::test::waitForFrame(&s.scene->window));
    QVERIFY(!s.in(QStringLiteral("cartLine-2"), QStringLiteral("cartLineRemove"))->isEnabled());
    QVERIFY(!s.item(QStringLiteral("cartCouponApply"))->isEnabled());
    QVERIFY(!s.item(QStringLiteral("cartCouponField"))->isEnabled());
    // The checkout stays open to a press.
    QVERIFY(s.item(QStringLiteral("cartCheckout"))->property("active").toBool());
    QVERIFY(QTest::qWaitFor([c] { return !c->isBusy(); }));
    QVERIFY(QTest::qWaitFor([&] { return !s.item(QStringLiteral("cartLine-1")); }));
    QVERIFY(s.in(QStringLiteral("cartLine-2"), QStringLiteral("cartLineRemove"))->isEnabled());
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestShopScreens::looks_data()
{
    kp::test::addLookRows();
}

// Both languages and themes without a warning: the manual transfer chosen
// with the address errors shown, and a covering wallet chosen.
void TestShopScreens::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    // Language and theme are set before the fixture and the page exist, so the page is built in
    // this look from the start.
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    Fixture f;
    // The plan line brings the auto-renew notice checked below, and the cart asks for a delivery
    // address, which pay() is refused for.
    Json cart = cartJson(Json::array({planLine(1, true), bookLine(2, 2)}), 120, true);
    cart["shipping"] = sar(25);
    cart["discount"] = sar(12);
    cart["tax"] = sar(15.6);
    // The card gateway comes first and so is the one chosen for the first shot. The wallet's 150
    // covers the total of 120, so its tile can be chosen as well.
    const Json gateways = Json::array(
        {gateway("stripe", {{"label", "Credit or debit card"}}),
         gateway("wallet", {{"label", "Wallet balance"}, {"instant", true}, {"balance", 150.0}}),
         gateway("manual",
                 {{"label", "Bank transfer"},
                  {"receipt_required", true},
                  {"instructions", "حوّل المبلغ إلى الآيبان SA03 8000 0000 6080 1016 7519 واكتب رقم الطلب."}})});
    auto *c = f.openCheckout(cart, gateways);
    QVERIFY(c);
    Screen s(QStringLiteral("commerce/CheckoutPage.qml"), c, {900, 2100});
    QVERIFY(s.page);
    QVERIFY(s.shows(QStringLiteral("checkoutAutoRenew")));
    s.shoot(QStringLiteral("checkout_card_%1_%2").arg(language, theme));
    c->choose(QStringLiteral("manual"));
    c->setReference(QStringLiteral("TX-4471"));
    c->pay(); // the empty address: its errors under the fields
    QVERIFY(QTest::qWaitFor([c] { return !c->shippingErrors().isEmpty(); }));
    // The same cart showed the notice under the card gateway. With the manual transfer chosen it
    // goes, so it depends on the method as well as on the plan.
    QVERIFY(!s.shows(QStringLiteral("checkoutAutoRenew")));
    s.shoot(QStringLiteral("checkout_manual_%1_%2").arg(language, theme));
    c->choose(QStringLiteral("wallet"));
    s.shoot(QStringLiteral("checkout_wallet_%1_%2").arg(language, theme));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));

    // The empty cart, and a cart that did not load.
    f.server().on("GET", "/api/v1/cart", Reply::ok(cartJson(Json::array())));
    auto *empty = f.open<kp::CartController>(QStringLiteral("/cart"));
    QVERIFY(QTest::qWaitFor([empty] { return !empty->isLoading(); }));
    Screen e(QStringLiteral("commerce/CartPage.qml"), empty, {900, 700});
    QVERIFY(e.shows(QStringLiteral("cartEmpty")));
    e.shoot(QStringLiteral("cart_empty_%1_%2").arg(language, theme));
    // A later failed load keeps the cart on screen.
    f.server().on("GET", "/api/v1/cart", Reply::json(refusal("The academy is busy. Try again shortly."), 503));
    // The load fails with a 503, yet the earlier answer stays. The message goes to errorText(),
    // while the page keeps showing the empty cart instead of the error view.
    kp::test::await(empty->load());
    QCOMPARE(empty->errorText(), QStringLiteral("The academy is busy. Try again shortly."));
    QVERIFY(e.shows(QStringLiteral("cartEmpty")) && !e.shows(QStringLiteral("cartError")));
    // The added query makes this a different location, so the router creates a second controller,
    // as the next line confirms. Its first load meets the 503 still in place and it has no earlier
    // cart to show.
    auto *failed = f.open<kp::CartController>(QStringLiteral("/cart?again"));
    QVERIFY(failed && failed != empty);
    QVERIFY(QTest::qWaitFor([failed] { return !failed->isLoading(); }));
    Screen x(QStringLiteral("commerce/CartPage.qml"), failed, {900, 700});
    QVERIFY(x.shows(QStringLiteral("cartError")));
    x.shoot(QStringLiteral("cart_error_%1_%2").arg(language, theme));
    // The second window stayed open through the failed reload, so its warnings are collected only
    // here, together with the third one's.
    QVERIFY2(x.warnings.isEmpty(), qPrintable(x.warnings.join('\n')));
    QVERIFY2(e.warnings.isEmpty(), qPrintable(e.warnings.join('\n')));
}

// The class with Q_OBJECT is defined in this .cpp, so the generated .moc has to be included after
// it; without that the test slots would have no meta-object code to link.
QTEST_MAIN(TestShopScreens)
#include "tst_shop_screens.moc"
