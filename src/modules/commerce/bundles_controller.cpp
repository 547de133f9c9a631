/*
 * Reads the bundle list and the single bundle through the repositories and puts a bundle into the
 * cart. Both reads pass their ticket to kp::guard and write their member only after the awaited
 * answer, so a failed request leaves the shown data as it was. Adding needs a loaded bundle and a
 * login, and goes on to the checkout when asked.
 */
#include "modules/commerce/bundles_controller.h"

#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "services/auth_service.h"

namespace kp {

Controller *makeBundlesController(const Route &)
{
    return new BundlesController;
}

Controller *makeBundleDetailController(const Route &)
{
    return new BundleDetailController;
}

// --- the list

BundlesController::BundlesController(QObject *parent) : PagedListController(parent)
{
    pageList(m_bundles);
}

QCoro::Task<> BundlesController::readFirst(Generation::Ticket ticket)
{
    QList<Bundle> bundles = co_await kp::guard(this, ticket, m_repository.bundles());
    m_bundles.reset(std::move(bundles));
}

void BundlesController::openBundle(int row)
{
    // With three rows, 0 to 2 pass, while -1 or 3 opens nothing.
    if (row < 0 || row >= m_bundles.count())
        return;
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/bundle"), m_bundles.at(row).slug);
}

// --- one bundle

BundleDetailController::BundleDetailController(QObject *parent)
    : SlugRecordController(QStringLiteral("This bundle could not be opened."), parent),
      m_auth(ServiceRegistry::find<AuthService>())
{}

QCoro::Task<> BundleDetailController::fetch(Generation::Ticket ticket)
{
    Bundle bundle = co_await kp::guard(this, ticket, m_catalog.bundle(slug()));
    m_bundle = std::move(bundle);
    emit bundleChanged();
}

QCoro::Task<> BundleDetailController::addToCart(bool checkout)
{
    // m_adding is the flag handed to runAction below, so a second tap during an addition ends
    // here, as does one before the bundle has loaded.
    if (!m_bundle || m_adding)
        co_return;
    if (!m_auth || !m_auth->requireLogin(kp::tr(QStringLiteral("Sign in to buy this bundle"))))
        co_return;
    // Copied out, because a fetch may replace m_bundle while the request is awaited.
    const qint64 id = m_bundle->id;
    auto add = [this, id, checkout]() -> QCoro::Task<> {
        co_await kp::guard(this, m_commerce.addBundle(id));
        // The cart's count follows; nobody waits for it.
        if (m_auth)
            kp::launch(m_auth.data(), m_auth->refresh());
        if (!checkout) {
            showToast(kp::tr(QStringLiteral("Bundle added to cart")));
            co_return;
        }
        if (Router *r = routerIfCurrent())
            r->open(QStringLiteral("/checkout"));
    };
    co_await runAction(flag(m_adding, &BundleDetailController::addingChanged), std::move(add));
}

} // namespace kp
