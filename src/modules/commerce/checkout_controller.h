#pragma once
// "/checkout": pays the server's cart. Loads the cart and the gateways
// together, offers the gateways that cover the total, the manual transfer
// fields, auto-renewal for a renewable plan paid by card, and a delivery
// address when the cart holds something to ship; "Pay" goes through the
// shared payment flow.
#include "data/models/commerce.h"
#include "data/repositories/commerce_repository.h"
#include "framework/qml_types.h"
#include "modules/commerce/payment_flow.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QVariantMap>

namespace kp {

class ApiException;

class CheckoutController : public kp::PaymentFlowController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The cart being paid (a Cart), or null before it arrived.
    Q_PROPERTY(QVariant cart READ cartVariant NOTIFY cartChanged)
    Q_PROPERTY(bool hasCart READ hasCart NOTIFY cartChanged)
    // The cart's lines (CartItem records).
    Q_PROPERTY(kp::RecordListModelBase *items READ itemsModel CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool autoRenew READ autoRenew WRITE setAutoRenew NOTIFY autoRenewChanged)
    Q_PROPERTY(bool offersAutoRenew READ offersAutoRenew NOTIFY offersAutoRenewChanged)
    Q_PROPERTY(bool needsShipping READ needsShipping NOTIFY cartChanged)
    // The address being typed, by address key.
    Q_PROPERTY(QVariantMap shipping READ shipping NOTIFY shippingChanged)
    // The error under each address field, by address key.
    Q_PROPERTY(QVariantMap shippingErrors READ shippingErrors NOTIFY shippingErrorsChanged)
public:
    explicit CheckoutController(QObject *parent = nullptr);

    const std::optional<Cart> &cart() const { return m_cart; }
    QVariant cartVariant() const { return optVariant(m_cart); }
    bool hasCart() const { return m_cart.has_value(); }
    RecordListModelBase *itemsModel() { return &m_items; }
    bool isLoading() const { return m_loading; }
    QString errorText() const { return m_error.value_or(QString()); }
    bool autoRenew() const { return m_autoRenew; }
    void setAutoRenew(bool v) { setIfChanged(m_autoRenew, v, &CheckoutController::autoRenewChanged); }
    bool offersAutoRenew() const;
    // autoRenew when it is offered, else none (no key is sent).
    std::optional<bool> autoRenewChoice() const;
    bool needsShipping() const { return m_cart && m_cart->needsShipping; }
    QVariantMap shipping() const { return m_shipping; }
    QVariantMap shippingErrors() const { return m_shippingErrors; }
    double total() const { return m_cart ? m_cart->total.amount : 0.0; }

    // Typing in an address field: stores it and clears that field's error.
    Q_INVOKABLE void setShippingField(const QString &key, const QString &text);
    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    Q_INVOKABLE void browse();

    // The address to send (trimmed, empty keys left out), or none after
    // marking the empty required fields.
    std::optional<Json> shippingBody();

    QCoro::Task<> load();

signals:
    void cartChanged();
    void loadingChanged();
    void errorChanged();
    void autoRenewChanged();
    void offersAutoRenewChanged();
    void shippingChanged();
    void shippingErrorsChanged();

protected:
    void onInit() override { launch(load()); }
    double payableTotal() const override { return total(); }
    bool checkFirst() override;
    QCoro::Task<CheckoutResult> send(QString method, std::optional<ManualPayment> manual) override;
    void refused(const ApiException &e) override;
    bool typedSomething() const override;

private:
    void prefillShipping(const std::optional<ShippingAddress> &address);
    void setShippingErrors(QVariantMap errors);

    CommerceRepository m_repository;
    std::optional<Cart> m_cart;
    RecordListModel<CartItem> m_items{this};
    bool m_loading = true;
    std::optional<QString> m_error;
    bool m_autoRenew = false;
    QVariantMap m_shipping;
    QVariantMap m_shippingErrors;
    // An address field was typed into.
    bool m_shippingTyped = false;
    // The address the checks built for the payment under way.
    std::optional<Json> m_sending;
};

Controller *makeCheckoutController(const Route &route);

} // namespace kp
