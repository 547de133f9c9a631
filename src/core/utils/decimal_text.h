#pragma once
// Amounts written with two decimals. Rounding works on the amount's decimal
// text, never on the binary double: 2.675 is stored as 2.67499999..., and a
// printf-style "%.2f" would give 2.67 where the academy means 2.68.
#include <QString>

#include <optional>

namespace kp::decimal {

// The shortest plain text that reads back as `value` ("2.675", "100",
// "0.0001"), never in exponent form; "0" for a value that is not finite.
QString shortest(double value);
// A plain decimal text ("12", "-3.5", "2.675", "  7.125 ") rounded to two
// places, halves away from zero: "2.68". None for anything else.
std::optional<QString> twoPlaces(const QString &text);
// The value's shortest text, rounded to two places.
QString twoPlaces(double value);
// The currency, a blank and the amount with two places, trimmed of outer
// blanks (no currency gives the amount alone): "SAR 12.50".
QString amount(const QString &currency, double value);

} // namespace kp::decimal
