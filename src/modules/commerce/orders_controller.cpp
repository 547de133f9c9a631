/*
 * Lists the learner's orders and shows a single one with its totals and payment state. A row's
 * Order travels to the detail screen as the route argument, so that screen sends no request to
 * open; the list loads again once it closes. On the detail screen setOrder is the one place that
 * replaces the order, keeping lines, totals and order in step. A status check that is no longer
 * pending fetches the order anew, passes it through setOrder and tells the outcome in a toast.
 */
#include "modules/commerce/orders_controller.h"

#include "core/network/api_exception.h"
#include "core/utils/decimal_text.h"
#include "core/widgets/ui.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/commerce/payment_result_controller.h"
#include "services/auth_service.h"

namespace kp {

namespace {

const QString kPending = QStringLiteral("pending");

} // namespace

// A word other than "paid" or "failed" falls through to "warning", unknown ones included.
QString orderStatusTone(const QString &paymentStatus, bool inDetail)
{
    if (paymentStatus == QLatin1String("paid"))
        return QStringLiteral("success");
    if (paymentStatus == QLatin1String("failed") && !inDetail)
        return QStringLiteral("danger");
    return QStringLiteral("warning");
}

// The first match wins, so the order of the tests is the priority: an order that awaits the
// gateway shows that card even if it could also be paid again.
QString orderPaymentCard(const Order &order)
{
    if (order.awaitingGatewayConfirmation())
        return QStringLiteral("gateway");
    if (order.awaitingConfirmation())
        return QStringLiteral("staff");
    if (order.canPayAgain())
        return QStringLiteral("payAgain");
    return {};
}

QList<OrderTotalLine> orderTotalLines(const Order &order)
{
    const QString base = order.baseCurrency;
    // Captures base by reference, which is fine only because the lambda stays inside this
    // function.
    const auto line = [&base](const char *kind, double value, QString label = {}) {
        return OrderTotalLine{QLatin1String(kind), std::move(label), decimal::amount(base, value), base};
    };
    QList<OrderTotalLine> lines{line("subtotal", order.subtotal)};
    // Built by hand because the minus sign goes before the currency, ahead of the whole amount.
    // With a subtotal of 100, a discount of 10, no shipping and a tax of 5, the lines are
    // subtotal, discount, tax, total.
    if (order.discount > 0)
        lines << OrderTotalLine{
            QStringLiteral("discount"), {}, QStringLiteral("\u2212") + decimal::amount(base, order.discount), base};
    if (order.shippingTotal > 0)
        lines << line("shipping", order.shippingTotal);
    if (order.tax > 0)
        lines << line("tax", order.tax, order.taxName.value_or(QString()));
    lines << line("total", order.total);
    // An absent, empty or equal paid currency adds no line. An order in USD paid in EUR gets one,
    // with paidTotal in EUR.
    if (order.paidCurrency && !order.paidCurrency->isEmpty() && *order.paidCurrency != base)
        lines << OrderTotalLine{
            QStringLiteral("paidIn"), {}, decimal::amount(*order.paidCurrency, order.paidTotal), *order.paidCurrency};
    return lines;
}

Controller *makeOrdersController(const Route &)
{
    return new OrdersController;
}

Controller *makeOrderDetailController(const Route &)
{
    return new OrderDetailController;
}

// --- the list

OrdersController::OrdersController(QObject *parent) : PagedListController(parent)
{
    pageList(m_orders);
}

QCoro::Task<> OrdersController::readFirst(Generation::Ticket ticket)
{
    // Only the first page is listed; an older load's answer is dropped.
    Paged<Order> page = co_await kp::guard(this, ticket, m_repository.orders());
    m_orders.reset(std::move(page.items));
}

void OrdersController::openOrder(int row)
{
    if (row < 0 || row >= m_orders.count())
        return;
    launch(visit(m_orders.at(row)));
}

// Owns its copy of the order, because the list's rows may be reset while the detail screen is
// open.
QCoro::Task<> OrdersController::visit(Order order)
{
    Router *router = routerIfCurrent();
    if (!router)
        co_return;
    co_await kp::guard(this, router->openForResult(QStringLiteral("/order"), QVariant::fromValue(std::move(order))));
    co_await load();
}

// --- one order

OrderDetailController::OrderDetailController(QObject *parent) : Controller(parent)
{}

void OrderDetailController::onInit()
{
    // The error and hasOrder properties are CONSTANT, so this outcome has no signal of its own.
    std::optional<Order> order = routeargs::record<Order>(route().arguments);
    if (!order) {
        // Nothing to show: the error view, and no request.
        m_error = kp::tr(QStringLiteral("This order could not be opened."));
        return;
    }
    setOrder(std::move(*order));
}

void OrderDetailController::setOrder(Order order)
{
    // Items and totals are read before the move below empties the parameter, and the signal comes
    // last, when all three agree.
    m_items.reset(order.items);
    m_totals.reset(orderTotalLines(order));
    m_order = std::move(order);
    emit orderChanged();
}

QCoro::Task<> OrderDetailController::runCheck()
{
    if (!m_order || m_checking)
        co_return;
    const std::optional<qint64> paymentId = m_order->paymentId();
    if (!paymentId)
        co_return;
    // Copied out now, since the order may be replaced while the check waits.
    const qint64 orderId = m_order->id;
    auto ask = [this, id = *paymentId, orderId]() -> QCoro::Task<> {
        const PaymentCheck answer = co_await kp::guard(this, m_repository.checkPayment(id));
        const QString outcome = answer.outcome();
        // A pending payment changes nothing in the order: no reload and no toast, only the time
        // and the text of the check below.
        if (outcome != kPending) {
            // A failed reload is caught here so that it does not reach the refused handler, which
            // would report the check itself as failed.
            try {
                Order fresh = co_await kp::guard(this, m_repository.order(orderId));
                setOrder(std::move(fresh));
            } catch (const ApiException &) {
                // The order shown stays; the outcome is still told.
            }
            if (auto *auth = ServiceRegistry::find<AuthService>())
                kp::launch(auth, auth->refresh());
            // Outcomes other than these two share the last message; its second argument, used for
            // errors elsewhere here, is true for "failed" alone.
            if (outcome == QLatin1String("paid"))
                showToast(kp::tr(QStringLiteral("Payment confirmed — your order is complete.")));
            else if (outcome == QLatin1String("refund_due"))
                showToast(kp::tr(QStringLiteral("Payment received — refund on the way")));
            else
                showToast(kp::tr(QStringLiteral("The gateway reports that this payment was not completed.")),
                          outcome == QLatin1String("failed"));
        }
        // Reached for pending and settled answers alike; a refused check keeps the earlier time
        // and text.
        m_checkedAt = QDateTime::currentDateTime();
        m_lastCheck = answer.checkText();
        emit lastCheckChanged();
    };
    auto refused = [this](const ApiException &e) { showToast(paymentCheckError(e), true); };
    co_await runAction(flag(m_checking, &OrderDetailController::checkingChanged), std::move(ask), std::move(refused));
}

void OrderDetailController::payAgain()
{
    if (!m_order)
        return;
    // Passes the whole Order, because "/pay-order" reads it from its arguments and does not fetch
    // one.
    if (Router *router = routerIfCurrent())
        router->open(QStringLiteral("/pay-order"), QVariant::fromValue(*m_order));
}

void OrderDetailController::openInvoice() const
{
    // A link that cannot be opened is not reported.
    if (m_order && m_order->invoiceUrl && !m_order->invoiceUrl->isEmpty())
        Ui::openLink(*m_order->invoiceUrl);
}

} // namespace kp
