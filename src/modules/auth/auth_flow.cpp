/*
 * Takes a sign-in from the server's reply to the shell. The screens await openSession inside their
 * guarded action, which stores the session and returns the user, and call landInShell only once
 * that action has succeeded. The order matters because the landing may delete the calling screen.
 */
#include "modules/auth/auth_flow.h"

#include "framework/controller.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "services/auth_service.h"

#include <QPointer>

#include <stdexcept>

namespace kp::auth {

bool looksLikeEmail(const QString &text)
{
    return text.contains(QLatin1Char('@'));
}

QString firstName(const QString &name)
{
    const qsizetype space = name.indexOf(QLatin1Char(' '));
    return space < 0 ? name : name.left(space);
}

AuthService &session()
{
    auto *auth = ServiceRegistry::find<AuthService>();
    if (!auth)
        throw std::logic_error("no session service registered");
    return *auth;
}

QCoro::Task<AppUser> openSession(Controller *screen, QCoro::Task<SignInResult> reply)
{
    const QPointer<Controller> owner(screen);
    // Not guarded: the session outlives the screen.
    SignInResult result = co_await std::move(reply);
    // Copied first, because the next line moves result away and it must not be read afterwards.
    AppUser user = result.user;
    co_await session().signIn(std::move(result));
    // The screen may have been destroyed during either await; the QPointer is null by then.
    if (!isAlive(owner.data()))
        throw Abandoned{};
    co_return user;
}

void landInShell(Controller *from, const QString &toast)
{
    Router *router = from ? from->routerIfCurrent() : nullptr;
    if (!router)
        return;
    router->clearAndOpen(QStringLiteral("/shell"));
    // The sign-in route is gone by now, so the toast belongs to no route.
    if (!toast.isEmpty())
        kp::showToast(toast);
}

} // namespace kp::auth
