#pragma once
// The two brand colours, process-wide, and the gradients made from them.
// The session service replaces them from the academy's configuration.
#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <optional>

namespace kp {

// A linear gradient in relative coordinates: (0,0) is the top-left and
// (1,1) the bottom-right corner of the box it fills; colours are evenly spaced.
struct BvGradient {
    Q_GADGET
    QML_VALUE_TYPE(bvGradient)
    Q_PROPERTY(QList<QColor> colors MEMBER colors)
    Q_PROPERTY(QList<qreal> stops READ stops)
    Q_PROPERTY(QPointF start MEMBER start)
    Q_PROPERTY(QPointF end MEMBER end)
public:
    QList<QColor> colors;
    QPointF start{0, 0};
    QPointF end{1, 1};

    QList<qreal> stops() const;
    // The colour at fraction t (0..1) along the gradient's axis.
    Q_INVOKABLE QColor at(qreal t) const;
    // The gradient laid over a concrete box, for painting from C++.
    QLinearGradient toLinear(const QRectF &box) const;

    bool operator==(const BvGradient &o) const { return colors == o.colors && start == o.start && end == o.end; }
};

class BvColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primary READ primary NOTIFY brandChanged)
    Q_PROPERTY(QColor primary2 READ primary2 NOTIFY brandChanged)
    Q_PROPERTY(kp::BvGradient gradient READ gradient NOTIFY brandChanged)
    Q_PROPERTY(kp::BvGradient heroGradient READ heroGradient NOTIFY brandChanged)
public:
    static constexpr QRgb defaultPrimary = 0xFF0F2C4C;
    static constexpr QRgb defaultPrimary2 = 0xFF0E7C7B;

    static BvColors *instance();
    static BvColors *create(QQmlEngine *, QJSEngine *);

    static QColor primary();
    static QColor primary2();
    static BvGradient gradient();
    static BvGradient heroGradient();

    // Three, six or eight hex digits, "#" optional, either case; none otherwise.
    static std::optional<QColor> parseHex(const QString &text);
    // Replaces both colours; true when either of them changed.
    static bool applyBrand(const QString &primaryHex, const QString &secondaryHex);
    // Channel-wise linear mix, alpha included: a at t = 0, b at t = 1.
    static QColor mix(const QColor &a, const QColor &b, qreal t);
    // The colour with its alpha channel set to the fraction f.
    Q_INVOKABLE static QColor withAlpha(const QColor &color, qreal f);

    // Back to the built-in colours, reported like any other change.
    static void resetForTests();

signals:
    void brandChanged();

private:
    BvColors() = default;
    static void store(QRgb primary, QRgb primary2);
};

} // namespace kp
