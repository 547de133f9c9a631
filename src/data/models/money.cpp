#include "data/models/money.h"

#include "framework/translation_table.h"

namespace kp {

namespace {

double strictNumber(const Json &obj, std::string_view key)
{
    const Json &v = rd::get(obj, key);
    if (rd::missing(v))
        return 0.0;
    if (!v.is_number())
        throw FormatError(std::string("money: \"") + std::string(key) + "\" is not a number");
    return v.get<double>();
}

} // namespace

const Money &Money::zero()
{
    static const Money z;
    return z;
}

Money Money::fromJson(const Json &value)
{
    if (rd::missing(value))
        return zero();
    if (value.is_number()) {
        const double a = value.get<double>();
        return Money(a, QString(), a, QString::number(a, 'f', 2));
    }
    if (!value.is_object())
        throw FormatError(std::string("money: expected a number or an object, got ") + value.type_name());
    Money out;
    out.amount = strictNumber(value, "amount");
    out.currency = rd::s(value, "currency");
    out.converted = strictNumber(value, "converted");
    out.formatted = rd::s(value, "formatted");
    return out;
}

QString Money::label() const
{
    return isFree() ? kp::tr(QStringLiteral("Free")) : formatted;
}

} // namespace kp
