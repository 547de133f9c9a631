#include "core/utils/decimal_text.h"

#include <charconv>
#include <cmath>

namespace kp::decimal {

QString shortest(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    char buffer[400]; // the widest fixed form of a double is 1 + 309 + 1 + 17 characters
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

std::optional<QString> twoPlaces(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (at < t.size() && (t[at] == QLatin1Char('-') || t[at] == QLatin1Char('+'))) {
        negative = t[at] == QLatin1Char('-');
        ++at;
    }
    QString whole;
    QString fraction;
    while (at < t.size() && t[at].isDigit() && t[at].unicode() < 128)
        whole.append(t[at++]);
    if (at < t.size() && t[at] == QLatin1Char('.')) {
        ++at;
        while (at < t.size() && t[at].isDigit() && t[at].unicode() < 128)
            fraction.append(t[at++]);
    }
    if (at != t.size() || (whole.isEmpty() && fraction.isEmpty()))
        return std::nullopt;
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // The digits of the value times 100, then one more that decides.
    QString digits = whole + fraction.left(2).leftJustified(2, QLatin1Char('0'));
    const bool up = fraction.size() > 2 && fraction[2] >= QLatin1Char('5');
    if (up) {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits[i] == QLatin1Char('9'))
            digits[i--] = QLatin1Char('0');
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    // No leading zeros beyond the one before the point.
    qsizetype lead = 0;
    while (lead < digits.size() - 3 && digits[lead] == QLatin1Char('0'))
        ++lead;
    digits = digits.mid(lead);
    const bool zero = digits.count(QLatin1Char('0')) == digits.size();
    QString out = digits.left(digits.size() - 2) + QLatin1Char('.') + digits.right(2);
    if (negative && !zero)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString twoPlaces(double value)
{
    return twoPlaces(shortest(value)).value_or(QStringLiteral("0.00"));
}

QString amount(const QString &currency, double value)
{
    return (currency + QLatin1Char(' ') + twoPlaces(value)).trimmed();
}

} // namespace kp::decimal
