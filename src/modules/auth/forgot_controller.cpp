/*
 * Sends a password reset request for the typed address and then switches the screen to its notice.
 * The address passes the shared e-mail check first, and one flag keeps a second request from
 * starting meanwhile. The notice is built from the address that was sent, not from the editable
 * field.
 */
#include "modules/auth/forgot_controller.h"

#include "framework/router.h"
#include "framework/translation_table.h"
#include "modules/auth/auth_flow.h"

namespace kp {

Controller *makeForgotController(const Route &)
{
    return new ForgotController;
}

void ForgotController::setEmail(const QString &email)
{
    setIfChanged(m_email, email, &ForgotController::emailChanged);
}

QString ForgotController::notice() const
{
    return kp::tr(QStringLiteral("We sent a password reset link to @email. Follow it to choose a new password, then "
                                 "come back and log in."),
                  {{QStringLiteral("email"), m_sentTo}});
}

void ForgotController::backToLogin()
{
    if (Router *router = routerIfCurrent())
        router->back();
}

QCoro::Task<> ForgotController::sendLink()
{
    if (m_loading)
        co_return;
    if (!auth::looksLikeEmail(m_email)) {
        showToast(kp::tr(QStringLiteral("Enter a valid email")), true);
        co_return;
    }
    // The notice repeats the address as typed; the server gets it trimmed.
    const QString typed = m_email;
    // Captures the text by value, so an edit made during the request cannot change what the notice
    // names.
    auto send = [this, typed]() -> QCoro::Task<> {
        static_cast<void>(co_await kp::guard(this, m_repository.forgotPassword(typed.trimmed())));
        // Set before the signal, since sent and notice are both re-read on sentChanged.
        m_sentTo = typed;
        m_sent = true;
        emit sentChanged();
    };
    co_await runAction(flag(m_loading, &ForgotController::loadingChanged), std::move(send));
}

} // namespace kp
