/*
 * Watches the sign-in service for a change of account, comparing ids so that a refreshed profile
 * goes unreported.
 */
#include "modules/common/account_watch.h"

#include "services/auth_service.h"

namespace kp {

std::optional<qint64> signedInId(const AuthService *auth)
{
    if (!auth || !auth->user())
        return std::nullopt;
    return auth->user()->id;
}

void followAccount(QObject *owner, AuthService *auth, std::function<void(std::optional<qint64>)> accountChanged,
                   const std::function<void()> &session)
{
    if (!auth)
        return;
    // The id is remembered from the moment of the call, so the account already signed in is not
    // reported. Connected before `session`, as Qt calls slots in the order of connection.
    QObject::connect(auth, &AuthService::userChanged, owner,
                     [auth, last = signedInId(auth), changed = std::move(accountChanged)]() mutable {
                         const std::optional<qint64> now = signedInId(auth);
                         if (now == last)
                             return;
                         // Stored before the callback, so a userChanged raised inside it for the
                         // same account is not reported twice.
                         last = now;
                         changed(now);
                     });
    for (auto signal : {&AuthService::userChanged, &AuthService::configChanged, &AuthService::loggedInChanged})
        QObject::connect(auth, signal, owner, session);
}

} // namespace kp
