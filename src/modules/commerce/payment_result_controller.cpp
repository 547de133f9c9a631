/*
 * Shows the state of one payment and keeps it in step with the server's answers. onInit() sets a
 * starting state from the route argument and launches verify(), which polls; runCheckNow() asks
 * once more on demand. Both hand their answers to apply(), which updates the order and the state.
 * The view, the main button and the awaiting flag are not stored but worked out from the state,
 * the verifying flag and the order, so changes to these go through setters that emit the signals
 * the constructor forwards.
 */
#include "modules/commerce/payment_result_controller.h"

#include "core/network/api_exception.h"
#include "core/utils/decimal_text.h"
#include "data/models/payment_return.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/commerce/payment_flow.h"
#include "services/auth_service.h"
#include "services/shell_tab_switcher.h"

#include <QLoggingCategory>

// The QtInfoMsg threshold keeps the debug line of a failed poll out of the log unless logging
// rules turn it on.
Q_LOGGING_CATEGORY(lcPaymentResult, "kp.payment", QtInfoMsg)

namespace kp {

namespace {

// These words serve as states and are also compared with PaymentCheck::outcome(), so both sides
// must spell them alike.
const QString kPaid = QStringLiteral("paid");
const QString kPending = QStringLiteral("pending");
const QString kCancelled = QStringLiteral("cancelled");
const QString kRefundDue = QStringLiteral("refund_due");
const QString kFailed = QStringLiteral("failed");
// Shared by all instances and read anew at each attempt, so a change takes effect from the next
// attempt of a running poll.
std::chrono::milliseconds g_pollInterval = PaymentResultController::kPollInterval;

} // namespace

QString paymentCheckError(const ApiException &failure)
{
    if (failure.statusCode() == 429)
        return kp::tr(QStringLiteral("You have checked several times already. Please try again in a minute."));
    return failure.firstError();
}

PaymentResultLine PaymentResultLine::fromItem(const OrderItem &item, const QString &currency)
{
    PaymentResultLine line;
    line.total = decimal::amount(currency, item.total);
    const QString course = item.courseTitle().value_or(QString());
    const QString product = item.productTitle().value_or(QString());
    // The first match decides the kind. A tutor bid wins even when the item has a course title,
    // and its row gets no title. A missing title and an empty one are treated alike, so both fall
    // through to the next test.
    if (item.tutorBidId) {
        line.kind = QStringLiteral("private_session");
    } else if (!course.isEmpty()) {
        line.kind = QStringLiteral("course");
        line.title = course;
    } else if (!product.isEmpty()) {
        line.kind = QStringLiteral("product");
        line.title = product;
    } else if (item.membershipPlanId) {
        line.kind = QStringLiteral("membership");
    } else {
        line.kind = QStringLiteral("item");
    }
    return line;
}

QList<PaymentResultLine> PaymentResultLine::adjustments(const Order &order)
{
    QList<PaymentResultLine> rows;
    const auto add = [&](const char *kind, const QString &title, const QString &total) {
        rows.append(PaymentResultLine{QLatin1String(kind), title, total});
    };
    if (order.shippingTotal > 0)
        add("shipping", {}, decimal::amount(order.baseCurrency, order.shippingTotal));
    // The stored discount is a positive number, so the sign is put in front of the formatted text:
    // 5 in USD reads "−USD 5.00".
    if (order.discount > 0)
        add("discount", {}, QStringLiteral("−") + decimal::amount(order.baseCurrency, order.discount));
    if (order.tax > 0)
        add("tax", order.taxName.value_or(QString()), decimal::amount(order.baseCurrency, order.tax));
    return rows;
}

PaymentResultController::PaymentResultController(QObject *parent) : Controller(parent)
{
    // The view and the button follow every flag they are made of.
    for (auto signal : {&PaymentResultController::stateChanged, &PaymentResultController::verifyingChanged,
                        &PaymentResultController::orderChanged}) {
        connect(this, signal, this, &PaymentResultController::viewChanged);
    }
    // isAwaiting() reads just the state and the verifying flag, so a new order does not have to
    // announce it.
    connect(this, &PaymentResultController::stateChanged, this, &PaymentResultController::awaitingChanged);
    connect(this, &PaymentResultController::verifyingChanged, this, &PaymentResultController::awaitingChanged);
}

void PaymentResultController::setPollInterval(std::chrono::milliseconds interval)
{
    // A negative interval restores the default too, so the poll loop never runs without a pause.
    g_pollInterval = interval.count() > 0 ? interval : kPollInterval;
}

std::chrono::milliseconds PaymentResultController::pollInterval()
{
    return g_pollInterval;
}

// The flag matters for "success" and "refund_due" only. "cancelled" is taken as given, and any
// other word, "failed" included, starts as pending until the server answers.
QString PaymentResultController::startingState(const QString &status, bool confirmedInApp)
{
    if (status == QLatin1String("success"))
        return confirmedInApp ? kPaid : kPending;
    if (status == kRefundDue)
        return confirmedInApp ? kRefundDue : kPending;
    if (status == kCancelled)
        return kCancelled;
    return kPending;
}

void PaymentResultController::onInit()
{
    const PaymentReturn given = PaymentReturn::fromArgument(route().arguments);
    // Must be set before verify() is launched, which gives up at once when there is no id.
    m_paymentId = given.paymentId;
    if (given.order)
        setOrder(*given.order);
    setState(startingState(given.status, given.confirmedInApp));
    launch(verify());
}

QCoro::Task<> PaymentResultController::verify()
{
    // Clearing the flag moves a pending screen from "confirming" to "awaiting"; otherwise it would
    // stay on "confirming" with nothing left to end it.
    if (!m_paymentId) {
        setVerifying(false);
        co_return;
    }
    const qint64 id = *m_paymentId;
    for (int attempt = 0; attempt < kMaxPolls; ++attempt) {
        // A cancelled or refund-due start is asked about once.
        const bool settled = m_state == kCancelled || m_state == kRefundDue;
        // Stays true when the request fails, so a failure leads to another attempt just as a
        // pending answer does.
        bool pending = true;
        std::chrono::milliseconds wait = g_pollInterval;
        auto ask = [this, id, &pending]() -> QCoro::Task<> {
            const PaymentCheck check = PaymentCheck::fromJson(co_await kp::guard(this, m_repo.payment(id)));
            apply(check);
            pending = check.outcome() == kPending;
        };
        // A failed attempt counts and changes nothing; asked too often, the
        // next one waits as long as the server asks.
        auto refused = [&wait](const ApiException &e) {
            // The longer wait wins: a requested 5000 ms replaces the default 2000 ms, while 1000
            // ms changes nothing. `wait` is set again for each attempt, so the delay holds for one
            // round.
            if (e.statusCode() == 429 && e.retryAfter())
                wait = std::max(wait, std::chrono::milliseconds(*e.retryAfter()));
            qCDebug(lcPaymentResult) << "payment poll failed:" << e.what();
        };
        const ErrorWording quiet = ErrorWording::quietly();
        co_await runAction(Flag{}, std::move(ask), quiet, std::move(refused));
        // If every answer is pending, six requests are made with a wait after each one, so
        // "confirming" lasts at least 12 seconds at the default interval.
        if (!pending || settled)
            break;
        // Ends here once the screen has gone: no request after it closed, and
        // no wait left suspended past the controller.
        co_await kp::guard(this, kp::sleepAtLeast(wait, this));
    }
    setVerifying(false);
    refreshSession();
}

void PaymentResultController::apply(const PaymentCheck &check)
{
    if (check.order)
        setOrder(*check.order);
    const QString outcome = check.outcome();
    // A pending answer never overwrites the state: a screen that started as cancelled stays so,
    // and one already paid does not fall back.
    if (outcome != kPending)
        setState(outcome);
}

QCoro::Task<> PaymentResultController::runCheckNow()
{
    // Guards against a second manual check only. The automatic poll may still be running, and both
    // then report through apply().
    if (!m_paymentId || m_checking)
        co_return;
    const qint64 id = *m_paymentId;
    auto check = [this, id]() -> QCoro::Task<> {
        const PaymentCheck answer = co_await kp::guard(this, m_repo.checkPayment(id));
        apply(answer);
        m_lastCheck = answer.check;
        m_lastCheckedAt = QDateTime::currentDateTime();
        // Emitted once both fields are set, so the check word and its time change together. A
        // refused check reaches neither and leaves the earlier pair standing.
        emit lastCheckChanged();
        if (answer.outcome() != kPending)
            refreshSession();
    };
    auto refused = [this](const ApiException &e) { showToast(paymentCheckError(e), true); };
    co_await runAction(flag(m_checking, &PaymentResultController::checkingChanged), std::move(check),
                       std::move(refused));
}

QString PaymentResultController::view() const
{
    if (m_state == kPaid)
        return kPaid;
    // Only pending depends on the polling; any other state shows at once, even while verify() is
    // still running.
    if (m_state == kPending)
        return m_verifying ? QStringLiteral("confirming") : QStringLiteral("awaiting");
    return m_state; // refund_due, cancelled, failed
}

QString PaymentResultController::action() const
{
    const QString shown = view();
    if (shown == QLatin1String("confirming"))
        return {};
    if (shown == QLatin1String("awaiting"))
        return QStringLiteral("orders");
    // Comes before the failed test, so a failed private session leads to "bookings" and not to
    // "pay_again".
    if (isPrivateSession())
        return QStringLiteral("bookings");
    // "pay_again" needs an order to pay, so a failed payment without one leads to the cart, as do
    // "cancelled" and "refund_due".
    if (shown != kFailed || !m_order)
        return shown == kPaid ? QStringLiteral("learning") : QStringLiteral("cart");
    return QStringLiteral("pay_again");
}

void PaymentResultController::proceed()
{
    Router *router = routerIfCurrent();
    if (!router)
        return;
    // Read before any navigation, so that the steps after clearAndOpen() work from locals and not
    // from this screen's state.
    const QString next = action();
    if (next == QLatin1String("pay_again")) {
        // Dereferenced without a test because action() returns "pay_again" only when an order is
        // held.
        router->replace(QStringLiteral("/pay-order"), QVariant::fromValue(*m_order));
        return;
    }
    if (next.isEmpty())
        return;
    // Whatever comes next stands on the shell alone: back never leads here.
    router->clearAndOpen(QStringLiteral("/shell"));
    if (next == QLatin1String("orders"))
        router->open(QStringLiteral("/orders"));
    else if (next == QLatin1String("bookings"))
        router->open(QStringLiteral("/bookings"));
    else if (next == QLatin1String("cart"))
        router->open(QStringLiteral("/cart"));
    else if (auto *tabs = ServiceRegistry::find<ShellTabSwitcher>())
        tabs->toLearning();
}

void PaymentResultController::backToHome()
{
    if (Router *router = routerIfCurrent())
        router->clearAndOpen(QStringLiteral("/shell"));
}

QString PaymentResultController::totalText() const
{
    return m_order ? decimal::amount(m_order->baseCurrency, m_order->total) : QString();
}

bool PaymentResultController::paidInOtherCurrency() const
{
    // An order that names no paid currency counts as paid in the base one. Base USD with paid EUR
    // gives true.
    return m_order && m_order->paidCurrency && *m_order->paidCurrency != m_order->baseCurrency;
}

QString PaymentResultController::paidText() const
{
    if (!m_order)
        return {};
    const QString currency = m_order->paidCurrency.value_or(m_order->baseCurrency);
    return decimal::amount(currency, m_order->paidTotal);
}

QVariant PaymentResultController::lastCheckedAtVariant() const
{
    return m_lastCheckedAt ? QVariant(*m_lastCheckedAt) : QVariant();
}

void PaymentResultController::setState(const QString &state)
{
    setIfChanged(m_state, state, &PaymentResultController::stateChanged);
}

void PaymentResultController::setOrder(const Order &order)
{
    // The order and its rows are both replaced before orderChanged goes out, so a handler of that
    // signal finds them matching.
    m_order = order;
    QList<PaymentResultLine> rows;
    for (const OrderItem &item : order.items)
        rows.append(PaymentResultLine::fromItem(item, order.baseCurrency));
    rows.append(PaymentResultLine::adjustments(order));
    m_lines.reset(std::move(rows));
    emit orderChanged();
}

void PaymentResultController::setVerifying(bool verifying)
{
    setIfChanged(m_verifying, verifying, &PaymentResultController::verifyingChanged);
}

void PaymentResultController::refreshSession()
{
    if (auto *auth = ServiceRegistry::find<AuthService>())
        kp::launch(auth, auth->refresh());
}

Controller *makePaymentResultController(const Route &)
{
    // Created without a parent, so its lifetime is up to the caller.
    return new PaymentResultController;
}

} // namespace kp
