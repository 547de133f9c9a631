/*
 * Reads parsed JSON into Qt and C++ values in two styles. Key lookups go through field(), which
 * gives one shared null for an absent key or a container that is no object, so absent and null
 * take the same path. Lenient readers convert through number() or textForm() and fall back on a
 * default; the strict ones defined here check the kind first, throw FormatError on a mismatch, and
 * share the lenient number conversion. Readers that return a reference give a view into the
 * caller's document or a shared constant, so that document must outlive the result.
 */
#include "data/models/json_readers.h"

#include "framework/bidi_text.h"
#include "framework/text_form.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace kp {

namespace {

// Wider than JSON's own four blanks: Unicode spaces such as U+00A0 count too.
bool isJsonSpace(QChar c)
{
    return c.isSpace();
}

// Integer first ([+-]digits), else a plain decimal with optional fraction and
// exponent. Hex, "nan", "inf" and friends are no numbers here.
std::optional<lenient::Number> parseNumberText(const QString &raw)
{
    // Narrows the half-open range [b, e) from both ends: " 12 " ends at b = 1, e = 3. A blank text
    // ends with b == e and is no number.
    qsizetype b = 0, e = raw.size();
    while (b < e && isJsonSpace(raw[b]))
        ++b;
    while (e > b && isJsonSpace(raw[e - 1]))
        --e;
    if (b == e)
        return std::nullopt;
    const QString t = raw.mid(b, e - b);
    static const QRegularExpression intRe(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression decRe(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    if (intRe.match(t).hasMatch()) {
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        if (ok)
            return lenient::Number{true, v, 0.0};
        // Too long for an integer: fall through to the decimal reading.
    }
    // Plain digits match this pattern too, so an integer that overflowed above, such as
    // 9223372036854775808, still comes back as a decimal.
    if (decRe.match(t).hasMatch()) {
        const std::string s = t.toStdString();
        const char *first = s.data();
        // from_chars takes a leading minus but no plus, so without this step "+1.5" would be
        // refused.
        if (*first == '+')
            ++first;
        double v = 0.0;
        const auto res = std::from_chars(first, s.data() + s.size(), v);
        // Out of the double range counts as no number.
        if (res.ec == std::errc() && res.ptr == s.data() + s.size())
            return lenient::Number{false, 0, v};
    }
    return std::nullopt;
}

// A text of the reply as shown: without the direction controls that would
// redraw it.
QString wireText(const std::string &text)
{
    return bidi::stripControls(QString::fromStdString(text));
}

} // namespace

QString textForm(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return wireText(value.get_ref<const std::string &>());
    case Json::value_t::number_integer:
        return numberText(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return numberText(value.get<quint64>());
    case Json::value_t::number_float:
        return numberText(value.get<double>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::null:
        return QStringLiteral("null");
    default:
        // The replace handler writes U+FFFD for invalid UTF-8. The default handler would throw,
        // and the lenient text readers must not.
        return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

QVariant toVariant(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return QVariant();
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
        return QVariant::fromValue(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return QVariant::fromValue(value.get<quint64>());
    case Json::value_t::number_float:
        return value.get<double>();
    case Json::value_t::string:
        return wireText(value.get_ref<const std::string &>());
    case Json::value_t::array: {
        QVariantList list;
        list.reserve(qsizetype(value.size()));
        for (const Json &v : value)
            list.append(toVariant(v));
        return list;
    }
    case Json::value_t::object: {
        QVariantMap map;
        // QVariantMap sorts by key, so {"b":1,"a":2} comes out with a first. Keys go in as they
        // stand; only text values lose their direction controls.
        for (auto it = value.begin(); it != value.end(); ++it)
            map.insert(QString::fromStdString(it.key()), toVariant(it.value()));
        return map;
    }
    case Json::value_t::binary:
        break;
    }
    return QVariant();
}

namespace lenient {

const Json &nullValue()
{
    // Lives in a static, so the references handed out stay valid after the call.
    static const Json v;
    return v;
}

const Json &emptyObject()
{
    static const Json v = Json::object();
    return v;
}

const Json &field(const Json &o, std::string_view key)
{
    // Thanks to this check, nested lookups need no test in between: a field of a missing field is
    // again the shared null.
    if (!o.is_object())
        return nullValue();
    const auto it = o.find(key);
    return it == o.end() ? nullValue() : *it;
}

const Json &field(const Json &o, std::string_view key, std::string_view otherKey)
{
    const Json &v = field(o, key);
    // Only absent or null moves on to otherKey; an empty text, 0 or false under the first key is
    // kept.
    return missing(v) ? field(o, otherKey) : v;
}

qint64 Number::toInt64() const
{
    if (isInteger)
        return integer;
    // NaN would pass both range tests below, and casting it to an integer is undefined.
    if (std::isnan(decimal))
        return 0;
    const double t = std::trunc(decimal);
    // As a double this literal rounds up to 2^63, the first value that no longer fits, so >= must
    // catch equality as well.
    if (t >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (t <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(t);
}

std::optional<Number> number(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::number_integer:
        return Number{true, value.get<qint64>(), 0.0};
    // The parser stores non-negative integers as unsigned, so an ordinary 42 arrives here and
    // becomes an integer. Above the qint64 range the value turns into a double, which may lose low
    // digits and which toInt64() later saturates.
    case Json::value_t::number_unsigned: {
        const quint64 u = value.get<quint64>();
        if (u <= quint64(std::numeric_limits<qint64>::max()))
            return Number{true, qint64(u), 0.0};
        return Number{false, 0, double(u)};
    }
    case Json::value_t::number_float:
        return Number{false, 0, value.get<double>()};
    case Json::value_t::string:
        return parseNumberText(QString::fromStdString(value.get_ref<const std::string &>()));
    default:
        return std::nullopt;
    }
}

qint64 longInteger(const Json &value)
{
    const auto num = number(value);
    return num ? num->toInt64() : 0;
}

int integer(const Json &value)
{
    // Clamps in 64 bits before narrowing: 3000000000 gives 2147483647 and does not wrap to a
    // negative number.
    return int(
        std::clamp<qint64>(longInteger(value), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double real(const Json &value)
{
    const auto num = number(value);
    return num ? num->toDouble() : 0.0;
}

std::optional<double> optReal(const Json &value)
{
    const auto num = number(value);
    if (!num)
        return std::nullopt;
    return num->toDouble();
}

std::optional<int> optInteger(const Json &value)
{
    // number() serves as the test here because integer() alone cannot tell "abc" from 0.
    if (!number(value))
        return std::nullopt;
    return integer(value);
}

std::optional<qint64> optLongInteger(const Json &value)
{
    if (!number(value))
        return std::nullopt;
    return longInteger(value);
}

QString text(const Json &value)
{
    return missing(value) ? QString() : textForm(value);
}

QString text(const Json &o, std::string_view k, const QString &fallback)
{
    const Json &v = field(o, k);
    return missing(v) ? fallback : textForm(v);
}

std::optional<QString> optText(const Json &value)
{
    if (missing(value))
        return std::nullopt;
    return textForm(value);
}

std::optional<QDateTime> date(const Json &value)
{
    if (missing(value))
        return std::nullopt;
    // Groups 1 to 3 hold the date, 4 to 6 the time, 7 the fraction and 8 the zone. A zone is
    // accepted only after a time, so "2024-05-01Z" gives none; seconds may be left out.
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"
                                                      "(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d+))?)?"
                                                      "(Z|[+-]\\d{2}(?::?\\d{2})?)?)?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto mt = re.match(textForm(value).trimmed());
    if (!mt.hasMatch())
        return std::nullopt;
    // The pattern checks digits only; 2024-02-30 matches it and is refused here.
    const QDate date(mt.captured(1).toInt(), mt.captured(2).toInt(), mt.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (mt.capturedLength(4) > 0) {
        int ms = 0;
        // Reads up to nine fraction digits as "0.…" and rounds to milliseconds: "5" gives 500, and
        // "9996" gives 1000, which the cap below brings back to 999.
        if (mt.capturedLength(7) > 0)
            ms = int(std::lround(QStringView(mt.captured(7)).left(9).toString().prepend(QLatin1String("0.")).toDouble()
                                 * 1000.0));
        const int sec = mt.capturedLength(6) > 0 ? mt.captured(6).toInt() : 0;
        time = QTime(mt.captured(4).toInt(), mt.captured(5).toInt(), sec);
        if (!time.isValid())
            return std::nullopt;
        // QTime wraps at midnight without touching the date, so an uncapped 23:59:59.9996 would
        // land at 00:00 of the same day, nearly 24 hours early.
        time = time.addMSecs(qMin(ms, 999));
    }
    const QString zone = mt.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    int offset = 0;
    if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) != 0) {
        // Without sign and colon, "+03:00" and "+0300" both become "0300", while "+03" becomes
        // "03" with zero minutes.
        const QString digits = QString(zone.mid(1)).remove(QLatin1Char(':'));
        const int hh = digits.left(2).toInt();
        const int mm = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        if (hh > 23 || mm > 59)
            return std::nullopt;
        offset = (hh * 3600 + mm * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    // The offset says how far the written time is ahead of UTC, so it is subtracted: 10:30+03:00
    // has offset 10800 and gives 07:30 UTC.
    return QDateTime(date, time, Qt::UTC).addSecs(-offset);
}

const Json &object(const Json &value)
{
    return value.is_object() ? value : emptyObject();
}

TextMap textMap(const Json &value)
{
    TextMap out;
    if (!value.is_object())
        return out;
    for (auto it = value.begin(); it != value.end(); ++it) {
        // Other kinds are dropped, not turned into text: {"a":1,"b":"x"} keeps only b.
        if (!it.value().is_string())
            continue;
        const QString t = wireText(it.value().get_ref<const std::string &>());
        if (t.trimmed().isEmpty())
            continue;
        out.append({wireText(it.key()), t});
    }
    return out;
}

std::optional<QString> nonEmptyText(const Json &value)
{
    auto t = optText(value);
    // Direction controls are already stripped by now, so a text made of nothing else also counts
    // as empty.
    if (t && t->isEmpty())
        return std::nullopt;
    return t;
}

int quantity(const Json &value)
{
    if (missing(value))
        return 1;
    // Unreadable text reads as 0, so "abc", 0 and -3 all give 1, while 2000000 is cut to 1048576.
    return std::clamp(integer(value), 1, 1 << 20);
}

void requireObjectList(const Json &value)
{
    // Null fails here too, so callers that accept a missing list must test for it first.
    if (!value.is_array())
        throw FormatError(std::string("expected a list of objects, got ") + value.type_name());
    // Checks the whole list up front, so no element reader runs when a later element is bad.
    for (const Json &item : value)
        if (!item.is_object())
            throw FormatError(std::string("expected an object in the list, got ") + item.type_name());
}

QList<Json> objectList(const Json &value)
{
    QList<Json> out;
    if (missing(value))
        return out;
    requireObjectList(value);
    out.reserve(qsizetype(value.size()));
    for (const Json &item : value)
        out.append(item);
    return out;
}

} // namespace lenient

namespace strict {

namespace {

[[noreturn]] void wrongKind(std::string_view k, const char *expected, const Json &v)
{
    // Names the key and the kinds but not the value, as in: "done": expected a number, got string.
    throw FormatError("\"" + std::string(k) + "\": expected " + expected + ", got " + v.type_name());
}

// The value under k when isKind accepts it; null when missing; fails otherwise.
const Json *ofKind(const Json &o, std::string_view k, bool (Json::*isKind)() const noexcept, const char *expected)
{
    const Json &v = field(o, k);
    if (lenient::missing(v))
        return nullptr;
    // isKind points to one of Json's own type tests, which lets this one function serve numbers,
    // booleans, lists and objects.
    if (!(v.*isKind)())
        wrongKind(k, expected, v);
    return &v;
}

int toInt(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

std::optional<qint64> optLongInteger(const Json &o, std::string_view k)
{
    const Json *v = ofKind(o, k, &Json::is_number, "a number");
    if (!v)
        return std::nullopt;
    // Only JSON numbers get past ofKind(), and number() has a value for each of them, so the
    // optional is never empty here. Truncation gives 3 for 3.9 and -3 for -3.9.
    return lenient::number(*v)->toInt64();
}

qint64 longInteger(const Json &o, std::string_view k, qint64 fallback)
{
    // The fallback covers only a missing value; a wrong kind has already thrown.
    return optLongInteger(o, k).value_or(fallback);
}

std::optional<int> optInteger(const Json &o, std::string_view k)
{
    const auto v = optLongInteger(o, k);
    if (!v)
        return std::nullopt;
    return toInt(*v);
}

int integer(const Json &o, std::string_view k, int fallback)
{
    return optInteger(o, k).value_or(fallback);
}

qint64 requiredLongInteger(const Json &o, std::string_view k)
{
    // Skips ofKind() because that accepts a missing value; here the shared null fails the number
    // test and throws.
    const Json &v = field(o, k);
    if (!v.is_number())
        wrongKind(k, "a number", v);
    return lenient::number(v)->toInt64();
}

int requiredInteger(const Json &o, std::string_view k)
{
    return toInt(requiredLongInteger(o, k));
}

std::optional<double> optReal(const Json &o, std::string_view k)
{
    const Json *v = ofKind(o, k, &Json::is_number, "a number");
    if (!v)
        return std::nullopt;
    return v->get<double>();
}

double real(const Json &o, std::string_view k, double fallback)
{
    return optReal(o, k).value_or(fallback);
}

std::optional<bool> optFlag(const Json &o, std::string_view k)
{
    // The numbers 0 and 1 are not booleans and throw.
    const Json *v = ofKind(o, k, &Json::is_boolean, "true or false");
    if (!v)
        return std::nullopt;
    return v->get<bool>();
}

const Json &object(const Json &value)
{
    if (lenient::missing(value))
        return lenient::emptyObject();
    if (!value.is_object())
        throw FormatError(std::string("expected an object, got ") + value.type_name());
    return value;
}

const Json &object(const Json &o, std::string_view k)
{
    const Json *v = ofKind(o, k, &Json::is_object, "an object");
    return v ? *v : lenient::emptyObject();
}

QStringList texts(const Json &o, std::string_view k, bool dropEmpty)
{
    QStringList out;
    const Json *v = ofKind(o, k, &Json::is_array, "a list");
    if (!v)
        return out;
    out.reserve(qsizetype(v->size()));
    for (const Json &e : *v) {
        // A null element becomes the text "null", so dropEmpty does not remove it.
        QString t = textForm(e);
        if (dropEmpty && t.isEmpty())
            continue;
        out.append(std::move(t));
    }
    return out;
}

} // namespace strict

} // namespace kp
