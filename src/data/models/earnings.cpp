/*
 * Turns the server's JSON about an instructor's money into value records, field by field through
 * the lenient readers. InstructorEarnings and PayoutMethods are the entry points; they hand the
 * fromJson of their parts to objectList, which builds the nested lists. Key-value data such as
 * account details becomes an ordered text map, which textMapVariant later reshapes for QML.
 */
#include "data/models/earnings.h"

namespace kp {

namespace {

// Lets a record always hold an amount: when optRecord yields none, the field becomes zero, so a
// zero here may also mean that the server sent nothing.
Money moneyOrZero(const Json &o, std::string_view key)
{
    return lenient::optRecord(o, key, &Money::fromJson).value_or(Money::zero());
}

// An object's entries in order, each value as text (null as "").
lenient::TextMap textMap(const Json &value)
{
    lenient::TextMap out;
    // Anything but an object gives an empty map, so callers can pass a field without checking its
    // kind first.
    if (!value.is_object())
        return out;
    for (auto it = value.begin(); it != value.end(); ++it)
        out.append({QString::fromStdString(it.key()), lenient::text(it.value())});
    return out;
}

} // namespace

QVariantList textMapVariant(const lenient::TextMap &map)
{
    QVariantList out;
    out.reserve(map.size());
    // A list of small maps is used because a QVariantMap sorts by key and would lose the server's
    // order.
    for (const auto &[key, value] : map)
        out.append(QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
    return out;
}

EarningSale EarningSale::fromJson(const Json &obj)
{
    EarningSale s;
    s.course = lenient::optText(obj, "course");
    s.amount = moneyOrZero(obj, "amount");
    s.at = lenient::date(obj, "at");
    return s;
}

Payout Payout::fromJson(const Json &obj)
{
    Payout p;
    p.amount = moneyOrZero(obj, "amount");
    // Passes the field's own starting value as the fallback, so the default "pending" is written
    // only in the declaration.
    p.status = lenient::text(obj, "status", p.status);
    p.method = lenient::optText(obj, "method");
    p.methodLabel = lenient::optText(obj, "method_label");
    p.account = textMap(lenient::field(obj, "account"));
    p.transactionId = lenient::nonEmptyText(obj, "transaction_id");
    p.note = lenient::optText(obj, "note");
    p.adminNote = lenient::optText(obj, "admin_note");
    p.createdAt = lenient::date(obj, "created_at");
    p.processedAt = lenient::date(obj, "processed_at");
    return p;
}

InstructorEarnings InstructorEarnings::fromJson(const Json &value)
{
    const Json &o = lenient::object(value);
    InstructorEarnings e;
    e.totalEarned = moneyOrZero(o, "total_earned");
    e.available = moneyOrZero(o, "available");
    e.paidOut = moneyOrZero(o, "paid_out");
    e.pending = moneyOrZero(o, "pending");
    e.minPayout = moneyOrZero(o, "min_payout");
    e.recentSales = lenient::objectList(o, "recent_sales", &EarningSale::fromJson);
    e.payouts = lenient::objectList(o, "payouts", &Payout::fromJson);
    return e;
}

PayoutField PayoutField::fromJson(const Json &obj)
{
    PayoutField f;
    f.name = lenient::text(obj, "name");
    f.label = lenient::text(obj, "label");
    f.type = lenient::text(obj, "type", f.type);
    f.required = lenient::flag(obj, "required");
    f.hint = lenient::nonEmptyText(obj, "hint");
    // Choices come in two shapes. {"a": "First"} gives the pair (a, First), while ["a", "b", "a"]
    // gives (a, a) and (b, b).
    const Json &options = lenient::field(obj, "options");
    if (options.is_object()) {
        f.options = textMap(options);
    } else if (options.is_array()) {
        // A plain list: each entry is both the value sent and its label.
        for (const Json &e : options) {
            const QString t = textForm(e);
            // A repeated entry is skipped and the first keeps its place, as two choices sending
            // the same value could not be told apart.
            const bool seen =
                std::any_of(f.options.cbegin(), f.options.cend(), [&](const auto &p) { return p.first == t; });
            if (!seen)
                f.options.append({t, t});
        }
    } else if (!lenient::missing(options)) {
        // A missing value just leaves the choices empty, but another kind, such as a string or
        // number, throws.
        throw FormatError(std::string("payout field: \"options\" must be an object or an array, got ")
                          + options.type_name());
    }
    return f;
}

PayoutMethodOption PayoutMethodOption::fromJson(const Json &obj)
{
    PayoutMethodOption m;
    m.key = lenient::text(obj, "key");
    m.label = lenient::text(obj, "label");
    m.mobileWallet = lenient::flag(obj, "mobile_wallet");
    m.fields = lenient::objectList(obj, "fields", &PayoutField::fromJson);
    return m;
}

PayoutMethods PayoutMethods::fromJson(const Json &value)
{
    const Json &o = lenient::object(value);
    PayoutMethods p;
    p.methods = lenient::objectList(o, "methods", &PayoutMethodOption::fromJson);
    // The saved choice is nested one level down, so its method and details are read from this
    // object and not from o.
    const Json &saved = lenient::object(o, "saved");
    p.savedMethod = lenient::nonEmptyText(saved, "method");
    p.savedDetails = textMap(lenient::field(saved, "details"));
    p.instructorMinPayout = moneyOrZero(o, "instructor_min_payout");
    return p;
}

} // namespace kp
