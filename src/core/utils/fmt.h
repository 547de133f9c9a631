#pragma once
// Display text for dates, ages, durations, counts, sizes, initials and
// HTML-free text. Dates follow the current language and the local time zone;
// numbers always use the English (United States) forms, and dates the same
// Western digits, so a screen shows one digit system.
#include "core/utils/decimal_text.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <functional>

namespace kp {

class Fmt {
public:
    // An invalid date-time stands for none and gives an empty text.
    static QString date(const QDateTime &value);
    static QString dateTime(const QDateTime &value);
    static QString time(const QDateTime &value);
    static QString ago(const QDateTime &value);
    static QString ago(const QDateTime &value, const QDateTime &now);
    static QString minutes(qint64 count);
    static QString duration(qint64 minutes);
    static QString compact(double value);
    static QString number(qint64 value);
    static QString bytes(qint64 count);
    static QString initials(const QString &name);
    static QString stripHtml(const QString &html);
    // HTML as a listener hears it: no markup, entities decoded, blanks folded.
    static QString plainText(const QString &html);

    // The clock behind ago(); tests fix it, an empty function restores the real one.
    static void setClock(std::function<QDateTime()> clock);
    static QDateTime now();

private:
    static QString _df(const QDateTime &value, const QString &pattern);
};

// Fmt for QML. Bindings hand over whatever a record holds, null and
// undefined included, so every argument is taken loosely: none gives the
// empty text (dates) or counts as zero (numbers).
class FmtQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Fmt)
    QML_SINGLETON
public:
    explicit FmtQml(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QString date(const QVariant &value) const { return Fmt::date(toDateTime(value)); }
    Q_INVOKABLE QString dateTime(const QVariant &value) const { return Fmt::dateTime(toDateTime(value)); }
    Q_INVOKABLE QString time(const QVariant &value) const { return Fmt::time(toDateTime(value)); }
    Q_INVOKABLE QString ago(const QVariant &value) const { return Fmt::ago(toDateTime(value)); }
    Q_INVOKABLE QString minutes(const QVariant &count) const { return Fmt::minutes(count.toLongLong()); }
    Q_INVOKABLE QString duration(const QVariant &minutes) const { return Fmt::duration(minutes.toLongLong()); }
    Q_INVOKABLE QString compact(const QVariant &value) const { return Fmt::compact(value.toDouble()); }
    Q_INVOKABLE QString number(const QVariant &value) const { return Fmt::number(value.toLongLong()); }
    Q_INVOKABLE QString bytes(const QVariant &count) const { return Fmt::bytes(count.toLongLong()); }
    Q_INVOKABLE QString initials(const QVariant &name) const { return Fmt::initials(name.toString()); }
    Q_INVOKABLE QString stripHtml(const QVariant &html) const { return Fmt::stripHtml(html.toString()); }
    Q_INVOKABLE QString plainText(const QVariant &html) const { return Fmt::plainText(html.toString()); }
    // An order amount: the currency, a blank and two decimals (decimal::amount).
    Q_INVOKABLE QString amount(const QVariant &currency, const QVariant &value) const
    {
        return decimal::amount(currency.toString(), value.toDouble());
    }

    // A date-time, or an ISO 8601 text; anything else is none.
    static QDateTime toDateTime(const QVariant &value);
};

} // namespace kp
