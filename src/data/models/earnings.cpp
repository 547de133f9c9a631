#include "data/models/earnings.h"

#include "data/models/commerce_readers.h"

namespace kp {

namespace {

Money moneyOrZero(const Json &o, std::string_view key)
{
    return rd::money(o, key).value_or(Money::zero());
}

// An object's entries in order, each value as text (null as "").
rd::TextMap textMap(const Json &value)
{
    rd::TextMap out;
    if (!value.is_object())
        return out;
    for (auto it = value.begin(); it != value.end(); ++it)
        out.append({QString::fromStdString(it.key()), rd::s(it.value())});
    return out;
}

} // namespace

QVariantList textMapVariant(const rd::TextMap &map)
{
    QVariantList out;
    out.reserve(map.size());
    for (const auto &[key, value] : map)
        out.append(QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
    return out;
}

EarningSale EarningSale::fromJson(const Json &obj)
{
    EarningSale s;
    s.course = rd::optS(obj, "course");
    s.amount = moneyOrZero(obj, "amount");
    s.at = rd::dt(obj, "at");
    return s;
}

Payout Payout::fromJson(const Json &obj)
{
    Payout p;
    p.amount = moneyOrZero(obj, "amount");
    const Json &status = rd::get(obj, "status");
    if (!rd::missing(status))
        p.status = textForm(status);
    p.method = rd::optS(obj, "method");
    p.methodLabel = rd::optS(obj, "method_label");
    p.account = textMap(rd::get(obj, "account"));
    p.transactionId = rd::nonEmptyS(obj, "transaction_id");
    p.note = rd::optS(obj, "note");
    p.adminNote = rd::optS(obj, "admin_note");
    p.createdAt = rd::dt(obj, "created_at");
    p.processedAt = rd::dt(obj, "processed_at");
    return p;
}

InstructorEarnings InstructorEarnings::fromJson(const Json &value)
{
    const Json &o = rd::m(value);
    InstructorEarnings e;
    e.totalEarned = moneyOrZero(o, "total_earned");
    e.available = moneyOrZero(o, "available");
    e.paidOut = moneyOrZero(o, "paid_out");
    e.pending = moneyOrZero(o, "pending");
    e.minPayout = moneyOrZero(o, "min_payout");
    e.recentSales = rd::lmap(o, "recent_sales", &EarningSale::fromJson);
    e.payouts = rd::lmap(o, "payouts", &Payout::fromJson);
    return e;
}

PayoutField PayoutField::fromJson(const Json &obj)
{
    PayoutField f;
    f.name = rd::s(obj, "name");
    f.label = rd::s(obj, "label");
    const Json &type = rd::get(obj, "type");
    if (!rd::missing(type))
        f.type = textForm(type);
    f.required = rd::isTrue(obj, "required");
    f.hint = rd::nonEmptyS(obj, "hint");
    const Json &options = rd::get(obj, "options");
    if (options.is_object()) {
        f.options = textMap(options);
    } else if (options.is_array()) {
        // A plain list: each entry is both the value sent and its label.
        for (const Json &e : options) {
            const QString t = textForm(e);
            const bool seen = std::any_of(f.options.cbegin(), f.options.cend(),
                                          [&](const auto &p) { return p.first == t; });
            if (!seen)
                f.options.append({t, t});
        }
    } else if (!rd::missing(options)) {
        throw FormatError(std::string("payout field: \"options\" must be an object or an array, got ")
                          + options.type_name());
    }
    return f;
}

PayoutMethodOption PayoutMethodOption::fromJson(const Json &obj)
{
    PayoutMethodOption m;
    m.key = rd::s(obj, "key");
    m.label = rd::s(obj, "label");
    m.mobileWallet = rd::isTrue(obj, "mobile_wallet");
    m.fields = rd::lmap(obj, "fields", &PayoutField::fromJson);
    return m;
}

PayoutMethods PayoutMethods::fromJson(const Json &value)
{
    const Json &o = rd::m(value);
    PayoutMethods p;
    p.methods = rd::lmap(o, "methods", &PayoutMethodOption::fromJson);
    const Json &saved = rd::m(o, "saved");
    p.savedMethod = rd::nonEmptyS(saved, "method");
    p.savedDetails = textMap(rd::get(saved, "details"));
    p.instructorMinPayout = moneyOrZero(o, "instructor_min_payout");
    return p;
}

} // namespace kp
