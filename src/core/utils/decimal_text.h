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
// A plain decimal text cut to two places toward zero: "1234.567" gives
// "1234.56", "-0.009" gives "0.00". What may be withdrawn from a balance of
// 1234.567 is 1234.56, never the rounded 1234.57. None for anything else.
std::optional<QString> truncated(const QString &text);
// The value's shortest text, cut to two places toward zero.
QString truncated(double value);
// The order of two plain decimal texts by their exact values: below zero
// when `a` is less, zero when equal ("1.50" and "1.5"), above zero when
// more. None when either is no decimal text.
std::optional<int> compare(const QString &a, const QString &b);
// The currency, a blank and the amount with two places, trimmed of outer
// blanks (no currency gives the amount alone): "SAR 12.50".
QString amount(const QString &currency, double value);

} // namespace kp::decimal
