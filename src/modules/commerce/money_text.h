/*
 * Turns a double into text with two decimals by working on its shortest decimal digits as
 * characters; the sign is set aside first, so halves round away from zero.
 */
#pragma once
// Order amounts with two decimals, rounded on the number's decimal text
// (2.675 gives 2.68), not on its binary value.
#include <QString>

#include <charconv>
#include <cmath>
#include <string>

namespace kp {

inline QString twoDecimals(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0.00");
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    std::string text(buffer, end);
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.erase(0, 1);
    std::string whole = text.substr(0, text.find('.'));
    std::string fraction = text.find('.') == std::string::npos ? std::string() : text.substr(text.find('.') + 1);
    // Pads to three digits so the rounding digit exists: 5 has no point, gets 000 and ends as
    // 5.00.
    fraction.resize(std::max<size_t>(fraction.size(), 3), '0');
    std::string digits = whole + fraction.substr(0, 2);
    if (fraction[2] >= '5') {
        int i = int(digits.size()) - 1;
        // The carry runs left through nines: 9.995 gives 999, then 000, then 1000, shown as 10.00.
        while (i >= 0 && digits[size_t(i)] == '9')
            digits[size_t(i--)] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[size_t(i)];
    }
    const std::string out = digits.substr(0, digits.size() - 2) + '.' + digits.substr(digits.size() - 2);
    // -0.001 comes out as 0.00, without its sign.
    const bool zero = out.find_first_not_of("0.") == std::string::npos;
    return QString::fromStdString((negative && !zero ? "-" : "") + out);
}

} // namespace kp
