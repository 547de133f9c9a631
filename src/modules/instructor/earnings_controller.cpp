#include "modules/instructor/earnings_controller.h"

#include "core/network/api_exception.h"
#include "framework/overlays.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/instructor/payout_request_form.h"

namespace kp {

Controller *makeInstructorEarningsController(const Route &)
{
    return new InstructorEarningsController;
}

InstructorEarningsController::InstructorEarningsController(QObject *parent) : Controller(parent)
{
    m_load.forward(this, &InstructorEarningsController::loadingChanged, &InstructorEarningsController::errorChanged);
}

QCoro::Task<> InstructorEarningsController::load()
{
    auto fetch = [this]() -> QCoro::Task<> {
        InstructorEarnings earnings = co_await kp::guard(this, m_repository.earnings());
        m_earnings = std::move(earnings);
        emit earningsChanged();
    };
    co_await runLoad(m_load, std::move(fetch));
}

QCoro::Task<std::optional<PayoutMethods>> InstructorEarningsController::loadMethods()
{
    // A copy: a member named in co_return is moved from.
    std::optional<PayoutMethods> kept = m_methods;
    if (kept)
        co_return kept;
    auto fetch = [this]() -> QCoro::Task<> {
        PayoutMethods methods = co_await kp::guard(this, m_repository.payoutMethods());
        m_methods = std::move(methods);
    };
    co_await runAction(flag(m_busy, &InstructorEarningsController::busyChanged), std::move(fetch));
    kept = m_methods;
    co_return kept;
}

QCoro::Task<std::optional<ApiException>> InstructorEarningsController::submit(Json body)
{
    try {
        co_await kp::guard(this, m_repository.requestPayout(std::move(body)));
    } catch (const ApiException &e) {
        co_return e;
    }
    // The server now holds the method and details just used: fetched afresh
    // for the next request.
    m_methods.reset();
    showToast(kp::tr(QStringLiteral("Payout request submitted.")));
    co_await load();
    co_return std::nullopt;
}

QCoro::Task<> InstructorEarningsController::request()
{
    // While the methods come the button is disabled; the sheet is modal.
    if (!m_earnings || m_busy)
        co_return;
    const std::optional<PayoutMethods> methods = co_await loadMethods();
    if (isClosed())
        co_return;
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!methods || !overlays)
        co_return;
    if (methods->methods.isEmpty()) {
        showToast(kp::tr(QStringLiteral("No payout methods are available. Please contact the admin.")), true);
        co_return;
    }
    auto *form = new PayoutRequestForm(*m_earnings, *methods, this);
    const QUrl sheet(QStringLiteral("qrc:/KavimPlus/modules/instructor/PayoutRequestSheet.qml"));
    const QVariantMap properties{{QStringLiteral("form"), QVariant::fromValue<QObject *>(form)}};
    co_await kp::guard(this, overlays->bottomSheet(sheet, properties, this));
    // The sheet lets its form go once its items are gone (a closing sheet
    // still reads it); a request still on its way goes on without it.
    holdDraft(QStringLiteral("payoutSheet"), false);
}

} // namespace kp
