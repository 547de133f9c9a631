#pragma once
// How a payout shows: its status's label and colour family, a method's icon
// and colour. Words are compared exactly: "Paid" is no status.
#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace kp {

// The English phrase of a payout status ("paid", "approved", "rejected";
// anything else is "Pending").
QString payoutStatusPhrase(const QString &status);
// The same, translated.
QString payoutStatusLabel(const QString &status);
// Its badge's colour family: "success", "info", "danger" or "warning".
QString payoutStatusTone(const QString &status);
// The icon ligature of a method key; banknotes for one we don't know.
QString payoutMethodIcon(const QString &key);
// A method's own colour; the brand primary for the bank and unknown keys.
QColor payoutMethodColor(const QString &key);

// For QML, which translates the phrase in its own binding (Tr.tr), so the
// text follows a change of language.
class Payouts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QString statusPhrase(const QString &status) { return payoutStatusPhrase(status); }
    Q_INVOKABLE static QString statusTone(const QString &status) { return payoutStatusTone(status); }
    Q_INVOKABLE static QString methodIcon(const QString &key) { return payoutMethodIcon(key); }
    Q_INVOKABLE static QColor methodColor(const QString &key) { return payoutMethodColor(key); }
};

} // namespace kp
