// Gateways, checkout answers, orders, payment checks and the membership: what
// is read and, above all, what the client derives from it.
#include "data/models/commerce.h"
#include "data/view.h"
#include "framework/translation_table.h"

#include <QTest>

using namespace kp;
using view::row;

namespace {

// Converts the elements of a JSON array one by one and keeps their order, which the forTotal and
// pick rows depend on.
QList<Gateway> gatewaysOf(const char *json)
{
    QList<Gateway> out;
    for (const Json &g : Json::parse(json))
        out.append(Gateway::fromJson(g));
    return out;
}

// Joining the codes lets one string comparison check both which gateways are left and in what
// order. An empty list gives an empty string, as the "empty" row of forTotal expects.
QString codes(const QList<Gateway> &gateways)
{
    QStringList c;
    for (const Gateway &g : gateways)
        c.append(g.code);
    return c.join(',');
}

// Each entry pairs a field name with a function that renders that field as text. The third
// argument of a row names the entry to look at, and the fourth is the text it must give, with
// "none" for a missing value.
const view::Fields<Gateway> gatewayFields = {
    VIEW_FIELD(Gateway, code),
    VIEW_FIELD(Gateway, label),
    VIEW_FIELD(Gateway, instant),
    VIEW_FIELD(Gateway, instructions),
    VIEW_FIELD(Gateway, receiptRequired),
    VIEW_FIELD(Gateway, balance),
    VIEW_FIELD(Gateway, balanceFormatted),
    VIEW_FIELD(Gateway, hideWhenShort),
    VIEW_GETTER(Gateway, isWallet),
};

// The order entry is written by hand because the order is a nested object that may be absent. It
// is reduced to its number, or "none".
const view::Fields<CheckoutResult> checkoutFields = {
    VIEW_FIELD(CheckoutResult, status),
    VIEW_FIELD(CheckoutResult, paymentId),
    VIEW_FIELD(CheckoutResult, redirectUrl),
    VIEW_FIELD(CheckoutResult, message),
    VIEW_GETTER(CheckoutResult, completed),
    VIEW_GETTER(CheckoutResult, needsRedirect),
    {QStringLiteral("order"), [](const CheckoutResult &r) { return r.order ? r.order->orderNo : "none"; }},
};

// The getters at the end are derived from the payment map and the lines rather than read from a
// key of their own. The address is cut down to its city and the items to their count, so a row can
// compare them as short text.
const view::Fields<Order> orderFields = {
    VIEW_FIELD(Order, shippingTotal),
    VIEW_FIELD(Order, id),
    VIEW_FIELD(Order, invoiceUrl),
    VIEW_FIELD(Order, payment),
    VIEW_FIELD(Order, orderNo),
    VIEW_FIELD(Order, subtotal),
    VIEW_FIELD(Order, total),
    VIEW_FIELD(Order, baseCurrency),
    VIEW_FIELD(Order, paidCurrency),
    VIEW_FIELD(Order, paidTotal),
    VIEW_FIELD(Order, paymentStatus),
    VIEW_FIELD(Order, createdAt),
    VIEW_FIELD(Order, taxName),
    VIEW_GETTER(Order, paymentId),
    VIEW_GETTER(Order, rejectReason),
    VIEW_GETTER(Order, canPayAgain),
    VIEW_GETTER(Order, payerReference),
    VIEW_GETTER(Order, awaitingConfirmation),
    VIEW_GETTER(Order, awaitingGatewayConfirmation),
    VIEW_GETTER(Order, isPrivateSession),
    {QStringLiteral("address"), [](const Order &o) { return o.shippingAddress ? o.shippingAddress->city : "none"; }},
    {QStringLiteral("items"), [](const Order &o) { return QString::number(o.items.size()); }},
};

const view::Fields<OrderItem> orderItemFields = {
    VIEW_FIELD(OrderItem, quantity), VIEW_FIELD(OrderItem, fulfillmentStatus), VIEW_FIELD(OrderItem, trackingNumber),
    VIEW_FIELD(OrderItem, total),    VIEW_FIELD(OrderItem, membershipPlanId),  VIEW_FIELD(OrderItem, tutorBidId),
    VIEW_GETTER(OrderItem, label),   VIEW_GETTER(OrderItem, thumbnail),
};

// The outcome is worked out from the three fields above it. The order is shown by its id here, not
// by its number as in checkoutFields.
const view::Fields<PaymentCheck> checkFields = {
    VIEW_FIELD(PaymentCheck, status),
    VIEW_FIELD(PaymentCheck, check),
    VIEW_FIELD(PaymentCheck, needsRefund),
    VIEW_GETTER(PaymentCheck, outcome),
    {QStringLiteral("order"), [](const PaymentCheck &p) { return p.order ? QString::number(p.order->id) : "none"; }},
};

// This table serves two tests: membership() looks up one field per row, and membershipCopyWith()
// walks the whole table. An entry added here is therefore also compared between a membership and
// its copy.
const view::Fields<MyMembership> membershipFields = {
    VIEW_FIELD(MyMembership, id),
    VIEW_FIELD(MyMembership, status),
    VIEW_FIELD(MyMembership, isActive),
    VIEW_FIELD(MyMembership, startsAt),
    VIEW_FIELD(MyMembership, autoRenew),
    VIEW_FIELD(MyMembership, canAutoRenew),
    VIEW_FIELD(MyMembership, renewalMethod),
    VIEW_FIELD(MyMembership, renewalPrice),
    VIEW_FIELD(MyMembership, renewalCurrency),
    VIEW_FIELD(MyMembership, pastDue),
    VIEW_FIELD(MyMembership, renewUrl),
    VIEW_GETTER(MyMembership, planName),
    VIEW_GETTER(MyMembership, priceLabel),
    VIEW_GETTER(MyMembership, renewalText),
    VIEW_GETTER(MyMembership, showRenewNow),
};

} // namespace

// Qt Test runs each private slot as a test. Where a slot with the same name plus _data exists, it
// runs first and the test then runs once for each row it added, so the two names must stay in
// step.
class TestPaymentModels : public QObject {
    Q_OBJECT
private slots:
    // Qt calls this after each test function and each data row, also after a failed one. The
    // translation table is a shared instance, so an Arabic language left behind by
    // orderItemLabelsTranslated would break the English texts expected by the membership rows.
    void cleanup() { TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    // ---- gateways ----

    void gateway_data()
    {
        // The columns must be declared before the first row is added, since Qt checks row data
        // against them.
        view::columns();
        row("code and label", R"({"code": "stripe", "label": "Card"})", "label", "Card");
        // The flag is read strictly: the number 1 does not count as true.
        row("instant only for true", R"({"instant": 1})", "instant", "false");
        // A balance sent as text is trimmed and then read as a number, so " 12.5 " gives 12.5.
        // Text that is no number gives none rather than 0, a difference that covers() relies on.
        row("balance as text", R"({"balance": " 12.5 "})", "balance", "12.5");
        row("balance not a number", R"({"balance": "lots"})", "balance", "none");
        // Blank text counts as missing, but text with content is passed on with its spaces.
        // Trimming decides whether there is a value and does not change it.
        row("balance_formatted kept untrimmed", R"({"balance_formatted": " $5 "})", "balanceFormatted", " $5 ");
        row("balance_formatted blank", R"({"balance_formatted": "   "})", "balanceFormatted", "none");
        row("balance_formatted null", R"({"balance_formatted": null})", "balanceFormatted", "none");
        row("wallet", R"({"code": "wallet"})", "isWallet", "true");
        // Codes are compared with their case, so a gateway called "Wallet" gets none of the
        // wallet's balance rules.
        row("Wallet is not the wallet", R"({"code": "Wallet"})", "isWallet", "false");
        row("instructions", R"({"instructions": "Pay at the desk"})", "instructions", "Pay at the desk");
        row("receipt required", R"({"receipt_required": true})", "receiptRequired", "true");
    }
    void gateway() { view::check(gatewayFields, &Gateway::fromJson); }

    void gatewayFails_data()
    {
        // These rows carry just the JSON, because the parse itself has to fail. A null
        // balance_formatted is accepted as none, while a value of another type is refused instead
        // of being turned into text.
        view::failColumns();
        QTest::newRow("balance_formatted number") << QByteArray(R"({"balance_formatted": 5})");
        QTest::newRow("balance_formatted object") << QByteArray(R"({"balance_formatted": {}})");
    }
    void gatewayFails() { view::checkFails(&Gateway::fromJson); }

    void covers_data()
    {
        QTest::addColumn<QByteArray>("gateway");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("expected");
        // The total is 0.00005 above the balance and still counts as covered, which absorbs
        // rounding in the doubles. The "wallet short" row is 0.001 above and is refused, so the
        // tolerance lies between these two.
        QTest::newRow("wallet within tolerance")
            << QByteArray(R"({"code": "wallet", "balance": 10.0})") << 10.00005 << true;
        QTest::newRow("wallet exactly") << QByteArray(R"({"code": "wallet", "balance": 10.0})") << 10.0 << true;
        QTest::newRow("wallet short") << QByteArray(R"({"code": "wallet", "balance": 10.0})") << 10.001 << false;
        // An unknown balance counts as enough, even for a total of 1e9. The client does not rule
        // the wallet out on a figure it does not have.
        QTest::newRow("wallet without balance") << QByteArray(R"({"code": "wallet"})") << 1e9 << true;
        // The text "x" is read as no balance, so this ends in the same case as the row before.
        QTest::newRow("wallet with unreadable balance")
            << QByteArray(R"({"code": "wallet", "balance": "x"})") << 5.0 << true;
        QTest::newRow("wallet balance 0, free total")
            << QByteArray(R"({"code": "wallet", "balance": 0})") << 0.0 << true;
        // The balance is compared for the wallet alone. A card with balance 1 still covers 500.
        QTest::newRow("card with low balance") << QByteArray(R"({"code": "stripe", "balance": 1})") << 500.0 << true;
    }
    void covers()
    {
        QFETCH(QByteArray, gateway);
        QFETCH(double, total);
        QFETCH(bool, expected);
        QCOMPARE(Gateway::fromJson(Json::parse(gateway.constData())).covers(total), expected);
    }

    void forTotal_data()
    {
        QTest::addColumn<QByteArray>("gateways");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("expected");
        // A balance of 5 does not cover 20, yet being short is not enough to drop the wallet:
        // hide_when_short must be true as well.
        QTest::newRow("short wallet kept unless asked to hide")
            << QByteArray(R"([{"code": "wallet", "balance": 5, "hide_when_short": false}, {"code": "stripe"}])") << 20.0
            << "wallet,stripe";
        QTest::newRow("short wallet hidden")
            << QByteArray(R"([{"code": "wallet", "balance": 5, "hide_when_short": true}, {"code": "stripe"}])") << 20.0
            << "stripe";
        // The other half of the condition: the flag is set, but 50 covers 20, so the wallet stays,
        // and in its second place.
        QTest::newRow("covering wallet stays though it may hide")
            << QByteArray(R"([{"code": "stripe"}, {"code": "wallet", "balance": 50, "hide_when_short": true}])") << 20.0
            << "stripe,wallet";
        // The codes are deliberately not in alphabetical order, so any sorting in forTotal would
        // show.
        QTest::newRow("order kept") << QByteArray(R"([{"code": "paypal"}, {"code": "manual"}, {"code": "eps"}])") << 1.0
                                    << "paypal,manual,eps";
        QTest::newRow("empty") << QByteArray("[]") << 1.0 << "";
    }
    void forTotal()
    {
        QFETCH(QByteArray, gateways);
        QFETCH(double, total);
        QFETCH(QString, expected);
        QCOMPARE(codes(Gateway::forTotal(gatewaysOf(gateways.constData()), total)), expected);
    }

    void pick_data()
    {
        QTest::addColumn<QByteArray>("gateways");
        QTest::addColumn<QString>("current"); // "-" for none
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("expected");
        // The wallet stands first and holds 5, so the total alone decides whether it or the card
        // is the first gateway that covers.
        const QByteArray walletAndCard = R"([{"code": "wallet", "balance": 5}, {"code": "stripe"}])";
        QTest::newRow("short current wallet moves on") << walletAndCard << "wallet" << 20.0 << "stripe";
        // A current code that is not in the list is treated like no choice at all, and the first
        // covering gateway is taken.
        QTest::newRow("current not offered") << walletAndCard << "paypal" << 20.0 << "stripe";
        QTest::newRow("no current: first covering") << walletAndCard << "-" << 20.0 << "stripe";
        // With a total of 5 the wallet covers exactly and wins by its place in the list. With 20,
        // in the row above, it is passed over.
        QTest::newRow("no current: covering wallet first") << walletAndCard << "-" << 5.0 << "wallet";
        // The wallet would cover 4 too and stands first, but a current choice that still covers
        // goes before list order.
        QTest::newRow("current kept while it covers") << walletAndCard << "stripe" << 4.0 << "stripe";
        // The total is 0.00001 above the balance, so this passes through the same tolerance as
        // covers().
        QTest::newRow("current wallet kept when it covers") << walletAndCard << "wallet" << 5.00001 << "wallet";
        // When nothing covers the total the answer is none. A short wallet is not handed back as a
        // last resort, even if it was the current choice.
        QTest::newRow("only a short wallet")
            << QByteArray(R"([{"code": "wallet", "balance": 5}])") << "wallet" << 20.0 << "none";
        QTest::newRow("empty list") << QByteArray("[]") << "stripe" << 1.0 << "none";
    }
    void pick()
    {
        QFETCH(QByteArray, gateways);
        QFETCH(QString, current);
        QFETCH(double, total);
        QFETCH(QString, expected);
        // The column holds a plain string, so "-" stands in for an absent choice and is turned
        // into an empty optional here.
        const auto cur = current == QLatin1String("-") ? std::nullopt : std::optional<QString>(current);
        QCOMPARE(view::of(Gateway::pick(gatewaysOf(gateways.constData()), cur, total)), expected);
    }

    // ---- checkout answers ----

    void checkoutResult_data()
    {
        view::columns();
        row("completed", R"({"status": "completed"})", "completed", "true");
        row("Completed is not completed", R"({"status": "Completed"})", "completed", "false");
        // In JSON the escape \/ is just a slash. The raw string literal leaves the backslash in
        // place, so the parser is what resolves it.
        row("redirect with url", R"({"status": "redirect", "redirect_url": "https:\/\/pay.example/x"})",
            "needsRedirect", "true");
        // The status alone does not make a redirect: the url must be there and not be empty,
        // otherwise the client would have nowhere to go.
        row("redirect with empty url", R"({"status": "redirect", "redirect_url": ""})", "needsRedirect", "false");
        row("redirect without url", R"({"status": "redirect"})", "needsRedirect", "false");
        row("Redirect is not redirect", R"({"status": "Redirect", "redirect_url": "https:\/\/p"})", "needsRedirect",
            "false");
        row("payment id", R"({"payment_id": 42})", "paymentId", "42");
        // This id may come as a number or as text of digits. Order::paymentId is stricter and
        // gives none for text.
        row("payment id as text", R"({"payment_id": "42"})", "paymentId", "42");
        row("payment id unreadable", R"({"payment_id": "x"})", "paymentId", "none");
        row("message", R"({"message": "Nothing to pay"})", "message", "Nothing to pay");
        row("order", R"({"order": {"order_no": "A-1"}})", "order", "A-1");
        // An order of the wrong type is dropped and the rest of the answer is still read.
        row("order not an object", R"({"order": 7})", "order", "none");
        // An answer that is no object does not fail the parse. It gives the defaults, and the
        // empty status matches neither "completed" nor "redirect".
        row("not an object: empty status", R"([])", "status", "");
        row("not an object: not completed", R"("ok")", "completed", "false");
    }
    void checkoutResult() { view::check(checkoutFields, &CheckoutResult::fromJson); }

    // ---- orders ----

    void order_data()
    {
        view::columns();
        // Just the total is compared, and "99.5" as text must read as a number. The subtotal and
        // the null shipping total are there to be parsed without failing.
        row("amounts as plain numbers", R"({"total": "99.5", "subtotal": 100, "shipping_total": null})", "total",
            "99.5");
        // A missing amount becomes 0 here, not none.
        row("shipping total missing", R"({})", "shippingTotal", "0");
        row("order no as number", R"({"order_no": 1001})", "orderNo", "1001");
        row("paid currency", R"({"paid_currency": "EGP"})", "paidCurrency", "EGP");
        // The time is shown with milliseconds, and the Z marks it as UTC. Compare the starts_at
        // row of membership, where a time without a zone ends in L.
        row("created at", R"({"created_at": "2026-03-01T10:00:00Z"})", "createdAt", "2026-03-01T10:00:00.000Z");
        row("created at unreadable", R"({"created_at": "soon"})", "createdAt", "none");
        row("payment not an object", R"({"payment": [1]})", "payment", "none");
        row("shipping address", R"({"shipping_address": {"city": "Giza"}})", "address", "Giza");
        row("payment id", R"({"payment": {"id": 5}})", "paymentId", "5");
        // The fraction is cut off, not rounded: 5.9 gives 5.
        row("payment id truncated", R"({"payment": {"id": 5.9}})", "paymentId", "5");
        // The payment is kept as a map and its id is looked up by the getter, which takes numbers
        // and nothing else. Text and lists give none instead of being converted.
        row("payment id as text is none", R"({"payment": {"id": "5"}})", "paymentId", "none");
        row("payment id as list is none", R"({"payment": {"id": [5]}})", "paymentId", "none");
        // 1e300 fits no integer type, and converting such a double is undefined behaviour in C++,
        // so the range has to be checked before the conversion.
        row("payment id out of range is none", R"({"payment": {"id": 1e300}})", "paymentId", "none");
        row("payment id missing", R"({"payment": {}})", "paymentId", "none");
        row("no payment: no id", R"({})", "paymentId", "none");
        row("reject reason", R"({"payment": {"reject_reason": "Blurry receipt"}})", "rejectReason", "Blurry receipt");
        row("reject reason null", R"({"payment": {"reject_reason": null}})", "rejectReason", "none");
        row("can pay again", R"({"payment": {"can_pay_again": true}})", "canPayAgain", "true");
        // The text "true" is not the boolean true, so the client does not offer another payment on
        // it.
        row("can pay again as text", R"({"payment": {"can_pay_again": "true"}})", "canPayAgain", "false");
        row("payer reference", R"({"payment": {"payer_reference": 778}})", "payerReference", "778");
        row("awaiting confirmation", R"({"payment": {"awaiting_confirmation": true}})", "awaitingConfirmation", "true");
        row("no payment: not awaiting", R"({})", "awaitingConfirmation", "false");
        row("line count", R"({"items": [{}, {}]})", "items", "2");
    }
    void order() { view::check(orderFields, &Order::fromJson); }

    void orderFails_data()
    {
        // Items are read more strictly than the payment, where a wrong type gives none. One null
        // among the lines fails the whole order, so a line cannot go missing unnoticed.
        view::failColumns();
        QTest::newRow("items not a list") << QByteArray(R"({"items": "x"})");
        QTest::newRow("a line not an object") << QByteArray(R"({"items": [{}, null]})");
    }
    void orderFails() { view::checkFails(&Order::fromJson); }

    // The first three rows hold and the others each break one condition: a numeric payment id, the
    // exact status "pending", a gateway other than "manual", no awaiting_confirmation, and an
    // order that is neither paid nor refunded.
    void awaitingGatewayConfirmation_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("expected");
        const auto add = [](const char *name, const char *json, bool expected) {
            QTest::newRow(name) << QByteArray(json) << expected;
        };
        add("open stripe payment",
            R"({"payment_status": "unpaid", "payment": {"id": 5, "status": "pending", "gateway": "stripe"}})", true);
        // An unfamiliar payment status such as "partially" does not stop the wait, and neither
        // does a missing one, as the next row shows.
        add("any other payment status",
            R"({"payment_status": "partially", "payment": {"id": 5, "status": "pending", "gateway": "paypal"}})", true);
        add("no gateway named", R"({"payment": {"id": 5, "status": "pending"}})", true);
        add("no payment map", R"({"payment_status": "unpaid"})", false);
        add("no payment id", R"({"payment": {"status": "pending", "gateway": "stripe"}})", false);
        // The same strict id rule as in the paymentId rows applies: "5" as text counts as no id.
        add("payment id as text", R"({"payment": {"id": "5", "status": "pending", "gateway": "stripe"}})", false);
        // Payment id, status and gateway would all qualify here, so awaiting_confirmation alone
        // turns the answer to false.
        add("awaiting the academy",
            R"({"payment": {"id": 5, "status": "pending", "gateway": "stripe", "awaiting_confirmation": true}})",
            false);
        add("payment not pending", R"({"payment": {"id": 5, "status": "failed", "gateway": "stripe"}})", false);
        add("Pending is not pending", R"({"payment": {"id": 5, "status": "Pending", "gateway": "stripe"}})", false);
        add("manual gateway", R"({"payment": {"id": 5, "status": "pending", "gateway": "manual"}})", false);
        add("order paid",
            R"({"payment_status": "paid", "payment": {"id": 5, "status": "pending", "gateway": "stripe"}})", false);
        add("order refunded",
            R"({"payment_status": "refunded", "payment": {"id": 5, "status": "pending", "gateway": "stripe"}})", false);
    }
    void awaitingGatewayConfirmation()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, expected);
        QCOMPARE(Order::fromJson(Json::parse(json.constData())).awaitingGatewayConfirmation(), expected);
    }

    void isPrivateSession_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("expected");
        // A test that all lines are bookings is true of an empty list by itself, so an order
        // without lines needs its own check to give false.
        QTest::newRow("no lines") << QByteArray(R"({"items": []})") << false;
        QTest::newRow("two booking lines")
            << QByteArray(R"({"items": [{"tutor_bid_id": 1}, {"tutor_bid_id": 2}]})") << true;
        // One line of another kind is enough to make the order an ordinary one.
        QTest::newRow("one booking, one course")
            << QByteArray(R"({"items": [{"tutor_bid_id": 1}, {"course": {"title": "C"}}]})") << false;
        QTest::newRow("bid id null") << QByteArray(R"({"items": [{"tutor_bid_id": null}]})") << false;
    }
    void isPrivateSession()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, expected);
        QCOMPARE(Order::fromJson(Json::parse(json.constData())).isPrivateSession(), expected);
    }

    void orderItem_data()
    {
        view::columns();
        // The label takes the first that applies: course title, product title, membership plan,
        // private session, and last the plain "Item". The rows below go down this list.
        row("course title", R"({"course": {"title": "Tax"}, "store_product": {"title": "Book"}})", "label", "Tax");
        row("product title", R"({"store_product": {"title": "Book"}})", "label", "Book");
        // What counts is the title, not the course: a course object without one lets the product's
        // title through.
        row("course without title gives the product's", R"({"course": {}, "store_product": {"title": "Book"}})",
            "label", "Book");
        row("membership plan", R"({"membership_plan_id": 3})", "label", "Membership plan");
        row("private session", R"({"tutor_bid_id": 9})", "label", "Private session");
        row("plan before session", R"({"membership_plan_id": 3, "tutor_bid_id": 9})", "label", "Membership plan");
        row("neither", R"({})", "label", "Item");
        row("course thumbnail", R"({"course": {"thumbnail": "c.png"}, "store_product": {"thumbnail": "p.png"}})",
            "thumbnail", "c.png");
        row("product thumbnail", R"({"store_product": {"thumbnail": "p.png"}})", "thumbnail", "p.png");
        row("no thumbnail", R"({"tutor_bid_id": 9})", "thumbnail", "none");
        // The default of 1 is for a missing quantity. A 0 that was sent stays 0, as the next row
        // shows.
        row("quantity missing", R"({})", "quantity", "1");
        row("quantity 0 not clamped", R"({"quantity": 0})", "quantity", "0");
        // Empty text is folded into none, so callers have one case to handle for no fulfilment
        // status.
        row("empty fulfilment is none", R"({"fulfillment_status": ""})", "fulfillmentStatus", "none");
        row("tracking number", R"({"tracking_number": "TRK1"})", "trackingNumber", "TRK1");
        row("plan id as text", R"({"membership_plan_id": "3"})", "membershipPlanId", "3");
        row("line total", R"({"total": 12.5})", "total", "12.5");
    }
    void orderItem() { view::check(orderItemFields, &OrderItem::fromJson); }

    void orderItemLabelsTranslated()
    {
        auto *t = TranslationTable::instance();
        // The keys are the English phrases themselves. "Item" serves again as a course title in
        // the last comparison, so a title wrongly sent through the table would come out in Arabic
        // and fail.
        t->setTable(QStringLiteral("ar"), {{QStringLiteral("Item"), QStringLiteral("عنصر")},
                                           {QStringLiteral("Private session"), QStringLiteral("جلسة خاصة")}});
        t->setLanguage(QStringLiteral("ar"));
        QCOMPARE(OrderItem::fromJson(view::parse("{}")).label(), QStringLiteral("عنصر"));
        QCOMPARE(OrderItem::fromJson(view::parse(R"({"tutor_bid_id": 1})")).label(), QStringLiteral("جلسة خاصة"));
        // The server's own titles are never translated.
        QCOMPARE(OrderItem::fromJson(view::parse(R"({"course": {"title": "Item"}})")).label(), QStringLiteral("Item"));
    }

    // ---- payment checks ----

    void paymentCheck_data()
    {
        view::columns();
        // The outcome looks at a paid status first, where needs_refund turns "paid" into
        // "refund_due". After that come the failed states, and whatever is left is pending.
        row("paid", R"({"status": "paid"})", "outcome", "paid");
        row("paid, refund owed", R"({"status": "paid", "needs_refund": true})", "outcome", "refund_due");
        // A failed check counts against a payment that is still open. It does not take back one
        // already reported as paid.
        row("paid wins over a failed check", R"({"status": "paid", "check": "failed"})", "outcome", "paid");
        row("failed", R"({"status": "failed"})", "outcome", "failed");
        row("cancelled", R"({"status": "cancelled"})", "outcome", "failed");
        row("expired", R"({"status": "expired"})", "outcome", "failed");
        row("pending with failed check", R"({"status": "pending", "check": "failed"})", "outcome", "failed");
        // Of the check values shown, "failed" ends the wait; "unsupported" says nothing about the
        // payment and leaves it pending.
        row("pending, check unsupported", R"({"status": "pending", "check": "unsupported"})", "outcome", "pending");
        row("processing", R"({"status": "processing"})", "outcome", "pending");
        // A status that is not recognised, here because of its capital, is pending rather than
        // failed, so no final result is reported from an unknown word.
        row("Paid is not paid", R"({"status": "Paid"})", "outcome", "pending");
        row("status missing", R"({})", "status", "pending");
        row("status empty", R"({"status": ""})", "outcome", "pending");
        row("refund flag as text", R"({"needs_refund": "true"})", "needsRefund", "false");
        row("order", R"({"order": {"id": 8}})", "order", "8");
        row("not an object", R"(5)", "outcome", "pending");
    }
    void paymentCheck() { view::check(checkFields, &PaymentCheck::fromJson); }

    // ---- membership ----

    void membership_data()
    {
        view::columns();
        // Missing and null both give "active", but an empty string is taken as sent. The default
        // replaces an absent value, not a blank one.
        row("status missing is active", R"({})", "status", "active");
        row("status null is active", R"({"status": null})", "status", "active");
        row("empty status kept", R"({"status": ""})", "status", "");
        // The reverse of the gateway's instant flag: this one is true unless the JSON value is
        // exactly false, so the number 0 leaves the membership active.
        row("active unless false", R"({"is_active": 0})", "isActive", "true");
        row("inactive", R"({"is_active": false})", "isActive", "false");
        row("method stripe", R"({"renewal_method": "stripe"})", "renewalMethod", "stripe");
        row("method balance", R"({"renewal_method": "balance"})", "renewalMethod", "balance");
        // Methods other than "stripe" and "balance" fall back to "reminder", which promises no
        // automatic charge. The match minds case, so "Stripe" falls back too.
        row("unknown method", R"({"renewal_method": "paypal"})", "renewalMethod", "reminder");
        row("method in capitals", R"({"renewal_method": "Stripe"})", "renewalMethod", "reminder");
        row("method missing", R"({})", "renewalMethod", "reminder");
        row("price as text", R"({"renewal_price": "12.5"})", "renewalPrice", "12.5");
        row("price as text with spaces", R"({"renewal_price": " 7 "})", "renewalPrice", "7");
        row("price text not a number", R"({"renewal_price": "soon"})", "renewalPrice", "none");
        row("price number", R"({"renewal_price": 9})", "renewalPrice", "9");
        // The label puts the currency in front and writes two decimals: 9 with USD gives "USD
        // 9.00". Without a currency the bare "9.00" remains, and without a price there is no
        // label.
        row("price label with currency", R"({"renewal_price": 9, "renewal_currency": "USD"})", "priceLabel",
            "USD 9.00");
        row("price label without currency", R"({"renewal_price": 9})", "priceLabel", "9.00");
        row("no price, no label", R"({"renewal_currency": "USD"})", "priceLabel", "none");
        row("plan name", R"({"plan": {"name": "Gold"}})", "planName", "Gold");
        // A plan that is text instead of an object has no name to read, so the general word is
        // used.
        row("no plan", R"({"plan": "Gold"})", "planName", "Membership");
        row("renew url empty", R"({"renew_url": ""})", "renewUrl", "none");
        // The text has a space instead of the T and no zone. It is still read, and the closing L
        // shows that it is taken as local time.
        row("starts at", R"({"starts_at": "2026-01-01 08:00:00"})", "startsAt", "2026-01-01T08:00:00.000L");
        row("text: stripe", R"({"renewal_method": "stripe"})", "renewalText", "Renews automatically by card (Stripe)");
        // The phrase takes in the price label, so 20 with EGP reads "EGP 20.00". Without a price
        // the shorter phrase in the next row is used, so no gap is left in the sentence.
        row("text: balance with price",
            R"({"renewal_method": "balance", "renewal_price": 20, "renewal_currency": "EGP"})", "renewalText",
            "Renews from your balance if it covers EGP 20.00");
        row("text: balance without price", R"({"renewal_method": "balance"})", "renewalText",
            "Renews from your balance");
        row("text: reminder", R"({"renewal_method": "other"})", "renewalText", "We'll remind you to renew");
        // The button needs a link that is not empty, plus a reason: renewal is manual, or it is
        // automatic but past due. The rows below go through these combinations.
        row("renew now: no link", R"({"auto_renew": false})", "showRenewNow", "false");
        row("renew now: empty link", R"({"auto_renew": false, "renew_url": ""})", "showRenewNow", "false");
        row("renew now: manual renewal", R"({"auto_renew": false, "renew_url": "https:\/\/r"})", "showRenewNow",
            "true");
        row("renew now: auto and past due", R"({"auto_renew": true, "past_due": true, "renew_url": "https:\/\/r"})",
            "showRenewNow", "true");
        row("renew now: auto and current", R"({"auto_renew": true, "renew_url": "https:\/\/r"})", "showRenewNow",
            "false");
    }
    void membership() { view::check(membershipFields, &MyMembership::fromJson); }

    void membershipTextsTranslated()
    {
        auto *t = TranslationTable::instance();
        // The key holds the placeholder @price, so the phrase is looked up first and the amount
        // put in afterwards. With the amount already in it, the text would match no key.
        t->setTable(QStringLiteral("ar"), {{QStringLiteral("Renews from your balance if it covers @price"),
                                            QStringLiteral("يُجدَّد من رصيدك إن غطّى @price")},
                                           {QStringLiteral("Membership"), QStringLiteral("العضوية")}});
        t->setLanguage(QStringLiteral("ar"));
        const auto m = MyMembership::fromJson(
            view::parse(R"({"renewal_method": "balance", "renewal_price": 5, "renewal_currency": "USD"})"));
        // The amount reads left to right, isolated inside the Arabic phrase.
        QCOMPARE(m.renewalText(), QStringLiteral("يُجدَّد من رصيدك إن غطّى \u2068USD 5.00\u2069"));
        // The JSON has no plan, so this is the fallback name, and unlike a plan's own name it goes
        // through the table.
        QCOMPARE(m.planName(), QStringLiteral("العضوية"));
    }

    void membershipFromResponse_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // the id, or none
        // The membership is taken from its key in the answer, and the result is optional, so
        // having no membership is a normal answer and not a failure.
        QTest::newRow("membership object") << QByteArray(R"({"membership": {"id": 4}})") << "4";
        QTest::newRow("membership null") << QByteArray(R"({"membership": null})") << "none";
        QTest::newRow("plan without membership") << QByteArray(R"({"plan": {"name": "Gold"}})") << "none";
        QTest::newRow("membership a list") << QByteArray(R"({"membership": [{"id": 4}]})") << "none";
        // The list does contain a membership, but the answer itself must be the object. Nothing is
        // searched for inside it.
        QTest::newRow("data not an object") << QByteArray(R"([{"membership": {"id": 4}}])") << "none";
    }
    void membershipFromResponse()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const auto m = MyMembership::fromResponse(Json::parse(json.constData()));
        QCOMPARE(m ? QString::number(m->id) : QStringLiteral("none"), expected);
    }

    void membershipCopyWith()
    {
        // The adjacent literals join into one JSON text. Many values differ from what a missing
        // key would give, such as past_due true and the method "balance", so a field that copyWith
        // forgets shows up as a difference.
        const auto m = MyMembership::fromJson(view::parse(
            R"({"id": 4, "plan": {"name": "Gold"}, "status": "active", "auto_renew": false, "can_auto_renew": true,)"
            R"("renewal_method": "balance", "renewal_price": 5, "renewal_currency": "USD", "past_due": true,)"
            R"("renew_url": "https:\/\/r", "ends_at": "2026-05-01T00:00:00Z"})"));
        const MyMembership c = m.copyWith(true);
        QCOMPARE(c.autoRenew, true);
        QCOMPARE(m.autoRenew, false); // the original is left alone
        // The two skipped entries are the changed flag and the getter that depends on it. The
        // other entries must render the same for the copy as for the original.
        for (const auto &field : membershipFields)
            if (field.first != QLatin1String("autoRenew") && field.first != QLatin1String("showRenewNow"))
                QCOMPARE(field.second(c), field.second(m));
        // The end date has no entry in membershipFields, so the loop does not reach it and it is
        // compared here.
        QCOMPARE(view::of(c.endsAt), view::of(m.endsAt));
    }
};

QTEST_GUILESS_MAIN(TestPaymentModels)
#include "tst_payment_models.moc"
