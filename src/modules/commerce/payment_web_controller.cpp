#include "modules/commerce/payment_web_controller.h"

#include "core/widgets/ui.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "modules/commerce/payment_result_controller.h"

namespace kp {

void PaymentWebController::onInit()
{
    const QVariantMap arguments = routeargs::map(route().arguments);
    m_url = routeargs::mapText(arguments, QStringLiteral("url")).value_or(QString());
    m_paymentId = routeargs::integer(arguments.value(QStringLiteral("payment_id")));
    openAgain();
}

void PaymentWebController::openAgain()
{
    setIfChanged(m_launchFailed, !Ui::openLink(m_url), &PaymentWebController::launchFailedChanged);
}

void PaymentWebController::completed()
{
    toResult(QStringLiteral("pending"));
}

void PaymentWebController::cancel()
{
    toResult(QStringLiteral("cancelled"));
}

void PaymentWebController::toResult(const QString &status)
{
    if (Router *router = routerIfCurrent())
        router->replace(QStringLiteral("/payment-result"), paymentResultArguments(status, m_paymentId));
}

Controller *makePaymentWebController(const Route &)
{
    return new PaymentWebController;
}

} // namespace kp
