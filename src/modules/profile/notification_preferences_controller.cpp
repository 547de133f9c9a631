/*
 * Shows each switch in its new position at once, then sends the change and puts the switch back if
 * that fails. Replies can arrive out of order, so each load or switch takes a ticket, and a newer
 * ticket makes the older ones stale. The preference list and the WhatsApp switch have separate
 * tickets, so a change to one does not discard a reply meant for the other. Users returned by the
 * server are also passed on to the session.
 */
#include "modules/profile/notification_preferences_controller.h"

#include "core/network/api_exception.h"
#include "framework/service_registry.h"
#include "services/auth_service.h"

namespace kp {

Controller *makeNotificationPreferencesController(const Route &)
{
    return new NotificationPreferencesController;
}

void NotificationPreferencesController::onInit()
{
    // The session's user gives the WhatsApp switch a value before the load has answered.
    if (auto *auth = ServiceRegistry::find<AuthService>())
        syncUser(auth->user());
    launch(load());
}

void NotificationPreferencesController::syncUser(const std::optional<AppUser> &user)
{
    if (!user)
        return;
    setWhatsappValue(user->whatsappNotifications);
    setIfChanged(m_whatsappAvailable, user->whatsappAvailable,
                 &NotificationPreferencesController::whatsappAvailableChanged);
}

void NotificationPreferencesController::adoptUser(AppUser user)
{
    // Must come first, as the user is moved away below.
    syncUser(user);
    if (auto *auth = ServiceRegistry::find<AuthService>())
        auth->updateUser(std::move(user));
}

void NotificationPreferencesController::setWhatsappValue(bool value)
{
    setIfChanged(m_whatsapp, value, &NotificationPreferencesController::whatsappChanged);
}

qsizetype NotificationPreferencesController::indexOf(const QString &key) const
{
    return m_preferences.indexWhere([&key](const NotificationPreference &p) { return p.key == key; });
}

QCoro::Task<> NotificationPreferencesController::load()
{
    // A load takes both tickets. If the WhatsApp switch is flipped while it runs, the loaded list
    // is still used, but the loaded user, which may hold the old setting, is dropped.
    const Generation::Ticket ticket = m_preferences.nextLoad();
    const Generation::Ticket whatsappTicket = m_whatsappGeneration.next();
    // Kept so that a failing switch can tell whether a load began after it.
    m_lastLoad = ticket.value();
    // Only the first load shows the loading view; a reload keeps the
    // switches on screen until it ends.
    const Flag loading = m_loading ? flag(m_loading, &NotificationPreferencesController::loadingChanged) : Flag{};
    auto fetch = [this, ticket, whatsappTicket]() -> QCoro::Task<> {
        // Both requests are under way before either is awaited.
        auto preferencesTask = m_repository.notificationPreferences();
        auto profileTask = m_repository.profile();
        QList<NotificationPreference> list = co_await kp::guard(this, ticket, std::move(preferencesTask));
        AppUser user = co_await kp::guard(this, ticket, std::move(profileTask));
        m_preferences.reset(std::move(list));
        if (whatsappTicket.isCurrent())
            adoptUser(std::move(user));
    };
    co_await runLoad(loading, errorField(m_error, &NotificationPreferencesController::errorChanged), std::move(fetch));
}

QCoro::Task<> NotificationPreferencesController::toggle(QString key, bool enabled)
{
    const qsizetype at = indexOf(key);
    if (at < 0)
        co_return;
    // Copied before the row changes; springBack restores this value.
    const NotificationPreference before = m_preferences.at(at);
    // Supersedes a load in flight and the reply of an earlier switch: each
    // would put back what the server said before this switch.
    const Generation::Ticket ticket = m_preferences.nextLoad();
    // Remembered per key, because the shared ticket also goes stale when a different switch is
    // flipped.
    m_lastSwitch.insert(key, ticket.value());
    m_preferences.replace(at, before.copyWith(enabled));

    auto send = [this, key, enabled, ticket]() -> QCoro::Task<> {
        Json changes = Json::object();
        changes[key.toStdString()] = enabled;
        QList<NotificationPreference> list =
            co_await kp::guard(this, m_repository.updateNotificationPreferences(std::move(changes)));
        // The reply holds the whole list, so an older one could undo a switch flipped since.
        if (ticket.isCurrent())
            m_preferences.reset(std::move(list));
    };
    auto springBack = [this, key, before, ticket](const std::exception &e) {
        // An unreadable reply too: the switch goes back to what the server
        // last said, unless a later switch of it or a load has the last word.
        const bool newest = m_lastSwitch.value(key) == ticket.value() && m_lastLoad < ticket.value();
        // The list may have been reset during the wait, so the row is searched for again. The
        // error is shown even when nothing is put back.
        if (const qsizetype again = indexOf(key); newest && again >= 0)
            m_preferences.replace(again, before);
        showActionError(e);
    };
    co_await runAction(Flag{}, std::move(send), std::move(springBack));
}

QCoro::Task<> NotificationPreferencesController::toggleWhatsapp(bool value)
{
    const bool before = m_whatsapp;
    // Makes the replies of a running load and of an earlier flip stale for this switch.
    const Generation::Ticket ticket = m_whatsappGeneration.next();
    setWhatsappValue(value);
    auto send = [this, value, ticket]() -> QCoro::Task<> {
        AppUser user = co_await kp::guard(this, m_repository.setWhatsappNotifications(value));
        if (ticket.isCurrent())
            adoptUser(std::move(user));
    };
    auto springBack = [this, before, ticket](const std::exception &e) {
        // One switch owns this ticket series, so being current is enough and no record per key is
        // needed.
        if (ticket.isCurrent())
            setWhatsappValue(before);
        showActionError(e);
    };
    co_await runAction(Flag{}, std::move(send), std::move(springBack));
}

} // namespace kp
