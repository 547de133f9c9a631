// The cart and the checkout over the fake academy: what each action sends
// (method, path, body and its key order, multipart parts), the checks that
// stop a payment before anything is sent, and where the answer leads.
#include "shop_fixture.h"

#include "core/network/api_exception.h"
#include "data/models/payment_return.h"
#include "framework/route_args.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Test data columns keep their cells by meta type, so Json has to be declared to Qt for
// addColumn<Json> and QFETCH(Json, ...) to carry it. The macro belongs at global scope, ahead of
// the functions that use the type.
Q_DECLARE_METATYPE(kp::Json)

using namespace shop_test;
using namespace std::chrono_literals;

namespace {

// Callers compare the raw text instead of a parsed object, so key order, spacing and surplus keys
// all count in the comparison.
QString bodyText(const Request &r)
{
    return QString::fromUtf8(r.body);
}

// Keeps the order of sending and repeats a name that was sent twice, so one list comparison
// catches a missing, surplus, doubled or misplaced part.
QStringList partNames(const Request &r)
{
    QStringList names;
    for (const auto &part : r.parts())
        names << part.name;
    return names;
}

// The first part with the name wins. The marker keeps a part that was not sent apart from one sent
// with no content, which would otherwise both read as an empty string.
QString partText(const Request &r, const QString &name)
{
    for (const auto &part : r.parts())
        if (part.name == name)
            return QString::fromUtf8(part.content);
    return QStringLiteral("<absent>");
}

// Two entries are untidy on purpose. The name has blanks around it that must be gone in the
// request but stay in the field, and the postcode is blanks alone, which must be left out of the
// request. Country and note are not touched.
void typeAddress(kp::CheckoutController *c)
{
    c->setShippingField(QStringLiteral("name"), QStringLiteral(" Sara "));
    c->setShippingField(QStringLiteral("phone"), QStringLiteral("+966500"));
    c->setShippingField(QStringLiteral("address"), QStringLiteral("King Fahd Rd 12"));
    c->setShippingField(QStringLiteral("city"), QStringLiteral("Riyadh"));
    c->setShippingField(QStringLiteral("postcode"), QStringLiteral("   "));
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot once per row of its "_data" partner.
// Each test function builds its own Fixture, so routes, recorded requests, toasts and the route
// stack do not carry over from one row to the next.
class TestShopControllers : public QObject {
    Q_OBJECT
private slots:
    void cartChangesAnswerTheWholeCart();
    void cartRunsOneChangeAtATime();
    void cartRefusalKeepsTheCart();
    void browseLeavesTheCart();
    void payChecksInOrder_data();
    void payChecksInOrder();
    void requestForms_data();
    void requestForms();
    void resultRouting_data();
    void resultRouting();
    void serverAddressErrorsGoUnderTheirFields();
    void prefillOnlyIntoEmptyFields();
    void gatewaysForTheTotal();
};

// The GET route goes on answering two lines while the coupon answer holds one. A row count of 1
// afterwards therefore proves that the model was filled from the coupon answer and not by loading
// the cart again.
void TestShopControllers::cartChangesAnswerTheWholeCart()
{
    Fixture f;
    f.server().on("GET", "/api/v1/cart",
                  Reply::ok(cartJson(Json::array({courseLine(1, "A", 199), courseLine(2, "B", 99)}))));
    f.server().on("POST", "/api/v1/cart/coupon", Reply::ok(cartJson(Json::array({courseLine(1, "A", 199)}))));
    auto *c = f.open<kp::CartController>(QStringLiteral("/cart"));
    QVERIFY(c);
    // The two lines come with an asynchronous load, so counting rows before it ends would test an
    // unfinished cart.
    QVERIFY(QTest::qWaitFor([c] { return !c->isLoading(); }));
    QCOMPARE(c->itemsModel()->rowCount(), 2);

    // Blanks only: nothing is sent and nothing is said.
    c->setCoupon(QStringLiteral("   "));
    kp::test::await(c->applyCoupon());
    QCOMPARE(f.server().requests("POST", "/api/v1/cart/coupon").size(), 0);
    QVERIFY(!f.overlays->isToastVisible());

    c->setCoupon(QStringLiteral("  WELCOME10 "));
    kp::test::await(c->applyCoupon());
    // Exactly one request in the log also proves that the earlier attempt with blanks did not go
    // out late.
    const auto sent = f.server().requests("POST", "/api/v1/cart/coupon");
    QCOMPARE(sent.size(), 1);
    // The code is trimmed for the request alone: "  WELCOME10 " is sent as "WELCOME10", while the
    // field is later found with its blanks.
    QCOMPARE(bodyText(sent.first()), QStringLiteral(R"({"code":"WELCOME10"})"));
    // The answer replaces the cart; the field keeps its text; the counters follow.
    QCOMPARE(c->itemsModel()->rowCount(), 1);
    QCOMPARE(c->coupon(), QStringLiteral("  WELCOME10 "));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Coupon applied"));
    QVERIFY(!f.overlays->isToastError());
    // The refresh of the counters is a request of its own and may start after applyCoupon() has
    // finished, so it is waited for instead of checked at once.
    QVERIFY(QTest::qWaitFor([&f] { return f.server().requests("GET", "/api/v1/me/bootstrap").size() == 1; }));
}

// While one change waits for its answer, further ones are dropped, not queued: after the
// controller is idle again, the log shows none of the three calls made in between.
void TestShopControllers::cartRunsOneChangeAtATime()
{
    Fixture f;
    f.server().on("GET", "/api/v1/cart",
                  Reply::ok(cartJson(Json::array({courseLine(1, "A", 199), courseLine(2, "B", 99)}))));
    // The removal answers late; anything pressed meanwhile must not race it.
    f.server().on("DELETE", "/api/v1/cart/items/1",
                  Reply::ok(cartJson(Json::array({courseLine(2, "B", 99)}))).after(300ms));
    // This answer still holds both lines. If the coupon were sent during the removal and its
    // answer came last, course 1 would return and the final row count would be 2.
    f.server().on("POST", "/api/v1/cart/coupon",
                  Reply::ok(cartJson(Json::array({courseLine(1, "A", 199), courseLine(2, "B", 99)}))));
    auto *c = f.open<kp::CartController>(QStringLiteral("/cart"));
    QVERIFY(QTest::qWaitFor([c] { return !c->isLoading(); }));
    // Attached after the load, so that it counts the signals of the actions below and nothing from
    // opening the screen.
    QSignalSpy busy(c, &kp::CartController::busyChanged);

    // Not awaited, since the calls that follow must fall inside the 300 ms wait. The busy flag has
    // to be up when removeLine() returns; if it rose later, from the event loop, the next call
    // would slip past the guard.
    c->removeLine(1);
    QVERIFY(c->isBusy());
    c->setCoupon(QStringLiteral("WELCOME10"));
    c->apply();
    c->dropCoupon();
    c->removeLine(2);
    QVERIFY(QTest::qWaitFor([c] { return !c->isBusy(); }));
    // One signal for going busy and one for becoming idle. A dropped call that still touched the
    // flag would add to the count.
    QCOMPARE(busy.size(), 2);
    QCOMPARE(f.server().requests("DELETE", "/api/v1/cart/items/1").size(), 1);
    QCOMPARE(f.server().requests("DELETE", "/api/v1/cart/items/2").size(), 0);
    QCOMPARE(f.server().requests("POST", "/api/v1/cart/coupon").size(), 0);
    QCOMPARE(f.server().requests("DELETE", "/api/v1/cart/coupon").size(), 0);
    // The removed line stays removed.
    QCOMPARE(c->itemsModel()->rowCount(), 1);
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Removed"));
}

// A refused coupon reports its reason and changes nothing else: the line stays, the controller is
// free for the next change, and the counters are not fetched.
void TestShopControllers::cartRefusalKeepsTheCart()
{
    Fixture f;
    f.server().on("GET", "/api/v1/cart", Reply::ok(cartJson(Json::array({courseLine(1, "A", 199)}))));
    f.server().on(
        "POST", "/api/v1/cart/coupon",
        Reply::json(refusal("The given data was invalid.", {{"code", Json::array({"This coupon has expired."})}}),
                    422));
    auto *c = f.open<kp::CartController>(QStringLiteral("/cart"));
    QVERIFY(QTest::qWaitFor([c] { return !c->isLoading(); }));
    c->setCoupon(QStringLiteral("OLD"));
    kp::test::await(c->applyCoupon());
    // The answer carries a general message and one for the "code" field. The field's message is
    // shown because it tells the user what is wrong.
    QCOMPARE(f.overlays->toastText(), QStringLiteral("This coupon has expired."));
    QVERIFY(f.overlays->isToastError());
    QCOMPARE(c->itemsModel()->rowCount(), 1);
    QVERIFY(!c->isBusy());
    QCOMPARE(f.server().requests("GET", "/api/v1/me/bootstrap").size(), 0);
}

// Browsing takes the cart off the route stack. One step back from "/explore" gives "/home"; with
// an ordinary push it would give "/cart".
void TestShopControllers::browseLeavesTheCart()
{
    Fixture f;
    f.server().on("GET", "/api/v1/cart", Reply::ok(cartJson(Json::array())));
    auto *c = f.open<kp::CartController>(QStringLiteral("/cart"));
    QVERIFY(QTest::qWaitFor([c] { return !c->isLoading(); }));
    // A loaded cart without lines still counts as a cart, so hasCart() must not be derived from
    // the number of lines.
    QVERIFY(c->hasCart());
    c->browse();
    QCOMPARE(f.router->currentPath(), QStringLiteral("/explore"));
    f.router->back();
    QCOMPARE(f.router->currentPath(), QStringLiteral("/home"));
}

// Rows break more than one rule where that is possible, so the toast shows which check comes
// first. The order that results is method, address, then wallet balance, and for a manual payment
// the reference before the receipt.
void TestShopControllers::payChecksInOrder_data()
{
    QTest::addColumn<Json>("cart");
    QTest::addColumn<Json>("gateways");
    QTest::addColumn<QString>("method"); // chosen after the load; empty keeps the pick
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("address");  // the address typed in full
    QTest::addColumn<QString>("toast"); // empty: nothing is said

    // The total lies a thousandth above the wallet's 100.0, which is enough to refuse it. The book
    // cart passes true as its third argument and is the one that asks for an address; the plain
    // cart pays without.
    const Json book = cartJson(Json::array({bookLine(1)}), 100.001, true);
    const Json plain = cartJson(Json::array({courseLine(1, "A", 100.001)}), 100.001);
    const Json shortWallet = gateway("wallet", {{"balance", 100.0}});
    const Json manual = gateway("manual", {{"receipt_required", true}});

    // With no gateways there is nothing the load could pick, and pay() returns without a toast.
    QTest::newRow("no method") << plain << Json::array() << ""
                               << "" << false << "";
    // The wallet is short here as well, yet the address message must win.
    QTest::newRow("address before everything") << book << Json::array({shortWallet}) << "wallet"
                                               << "" << false << "Enter your delivery address";
    // The load does not pick a short wallet by itself, so the row chooses it by name. pay() has to
    // check the balance again and may not rely on the choice having been possible.
    QTest::newRow("wallet short by 0.001") << book << Json::array({shortWallet, gateway("stripe")}) << "wallet"
                                           << "" << true << "Not enough balance for this order";
    // Length is measured after trimming: "  abc  " has seven characters but counts as three and is
    // refused. The required receipt is missing too, so this also puts the reference first.
    QTest::newRow("reference of three and blanks")
        << plain << Json::array({manual}) << ""
        << "  abc  " << false << "Enter the transaction ID from your payment";
    // Four characters are enough for the reference, so the check moves on to the receipt.
    QTest::newRow("receipt missing") << plain << Json::array({manual}) << ""
                                     << "abcd" << false << "Attach your payment receipt";
}

void TestShopControllers::payChecksInOrder()
{
    QFETCH(Json, cart);
    QFETCH(Json, gateways);
    QFETCH(QString, method);
    QFETCH(QString, reference);
    QFETCH(bool, address);
    QFETCH(QString, toast);
    Fixture f;
    auto *c = f.openCheckout(cart, gateways);
    QVERIFY(c);
    // Rows without a method rely on the pick made during the load, which for the manual rows is
    // the single gateway offered.
    if (!method.isEmpty())
        c->choose(method);
    c->setReference(reference);
    if (address)
        typeAddress(c);
    // The results are read right after the call, with no wait. The checks must therefore finish
    // inside pay() itself, before control goes back to the event loop.
    c->pay();
    QCOMPARE(f.overlays->isToastVisible(), !toast.isEmpty());
    if (!toast.isEmpty()) {
        QCOMPARE(f.overlays->toastText(), toast);
        QVERIFY(f.overlays->isToastError());
    }
    QVERIFY(!c->isPaying());
    // QVariantMap sorts its keys, hence the alphabetical list. Country, postcode and note are not
    // in it, so they may stay empty.
    if (toast == QLatin1String("Enter your delivery address"))
        QCOMPARE(c->shippingErrors().keys(), (QStringList{"address", "city", "name", "phone"}));
    QCOMPARE(f.checkouts().size(), 0);
}

// Every row fills in the address and the reference, whether its request may carry them or not. The
// expected bodies thus show what is left out as much as what is sent.
void TestShopControllers::requestForms_data()
{
    QTest::addColumn<Json>("cart");
    QTest::addColumn<Json>("gateways");
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("autoRenew");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("receipt");
    QTest::addColumn<QString>("json");      // the JSON body; empty for a multipart form
    QTest::addColumn<QStringList>("parts"); // the multipart parts in order

    const Json renewableBook = cartJson(Json::array({planLine(1, true), bookLine(2)}), 588, true);
    const Json fixedPlan = cartJson(Json::array({planLine(1, false)}), 499);
    // The receipt is optional here, so the two manual rows differ by the user's choice and not by
    // a rule of the gateway.
    const Json gateways = Json::array({gateway("stripe"), gateway("manual", {{"receipt_required", false}})});

    // The typed reference is missing because a card payment does not send it, and the postcode
    // because it was blank. The name arrives trimmed.
    QTest::newRow("card, renewable plan, address")
        << renewableBook << gateways << "stripe" << true << "" << false
        << R"({"payment_method":"stripe","auto_renew":true,"shipping":{"name":"Sara","phone":"+966500","address":"King Fahd Rd 12","city":"Riyadh"}})"
        << QStringList();
    // Auto-renew is switched on and an address typed, but this cart has neither a renewable plan
    // nor goods to deliver, so both keys are dropped.
    QTest::newRow("card, plan not renewable: no auto-renew key")
        << fixedPlan << gateways << "stripe" << true << "" << false << R"({"payment_method":"stripe"})"
        << QStringList();
    // The note of blanks gives no "payer_note" part. Auto-renew is on and the plan renewable, yet
    // the manual form has no part for it. The file comes last.
    QTest::newRow("manual with receipt and address")
        << renewableBook << gateways << "manual" << true << "   " << true << ""
        << QStringList{"payment_method",    "payer_reference", "shipping[name]", "shipping[phone]",
                       "shipping[address]", "shipping[city]",  "proof"};
    QTest::newRow("manual, optional receipt left out, a note")
        << fixedPlan << gateways << "manual" << false << " from Sara " << false << ""
        << QStringList{"payment_method", "payer_reference", "payer_note"};
}

// Fills in the whole form the same way for each row, pays once, and then compares either the JSON
// text or the multipart parts.
void TestShopControllers::requestForms()
{
    QFETCH(Json, cart);
    QFETCH(Json, gateways);
    QFETCH(QString, method);
    QFETCH(bool, autoRenew);
    QFETCH(QString, note);
    QFETCH(bool, receipt);
    QFETCH(QString, json);
    QFETCH(QStringList, parts);
    Fixture f;
    QTemporaryDir dir;
    const QString receiptPath = dir.filePath(QStringLiteral("receipt.png"));
    {
        // The inner block ends the file's life before the upload: its destructor flushes and
        // closes it, so the bytes are on disk when the controller reads them.
        QFile file(receiptPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("PNG-bytes");
    }
    f.server().on("POST", "/api/v1/checkout", Reply::ok(Json{{"status", "completed"}, {"payment_id", 1}}));
    auto *c = f.openCheckout(cart, gateways);
    QVERIFY(c);
    c->choose(method);
    c->setAutoRenew(autoRenew);
    c->setReference(QStringLiteral("  TX-991 "));
    c->setNote(note);
    typeAddress(c);
    if (receipt) {
        // The fake picker hands back this path in place of a dialog and records the filter it was
        // asked for, which is checked below for WebP images.
        f.picker->answer = receiptPath;
        kp::test::await(c->chooseProof());
        QCOMPARE(f.picker->filters.size(), 1);
        QVERIFY(f.picker->filters.first().contains(QStringLiteral("*.webp")));
    }
    c->pay();
    // pay() returns before the request has reached the fake server, so the log is polled.
    QVERIFY(QTest::qWaitFor([&f] { return f.checkouts().size() == 1; }));
    const Request sent = f.checkouts().first();
    // An empty "json" cell marks a multipart row. The JSON rows are done after the body
    // comparison, as they have no parts to look at.
    if (!json.isEmpty()) {
        QCOMPARE(bodyText(sent), json);
        return;
    }
    QCOMPARE(partNames(sent), parts);
    QCOMPARE(partText(sent, QStringLiteral("payment_method")), QStringLiteral("manual"));
    QCOMPARE(partText(sent, QStringLiteral("payer_reference")), QStringLiteral("TX-991"));
    // A missing note was already settled by the list of names, so its text is read just where the
    // row expects one.
    if (parts.contains(QStringLiteral("payer_note")))
        QCOMPARE(partText(sent, QStringLiteral("payer_note")), QStringLiteral("from Sara"));
    if (receipt) {
        QCOMPARE(partText(sent, QStringLiteral("proof")), QStringLiteral("PNG-bytes"));
        // The upload carries the bare file name, not the path in the temporary directory.
        QCOMPARE(sent.parts().last().filename.value_or(QString()), QStringLiteral("receipt.png"));
        QCOMPARE(partText(sent, QStringLiteral("shipping[name]")), QStringLiteral("Sara"));
    }
}

// Two rows leave out what the answer would normally bring, and one has a status the app does not
// know. None of them may leave the user without a next step.
void TestShopControllers::resultRouting_data()
{
    QTest::addColumn<Json>("answer");
    QTest::addColumn<bool>("ordersBelow"); // "/orders" sits under the cart
    QTest::addColumn<QString>("top");      // the route on top afterwards
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("error");

    const Json order = {{"id", 12}, {"order_no", "KP-12"}, {"total", 199.0}};
    QTest::newRow("completed") << Json{{"status", "completed"}, {"payment_id", 77}, {"order", order}} << false
                               << "/payment-result"
                               << "" << false;
    // A completed payment reaches the result screen even when the server names neither payment nor
    // order; both are then absent from the record.
    QTest::newRow("completed without order or payment") << Json{{"status", "completed"}} << false << "/payment-result"
                                                        << "" << false;
    QTest::newRow("redirect") << Json{{"status", "redirect"},
                                      {"payment_id", 78},
                                      {"redirect_url", "https://pay.example/78"}}
                              << false << "/payment-web"
                              << "" << false;
    // An empty address counts as none: opening the payment page with it would lead nowhere, so the
    // checkout stays and reports an error.
    QTest::newRow("redirect without address")
        << Json{{"status", "redirect"}, {"redirect_url", ""}} << false << "/checkout"
        << "Payment could not be started" << true;
    // Pending goes back to "/orders" if that route is on the stack, past the cart and the
    // checkout. The server's message replaces the built-in text.
    QTest::newRow("pending back to the orders")
        << Json{{"status", "pending"}, {"message", "We will confirm soon."}} << true << "/orders"
        << "We will confirm soon." << false;
    QTest::newRow("pending back to the first route") << Json{{"status", "pending"}} << false << "/home"
                                                     << "Submitted — waiting for confirmation" << false;
    // The status is unknown, so the answer is treated as a failure: the checkout stays on top and
    // the server's message is shown as an error.
    QTest::newRow("unknown answer") << Json{{"status", "hold"}, {"message", "Try later."}} << false << "/checkout"
                                    << "Try later." << true;
}

// The stack is built from the bottom up: the first route, "/orders" if the row wants it, the cart,
// then the checkout. Where the payment leads depends on what lies below, so the order of these
// opens matters.
void TestShopControllers::resultRouting()
{
    QFETCH(Json, answer);
    QFETCH(bool, ordersBelow);
    QFETCH(QString, top);
    QFETCH(QString, toast);
    QFETCH(bool, error);
    Fixture f;
    if (ordersBelow)
        f.router->open(QStringLiteral("/orders"));
    f.server().on("GET", "/api/v1/cart", Reply::ok(cartJson(Json::array({courseLine(1, "A", 199)}))));
    f.router->open(QStringLiteral("/cart"));
    f.server().on("POST", "/api/v1/checkout", Reply::ok(answer));
    auto *c = f.openCheckout(cartJson(Json::array({courseLine(1, "A", 199)})), Json::array({gateway("stripe")}));
    QVERIFY(c);
    // The one gateway offered was picked by the load, so pay() needs no choose() here.
    QCOMPARE(c->methodText(), QStringLiteral("stripe"));
    c->pay();
    QVERIFY(QTest::qWaitFor([&f] { return f.checkouts().size() == 1; }));
    // Route change and toast may come in either order, so both are awaited together. Rows without
    // a toast wait for the route alone.
    QVERIFY(QTest::qWaitFor(
        [&] { return f.router->currentPath() == top && (toast.isEmpty() || f.overlays->isToastVisible()); }));
    if (!toast.isEmpty()) {
        QCOMPARE(f.overlays->toastText(), toast);
        QCOMPARE(f.overlays->isToastError(), error);
    }
    const QVariantMap arguments = kp::routeargs::map(f.router->currentArguments());
    if (top == QLatin1String("/payment-result")) {
        // The checkout was replaced: back leads to the cart, not to it.
        QCOMPARE(f.router->routes().at(f.router->depth() - 2).path, QStringLiteral("/cart"));
        // The screen's record, not a map anyone could write.
        const auto back = kp::routeargs::record<kp::PaymentReturn>(f.router->currentArguments());
        QVERIFY(back);
        // The server's "completed" is translated: the result screen is given "success".
        QCOMPARE(back->status, QStringLiteral("success"));
        QCOMPARE(back->confirmedInApp, true);
        // One flag serves both fields because the rows for this screen have payment and order
        // together or not at all.
        const bool withOrder = answer.contains("order");
        QCOMPARE(back->paymentId.has_value(), withOrder);
        QCOMPARE(back->order.has_value(), withOrder);
        if (withOrder) {
            QCOMPARE(back->paymentId, std::optional<qint64>(77));
            QCOMPARE(back->order->orderNo, QStringLiteral("KP-12"));
        }
    } else if (top == QLatin1String("/payment-web")) {
        QCOMPARE(arguments.value(QStringLiteral("url")).toString(), QStringLiteral("https://pay.example/78"));
        // integer() gives an optional, so a missing or unreadable id cannot pass for a number.
        QCOMPARE(kp::routeargs::integer(arguments.value(QStringLiteral("payment_id"))), std::optional<qint64>(78));
    }
    // On the rows that stay here the user must be able to try again, so the paying flag has to be
    // down. The controller is touched at this point just because its route is still on top.
    if (top == QLatin1String("/checkout"))
        QVERIFY(!c->isPaying());
}

// The server names address fields with a "shipping." prefix, and the controller maps them back to
// its own field names.
void TestShopControllers::serverAddressErrorsGoUnderTheirFields()
{
    Fixture f;
    // Four shapes of error: a list, a bare string, a name without the prefix, and an empty list.
    // The bare "city" must be ignored, or its text could take the place of the one for
    // "shipping.city".
    const Json errors = {{"shipping.city", Json::array({"Enter a city we deliver to."})},
                         {"shipping.phone", "The phone is not valid."},
                         {"city", Json::array({"Not an address field."})},
                         {"shipping.note", Json::array()}};
    f.server().on("POST", "/api/v1/checkout", Reply::json(refusal("The given data was invalid.", errors), 422));
    auto *c = f.openCheckout(cartJson(Json::array({bookLine(1)}), 114, true), Json::array({gateway("stripe")}));
    QVERIFY(c);
    typeAddress(c);
    c->pay();
    // The request is logged before its answer has been handled, so the end of the payment is
    // awaited as well.
    QVERIFY(QTest::qWaitFor([c, &f] { return f.checkouts().size() == 1 && !c->isPaying(); }));
    const QVariantMap expected{
        {"city", "Enter a city we deliver to."}, {"phone", "The phone is not valid."}, {"note", ""}};
    // The empty list still marks its field: "note" is present with an empty text.
    QCOMPARE(c->shippingErrors(), expected);
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Enter a city we deliver to."));
    QVERIFY(f.overlays->isToastError());
    // What was typed stays; typing clears that field's error alone.
    QCOMPARE(c->shipping().value(QStringLiteral("name")).toString(), QStringLiteral(" Sara "));
    c->setShippingField(QStringLiteral("city"), QStringLiteral("Jeddah"));
    QCOMPARE(c->shippingErrors().keys(), (QStringList{"note", "phone"}));
}

// The saved address is taken over as a whole or not at all. Text in one field is enough to keep
// the others from being filled.
void TestShopControllers::prefillOnlyIntoEmptyFields()
{
    const Json saved = {{"name", "Sara Ahmed"},
                        {"phone", "+966 50"},
                        {"address", "King Fahd Rd"},
                        {"city", "Riyadh"},
                        {"postcode", "12211"}};
    Json cart = cartJson(Json::array({bookLine(1)}), 114, true);
    cart["saved_shipping_address"] = saved;
    {
        Fixture f;
        auto *c = f.openCheckout(cart, Json::array({gateway("stripe")}));
        QVERIFY(c);
        QCOMPARE(c->shipping().value(QStringLiteral("name")).toString(), QStringLiteral("Sara Ahmed"));
        QCOMPARE(c->shipping().value(QStringLiteral("postcode")).toString(), QStringLiteral("12211"));
        // The saved address has no country; the field then reads as empty text.
        QCOMPARE(c->shipping().value(QStringLiteral("country")).toString(), QString());
        // A second load keeps what the user typed since.
        c->setShippingField(QStringLiteral("city"), QStringLiteral("Jeddah"));
        // The saved city is still "Riyadh", so "Jeddah" surviving shows that the second load did
        // not copy it again.
        kp::test::await(c->load());
        QCOMPARE(c->shipping().value(QStringLiteral("city")).toString(), QStringLiteral("Jeddah"));
    }
    {
        // Blanks typed before the cart arrived count as text: no prefill, and
        // as empty for the checks.
        Fixture f;
        // The delay leaves time to type before the cart is there. The routes are set up by hand
        // for that reason, and the screen is opened without waiting for its load.
        f.server().on("GET", "/api/v1/cart", Reply::ok(cart).after(200ms));
        f.server().on("GET", "/api/v1/checkout/gateways", Reply::ok(Json::array({gateway("stripe")})));
        auto *c = f.open<kp::CheckoutController>(QStringLiteral("/checkout"));
        QVERIFY(c);
        c->setShippingField(QStringLiteral("note"), QStringLiteral("  "));
        QVERIFY(QTest::qWaitFor([c] { return !c->isLoading(); }));
        // Two blanks in the note were enough to hold back the saved name.
        QCOMPARE(c->shipping().value(QStringLiteral("name")).toString(), QString());
        // After trimming no field has content, so there is no address to send.
        QVERIFY(!c->shippingBody());
    }
}

// Which gateways are listed and which one is picked are separate decisions, both made against the
// total of 100.001.
void TestShopControllers::gatewaysForTheTotal()
{
    Fixture f;
    // The second entry takes the code "wallet" because a balance counts for that code alone. Its
    // 50.0 is then short of the total, which makes "hide_when_short" apply.
    const Json gateways =
        Json::array({gateway("wallet", {{"balance", 100.0}}),
                     gateway("bkash", {{"code", "wallet"}, {"balance", 50.0}, {"hide_when_short", true}}),
                     gateway("stripe"), gateway("manual")});
    auto *c = f.openCheckout(cartJson(Json::array({courseLine(1, "A", 100.001)}), 100.001), gateways);
    QVERIFY(c);
    // The short wallet shows (disabled on screen) but is never chosen; the
    // one asking to be hidden is left out.
    QStringList shown;
    // Pairing the code with the balance tells the two wallets apart: "wallet/50.0" in the list
    // would mean that the hidden one got through.
    for (const kp::Gateway &g : c->shown())
        shown << g.code + QLatin1Char('/') + kp::routeargs::textForm(g.balanceVariant());
    QCOMPARE(shown, (QStringList{"wallet/100.0", "stripe/null", "manual/null"}));
    // Stripe is the first entry in the list that covers the total.
    QCOMPARE(c->methodText(), QStringLiteral("stripe"));
    QVERIFY(!c->offersAutoRenew());
}

// The class sits in a .cpp file, so the code moc generates for Q_OBJECT must be included below it;
// without that include the test does not link.
QTEST_MAIN(TestShopControllers)
#include "tst_shop_controllers.moc"
