#pragma once
// The one way a payment is started, shared by the checkout and the payment
// of an existing order: the gateway choice, the manual-transfer fields, the
// ordered checks, the request (JSON, or a multipart form for a manual
// transfer) and what the server's answer leads to.
//
// A screen's controller derives from PaymentFlowController and supplies:
//   payableTotal()   the amount the gateways must cover;
//   checkFirst()     its own checks before the shared ones (the checkout's
//                    address), false to stop after showing its own toast;
//   send(method, manual)  the one repository call: `manual` is set exactly
//                    when the method is "manual" (the multipart form);
//   refused(e)       a server refusal (default: a red toast of firstError).
// It calls setGateways() with the server's list after its load, and
// refreshShown() whenever payableTotal() changes.
//
// pay() runs, in order: no method -> nothing; checkFirst(); a wallet that
// does not cover the total -> "Not enough balance for this order"; for
// "manual" a reference under 4 characters -> "Enter the transaction ID from
// your payment", then a required receipt missing -> "Attach your payment
// receipt". Then `paying` is set, send() runs, the session's counters are
// refreshed without waiting, and the answer navigates (followPaymentResult):
//   "completed"            replace with "/payment-result" and a PaymentReturn:
//                          "success", the payment id and the order when known,
//                          confirmed in the app
//   "redirect" with a URL  replace with "/payment-web" {"url", "payment_id"}
//   "pending"              a toast (the message, or "Submitted — waiting for
//                          confirmation"), then back until "/orders" or the
//                          first route is on top
//   anything else          a red toast (the message, or "Payment could not be
//                          started"); the screen stays.
#include "core/models/record_list_model.h"
#include "data/models/commerce.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QQmlEngine>

#include <optional>

namespace kp {

class ApiException;

// The fields of a manual transfer as sent: trimmed, the note none when empty.
struct ManualPayment {
    QString reference;
    std::optional<QString> note;
    std::optional<QString> proofPath;
};

// Navigates for the answer of a checkout or an order payment, from the
// screen of `from` (replaced by the next one). Nothing when that screen is no
// longer the current one.
void followPaymentResult(Controller *from, const CheckoutResult &result);

// The receipt kinds the file picker offers.
QStringList receiptFilters();

class PaymentFlowController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the payment screens' controllers")
    // The gateways offered for the total (Gateway records): those that cover
    // it, plus every one not asking to be hidden when short.
    Q_PROPERTY(kp::RecordListModelBase *shown READ shownModel CONSTANT)
    // The chosen gateway's code; empty for none.
    Q_PROPERTY(QString method READ methodText WRITE choose NOTIFY methodChanged)
    Q_PROPERTY(bool hasMethod READ hasMethod NOTIFY methodChanged)
    // The chosen Gateway among all the server offers, or null.
    Q_PROPERTY(QVariant selectedGateway READ selectedGatewayVariant NOTIFY methodChanged)
    Q_PROPERTY(bool isOffline READ isOffline NOTIFY methodChanged)
    Q_PROPERTY(bool paying READ isPaying NOTIFY payingChanged)
    Q_PROPERTY(QString reference READ reference WRITE setReference NOTIFY referenceChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    // The chosen receipt's local path; empty while none is chosen.
    Q_PROPERTY(QString proofPath READ proofPathText NOTIFY proofPathChanged)
public:
    using Controller::Controller;

    const QList<Gateway> &gateways() const { return m_gateways; }
    const QList<Gateway> &shown() const { return m_shown.rows(); }
    RecordListModelBase *shownModel() { return &m_shown; }
    const std::optional<QString> &method() const { return m_method; }
    QString methodText() const { return m_method.value_or(QString()); }
    bool hasMethod() const { return m_method.has_value(); }
    // The first of all gateways with the chosen code.
    std::optional<Gateway> selectedGateway() const;
    QVariant selectedGatewayVariant() const { return optVariant(selectedGateway()); }
    bool isOffline() const { return m_method == QStringLiteral("manual"); }
    bool isPaying() const { return m_paying; }
    QString reference() const { return m_reference; }
    void setReference(const QString &v);
    QString note() const { return m_note; }
    void setNote(const QString &v);
    const std::optional<QString> &proofPath() const { return m_proofPath; }
    QString proofPathText() const { return m_proofPath.value_or(QString()); }

    // Chooses a gateway by code (an empty code chooses none).
    Q_INVOKABLE void choose(const QString &code);
    Q_INVOKABLE void pickProof() { launch(chooseProof()); }
    Q_INVOKABLE void pay() { launch(payment()); }

    // The file picker for one receipt; a cancel drops an earlier choice.
    QCoro::Task<> chooseProof();
    QCoro::Task<> payment();

signals:
    void methodChanged();
    void payingChanged();
    void referenceChanged();
    void noteChanged();
    void proofPathChanged();

protected:
    virtual double payableTotal() const = 0;
    virtual bool checkFirst() { return true; }
    virtual QCoro::Task<CheckoutResult> send(QString method, std::optional<ManualPayment> manual) = 0;
    virtual void refused(const ApiException &e);
    // A payment being started, or fields typed and not yet sent.
    std::optional<LeaveQuestion> leaveQuestion() const override;
    // Whether the learner typed or picked something the payment would send.
    virtual bool typedSomething() const;

    // Stores the server's gateways, then refreshShown().
    void setGateways(QList<Gateway> gateways);
    // Recomputes the shown gateways for payableTotal() and picks the method
    // again (the current one while it is shown and covers the total).
    void refreshShown();

private:
    void setMethod(const std::optional<QString> &code);

    QList<Gateway> m_gateways;
    RecordListModel<Gateway> m_shown{this};
    std::optional<QString> m_method;
    bool m_paying = false;
    QString m_reference;
    QString m_note;
    std::optional<QString> m_proofPath;
};

} // namespace kp
