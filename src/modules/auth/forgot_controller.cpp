#include "modules/auth/forgot_controller.h"

#include "core/network/api_exception.h"
#include "framework/router.h"
#include "framework/translation_table.h"
#include "modules/auth/auth_flow.h"

namespace kp {

Controller *makeForgotController(const Route &) { return new ForgotController; }

void ForgotController::setEmail(const QString &email)
{
    if (email == m_email)
        return;
    m_email = email;
    emit emailChanged();
}

void ForgotController::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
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
    setLoading(true);
    std::exception_ptr failure;
    try {
        static_cast<void>(co_await kp::guard(this, m_repository.forgotPassword(typed.trimmed())));
        m_sentTo = typed;
        m_sent = true;
        emit sentChanged();
    } catch (const ApiException &e) {
        showToast(e.firstError(), true);
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    setLoading(false);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace kp
