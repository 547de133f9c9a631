#include "modules/profile/notification_preferences_controller.h"

#include "core/network/api_exception.h"
#include "services/auth_service.h"
#include "framework/service_registry.h"

namespace kp {

Controller *makeNotificationPreferencesController(const Route &) { return new NotificationPreferencesController; }

void NotificationPreferencesController::onInit()
{
    if (auto *auth = ServiceRegistry::find<AuthService>())
        syncUser(auth->user());
    launch(load());
}

QVariantList NotificationPreferencesController::preferencesVariant() const
{
    QVariantList list;
    list.reserve(m_preferences.size());
    for (const NotificationPreference &p : m_preferences)
        list.append(QVariant::fromValue(p));
    return list;
}

void NotificationPreferencesController::syncUser(const std::optional<AppUser> &user)
{
    if (!user)
        return;
    setWhatsappValue(user->whatsappNotifications);
    if (m_whatsappAvailable != user->whatsappAvailable) {
        m_whatsappAvailable = user->whatsappAvailable;
        emit whatsappAvailableChanged();
    }
}

void NotificationPreferencesController::adoptUser(AppUser user)
{
    syncUser(user);
    if (auto *auth = ServiceRegistry::find<AuthService>())
        auth->updateUser(std::move(user));
}

void NotificationPreferencesController::setPreferences(QList<NotificationPreference> list)
{
    m_preferences = std::move(list);
    emit preferencesChanged();
}

void NotificationPreferencesController::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void NotificationPreferencesController::setError(std::optional<QString> error)
{
    if (error == m_error)
        return;
    m_error = std::move(error);
    emit errorChanged();
}

void NotificationPreferencesController::setWhatsappValue(bool value)
{
    if (value == m_whatsapp)
        return;
    m_whatsapp = value;
    emit whatsappChanged();
}

qsizetype NotificationPreferencesController::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < m_preferences.size(); ++i)
        if (m_preferences[i].key == key)
            return i;
    return -1;
}

QCoro::Task<> NotificationPreferencesController::load()
{
    // A second load keeps the current view until it ends.
    setError(std::nullopt);
    std::exception_ptr failure;
    try {
        // Both requests are under way before either is awaited.
        auto preferencesTask = m_repository.notificationPreferences();
        auto profileTask = m_repository.profile();
        QList<NotificationPreference> list = co_await kp::guard(this, std::move(preferencesTask));
        AppUser user = co_await kp::guard(this, std::move(profileTask));
        setPreferences(std::move(list));
        adoptUser(std::move(user));
    } catch (const ApiException &e) {
        setError(e.message());
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    setLoading(false);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> NotificationPreferencesController::toggle(QString key, bool enabled)
{
    const qsizetype at = indexOf(key);
    if (at < 0)
        co_return;
    const NotificationPreference before = m_preferences[at];
    m_preferences[at] = before.copyWith(enabled);
    emit preferencesChanged();

    std::exception_ptr failure;
    try {
        Json changes = Json::object();
        changes[key.toStdString()] = enabled;
        QList<NotificationPreference> list =
            co_await kp::guard(this, m_repository.updateNotificationPreferences(std::move(changes)));
        setPreferences(std::move(list));
    } catch (const ApiException &e) {
        if (const qsizetype again = indexOf(key); again >= 0) {
            m_preferences[again] = before;
            emit preferencesChanged();
        }
        showToast(e.firstError(), true);
    } catch (const std::exception &) {
        // An unreadable reply: the switch goes back to what the server last said.
        if (const qsizetype again = indexOf(key); again >= 0) {
            m_preferences[again] = before;
            emit preferencesChanged();
        }
        failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> NotificationPreferencesController::toggleWhatsapp(bool value)
{
    const bool before = m_whatsapp;
    setWhatsappValue(value);
    std::exception_ptr failure;
    try {
        AppUser user = co_await kp::guard(this, m_repository.setWhatsappNotifications(value));
        adoptUser(std::move(user));
    } catch (const ApiException &e) {
        setWhatsappValue(before);
        showToast(e.firstError(), true);
    } catch (const std::exception &) {
        setWhatsappValue(before);
        failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace kp
