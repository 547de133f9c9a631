/*
 * Opens the payment page in the browser and, on either button, replaces itself with the result
 * screen, handing on a status word and the payment id.
 */
#include "modules/commerce/payment_web_controller.h"

#include "core/widgets/ui.h"
#include "data/models/payment_return.h"
#include "framework/route_args.h"
#include "framework/router.h"

namespace kp {

void PaymentWebController::onInit()
{
    const QVariantMap arguments = routeargs::map(route().arguments);
    m_url = routeargs::mapText(arguments, QStringLiteral("url")).value_or(QString());
    m_paymentId = routeargs::integer(arguments.value(QStringLiteral("payment_id")));
    // Comes last because it opens m_url.
    openAgain();
}

void PaymentWebController::openAgain()
{
    // Every attempt rewrites the flag, so a later success clears an earlier failure.
    setIfChanged(m_launchFailed, !Ui::openLink(m_url), &PaymentWebController::launchFailedChanged);
}

void PaymentWebController::completed()
{
    toResult(QStringLiteral("pending"));
}

void PaymentWebController::cancel()
{
    // The result screen starts as cancelled but still asks the server once when there is an id.
    toResult(QStringLiteral("cancelled"));
}

void PaymentWebController::toResult(const QString &status)
{
    Router *router = routerIfCurrent();
    if (!router)
        return;
    PaymentReturn back;
    back.status = status;
    back.paymentId = m_paymentId;
    router->replace(QStringLiteral("/payment-result"), back.toArgument());
}

Controller *makePaymentWebController(const Route &)
{
    return new PaymentWebController;
}

} // namespace kp
