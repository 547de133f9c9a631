/*
 * Completes a sign-in that needs a second factor by sending the e-mail and password from the
 * route's argument again, together with the typed code. At init it records only the address and
 * whether a password came along; verify() reads the argument afresh on each submit. Success lands
 * in the shell without a toast.
 */
#include "modules/auth/two_factor_controller.h"

#include "core/network/api_exception.h"
#include "framework/route_args.h"
#include "modules/auth/auth_flow.h"
#include "services/auth_service.h"

#include <stdexcept>

namespace kp {

namespace {

// Checks the stored type without converting: a missing key gives an invalid QVariant and fails,
// while an empty string passes.
bool isText(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QString;
}

} // namespace

Controller *makeTwoFactorController(const Route &)
{
    return new TwoFactorController;
}

void TwoFactorController::onInit()
{
    const QVariantMap handedOver = routeargs::map(arguments());
    m_email = routeargs::mapText(handedOver, QStringLiteral("email"));
    m_hasPassword = routeargs::mapText(handedOver, QStringLiteral("password")).has_value();
}

void TwoFactorController::setCode(const QString &code)
{
    setIfChanged(m_code, code, &TwoFactorController::codeChanged);
}

QCoro::Task<> TwoFactorController::verify()
{
    if (m_loading)
        co_return;
    const QVariant argument = arguments();
    // Thrown outside the action below, so loading is never raised for a route opened without a
    // map.
    if (argument.metaType().id() != QMetaType::QVariantMap)
        throw std::invalid_argument("two-factor route opened without its sign-in");
    const QVariantMap handedOver = argument.toMap();
    const QVariant email = handedOver.value(QStringLiteral("email"));
    const QVariant password = handedOver.value(QStringLiteral("password"));
    // An empty code is sent too: the server decides.
    const QString code = m_code.trimmed();
    // A refusal (a wrong or expired code included) is a toast; the field
    // keeps its text.
    auto login = [this, email, password, code]() -> QCoro::Task<> {
        // Thrown inside the action, unlike the check above, so runAction is what handles it.
        if (!isText(email) || !isText(password))
            throw std::invalid_argument("two-factor route opened without the e-mail and password texts");
        co_await auth::openSession(this, m_repository.login(email.toString(), password.toString(), code));
    };
    const bool signedIn = co_await runAction(flag(m_loading, &TwoFactorController::loadingChanged), std::move(login));
    if (signedIn)
        auth::landInShell(this, QString()); // may delete this controller
}

} // namespace kp
