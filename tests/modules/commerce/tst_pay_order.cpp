// Paying an existing order over the fake academy: only the gateways are
// loaded, the order's total decides what covers it, the requests carry the
// method alone (JSON) or the transfer's fields (multipart), and the answer
// or refusal leads where it should. Without an Order nothing is sent.
#include "payment_fixture.h"

#include "data/models/payment_return.h"
#include "framework/route_args.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

using namespace payment_test;

namespace {

// Takes PayOrderController from a list of gateways to the screen that follows payment. open() is
// the common way in: it scripts the gateways, lays the routes below, opens /pay-order and waits
// until loading ends. A test then chooses or fills in what it needs and calls pay(), having
// scripted the reply for order 77 beforehand. Results are read from the recorded requests, the
// toast and the route stack. Rows that hold JSON carry it as text and parse it in the test, as
// Json is not declared a metatype here.
Json gateway(const char *code, Json extra = Json::object())
{
    Json g = {{"code", code}, {"label", code}};
    g.update(extra);
    return g;
}

// The errors key is left out altogether when none are given, so the body has no "errors": null.
Json refusal(const char *message, const Json &errors = nullptr)
{
    Json body = {{"success", false}, {"message", message}};
    if (!errors.is_null())
        body["errors"] = errors;
    return body;
}

// The id 77 is written into the pay paths of the tests, and the default total of 401.35 is what
// the wallet balances are measured against.
Json payable(double total = 401.35)
{
    Json o = orderJson();
    o["id"] = 77;
    o["order_no"] = "KP-77";
    o["total"] = total;
    return o;
}

// Bottom route first, so the last entry is the screen on top.
QStringList stack(kp::Router *router)
{
    QStringList paths;
    for (const kp::Route &r : router->routes())
        paths << r.path;
    return paths;
}

} // namespace

// open() returns null when another controller is on top or when loading takes longer than ten
// seconds. By default /shell and /orders lie below the payment screen, so a test can see which
// route is left when it closes.
class TestPayOrder : public QObject {
    Q_OBJECT
    kp::PayOrderController *open(Fixture &f, const Json &gateways, const QVariant &argument,
                                 const QStringList &below = {QStringLiteral("/shell"), QStringLiteral("/orders")})
    {
        f.server().on("GET", "/api/v1/checkout/gateways", Reply::ok(gateways));
        // Drops whatever an earlier call left on the stack, so withoutOrder() can call open()
        // several times on one fixture.
        f.router->clearAndOpen(below.first());
        for (const QString &route : below.mid(1))
            f.router->open(route);
        f.router->open(QStringLiteral("/pay-order"), argument);
        auto *c = qobject_cast<kp::PayOrderController *>(f.router->currentController());
        if (c && !QTest::qWaitFor([c] { return !c->isLoading(); }, 10000))
            return nullptr;
        return c;
    }
    // Wraps a typed kp::Order, the one form of argument that the controller accepts in these
    // tests; withoutOrder() covers others.
    static QVariant orderArgument(const Json &raw = payable()) { return QVariant::fromValue(kp::Order::fromJson(raw)); }

private slots:
    void withoutOrder();
    void gatewaysForTheOrderTotal();
    void loadFailsThenRetry();
    void checksBeforeSending_data();
    void checksBeforeSending();
    void jsonRedirect();
    void manualMultipart();
    void answers_data();
    void answers();
    void refusals_data();
    void refusals();
};

void TestPayOrder::withoutOrder()
{
    Fixture f;
    // No argument, an id as text and a map with an id: none of them holds a kp::Order, so each
    // must end in the same error.
    for (const QVariant &argument : {QVariant(), QVariant(QStringLiteral("77")), QVariant(QVariantMap{{"id", 77}})}) {
        kp::PayOrderController *c = open(f, Json::array({gateway("stripe")}), argument);
        QVERIFY(c);
        QVERIFY(!c->isLoading());
        QVERIFY(!c->hasOrder());
        QCOMPARE(c->errorText(), QStringLiteral("This order could not be opened."));
        c->choose(QStringLiteral("stripe"));
        c->pay();
        QVERIFY(!c->isPaying());
    }
    // Checked after all three rounds. Even the gateways that open() scripted were not asked for,
    // so the controller looks at its argument before it loads.
    QCOMPARE(f.server().requests().size(), 0);
}

void TestPayOrder::gatewaysForTheOrderTotal()
{
    {
        Fixture f;
        // A wallet short of the total by 0.001 hides; the tolerance is 0.0001.
        const Json gateways = Json::array({gateway("wallet", {{"balance", 401.349}, {"hide_when_short", true}}),
                                           gateway("stripe"), gateway("manual", {{"receipt_required", true}})});
        kp::PayOrderController *c = open(f, gateways, orderArgument());
        QCOMPARE(f.server().requests().size(), 1);
        QCOMPARE(f.server().requests().first().path, QStringLiteral("/api/v1/checkout/gateways"));
        QCOMPARE(c->shown().size(), 2);
        // No choose() was called: the first method left on show is preselected. The wallet comes
        // first in the answer but is hidden, so it is stripe.
        QCOMPARE(c->methodText(), QStringLiteral("stripe"));
        QCOMPARE(c->amountDue(), QStringLiteral("SAR 401.35"));
        // The total is built from the order, with amount and converted equal. formatted is empty,
        // so the "SAR 401.35" above was not taken from it.
        const kp::Money total = c->total();
        QCOMPARE(total.amount, 401.35);
        QCOMPARE(total.converted, 401.35);
        QCOMPARE(total.currency, QStringLiteral("SAR"));
        QVERIFY(total.formatted.isEmpty());
    }
    // Only a short wallet: nothing to choose, and "Pay now" stays off.
    Fixture g;
    // A balance of 10 against 401.35 hides the only method. pay() then has nothing to send and
    // must return without a request.
    kp::PayOrderController *d =
        open(g, Json::array({gateway("wallet", {{"balance", 10.0}, {"hide_when_short", true}})}), orderArgument());
    QCOMPARE(d->shown().size(), 0);
    QVERIFY(!d->hasMethod());
    d->pay();
    QCOMPARE(g.server().requests("POST", "/api/v1/orders/77/pay").size(), 0);
}

void TestPayOrder::loadFailsThenRetry()
{
    Fixture f;
    // Answers the first request only; the lasting reply that open() sets afterwards does not
    // replace it and serves the retry.
    f.server().once("GET", "/api/v1/checkout/gateways", Reply::json(refusal("Gateways are down"), 503));
    kp::PayOrderController *c = open(f, Json::array({gateway("stripe")}), orderArgument());
    QCOMPARE(c->errorText(), QStringLiteral("Gateways are down"));
    c->reload();
    // Waits for both signs, because the error may clear when the retry starts, before the gateways
    // have arrived.
    QVERIFY(Fixture::waitFor([&] { return c->errorText().isEmpty() && c->shown().size() == 1; }));
    QVERIFY(!c->isLoading());
}

void TestPayOrder::checksBeforeSending_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("proof");
    QTest::addColumn<QString>("toast");
    // This wallet has no hide_when_short, so with 100 against 401.35 it can still be chosen, and
    // the refusal comes only in pay().
    QTest::newRow("wallet short") << "wallet"
                                  << ""
                                  << ""
                                  << "Not enough balance for this order";
    // Five characters with the spaces but three without: the length is judged after trimming. A
    // receipt is given, so the reference is the only thing wrong.
    QTest::newRow("reference of three") << "manual"
                                        << " ab1 "
                                        << "/tmp/r.png"
                                        << "Enter the transaction ID from your payment";
    QTest::newRow("receipt missing") << "manual"
                                     << "TX-1234"
                                     << ""
                                     << "Attach your payment receipt";
}

void TestPayOrder::checksBeforeSending()
{
    QFETCH(QString, method);
    QFETCH(QString, reference);
    QFETCH(QString, proof);
    QFETCH(QString, toast);
    Fixture f;
    const Json gateways =
        Json::array({gateway("wallet", {{"balance", 100.0}}), gateway("manual", {{"receipt_required", true}})});
    kp::PayOrderController *c = open(f, gateways, orderArgument());
    c->choose(method);
    c->setReference(reference);
    // The picker's answer has to be set before pickProof() asks for it. The path arrives later,
    // and paying before that would test the missing receipt instead.
    if (!proof.isEmpty()) {
        f.picker->answer = proof;
        c->pickProof();
        QVERIFY(Fixture::waitFor([&] { return !c->proofPathText().isEmpty(); }));
    }
    c->pay();
    QVERIFY(Fixture::waitFor([&] { return f.overlays->isToastVisible(); }));
    QCOMPARE(f.overlays->toastText(), toast);
    QVERIFY(f.overlays->isToastError());
    QCOMPARE(f.server().requests("POST", "/api/v1/orders/77/pay").size(), 0);
}

void TestPayOrder::jsonRedirect()
{
    Fixture f;
    f.server().on(
        "POST", "/api/v1/orders/77/pay",
        Reply::ok({{"status", "redirect"}, {"payment_id", 31}, {"redirect_url", "https://pay.example.com/s/31"}}));
    kp::PayOrderController *c = open(f, Json::array({gateway("stripe")}), orderArgument());
    // stripe is the only gateway and is already selected, so no choose() is needed. isPaying()
    // must be true at once, before the reply.
    c->pay();
    QVERIFY(c->isPaying());
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QStringLiteral("/payment-web"); }));
    const auto sent = f.server().requests("POST", "/api/v1/orders/77/pay");
    QCOMPARE(sent.size(), 1);
    // Compares the whole body, so an extra key, such as an empty reference, would fail the test.
    QCOMPARE(QString::fromUtf8(sent.first().body), QStringLiteral(R"({"payment_method":"stripe"})"));
    QCOMPARE(stack(f.router), (QStringList{"/shell", "/orders", "/payment-web"})); // replaced itself
    const QVariantMap a = kp::routeargs::map(f.router->currentArguments());
    QCOMPARE(a.value("url").toString(), QStringLiteral("https://pay.example.com/s/31"));
    QCOMPARE(a.value("payment_id").toLongLong(), 31);
    QCOMPARE(f.launcher->asked, QStringList{"https://pay.example.com/s/31"}); // the hand-off opened the page
    QVERIFY(Fixture::waitFor([&] { return f.bootstraps() == 1; }));
}

void TestPayOrder::manualMultipart()
{
    QTemporaryDir dir;
    const QString receipt = dir.filePath(QStringLiteral("receipt.png"));
    QFile file(receipt);
    // A real file is needed because its bytes are compared in the upload below. Closing it flushes
    // them to disk, and the directory must outlive the request, as QTemporaryDir removes it when
    // destroyed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PNGDATA");
    file.close();
    Fixture f;
    f.server().on("POST", "/api/v1/orders/77/pay", Reply::ok({{"status", "pending"}, {"payment_id", 32}}));
    kp::PayOrderController *c =
        open(f, Json::array({gateway("manual", {{"receipt_required", true}})}), orderArgument());
    QCOMPARE(c->methodText(), QStringLiteral("manual"));
    // Both texts have spaces around them; the parts sent must come without them.
    c->setReference(QStringLiteral("  TX-99881  "));
    c->setNote(QStringLiteral(" paid from Al Rajhi "));
    f.picker->answer = receipt;
    c->pickProof();
    QVERIFY(Fixture::waitFor([&] { return c->proofPathText() == receipt; }));
    c->pay();
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QStringLiteral("/orders"); }));
    const auto sent = f.server().requests("POST", "/api/v1/orders/77/pay");
    QCOMPARE(sent.size(), 1);
    const QList<kp::academy::MultipartPart> parts = sent.first().parts();
    QStringList names;
    for (const auto &p : parts)
        names << p.name;
    // The comparison fixes the number and order of the parts, so the indexes below are valid only
    // after it has passed.
    QCOMPARE(names, (QStringList{"payment_method", "payer_reference", "payer_note", "proof"}));
    QCOMPARE(parts[0].content, QByteArray("manual"));
    QCOMPARE(parts[1].content, QByteArray("TX-99881"));
    QCOMPARE(parts[2].content, QByteArray("paid from Al Rajhi"));
    // Only the file's name is sent, not the temporary path it was picked from.
    QCOMPARE(parts[3].filename.value_or(QString()), QStringLiteral("receipt.png"));
    QCOMPARE(parts[3].content, QByteArray("PNGDATA"));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Submitted — waiting for confirmation"));
}

void TestPayOrder::answers_data()
{
    QTest::addColumn<QString>("answer_");
    QTest::addColumn<QStringList>("below");
    // This column gives answers() a local variable named stack that hides the helper, which is why
    // the helper is called there as ::stack.
    QTest::addColumn<QStringList>("stack");
    QTest::addColumn<QString>("toast");
    const QStringList orders{"/shell", "/orders"};
    // The result screen takes the place of /pay-order, so going back from it leads to the orders
    // and not to a second payment.
    QTest::newRow("completed") << QString::fromStdString(
        Json{{"status", "completed"}, {"payment_id", 33}, {"order", payable()}}.dump())
                               << orders << QStringList{"/shell", "/orders", "/payment-result"} << "";
    // With /bookings below, a pending answer closes that screen as well and ends at /shell; in
    // manualMultipart() the same status ends at /orders.
    QTest::newRow("pending from the bookings")
        << QString::fromStdString(Json{{"status", "pending"}, {"message", "Transfer received"}}.dump())
        << QStringList{"/shell", "/bookings"} << QStringList{"/shell"} << "Transfer received";
    // An empty address counts as a failed start: the screen stays open and the app shows its own
    // text, as the answer has no message.
    QTest::newRow("redirect without an address")
        << QString::fromStdString(Json{{"status", "redirect"}, {"redirect_url", ""}}.dump()) << orders
        << QStringList{"/shell", "/orders", "/pay-order"} << "Payment could not be started";
    QTest::newRow("an unknown answer with a message")
        << QString::fromStdString(Json{{"status", "failed"}, {"message", "Card blocked"}}.dump()) << orders
        << QStringList{"/shell", "/orders", "/pay-order"} << "Card blocked";
}

void TestPayOrder::answers()
{
    QFETCH(QString, answer_);
    const Json answer = Json::parse(answer_.toStdString());
    QFETCH(QStringList, below);
    QFETCH(QStringList, stack);
    QFETCH(QString, toast);
    Fixture f;
    f.server().on("POST", "/api/v1/orders/77/pay", Reply::ok(answer));
    f.server().on("GET", "/api/v1/payments/33", Reply::ok(payment("paid")));
    // The answer may close the screen: its controller is gone then.
    const QPointer<kp::PayOrderController> c = open(f, Json::array({gateway("stripe")}), orderArgument(), below);
    c->pay();
    // Any of three endings will do: the controller is gone, the route has changed, or the screen
    // stayed and the request is finished. !c comes first so that a destroyed controller is never
    // used, and the request count keeps the wait from ending before anything was sent.
    QVERIFY(Fixture::waitFor([&] {
        return !c || f.router->currentPath() != QStringLiteral("/pay-order")
               || (f.server().requests("POST", "/api/v1/orders/77/pay").size() == 1 && !c->isPaying());
    }));
    QVERIFY(Fixture::waitFor([&] { return ::stack(f.router) == stack; }));
    if (!toast.isEmpty())
        QCOMPARE(f.overlays->toastText(), toast);
    if (answer["status"] == "completed") {
        // The result screen is handed a typed PaymentReturn, not a map as /payment-web is.
        // confirmedInApp marks a result that came from the pay answer and not from a gateway's
        // return address.
        const auto back = kp::routeargs::record<kp::PaymentReturn>(f.router->currentArguments());
        QVERIFY(back);
        QCOMPARE(back->status, QStringLiteral("success"));
        QVERIFY(back->confirmedInApp);
        auto *result = qobject_cast<kp::PaymentResultController *>(f.router->currentController());
        QCOMPARE(result->view(), QStringLiteral("paid")); // the app's own answer
    }
}

void TestPayOrder::refusals_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errors_");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("top");
    // checkout_again is what sends the buyer to the cart; the next row has the same 409 without it
    // and stays on the payment screen.
    QTest::newRow("409 check out again") << 409 << QString::fromStdString(Json{{"checkout_again", true}}.dump())
                                         << "Already paid"
                                         << "/cart";
    QTest::newRow("409 without it") << 409 << QString::fromStdString(Json{{"order", {"Already paid"}}}.dump())
                                    << "Already paid"
                                    << "/pay-order";
    // The body's message is "Already paid" in every row, so "Method disabled" shows that the first
    // field error goes before the message.
    QTest::newRow("422 first error") << 422
                                     << QString::fromStdString(Json{{"payment_method", {"Method disabled"}}}.dump())
                                     << "Method disabled"
                                     << "/pay-order";
}

void TestPayOrder::refusals()
{
    QFETCH(int, status);
    QFETCH(QString, errors_);
    const Json errors = Json::parse(errors_.toStdString());
    QFETCH(QString, toast);
    QFETCH(QString, top);
    Fixture f;
    f.server().on("POST", "/api/v1/orders/77/pay", Reply::json(refusal("Already paid", errors), status));
    // This manual gateway does not require a receipt, so a reference of seven characters is enough
    // to get past the checks and reach the server.
    kp::PayOrderController *c = open(f, Json::array({gateway("manual")}), orderArgument());
    c->setReference(QStringLiteral("TX-1234"));
    c->pay();
    QVERIFY(Fixture::waitFor([&] { return f.overlays->isToastVisible(); }));
    QCOMPARE(f.overlays->toastText(), toast);
    QVERIFY(f.overlays->isToastError());
    // Read right after the toast appears, without another wait, so a move to /cart has to be done
    // by then.
    QCOMPARE(f.router->currentPath(), top);
    // The controller is used only while its screen is still on top; after the move to /cart it may
    // no longer exist.
    if (top == QLatin1String("/pay-order")) {
        QVERIFY(!c->isPaying());
        QCOMPARE(c->reference(), QStringLiteral("TX-1234")); // kept for another try
    }
}

QTEST_MAIN(TestPayOrder)
#include "tst_pay_order.moc"
