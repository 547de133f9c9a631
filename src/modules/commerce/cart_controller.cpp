/*
 * Keeps the shown cart in step with the server and builds the badge and tax texts. The coupon and
 * removal methods wrap a repository call in a lambda and hand it to change(), which runs it and
 * gives the answered cart to setCart(). load() ends in setCart() too, so the line model and m_cart
 * are replaced together.
 */
#include "modules/commerce/cart_controller.h"

#include "core/network/api_exception.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "services/auth_service.h"

#include <cmath>

namespace kp {

Controller *makeCartController(const Route &)
{
    return new CartController;
}

QString cartItemTypeLabel(const CartItem &item)
{
    if (item.isStoreProduct()) {
        if (item.storeProduct && !item.storeProduct->typeLabel.isEmpty())
            return item.storeProduct->typeLabel;
        return kp::tr(QStringLiteral("Store"));
    }
    // "COURSE" and "course" both become "Course", the one spelling looked up for translation.
    const QString word = item.type.isEmpty() ? item.type : item.type.left(1).toUpper() + item.type.mid(1).toLower();
    return kp::tr(word);
}

QString cartTaxLabel(const Cart &cart)
{
    const QString name = cart.taxName && !cart.taxName->isEmpty() ? *cart.taxName : kp::tr(QStringLiteral("Tax"));
    const double rate = cart.taxRate;
    // A whole rate is written without decimals and another with one: 20.0 gives "20", 8.875 gives
    // "8.9".
    const QString rateText = rate == std::floor(rate) ? QString::number(rate, 'f', 0) : QString::number(rate, 'f', 1);
    return name + QStringLiteral(" (") + rateText + QStringLiteral("%)");
}

QString CartController::typeLabel(const QVariant &item) const
{
    return item.metaType() == QMetaType::fromType<CartItem>() ? cartItemTypeLabel(item.value<CartItem>()) : QString();
}

void CartController::setCart(Cart cart)
{
    // The rows are copied before the cart is moved from. The signal comes last, so its listeners
    // read the new rows and the new cart.
    m_items.reset(cart.items);
    m_cart = std::move(cart);
    emit cartChanged();
}

QCoro::Task<> CartController::load()
{
    // m_loading starts true, so the first load carries the flag; once it is false, a reload passes
    // an empty Flag and the cart stays in view.
    const Flag loading = m_loading ? flag(m_loading, &CartController::loadingChanged) : Flag{};
    auto fetch = [this]() -> QCoro::Task<> { setCart(co_await kp::guard(this, m_repository.cart())); };
    co_await runLoad(loading, errorField(m_error, &CartController::errorChanged), std::move(fetch));
}

QCoro::Task<> CartController::change(std::function<QCoro::Task<Cart>()> action, QString message)
{
    // The action is a function, not a started task, so a change turned away here has sent no
    // request.
    if (m_busy)
        co_return;
    auto run = [this, action, message]() -> QCoro::Task<> {
        setCart(co_await kp::guard(this, action()));
        // Launched and not awaited: the toast does not wait for the account's refresh.
        if (auto *auth = ServiceRegistry::find<AuthService>())
            kp::launch(auth, auth->refresh());
        if (!message.isEmpty())
            showToast(kp::tr(message));
    };
    // A refused change never reaches setCart(), so the cart on show stays.
    auto onRefusal = [this](const ApiException &e) { showToast(e.firstError(), true); };
    co_await runAction(flag(m_busy, &CartController::busyChanged), std::move(run), std::move(onRefusal));
}

QCoro::Task<> CartController::applyCoupon()
{
    // Blanks alone send nothing. m_coupon itself keeps its text as typed.
    const QString code = m_coupon.trimmed();
    if (code.isEmpty())
        co_return;
    auto action = [this, code]() { return m_repository.applyCoupon(code); };
    co_await change(std::move(action), QStringLiteral("Coupon applied"));
}

QCoro::Task<> CartController::removeCoupon()
{
    auto action = [this]() { return m_repository.removeCoupon(); };
    co_await change(std::move(action), QString());
}

QCoro::Task<> CartController::remove(qint64 lineId)
{
    auto action = [this, lineId]() { return m_repository.removeItem(lineId); };
    co_await change(std::move(action), QStringLiteral("Removed"));
}

void CartController::browse()
{
    if (Router *router = routerIfCurrent())
        router->replace(QStringLiteral("/explore"));
}

void CartController::checkout()
{
    if (Router *router = routerIfCurrent())
        router->open(QStringLiteral("/checkout"));
}

} // namespace kp
