/*
 * Converts loosely typed JSON values into Qt and C++ types and builds the small paging,
 * configuration and notification records from them. Scalar readers in rd go through one number
 * parser and one text form and answer unreadable input with zero, an empty text or nullopt, while
 * its object-list check throws FormatError. The strict readers apply defaults only to missing
 * values and throw on a wrong kind where a number, flag or list is expected. Lookups return
 * references into the caller's JSON or to shared static values, so the JSON must outlive them.
 */
#include "data/models/misc.h"

#include <QRegularExpression>
#include <algorithm>
#include <QTimeZone>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace kp {

namespace {

// Writes the shortest digits that read back as the same double, then makes sure there is a decimal
// point.
QString shortestDecimal(double v)
{
    // Has to come first: to_chars writes "inf" and "nan", which have no point and would get ".0"
    // added below.
    if (!std::isfinite(v))
        return std::isnan(v) ? QStringLiteral("NaN") : (v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    // The shortest form of a double needs at most 24 characters, so to_chars cannot run out of
    // room and res.ec is not tested.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string out(buf, res.ptr);
    // Always one digit after the point, so 12.0 never reads as the integer 12.
    if (out.find('.') == std::string::npos) {
        // With an exponent the ".0" belongs before the "e": "1e+20" becomes "1.0e+20", whereas
        // "12" simply becomes "12.0".
        const auto e = out.find('e');
        if (e == std::string::npos)
            out += ".0";
        else
            out.insert(e, ".0");
    }
    return QString::fromStdString(out);
}

// Wider than JSON's own white space: QChar::isSpace also accepts Unicode spaces such as the
// no-break space.
bool isJsonSpace(QChar c)
{
    return c.isSpace();
}

// Integer first ([+-]digits), else a plain decimal with optional fraction and
// exponent. Hex, "nan", "inf" and friends are no numbers here.
std::optional<rd::Number> parseNumberText(const QString &raw)
{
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
    // The integer reading goes first to stay exact: 9007199254740993 read as a double would turn
    // into 9007199254740992.
    if (intRe.match(t).hasMatch()) {
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        if (ok)
            return rd::Number{true, v, 0.0};
        // Too long for an integer: fall through to the decimal reading.
    }
    if (decRe.match(t).hasMatch()) {
        const std::string s = t.toStdString();
        const char *first = s.data();
        // from_chars accepts a leading minus but not a plus, so "+1.5" would fail without this
        // step.
        if (*first == '+')
            ++first;
        double v = 0.0;
        const auto res = std::from_chars(first, s.data() + s.size(), v);
        // Out of the double range counts as no number.
        if (res.ec == std::errc() && res.ptr == s.data() + s.size())
            return rd::Number{false, 0, v};
    }
    return std::nullopt;
}

} // namespace

// Strings come back without quotes, lists and objects as compact JSON. Null gives the text "null",
// so a caller that wants null to count as absent must test for that first.
QString textForm(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string &>());
    case Json::value_t::number_integer:
        return QString::number(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return QString::number(value.get<quint64>());
    case Json::value_t::number_float:
        return shortestDecimal(value.get<double>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::null:
        return QStringLiteral("null");
    default:
        // The replace handler matters: by default dump() throws on text that is not valid UTF-8.
        return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

// Works recursively through lists and objects; null becomes an invalid QVariant, also inside a
// list, so positions are kept.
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
    // The JSON parser stores non-negative integers as unsigned, so a parsed 5 arrives as quint64
    // and a parsed -5 as qint64.
    case Json::value_t::number_unsigned:
        return QVariant::fromValue(value.get<quint64>());
    case Json::value_t::number_float:
        return value.get<double>();
    case Json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string &>());
    case Json::value_t::array: {
        QVariantList list;
        list.reserve(qsizetype(value.size()));
        for (const Json &v : value)
            list.append(toVariant(v));
        return list;
    }
    case Json::value_t::object: {
        // QVariantMap sorts by key, so the order of the members in the JSON is not kept.
        QVariantMap map;
        for (auto it = value.begin(); it != value.end(); ++it)
            map.insert(QString::fromStdString(it.key()), toVariant(it.value()));
        return map;
    }
    case Json::value_t::binary:
        break;
    }
    return QVariant();
}

namespace rd {

// A static object, because get() returns a reference that must stay valid after the call.
const Json &nullValue()
{
    static const Json v;
    return v;
}

const Json &emptyObject()
{
    static const Json v = Json::object();
    return v;
}

// Never throws for a missing key or a value that is no object; both look like an explicit null.
// The result may point into obj, so do not pass a temporary and keep the reference.
const Json &get(const Json &obj, std::string_view key)
{
    if (!obj.is_object())
        return nullValue();
    const auto it = obj.find(key);
    return it == obj.end() ? nullValue() : *it;
}

// Cuts toward zero, 2.9 to 2 and -2.9 to -2, and stops at the ends of the qint64 range.
qint64 Number::toInt64() const
{
    if (isInteger)
        return integer;
    if (std::isnan(decimal))
        return 0;
    const double t = std::trunc(decimal);
    // The constant rounds to 2^63 as a double, one above the largest qint64. Hence >= and not >:
    // casting 2^63 itself would be undefined behaviour.
    if (t >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (t <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(t);
}

// Accepts numbers and texts that spell one, so 5 and " 5 " read alike. Booleans, null, lists and
// objects are no numbers; true does not become 1.
std::optional<Number> n(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::number_integer:
        return Number{true, value.get<qint64>(), 0.0};
    case Json::value_t::number_unsigned: {
        const quint64 u = value.get<quint64>();
        if (u <= quint64(std::numeric_limits<qint64>::max()))
            return Number{true, qint64(u), 0.0};
        // Above the qint64 range the value goes on as a double, losing low digits, and toInt64()
        // later returns the qint64 maximum.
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

// Returns 0 for anything unreadable, which looks like a real 0; optI and optD keep the two apart.
qint64 i64(const Json &value)
{
    const auto num = n(value);
    return num ? num->toInt64() : 0;
}

int i(const Json &value)
{
    // Clamped before the cast so that large values do not wrap: 3000000000 gives 2147483647.
    return int(std::clamp<qint64>(i64(value), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double d(const Json &value)
{
    const auto num = n(value);
    return num ? num->toDouble() : 0.0;
}

std::optional<double> optD(const Json &value)
{
    const auto num = n(value);
    if (!num)
        return std::nullopt;
    return num->toDouble();
}

std::optional<int> optI(const Json &value)
{
    // Tested here because i() would turn an unreadable value into 0.
    if (!n(value))
        return std::nullopt;
    return i(value);
}

QString s(const Json &value)
{
    // The missing test must precede textForm, which would show null as the word "null".
    return missing(value) ? QString() : textForm(value);
}

std::optional<QString> optS(const Json &value)
{
    if (missing(value))
        return std::nullopt;
    return textForm(value);
}

// Reads a date with optional time, fraction and zone; whatever does not fit gives nullopt. The
// pattern allows a zone only after a time. A zoned value is returned in UTC, one without a zone in
// local time.
std::optional<QDateTime> dt(const Json &value)
{
    if (missing(value))
        return std::nullopt;
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})"
        "(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d+))?)?"
        "(Z|[+-]\\d{2}(?::?\\d{2})?)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto mt = re.match(textForm(value).trimmed());
    if (!mt.hasMatch())
        return std::nullopt;
    const QDate date(mt.captured(1).toInt(), mt.captured(2).toInt(), mt.captured(3).toInt());
    // The pattern checks digits only, so a date such as 2023-02-30 is turned away here.
    if (!date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (mt.capturedLength(4) > 0) {
        int ms = 0;
        // The digits are a fraction, not a count: ".5" means 500 ms. Digits after the ninth are
        // ignored.
        if (mt.capturedLength(7) > 0)
            ms = int(std::lround(QStringView(mt.captured(7)).left(9).toString().prepend(QLatin1String("0.")).toDouble() * 1000.0));
        const int sec = mt.capturedLength(6) > 0 ? mt.captured(6).toInt() : 0;
        time = QTime(mt.captured(4).toInt(), mt.captured(5).toInt(), sec);
        if (!time.isValid())
            return std::nullopt;
        // Rounding .9996 gives 1000 ms, which would move the time into the next second and, at
        // 23:59:59, wrap to midnight of the same date.
        time = time.addMSecs(qMin(ms, 999));
    }
    const QString zone = mt.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    int offset = 0;
    if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) != 0) {
        // Without the colon "+05:30" and "+0530" both leave "0530"; "+05" leaves two digits and
        // the minutes stay 0.
        const QString digits = QString(zone.mid(1)).remove(QLatin1Char(':'));
        const int hh = digits.left(2).toInt();
        const int mm = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        if (hh > 23 || mm > 59)
            return std::nullopt;
        offset = (hh * 3600 + mm * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    // Local time minus offset is UTC: 10:00 at +03:30 has an offset of 12600 s and gives 06:30
    // UTC.
    return QDateTime(date, time, Qt::UTC).addSecs(-offset);
}

const Json &m(const Json &value)
{
    return value.is_object() ? value : emptyObject();
}

// One element of another kind, null included, rejects the whole list.
void checkObjectList(const Json &value)
{
    if (!value.is_array())
        throw FormatError(std::string("expected a list of objects, got ") + value.type_name());
    for (const Json &item : value)
        if (!item.is_object())
            throw FormatError(std::string("expected an object in the list, got ") + item.type_name());
}

// A missing value gives an empty list, another kind throws. The check runs before any copying, and
// the result holds copies independent of value.
QList<Json> lm(const Json &value)
{
    QList<Json> out;
    if (missing(value))
        return out;
    checkObjectList(value);
    out.reserve(qsizetype(value.size()));
    for (const Json &item : value)
        out.append(item);
    return out;
}

TextMap tr(const Json &value)
{
    TextMap out;
    if (!value.is_object())
        return out;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!it.value().is_string())
            continue;
        const QString text = QString::fromStdString(it.value().get_ref<const std::string &>());
        // Trimming serves only this test; a text that is kept keeps its outer spaces.
        if (text.trimmed().isEmpty())
            continue;
        out.append({QString::fromStdString(it.key()), text});
    }
    return out;
}

std::optional<Money> money(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return Money::fromJson(value);
}

std::optional<Money> money(const Json &o, std::string_view k)
{
    return money(get(o, k));
}

} // namespace rd

namespace repo {

// Stricter than rd::m: only a missing value becomes the empty object, a list or text throws.
const Json &m(const Json &value)
{
    if (rd::missing(value))
        return rd::emptyObject();
    if (!value.is_object())
        throw FormatError(std::string("expected an object, got ") + value.type_name());
    return value;
}

} // namespace repo

namespace strict {

namespace {
[[noreturn]] void wrongKind(std::string_view k, const char *expected, const Json &v)
{
    // Gives messages such as "total": expected a number, got string.
    throw FormatError("\"" + std::string(k) + "\": expected " + expected + ", got " + v.type_name());
}
} // namespace

std::optional<qint64> optInteger(const Json &o, std::string_view k)
{
    const Json &v = rd::get(o, k);
    if (rd::missing(v))
        return std::nullopt;
    if (!v.is_number())
        wrongKind(k, "a number", v);
    // Dereferencing is fine because n() yields a value for each kind that is_number() accepts. A
    // fraction is cut, 2.9 to 2.
    return rd::n(v)->toInt64();
}

// The default covers a missing value only; a text such as "5" still throws.
qint64 integer(const Json &o, std::string_view k, qint64 def)
{
    return optInteger(o, k).value_or(def);
}

std::optional<double> optReal(const Json &o, std::string_view k)
{
    const Json &v = rd::get(o, k);
    if (rd::missing(v))
        return std::nullopt;
    if (!v.is_number())
        wrongKind(k, "a number", v);
    return v.get<double>();
}

double real(const Json &o, std::string_view k, double def)
{
    return optReal(o, k).value_or(def);
}

// Does not throw on the kind: a number or list is returned in its text form.
QString text(const Json &o, std::string_view k, const QString &def)
{
    const Json &v = rd::get(o, k);
    return rd::missing(v) ? def : textForm(v);
}

std::optional<QString> optText(const Json &o, std::string_view k)
{
    return rd::optS(o, k);
}

std::optional<bool> optFlag(const Json &o, std::string_view k)
{
    const Json &v = rd::get(o, k);
    if (rd::missing(v))
        return std::nullopt;
    // No conversion here: 1 and "true" both throw.
    if (!v.is_boolean())
        wrongKind(k, "true or false", v);
    return v.get<bool>();
}

QStringList texts(const Json &o, std::string_view k, bool dropEmpty)
{
    QStringList out;
    const Json &v = rd::get(o, k);
    if (rd::missing(v))
        return out;
    if (!v.is_array())
        wrongKind(k, "a list", v);
    out.reserve(qsizetype(v.size()));
    for (const Json &e : v) {
        QString t = textForm(e);
        // Tests the length only, so a text of spaces stays, as does the "null" made from a null
        // element.
        if (dropEmpty && t.isEmpty())
            continue;
        out.append(std::move(t));
    }
    return out;
}

} // namespace strict

Pagination Pagination::fromJson(const Json &value)
{
    // 2^30 is about half the int range, so adding 1 to a page number cannot overflow.
    constexpr qint64 bound = qint64(1) << 30;
    const Json &o = rd::m(value);
    Pagination p;
    // Pages start at 1, even when the key is absent or the value is negative.
    p.currentPage = int(std::clamp<qint64>(rd::i64(o, "current_page"), 1, bound));
    p.lastPage = int(std::clamp<qint64>(rd::i64(o, "last_page"), 1, bound));
    p.total = rd::i64(o, "total");
    return p;
}

bool AppConfigData::module(const QString &name) const
{
    return rd::isTrue(modules(), name.toStdString());
}

QString AppConfigData::primaryColor() const
{
    const QString c = rd::s(site(), "primary_color");
    return c.isEmpty() ? QStringLiteral("#0F2C4C") : c;
}

QString AppConfigData::secondaryColor() const
{
    const QString c = rd::s(site(), "secondary_color");
    return c.isEmpty() ? QStringLiteral("#0E7C7B") : c;
}

std::optional<QString> AppConfigData::logo() const
{
    const QString l = rd::s(site(), "logo");
    if (l.isEmpty())
        return std::nullopt;
    return l;
}

std::optional<QString> AppConfigData::logoDark() const
{
    const QString l = rd::s(site(), "logo_dark");
    // Falls back to the normal logo, which may itself be empty, so callers still have to handle
    // nullopt.
    if (l.isEmpty())
        return logo();
    return l;
}

QString AppConfigData::siteName() const
{
    const QString n = rd::s(site(), "name");
    return n.isEmpty() ? QStringLiteral("Kavim Plus") : n;
}

QString AppConfigData::appName() const
{
    const QString n = rd::s(mobile(), "app_name");
    // The fallback is a chain: mobile app name, then site name, then the fixed name in siteName(),
    // so the result is never empty.
    return n.isEmpty() ? siteName() : n;
}

NotificationPreference NotificationPreference::fromJson(const Json &o)
{
    NotificationPreference p;
    p.key = rd::s(o, "key");
    p.label = rd::s(o, "label");
    // Guarantees a visible label whenever there is a key.
    if (p.label.isEmpty())
        p.label = p.key;
    const QString description = rd::s(o, "description").trimmed();
    if (!description.isEmpty())
        p.description = description;
    p.enabled = rd::notFalse(o, "enabled");
    return p;
}

QList<NotificationPreference> NotificationPreference::list(const Json &value)
{
    QList<NotificationPreference> out = rd::lmap(value, &NotificationPreference::fromJson);
    // fromJson lets entries without a key through, so they are removed here; the rest keep their
    // order.
    out.removeIf([](const NotificationPreference &p) { return p.key.isEmpty(); });
    return out;
}

NotificationPreference NotificationPreference::copyWith(bool on) const
{
    NotificationPreference p = *this;
    p.enabled = on;
    return p;
}

} // namespace kp
