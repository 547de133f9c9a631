/*
 * Plays the orders, the payments and the card gateway of the demo academy on top of the state that
 * demoShop() holds. The constructor seeds sample orders and registers the routes. A payment starts
 * in pay: the wallet settles at once, a manual transfer waits for staff, and a card payment sends
 * the user to the gateway pages, where decide records the choice. The app then learns the outcome
 * through paymentState, which holds it back for one poll, or through check, which tells it at once
 * but is rate-limited. Orders keep their texts in both languages and are localized only when a
 * reply is built.
 */
#include "demo_academy/demo_payments.h"
#include "demo_academy/demo_common.h"

#include "demo_academy/demo_shop.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;
using demo::idAt;
using demo::localized;
using demo::refused;

const char *const kCurrency = "SAR";
// A constant that no payment lowers. An order of 120.00 plus 18.00 tax comes to 138.00 and can be
// paid from it; one of 249.00 comes to 286.35 and cannot.
const double kWalletBalance = 150.0;
// A second status check this soon after the last one is refused, as the
// academy rate-limits asking the gateway.
const qint64 kCheckSpacingMs = 20000;

// The body takes the place of %1. A percent sign followed by a digit in the style text would be
// read as another placeholder, so percentage sizes cannot simply be added here.
QByteArray html(const QString &body)
{
    return QStringLiteral(
               "<!doctype html><html><head><meta charset=\"utf-8\"><title>Demo Pay</title>"
               "<style>body{font-family:sans-serif;max-width:420px;margin:48px auto;padding:0 16px;color:#0f172a}"
               "a.b{display:block;margin:10px 0;padding:12px;border-radius:10px;text-align:center;"
               "text-decoration:none;color:#fff;font-weight:bold}.pay{background:#10b981}"
               ".decline{background:#ef4444}.cancel{background:#64748b}</style></head><body>%1</body></html>")
        .arg(body)
        .toUtf8();
}

// A book's cover for the printed items: a coloured board, a spine and lines
// standing for the title.
QByteArray drawCover(int seed)
{
    QImage image(300, 400, QImage::Format_ARGB32_Premultiplied);
    static const QColor boards[] = {QColor(0x1E3A8A), QColor(0x065F46), QColor(0x7C2D12), QColor(0x4C1D95)};
    const QColor board = boards[seed % 4];
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 300, 400);
    g.setColorAt(0, board);
    g.setColorAt(1, board.lighter(150));
    p.fillRect(image.rect(), g);
    p.fillRect(QRect(0, 0, 22, 400), board.darker(140));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRoundedRect(QRectF(52, 70, 200, 16), 8, 8);
    p.drawRoundedRect(QRectF(52, 100, 150, 16), 8, 8);
    p.setBrush(QColor(0xC9, 0xA2, 0x27));
    p.drawEllipse(QPointF(150, 270), 56, 56);
    // The painter has to let go of the image before it is encoded.
    p.end();
    return demo::pngBytes(image);
}

// An order's invoice as a one-page PDF.
QByteArray drawInvoice(const Json &order)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and the painter live in this inner block so that both are destroyed, painter
        // first, before the buffer is read. The end of the PDF is written only when painting ends,
        // so reading earlier would give a cut-off file.
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // Sets the scale for the fixed positions below: at 96 dots per inch an A4 page is about
        // 794 units wide, so the amounts at 560 and the rule ending at 700 fit across it.
        pdf.setResolution(96);
        pdf.setTitle(QStringLiteral("Invoice"));
        QPainter p(&pdf);
        QFont font = p.font();
        font.setPixelSize(28);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QPointF(60, 90), QStringLiteral("Kavim Plus — Invoice · فاتورة"));
        font.setPixelSize(16);
        font.setBold(false);
        p.setFont(font);
        const QString currency = QString::fromStdString(order.value("base_currency", std::string(kCurrency)));
        const auto money = [&currency](double v) { return currency + QStringLiteral(" ") + QString::number(v, 'f', 2); };
        double y = 150;
        p.drawText(QPointF(60, y), QStringLiteral("Order %1").arg(QString::fromStdString(order.value("order_no", ""))));
        y += 40;
        for (const Json &item : order.value("items", Json::array())) {
            // Stays as it is for a line that is neither a course nor a store product, such as a
            // membership plan.
            std::string title = "Item";
            for (const char *kind : {"course", "store_product"})
                if (item.contains(kind) && item[kind].is_object() && item[kind].contains("title")) {
                    const Json &t = item[kind]["title"];
                    // A title is either plain text or an object with one text per language; the
                    // invoice takes the English one.
                    title = t.is_string() ? t.get<std::string>() : t.value("en", "Item");
                }
            p.drawText(QPointF(60, y), QString::fromStdString(title));
            p.drawText(QPointF(560, y), money(item.value("total", 0.0)));
            // The lines start at 190 and take 28 each, so five lines leave y at 330, the rule is
            // drawn at 350 and the total at 384.
            y += 28;
        }
        y += 20;
        p.drawLine(QPointF(60, y), QPointF(700, y));
        y += 34;
        font.setBold(true);
        p.setFont(font);
        p.drawText(QPointF(60, y), QStringLiteral("Total"));
        p.drawText(QPointF(560, y), money(order.value("total", 0.0)));
    }
    return buffer.data();
}

} // namespace

// The orders are seeded before any route exists, so no request sees the shop half filled. The
// handlers capture this, so the object must stay in place for as long as the server can call them.
DemoPayments::DemoPayments(AcademyServer &server, SignedIn signedIn) : m_server(server), m_signedIn(std::move(signedIn))
{
    seed();
    // Wraps a handler so that a request that is not signed in gets a 401 and never reaches it. It
    // takes pointers to non-const methods only; orders and order are const, so their routes make
    // the same test themselves.
    const auto signedInOnly = [this](Reply (DemoPayments::*handler)(const Request &)) {
        return [this, handler](const Request &r) {
            return m_signedIn(r) ? (this->*handler)(r) : refused(401, "Unauthenticated.");
        };
    };
    m_server.on("GET", QStringLiteral("/api/v1/orders"),
                [this](const Request &r) { return m_signedIn(r) ? orders(r) : refused(401, "Unauthenticated."); });
    m_server.on("GET", QStringLiteral("/api/v1/orders/*"),
                [this](const Request &r) { return m_signedIn(r) ? order(r) : refused(401, "Unauthenticated."); });
    m_server.on("POST", QStringLiteral("/api/v1/orders/*/pay"), signedInOnly(&DemoPayments::pay));
    m_server.on("GET", QStringLiteral("/api/v1/payments/*"), signedInOnly(&DemoPayments::paymentState));
    m_server.on("POST", QStringLiteral("/api/v1/payments/*/check"), signedInOnly(&DemoPayments::check));
    // What the orders link to: the covers of printed items and the invoices.
    m_server.on("GET", QStringLiteral("/demo/store/*"), [](const Request &r) {
        const QString name = r.path.section(QLatin1Char('/'), -1);
        if (!name.startsWith(QLatin1String("cover-")))
            return Reply::empty(404);
        // The number between "cover-" and the dot picks the board's colour: "cover-2.png" gives 2.
        return Reply::text(drawCover(name.mid(6).section(QLatin1Char('.'), 0, 0).toInt()), 200, "image/png");
    });
    m_server.on("GET", QStringLiteral("/demo/invoices/*"), [](const Request &r) {
        const QString name = r.path.section(QLatin1Char('/'), -1);
        // Takes the id from between the dash and the dot: "KP-12.pdf" gives 12. A name without a
        // number there gives 0.
        const long long id = name.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toLongLong();
        const Json *order = demoShop().order(id);
        if (!order || !name.endsWith(QLatin1String(".pdf")))
            return Reply::empty(404);
        // Drawn from the order as it stands at this request, so later changes to the order show in
        // its invoice.
        return Reply::text(drawInvoice(*order), 200, "application/pdf");
    });
    // The gateway's own pages: what the system browser shows.
    m_server.on("GET", QStringLiteral("/demo-gateway/*"), [this](const Request &r) { return page(r); });
    // These two routes have no sign-in test, unlike the API routes above. The path holds the
    // payment's id and then the choice, as in "/demo-gateway/7/pay".
    m_server.on("GET", QStringLiteral("/demo-gateway/*/*"), [this](const Request &r) { return decide(r); });
}

// Appends one order for each state the app has to show. Running it again would add a second set,
// since ids come from running counters and nothing is cleared first.
void DemoPayments::seed()
{
    DemoShopState &shop = demoShop();
    const std::string origin = m_server.origin().toString().toStdString();
    // Adds an order with one course line and no payment, and returns its id. The paid amount stays
    // 0 even when the status is "paid"; the blocks below fill it in.
    const auto add = [&shop](const Json &title, double price, const char *status, int daysAgo = 2) {
        const long long id = shop.nextOrder++;
        // Prices are before tax, at 15 percent: 299.00 gives 44.85 tax and a total of 343.85.
        const double tax = price * 15 / 100;
        shop.orders.push_back(
            Json{{"id", id},
                 {"order_no", "KP-" + std::to_string(id)},
                 {"subtotal", price},
                 {"discount", 0.0},
                 {"tax", tax},
                 {"total", price + tax},
                 {"paid_total", 0.0},
                 {"shipping_total", 0.0},
                 {"tax_name", {{"ar", "ضريبة القيمة المضافة"}, {"en", "VAT"}}},
                 {"base_currency", kCurrency},
                 {"paid_currency", nullptr},
                 {"payment_status", status},
                 {"created_at",
                  QDateTime::currentDateTimeUtc().addDays(-daysAgo).toString(Qt::ISODate).toStdString()},
                 {"items", Json::array({Json{{"course", {{"title", title}}}, {"total", price}, {"quantity", 1}}})},
                 {"payment", nullptr}});
        return id;
    };
    // Records a payment for a seeded order and returns that order for further changes. The
    // reference points into shop.orders, so the code below is done with it before the next add
    // appends there.
    const auto pay = [&shop](long long orderId, const char *gateway, const char *status) -> Json & {
        DemoPayment payment;
        payment.id = shop.nextPayment++;
        payment.orderId = orderId;
        payment.gateway = gateway;
        payment.status = status;
        shop.payments[payment.id] = payment;
        // The payment is already in the map when settle gets it, the same order that the pay
        // handler uses.
        shop.settle(payment);
        return *shop.order(orderId);
    };
    const auto courseLine = [&origin](const Json &title, int picture, double total) {
        return Json{{"course", {{"title", title}, {"thumbnail", origin + "/demo/images/course-" + std::to_string(picture) + ".png"}}},
                    {"total", total},
                    {"quantity", 1}};
    };
    const auto invoice = [&origin](long long id) { return origin + "/demo/invoices/KP-" + std::to_string(id) + ".pdf"; };

    // Paid in US dollars, the academy's prices being in riyals.
    const long long abroad =
        add(Json{{"ar", "تحليل القوائم المالية"}, {"en", "Financial Statement Analysis"}}, 299.0, "paid", 40);
    {
        Json &o = pay(abroad, "stripe", "paid");
        // Swaps the plain line for one with a picture. The new line is built in full before the
        // assignment, so it can take its title from the line it replaces.
        o["items"][0] = courseLine(o["items"][0]["course"]["title"], 3, 299.0);
        o["paid_currency"] = "USD";
        // Counted in paid_currency, while total stays in base_currency: 91.70 dollars paid against
        // 343.85 riyals.
        o["paid_total"] = 91.70;
        o["invoice_url"] = invoice(abroad);
    }
    // A printed book with delivery, lines of every kind and a coupon.
    const long long parcel = add(Json{{"ar", "المحاسبة المالية للمبتدئين"}, {"en", "Financial Accounting for Beginners"}},
                                 199.0, "paid", 12);
    {
        // Seeding does not go through the pay handler, so this wallet payment may exceed
        // kWalletBalance.
        Json &o = pay(parcel, "wallet", "paid");
        const auto product = [&origin](const Json &title, int cover, double total, int quantity, const char *state,
                                       const char *tracking) {
            Json line{{"store_product",
                       {{"title", title},
                        {"type", "book"},
                        {"is_physical", true},
                        {"thumbnail", origin + "/demo/store/cover-" + std::to_string(cover) + ".png"}}},
                      {"total", total},
                      {"quantity", quantity}};
            // The key is present on every product line, with null where there is no value. The
            // test is needed because a JSON string cannot be made from a null pointer.
            line["fulfillment_status"] = state ? Json(state) : Json(nullptr);
            line["tracking_number"] = tracking ? Json(tracking) : Json(nullptr);
            return line;
        };
        // Each total is for the whole line, not for one piece: 178.00 covers two books. The last
        // line has neither a course nor a product, only a plan's id.
        o["items"] = Json::array(
            {courseLine(Json{{"ar", "المحاسبة المالية للمبتدئين"}, {"en", "Financial Accounting for Beginners"}}, 1, 199.0),
             product(Json{{"ar", "كتاب مبادئ المحاسبة (نسخة مطبوعة)"}, {"en", "Principles of Accounting (printed)"}}, 1,
                     178.0, 2, "delivered", "SMSA-7741902"),
             product(Json{{"ar", "دليل الزكاة والضريبة (نسخة مطبوعة)"}, {"en", "Zakat and Tax Handbook (printed)"}}, 2,
                     95.0, 1, "shipped", "ARX-5521847"),
             product(Json{{"ar", "دفتر تمارين التكاليف"}, {"en", "Cost Accounting Workbook"}}, 3, 45.0, 1, "processing",
                     nullptr),
             Json{{"membership_plan_id", 401}, {"total", 49.0}, {"quantity", 1}}});
        // Replaces the sums that add worked out from 199.00 alone. The lines give 199 + 178 + 95 +
        // 45 + 49 = 566.00; less 56.60 discount and plus 25.00 shipping that is 534.40; 15 percent
        // tax on it is 80.16, and the total 614.56. Whoever changes a line has to redo these by
        // hand.
        o["subtotal"] = 566.0;
        o["discount"] = 56.6;
        o["shipping_total"] = 25.0;
        o["tax"] = 80.16;
        o["total"] = 614.56;
        o["paid_total"] = 614.56;
        o["paid_currency"] = kCurrency;
        o["invoice_url"] = invoice(parcel);
        o["shipping_address"] = Json{{"name", {{"ar", "سلمى العتيبي"}, {"en", "Salma Al-Otaibi"}}},
                                     {"phone", "+966 50 123 4567"},
                                     {"address", {{"ar", "شارع الملك فهد، حي العليا"}, {"en", "King Fahd Road, Al Olaya"}}},
                                     {"city", {{"ar", "الرياض"}, {"en", "Riyadh"}}},
                                     {"postcode", "12214"},
                                     {"country", {{"ar", "السعودية"}, {"en", "Saudi Arabia"}}},
                                     {"note", {{"ar", "يُرجى الاتصال قبل التوصيل"}, {"en", "Please call before delivery"}}}};
    }
    // A course bought by card whose payment the bank declined.
    const long long declined =
        add(Json{{"ar", "أساسيات المحاسبة المالية"}, {"en", "Financial Accounting Fundamentals"}}, 349.0, "failed");
    // Kept in both languages and reduced to one when the order is read. A failed order can still
    // be paid, as the pay handler turns away only paid ones.
    pay(declined, "stripe", "failed")["payment"]["reject_reason"] =
        Json{{"ar", "رفض البنك البطاقة."}, {"en", "The bank declined the card."}};
    // A bank transfer our staff have yet to confirm.
    const long long transfer = add(Json{{"ar", "إعداد القوائم المالية وفق المعايير الدولية"}, {"en", "Preparing IFRS Financial Statements"}},
                                   249.0, "pending", 1);
    {
        Json &o = pay(transfer, "manual", "pending");
        // The same two fields that the pay handler sets for a new manual transfer.
        o["payment"]["awaiting_confirmation"] = true;
        o["payment"]["payer_reference"] = "TRX-58213";
    }
    // A card payment the gateway has not confirmed yet.
    const long long open = add(Json{{"ar", "المحاسبة الإدارية واتخاذ القرار"}, {"en", "Managerial Accounting for Decisions"}},
                               279.0, "pending", 0);
    // No entry in m_progress is made here, so its status is shown as it is until a check or a
    // choice on the gateway page creates one.
    pay(open, "stripe", "pending");
    // A paid event registration still to pay.
    add(Json{{"ar", "المعيار IFRS 17 عمليًا — ورشة مباشرة"}, {"en", "IFRS 17 in practice — live workshop"}}, 120.0,
        "pending");
}

Reply DemoPayments::orders(const Request &request) const
{
    const DemoShopState &shop = demoShop();
    Json list = Json::array();
    // Orders are appended as they are made, so walking backwards lists the latest first.
    for (auto it = shop.orders.rbegin(); it != shop.orders.rend(); ++it)
        list.push_back(localized(*it, arabic(request)));
    const int count = int(list.size());
    // The whole list goes out as a single page, whatever its length; per_page does not cut it.
    return Reply::ok(
        {{"data", list}, {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 20}, {"total", count}}}});
}

Reply DemoPayments::order(const Request &request) const
{
    // Segment 4 of "/api/v1/orders/12" is the id, counting the empty text before the first slash
    // as segment 0.
    const Json *found = demoShop().order(idAt(request, 4));
    return found ? Reply::ok(localized(*found, arabic(request))) : refused(404, "Order not found.");
}

// Starts a payment for an order. Every refusal comes before the first change, so a refused request
// leaves the shop as it was and uses up no payment id. Each accepted request makes a new payment,
// so an order tried again has several.
Reply DemoPayments::pay(const Request &request)
{
    const bool ar = arabic(request);
    DemoShopState &shop = demoShop();
    const long long orderId = idAt(request, 4);
    Json *order = shop.order(orderId);
    if (!order)
        return refused(404, ar ? "الطلب غير موجود." : "Order not found.");
    std::string method;
    std::string reference;
    bool hasProof = false;
    const QList<MultipartPart> parts = request.parts();
    for (const MultipartPart &part : parts) {
        if (part.name == QLatin1String("payment_method"))
            method = part.content.toStdString();
        else if (part.name == QLatin1String("payer_reference"))
            reference = part.content.trimmed().toStdString();
        else if (part.name == QLatin1String("proof"))
            hasProof = !part.content.isEmpty();
    }
    // JSON is read only when the request has no form parts. It gives just the method, so a manual
    // transfer sent as JSON has no receipt and is refused below.
    if (parts.isEmpty()) {
        const Json body = request.json();
        // Anything but a text leaves the method empty, which ends in the refusal of unknown
        // methods instead of an exception.
        if (body.is_object() && body.contains("payment_method") && body["payment_method"].is_string())
            method = body["payment_method"].get<std::string>();
    }
    // Comes before the tests of the method, so a paid order gets this answer even when the method
    // is unknown. The flag lets the app tell this case from other refusals.
    if (order->value("payment_status", "") == "paid")
        return refused(409,
                       ar ? "هذا الطلب مدفوع بالفعل. أتمّ الشراء من جديد."
                          : "This order is already paid. Please check out again.",
                       {{"checkout_again", true}});
    const double total = order->value("total", 0.0);
    // The small margin keeps rounding in the sums from refusing an order that costs exactly the
    // balance.
    if (method == "wallet" && total > kWalletBalance + 0.0001)
        return refused(422, ar ? "رصيد المحفظة لا يكفي لهذا الطلب." : "Your wallet balance does not cover this order.");
    if (method == "manual" && !hasProof)
        return refused(422, ar ? "أرفق إيصال التحويل." : "Attach the transfer receipt.",
                       {{"proof", {ar ? "أرفق إيصال التحويل." : "Attach the transfer receipt."}}});
    // From here on the method is one of the three, which the branches below rely on.
    if (method != "stripe" && method != "wallet" && method != "manual")
        return refused(422, ar ? "طريقة الدفع غير متاحة." : "This payment method is not available.");

    DemoPayment payment;
    payment.id = shop.nextPayment++;
    payment.orderId = orderId;
    payment.gateway = method;
    // Only the wallet has its outcome at this point; the other methods keep the status a new
    // DemoPayment starts with.
    if (method == "wallet")
        payment.status = "paid";
    // The map holds a copy, so later changes to the local payment would not reach the shop.
    shop.payments[payment.id] = payment;
    shop.settle(payment);
    if (method == "wallet") {
        (*order)["paid_total"] = total;
        (*order)["paid_currency"] = kCurrency;
    }
    if (method == "manual") {
        (*order)["payment"]["awaiting_confirmation"] = true;
        (*order)["payment"]["payer_reference"] = reference;
    }
    // Taken after the last change to the order, so the reply shows the amounts and the transfer
    // fields just written.
    const Json saved = localized(*order, ar);
    if (method == "wallet")
        return Reply::ok({{"status", "completed"}, {"payment_id", payment.id}, {"order", saved}});
    if (method == "manual")
        return Reply::ok({{"status", "pending"},
                          {"payment_id", payment.id},
                          {"order", saved},
                          {"message", ar ? "استلمنا التحويل، وسيُفعَّل الطلب بعد أن يؤكده فريقنا."
                                         : "We received your transfer. The order opens once our team confirms it."}});
    // Only card payments get here. The app opens the address in the browser and asks for the
    // payment's state by its id.
    return Reply::ok({{"status", "redirect"},
                      {"payment_id", payment.id},
                      {"redirect_url", demoGatewayPage(m_server, payment.id).toStdString()},
                      {"order", saved}});
}

// Builds what the app may see of a payment. The id must exist, since at() throws otherwise; both
// callers look it up first.
Json DemoPayments::paymentView(long long paymentId, bool ar) const
{
    const DemoPayment &payment = demoShop().payments.at(paymentId);
    const auto progress = m_progress.find(paymentId);
    // After a choice on the gateway page the count is 0. The first poll makes it 1 and still reads
    // "pending"; the second makes it 2 and shows the outcome. A payment without an entry, such as
    // one from the wallet, shows its status at once.
    const bool known = progress == m_progress.end() || progress->second.pollsSinceOutcome > 1;
    Json view = {{"id", payment.id},
                 {"status", known ? payment.status : "pending"},
                 {"needs_refund", known && payment.needsRefund}};
    if (const Json *order = demoShop().order(payment.orderId))
        view["order"] = localized(*order, ar);
    return view;
}

// A read that counts: each poll after the outcome brings its showing nearer, so the method cannot
// be const. Polls while the payment is pending do not count.
Reply DemoPayments::paymentState(const Request &request)
{
    const long long id = idAt(request, 4);
    const auto payment = demoShop().payments.find(id);
    if (payment == demoShop().payments.end())
        return refused(404, "Payment not found.");
    // Uses find so that a mere poll does not create an entry, which would start holding back a
    // status that is now shown at once.
    auto progress = m_progress.find(id);
    if (progress != m_progress.end() && payment->second.status != "pending")
        ++progress->second.pollsSinceOutcome;
    return Reply::ok(paymentView(id, arabic(request)));
}

// Asks for the outcome without waiting for further polls, at most once per spacing for each
// payment.
Reply DemoPayments::check(const Request &request)
{
    const long long id = idAt(request, 4);
    const auto payment = demoShop().payments.find(id);
    if (payment == demoShop().payments.end())
        return refused(404, "Payment not found.");
    Progress &progress = m_progress[id];
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A time of 0 means no check yet. After an accepted check, one 12 seconds later is refused and
    // one 20 seconds later goes through. A refused check does not move the time, so trying too
    // early does not lengthen the wait.
    if (progress.lastCheckMs && now - progress.lastCheckMs < kCheckSpacingMs)
        return refused(429, "Too Many Attempts.");
    progress.lastCheckMs = now;
    // Staff confirm transfers, so there is no gateway to ask. The time is already noted, so these
    // checks are spaced as well.
    if (payment->second.gateway == "manual") {
        Json view = paymentView(id, arabic(request));
        view["check"] = "unsupported";
        return Reply::ok(view);
    }
    // Asking the gateway itself gives its answer at once.
    progress.pollsSinceOutcome = 2;
    Json view = paymentView(id, arabic(request));
    view["check"] = payment->second.status;
    return Reply::ok(view);
}

// Shows the payment with its three choices, or only its status once it has been answered. It
// changes nothing, so reloading it does no harm.
Reply DemoPayments::page(const Request &request) const
{
    const auto it = demoShop().payments.find(idAt(request, 2));
    if (it == demoShop().payments.end())
        return Reply::text(html(QStringLiteral("<p>Unknown payment.</p>")), 404, "text/html; charset=utf-8");
    const DemoPayment &payment = it->second;
    const Json *order = demoShop().order(payment.orderId);
    const QString base = QStringLiteral("/demo-gateway/") + QString::number(payment.id);
    // The first call fills %1 and %2 together, which leaves %3 for the amount with two decimals.
    QString body =
        QStringLiteral("<h2>Demo Pay · بوابة تجريبية</h2><p>%1 · %2 %3</p>")
            .arg(QString::fromStdString(order ? order->value("order_no", "") : ""), QString::fromLatin1(kCurrency))
            .arg(order ? order->value("total", 0.0) : 0.0, 0, 'f', 2);
    if (payment.status != "pending") {
        body +=
            QStringLiteral("<p>This payment was already answered: %1.</p>").arg(QString::fromStdString(payment.status));
    } else {
        // One value fills all three places of %1, so payment 7 gets links to
        // "/demo-gateway/7/pay", "/decline" and "/cancel" under the same base.
        body += QStringLiteral("<a class=\"b pay\" href=\"%1/pay\">Pay · ادفع</a>"
                               "<a class=\"b decline\" href=\"%1/decline\">Decline · ارفض</a>"
                               "<a class=\"b cancel\" href=\"%1/cancel\">Cancel · إلغاء</a>")
                    .arg(base);
    }
    return Reply::text(html(body), 200, "text/html; charset=utf-8");
}

// Records the choice made on the gateway page and sends the browser back to the app.
Reply DemoPayments::decide(const Request &request)
{
    DemoShopState &shop = demoShop();
    const auto it = shop.payments.find(idAt(request, 2));
    // Segment 3 of "/demo-gateway/7/pay" is "pay"; any other word than the three gets a 404.
    const QString choice = request.path.section(QLatin1Char('/'), 3, 3);
    if (it == shop.payments.end()
        || (choice != QLatin1String("pay") && choice != QLatin1String("decline") && choice != QLatin1String("cancel")))
        return Reply::text("Not found", 404);
    // A reference into the map, so the new status is stored without writing the payment back.
    DemoPayment &payment = it->second;
    // Only the first choice counts. Pressing Decline after Pay changes nothing and gives the link
    // for the stored status, "success".
    if (payment.status == "pending" && payment.gateway == "stripe") {
        payment.status = choice == QLatin1String("pay")       ? "paid"
                         : choice == QLatin1String("decline") ? "failed"
                                                              : "cancelled";
        // Starts the delay that paymentState counts off. An earlier check may have left the count
        // at 2, which would show the outcome at once.
        m_progress[payment.id].pollsSinceOutcome = 0;
        // Needs the new status, so it comes after the assignment above.
        shop.settle(payment);
        if (payment.status == "paid") {
            Json *order = shop.order(payment.orderId);
            (*order)["paid_total"] = (*order)["total"];
            (*order)["paid_currency"] = kCurrency;
        }
    }
    // The link has its own words: "paid" becomes "success", while "cancelled" stays the same.
    const QString status = payment.status == "paid"        ? QStringLiteral("success")
                           : payment.status == "cancelled" ? QStringLiteral("cancelled")
                                                           : QStringLiteral("failed");
    const QString link = QStringLiteral("kavimplus://payment?status=%1&payment=%2").arg(status).arg(payment.id);
    // Browsers that ask before opening an app still show the way back.
    Reply reply = Reply::text(
        html(QStringLiteral("<p><a href=\"%1\">Return to Kavim Plus · العودة إلى التطبيق</a></p>").arg(link)), 302,
        "text/html; charset=utf-8");
    // The browser follows this header with the 302; the page's body repeats the same link for
    // those that do not.
    reply.withHeader("Location", link.toUtf8());
    return reply;
}

} // namespace kp::academy
