/*
 * Answers the shell's session questions straight from the registered AuthService. The service is
 * looked up on each call and nothing is cached here, so before it is registered the getters report
 * a guest: not logged in, empty variants and zero unread.
 */
#include "modules/common/shell_host.h"

#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "services/auth_service.h"

namespace kp {

bool ShellHost::loggedIn() const
{
    auto *auth = ServiceRegistry::find<AuthService>();
    return auth && auth->isLoggedIn();
}

QVariant ShellHost::user() const
{
    auto *auth = ServiceRegistry::find<AuthService>();
    return auth ? auth->userVariant() : QVariant();
}

QVariant ShellHost::config() const
{
    auto *auth = ServiceRegistry::find<AuthService>();
    return auth ? auth->configVariant() : QVariant();
}

int ShellHost::unreadNotifications() const
{
    auto *auth = ServiceRegistry::find<AuthService>();
    return auth ? auth->unreadNotifications() : 0;
}

void ShellHost::openNotifications()
{
    auto *auth = ServiceRegistry::find<AuthService>();
    // requireLogin comes before the router is touched; when it returns false this call ends, and
    // the notifications route is not opened later from here.
    if (!auth || !auth->requireLogin(kp::tr(QStringLiteral("Sign in to see notifications"))))
        return;
    if (Router *r = router())
        r->open(QStringLiteral("/notifications"));
}

} // namespace kp
