#pragma once
// What the sign-in, two-factor and registration screens share: the form
// rules, the first name a welcome uses, and the landing in the shell once a
// session is open.
#include "data/repositories/auth_repository.h"

#include <QCoroTask>
#include <QString>

namespace kp {

class AuthService;
class Controller;

namespace auth {

// The e-mail rule of every form: the text as typed must hold an "@".
bool looksLikeEmail(const QString &text);
// The part of a name before its first space; the whole name without one.
QString firstName(const QString &name);
// The registered session service; throws when there is none, so the screen
// ends its request with the generic failure instead of signing nobody in.
AuthService &session();
// Awaits the server's sign-in reply and opens the session with it, whether or
// not `screen` is still there: a token the server issued is never dropped.
// Then throws Abandoned when `screen` has closed, so nothing of it is touched;
// else hands back the signed-in user.
QCoro::Task<AppUser> openSession(Controller *screen, QCoro::Task<SignInResult> reply);
// Clears the stack and opens "/shell", then shows `toast` (when not empty)
// over the shell. Only while `from` is the current route. `from` may be
// deleted by the navigation: the caller must not touch it afterwards.
void landInShell(Controller *from, const QString &toast);

} // namespace auth
} // namespace kp
