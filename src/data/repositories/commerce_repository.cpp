/*
 * Covers the cart, checkout, orders, payments, wishlist and membership requests. The cart methods
 * give back the cart from the reply, so a caller can replace its own copy after a change. Checkout
 * and order payment have two forms, chosen by whether a payer reference is given: without one they
 * post JSON, with one they upload a multipart form built by manualFields and proofFile. The
 * helpers are ordinary functions, which also keeps building their JSON out of the coroutines.
 */
#include "data/repositories/commerce_repository.h"

#include "core/network/api_client.h"
#include "data/repositories/repositories.h"

namespace kp {

namespace {

// g++ 12 miscompiles brace-initialised JSON inside coroutines.
Json firstPage()
{
    Json query = Json::object();
    query["page"] = 1;
    return query;
}

// The multipart fields shared by a manual checkout and a manual order payment.
Json manualFields(const QString &method, const QString &reference, const std::optional<QString> &note)
{
    Json fields = Json::object();
    fields["payment_method"] = method.toStdString();
    fields["payer_reference"] = reference.toStdString();
    // A missing note is left out of the form altogether; a given but empty one is sent as an empty
    // field.
    if (note)
        fields["payer_note"] = note->toStdString();
    return fields;
}

// Gives an empty list when there is no proof, so a manual payment can be uploaded with its
// reference alone.
ApiClient::Files proofFile(const std::optional<QString> &proofPath)
{
    ApiClient::Files files;
    if (proofPath)
        files.append({QStringLiteral("proof"), *proofPath});
    return files;
}

} // namespace

QCoro::Task<Cart> CommerceRepository::cart()
{
    co_return Cart::fromJson(co_await repo::api().get(QStringLiteral("/cart")));
}

QCoro::Task<Cart> CommerceRepository::applyCoupon(QString code)
{
    Json body = Json::object();
    body["code"] = code.toStdString();
    co_return Cart::fromJson(co_await repo::api().post(QStringLiteral("/cart/coupon"), std::move(body)));
}

QCoro::Task<Cart> CommerceRepository::removeCoupon()
{
    co_return Cart::fromJson(co_await repo::api().del(QStringLiteral("/cart/coupon")));
}

QCoro::Task<Cart> CommerceRepository::removeItem(qint64 lineId)
{
    co_return Cart::fromJson(co_await repo::api().del(QStringLiteral("/cart/items/") + repo::segment(lineId)));
}

QCoro::Task<Cart> CommerceRepository::addCourse(qint64 courseId)
{
    co_return Cart::fromJson(co_await repo::api().post(QStringLiteral("/cart/") + repo::segment(courseId)));
}

QCoro::Task<Cart> CommerceRepository::addBundle(qint64 bundleId)
{
    co_return Cart::fromJson(co_await repo::api().post(QStringLiteral("/cart/bundles/") + repo::segment(bundleId)));
}

// Memberships are addressed by the plan's slug, whereas courses and bundles use numeric ids.
QCoro::Task<Cart> CommerceRepository::addMembership(QString planSlug)
{
    co_return Cart::fromJson(co_await repo::api().post(QStringLiteral("/cart/memberships/") + repo::segment(planSlug)));
}

QCoro::Task<QList<Gateway>> CommerceRepository::gateways()
{
    const Json data = co_await repo::api().get(QStringLiteral("/checkout/gateways"));
    co_return strict::objectList(data, &Gateway::fromJson);
}

QCoro::Task<CheckoutResult> CommerceRepository::checkout(QString method, std::optional<Json> shipping,
                                                         CheckoutOptions options)
{
    const QString path = QStringLiteral("/checkout");
    // The reference decides the form, not the method name. An empty but given reference still
    // selects the manual upload, so leave it unset for other payments.
    if (!options.reference) {
        Json body = Json::object();
        body["payment_method"] = method.toStdString();
        // Three outcomes are possible: unset leaves the key out, while true and false are both
        // sent explicitly.
        if (options.autoRenew)
            body["auto_renew"] = *options.autoRenew;
        if (shipping)
            body["shipping"] = *shipping;
        co_return CheckoutResult::fromJson(co_await repo::api().post(path, std::move(body)));
    }
    Json fields = manualFields(method, *options.reference, options.note);
    // Form fields are flat, so the shipping object is spread over bracketed names: {"city":
    // "Rome"} becomes the field "shipping[city]" with the value "Rome". Only the top level is
    // spread; a nested value becomes one text. The kind is checked first because it.key() works on
    // objects only.
    if (shipping && shipping->is_object())
        for (auto it = shipping->begin(); it != shipping->end(); ++it)
            fields["shipping[" + it.key() + "]"] = textForm(it.value()).toStdString();
    co_return CheckoutResult::fromJson(
        co_await repo::api().upload(path, std::move(fields), proofFile(options.proofPath)));
}

QCoro::Task<CheckoutResult> CommerceRepository::payOrder(qint64 orderId, QString method, PayOrderOptions options)
{
    const QString path = QStringLiteral("/orders/") + repo::segment(orderId) + QStringLiteral("/pay");
    // Same choice as in checkout, but for an order that already exists, so neither shipping nor
    // renewal is sent.
    if (!options.reference) {
        Json body = Json::object();
        body["payment_method"] = method.toStdString();
        co_return CheckoutResult::fromJson(co_await repo::api().post(path, std::move(body)));
    }
    co_return CheckoutResult::fromJson(co_await repo::api().upload(
        path, manualFields(method, *options.reference, options.note), proofFile(options.proofPath)));
}

QCoro::Task<Paged<Order>> CommerceRepository::orders()
{
    // Asks for the first page only; older orders beyond it are not fetched here.
    Json data = co_await repo::api().get(QStringLiteral("/orders"), firstPage());
    co_return Paged<Order>::from(std::move(data), &Order::fromJson);
}

QCoro::Task<Order> CommerceRepository::order(qint64 orderId)
{
    const Json data = co_await repo::api().get(QStringLiteral("/orders/") + repo::segment(orderId));
    co_return Order::fromJson(strict::object(data));
}

// A plain read that returns the payment as JSON. checkPayment instead posts to the payment's
// "/check" path and gives a typed PaymentCheck.
QCoro::Task<Json> CommerceRepository::payment(qint64 paymentId)
{
    const Json data = co_await repo::api().get(QStringLiteral("/payments/") + repo::segment(paymentId));
    co_return strict::object(data);
}

QCoro::Task<PaymentCheck> CommerceRepository::checkPayment(qint64 paymentId)
{
    co_return PaymentCheck::fromJson(
        co_await repo::api().post(QStringLiteral("/payments/") + repo::segment(paymentId) + QStringLiteral("/check")));
}

QCoro::Task<QList<Course>> CommerceRepository::wishlist()
{
    co_return Course::list(co_await repo::api().get(QStringLiteral("/wishlist")));
}

// One endpoint serves both directions, so the result is the state reported by the server. Use it
// instead of flipping a local value, which could be out of date.
QCoro::Task<bool> CommerceRepository::toggleWishlist(qint64 courseId)
{
    const Json data = co_await repo::api().post(QStringLiteral("/wishlist/") + repo::segment(courseId));
    co_return lenient::flag(strict::object(data), "wishlisted");
}

// None is a normal result here, not an error, and callers must allow for it.
QCoro::Task<std::optional<MyMembership>> CommerceRepository::membership()
{
    co_return MyMembership::fromResponse(co_await repo::api().get(QStringLiteral("/membership")));
}

QCoro::Task<std::optional<MyMembership>> CommerceRepository::setMembershipAutoRenew(qint64 membershipId, bool enabled)
{
    // The wanted state is sent explicitly, so repeating a call asks for the same state, unlike
    // toggleWishlist.
    Json body = Json::object();
    body["enabled"] = enabled;
    co_return MyMembership::fromResponse(co_await repo::api().post(
        QStringLiteral("/memberships/") + repo::segment(membershipId) + QStringLiteral("/auto-renew"),
        std::move(body)));
}

} // namespace kp
