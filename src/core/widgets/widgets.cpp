/*
 * Holds the drawing and text rules as free functions, with WidgetsQml as a thin layer that lets
 * QML call them. The colour rules build on each other: contrastRatio flattens with over and
 * compares luminance, and focusRingColor starts from readable and tests with contrastRatio. The
 * session configuration comes through one shared source, which has to be set before a WidgetsQml
 * is built for that object to receive its change signal.
 */
#include "core/widgets/widgets.h"

#include "core/network/api_client.h"
#include "core/network/image_nam_factory.h"
#include "core/theme/bv_colors.h"
#include "core/utils/fmt.h"
#include "core/widgets/media_controls.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"

#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace kp {

// The strings are taken by value because the coroutine keeps its parameters across the wait, where
// references could dangle. A missing Overlays service looks to the caller like a dismissed sheet.
QCoro::Task<std::optional<QString>> editTextSheet(QString initial, QString title, QObject *from)
{
    Overlays *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays)
        co_return std::nullopt;
    co_return co_await overlays->editText(initial, title, from);
}

QString htmlOwnImages(const QString &html, const QUrl &origin)
{
    if (!html.contains(QLatin1String("<img"), Qt::CaseInsensitive)
        && !html.contains(QLatin1String("background"), Qt::CaseInsensitive))
        return html;
    static const QRegularExpression tagRe(QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression srcRe(QStringLiteral("\\bsrc\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Backgrounds of tables and cells load pictures too; none is needed.
    static const QRegularExpression backgroundRe(
        QStringLiteral("\\s(?:background\\s*=\\s*(?:\"[^\"]*\"|'[^']*'|[^\\s>]+)|style\\s*=\\s*(?:\"[^\"]*url\\s*\\([^"
                       "\"]*\"|'[^']*url\\s*\\([^']*'))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(html.size());
    qsizetype at = 0;
    for (auto it = tagRe.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        out += QStringView(html).mid(at, tag.capturedStart() - at);
        // Moves past the tag before any test, so each `continue` below drops the whole tag while
        // the text around it is kept.
        at = tag.capturedEnd();
        const QString text = tag.captured();
        const QRegularExpressionMatch src = srcRe.match(text);
        if (!src.hasMatch())
            continue;
        // Only one of the three quoting forms can match and the other groups are empty, so joining
        // them gives the value.
        QString address = src.captured(1) + src.captured(2) + src.captured(3);
        // Undoes the attribute's escaping, which toHtmlEscaped puts back below; otherwise "&amp;"
        // would end up as "&amp;amp;".
        address.replace(QLatin1String("&amp;"), QLatin1String("&"));
        const QUrl base = origin.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
        // With the path removed from the base, "pic.png" and "/pic.png" resolve to the same
        // picture at the root.
        const QUrl url = base.resolved(QUrl(address.trimmed()));
        if (!ImageNamFactory::sameOrigin(url, base))
            continue; // left out
        QString shown = text;
        shown.replace(src.capturedStart(), src.capturedLength(),
                      QStringLiteral("src=\"") + url.toString(QUrl::FullyEncoded).toHtmlEscaped() + QLatin1Char('"'));
        out += shown;
    }
    out += QStringView(html).mid(at);
    out.remove(backgroundRe);
    return out;
}

QString htmlPreview(const std::optional<QString> &html, int max)
{
    if (!html)
        return {};
    const QString text = Fmt::stripHtml(*html);
    // A negative `max` means no cut. The ellipsis comes on top: "abcdef" with 5 becomes "abcde…",
    // six characters.
    if (max < 0 || text.size() <= max)
        return text;
    return text.left(max) + QChar(0x2026);
}

namespace widgets {

QString svgTitle(const QString &address)
{
    if (!address.startsWith(QLatin1String("data:image/svg"), Qt::CaseInsensitive))
        return {};
    // Only what follows the last comma is decoded, so "%3Ctext%3EMaths%3C/text%3E" there gives
    // "Maths".
    const QString last = address.section(QLatin1Char(','), -1);
    const QString svg = QUrl::fromPercentEncoding(last.toUtf8());
    static const QRegularExpression text(QStringLiteral(">([^<>]{1,60})</text>"));
    const QRegularExpressionMatch m = text.match(svg);
    return m.hasMatch() ? m.captured(1) : QString();
}

int filledStars(double rating)
{
    // Converting NaN or infinity to int is undefined, so they count as no stars. Otherwise 4.5
    // gives 5, 7.2 gives 5 and -1 gives 0.
    if (!std::isfinite(rating))
        return 0;
    return int(qBound(0.0, std::round(rating), 5.0));
}

QString ratingText(double rating)
{
    return QString::number(std::isfinite(rating) ? rating : 0.0, 'f', 1);
}

bool isPictureAddress(const QString &address)
{
    return !address.isEmpty() && !address.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

QColor readable(const QColor &color, bool dark)
{
    if (!dark || !color.isValid())
        return color;
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double luminance =
        0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
    if (luminance >= 0.18)
        return color;
    // Enough white that the result is clearly readable on the dark surfaces.
    const double t = qBound(0.0, 0.62 - 2 * luminance, 0.62);
    // Moves each channel the share t of its way to white. Black has luminance 0, so t is 0.62 and
    // each channel becomes 0.62; at luminance 0.17 t is only 0.28.
    QColor out =
        QColor::fromRgbF(float(color.redF() + (1 - color.redF()) * t), float(color.greenF() + (1 - color.greenF()) * t),
                         float(color.blueF() + (1 - color.blueF()) * t), color.alphaF());
    return out;
}

namespace {
// Relative luminance, 0 for black to 1 for white. Alpha is ignored, so a translucent colour has to
// be flattened first.
double luminance(const QColor &c)
{
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
} // namespace

QColor over(const QColor &top, const QColor &bottom)
{
    const double a = top.alphaF();
    // The result is opaque, and the alpha of `bottom` is not used. Black at half alpha over white
    // gives 0.5 in each channel.
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(over(a, b));
    const double lb = luminance(b);
    // The 0.05 keeps the divisor above zero: white on black is 1.05 / 0.05, or 21, and equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor focusRingColor(const QColor &brand, bool dark, const QList<QColor> &surfaces)
{
    QColor start = readable(brand.isValid() ? brand : QColor(Qt::gray), dark);
    start.setAlphaF(1);
    const QColor end = dark ? QColor(Qt::white) : QColor(Qt::black);
    QColor ring = start;
    // Step 0 is the legible brand colour itself, kept if it already passes; each further step
    // mixes in 5 % more. An empty surface list passes at once, and if no step passes, the last mix
    // is returned.
    for (int step = 0; step <= 20; ++step) {
        const double t = step / 20.0;
        ring = BvColors::mix(start, end, t);
        const bool clear = std::all_of(surfaces.begin(), surfaces.end(),
                                       [&](const QColor &s) { return contrastRatio(ring, s) >= 3.0; });
        if (clear)
            break;
    }
    return ring;
}

RailLayout railLayout(double available, int count, double gap, double minWidth, double maxWidth)
{
    if (count <= 0)
        return {};
    const double width = std::max(0.0, available);
    // n columns have n - 1 gaps, so one gap is added to the width before dividing. Width 1000, gap
    // 16 and minimum 300 give 1016 / 316, so 3 columns of about 322.7.
    const double step = minWidth + gap;
    // A non-positive step fits any number of columns: the cap decides.
    const double fit = step > 0 ? std::floor((width + gap) / step) : 10.0;
    // Clamped before the conversion to int, which must not see an infinite value. At least one
    // column remains, so a width of 200 with a minimum of 300 gives one cell of 200.
    const int columns = std::min(int(std::clamp(std::isfinite(fit) ? fit : 1.0, 1.0, 10.0)), count);
    double cell = std::max(0.0, (width - (columns - 1) * gap) / columns);
    // However few the cards, none grows past the largest width.
    if (maxWidth > 0)
        cell = std::min(cell, maxWidth);
    return {columns, cell};
}

} // namespace widgets

namespace {

struct SessionConfigSource {
    // Becomes null when the owner is destroyed, which stops `read` from being called after that.
    QPointer<QObject> owner;
    QMetaMethod changed;
    std::function<QVariant()> read;
};

SessionConfigSource &sessionConfigSource()
{
    static SessionConfigSource source;
    return source;
}

} // namespace

void WidgetsQml::setSessionConfigSource(QObject *owner, QMetaMethod changed, std::function<QVariant()> read)
{
    sessionConfigSource() = SessionConfigSource{owner, changed, std::move(read)};
}

WidgetsQml::WidgetsQml(QObject *parent) : QObject(parent)
{
    const SessionConfigSource &source = sessionConfigSource();
    if (source.owner)
        connect(source.owner, source.changed, this, QMetaMethod::fromSignal(&WidgetsQml::sessionConfigChanged));
}

QVariant WidgetsQml::sessionConfig() const
{
    const SessionConfigSource &source = sessionConfigSource();
    return source.owner && source.read ? source.read() : QVariant();
}

void WidgetsQml::editTextSheet(const QString &initial, const QString &title, const QJSValue &done)
{
    // The lambda captures nothing: captures would die with the temporary lambda while the
    // coroutine still waits, but parameters live in its frame.
    [](QString initial, QString title, QJSValue done, QPointer<WidgetsQml> self) -> QCoro::Task<> {
        const std::optional<QString> result = co_await kp::editTextSheet(initial, title);
        // The sheet may close after this object is gone; `done` is then not called.
        if (!self || !done.isCallable())
            co_return;
        QJSValue callback = done;
        // A JavaScript null marks no new text, distinct from any string.
        callback.call({result ? QJSValue(*result) : QJSValue(QJSValue::NullValue)});
    }(initial, title, done, this);
}

QString WidgetsQml::mediaClock(double milliseconds) const
{
    return mediaClockMs(milliseconds);
}

QString WidgetsQml::speedText(double speed) const
{
    return kp::speedText(speed);
}

int WidgetsQml::doubleTapInterval() const
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

QVariantMap WidgetsQml::railLayout(double available, int count, double gap, double minWidth, double maxWidth) const
{
    const widgets::RailLayout layout = widgets::railLayout(available, count, gap, minWidth, maxWidth);
    return {{QStringLiteral("columns"), layout.columns}, {QStringLiteral("cellWidth"), layout.cellWidth}};
}

void WidgetsQml::adoptSwipeItem(QQuickItem *item) const
{
    QQuickItem *control = item ? item->parentItem() : nullptr;
    // An item that already has a QObject parent keeps it, so existing ownership is not taken over.
    if (control && !item->parent())
        item->setParent(control);
}

bool WidgetsQml::pressAsSpace(QQuickItem *item) const
{
    if (!item || !item->isEnabled() || !item->isVisible())
        return false;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(item, &press);
    // An item that ignores the press gets no release, so no half of a key stroke is sent to it.
    if (!press.isAccepted())
        return false;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(item, &release);
    return true;
}

QString WidgetsQml::richText(const QString &html) const
{
    const ApiClient *api = ServiceRegistry::find<ApiClient>();
    return htmlOwnImages(html, api ? api->baseUrl() : QUrl());
}

QString WidgetsQml::htmlPreview(const QVariant &html, int max) const
{
    // QML's undefined arrives as an invalid variant and its null as a null one; both give an empty
    // preview.
    if (!html.isValid() || html.isNull())
        return {};
    return kp::htmlPreview(html.toString(), max);
}

} // namespace kp
