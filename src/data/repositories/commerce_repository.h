#pragma once
// The cart, wishlist, checkout, orders, payments and membership calls.
//
// Stateless, created with no arguments wherever it is needed. Each member
// takes the ApiClient afresh, makes exactly one request and reads the reply;
// nothing is cached, retried or caught. Arguments are taken by value because
// they live on in the coroutine after the caller's line.
#include "data/models/commerce.h"
#include "data/models/course.h"
#include "data/models/misc.h"

#include <QCoroTask>

namespace kp {

// The optional parts of a checkout. With a `reference` (a manual payment) the
// checkout is a multipart form that can carry the receipt; without one it is
// a JSON body.
struct CheckoutOptions {
    std::optional<bool> autoRenew;    // JSON form only
    std::optional<QString> note;      // multipart form only
    std::optional<QString> proofPath; // multipart form only: the receipt file
    std::optional<QString> reference; // chooses the multipart form
};

struct PayOrderOptions {
    std::optional<QString> note;
    std::optional<QString> proofPath;
    std::optional<QString> reference; // chooses the multipart form
};

class CommerceRepository {
public:
    // Every cart-changing member answers with the whole cart after the change.
    QCoro::Task<Cart> cart();
    QCoro::Task<Cart> applyCoupon(QString code);
    QCoro::Task<Cart> removeCoupon();
    QCoro::Task<Cart> removeItem(qint64 lineId);
    QCoro::Task<Cart> addCourse(qint64 courseId);
    QCoro::Task<Cart> addBundle(qint64 bundleId);
    // The slug goes into the path as one segment.
    QCoro::Task<Cart> addMembership(QString planSlug);

    QCoro::Task<QList<Gateway>> gateways();
    // `method` is a gateway code; `shipping` holds the delivery address under
    // the address keys (text values), none when the cart needs no delivery.
    QCoro::Task<CheckoutResult> checkout(QString method, std::optional<Json> shipping, CheckoutOptions options = {});
    QCoro::Task<CheckoutResult> payOrder(qint64 orderId, QString method, PayOrderOptions options = {});

    // Only the first page is ever asked for.
    QCoro::Task<Paged<Order>> orders();
    QCoro::Task<Order> order(qint64 orderId);
    // The payment's data object, unread; callers read it with PaymentCheck.
    QCoro::Task<Json> payment(qint64 paymentId);
    QCoro::Task<PaymentCheck> checkPayment(qint64 paymentId);

    QCoro::Task<QList<Course>> wishlist();
    // True when the course is on the wishlist after the call.
    QCoro::Task<bool> toggleWishlist(qint64 courseId);

    QCoro::Task<std::optional<MyMembership>> membership();
    QCoro::Task<std::optional<MyMembership>> setMembershipAutoRenew(qint64 membershipId, bool enabled);
};

} // namespace kp
