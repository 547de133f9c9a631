/*
 * Turns a server price, sent as a bare number or as an object, into a Money record, and picks the
 * text shown for it.
 */
#include "data/models/money.h"

#include "core/utils/decimal_text.h"
#include "framework/translation_table.h"

namespace kp {

const Money &Money::zero()
{
    static const Money z;
    return z;
}

Money Money::fromJson(const Json &value)
{
    if (lenient::missing(value))
        return zero();
    // A bare number names no currency and no conversion, so 12.5 fills both amount and converted
    // and leaves currency empty.
    if (value.is_number()) {
        const double a = value.get<double>();
        return Money(a, QString(), a, decimal::twoPlaces(a));
    }
    if (!value.is_object())
        throw FormatError(std::string("money: expected a number or an object, got ") + value.type_name());
    Money out;
    out.amount = strict::real(value, "amount");
    out.currency = lenient::text(value, "currency");
    out.converted = strict::real(value, "converted");
    out.formatted = lenient::text(value, "formatted");
    return out;
}

QString Money::label() const
{
    return isFree() ? kp::tr(QStringLiteral("Free")) : formatted;
}

} // namespace kp
