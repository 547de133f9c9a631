#pragma once
// The lenient JSON readers every model uses, the strict reading forms, the
// text form of a value, the reading failure, and the small shared records
// (pagination, pages, the server configuration view, notification
// preferences). Catalogue records: data/models/catalog.h; learning records:
// data/models/learning.h.
//
// Lenient readers (namespace kp::rd) never throw, except lm()/lmap(), which
// fail on a value that is neither missing nor an array of objects. "Missing"
// means absent or null.
//
// Record properties are declared `MEMBER x CONSTANT`: records do not change
// once read, and without CONSTANT moc wants operator!= for every member type. Every reader has an (object, key) overload that is
// safe on absent keys and on non-object containers.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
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

// The text form of a value: texts unchanged, integers in decimal digits,
// decimals in their shortest round-trip form with at least one digit after
// the point (12.0, 2.5), true/false, "null", arrays and objects as compact JSON.
QString textForm(const Json &value);

// A JSON value as a QVariant for the QML boundary (order of keys is lost there).
QVariant toVariant(const Json &value);

struct Money;

// An optional value for QML: undefined for none.
template <typename T> QVariant optVariant(const std::optional<T> &v)
{
    return v ? QVariant::fromValue(*v) : QVariant();
}

namespace rd {

// The one null that absent keys read as.
const Json &nullValue();
// The one shared empty object; it cannot be changed.
const Json &emptyObject();

// obj[key] when obj is an object holding key, else null. Never inserts, never throws.
const Json &get(const Json &obj, std::string_view key);
// Absent or null.
inline bool missing(const Json &value) { return value.is_null(); }

// A number as read: integers stay integers, decimals stay decimals.
struct Number {
    bool isInteger = true;
    qint64 integer = 0;
    double decimal = 0.0;

    // Truncated toward zero; saturates at the qint64 range.
    qint64 toInt64() const;
    double toDouble() const { return isInteger ? double(integer) : decimal; }
};

// _n: a number unchanged; a text trimmed and parsed (integer first, else a
// decimal with optional sign, fraction and exponent); none otherwise.
std::optional<Number> n(const Json &value);
// _i: n() truncated toward zero, 0 for none; saturates at the int range.
int i(const Json &value);
// The same without the int range (totals, sizes).
qint64 i64(const Json &value);
// _d: n() as a double, 0.0 for none.
double d(const Json &value);
// n() as an optional double / int for "number or none" fields.
std::optional<double> optD(const Json &value);
std::optional<int> optI(const Json &value);
// _s: the text form, "" for a missing value.
QString s(const Json &value);
// s() or none for a missing value (a present empty text stays "").
std::optional<QString> optS(const Json &value);
// true only for the JSON true / false only for the JSON false.
inline bool isTrue(const Json &value) { return value.is_boolean() && value.get<bool>(); }
inline bool notFalse(const Json &value) { return !(value.is_boolean() && !value.get<bool>()); }
// _dt: ISO 8601 date or date-time; Z or an offset gives UTC, none gives local time.
std::optional<QDateTime> dt(const Json &value);
// The models' _m: the object itself (a view) or the shared empty object.
const Json &m(const Json &value);
// The models' _lm: missing gives an empty list; an array of objects gives a
// copy of each element; anything else (one bad element included) throws FormatError.
QList<Json> lm(const Json &value);
// _tr: text -> text in the object's order, keeping only non-blank text values (untrimmed).
using TextMap = QList<QPair<QString, QString>>;
TextMap tr(const Json &value);
// _money: Money::fromJson of an object, none for every other value.
std::optional<Money> money(const Json &value);

// lm() followed by a reader per element, without copying the elements.
// Same failures as lm(); a reader's failure fails the whole list.
void checkObjectList(const Json &value);
template <typename F>
auto lmap(const Json &value, F &&reader) -> QList<std::decay_t<std::invoke_result_t<F &, const Json &>>>
{
    using T = std::decay_t<std::invoke_result_t<F &, const Json &>>;
    QList<T> out;
    if (missing(value))
        return out;
    checkObjectList(value);
    out.reserve(qsizetype(value.size()));
    for (const Json &item : value)
        out.append(reader(item));
    return out;
}

// (object, key) forms of the readers above.
inline std::optional<Number> n(const Json &o, std::string_view k) { return n(get(o, k)); }
inline int i(const Json &o, std::string_view k) { return i(get(o, k)); }
inline qint64 i64(const Json &o, std::string_view k) { return i64(get(o, k)); }
inline double d(const Json &o, std::string_view k) { return d(get(o, k)); }
inline std::optional<double> optD(const Json &o, std::string_view k) { return optD(get(o, k)); }
inline std::optional<int> optI(const Json &o, std::string_view k) { return optI(get(o, k)); }
inline QString s(const Json &o, std::string_view k) { return s(get(o, k)); }
inline std::optional<QString> optS(const Json &o, std::string_view k) { return optS(get(o, k)); }
inline bool isTrue(const Json &o, std::string_view k) { return isTrue(get(o, k)); }
inline bool notFalse(const Json &o, std::string_view k) { return notFalse(get(o, k)); }
inline std::optional<QDateTime> dt(const Json &o, std::string_view k) { return dt(get(o, k)); }
inline const Json &m(const Json &o, std::string_view k) { return m(get(o, k)); }
inline QList<Json> lm(const Json &o, std::string_view k) { return lm(get(o, k)); }
inline TextMap tr(const Json &o, std::string_view k) { return tr(get(o, k)); }
std::optional<Money> money(const Json &o, std::string_view k);
template <typename F> auto lmap(const Json &o, std::string_view k, F &&reader)
{
    return lmap(get(o, k), std::forward<F>(reader));
}

} // namespace rd

namespace repo {
// The repositories' _m: an object (a view), the shared empty object for a
// missing value; any other value throws FormatError.
const Json &m(const Json &value);
inline const Json &m(const Json &obj, std::string_view key) { return m(rd::get(obj, key)); }
} // namespace repo

// The strict reading forms of the course, gradebook, builder and onboarding
// records: a value of the wrong JSON kind throws FormatError naming the key.
// Texts, plain flags, dates and nested objects never fail.
namespace strict {

// A JSON number (truncated toward zero) or absent (def); anything else fails.
qint64 integer(const Json &o, std::string_view k, qint64 def = 0);
std::optional<qint64> optInteger(const Json &o, std::string_view k);
// A JSON number as a double or absent (def); anything else fails.
double real(const Json &o, std::string_view k, double def = 0.0);
std::optional<double> optReal(const Json &o, std::string_view k);
// Any value's text form; absent gives def / none.
QString text(const Json &o, std::string_view k, const QString &def = QString());
std::optional<QString> optText(const Json &o, std::string_view k);
// true only for the JSON true / false only for the JSON false.
inline bool flag(const Json &o, std::string_view k) { return rd::isTrue(o, k); }
inline bool flagUnlessFalse(const Json &o, std::string_view k) { return rd::notFalse(o, k); }
// A JSON boolean or absent (none); anything else fails.
std::optional<bool> optFlag(const Json &o, std::string_view k);
// As rd::dt(); never fails.
inline std::optional<QDateTime> date(const Json &o, std::string_view k) { return rd::dt(o, k); }
// The reader on an object; none for every other value.
template <typename F> auto object(const Json &o, std::string_view k, F &&reader)
    -> std::optional<std::decay_t<std::invoke_result_t<F &, const Json &>>>
{
    const Json &v = rd::get(o, k);
    if (!v.is_object())
        return std::nullopt;
    return reader(v);
}
// An array of objects, each through the reader; absent gives an empty list.
template <typename F> auto list(const Json &o, std::string_view k, F &&reader)
{
    return rd::lmap(rd::get(o, k), std::forward<F>(reader));
}
// An array, each element's text form (null as "null"); absent gives an empty
// list; dropEmpty leaves out empty texts.
QStringList texts(const Json &o, std::string_view k, bool dropEmpty = false);

} // namespace strict

// One page position. Paging controllers start from {1, 1, 0}.
struct Pagination {
    Q_GADGET
    Q_PROPERTY(int currentPage MEMBER currentPage CONSTANT)
    Q_PROPERTY(int lastPage MEMBER lastPage CONSTANT)
    Q_PROPERTY(qint64 total MEMBER total CONSTANT)
public:
    int currentPage = 1;
    int lastPage = 1;
    qint64 total = 0;

    friend bool operator==(const Pagination &, const Pagination &) = default;

    bool hasMore() const { return currentPage < lastPage; }
    static Pagination fromJson(const Json &value);
};

// One page of a paged list: the items, the page position, and the whole data
// object for keys that travel beside the list.
template <typename T> struct Paged {
    QList<T> items;
    Pagination pagination;
    Json raw = Json::object();

    template <typename F> static Paged from(const Json &value, F &&itemReader)
    {
        Paged page;
        const Json &obj = rd::m(value);
        page.items = rd::lmap(rd::get(obj, "data"), std::forward<F>(itemReader));
        page.pagination = Pagination::fromJson(rd::get(obj, "pagination"));
        page.raw = obj;
        return page;
    }
};

// A read-only view over the server's configuration object. Getters read the
// object afresh on each call.
class AppConfigData {
    Q_GADGET
    Q_PROPERTY(QString primaryColor READ primaryColor CONSTANT)
    Q_PROPERTY(QString secondaryColor READ secondaryColor CONSTANT)
    Q_PROPERTY(QString logoUrl READ logoUrl CONSTANT)
    Q_PROPERTY(QString logoDarkUrl READ logoDarkUrl CONSTANT)
    Q_PROPERTY(bool logoKnockout READ logoKnockout CONSTANT)
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString siteName READ siteName CONSTANT)
    Q_PROPERTY(bool isAcademy READ isAcademy CONSTANT)
public:
    AppConfigData() = default;
    explicit AppConfigData(Json raw) : m_raw(std::move(raw)) {}

    const Json &raw() const { return m_raw; }

    const Json &site() const { return rd::m(m_raw, "site"); }
    const Json &mobile() const { return rd::m(m_raw, "mobile"); }
    const Json &modules() const { return rd::m(m_raw, "modules"); }
    Q_INVOKABLE bool module(const QString &name) const;
    bool isAcademy() const { return rd::isTrue(m_raw, "academy"); }
    const Json &languages() const { return rd::m(m_raw, "languages"); }
    QString defaultLanguage() const { return rd::s(m_raw, "default_language"); }
    const Json &currency() const { return rd::m(m_raw, "currency"); }
    // Throws FormatError when "available" is not an array of objects.
    QList<Json> currencies() const { return rd::lm(currency(), "available"); }
    QString baseCurrency() const { return rd::s(currency(), "base"); }
    QString primaryColor() const;
    QString secondaryColor() const;
    std::optional<QString> logo() const;
    std::optional<QString> logoDark() const;
    bool logoKnockout() const { return rd::isTrue(site(), "logo_knockout"); }
    const Json &links() const { return rd::m(m_raw, "links"); }
    const Json &protection() const { return rd::m(m_raw, "protection"); }
    bool protectedPdf() const { return rd::isTrue(protection(), "protected_pdf"); }
    bool offlineDownloadsAllowed() const { return rd::notFalse(protection(), "offline_downloads"); }
    QString appName() const;
    QString siteName() const;
    bool onboardingEnabled() const { return rd::notFalse(mobile(), "onboarding_enabled"); }

    // For QML: none as "".
    QString logoUrl() const { return logo().value_or(QString()); }
    QString logoDarkUrl() const { return logoDark().value_or(QString()); }

private:
    Json m_raw = Json::object();
};

// One kind of notification the user can switch on or off.
struct NotificationPreference {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QVariant description READ descriptionVariant CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
public:
    QString key;
    QString label; // the key when the server's label is empty
    std::optional<QString> description; // trimmed; none when blank
    bool enabled = true;

    static NotificationPreference fromJson(const Json &obj);
    // An array of objects (FormatError otherwise); entries without a key are dropped.
    static QList<NotificationPreference> list(const Json &value);
    NotificationPreference copyWith(bool enabled) const;

    QVariant descriptionVariant() const { return optVariant(description); }
};

} // namespace kp

#include "data/models/money.h"
