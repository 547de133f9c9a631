#include "modules/auth/two_factor_controller.h"

#include "core/network/api_exception.h"
#include "framework/route_args.h"
#include "modules/auth/auth_flow.h"
#include "services/auth_service.h"

#include <stdexcept>

namespace kp {

namespace {

bool isText(const QVariant &value) { return value.metaType().id() == QMetaType::QString; }

} // namespace

Controller *makeTwoFactorController(const Route &) { return new TwoFactorController; }

void TwoFactorController::onInit()
{
    const QVariantMap handedOver = routeargs::map(arguments());
    m_email = routeargs::mapText(handedOver, QStringLiteral("email"));
    m_hasPassword = routeargs::mapText(handedOver, QStringLiteral("password")).has_value();
}

void TwoFactorController::setCode(const QString &code)
{
    if (code == m_code)
        return;
    m_code = code;
    emit codeChanged();
}

void TwoFactorController::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

QCoro::Task<> TwoFactorController::verify()
{
    if (m_loading)
        co_return;
    const QVariant argument = arguments();
    if (argument.metaType().id() != QMetaType::QVariantMap)
        throw std::invalid_argument("two-factor route opened without its sign-in");
    const QVariantMap handedOver = argument.toMap();
    const QVariant email = handedOver.value(QStringLiteral("email"));
    const QVariant password = handedOver.value(QStringLiteral("password"));
    // An empty code is sent too: the server decides.
    const QString code = m_code.trimmed();
    setLoading(true);
    std::exception_ptr failure;
    try {
        if (!isText(email) || !isText(password))
            throw std::invalid_argument("two-factor route opened without the e-mail and password texts");
        SignInResult result = co_await kp::guard(this, m_repository.login(email.toString(), password.toString(), code));
        co_await kp::guard(this, auth::session().signIn(std::move(result)));
        setLoading(false);
        auth::landInShell(this, QString()); // may delete this controller
        co_return;
    } catch (const ApiException &e) {
        // A wrong or expired code included; the field keeps its text.
        showToast(e.firstError(), true);
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    setLoading(false);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace kp
