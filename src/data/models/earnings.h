#pragma once
// An instructor's money: earnings totals, recent sales, payout requests and
// the payout methods the academy offers. Read leniently; the server computes
// every amount.
#include "data/models/money.h"

#include <QVariantList>

namespace kp {

// A text map for QML: a list of {"key", "value"} maps, order kept.
QVariantList textMapVariant(const lenient::TextMap &map);

struct EarningSale {
    Q_GADGET
    Q_PROPERTY(QString course READ courseText CONSTANT)
    Q_PROPERTY(kp::Money amount MEMBER amount CONSTANT)
    Q_PROPERTY(QVariant at READ atVariant CONSTANT)
public:
    std::optional<QString> course; // as display text
    Money amount;
    std::optional<QDateTime> at;

    static EarningSale fromJson(const Json &obj);
    QString courseText() const { return course.value_or(QString()); }
    QVariant atVariant() const { return optVariant(at); }
};

struct Payout {
    Q_GADGET
    Q_PROPERTY(kp::Money amount MEMBER amount CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QString method READ methodText CONSTANT)
    Q_PROPERTY(QString methodLabel READ methodLabelText CONSTANT)
    Q_PROPERTY(QString transactionId READ transactionIdText CONSTANT)
    Q_PROPERTY(QString note READ noteText CONSTANT)
    Q_PROPERTY(QString adminNote READ adminNoteText CONSTANT)
    Q_PROPERTY(QVariantList account READ accountVariant CONSTANT)
    Q_PROPERTY(QVariant createdAt READ createdAtVariant CONSTANT)
    Q_PROPERTY(QVariant processedAt READ processedAtVariant CONSTANT)
public:
    Money amount;
    QString status = QStringLiteral("pending");
    std::optional<QString> method; // the method's key
    std::optional<QString> methodLabel;
    lenient::TextMap account; // field name -> value, in the server's order
    std::optional<QString> transactionId;
    std::optional<QString> note;
    std::optional<QString> adminNote;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> processedAt;

    static Payout fromJson(const Json &obj);
    QString methodText() const { return method.value_or(QString()); }
    QString methodLabelText() const { return methodLabel.value_or(QString()); }
    QString transactionIdText() const { return transactionId.value_or(QString()); }
    QString noteText() const { return note.value_or(QString()); }
    QString adminNoteText() const { return adminNote.value_or(QString()); }
    QVariantList accountVariant() const { return textMapVariant(account); }
    QVariant createdAtVariant() const { return optVariant(createdAt); }
    QVariant processedAtVariant() const { return optVariant(processedAt); }
};

struct InstructorEarnings {
    Q_GADGET
    Q_PROPERTY(kp::Money totalEarned MEMBER totalEarned CONSTANT)
    Q_PROPERTY(kp::Money available MEMBER available CONSTANT)
    Q_PROPERTY(kp::Money paidOut MEMBER paidOut CONSTANT)
    Q_PROPERTY(kp::Money pending MEMBER pending CONSTANT)
    Q_PROPERTY(kp::Money minPayout MEMBER minPayout CONSTANT)
    Q_PROPERTY(QList<kp::EarningSale> recentSales MEMBER recentSales CONSTANT)
    Q_PROPERTY(QList<kp::Payout> payouts MEMBER payouts CONSTANT)
public:
    Money totalEarned;
    Money available; // what may be withdrawn
    Money paidOut;
    Money pending;
    Money minPayout;
    QList<EarningSale> recentSales;
    QList<Payout> payouts;

    // Any value: what is not an object reads as zero amounts and empty lists.
    static InstructorEarnings fromJson(const Json &value);
};

// One input a payout method asks for.
struct PayoutField {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(bool required MEMBER required CONSTANT)
    Q_PROPERTY(QString hint READ hintText CONSTANT)
    Q_PROPERTY(QVariantList options READ optionsVariant CONSTANT)
public:
    QString name; // the key the value is sent under
    QString label;
    QString type = QStringLiteral("text");
    bool required = false;
    std::optional<QString> hint;
    lenient::TextMap options; // a select field's choices: value sent -> label shown

    static PayoutField fromJson(const Json &obj);
    QString hintText() const { return hint.value_or(QString()); }
    QVariantList optionsVariant() const { return textMapVariant(options); }
};

struct PayoutMethodOption {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(bool mobileWallet MEMBER mobileWallet CONSTANT)
    Q_PROPERTY(QList<kp::PayoutField> fields MEMBER fields CONSTANT)
public:
    QString key;
    QString label;
    bool mobileWallet = false;
    QList<PayoutField> fields;

    static PayoutMethodOption fromJson(const Json &obj);
};

struct PayoutMethods {
    Q_GADGET
    Q_PROPERTY(QString savedMethod READ savedMethodText CONSTANT)
    Q_PROPERTY(kp::Money instructorMinPayout MEMBER instructorMinPayout CONSTANT)
    Q_PROPERTY(QList<kp::PayoutMethodOption> methods MEMBER methods CONSTANT)
    Q_PROPERTY(QVariantList savedDetails READ savedDetailsVariant CONSTANT)
public:
    QList<PayoutMethodOption> methods;
    std::optional<QString> savedMethod;
    lenient::TextMap savedDetails;
    // This instructor's own minimum; preferred over the earnings' one when above 0.
    Money instructorMinPayout;

    // Any value: what is not an object reads as no methods and nothing saved.
    static PayoutMethods fromJson(const Json &value);
    QString savedMethodText() const { return savedMethod.value_or(QString()); }
    QVariantList savedDetailsVariant() const { return textMapVariant(savedDetails); }
};

} // namespace kp
