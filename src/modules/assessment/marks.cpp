/*
 * Turns doubles and second counts into the text the screens show, and a score into a colour.
 * whole, exact and tenths do the rounding, while percent and pct only add a sign to their text.
 * The MarksQml methods first turn a QVariant into a number and then call the function of the same
 * name, so QML and C++ get the same text.
 */
#include "modules/assessment/marks.h"

#include <cmath>
#include <limits>

namespace kp::marks {

namespace {

const QString &none()
{
    static const QString dash = QStringLiteral("—");
    return dash;
}

// Whether a whole double fits a qint64: [-2^63, 2^63).
bool fitsInteger(double whole)
{
    // The upper bound is exclusive because the largest qint64, 2^63 - 1, has no double of its own,
    // and casting 2^63 itself would overflow.
    constexpr double limit = 9223372036854775808.0; // 2^63, exact in a double
    return whole >= -limit && whole < limit;
}

// Text that parses counts as a number ("7.5" gives 7.5), while text that does not gives nullopt,
// not 0.
std::optional<double> number(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

} // namespace

QString whole(double value)
{
    if (!std::isfinite(value))
        return none();
    const double rounded = std::round(value); // halves away from zero
    if (!fitsInteger(rounded))
        return none();
    return QString::number(static_cast<qint64>(rounded)); // -0.0 casts to 0
}

QString percent(double value)
{
    const QString text = whole(value);
    // The dash stays bare, without a percent sign.
    return text == none() ? text : text + QLatin1Char('%');
}

QString exact(double value)
{
    if (!std::isfinite(value))
        return none();
    // Every double too large for a qint64 is whole, so this branch also leaves the range check to
    // whole().
    if (std::floor(value) == value)
        return whole(value);
    double hundredths = std::round(value * 100.0) / 100.0;
    if (hundredths == 0.0)
        hundredths = 0.0; // drops the sign of -0.004
    return QString::number(hundredths, 'f', 2);
}

QString tenths(double value)
{
    if (!std::isfinite(value))
        return none();
    if (std::floor(value) == value)
        return whole(value);
    const double magnitude = std::fabs(value);
    // Below this bound hi stays under about 1e15, where its fraction is still exact. From here on
    // the tenth is dropped: 1e14 + 0.5 is written 100000000000001.
    if (magnitude >= 1e14)
        return whole(value);
    // magnitude * 10 exactly, as hi + lo; the tenths below it are floor(hi),
    // and what is left over, against one half, says which way to round.
    const double hi = magnitude * 10.0;
    const double lo = std::fma(magnitude, 10.0, -hi);
    const double below = std::floor(hi);
    const double overHalf = hi - below - 0.5; // exact
    // lo decides only when hi sits exactly on a half. 0.15 is stored slightly below its decimal
    // value, so hi is 1.5 but lo is negative, and the result is 0.1.
    const bool up = overHalf != 0.0 ? overHalf > 0.0 : lo >= 0.0;
    const qint64 count = qint64(below) + (up ? 1 : 0);
    // The digits come from the magnitude, so the sign is put back here, unless all tenths rounded
    // away: -0.04 gives 0.0.
    const QString sign = value < 0 && count != 0 ? QStringLiteral("-") : QString();
    return sign + QStringLiteral("%1.%2").arg(count / 10).arg(count % 10);
}

QString pct(double value)
{
    const QString text = tenths(value);
    return text == none() ? text : text + QLatin1Char('%');
}

QString minutesSeconds(std::optional<qint64> seconds)
{
    if (!seconds || *seconds < 0)
        return none();
    // Minutes do not roll over into hours: 3725 gives 62:05.
    return QStringLiteral("%1:%2").arg(*seconds / 60).arg(*seconds % 60, 2, 10, QLatin1Char('0'));
}

QColor scoreColor(double score)
{
    if (score < 50)
        return QColor(0xFFEF4444u);
    if (score < 75)
        return QColor(0xFFF59E0Bu);
    return QColor(0xFF10B981u);
}

} // namespace kp::marks

namespace kp {

QString MarksQml::whole(const QVariant &value) const
{
    const auto d = marks::number(value);
    return d ? marks::whole(*d) : QStringLiteral("—");
}

QString MarksQml::percent(const QVariant &value) const
{
    const auto d = marks::number(value);
    return d ? marks::percent(*d) : QStringLiteral("—");
}

QString MarksQml::exact(const QVariant &value) const
{
    const auto d = marks::number(value);
    return d ? marks::exact(*d) : QStringLiteral("—");
}

QString MarksQml::tenths(const QVariant &value) const
{
    const auto d = marks::number(value);
    return d ? marks::tenths(*d) : QStringLiteral("—");
}

QString MarksQml::pct(const QVariant &value) const
{
    const auto d = marks::number(value);
    return d ? marks::pct(*d) : QStringLiteral("—");
}

QString MarksQml::minutesSeconds(const QVariant &seconds) const
{
    if (!seconds.isValid() || seconds.isNull())
        return marks::minutesSeconds(std::nullopt);
    bool ok = false;
    const qint64 s = seconds.toLongLong(&ok);
    return marks::minutesSeconds(ok ? std::optional<qint64>(s) : std::nullopt);
}

// There is no dash for a colour: a value that does not convert reads as 0 and gets the lowest
// band.
QColor MarksQml::scoreColor(const QVariant &score) const
{
    return marks::scoreColor(score.toDouble());
}

} // namespace kp
