#pragma once
// "/payment-result": what became of a payment, as the server reports it.
//
// A return link from the browser proves nothing (anyone can type one), so the
// screen starts from what it was told only where that is harmless and asks the
// server for the payment's real state: up to six times, two seconds apart,
// then once per press of "Check payment status". Only an answer the app got
// from the server itself (PaymentReturn::confirmedInApp, which a link cannot
// carry) starts the screen as paid.
#include "core/models/record_list_model.h"
#include "data/models/commerce.h"
#include "data/repositories/commerce_repository.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QDateTime>
#include <QQmlEngine>
#include <QVariantMap>

#include <chrono>
#include <optional>

namespace kp {

class ApiException;

// The text a refused status check shows.
QString paymentCheckError(const ApiException &failure);

// One row of the order summary: an order line, or what the order adds to
// or takes from its lines, so the rows add up to the order's total.
struct PaymentResultLine {
    Q_GADGET
    // An order line: "private_session", "course", "product", "membership" or
    // "item"; then "shipping", "discount" and "tax".
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    // The course's or the product's title; the tax's name (may be empty).
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    // The currency, a blank and the amount with two decimals; a discount
    // starts with the minus sign.
    Q_PROPERTY(QString total MEMBER total CONSTANT)
public:
    QString kind;
    QString title;
    QString total;

    // `currency`: the order's base currency, which its lines are priced in.
    static PaymentResultLine fromItem(const OrderItem &item, const QString &currency);
    // The shipping, discount and tax rows of `order`, each when above 0.
    static QList<PaymentResultLine> adjustments(const Order &order);
};

class PaymentResultController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // "paid", "pending", "cancelled", "refund_due" or "failed".
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    // The automatic polling still runs.
    Q_PROPERTY(bool verifying READ isVerifying NOTIFY verifyingChanged)
    Q_PROPERTY(bool checking READ isChecking NOTIFY checkingChanged)
    // Pending and no longer polled: the awaiting card shows.
    Q_PROPERTY(bool awaiting READ isAwaiting NOTIFY awaitingChanged)
    // "paid", "confirming", "awaiting", "refund_due", "cancelled" or "failed".
    Q_PROPERTY(QString view READ view NOTIFY viewChanged)
    // What the main button does: "orders", "bookings", "learning", "cart" or
    // "pay_again"; empty while confirming.
    Q_PROPERTY(QString action READ action NOTIFY viewChanged)
    Q_PROPERTY(bool hasPaymentId READ hasPaymentId CONSTANT)
    Q_PROPERTY(bool hasOrder READ hasOrder NOTIFY orderChanged)
    Q_PROPERTY(bool privateSession READ isPrivateSession NOTIFY orderChanged)
    Q_PROPERTY(QString orderNo READ orderNo NOTIFY orderChanged)
    // The base currency, a blank and the order's total: what the rows add up to.
    Q_PROPERTY(QString totalText READ totalText NOTIFY orderChanged)
    // The paid currency (else the base one), a blank and the paid total.
    Q_PROPERTY(QString paidText READ paidText NOTIFY orderChanged)
    // Paid in a currency other than the base one: the paid amount shows too.
    Q_PROPERTY(bool paidInOtherCurrency READ paidInOtherCurrency NOTIFY orderChanged)
    // The currency paid in; empty when the order names none.
    Q_PROPERTY(QString paidCurrency READ paidCurrency NOTIFY orderChanged)
    Q_PROPERTY(kp::RecordListModelBase *lines READ lines CONSTANT)
    // When the last manual check answered; undefined before.
    Q_PROPERTY(QVariant lastCheckedAt READ lastCheckedAtVariant NOTIFY lastCheckChanged)
    // The check word of the last manual check; empty before.
    Q_PROPERTY(QString lastCheck READ lastCheckText NOTIFY lastCheckChanged)
public:
    static constexpr int kMaxPolls = 6;
    static constexpr std::chrono::milliseconds kPollInterval{2000};

    explicit PaymentResultController(QObject *parent = nullptr);

    // Tests shorten the wait between polls; zero restores the default.
    static void setPollInterval(std::chrono::milliseconds interval);
    static std::chrono::milliseconds pollInterval();

    QString state() const { return m_state; }
    bool isVerifying() const { return m_verifying; }
    bool isChecking() const { return m_checking; }
    bool isAwaiting() const { return m_state == QLatin1String("pending") && !m_verifying; }
    QString view() const;
    QString action() const;
    bool hasPaymentId() const { return m_paymentId.has_value(); }
    std::optional<qint64> paymentId() const { return m_paymentId; }
    const std::optional<Order> &order() const { return m_order; }
    bool hasOrder() const { return m_order.has_value(); }
    bool isPrivateSession() const { return m_order && m_order->isPrivateSession(); }
    QString orderNo() const { return m_order ? m_order->orderNo : QString(); }
    QString totalText() const;
    QString paidText() const;
    bool paidInOtherCurrency() const;
    QString paidCurrency() const { return m_order ? m_order->paidCurrency.value_or(QString()) : QString(); }
    RecordListModelBase *lines() { return &m_lines; }
    const std::optional<QDateTime> &lastCheckedAt() const { return m_lastCheckedAt; }
    QVariant lastCheckedAtVariant() const;
    QString lastCheckText() const { return m_lastCheck.value_or(QString()); }

    // The starting state for a status word; a link's word ("success",
    // "refund_due") starts as pending unless the app itself was told so.
    static QString startingState(const QString &status, bool confirmedInApp);

    Q_INVOKABLE void checkNow() { launch(runCheckNow()); }
    // The main button, by `action`.
    Q_INVOKABLE void proceed();
    Q_INVOKABLE void backToHome();

    QCoro::Task<> runCheckNow();
    // Takes one server answer into the screen.
    void apply(const PaymentCheck &check);

signals:
    void stateChanged();
    void verifyingChanged();
    void checkingChanged();
    void awaitingChanged();
    void viewChanged();
    void orderChanged();
    void lastCheckChanged();

protected:
    void onInit() override;

private:
    QCoro::Task<> verify();
    void setState(const QString &state);
    void setOrder(const Order &order);
    void setVerifying(bool verifying);
    void refreshSession();

    CommerceRepository m_repo;
    QString m_state = QStringLiteral("pending");
    std::optional<Order> m_order;
    std::optional<qint64> m_paymentId;
    bool m_verifying = true;
    bool m_checking = false;
    std::optional<QDateTime> m_lastCheckedAt;
    std::optional<QString> m_lastCheck;
    RecordListModel<PaymentResultLine> m_lines;
};

Controller *makePaymentResultController(const Route &route);

} // namespace kp
