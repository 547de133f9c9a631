#pragma once
// The helpers beside the shared components: the one-text editing sheet
// (editTextSheet), the plain-text preview of server HTML (htmlPreview), and
// the small rules the components draw by. QML reaches them as the singleton
// Widgets. Toasts, links and sharing go through Ui (core/widgets/ui.h).
#include "framework/toast.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace kp {

// The trimmed new text, or none when the sheet is dismissed or the text is
// emptied or unchanged. `title` is already translated.
QCoro::Task<std::optional<QString>> editTextSheet(QString initial, QString title, QObject *from = nullptr);
// Tags stripped to one line, cut to `max` characters with "…".
QString htmlPreview(const std::optional<QString> &html, int max);
// Server HTML with its pictures kept to `origin` (the academy's): an image
// elsewhere is left out, so no author learns who reads and when; a relative
// one is made absolute on the academy, so it loads through our own image
// loading rather than from the program's resources.
QString htmlOwnImages(const QString &html, const QUrl &origin);

namespace widgets {
// The title of the first text element of a percent-escaped SVG data address;
// empty when there is none or it is longer than 60 characters.
QString svgTitle(const QString &address);
// How many of five stars a rating fills: rounded, halves away from zero.
int filledStars(double rating);
// The rating with one decimal.
QString ratingText(double rating);
// Whether an address can be shown as a picture at all (not empty, not data:).
bool isPictureAddress(const QString &address);
// A colour for text and icons: unchanged on light backgrounds; on dark ones a
// dark colour (the default navy brand, say) is lifted toward white so it
// stays legible. Its alpha is kept.
QColor readable(const QColor &color, bool dark);
// `top` laid over the opaque `bottom`.
QColor over(const QColor &top, const QColor &bottom);
// The contrast ratio of `a` laid over the opaque `b`, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);
// The keyboard focus ring: the brand colour made legible, then moved toward
// black (light) or white (dark) until it keeps 3 : 1 against every surface.
QColor focusRingColor(const QColor &brand, bool dark, const QList<QColor> &surfaces);

// How a rail of cards fills a width: as many columns of at least `minWidth`
// as fit (1 to 10, never more than there are cards); the cards share the
// width, none wider than `maxWidth` (when that is above 0).
struct RailLayout {
    int columns = 0; // 0 for no cards
    double cellWidth = 0;
};
RailLayout railLayout(double available, int count, double gap, double minWidth, double maxWidth);
} // namespace widgets

class WidgetsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Widgets)
    QML_SINGLETON
    // The session's configuration (an AppConfigData), or null before one is
    // loaded or without a session service.
    Q_PROPERTY(QVariant sessionConfig READ sessionConfig NOTIFY sessionConfigChanged)
public:
    explicit WidgetsQml(QObject *parent = nullptr);

    QVariant sessionConfig() const;

    // The session service (a layer above) hands in itself, its signal that
    // announces a new configuration and how to read it. Singletons made
    // afterwards follow it; once `owner` is gone the configuration is null.
    static void setSessionConfigSource(QObject *owner, QMetaMethod changed, std::function<QVariant()> read);

    // Calls `done` with the new text, or null (see kp::editTextSheet).
    Q_INVOKABLE void editTextSheet(const QString &initial, const QString &title, const QJSValue &done);
    Q_INVOKABLE QString htmlPreview(const QVariant &html, int max) const;
    // htmlOwnImages over the academy of the registry's ApiClient (no images
    // without one).
    Q_INVOKABLE QString richText(const QString &html) const;
    Q_INVOKABLE QString svgTitle(const QString &address) const { return widgets::svgTitle(address); }
    Q_INVOKABLE int filledStars(double rating) const { return widgets::filledStars(rating); }
    Q_INVOKABLE QString ratingText(double rating) const { return widgets::ratingText(rating); }
    Q_INVOKABLE bool isPictureAddress(const QString &address) const { return widgets::isPictureAddress(address); }
    Q_INVOKABLE QColor readable(const QColor &color, bool dark) const { return widgets::readable(color, dark); }
    // A video clock of a duration in milliseconds and a speed's face (see
    // core/widgets/media_controls.h).
    Q_INVOKABLE QString mediaClock(double milliseconds) const;
    Q_INVOKABLE QString speedText(double speed) const;
    // How soon a second tap makes a double tap, in milliseconds.
    Q_INVOKABLE int doubleTapInterval() const;
    // {columns, cellWidth} (see widgets::railLayout).
    Q_INVOKABLE QVariantMap railLayout(double available, int count, double gap, double minWidth, double maxWidth) const;
    // Makes a SwipeDelegate own its swipe item (what its swipe.left, .right
    // or .behind made; `item` calls this from its Component.onCompleted), so
    // the item goes when the delegate goes. Qt 6.4 only sets the delegate as
    // the item's parent item, and a parent item does not free its children:
    // the item, and all it refers to (its contexts, the page's compiled QML),
    // would outlive the delegate.
    Q_INVOKABLE void adoptSwipeItem(QQuickItem *item) const;
    // Presses and releases Space on `item`, as the keyboard would: a button
    // is clicked, a tab or a check box also checked. Whether it took the key.
    Q_INVOKABLE bool pressAsSpace(QQuickItem *item) const;

signals:
    void sessionConfigChanged();
};

} // namespace kp
