/*
 * Reads go through to the live AuthService rather than a copy. Its four change signals fold into
 * one, so a change in any of them makes QML re-read all four properties. Once the service is gone,
 * the guarded pointer is null and the answers become signed out, empty values and zero.
 */
#include "modules/shell/shell_session.h"

#include "services/auth_service.h"
#include "framework/service_registry.h"

namespace kp {

ShellSession::ShellSession(AuthService *auth) : m_auth(auth)
{
    if (!auth)
        return;
    for (auto signal : {&AuthService::userChanged, &AuthService::configChanged, &AuthService::loggedInChanged,
                        &AuthService::unreadNotificationsChanged})
        connect(auth, signal, this, &ShellSession::changed);
}

ShellSession *ShellSession::create(QQmlEngine *engine, QJSEngine *)
{
    // One per engine, made for the session registered at that moment.
    auto *session = new ShellSession(ServiceRegistry::find<AuthService>());
    // The object has no parent, so the engine's garbage collector is given the job of deleting it.
    QJSEngine::setObjectOwnership(session, QJSEngine::JavaScriptOwnership);
    Q_UNUSED(engine);
    return session;
}

bool ShellSession::loggedIn() const { return m_auth && m_auth->isLoggedIn(); }
QVariant ShellSession::user() const { return m_auth ? m_auth->userVariant() : QVariant(); }
QVariant ShellSession::config() const { return m_auth ? m_auth->configVariant() : QVariant(); }
int ShellSession::unreadNotifications() const { return m_auth ? m_auth->unreadNotifications() : 0; }

bool ShellSession::requireLogin(const QString &message) const { return m_auth && m_auth->requireLogin(message); }

} // namespace kp
