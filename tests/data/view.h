/*
 * Renders model fields as text and compares them with the text a QTest row expects. columns() has
 * to run before row(), because a row's values are streamed into the columns already declared.
 * check() then parses the row's JSON, passes it to the caller's reader and looks the field up in a
 * Fields map, whose VIEW_FIELD and VIEW_GETTER entries end in one of the `of` overloads.
 * failColumns() and checkFails() form a separate pair with a JSON column alone.
 */
#pragma once
// Reading tables: a JSON value in, one field out, shown as text so one table
// column can hold fields of any type. "none" is an empty optional; money is
// "amount|currency|converted|formatted".
#include "data/models/money.h"

#include <QDateTime>
#include <QStringList>
#include <QTest>

#include <functional>
#include <map>
#include <optional>

namespace view {

using kp::Json;

inline Json parse(const char *text)
{
    return Json::parse(text);
}

inline QString of(const QString &v)
{
    return v;
}
// Without this overload a string literal would pick the bool one, since pointer to bool is a
// standard conversion and beats the conversion to QString.
inline QString of(const char *v)
{
    return QString::fromUtf8(v);
}
inline QString of(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString of(int v)
{
    return QString::number(v);
}
inline QString of(qint64 v)
{
    return QString::number(v);
}
inline QString of(double v)
{
    // 17 significant digits tell any two doubles apart, so 0.1 reads "0.10000000000000001", while
    // 60.0 reads plain "60".
    return QString::number(v, 'g', 17);
}
inline QString of(const kp::Money &m)
{
    return QStringLiteral("%1|%2|%3|%4").arg(of(m.amount), m.currency, of(m.converted), m.formatted);
}
inline QString of(const QDateTime &t)
{
    // The ISO form of a UTC time already ends in Z; any other time spec gets an "L" instead.
    return t.toString(Qt::ISODateWithMs) + (t.timeSpec() == Qt::UTC ? "" : "L");
}
inline QString of(const QStringList &v)
{
    return v.join(QLatin1Char(','));
}
inline QString of(const QList<QPair<QString, QString>> &v)
{
    QStringList parts;
    for (const auto &p : v)
        parts.append(p.first + QLatin1Char('=') + p.second);
    return parts.join(QLatin1Char(','));
}
inline QString of(const Json &v)
{
    return QString::fromStdString(v.dump());
}
template <typename T> QString of(const std::optional<T> &v)
{
    return v ? of(*v) : QStringLiteral("none");
}

template <typename R> using Fields = std::map<QString, std::function<QString(const R &)>>;
// The key and the member come from the same token, so a table's field name cannot drift from what
// is read.
#define VIEW_FIELD(Type, name)                                                                                         \
    {                                                                                                                  \
        QStringLiteral(#name), [](const Type &r) { return view::of(r.name); }                                          \
    }
#define VIEW_GETTER(Type, name)                                                                                        \
    {                                                                                                                  \
        QStringLiteral(#name), [](const Type &r) { return view::of(r.name()); }                                        \
    }

inline void columns()
{
    // The order and types here must match the stream in row() and the QFETCH lines in check().
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
}

inline void row(const char *name, const char *json, const char *field, const QString &expected)
{
    QTest::newRow(name) << QByteArray(json) << QString::fromUtf8(field) << expected;
}

// Reads the row's JSON with `reader` and compares the named field.
template <typename R, typename F> void check(const Fields<R> &fields, F &&reader)
{
    QFETCH(QByteArray, json);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    const auto it = fields.find(field);
    // On an unknown name the macro returns from check() here, before the end iterator could be
    // dereferenced.
    QVERIFY2(it != fields.end(), qPrintable(field));
    const R record = reader(Json::parse(json.constData()));
    QCOMPARE(it->second(record), expected);
}

// Rows whose JSON must fail the whole reading with FormatError.
inline void failColumns()
{
    QTest::addColumn<QByteArray>("json");
}
template <typename F> void checkFails(F &&reader)
{
    QFETCH(QByteArray, json);
    // Parsed outside the checked expression, so only an exception from the reader can satisfy the
    // row.
    const Json value = Json::parse(json.constData());
    QVERIFY_THROWS_EXCEPTION(kp::FormatError, (void)reader(value));
}

} // namespace view
