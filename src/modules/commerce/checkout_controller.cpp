/*
 * Loads the cart and its gateways, keeps the typed delivery address and fills in the steps that
 * PaymentFlowController leaves to its subclass. checkFirst() has to come before send(), because it
 * puts the checked address in m_sending, which send() passes to the repository. A refusal comes
 * back through refused(), which marks the address fields it names.
 */
#include "modules/commerce/checkout_controller.h"

#include "core/network/api_exception.h"
#include "framework/router.h"
#include "framework/translation_table.h"
#include "modules/common/field_errors.h"

namespace kp {

Controller *makeCheckoutController(const Route &)
{
    return new CheckoutController;
}

CheckoutController::CheckoutController(QObject *parent) : PaymentFlowController(parent)
{
    // Every key gets an entry up front, since setShippingField() ignores a key that is not in the
    // map.
    for (const QString &key : ShippingAddress::keys())
        m_shipping.insert(key, QString());
    // offersAutoRenew() is worked out from the method and the cart, so a change of either has to
    // make the bindings read it again.
    connect(this, &PaymentFlowController::methodChanged, this, &CheckoutController::offersAutoRenewChanged);
    connect(this, &CheckoutController::cartChanged, this, &CheckoutController::offersAutoRenewChanged);
}

bool CheckoutController::typedSomething() const
{
    return m_shippingTyped || PaymentFlowController::typedSomething();
}

bool CheckoutController::offersAutoRenew() const
{
    if (method() != QStringLiteral("stripe") || !m_cart)
        return false;
    // One renewable plan among the lines is enough, whatever else the cart holds.
    for (const CartItem &item : m_cart->items)
        if (item.membershipPlan && item.membershipPlan->allowAutoRenew)
            return true;
    return false;
}

std::optional<bool> CheckoutController::autoRenewChoice() const
{
    return offersAutoRenew() ? std::optional<bool>(m_autoRenew) : std::nullopt;
}

void CheckoutController::setShippingField(const QString &key, const QString &text)
{
    if (!m_shipping.contains(key))
        return;
    // Only a different text counts as typing. The field's error is cleared below even when the
    // text is the same.
    if (m_shipping.value(key).toString() != text) {
        m_shipping.insert(key, text);
        m_shippingTyped = true;
        emit shippingChanged();
    }
    if (m_shippingErrors.contains(key)) {
        m_shippingErrors.remove(key);
        emit shippingErrorsChanged();
    }
}

void CheckoutController::setShippingErrors(QVariantMap errors)
{
    if (m_shippingErrors == errors)
        return;
    m_shippingErrors = std::move(errors);
    emit shippingErrorsChanged();
}

// All or nothing: with only the city filled in, the saved name and phone are not put in either.
void CheckoutController::prefillShipping(const std::optional<ShippingAddress> &address)
{
    if (!address)
        return;
    // Anything typed, blanks included, is the user's and stays.
    for (const QString &key : ShippingAddress::keys())
        if (!m_shipping.value(key).toString().isEmpty())
            return;
    // A key without a saved value becomes an empty string. m_shippingTyped is left alone, as a
    // saved address is not something the user typed.
    for (const QString &key : ShippingAddress::keys())
        m_shipping.insert(key, (*address)[key].value_or(QString()));
    emit shippingChanged();
}

std::optional<Json> CheckoutController::shippingBody()
{
    static const QStringList required{QStringLiteral("name"), QStringLiteral("phone"), QStringLiteral("address"),
                                      QStringLiteral("city")};
    // Values are trimmed before the test, so a city of two spaces is marked as missing.
    QVariantMap errors;
    for (const QString &key : required)
        if (m_shipping.value(key).toString().trimmed().isEmpty())
            errors.insert(key, kp::tr(QStringLiteral("This field is required.")));
    const bool failed = !errors.isEmpty();
    // Set on success too: the empty map then wipes the marks of an earlier attempt.
    setShippingErrors(std::move(errors));
    if (failed)
        return std::nullopt;
    Json body = Json::object();
    for (const QString &key : ShippingAddress::keys()) {
        const QString value = m_shipping.value(key).toString().trimmed();
        if (!value.isEmpty())
            body[key.toStdString()] = value.toStdString();
    }
    return body;
}

QCoro::Task<> CheckoutController::load()
{
    // As m_loading starts true, the first load carries the flag; once it is false, a reload passes
    // an empty Flag.
    const Flag loading = m_loading ? flag(m_loading, &CheckoutController::loadingChanged) : Flag{};
    auto fetch = [this]() -> QCoro::Task<> {
        // Both requests are under way before either is awaited.
        auto cartTask = m_repository.cart();
        auto gatewaysTask = m_repository.gateways();
        // No member is touched until both answers are in, so a failure of either request leaves
        // the earlier cart and gateways together.
        Cart cart = co_await kp::guard(this, std::move(cartTask));
        QList<Gateway> gateways = co_await kp::guard(this, std::move(gatewaysTask));
        m_items.reset(cart.items);
        m_cart = std::move(cart);
        emit cartChanged();
        // payableTotal() answers from m_cart and gives 0.0 without one, so the cart goes in before
        // the gateways.
        setGateways(std::move(gateways));
        prefillShipping(m_cart->savedShippingAddress);
    };
    co_await runLoad(loading, errorField(m_error, &CheckoutController::errorChanged), std::move(fetch));
}

bool CheckoutController::checkFirst()
{
    // Dropped first, so that an address from an earlier attempt cannot go out with a cart that no
    // longer needs shipping.
    m_sending.reset();
    if (!needsShipping())
        return true;
    m_sending = shippingBody();
    if (!m_sending) {
        showToast(kp::tr(QStringLiteral("Enter your delivery address")), true);
        return false;
    }
    return true;
}

QCoro::Task<CheckoutResult> CheckoutController::send(QString method, std::optional<ManualPayment> manual)
{
    CheckoutOptions options;
    // A manual payment carries its reference, note and proof and leaves autoRenew unset; any other
    // payment carries only the auto-renewal choice.
    if (manual) {
        options.reference = manual->reference;
        options.note = manual->note;
        options.proofPath = manual->proofPath;
    } else {
        options.autoRenew = autoRenewChoice();
    }
    return m_repository.checkout(std::move(method), m_sending, std::move(options));
}

void CheckoutController::refused(const ApiException &e)
{
    // The address errors come as "shipping.<key>".
    QVariantMap errors = fieldErrorMap(e, QStringLiteral("shipping."));
    // A refusal that names no address field leaves the present marks alone; the toast appears in
    // both cases.
    if (!errors.isEmpty())
        setShippingErrors(std::move(errors));
    showToast(e.firstError(), true);
}

void CheckoutController::browse()
{
    if (Router *router = routerIfCurrent())
        router->replace(QStringLiteral("/explore"));
}

} // namespace kp
