/*
 * Shows one product and sends its purchase. The route hands in either a full record, shown at once
 * and then refreshed, or just a slug; the slug is what every load asks with. Each new product
 * passes through setProduct(), which also keeps the chosen quantity within the product's maximum.
 * runAdd() holds m_busy while its request and any page opened after it are under way, then reloads
 * the product so the screen shows its new state.
 */
#include "modules/commerce/store_product_controller.h"

#include "core/network/api_exception.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "services/auth_service.h"

#include <algorithm>

namespace kp {

namespace {

QString phrase(const char *text)
{
    return kp::tr(QString::fromUtf8(text));
}

const char *const kMissing = "This item is not available.";

} // namespace

Controller *makeStoreProductController(const Route &)
{
    return new StoreProductController;
}

StoreProductController::StoreProductController(QObject *parent) : Controller(parent)
{
    m_load.forward(this, &StoreProductController::loadingChanged, &StoreProductController::errorChanged);
}

void StoreProductController::onInit()
{
    const QVariant argument = arguments();
    if (std::optional<StoreProduct> handed = routeargs::record<StoreProduct>(argument)) {
        // The slug is copied out before the record is moved into setProduct().
        m_slug = handed->slug.trimmed();
        setProduct(std::move(*handed));
    } else if (argument.isValid() && !argument.isNull()) {
        // Any other argument is read as the slug itself; a missing one leaves m_slug empty.
        m_slug = routeargs::textForm(argument).trimmed();
    }
    if (m_slug.isEmpty()) {
        // Nothing to ask for: a product handed in stays, else the error view.
        if (!m_product)
            m_load.setError(phrase(kMissing));
        // No load follows to end the loading state, so it is ended here.
        m_load.setLoading(false);
        return;
    }
    launch(load());
}

void StoreProductController::setProduct(StoreProduct product)
{
    m_product = std::move(product);
    emit productChanged();
    // Only ever lowers the quantity: 5 with a new maximum of 3 becomes 3, and a maximum of 0 still
    // leaves 1.
    if (m_quantity > m_product->maxQuantity)
        setIfChanged(m_quantity, std::max(1, m_product->maxQuantity), &StoreProductController::quantityChanged);
}

void StoreProductController::setBusy(const QString &busy)
{
    setIfChanged(m_busy, busy, &StoreProductController::busyChanged);
}

void StoreProductController::setImageIndex(int index)
{
    setIfChanged(m_imageIndex, index, &StoreProductController::imageIndexChanged);
}

QCoro::Task<> StoreProductController::load()
{
    // reload() can still be called from QML when no slug was given.
    if (m_slug.isEmpty())
        co_return;
    // One ticket per load, passed to both guard() and runLoad() so they speak of the same load.
    const Generation::Ticket ticket = m_generation.next();
    auto step = [this, ticket]() -> QCoro::Task<> {
        try {
            // Fetched into a local first: if the request throws, m_product is untouched.
            StoreProduct fetched = co_await kp::guard(this, ticket, m_repository.product(m_slug));
            setProduct(std::move(fetched));
        } catch (const ApiException &e) {
            // Gives a 404 the same text as a missing slug and keeps the status code.
            if (e.statusCode() == 404)
                throw ApiException(phrase(kMissing), 404);
            throw;
        }
    };
    co_await runLoad(m_load, ticket, std::move(step));
}

void StoreProductController::step(int delta)
{
    // With no product the ceiling is 1. With a maximum of 4, a quantity of 3 moved by 5 stops at
    // 4, and 1 moved by -1 stays 1.
    const int most = m_product ? std::max(1, m_product->maxQuantity) : 1;
    setIfChanged(m_quantity, std::clamp(m_quantity + delta, 1, most), &StoreProductController::quantityChanged);
}

QCoro::Task<> StoreProductController::runAdd(bool buy)
{
    // There is no co_await between this check and setBusy(), so a second tap finds m_busy set and
    // sends nothing.
    if (!m_product || !m_busy.isEmpty())
        co_return;
    auto *auth = ServiceRegistry::find<AuthService>();
    if (!auth || !auth->requireLogin(phrase("Sign in to buy this item")))
        co_return;
    // The id and the quantity are fixed before the first wait, because a load may replace
    // m_product and step() may change m_quantity while the request runs.
    const qint64 id = m_product->id;
    // Only a shipped item is bought in a chosen quantity.
    const std::optional<int> quantity = m_product->isPhysical ? std::optional<int>(m_quantity) : std::nullopt;
    setBusy(buy ? QStringLiteral("buy") : QStringLiteral("cart"));
    auto send = [this, auth, id, quantity, buy]() -> QCoro::Task<> {
        const StoreCartResult answer = co_await kp::guard(this, m_repository.addToCart(id, quantity));
        // Comes before the branches, so the count is updated for a claimed item too.
        auth->setCartCount(answer.count);
        // A claimed item is already in the library, so neither the cart nor the checkout follows,
        // whichever button was pressed.
        if (answer.claimed) {
            showToast(answer.message.value_or(phrase("Added to your library.")));
            launch(load());
            if (Router *r = routerIfCurrent()) {
                // Awaited inside the action, so m_busy stays set as long as this wait lasts; the
                // load after it picks up what changed meanwhile.
                co_await kp::guard(this, r->openForResult(QStringLiteral("/library")));
                launch(load());
            }
        } else if (buy) {
            if (Router *r = routerIfCurrent()) {
                co_await kp::guard(this, r->openForResult(QStringLiteral("/checkout")));
                // The checkout may have changed the account's data, so it is refreshed as well.
                // The refresh is launched on the service, not on this controller.
                kp::launch(auth, auth->refresh());
                launch(load());
            }
        } else {
            showToast(phrase("Added to cart"));
            launch(load());
        }
    };
    auto refused = [this](const ApiException &e) {
        showToast(e.firstError(), true);
        // Conflict or invalid input suggests that the product on screen is out of date, so it is
        // fetched again.
        if (e.statusCode() == 409 || e.statusCode() == 422)
            launch(load());
    };
    co_await runAction(Flag{}, std::move(send), std::move(refused));
    // Reached after a success and after a refusal alike, which frees both buttons.
    setBusy(QString());
}

void StoreProductController::openLibrary()
{
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/library"));
}

void StoreProductController::openCart()
{
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/cart"));
}

void StoreProductController::openSample()
{
    // previewUrl is optional and is dereferenced below, so both checks must come first.
    if (!m_product || !m_product->previewUrl)
        return;
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/webview"), QVariantMap{{QStringLiteral("url"), *m_product->previewUrl},
                                                        {QStringLiteral("title"), m_product->title}});
}

} // namespace kp
