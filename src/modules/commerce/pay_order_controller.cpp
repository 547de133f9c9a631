/*
 * Supplies what the shared payment flow needs to pay an existing order: the amount, the gateways,
 * the request and the reaction to a refusal. onInit takes the Order from the route and then loads
 * the gateways; without an order it stops at the error view. The payment request and the amounts
 * all read that same m_order, which is not replaced afterwards.
 */
#include "modules/commerce/pay_order_controller.h"

#include "core/network/api_exception.h"
#include "core/utils/decimal_text.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/translation_table.h"

namespace kp {

Controller *makePayOrderController(const Route &)
{
    return new PayOrderController;
}

void PayOrderController::onInit()
{
    m_order = routeargs::record<Order>(route().arguments);
    if (!m_order) {
        // Nothing to pay for: the error view, and no request.
        m_error = kp::tr(QStringLiteral("This order could not be opened."));
        m_loading = false;
        return;
    }
    launch(load());
}

Money PayOrderController::total() const
{
    if (!m_order)
        return Money();
    return Money(m_order->total, m_order->baseCurrency, m_order->total, QString());
}

QString PayOrderController::amountDue() const
{
    return m_order ? decimal::amount(m_order->baseCurrency, m_order->total) : QString();
}

QCoro::Task<> PayOrderController::load()
{
    // A reload can be asked for from QML even when the route brought no order.
    if (!m_order)
        co_return;
    // The first load's flag only: a retry keeps the error view until it ends.
    const Flag loading = m_loading ? flag(m_loading, &PayOrderController::loadingChanged) : Flag{};
    auto fetch = [this]() -> QCoro::Task<> {
        QList<Gateway> gateways = co_await kp::guard(this, m_repository.gateways());
        setGateways(std::move(gateways));
    };
    co_await runLoad(loading, errorField(m_error, &PayOrderController::errorChanged), std::move(fetch));
}

// Not a coroutine: it hands back the repository's task. It reads m_order unchecked, so checkFirst
// must have passed. Without a manual payment the options stay at their defaults.
QCoro::Task<CheckoutResult> PayOrderController::send(QString method, std::optional<ManualPayment> manual)
{
    PayOrderOptions options;
    if (manual) {
        options.reference = manual->reference;
        options.note = manual->note;
        options.proofPath = manual->proofPath;
    }
    return m_repository.payOrder(m_order->id, std::move(method), std::move(options));
}

void PayOrderController::refused(const ApiException &e)
{
    showToast(e.firstError(), true);
    const auto &errors = e.errors();
    // Each test makes the next one valid: the key must exist before it is read and be a boolean
    // before get<bool>. A 409 with checkout_again true leads to the cart; the text "true", or
    // another status, ends with the toast.
    const bool again = errors && errors->is_object() && errors->contains("checkout_again")
                       && (*errors)["checkout_again"].is_boolean() && (*errors)["checkout_again"].get<bool>();
    if (e.statusCode() == 409 && again) {
        // This order can't be paid any more: nothing typed here is of use.
        if (Router *router = routerIfCurrent())
            leaveOnPurpose([router] { router->replace(QStringLiteral("/cart")); });
    }
}

} // namespace kp
