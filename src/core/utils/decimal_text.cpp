/*
 * Rounds, cuts and compares amounts as strings of digits. A double is first turned into its
 * shortest exact-reading text by `shortest`, then takes the same path as typed text: `parts`
 * splits and checks it, and the public functions work on the digits. No arithmetic on binary
 * fractions takes place, so a result depends only on the digits a reader would see. Text that
 * `parts` rejects comes back as an empty optional.
 */
#include "core/utils/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kp::decimal {

namespace {

// A plain decimal text taken apart: its sign and its digits before and after
// the point, each kept as typed.
struct Parts {
    // The sign is kept apart from the digits, so "-0.5" does not lose it when the whole part is
    // zero.
    bool negative = false;
    QString whole;
    QString fraction;
};

// Accepts blanks around the text, one sign, digits and one point. Digits may be absent on one side
// of the point, so "5." and ".5" both pass.
std::optional<Parts> parts(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype at = 0;
    Parts p;
    if (at < t.size() && (t[at] == QLatin1Char('-') || t[at] == QLatin1Char('+'))) {
        p.negative = t[at] == QLatin1Char('-');
        ++at;
    }
    // isDigit is also true for digits of other scripts; the limit of 128 keeps to 0 to 9, which
    // the comparisons with '5' and '9' below depend on.
    while (at < t.size() && t[at].isDigit() && t[at].unicode() < 128)
        p.whole.append(t[at++]);
    if (at < t.size() && t[at] == QLatin1Char('.')) {
        ++at;
        while (at < t.size() && t[at].isDigit() && t[at].unicode() < 128)
            p.fraction.append(t[at++]);
    }
    // Any character left over rejects the text, so "1e5", "1,000" and "1.2.3" give none, as do "",
    // "-" and ".".
    if (at != t.size() || (p.whole.isEmpty() && p.fraction.isEmpty()))
        return std::nullopt;
    return p;
}

// The digits without the zeros that change nothing: none leading the whole
// part, none trailing the fraction.
void trim(Parts &p)
{
    qsizetype lead = 0;
    while (lead < p.whole.size() && p.whole[lead] == QLatin1Char('0'))
        ++lead;
    p.whole = p.whole.mid(lead);
    qsizetype end = p.fraction.size();
    while (end > 0 && p.fraction[end - 1] == QLatin1Char('0'))
        --end;
    p.fraction.truncate(end);
}

// Compares the sizes of two values without sign, both trimmed.
int compareMagnitude(const Parts &a, const Parts &b)
{
    // With leading zeros gone, more digits mean a larger number. Untrimmed, "007" would count as
    // larger than "12".
    if (a.whole.size() != b.whole.size())
        return a.whole.size() < b.whole.size() ? -1 : 1;
    // At equal length, the order of the digit characters is the order of the numbers.
    if (const int c = a.whole.compare(b.whole); c != 0)
        return c < 0 ? -1 : 1;
    // Padding on the right lines up the decimal places: .5 against .45 is compared as 50 against
    // 45.
    const qsizetype width = std::max(a.fraction.size(), b.fraction.size());
    const int c =
        a.fraction.leftJustified(width, QLatin1Char('0')).compare(b.fraction.leftJustified(width, QLatin1Char('0')));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

QString shortest(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    char buffer[400]; // the widest fixed form of a double is 1 + 309 + 1 + 17 characters
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QStringLiteral("0");
    // to_chars writes no terminating null, so the length has to come from the returned pointer.
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

std::optional<QString> twoPlaces(const QString &text)
{
    std::optional<Parts> p = parts(text);
    if (!p)
        return std::nullopt;
    const bool negative = p->negative;
    QString whole = p->whole;
    const QString &fraction = p->fraction;
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // The digits of the value times 100, then one more that decides.
    QString digits = whole + fraction.left(2).leftJustified(2, QLatin1Char('0'));
    // Only the third decimal decides: 2.675 gives the digits 267 and a 5, so it goes up to 268.
    // Since the sign is not involved, halves move away from zero.
    const bool up = fraction.size() > 2 && fraction[2] >= QLatin1Char('5');
    if (up) {
        // Carries through the nines: 9.999 starts as 999, becomes 000, and gets a 1 in front,
        // which reads 10.00.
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
    // Stops with three digits left, so one always remains before the point: 00710 becomes 710, or
    // 7.10.
    while (lead < digits.size() - 3 && digits[lead] == QLatin1Char('0'))
        ++lead;
    digits = digits.mid(lead);
    // Tested after rounding, so that -0.004 gives "0.00" without a sign while -0.005 gives
    // "-0.01".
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

std::optional<QString> truncated(const QString &text)
{
    std::optional<Parts> p = parts(text);
    if (!p)
        return std::nullopt;
    qsizetype lead = 0;
    // Keeps the last digit even if it is a zero. For an empty whole part the bound is -1 and the
    // loop does not run.
    while (lead < p->whole.size() - 1 && p->whole[lead] == QLatin1Char('0'))
        ++lead;
    QString whole = p->whole.mid(lead);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // The third decimal and those after it are dropped unseen, and a short fraction is filled up:
    // "7.5" gives "7.50".
    const QString fraction = p->fraction.left(2).leftJustified(2, QLatin1Char('0'));
    const bool zero = whole == QLatin1String("0") && fraction == QLatin1String("00");
    QString out = whole + QLatin1Char('.') + fraction;
    if (p->negative && !zero)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString truncated(double value)
{
    return truncated(shortest(value)).value_or(QStringLiteral("0.00"));
}

std::optional<int> compare(const QString &a, const QString &b)
{
    std::optional<Parts> x = parts(a);
    std::optional<Parts> y = parts(b);
    if (!x || !y)
        return std::nullopt;
    trim(*x);
    trim(*y);
    // Zero has no sign: "-0" equals "0".
    const bool xZero = x->whole.isEmpty() && x->fraction.isEmpty();
    const bool yZero = y->whole.isEmpty() && y->fraction.isEmpty();
    const int xSign = xZero ? 0 : (x->negative ? -1 : 1);
    const int ySign = yZero ? 0 : (y->negative ? -1 : 1);
    // Different signs settle the order without looking at the digits.
    if (xSign != ySign)
        return xSign < ySign ? -1 : 1;
    if (xSign == 0)
        return 0;
    const int magnitude = compareMagnitude(*x, *y);
    // Below zero the larger size is the smaller value: for -3 and -2 the sizes give 1, so the
    // result is -1.
    return xSign > 0 ? magnitude : -magnitude;
}

QString amount(const QString &currency, double value)
{
    return (currency + QLatin1Char(' ') + twoPlaces(value)).trimmed();
}

} // namespace kp::decimal
