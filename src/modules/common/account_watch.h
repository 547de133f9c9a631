#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

class QObject;

namespace kp {

class AuthService;

// The id of the signed-in account; none when nobody is signed in.
std::optional<qint64> signedInId(const AuthService *auth);

// Calls `accountChanged` when another account, or none, is now signed in (a
// refreshed profile of the same account is no change), then `session` on
// every change of the user, the academy's config or the sign-in. Both stop
// with `owner`.
void followAccount(QObject *owner, AuthService *auth, std::function<void(std::optional<qint64>)> accountChanged,
                   const std::function<void()> &session);

} // namespace kp
