#pragma once
// The one way a number is written as text, shared by the data records and the
// route arguments: integers in decimal digits; decimals in the shortest form
// that reads back to the same double, always with a digit after the point
// ("12.0", "2.5", "1.0e+21"), so a decimal never reads as an integer.
#include "framework/export.h"

#include <QString>

#include <concepts>

namespace kp {

// A decimal as above. Not-a-number and the infinities give "NaN",
// "Infinity" and "-Infinity".
KP_FRAMEWORK_EXPORT QString numberText(double value);

// An integer in decimal digits (no grouping, a leading '-' when negative).
template <std::integral T>
requires(!std::same_as<T, bool>) QString numberText(T value)
{
    return QString::number(value);
}

} // namespace kp
