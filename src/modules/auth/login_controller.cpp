/*
 * Signs a user in with an e-mail address and a password and routes each outcome. Both fields are
 * validated first, then the login runs as a guarded action that opens the session and yields a
 * welcome text. A refusal by the server goes to handleRefusal, which picks the code screen, a
 * dialog or a toast. Only a welcome text leads on to the shell, and that last step may delete the
 * controller.
 */
#include "modules/auth/login_controller.h"

#include "core/network/api_exception.h"
#include "framework/overlays.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/auth/auth_flow.h"
#include "services/auth_service.h"

namespace kp {

Controller *makeLoginController(const Route &)
{
    return new LoginController;
}

void LoginController::onInit()
{
    m_message = routeargs::mapText(routeargs::map(arguments()), QStringLiteral("message"));
    emit messageChanged();
}

// Tests whether a message is present, not whether it has text: a present but empty one is returned
// as it is, without the default.
QString LoginController::message() const
{
    // Callers pass their message already translated.
    return m_message ? *m_message : kp::tr(QStringLiteral("Login to continue learning."));
}

void LoginController::setEmail(const QString &email)
{
    setIfChanged(m_email, email, &LoginController::emailChanged);
}

void LoginController::setPassword(const QString &password)
{
    setIfChanged(m_password, password, &LoginController::passwordChanged);
}

void LoginController::toggleObscure()
{
    m_obscure = !m_obscure;
    emit obscureChanged();
}

QString LoginController::validateEmail(const QString &email)
{
    return auth::looksLikeEmail(email) ? QString() : kp::tr(QStringLiteral("Enter a valid email"));
}

QString LoginController::validatePassword(const QString &password)
{
    // Counts the text untrimmed, so spaces count too: "abcde" (5) gets the error, "abcdef" (6)
    // passes.
    return password.size() < 6 ? kp::tr(QStringLiteral("Enter your password")) : QString();
}

bool LoginController::validate()
{
    // Both errors are computed before the result is formed, so one failed attempt marks both
    // fields, and a corrected field loses its old error in the same pass.
    m_emailError = validateEmail(m_email);
    m_passwordError = validatePassword(m_password);
    emit errorsChanged();
    return m_emailError.isEmpty() && m_passwordError.isEmpty();
}

void LoginController::browseAsGuest()
{
    if (Router *router = routerIfCurrent())
        router->clearAndOpen(QStringLiteral("/shell"));
}

void LoginController::openRegister()
{
    if (Router *router = routerIfCurrent())
        router->open(QStringLiteral("/register"));
}

void LoginController::openForgotPassword()
{
    if (Router *router = routerIfCurrent())
        router->open(QStringLiteral("/forgot-password"));
}

QCoro::Task<> LoginController::signIn()
{
    // One sign-in at a time, from the button or the keyboard alike.
    if (m_loading || !validate())
        co_return;
    // The address is trimmed but the password is sent exactly as typed. Both are local copies, so
    // edits made while the request runs affect neither the login nor the hand-over to the code
    // screen.
    const QString email = m_email.trimmed();
    const QString password = m_password;
    auto login = [this, email, password]() -> QCoro::Task<QString> {
        const AppUser user = co_await auth::openSession(this, m_repository.login(email, password));
        // Uses the first name only: "Sara Ali" is welcomed as "Sara".
        co_return kp::tr(QStringLiteral("Welcome back, @name!"),
                         {{QStringLiteral("name"), auth::firstName(user.name)}});
    };
    auto refused = [this, email, password](const ApiException &e) { handleRefusal(e, email, password); };
    const std::optional<QString> welcome =
        co_await runAction(flag(m_loading, &LoginController::loadingChanged), std::move(login), std::move(refused));
    // Empty when the action did not complete, for instance after a refusal; the screen then stays
    // as it is.
    if (!welcome)
        co_return;
    // Must come before the landing, because this object may no longer exist after it.
    emit focusReleased();
    auth::landInShell(this, *welcome); // may delete this controller
}

void LoginController::handleRefusal(const ApiException &e, const QString &email, const QString &password)
{
    // Checked first and ended with a return, so a request for the second factor shows neither the
    // dialog nor the toast.
    if (e.statusCode() == 428) {
        // The account has a second factor: the code screen repeats this
        // sign-in with the code; this screen stays below it.
        if (Router *router = routerIfCurrent())
            router->open(QStringLiteral("/two-factor"),
                         QVariantMap{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
        return;
    }
    if (e.isAccountSuspended()) {
        if (auto *overlays = ServiceRegistry::find<Overlays>()) {
            QStringList buttons;
            buttons << kp::tr(QStringLiteral("OK"));
            // Launched rather than awaited, as this handler is a plain function and cannot
            // suspend.
            launch(overlays->dialog(
                kp::tr(QStringLiteral("Account suspended")),
                kp::tr(QStringLiteral("Your account has been suspended. Contact the administration.")), buttons, this));
        }
        return;
    }
    showToast(e.firstError(), true);
}

} // namespace kp
