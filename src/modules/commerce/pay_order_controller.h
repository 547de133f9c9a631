#pragma once
// "/pay-order": pays an order that already exists (a failed payment, a paid
// event registration, a private session). Everything comes from the Order
// the route was given; only the gateways are asked for, and "Pay now" goes
// through the shared payment flow against the order's total.
#include "data/models/commerce.h"
#include "data/repositories/commerce_repository.h"
#include "framework/qml_types.h"
#include "modules/commerce/payment_flow.h"

#include <QCoroTask>
#include <QQmlEngine>

#include <optional>

namespace kp {

class PayOrderController : public kp::PaymentFlowController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The route carried an Order; without one nothing is loaded or sent.
    Q_PROPERTY(bool hasOrder READ hasOrder CONSTANT)
    Q_PROPERTY(QString orderNo READ orderNo CONSTANT)
    // The order's total as the gateway tiles take it (a Money).
    Q_PROPERTY(QVariant total READ totalVariant CONSTANT)
    // The base currency, a blank and the total with two decimals.
    Q_PROPERTY(QString amountDue READ amountDue CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
public:
    using PaymentFlowController::PaymentFlowController;

    const std::optional<Order> &order() const { return m_order; }
    bool hasOrder() const { return m_order.has_value(); }
    QString orderNo() const { return m_order ? m_order->orderNo : QString(); }
    // amount and converted amount the order's total, its base currency, no text.
    Money total() const;
    QVariant totalVariant() const { return QVariant::fromValue(total()); }
    QString amountDue() const;
    bool isLoading() const { return m_loading; }
    QString errorText() const { return m_error.value_or(QString()); }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }

    QCoro::Task<> load();

signals:
    void loadingChanged();
    void errorChanged();

protected:
    void onInit() override;
    double payableTotal() const override { return m_order ? m_order->total : 0.0; }
    // No order, nothing to pay.
    bool checkFirst() override { return m_order.has_value(); }
    QCoro::Task<CheckoutResult> send(QString method, std::optional<ManualPayment> manual) override;
    void refused(const ApiException &e) override;

private:
    CommerceRepository m_repository;
    std::optional<Order> m_order;
    bool m_loading = true;
    std::optional<QString> m_error;
};

Controller *makePayOrderController(const Route &route);

} // namespace kp
