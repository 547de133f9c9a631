/*
 * Lets the standard library pick the shortest text that reads back to the same double, then
 * patches in a missing fraction digit.
 */
#include "framework/text_form.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kp {

QString numberText(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NaN")
                                 : (value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string out(buf, res.ptr);
    // 12 arrives as "12" and gets ".0" appended; 1e21 arrives as "1e+21" and gets it before the
    // "e".
    if (out.find('.') == std::string::npos) {
        const auto e = out.find('e');
        if (e == std::string::npos)
            out += ".0";
        else
            out.insert(e, ".0");
    }
    return QString::fromStdString(out);
}

} // namespace kp
