#include "demo_academy/demo_payments.h"

#include <QDateTime>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;

const char *const kCurrency = "SAR";
const double kWalletBalance = 50.0;
// A second status check this soon after the last one is refused, as the
// academy rate-limits asking the gateway.
const qint64 kCheckSpacingMs = 20000;

Reply refused(int status, const std::string &message, const Json &errors = nullptr)
{
    Json body = {{"success", false}, {"message", message}};
    if (!errors.is_null())
        body["errors"] = errors;
    return Reply::json(body, status);
}

bool arabic(const Request &request) { return request.header("Accept-Language").startsWith("ar"); }

// The id in path segment `index` ("/api/v1/orders/{id}/pay": 4); 0 when none.
qint64 idAt(const Request &request, int index)
{
    bool ok = false;
    const qint64 id = request.path.section(QLatin1Char('/'), index, index).toLongLong(&ok);
    return ok ? id : 0;
}

Json line(const char *en, const char *ar, double total)
{
    return Json{{"course", {{"title", en}, {"title_ar", ar}}}, {"total", total}, {"quantity", 1}};
}

QByteArray html(const QString &title, const QString &body)
{
    return QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<style>body{font-family:sans-serif;max-width:420px;margin:48px auto;padding:0 16px;color:#0f172a}"
                          "a.b{display:block;margin:10px 0;padding:12px;border-radius:10px;text-align:center;"
                          "text-decoration:none;color:#fff;font-weight:bold}.pay{background:#10b981}"
                          ".decline{background:#ef4444}.cancel{background:#64748b}</style></head><body>%2</body></html>")
        .arg(title, body)
        .toUtf8();
}

} // namespace

DemoPayments::DemoPayments(AcademyServer &server, SignedIn signedIn) : m_server(server), m_signedIn(std::move(signedIn))
{
    // A course bought by card whose payment the bank declined: paid again
    // from the result or the order detail.
    Json declined = {{"subtotal", 349.0}, {"discount", 0.0}, {"tax", 52.35}, {"tax_name", "VAT"}, {"total", 401.35},
                     {"items", Json::array({line("Financial Accounting Fundamentals", "أساسيات المحاسبة المالية", 349.0)})}};
    const qint64 declinedId = addOrder(declined)["id"].get<qint64>();
    Payment failed;
    failed.id = m_nextPayment++;
    failed.orderId = declinedId;
    failed.gateway = "card";
    failed.outcome = "failed";
    failed.pollsSinceOutcome = 2;
    m_payments[failed.id] = failed;
    settle(m_payments[failed.id]);
    // A paid event registration that still waits for its payment.
    Json event = {{"subtotal", 120.0}, {"discount", 0.0}, {"tax", 18.0}, {"tax_name", "VAT"}, {"total", 138.0},
                  {"items", Json::array({line("IFRS 17 in practice — live workshop", "المعيار IFRS 17 عمليًا — ورشة مباشرة", 120.0)})}};
    addOrder(event);

    const auto signedInOnly = [this](Reply (DemoPayments::*handler)(const Request &)) {
        return [this, handler](const Request &r) {
            if (!m_signedIn(r))
                return refused(401, "Unauthenticated.");
            return (this->*handler)(r);
        };
    };
    m_server.on("GET", QStringLiteral("/api/v1/checkout/gateways"), [this](const Request &r) {
        return m_signedIn(r) ? Reply::ok(gateways()) : refused(401, "Unauthenticated.");
    });
    m_server.on("GET", QStringLiteral("/api/v1/orders"), [this](const Request &r) {
        if (!m_signedIn(r))
            return refused(401, "Unauthenticated.");
        Json list = Json::array();
        for (auto it = m_orders.rbegin(); it != m_orders.rend(); ++it)
            list.push_back(orderView(it->first, arabic(r)));
        const int count = int(list.size());
        return Reply::ok({{"data", list},
                          {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 20}, {"total", count}}}});
    });
    m_server.on("GET", QStringLiteral("/api/v1/orders/*"), [this](const Request &r) {
        if (!m_signedIn(r))
            return refused(401, "Unauthenticated.");
        const qint64 id = idAt(r, 4);
        return m_orders.count(id) ? Reply::ok(orderView(id, arabic(r))) : refused(404, "Order not found.");
    });
    m_server.on("POST", QStringLiteral("/api/v1/orders/*/pay"), signedInOnly(&DemoPayments::pay));
    m_server.on("GET", QStringLiteral("/api/v1/payments/*"), signedInOnly(&DemoPayments::paymentState));
    m_server.on("POST", QStringLiteral("/api/v1/payments/*/check"), signedInOnly(&DemoPayments::check));
    // The gateway's own pages: what the system browser shows.
    m_server.on("GET", QStringLiteral("/demo-gateway/*"), [this](const Request &r) { return page(r); });
    m_server.on("GET", QStringLiteral("/demo-gateway/*/*"), [this](const Request &r) { return decide(r); });
}

Json DemoPayments::gateways()
{
    return Json::array(
        {Json{{"code", "card"}, {"label", "Credit / debit card"}, {"instant", false}, {"receipt_required", false}},
         Json{{"code", "wallet"}, {"label", "Wallet balance"}, {"instant", true}, {"balance", kWalletBalance},
              {"balance_formatted", "SAR 50.00"}, {"hide_when_short", false}},
         Json{{"code", "manual"}, {"label", "Bank transfer"}, {"instant", false}, {"receipt_required", true},
              {"instructions", "حوّل المبلغ إلى حساب الأكاديمية لدى مصرف الراجحي\nالآيبان: SA03 8000 0000 6080 1016 7519\n"
                               "اكتب رقم الطلب في خانة الملاحظات، ثم أرفق صورة الإيصال."}}});
}

QString DemoPayments::gatewayPage(qint64 paymentId) const
{
    return m_server.origin().toString() + QStringLiteral("/demo-gateway/") + QString::number(paymentId);
}

Json DemoPayments::addOrder(Json order)
{
    const qint64 id = m_nextOrder++;
    order["id"] = id;
    order["order_no"] = "KP-" + std::to_string(id);
    order["base_currency"] = kCurrency;
    order["paid_currency"] = nullptr;
    order["paid_total"] = 0.0;
    order["shipping_total"] = order.value("shipping_total", 0.0);
    order["payment_status"] = "pending";
    order["created_at"] = QDateTime::currentDateTimeUtc().addDays(-1).toString(Qt::ISODate).toStdString();
    order["payment"] = nullptr;
    m_orders[id] = order;
    return orderView(id, false);
}

Json DemoPayments::orderView(qint64 orderId, bool arabicTitles) const
{
    Json order = m_orders.at(orderId);
    for (Json &item : order["items"]) {
        if (item.contains("course") && item["course"].is_object()) {
            Json &course = item["course"];
            if (arabicTitles && course.contains("title_ar"))
                course["title"] = course["title_ar"];
            course.erase("title_ar");
        }
    }
    return order;
}

Json DemoPayments::paymentView(const Payment &payment, bool arabicTitles) const
{
    // The gateway's answer reaches the academy a poll or two after the
    // browser came back.
    const bool known = payment.outcome != "pending" && payment.pollsSinceOutcome > 1;
    Json view = {{"id", payment.id}, {"status", known ? payment.outcome : "pending"}, {"needs_refund", false}};
    if (m_orders.count(payment.orderId))
        view["order"] = orderView(payment.orderId, arabicTitles);
    return view;
}

void DemoPayments::settle(Payment &payment)
{
    Json &order = m_orders.at(payment.orderId);
    const bool paid = payment.outcome == "paid";
    order["payment_status"] = paid ? "paid" : payment.outcome == "pending" ? "pending" : "failed";
    if (paid) {
        order["paid_total"] = order["total"];
        order["paid_currency"] = kCurrency;
    }
    order["payment"] = {{"id", payment.id},
                        {"status", payment.outcome},
                        {"gateway", payment.gateway},
                        {"awaiting_confirmation", payment.gateway == "manual" && payment.outcome == "pending"},
                        {"can_pay_again", payment.outcome == "failed" || payment.outcome == "cancelled"}};
}

Json DemoPayments::startPayment(qint64 orderId, const std::string &gateway, const Json &manual)
{
    Json &order = m_orders.at(orderId);
    const double total = order.value("total", 0.0);
    if (gateway != "card" && gateway != "wallet" && gateway != "manual")
        return {{"status", "failed"}, {"message", "This payment method is not available."}};
    if (gateway == "wallet" && total > kWalletBalance + 0.0001)
        return {{"status", "failed"}, {"message", "Your wallet balance does not cover this order."}};
    Payment payment;
    payment.id = m_nextPayment++;
    payment.orderId = orderId;
    payment.gateway = gateway;
    if (gateway == "wallet") {
        payment.outcome = "paid";
        payment.pollsSinceOutcome = 2;
    }
    m_payments[payment.id] = payment;
    settle(m_payments[payment.id]);
    if (gateway == "manual" && manual.is_object())
        order["payment"]["payer_reference"] = manual.value("payer_reference", "");
    Json answer = {{"status", gateway == "card" ? "redirect" : gateway == "wallet" ? "completed" : "pending"},
                   {"payment_id", payment.id},
                   {"order", orderView(orderId, false)}};
    if (gateway == "card")
        answer["redirect_url"] = gatewayPage(payment.id).toStdString();
    if (gateway == "manual")
        answer["message"] = "Transfer received. We will confirm it shortly.";
    return answer;
}

Reply DemoPayments::pay(const Request &request)
{
    const qint64 id = idAt(request, 4);
    if (!m_orders.count(id))
        return refused(404, "Order not found.");
    std::string method;
    Json manual = Json::object();
    const QList<MultipartPart> parts = request.parts();
    if (!parts.isEmpty()) {
        bool hasProof = false;
        for (const MultipartPart &part : parts) {
            if (part.name == QLatin1String("payment_method"))
                method = part.content.toStdString();
            else if (part.name == QLatin1String("payer_reference"))
                manual["payer_reference"] = part.content.trimmed().toStdString();
            else if (part.name == QLatin1String("proof"))
                hasProof = !part.content.isEmpty();
        }
        if (method == "manual" && !hasProof)
            return refused(422, "Attach your payment receipt.", {{"proof", {"The proof field is required."}}});
    } else {
        const Json body = request.json();
        if (body.is_object() && body.contains("payment_method") && body["payment_method"].is_string())
            method = body["payment_method"].get<std::string>();
    }
    if (m_orders.at(id).value("payment_status", "") == "paid")
        return refused(409, "This order is already paid. Check out again to buy more.",
                       {{"checkout_again", true}});
    Json answer = startPayment(id, method, manual);
    if (answer.contains("order"))
        answer["order"] = orderView(id, arabic(request));
    return Reply::ok(answer);
}

DemoPayments::Payment *DemoPayments::paymentOf(const Request &request, int segment)
{
    const auto it = m_payments.find(idAt(request, segment));
    return it == m_payments.end() ? nullptr : &it->second;
}

Reply DemoPayments::paymentState(const Request &request)
{
    Payment *payment = paymentOf(request, 4);
    if (!payment)
        return refused(404, "Payment not found.");
    if (payment->outcome != "pending")
        ++payment->pollsSinceOutcome;
    return Reply::ok(paymentView(*payment, arabic(request)));
}

Reply DemoPayments::check(const Request &request)
{
    Payment *payment = paymentOf(request, 4);
    if (!payment)
        return refused(404, "Payment not found.");
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (payment->lastCheckMs && now - payment->lastCheckMs < kCheckSpacingMs)
        return refused(429, "Too Many Attempts.");
    payment->lastCheckMs = now;
    if (payment->gateway == "manual")
        return Reply::ok({{"status", "pending"}, {"check", "unsupported"}, {"needs_refund", false},
                          {"order", orderView(payment->orderId, arabic(request))}});
    // Asking the gateway gives its answer at once.
    if (payment->outcome != "pending")
        payment->pollsSinceOutcome = 2;
    Json view = paymentView(*payment, arabic(request));
    view["check"] = payment->outcome == "pending" ? "pending" : payment->outcome;
    return Reply::ok(view);
}

Reply DemoPayments::page(const Request &request) const
{
    const auto it = m_payments.find(idAt(request, 2));
    if (it == m_payments.end())
        return Reply::text(html(QStringLiteral("Demo gateway"), QStringLiteral("<p>Unknown payment.</p>")), 404,
                           "text/html; charset=utf-8");
    const Payment &payment = it->second;
    const Json &order = m_orders.at(payment.orderId);
    const QString base = QStringLiteral("/demo-gateway/") + QString::number(payment.id);
    const QString amount = QStringLiteral("%1 %2").arg(QString::fromLatin1(kCurrency)).arg(order.value("total", 0.0), 0, 'f', 2);
    QString body = QStringLiteral("<h2>Demo Pay · بوابة تجريبية</h2><p>Order %1 · %2</p>")
                       .arg(QString::fromStdString(order.value("order_no", "")), amount);
    if (payment.outcome != "pending") {
        body += QStringLiteral("<p>This payment was already answered: %1.</p>").arg(QString::fromStdString(payment.outcome));
    } else {
        body += QStringLiteral("<a class=\"b pay\" href=\"%1/pay\">Pay · ادفع</a>"
                               "<a class=\"b decline\" href=\"%1/decline\">Decline · ارفض</a>"
                               "<a class=\"b cancel\" href=\"%1/cancel\">Cancel · إلغاء</a>")
                    .arg(base);
    }
    return Reply::text(html(QStringLiteral("Demo gateway"), body), 200, "text/html; charset=utf-8");
}

Reply DemoPayments::decide(const Request &request)
{
    const auto it = m_payments.find(idAt(request, 2));
    const QString choice = request.path.section(QLatin1Char('/'), 3, 3);
    if (it == m_payments.end() || (choice != QLatin1String("pay") && choice != QLatin1String("decline") &&
                                   choice != QLatin1String("cancel")))
        return Reply::text("Not found", 404);
    Payment &payment = it->second;
    QString status = QStringLiteral("failed");
    if (payment.outcome == "pending") {
        payment.outcome = choice == QLatin1String("pay") ? "paid" : choice == QLatin1String("decline") ? "failed" : "cancelled";
        payment.pollsSinceOutcome = 0;
        settle(payment);
    }
    if (payment.outcome == "paid")
        status = QStringLiteral("success");
    else if (payment.outcome == "cancelled")
        status = QStringLiteral("cancelled");
    const QString link = QStringLiteral("kavimplus://payment?status=%1&payment=%2").arg(status).arg(payment.id);
    // Browsers that ask before opening an app still show the way back.
    Reply reply = Reply::text(html(QStringLiteral("Demo gateway"),
                                   QStringLiteral("<p><a href=\"%1\">Return to Kavim Plus · العودة إلى التطبيق</a></p>").arg(link)),
                              302, "text/html; charset=utf-8");
    reply.withHeader("Location", link.toUtf8());
    return reply;
}

} // namespace kp::academy
