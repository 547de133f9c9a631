/*
 * Rebuilds a PaymentReturn from a route argument.
 */
#include "data/models/payment_return.h"

#include "framework/route_args.h"

namespace kp {

PaymentReturn PaymentReturn::fromArgument(const QVariant &argument)
{
    // A carried record comes back whole; this is the only path that keeps confirmedInApp.
    if (auto record = routeargs::record<PaymentReturn>(argument))
        return *record;
    const QVariantMap map = routeargs::map(argument);
    PaymentReturn r;
    // Without a status text the default "pending" stays.
    if (auto status = routeargs::mapText(map, QStringLiteral("status")))
        r.status = *status;
    r.paymentId = routeargs::integer(map.value(QStringLiteral("payment_id")));
    r.order = routeargs::record<Order>(map.value(QStringLiteral("order")));
    return r;
}

} // namespace kp
