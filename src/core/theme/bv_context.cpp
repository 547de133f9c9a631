#include "core/theme/bv_context.h"

#include "core/theme/app_theme.h"
#include "core/theme/bv_colors.h"

#include <cmath>

namespace kp {

BvContext *BvContext::instance()
{
    static BvContext *context = new BvContext;
    return context;
}

BvContext *BvContext::create(QQmlEngine *, QJSEngine *)
{
    auto *context = instance();
    QJSEngine::setObjectOwnership(context, QJSEngine::CppOwnership);
    return context;
}

BvContext::BvContext()
{
    // The theme rebuilds on a brand change too, but softPrimary reads the
    // brand directly, so listen to both.
    connect(AppTheme::instance(), &AppTheme::changed, this, &BvContext::changed);
    connect(BvColors::instance(), &BvColors::brandChanged, this, &BvContext::changed);
}

bool BvContext::isDark() const
{
    return AppTheme::instance()->current().colorScheme.isDark;
}

BvTextTheme BvContext::text() const
{
    return AppTheme::instance()->current().text;
}

QColor BvContext::mutedColor() const
{
    return BvPalette::of(isDark()).muted;
}

QColor BvContext::borderColor() const
{
    return BvPalette::of(isDark()).border;
}

QColor BvContext::inkColor() const
{
    return BvPalette::of(isDark()).ink;
}

QColor BvContext::cardColor() const
{
    return BvPalette::of(isDark()).card;
}

QColor BvContext::backgroundColor() const
{
    return BvPalette::of(isDark()).background;
}

QColor BvContext::softPrimary() const
{
    return softPrimaryFor(isDark());
}

QColor BvContext::softPrimaryFor(bool dark)
{
    return BvColors::withAlpha(BvColors::primary(), dark ? 0.18 : 0.08);
}

void BvContext::setWindowWidth(qreal width)
{
    if (qFuzzyCompare(width + 1, m_windowWidth + 1))
        return;
    m_windowWidth = width;
    emit windowWidthChanged();
}

int BvContext::gridColumnsAt(int base, qreal windowWidth)
{
    if (windowWidth >= 1000)
        return base + 2;
    if (windowWidth >= 700)
        return base + 1;
    return base;
}

int BvContext::fitColumnsIn(int max, qreal width, qreal itemWidth)
{
    if (width <= 0)
        return 2;
    // An item width of -12 or less would divide by zero or flip the sign;
    // such an item fits as often as allowed.
    const qreal slot = itemWidth + 12;
    const qreal n = slot > 0 ? std::floor((width + 12) / slot) : qreal(max);
    return int(qBound(qreal(2), qMin(n, qreal(max)), qreal(qMax(max, 2))));
}

} // namespace kp
