#pragma once
// One text per value, so the reading tables can say "value in, field out" in
// a single column: none is "<none>", lists are "[a|b]", objects compact JSON.
#include "data/models/misc.h"
#include "data/models/money.h"

#include <QDateTime>
#include <QStringList>
#include <QTest>
#include <functional>

namespace show {

using kp::Json;

inline QString of(const QString &s)
{
    return s;
}
inline QString of(const char *s)
{
    return QString::fromUtf8(s);
}
inline QString of(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString of(int v)
{
    return QString::number(v);
}
inline QString of(qint64 v)
{
    return QString::number(v);
}
// Doubles always with a point, so 60 and 60.0 read apart from ints.
inline QString of(double v)
{
    QString t = QString::number(v, 'g', 15);
    if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e')))
        t += QStringLiteral(".0");
    return t;
}
inline QString of(const QDateTime &dt)
{
    return dt.toString(Qt::ISODate);
}
inline QString of(const Json &j)
{
    return QString::fromStdString(j.dump());
}
inline QString of(const kp::Money &m)
{
    return QStringLiteral("%1/%2/%3/%4").arg(of(m.amount), m.currency, of(m.converted), m.formatted);
}
template <typename T> QString of(const QList<T> &list);
template <typename A, typename B> QString of(const QPair<A, B> &p)
{
    return of(p.first) + QLatin1Char('=') + of(p.second);
}
template <typename T> QString of(const std::optional<T> &v)
{
    return v ? of(*v) : QStringLiteral("<none>");
}
template <typename T> QString of(const QList<T> &list)
{
    QStringList parts;
    for (const T &v : list)
        parts.append(of(v));
    return QLatin1Char('[') + parts.join(QLatin1Char('|')) + QLatin1Char(']');
}

// Field name -> its value as text, for one record type.
template <typename R> using Fields = QHash<QString, std::function<QString(const R &)>>;

inline Json parse(const QString &text)
{
    return Json::parse(text.toStdString());
}

// The columns of a reading table: JSON text in, field name, expected text.
inline void columns()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
}

// One row of a reading table: read the JSON with `reader`, show the field.
template <typename R, typename Reader> void checkField(const Fields<R> &fields, Reader reader)
{
    QFETCH(QString, json);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QVERIFY2(fields.contains(field), qPrintable(QStringLiteral("no field ") + field));
    const R record = reader(parse(json));
    QCOMPARE(fields.value(field)(record), expected);
}

} // namespace show

#define SHOW_FIELD(R, name)                                                                                            \
    {                                                                                                                  \
        QStringLiteral(#name), [](const R &r) { return show::of(r.name); }                                             \
    }
