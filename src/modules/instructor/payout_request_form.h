#pragma once
// What the payout request sheet holds while it is open: the chosen method,
// the amount, the note and every method's account fields, with the errors
// under them. Fields of one name in different methods share their text or
// choice, so switching methods keeps what was typed. The checks run in one
// pass and compare amounts by their decimal texts: a balance of 1234.567
// lets 1234.56 through, the double of "1234.57" never sneaks past it.
#include "core/network/api_exception.h"
#include "data/models/earnings.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include <QCoroTask>

namespace kp {

class InstructorEarningsController;

namespace payout {

// An amount as the sheet writes it: no decimals when whole, else two, cut
// toward zero (100 -> "100", 1234.5 -> "1234.50", 1234.567 -> "1234.56").
QString plain(double amount);
// The typed amount as a plain decimal text: trimmed, "," read as "."; none
// for text that is no number.
std::optional<QString> readAmount(const QString &typed);

} // namespace payout

class PayoutRequestForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the earnings screen")
    // The PayoutMethodOption records on offer, in the server's order.
    Q_PROPERTY(QVariantList methods READ methodsVariant CONSTANT)
    Q_PROPERTY(QString method READ method NOTIFY methodChanged)
    // The chosen PayoutMethodOption.
    Q_PROPERTY(QVariant option READ optionVariant NOTIFY methodChanged)
    Q_PROPERTY(QString amount READ amount WRITE setAmount NOTIFY amountChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    // Field name -> typed text, and field name -> chosen option key.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsChanged)
    Q_PROPERTY(QVariantMap choices READ choices NOTIFY choicesChanged)
    // Field name (or "amount", "note") -> the message under it.
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged)
    Q_PROPERTY(QString amountError READ amountError NOTIFY errorsChanged)
    Q_PROPERTY(QString noteError READ noteError NOTIFY errorsChanged)
    Q_PROPERTY(QString generalError READ generalError NOTIFY errorsChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(QString availableText READ availableText CONSTANT)
    Q_PROPERTY(QString minimumText READ minimumText CONSTANT)
public:
    PayoutRequestForm(InstructorEarnings earnings, PayoutMethods methods, InstructorEarningsController *controller);

    QVariantList methodsVariant() const;
    QString method() const { return m_method; }
    const PayoutMethodOption &option() const;
    QVariant optionVariant() const { return QVariant::fromValue(option()); }
    QString amount() const { return m_amount; }
    void setAmount(const QString &text);
    QString note() const { return m_note; }
    void setNote(const QString &text);
    QVariantMap texts() const { return m_texts; }
    QVariantMap choices() const { return m_choices; }
    QVariantMap errors() const { return m_errors; }
    QString amountError() const { return m_errors.value(QStringLiteral("amount")).toString(); }
    QString noteError() const { return m_errors.value(QStringLiteral("note")).toString(); }
    QString generalError() const { return m_general.value_or(QString()); }
    bool isBusy() const { return m_busy; }
    QString availableText() const { return m_earnings.available.formatted; }
    // This instructor's minimum when above 0, else the academy's.
    const Money &minimum() const;
    QString minimumText() const { return minimum().formatted; }

    // Picking a method clears every error.
    Q_INVOKABLE void choose(const QString &key);
    Q_INVOKABLE void setText(const QString &name, const QString &text);
    Q_INVOKABLE void setChoice(const QString &name, const QString &key);
    Q_INVOKABLE void withdrawAll();
    Q_INVOKABLE void submit();
    // The sheet showing this form is gone: the form goes too (else with its
    // controller). A request under way ends its part here.
    Q_INVOKABLE void release() { deleteLater(); }

    // The checks, then the request; finished() once it was accepted.
    QCoro::Task<> send();
    // Something differs from how the sheet opened.
    bool typedSomething() const;

signals:
    void methodChanged();
    void amountChanged();
    void noteChanged();
    void textsChanged();
    void choicesChanged();
    void errorsChanged();
    void busyChanged();
    // The request was accepted: the sheet closes.
    void finished();

private:
    void edited();
    // The body to send, or none after putting every error in place.
    std::optional<Json> checked();
    void refused(const ApiException &e);

    QPointer<InstructorEarningsController> m_controller;
    InstructorEarnings m_earnings;
    PayoutMethods m_methods;
    QString m_method;
    QString m_amount;
    QString m_note;
    QVariantMap m_texts;
    QVariantMap m_choices;
    QVariantMap m_errors;
    std::optional<QString> m_general;
    bool m_busy = false;
    // How it opened, to tell a draft from the prefill.
    QString m_startAmount;
    QVariantMap m_startTexts;
    QVariantMap m_startChoices;
};

} // namespace kp
