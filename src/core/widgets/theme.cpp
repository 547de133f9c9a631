/*
 * Forwards each read to BvColors, BvContext, AppTheme or the widgets helpers when it is called;
 * Theme and TextStyles store no colours or fonts, so there is nothing here to refresh. The
 * constructors relay the sources' signals as their own, which makes QML bindings read again. A new
 * property therefore needs a source whose change reaches one of these signals.
 */
#include "core/widgets/theme.h"

#include "core/theme/app_theme.h"
#include "core/theme/bv_context.h"
#include "core/widgets/widgets.h"

namespace kp {

Theme::Theme(QObject *parent) : QObject(parent)
{
    connect(BvContext::instance(), &BvContext::changed, this, &Theme::changed);
    connect(BvColors::instance(), &BvColors::brandChanged, this, &Theme::changed);
    // Kept apart from changed, so that resizing the window makes only windowWidth and isWide read
    // again, not the colour bindings.
    connect(BvContext::instance(), &BvContext::windowWidthChanged, this, &Theme::windowWidthChanged);
}

QColor Theme::primary() const
{
    return BvColors::primary();
}
QColor Theme::primary2() const
{
    return BvColors::primary2();
}
BvGradient Theme::gradient() const
{
    return BvColors::gradient();
}
BvGradient Theme::heroGradient() const
{
    return BvColors::heroGradient();
}
QColor Theme::accent() const
{
    return widgets::readable(BvColors::primary(), isDark());
}
bool Theme::isDark() const
{
    return BvContext::instance()->isDark();
}
QColor Theme::inkColor() const
{
    return BvContext::instance()->inkColor();
}
QColor Theme::mutedColor() const
{
    return BvContext::instance()->mutedColor();
}
QColor Theme::borderColor() const
{
    return BvContext::instance()->borderColor();
}
QColor Theme::cardColor() const
{
    return BvContext::instance()->cardColor();
}
QColor Theme::backgroundColor() const
{
    return BvContext::instance()->backgroundColor();
}
QColor Theme::softPrimary() const
{
    return BvContext::instance()->softPrimary();
}
QColor Theme::errorColor() const
{
    return AppTheme::instance()->current().palette.error;
}
QColor Theme::focusRing() const
{
    return widgets::focusRingColor(BvColors::primary(), isDark(), surfaces(isDark()));
}

QList<QColor> Theme::surfaces(bool dark)
{
    // The tint is flattened onto page and card because contrast is measured against an opaque
    // lower colour. Both fills and tint must come from the same `dark`.
    const BvPalette &p = BvPalette::of(dark);
    const QColor tint = BvContext::softPrimaryFor(dark);
    // Text fields are filled with the card colour.
    return {p.background, p.card, widgets::over(tint, p.background), widgets::over(tint, p.card)};
}

BvThemeData Theme::current() const
{
    return AppTheme::instance()->current();
}
qreal Theme::windowWidth() const
{
    return BvContext::instance()->windowWidth();
}
bool Theme::isWide() const
{
    return BvContext::instance()->isWide();
}

QColor Theme::withAlpha(const QColor &color, qreal fraction) const
{
    return BvColors::withAlpha(color, fraction);
}
QColor Theme::readable(const QColor &color) const
{
    return widgets::readable(color, isDark());
}
QColor Theme::onColor(const QColor &fill) const
{
    const QColor white(Qt::white);
    // The light theme's ink serves in both themes, since the fill alone decides. On black, white
    // scores 21 and wins; on white it scores 1 and any darker ink wins. A tie goes to white.
    const QColor ink = BvPalette::of(false).ink;
    return widgets::contrastRatio(white, fill) >= widgets::contrastRatio(ink, fill) ? white : ink;
}
int Theme::gridColumns(int base, qreal width) const
{
    return BvContext::gridColumnsAt(base, width);
}
int Theme::fitColumns(int max, qreal width, qreal itemWidth) const
{
    return BvContext::fitColumnsIn(max, width, itemWidth);
}

TextStyles::TextStyles(QObject *parent) : QObject(parent)
{
    connect(AppTheme::instance(), &AppTheme::changed, this, &TextStyles::changed);
}

BvTextTheme TextStyles::text()
{
    return AppTheme::instance()->current().text;
}
QFont TextStyles::style(int pixelSize, int weight, qreal letterSpacing)
{
    return AppTheme::font(pixelSize, weight, letterSpacing);
}
QFont TextStyles::heading() const
{
    return text().headlineSmall;
}
QFont TextStyles::titleMedium() const
{
    return text().titleMedium;
}
QFont TextStyles::titleSmall() const
{
    return text().titleSmall;
}
QFont TextStyles::article() const
{
    // A half pixel: only a point size carries it (72 points are 96 logical pixels).
    QFont f = style(15, 400, 0);
    // 14.5 * 72 / 96 is 10.875 points. Setting it replaces the 15 pixels asked for above, while
    // family, weight and spacing stay.
    f.setPointSizeF(14.5 * 72.0 / 96.0);
    return f;
}

} // namespace kp
