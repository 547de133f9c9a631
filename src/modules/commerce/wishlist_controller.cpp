/*
 * Loads the wishlist and takes courses off it. The server call is a toggle, so m_removing admits
 * one removal per course at a time, and the toggle's answer decides what follows: the row is
 * dropped locally, or the whole list is loaded again.
 */
#include "modules/commerce/wishlist_controller.h"

#include "framework/router.h"
#include "framework/service_registry.h"
#include "services/auth_service.h"

namespace kp {

Controller *makeWishlistController(const Route &)
{
    return new WishlistController;
}

WishlistController::WishlistController(QObject *parent) : Controller(parent)
{
    m_load.forward(this, &WishlistController::loadingChanged, &WishlistController::errorChanged);
}

void WishlistController::onInit()
{
    launch(load());
}

QCoro::Task<> WishlistController::load()
{
    const Generation::Ticket ticket = m_courses.nextLoad();
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        QList<Course> courses = co_await kp::guard(this, ticket, m_repository.wishlist());
        m_courses.reset(std::move(courses));
    };
    co_await runLoad(m_load, ticket, std::move(fetch));
}

QCoro::Task<> WishlistController::runRemove(qint64 courseId)
{
    if (m_removing.contains(courseId))
        co_return;
    m_removing.insert(courseId);
    emit removingChanged();
    bool stillListed = false;
    auto toggle = [this, courseId, &stillListed]() -> QCoro::Task<> {
        // Writes to a local of runRemove() by reference, which works because runRemove() waits for
        // the action before it reads it.
        stillListed = co_await kp::guard(this, m_repository.toggleWishlist(courseId));
    };
    const bool done = co_await runAction(Flag{}, std::move(toggle));
    // Cleared before the outcome is looked at, so a failed removal can be tried again.
    m_removing.remove(courseId);
    emit removingChanged();
    if (!done)
        co_return;
    if (auto *auth = ServiceRegistry::find<AuthService>())
        kp::launch(auth, auth->refresh());
    if (stillListed) {
        // The server has it on the list after all: show what it holds.
        co_await load();
        co_return;
    }
    // Looked up by id only now, since a load during the wait may have moved the row or dropped it;
    // then -1 means there is nothing to remove.
    const qsizetype row = m_courses.indexWhere([courseId](const Course &c) { return c.id == courseId; });
    if (row >= 0)
        m_courses.remove(row);
}

void WishlistController::browse()
{
    if (Router *router = routerIfCurrent())
        router->open(QStringLiteral("/explore"));
}

} // namespace kp
