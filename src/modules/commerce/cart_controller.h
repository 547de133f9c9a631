#pragma once
// "/cart": the server's cart, one coupon, and the way to the checkout. The
// server prices everything: each change answers the whole new cart, which
// replaces the one shown. One change runs at a time (removing a line,
// applying or removing the coupon): two overlapping answers would otherwise
// race, and the later one could bring back a line just removed.
#include "core/models/record_list_model.h"
#include "data/models/commerce.h"
#include "data/repositories/commerce_repository.h"
#include "framework/controller.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QQmlEngine>

#include <functional>

namespace kp {

// The badge text of a cart line (translated).
QString cartItemTypeLabel(const CartItem &item);
// The tax row's label: the tax's name (or "Tax") and its rate, "VAT (15%)",
// "VAT (7.5%)".
QString cartTaxLabel(const Cart &cart);

class CartController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The cart last received (a Cart), or null before one arrived.
    Q_PROPERTY(QVariant cart READ cartVariant NOTIFY cartChanged)
    Q_PROPERTY(bool hasCart READ hasCart NOTIFY cartChanged)
    // The cart's lines (CartItem records).
    Q_PROPERTY(kp::RecordListModelBase *items READ itemsModel CONSTANT)
    Q_PROPERTY(QString taxLabel READ taxLabel NOTIFY cartChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(QString coupon READ coupon WRITE setCoupon NOTIFY couponChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
public:
    using Controller::Controller;

    const std::optional<Cart> &cart() const { return m_cart; }
    QVariant cartVariant() const { return optVariant(m_cart); }
    bool hasCart() const { return m_cart.has_value(); }
    RecordListModelBase *itemsModel() { return &m_items; }
    QString taxLabel() const { return m_cart ? cartTaxLabel(*m_cart) : QString(); }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }
    QString coupon() const { return m_coupon; }
    void setCoupon(const QString &v) { setIfChanged(m_coupon, v, &CartController::couponChanged); }
    bool isBusy() const { return m_busy; }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    Q_INVOKABLE void apply() { launch(applyCoupon()); }
    Q_INVOKABLE void dropCoupon() { launch(removeCoupon()); }
    Q_INVOKABLE void removeLine(qint64 lineId) { launch(remove(lineId)); }
    Q_INVOKABLE QString typeLabel(const QVariant &item) const;
    // "/explore" in place of the cart.
    Q_INVOKABLE void browse();
    Q_INVOKABLE void checkout();

    QCoro::Task<> load();
    QCoro::Task<> applyCoupon();
    QCoro::Task<> removeCoupon();
    QCoro::Task<> remove(qint64 lineId);

signals:
    void cartChanged();
    void loadingChanged();
    void errorChanged();
    void couponChanged();
    void busyChanged();

protected:
    void onInit() override { launch(load()); }

private:
    // The one path of every change: nothing while another runs.
    QCoro::Task<> change(std::function<QCoro::Task<Cart>()> action, QString message);
    void setCart(Cart cart);

    CommerceRepository m_repository;
    std::optional<Cart> m_cart;
    RecordListModel<CartItem> m_items{this};
    bool m_loading = true;
    std::optional<QString> m_error;
    QString m_coupon;
    bool m_busy = false;
};

Controller *makeCartController(const Route &route);

} // namespace kp
