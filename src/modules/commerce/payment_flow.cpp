/*
 * Turns a chosen gateway and the manual-transfer fields into one payment request, then moves the
 * screen on according to the answer. The setters and the file picker change controller fields,
 * payment() checks them and copies what it sends, and the subclass's send() makes the request. The
 * answer goes to followPaymentResult(), which works on any Controller and keeps no state. The
 * gateway list, the shown rows and the chosen code depend on each other, so refreshShown() has to
 * run after the list or the total changes.
 */
#include "modules/commerce/payment_flow.h"

#include "core/network/api_exception.h"
#include "data/models/payment_return.h"
#include "embedder/engine.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "platform/file_selector.h"
#include "platform/platform.h"
#include "services/auth_service.h"

namespace kp {

namespace {

// The session's counters follow a purchase; nobody waits for them.
void refreshSession()
{
    // Launched with the service rather than a screen as its first argument, since the paying
    // screen is usually being left at this moment. Without a registered service the refresh is
    // skipped.
    if (auto *auth = ServiceRegistry::find<AuthService>())
        kp::launch(auth, auth->refresh());
}

} // namespace

QStringList receiptFilters()
{
    return {kp::tr(QStringLiteral("Receipts (*.jpg *.jpeg *.png *.webp *.pdf)"))};
}

void followPaymentResult(Controller *from, const CheckoutResult &result)
{
    Router *router = from->routerIfCurrent();
    if (!router)
        return;
    if (result.completed()) {
        PaymentReturn done;
        done.status = QStringLiteral("success");
        done.paymentId = result.paymentId;
        done.order = result.order;
        // The result screen starts "success" as paid only with this flag; without it the same word
        // starts as pending.
        done.confirmedInApp = true;
        router->replace(QStringLiteral("/payment-result"), done.toArgument());
        return;
    }
    if (result.needsRedirect()) {
        QVariantMap arguments;
        arguments.insert(QStringLiteral("url"), *result.redirectUrl);
        // Without an id the key is left out, and the result screen reached from there has no
        // payment to poll.
        if (result.paymentId)
            arguments.insert(QStringLiteral("payment_id"), *result.paymentId);
        router->replace(QStringLiteral("/payment-web"), arguments);
        return;
    }
    const QString message = result.messageText();
    // With "/shell", "/orders" and a payment screen stacked, one step back ends on "/orders". With
    // no "/orders" in the stack, the loop goes on until depth 1.
    if (result.status == QLatin1String("pending")) {
        from->showToast(message.isEmpty() ? kp::tr(QStringLiteral("Submitted — waiting for confirmation")) : message);
        // A screen below that asks first stops the way down.
        while (router->depth() > 1 && router->currentPath() != QLatin1String("/orders"))
            if (!router->back())
                break;
        return;
    }
    from->showToast(message.isEmpty() ? kp::tr(QStringLiteral("Payment could not be started")) : message, true);
}

std::optional<Gateway> PaymentFlowController::selectedGateway() const
{
    if (!m_method)
        return std::nullopt;
    for (const Gateway &g : m_gateways)
        if (g.code == *m_method)
            return g;
    return std::nullopt;
}

void PaymentFlowController::setReference(const QString &v)
{
    setIfChanged(m_reference, v, &PaymentFlowController::referenceChanged);
}

void PaymentFlowController::setNote(const QString &v)
{
    setIfChanged(m_note, v, &PaymentFlowController::noteChanged);
}

void PaymentFlowController::choose(const QString &code)
{
    // Empty becomes nullopt so that hasMethod() and the first test in payment() both read it as no
    // choice.
    setMethod(code.isEmpty() ? std::nullopt : std::optional<QString>(code));
}

void PaymentFlowController::setMethod(const std::optional<QString> &code)
{
    setIfChanged(m_method, code, &PaymentFlowController::methodChanged);
}

void PaymentFlowController::setGateways(QList<Gateway> gateways)
{
    m_gateways = std::move(gateways);
    refreshShown();
    // The chosen code may now name another gateway record.
    emit methodChanged();
}

void PaymentFlowController::refreshShown()
{
    // One total serves both steps, and the rows are reset first because the pick is made from the
    // rows now shown, not from all gateways.
    const double total = payableTotal();
    m_shown.reset(Gateway::forTotal(m_gateways, total));
    setMethod(Gateway::pick(m_shown.rows(), m_method, total));
}

QCoro::Task<> PaymentFlowController::chooseProof()
{
    auto *selector = platform::find<FileSelector>(Engine::current());
    if (!selector)
        co_return;
    const QString path = co_await kp::guard(
        this, selector->pickFile(kp::tr(QStringLiteral("Choose your payment receipt")), receiptFilters()));
    const std::optional<QString> chosen = path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    setIfChanged(m_proofPath, chosen, &PaymentFlowController::proofPathChanged);
}

bool PaymentFlowController::typedSomething() const
{
    // Trimmed as payment() trims, so a field holding only blanks raises no question on leaving.
    return !m_reference.trimmed().isEmpty() || !m_note.trimmed().isEmpty() || m_proofPath.has_value();
}

std::optional<LeaveQuestion> PaymentFlowController::leaveQuestion() const
{
    // Tested first because the typed fields are still filled while a payment is being started.
    if (m_paying)
        return LeaveQuestion{{}, kp::tr(QStringLiteral("Your payment is still being started. Leave anyway?"))};
    if (typedSomething())
        return LeaveQuestion{{}, kp::tr(QStringLiteral("Leave this screen? What you typed will be lost."))};
    return Controller::leaveQuestion();
}

void PaymentFlowController::refused(const ApiException &e)
{
    showToast(e.firstError(), true);
}

QCoro::Task<> PaymentFlowController::payment()
{
    // The second test drops another press while the first request is suspended.
    if (!m_method || m_paying)
        co_return;
    if (!checkFirst())
        co_return;
    // A code with no record in the list gives nullopt; the balance and receipt checks are then
    // skipped, while the reference check still applies.
    const std::optional<Gateway> gateway = selectedGateway();
    if (gateway && !gateway->covers(payableTotal())) {
        showToast(kp::tr(QStringLiteral("Not enough balance for this order")), true);
        co_return;
    }
    std::optional<ManualPayment> manual;
    if (isOffline()) {
        const QString reference = m_reference.trimmed();
        // Measured after trimming: " 123 " counts as 3 and is refused, "1234" passes.
        if (reference.size() < 4) {
            showToast(kp::tr(QStringLiteral("Enter the transaction ID from your payment")), true);
            co_return;
        }
        if (gateway && gateway->receiptRequired && !m_proofPath) {
            showToast(kp::tr(QStringLiteral("Attach your payment receipt")), true);
            co_return;
        }
        const QString note = m_note.trimmed();
        manual = ManualPayment{reference, note.isEmpty() ? std::nullopt : std::optional<QString>(note), m_proofPath};
    }
    // Copied, as is `manual`, because the fields stay editable while the request is suspended.
    const QString method = *m_method;
    auto start = [this, method, manual]() -> QCoro::Task<> {
        const CheckoutResult result = co_await kp::guard(this, send(method, manual));
        refreshSession();
        // The server has the payment now: this screen leaves without asking.
        leaveOnPurpose([this, &result] { followPaymentResult(this, result); });
    };
    auto onRefusal = [this](const ApiException &e) { refused(e); };
    co_await runAction(flag(m_paying, &PaymentFlowController::payingChanged), std::move(start), std::move(onRefusal));
}

} // namespace kp
