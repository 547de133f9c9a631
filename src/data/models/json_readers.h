#pragma once
// The one family of JSON readers every record and repository uses, the text
// form of a value and the reading failure.
//
// Two namespaces side by side:
// - kp::lenient: take what can be read and fall back on a default. They never
//   throw, except objectList(), which fails on a value that is neither missing
//   nor an array of objects.
// - kp::strict: a value of the wrong JSON kind throws FormatError naming the
//   key. Texts, plain flags, dates and lists of objects read as in lenient
//   (the same functions, brought in by name).
//
// "Missing" means absent or null. Every reader has a (value) or an (object,
// key) form; the key forms are safe on absent keys and on containers that are
// not objects, and never insert.
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <concepts>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kp {

using Json = nlohmann::ordered_json;

// A reply that cannot be read into its record. Never an ApiException: screens
// catch only those, so this one travels up to the asynchronous root.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit FormatError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

// The text form of a value: texts unchanged, numbers as numberText()
// (framework/text_form.h) writes them, true/false, "null", arrays and
// objects as compact JSON in their own key order.
QString textForm(const Json &value);

// A JSON value as a QVariant for the QML boundary (order of keys is lost there).
QVariant toVariant(const Json &value);

// An optional value for QML: undefined for none.
template <typename T> QVariant optVariant(const std::optional<T> &v)
{
    return v ? QVariant::fromValue(*v) : QVariant();
}

namespace lenient {

// The one null that absent keys read as.
const Json &nullValue();
// The one shared empty object; it cannot be changed.
const Json &emptyObject();

// o[key] when o is an object holding key, else the shared null.
const Json &field(const Json &o, std::string_view key);
// o[key] unless it is missing, else o[otherKey] (the shared null when both are).
const Json &field(const Json &o, std::string_view key, std::string_view otherKey);
// Absent or null.
inline bool missing(const Json &value)
{
    return value.is_null();
}

// A number as read: integers stay integers, decimals stay decimals.
struct Number {
    bool isInteger = true;
    qint64 integer = 0;
    double decimal = 0.0;

    // Truncated toward zero; saturates at the qint64 range.
    qint64 toInt64() const;
    double toDouble() const { return isInteger ? double(integer) : decimal; }
};

// A JSON number unchanged (an unsigned one beyond qint64 as a decimal); a
// text trimmed and parsed (integer first, else a decimal with optional sign,
// fraction and exponent); none for every other value.
std::optional<Number> number(const Json &value);
// number() truncated toward zero, 0 for none; saturates at the int range.
int integer(const Json &value);
// The same on the qint64 range (totals, sizes).
qint64 longInteger(const Json &value);
// number() as a double, 0.0 for none.
double real(const Json &value);
// real() / integer(), or none when number() gives none.
std::optional<double> optReal(const Json &value);
std::optional<int> optInteger(const Json &value);
// The same on the qint64 range (ids).
std::optional<qint64> optLongInteger(const Json &value);
// The text form; "" for a missing value.
QString text(const Json &value);
// The text form, or none for a missing value (a present empty text stays "").
std::optional<QString> optText(const Json &value);
// true only for the JSON true.
inline bool flag(const Json &value)
{
    return value.is_boolean() && value.get<bool>();
}
// false only for the JSON false.
inline bool flagUnlessFalse(const Json &value)
{
    return !(value.is_boolean() && !value.get<bool>());
}
// The text form parsed as an ISO 8601 date or date-time (2024-05-01,
// 2024-05-01T10:30:00Z, 2024-05-01 10:30:00.5+03:00): Z or an offset gives
// UTC, none gives local time; none when missing or unreadable.
std::optional<QDateTime> date(const Json &value);
// The object itself (a view), or the shared empty object for any other value.
const Json &object(const Json &value);
// A copy of the object, or none for any other value.
inline std::optional<Json> optObject(const Json &value)
{
    return value.is_object() ? std::optional<Json>(value) : std::nullopt;
}
// reader(value) when the value is an object; none for any other value.
template <typename F>
requires std::invocable<F &, const Json &>
auto optRecord(const Json &value, F &&reader) -> std::optional<std::decay_t<std::invoke_result_t<F &, const Json &>>>
{
    if (!value.is_object())
        return std::nullopt;
    return reader(value);
}
// Text -> text in the object's order, keeping only the text values that are
// not blank (kept untrimmed); empty for anything but an object.
using TextMap = QList<QPair<QString, QString>>;
TextMap textMap(const Json &value);
// The text form when present and not empty (not trimmed); none otherwise.
std::optional<QString> nonEmptyText(const Json &value);
// A count of items: 1 when missing, else integer() held within [1, 2^20].
int quantity(const Json &value);

// Throws FormatError unless the value is an array whose elements are all objects.
void requireObjectList(const Json &value);
// Missing gives an empty list; an array of objects gives a copy of each
// element; any other value (one bad element included) throws FormatError.
QList<Json> objectList(const Json &value);
// The same, each element through reader (without copying it); a reader's
// failure fails the whole list.
template <typename F>
requires std::invocable<F &, const Json &>
auto objectList(const Json &value, F &&reader) -> QList<std::decay_t<std::invoke_result_t<F &, const Json &>>>
{
    using T = std::decay_t<std::invoke_result_t<F &, const Json &>>;
    QList<T> out;
    if (missing(value))
        return out;
    requireObjectList(value);
    out.reserve(qsizetype(value.size()));
    for (const Json &item : value)
        out.append(reader(item));
    return out;
}

// (object, key) forms of the readers above.
inline std::optional<Number> number(const Json &o, std::string_view k)
{
    return number(field(o, k));
}
inline int integer(const Json &o, std::string_view k)
{
    return integer(field(o, k));
}
inline qint64 longInteger(const Json &o, std::string_view k)
{
    return longInteger(field(o, k));
}
inline double real(const Json &o, std::string_view k)
{
    return real(field(o, k));
}
inline std::optional<double> optReal(const Json &o, std::string_view k)
{
    return optReal(field(o, k));
}
inline std::optional<int> optInteger(const Json &o, std::string_view k)
{
    return optInteger(field(o, k));
}
inline std::optional<qint64> optLongInteger(const Json &o, std::string_view k)
{
    return optLongInteger(field(o, k));
}
// The text form, or fallback for a missing value.
QString text(const Json &o, std::string_view k, const QString &fallback = QString());
inline std::optional<QString> optText(const Json &o, std::string_view k)
{
    return optText(field(o, k));
}
inline bool flag(const Json &o, std::string_view k)
{
    return flag(field(o, k));
}
inline bool flagUnlessFalse(const Json &o, std::string_view k)
{
    return flagUnlessFalse(field(o, k));
}
inline std::optional<QDateTime> date(const Json &o, std::string_view k)
{
    return date(field(o, k));
}
inline const Json &object(const Json &o, std::string_view k)
{
    return object(field(o, k));
}
inline std::optional<Json> optObject(const Json &o, std::string_view k)
{
    return optObject(field(o, k));
}
template <typename F>
requires std::invocable<F &, const Json &>
auto optRecord(const Json &o, std::string_view k, F &&reader)
{
    return optRecord(field(o, k), std::forward<F>(reader));
}
inline TextMap textMap(const Json &o, std::string_view k)
{
    return textMap(field(o, k));
}
inline std::optional<QString> nonEmptyText(const Json &o, std::string_view k)
{
    return nonEmptyText(field(o, k));
}
inline int quantity(const Json &o, std::string_view k)
{
    return quantity(field(o, k));
}
inline QList<Json> objectList(const Json &o, std::string_view k)
{
    return objectList(field(o, k));
}
template <typename F>
requires std::invocable<F &, const Json &>
auto objectList(const Json &o, std::string_view k, F &&reader)
{
    return objectList(field(o, k), std::forward<F>(reader));
}

} // namespace lenient

namespace strict {

// Shared with lenient: these never fail on a wrong kind (objectList() fails
// on anything but a missing value or an array of objects).
using lenient::date;
using lenient::field;
using lenient::flag;
using lenient::flagUnlessFalse;
using lenient::objectList;
using lenient::optRecord;
using lenient::optText;
using lenient::text;

// A JSON number truncated toward zero (saturating at the qint64 range), or
// fallback / none when missing; a text or any other kind fails.
qint64 longInteger(const Json &o, std::string_view k, qint64 fallback = 0);
std::optional<qint64> optLongInteger(const Json &o, std::string_view k);
// The same held within the int range.
int integer(const Json &o, std::string_view k, int fallback = 0);
std::optional<int> optInteger(const Json &o, std::string_view k);
// As integer() / longInteger(), but a missing value fails too.
int requiredInteger(const Json &o, std::string_view k);
qint64 requiredLongInteger(const Json &o, std::string_view k);
// A JSON number as a double, or fallback / none when missing; anything else fails.
double real(const Json &o, std::string_view k, double fallback = 0.0);
std::optional<double> optReal(const Json &o, std::string_view k);
// A JSON boolean, or none when missing; anything else fails.
std::optional<bool> optFlag(const Json &o, std::string_view k);
// The object itself (a view), the shared empty object when missing; any
// other value fails.
const Json &object(const Json &value);
const Json &object(const Json &o, std::string_view k);
// An array, each element's text form (null as "null"); missing gives an
// empty list; dropEmpty leaves out empty texts; anything else fails.
QStringList texts(const Json &o, std::string_view k, bool dropEmpty = false);

} // namespace strict

} // namespace kp
