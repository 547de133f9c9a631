/*
 * Holds the process-wide pair of brand colours and does the colour arithmetic the theme is built
 * on: parsing, mixing, alpha and gradients. applyBrand() parses the new pair and passes it to
 * store(), which sets both values and then emits brandChanged(); AppTheme and BvContext listen to
 * that. Getters and gradients compute from the stored pair on each call, so a gradient taken
 * earlier keeps its old colours.
 */
#include "core/theme/bv_colors.h"

#include <cmath>

namespace kp {

namespace {
// Change these through store() alone, or listeners miss the new colours.
QRgb _primary = BvColors::defaultPrimary;
QRgb _primary2 = BvColors::defaultPrimary2;

int _mixChannel(int a, int b, qreal t)
{
    // Rounds to nearest, halves upwards: 15 and 14 at t = 0.5 give 14.5, so 15. The clamp covers a
    // t outside 0..1.
    return qBound(0, int(std::lround(a * (1.0 - t) + b * t)), 255);
}
} // namespace

QList<qreal> BvGradient::stops() const
{
    QList<qreal> out;
    const qsizetype n = colors.size();
    // Three colours give 0, 0.5 and 1; a single colour gets 0, which avoids dividing by zero.
    for (qsizetype i = 0; i < n; ++i)
        out.append(n == 1 ? 0.0 : qreal(i) / qreal(n - 1));
    return out;
}

QColor BvGradient::at(qreal t) const
{
    if (colors.isEmpty())
        return {};
    if (colors.size() == 1)
        return colors.first();
    t = qBound(0.0, t, 1.0);
    const qreal pos = t * qreal(colors.size() - 1);
    // The cap keeps i + 1 inside the list. With three colours, t = 0.75 gives position 1.5,
    // halfway between the second and third; t = 1 gives position 2, capped to i = 1 with fraction
    // 1, the last colour.
    const qsizetype i = qMin(qsizetype(pos), colors.size() - 2);
    return BvColors::mix(colors.at(i), colors.at(i + 1), pos - qreal(i));
}

QLinearGradient BvGradient::toLinear(const QRectF &box) const
{
    // Maps relative to real coordinates: in a 200 by 100 box at (10, 20), the point (1, 1) becomes
    // (210, 120).
    const auto point = [&](const QPointF &p) {
        return QPointF(box.left() + p.x() * box.width(), box.top() + p.y() * box.height());
    };
    QLinearGradient g(point(start), point(end));
    const QList<qreal> s = stops();
    for (qsizetype i = 0; i < colors.size(); ++i)
        g.setColorAt(s.at(i), colors.at(i));
    return g;
}

BvColors *BvColors::instance()
{
    static BvColors *colors = new BvColors;
    return colors;
}

BvColors *BvColors::create(QQmlEngine *, QJSEngine *)
{
    auto *colors = instance();
    // Keeps the QML engine from deleting an object that C++ code shares.
    QJSEngine::setObjectOwnership(colors, QJSEngine::CppOwnership);
    return colors;
}

QColor BvColors::primary()
{
    return QColor::fromRgba(_primary);
}

QColor BvColors::primary2()
{
    return QColor::fromRgba(_primary2);
}

BvGradient BvColors::gradient()
{
    BvGradient g;
    g.colors = {primary(), primary2()};
    return g;
}

BvGradient BvColors::heroGradient()
{
    BvGradient g;
    g.colors = {primary(), mix(primary(), primary2(), 0.5), primary2()};
    return g;
}

std::optional<QColor> BvColors::parseHex(const QString &text)
{
    QString hex = text.trimmed();
    hex.remove(QLatin1Char('#'));
    if (hex.size() == 3) {
        QString doubled;
        for (QChar c : hex)
            doubled += QString(2, c);
        hex = doubled;
    }
    // Six digits are made opaque; with eight, alpha comes first. "#1AF" becomes 11AAFF, then
    // FF11AAFF.
    if (hex.size() == 6)
        hex.prepend(QLatin1String("FF"));
    if (hex.size() != 8)
        return std::nullopt;
    // toUInt would accept a sign or blanks inside; only hex digits make a colour.
    for (QChar c : hex) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return std::nullopt;
    }
    bool ok = false;
    const uint argb = hex.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor::fromRgba(argb);
}

QColor BvColors::mix(const QColor &a, const QColor &b, qreal t)
{
    const QRgb x = a.rgba();
    const QRgb y = b.rgba();
    return QColor::fromRgba(qRgba(_mixChannel(qRed(x), qRed(y), t), _mixChannel(qGreen(x), qGreen(y), t),
                                  _mixChannel(qBlue(x), qBlue(y), t), _mixChannel(qAlpha(x), qAlpha(y), t)));
}

QColor BvColors::withAlpha(const QColor &color, qreal f)
{
    // Replaces the alpha the colour had rather than scaling it.
    QColor c = color;
    c.setAlphaF(float(qBound(0.0, f, 1.0)));
    return c;
}

bool BvColors::applyBrand(const QString &primaryHex, const QString &secondaryHex)
{
    // An unreadable primary falls back to the built-in one. An unreadable secondary is derived
    // instead: the new primary moved 35% towards the built-in secondary, so 0F2C4C gives 0F485C.
    const QColor newPrimary = parseHex(primaryHex).value_or(QColor::fromRgba(defaultPrimary));
    const QColor newSecondary =
        parseHex(secondaryHex).value_or(mix(newPrimary, QColor::fromRgba(defaultPrimary2), 0.35));
    if (newPrimary.rgba() == _primary && newSecondary.rgba() == _primary2)
        return false;
    store(newPrimary.rgba(), newSecondary.rgba());
    return true;
}

void BvColors::resetForTests()
{
    if (_primary != defaultPrimary || _primary2 != defaultPrimary2)
        store(defaultPrimary, defaultPrimary2);
}

void BvColors::store(QRgb primary, QRgb primary2)
{
    // Both values are set before the signal, so no listener sees a new primary beside an old
    // secondary.
    _primary = primary;
    _primary2 = primary2;
    emit instance()->brandChanged();
}

} // namespace kp
