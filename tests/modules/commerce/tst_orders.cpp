// The orders list and one order over the fake academy: the first page only,
// the reload after an order closes, the payment state card, the totals, the
// delivery texts, the status check's outcomes, and both screens in a real
// window.
#include "payment_fixture.h"

#include "core/widgets/theme.h"
#include "modules/commerce/orders_controller.h"
#include "modules/commerce/store_text.h"
#include "support/model_checks.h"
#include "support/screen_harness.h"

#include <QClipboard>
#include <QGuiApplication>

// Checks an order in two ways: table-driven tests call the free functions that turn an Order into
// a card name, a tone, total lines or delivery words, and the others run real controllers behind a
// router and a scripted server. OrdersFixture adds the two order routes; a test scripts its
// replies, opens a route, takes the controller from the router, waits for the answer and then
// counts requests. Replies must be scripted before the step that asks for them. The declaration
// here lets Json travel through QTest columns and QVariant.
Q_DECLARE_METATYPE(kp::Json)

using namespace payment_test;
using Screen = kp::test::ScreenHarness;

namespace {

// Starts from the fixture's order, so fields not set here keep its values. The number follows the
// id: 7 gives "KP-7". A payment left out becomes JSON null, which the card rows use for an order
// without a payment.
Json anOrder(qint64 id, const char *status, Json payment = nullptr)
{
    Json o = orderJson();
    o["id"] = id;
    o["order_no"] = "KP-" + std::to_string(id);
    o["payment_status"] = status;
    o["payment"] = std::move(payment);
    return o;
}

// The id 9 is part of the path that check() scripts and counts, /payments/9/check, so the two must
// change together.
Json gatewayPayment()
{
    return Json{{"id", 9}, {"status", "pending"}, {"gateway", "stripe"}, {"awaiting_confirmation", false}};
}

// Only the orders and last_page vary; per_page and total are fixed and need not match the array. A
// lastPage of 2 announces a further page, which lets the list test prove that it is not fetched.
Json page(const Json &orders, int lastPage)
{
    return Json{{"data", orders},
                {"pagination", {{"current_page", 1}, {"last_page", lastPage}, {"per_page", 2}, {"total", 3}}}};
}

struct OrdersFixture : Fixture {
    OrdersFixture()
    {
        // Both routes name the same page address, because the tests need just the controller that
        // each factory makes. screens() names its pages itself when it builds a Screen.
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/my-orders"), none, &kp::makeOrdersController);
        router->addRoute(QStringLiteral("/order"), none, &kp::makeOrderDetailController);
    }
    kp::OrderDetailController *openOrder(const Json &order)
    {
        // The argument is a whole kp::Order, not an id: given a bare id the controller has no
        // order, as orderWithoutRecordAsksNothing() shows. The cast gives null when another
        // controller is on top.
        router->open(QStringLiteral("/order"), QVariant::fromValue(kp::Order::fromJson(order)));
        return qobject_cast<kp::OrderDetailController *>(router->currentController());
    }
    // Counts all matching requests since the fixture was built, not since the last call, so a
    // second load is seen as 2.
    int asked(const char *method, const QString &path) const { return int(net->server->requests(method, path).size()); }
};

} // namespace

class TestOrders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // Runs before each data row too. fulfillment() leaves the shared translation table in Arabic
    // while its next row expects English, so the look has to be back to its start by then.
    void init() { kp::test::resetLook(); }

    void listIsTheFirstPageAndReloadsAfterAnOrder();
    void paymentCard_data();
    void paymentCard();
    void statusTone_data();
    void statusTone();
    void totals_data();
    void totals();
    void fulfillment_data();
    void fulfillment();
    void check_data();
    void check();
    void orderWithoutRecordAsksNothing();
    void screens();
};

void TestOrders::listIsTheFirstPageAndReloadsAfterAnOrder()
{
    OrdersFixture f;
    // Scripted before the route opens, since opening it starts the load. The reply claims two
    // pages, yet only one request may follow.
    f.server().on("GET", "/api/v1/orders", Reply::ok(page(Json::array({anOrder(7, "paid"), anOrder(6, "failed")}), 2)));
    f.router->open(QStringLiteral("/my-orders"));
    auto *c = qobject_cast<kp::OrdersController *>(f.router->currentController());
    QVERIFY(c);
    kp::test::checkModels(c);
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(c->orders().size(), 2);
    QCOMPARE(c->orders().at(1).orderNo, QStringLiteral("KP-6"));
    const auto requests = f.net->server->requests("GET", "/api/v1/orders");
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));

    // An order opens with its record; closing it reloads the list, still page 1.
    f.server().on("GET", "/api/v1/orders", Reply::ok(page(Json::array({anOrder(7, "paid")}), 2)));
    // The argument is a row, not an id: row 1 holds order 6. The server's answer was already
    // swapped for a single order, so a later drop from two rows to one can only come from a new
    // load.
    c->openOrder(1);
    auto *detail = qobject_cast<kp::OrderDetailController *>(f.router->currentController());
    QVERIFY(detail && detail->order());
    QCOMPARE(detail->order()->id, 6);
    // Opening the detail sends no list request; the second one may come only after back().
    QCOMPARE(f.asked("GET", "/api/v1/orders"), 1);
    f.router->back();
    // Waits for the new content and not for a loading flag, which could still read false before
    // the reload has begun.
    QVERIFY(Fixture::waitFor([&] { return c->orders().size() == 1; }));
    QCOMPARE(f.asked("GET", "/api/v1/orders"), 2);
    for (const auto &r : f.net->server->requests("GET", "/api/v1/orders"))
        QCOMPARE(r.query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
}

void TestOrders::paymentCard_data()
{
    QTest::addColumn<Json>("order");
    QTest::addColumn<QString>("card");
    // Both conditions hold at once here, a pending gateway payment and can_pay_again, to fix the
    // precedence: the expected card is "gateway".
    Json both = gatewayPayment();
    both["can_pay_again"] = true;
    // can_pay_again is true here as well, but awaiting_confirmation wins and gives "staff", so a
    // buyer whose transfer is being looked at is not asked to pay twice.
    Json staff{{"id", 9},
               {"status", "pending"},
               {"gateway", "manual"},
               {"awaiting_confirmation", true},
               {"can_pay_again", true}};
    Json failed{{"id", 9}, {"status", "failed"}, {"gateway", "stripe"}, {"can_pay_again", true}};
    QTest::newRow("gateway") << anOrder(1, "pending", gatewayPayment()) << "gateway";
    QTest::newRow("gateway over pay again") << anOrder(1, "pending", both) << "gateway";
    QTest::newRow("staff never pays again") << anOrder(1, "pending", staff) << "staff";
    QTest::newRow("failed") << anOrder(1, "failed", failed) << "payAgain";
    QTest::newRow("paid") << anOrder(1, "paid", Json{{"id", 9}, {"status", "paid"}}) << "";
    // The order is pending but has no payment record, and no card is expected: the order's status
    // alone does not bring one up.
    QTest::newRow("no payment") << anOrder(1, "pending") << "";
}

void TestOrders::paymentCard()
{
    QFETCH(Json, order);
    QFETCH(QString, card);
    QCOMPARE(kp::orderPaymentCard(kp::Order::fromJson(order)), card);
}

void TestOrders::statusTone_data()
{
    // The list and the detail share every tone but one: a failed order is "danger" in the list and
    // "warning" in the detail. The second argument of orderStatusTone() selects the detail.
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("detail");
    QTest::newRow("paid") << "paid"
                          << "success"
                          << "success";
    QTest::newRow("failed") << "failed"
                            << "danger"
                            << "warning";
    QTest::newRow("refunded") << "refunded"
                              << "warning"
                              << "warning";
    QTest::newRow("pending") << "pending"
                             << "warning"
                             << "warning";
}

void TestOrders::statusTone()
{
    QFETCH(QString, status);
    QFETCH(QString, list);
    QFETCH(QString, detail);
    QCOMPARE(kp::orderStatusTone(status, false), list);
    QCOMPARE(kp::orderStatusTone(status, true), detail);
}

void TestOrders::totals_data()
{
    QTest::addColumn<Json>("changes");
    QTest::addColumn<QStringList>("lines"); // kind=value, label when there is one
    // A tax name without a tax amount adds no line, and a paid currency equal to the order's own
    // adds no "paidIn" line.
    QTest::newRow("plain, paid in the same currency")
        << Json{{"subtotal", 100}, {"total", 100}, {"paid_currency", "SAR"}, {"paid_total", 100}, {"tax_name", "VAT"}}
        << QStringList{"subtotal=SAR 100.00", "total=SAR 100.00"};
    // The amounts add up: 200 - 20 + 15 = 195, 15% of that is 29.25, and the total is 224.25. The
    // discount carries the minus sign U+2212, not a hyphen, so a plain "-" would fail the
    // comparison. "paidIn" appears because USD differs from SAR.
    QTest::newRow("every line") << Json{{"subtotal", 200},        {"discount", 20},        {"shipping_total", 15},
                                        {"tax", 29.25},           {"tax_name", "VAT 15%"}, {"total", 224.25},
                                        {"paid_currency", "USD"}, {"paid_total", 59.8}}
                                << QStringList{"subtotal=SAR 200.00", "discount=\u2212SAR 20.00",
                                               "shipping=SAR 15.00",  "tax=SAR 29.25 VAT 15%",
                                               "total=SAR 224.25",    "paidIn=USD 59.80"};
    QTest::newRow("tax without a name") << Json{{"subtotal", 10}, {"tax", 1.5}, {"total", 11.5}}
                                        << QStringList{"subtotal=SAR 10.00", "tax=SAR 1.50", "total=SAR 11.50"};
}

void TestOrders::totals()
{
    QFETCH(Json, changes);
    QFETCH(QStringList, lines);
    Json raw = orderJson();
    // Clears what the base order may bring, so that a row shows only the optional lines it asks
    // for. paid_currency is erased and not emptied, which makes it absent.
    raw["discount"] = 0;
    raw["tax"] = 0;
    raw["shipping_total"] = 0;
    raw.erase("paid_currency");
    for (const auto &[key, value] : changes.items())
        raw[key] = value;
    QStringList shown;
    // Lines are joined in the order returned, so the comparison covers their sequence as well as
    // their text. A label is added after a space only when there is one.
    for (const kp::OrderTotalLine &line : kp::orderTotalLines(kp::Order::fromJson(raw)))
        shown << line.kind + "=" + line.value + (line.label.isEmpty() ? QString() : " " + line.label);
    QCOMPARE(shown, lines);
}

void TestOrders::fulfillment_data()
{
    QTest::addColumn<QVariant>("status"); // invalid: none
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tone");
    QTest::newRow("shipped") << QVariant("shipped") << "Shipped"
                             << "info";
    QTest::newRow("delivered") << QVariant("delivered") << "Delivered"
                               << "success";
    QTest::newRow("cancelled") << QVariant("cancelled") << "Cancelled"
                               << "danger";
    QTest::newRow("processing") << QVariant("processing") << "Preparing"
                                << "warning";
    // Matching is case-sensitive: "Shipped" is not "shipped" and falls back to "Preparing", the
    // same result as for a missing state.
    QTest::newRow("capitalised word") << QVariant("Shipped") << "Preparing"
                                      << "warning";
    QTest::newRow("none") << QVariant() << "Preparing"
                          << "warning";
}

void TestOrders::fulfillment()
{
    QFETCH(QVariant, status);
    QFETCH(QString, label);
    QFETCH(QString, tone);
    // An invalid QVariant becomes nullopt, so a missing state reaches the functions as missing and
    // not as an empty string.
    const std::optional<QString> word = status.isValid() ? std::optional<QString>(status.toString()) : std::nullopt;
    QCOMPARE(kp::fulfillmentLabel(word), label);
    QCOMPARE(kp::fulfillmentTone(word), tone);
    // The table is shared by the whole process. The same call must now give another word, which
    // shows that the label is looked up on each call and not kept from the first one.
    kp::TranslationTable::instance()->setLanguage(QStringLiteral("ar"));
    QVERIFY(kp::fulfillmentLabel(word) != label); // translated
}

void TestOrders::check_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<Json>("answer");
    QTest::addColumn<QString>("toast"); // empty: none
    QTest::addColumn<bool>("errorToast");
    QTest::addColumn<bool>("reloads");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("paid") << 200 << Json{{"status", "paid"}, {"check", "paid"}}
                          << "Payment confirmed — your order is complete." << false << true << true;
    // needs_refund changes the wording although the status is still "paid"; the toast is not an
    // error and the order reloads as usual.
    QTest::newRow("refund due") << 200 << Json{{"status", "paid"}, {"needs_refund", true}, {"check", "paid"}}
                                << "Payment received — refund on the way" << false << true << true;
    QTest::newRow("failed") << 200 << Json{{"status", "failed"}, {"check", "failed"}}
                            << "The gateway reports that this payment was not completed." << true << true << true;
    QTest::newRow("cancelled") << 200 << Json{{"status", "cancelled"}, {"check", "cancelled"}}
                               << "The gateway reports that this payment was not completed." << true << true << true;
    // Nothing was settled, so there is no toast and no reload, but the check was answered and its
    // time is recorded.
    QTest::newRow("pending") << 200 << Json{{"status", "pending"}, {"check", "pending"}} << "" << false << false
                             << true;
    // The server's own "Too Many Attempts." is not shown; the app has its own text for 429. A
    // refused check records no time.
    QTest::newRow("too many") << 429 << Json{{"success", false}, {"message", "Too Many Attempts."}}
                              << "You have checked several times already. Please try again in a minute." << true
                              << false << false;
}

void TestOrders::check()
{
    QFETCH(int, status);
    QFETCH(Json, answer);
    QFETCH(QString, toast);
    QFETCH(bool, errorToast);
    QFETCH(bool, reloads);
    QFETCH(bool, recorded);

    OrdersFixture f;
    const Json shown = anOrder(41, "pending", gatewayPayment());
    f.server().on("POST", "/api/v1/payments/9/check", status == 200 ? Reply::ok(answer) : Reply::json(answer, status));
    // The fresh order is paid in every row, even where the check says "failed", and has its own
    // number. So "KP-41-fresh" and the missing card show that the screen displays the reloaded
    // record and not a guess made from the check's answer.
    Json fresh = anOrder(41, "paid", Json{{"id", 9}, {"status", "paid"}});
    fresh["order_no"] = "KP-41-fresh";
    f.server().on("GET", "/api/v1/orders/41", Reply::ok(fresh));
    kp::OrderDetailController *c = f.openOrder(shown);
    QVERIFY(c);
    QCOMPARE(c->paymentCard(), QStringLiteral("gateway"));

    // isChecking() must be true as soon as check() returns, before any reply; the second call
    // relies on it to be ignored.
    c->check();
    QVERIFY(c->isChecking());
    c->check(); // a second tap while the first runs sends nothing
    QVERIFY(Fixture::waitFor([&] { return !c->isChecking(); }));
    QCOMPARE(f.asked("POST", "/api/v1/payments/9/check"), 1);
    // A settled check also causes one bootstrap. The comparisons below do not wait, so the fresh
    // order has to be in place by the time that count reaches 1.
    if (reloads)
        QVERIFY(Fixture::waitFor([&] { return f.bootstraps() == 1; }));
    QCOMPARE(f.asked("GET", "/api/v1/orders/41"), reloads ? 1 : 0);
    QCOMPARE(c->orderNo(), reloads ? QStringLiteral("KP-41-fresh") : QStringLiteral("KP-41"));
    QCOMPARE(c->paymentCard(), reloads ? QString() : QStringLiteral("gateway"));
    QCOMPARE(f.overlays->isToastVisible(), !toast.isEmpty());
    if (!toast.isEmpty()) {
        QCOMPARE(f.overlays->toastText(), toast);
        QCOMPARE(f.overlays->isToastError(), errorToast);
    }
    QCOMPARE(c->checkedAt().has_value(), recorded);
    QCOMPARE(c->isUnsupported(), false);
}

void TestOrders::orderWithoutRecordAsksNothing()
{
    OrdersFixture f;
    // A bare id is not enough: the controller does not fetch the order by it but shows an error.
    f.router->open(QStringLiteral("/order"), 41);
    auto *c = qobject_cast<kp::OrderDetailController *>(f.router->currentController());
    QVERIFY(c && !c->hasOrder());
    QCOMPARE(c->errorText(), QStringLiteral("This order could not be opened."));
    // Each action has to return early without an order. The path shows that payAgain() did not
    // navigate, the empty request list that nothing was sent, not even a load on opening, and the
    // launcher that no invoice was opened.
    c->check();
    c->payAgain();
    c->openInvoice();
    QCOMPARE(f.router->currentPath(), QStringLiteral("/order"));
    QVERIFY(f.net->server->requests().isEmpty());
    QVERIFY(f.launcher->asked.isEmpty());
}

// The list shows the failed order red, its detail amber; the detail holds
// one card, the lines with their delivery state, and copies a tracking
// number.
void TestOrders::screens()
{
    OrdersFixture f;
    Json failed = anOrder(6, "failed", Json{{"id", 8}, {"status", "failed"}, {"can_pay_again", true}});
    // The two items differ on purpose: a course with quantity 1 and no delivery state, and a
    // printed product with quantity 2, a state and a tracking number. The detail must show the
    // extra parts for the second only.
    failed["items"] = Json::array({Json{{"course", {{"title", "Cost Accounting"}}}, {"total", 100}, {"quantity", 1}},
                                   Json{{"store_product", {{"title", "Printed ledger"}}},
                                        {"total", 52.5},
                                        {"quantity", 2},
                                        {"fulfillment_status", "shipped"},
                                        {"tracking_number", "TRK-77"}}});
    failed["shipping_address"] = Json{
        {"name", "Sara"}, {"phone", "0500"}, {"address", "1 King Road"}, {"city", "Riyadh"}, {"note", "Ring twice"}};
    failed["invoice_url"] = "https://academy.test/invoices/6.pdf";
    f.server().on("GET", "/api/v1/orders", Reply::ok(page(Json::array({anOrder(7, "paid"), failed}), 1)));
    kp::test::holdReplies(f.server());
    f.router->open(QStringLiteral("/my-orders"));
    auto *c = qobject_cast<kp::OrdersController *>(f.router->currentController());
    {
        // The enclosing block destroys the list's Screen before the detail opens, so each page has
        // its own harness and its own list of warnings.
        Screen s(QStringLiteral("commerce/OrdersPage.qml"), c);
        QVERIFY(s.page);
        QQuickItem *card = s.item("orderCard1");
        QVERIFY(card);
        // The summary counts lines, not pieces: quantities 1 and 2 make three pieces but "2
        // items". Only the part before the first " · " is compared.
        QCOMPARE(kp::test::findItem(card, "orderSummary")->property("text").toString().section(" · ", 0, 0),
                 QStringLiteral("2 items"));
        QCOMPARE(kp::test::findItem(card, "orderStatus")->property("label").toString(), QStringLiteral("Failed"));
        QCOMPARE(kp::test::findItem(card, "orderStatus")->property("color").value<QColor>(), kp::Theme().dangerColor());
        QCOMPARE(
            kp::test::findItem(s.item("orderCard0"), "orderSummary")->property("text").toString().section(" · ", 0, 0),
            QStringLiteral("1 item"));
        QVERIFY(s.warnings.isEmpty());
    }

    kp::OrderDetailController *d = f.openOrder(failed);
    Screen s(QStringLiteral("commerce/OrderDetailPage.qml"), d);
    QVERIFY(s.page);
    QCOMPARE(s.item("orderDetailStatus")->property("color").value<QColor>(), kp::Theme().warningColor());
    QVERIFY(s.shows("orderPayAgainCard"));
    QVERIFY(!s.shows("awaitingConfirmationCard"));
    QVERIFY(!s.shows("orderAwaitingStaff"));
    QQuickItem *plain = s.item("orderItemCard0");
    QQuickItem *printed = s.item("orderItemCard1");
    QVERIFY(plain && printed);
    // A quantity of 1 is not worth showing. The delivery part stays hidden for a course, although
    // fulfillmentLabel() would have a word for a missing state.
    QVERIFY(!kp::test::findItem(plain, "orderItemQuantity")->isVisible());
    QVERIFY(!kp::test::findItem(plain, "orderItemDelivery")->isVisible());
    QCOMPARE(kp::test::findItem(printed, "orderItemQuantity")->property("text").toString(), QStringLiteral("Qty 2"));
    QCOMPARE(kp::test::findItem(printed, "fulfillmentBadge")->property("label").toString(), QStringLiteral("Shipped"));
    QCOMPARE(kp::test::findItem(printed, "orderItemTotal")->property("text").toString(), QStringLiteral("SAR 52.50"));
    QVERIFY(s.shows("orderAddress"));
    QCOMPARE(s.item("orderAddressNote")->property("text").toString(), QStringLiteral("Ring twice"));

    // A known text goes in first, so a tracking number left on the clipboard by an earlier run
    // cannot make the check pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    s.click(kp::test::findItem(printed, "trackingNumber"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("TRK-77"));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Tracking number copied"));

    s.click(s.item("orderInvoice"));
    QCOMPARE(f.launcher->opened, QStringList{"https://academy.test/invoices/6.pdf"});
    // Comes last because it puts another route on top of the order.
    s.click(s.item("orderPayAgain"));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/pay-order"));
    QVERIFY(s.warnings.isEmpty());
}

// The class with Q_OBJECT is declared in this .cpp, so its .moc has to be included after it.
QTEST_MAIN(TestOrders)
#include "tst_orders.moc"
