#pragma once
// "/orders": the learner's orders (the first page only) with their payment
// state; "/order": one order's state, lines, totals, delivery address and
// invoice, with the status check of a payment the gateway has not confirmed.
#include "core/models/record_list_model.h"
#include "data/models/commerce.h"
#include "data/repositories/commerce_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"
#include "modules/common/paged_list_controller.h"

#include <QCoroTask>
#include <QDateTime>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace kp {

// The colour family a payment status word takes: "success", "danger" or
// "warning". The list shows "failed" red, the detail amber.
QString orderStatusTone(const QString &paymentStatus, bool inDetail);

// The one payment state card an order's detail shows: "gateway" (awaiting
// the gateway, with the status check), "staff" (a manual payment awaiting
// the academy), "payAgain", or empty.
QString orderPaymentCard(const Order &order);

// One line of an order's totals card.
struct OrderTotalLine {
    Q_GADGET
    // "subtotal", "discount", "shipping", "tax", "total" or "paidIn".
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    // The server's tax name when the tax line has one; empty otherwise.
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString currency MEMBER currency CONSTANT)
public:
    QString kind;
    QString label;
    QString value;
    QString currency;

    bool operator==(const OrderTotalLine &) const = default;
};

// The totals card of an order, in order; the lines of nothing (a discount,
// shipping or tax of 0, a paid currency that is the base one) are left out.
QList<OrderTotalLine> orderTotalLines(const Order &order);

class OrdersController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // Order records of the first page.
    Q_PROPERTY(kp::RecordListModelBase *orders READ ordersModel CONSTANT)
public:
    explicit OrdersController(QObject *parent = nullptr);

    const QList<Order> &orders() const { return m_orders.rows(); }
    RecordListModelBase *ordersModel() { return &m_orders; }

    // "/order" with that row's order; the list reloads once it closes.
    Q_INVOKABLE void openOrder(int row);
    Q_INVOKABLE QString statusTone(const QString &paymentStatus) const { return orderStatusTone(paymentStatus, false); }

protected:
    QCoro::Task<> readFirst(Generation::Ticket ticket) override;

private:
    QCoro::Task<> visit(Order order);

    CommerceRepository m_repository;
    RecordListModel<Order> m_orders{this};
};

class OrderDetailController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The route carried an Order; without one the error view shows.
    Q_PROPERTY(bool hasOrder READ hasOrder CONSTANT)
    Q_PROPERTY(QString error READ errorText CONSTANT)
    // The Order shown; a settled status check replaces it.
    Q_PROPERTY(QVariant order READ orderVariant NOTIFY orderChanged)
    Q_PROPERTY(QString orderNo READ orderNo NOTIFY orderChanged)
    Q_PROPERTY(QString statusTone READ statusTone NOTIFY orderChanged)
    Q_PROPERTY(QString paymentCard READ paymentCard NOTIFY orderChanged)
    // OrderItem records.
    Q_PROPERTY(kp::RecordListModelBase *items READ itemsModel CONSTANT)
    // OrderTotalLine records.
    Q_PROPERTY(kp::RecordListModelBase *totals READ totalsModel CONSTANT)
    Q_PROPERTY(bool checking READ isChecking NOTIFY checkingChanged)
    // When the last check answered; undefined before.
    Q_PROPERTY(QVariant checkedAt READ checkedAtVariant NOTIFY lastCheckChanged)
    // The last check said the gateway cannot be asked.
    Q_PROPERTY(bool unsupported READ isUnsupported NOTIFY lastCheckChanged)
public:
    explicit OrderDetailController(QObject *parent = nullptr);

    const std::optional<Order> &order() const { return m_order; }
    bool hasOrder() const { return m_order.has_value(); }
    QString errorText() const { return m_error; }
    QVariant orderVariant() const { return m_order ? QVariant::fromValue(*m_order) : QVariant(); }
    QString orderNo() const { return m_order ? m_order->orderNo : QString(); }
    QString statusTone() const { return m_order ? orderStatusTone(m_order->paymentStatus, true) : QString(); }
    QString paymentCard() const { return m_order ? orderPaymentCard(*m_order) : QString(); }
    RecordListModelBase *itemsModel() { return &m_items; }
    RecordListModelBase *totalsModel() { return &m_totals; }
    bool isChecking() const { return m_checking; }
    const std::optional<QDateTime> &checkedAt() const { return m_checkedAt; }
    QVariant checkedAtVariant() const { return m_checkedAt ? QVariant(*m_checkedAt) : QVariant(); }
    bool isUnsupported() const { return m_lastCheck == QLatin1String("unsupported"); }

    // Asks the gateway about the order's payment; a settled answer reloads
    // the order.
    Q_INVOKABLE void check() { launch(runCheck()); }
    Q_INVOKABLE void payAgain();
    Q_INVOKABLE void openInvoice() const;

    QCoro::Task<> runCheck();

signals:
    void orderChanged();
    void checkingChanged();
    void lastCheckChanged();

protected:
    void onInit() override;

private:
    void setOrder(Order order);

    CommerceRepository m_repository;
    std::optional<Order> m_order;
    QString m_error;
    RecordListModel<OrderItem> m_items{this};
    RecordListModel<OrderTotalLine> m_totals{this};
    bool m_checking = false;
    std::optional<QDateTime> m_checkedAt;
    QString m_lastCheck;
};

Controller *makeOrdersController(const Route &route);
Controller *makeOrderDetailController(const Route &route);

} // namespace kp
