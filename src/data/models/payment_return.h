#pragma once
// What "/payment-result" is opened with. Written by the deep-link service (a
// return link from the browser), the hand-off screen ("I have completed
// payment", close) and the payment flow (the server's own answer); read by
// the result screen.
#include "data/models/commerce.h"

#include <QVariant>

#include <optional>

namespace kp {

struct PaymentReturn {
    Q_GADGET
public:
    // The word the caller brings: "success", "cancelled", "refund_due",
    // "pending" or any other; it only chooses the screen's starting state.
    QString status = QStringLiteral("pending");
    std::optional<qint64> paymentId;
    std::optional<Order> order;
    // The server answered this app's own request with a completed payment.
    // Only the payment flow sets it: a return link cannot carry it, so the
    // result screen may start as paid on it.
    bool confirmedInApp = false;

    // The route argument that carries this record.
    QVariant toArgument() const { return QVariant::fromValue(*this); }

    // The record an argument carries. A map (a test, the screenshot tool)
    // reads "status" (text), "payment_id" (an integer) and "order" (an Order
    // record); it never confirms a payment. Anything else: a pending return
    // with nothing known.
    static PaymentReturn fromArgument(const QVariant &argument);
};

} // namespace kp
