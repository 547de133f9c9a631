#pragma once
// The moving watermark over protected lesson media: its text for a lesson,
// where the label sits in an area, how opaque it is, and the spot it jumps
// to every few seconds; the fullscreen view that carries it too.
#include "data/models/course.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace kp {

// The learner's identity on the lesson's media: empty when the lesson turns
// the watermark off; the lesson's own text when it sets one; else the
// signed-in user's name, then " · " and the phone when there is one; empty
// when nobody is signed in.
QString lessonWatermarkText(const Lesson &lesson);

namespace watermark {
// The room the label leaves in an area: the extent less the label's reserve
// (220 across, 40 down), never below 0.
double room(double extent, double reserve);
// The label's offset at `fraction` of the room, kept between 12 and the room;
// a room under 12 wins.
double offset(double fraction, double extent, double reserve);
// The label's opacity: 0.03 to 0.6.
double opacity(double requested);
// How often the label moves: `interval` seconds, 8 when not above 0.
int periodMs(qint64 interval);
inline constexpr double across = 220;
inline constexpr double down = 40;
} // namespace watermark

// One label's spot: fractions of the room, a new random one on every tick of
// a timer whose period is read once, when the label first shows.
class WatermarkSpot : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double xFraction READ xFraction NOTIFY moved)
    Q_PROPERTY(double yFraction READ yFraction NOTIFY moved)
    // Seconds between moves as given; read when the label starts.
    Q_PROPERTY(int interval READ intervalSeconds WRITE setIntervalSeconds NOTIFY intervalChanged)
    // Whether the label shows: the first showing starts it; ticks while
    // hidden move nothing.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    // The running timer's period, 0 before the start.
    Q_PROPERTY(int period READ period NOTIFY started)
    // The area the label moves in, and the label's offsets in it.
    Q_PROPERTY(double areaWidth MEMBER m_width NOTIFY moved)
    Q_PROPERTY(double areaHeight MEMBER m_height NOTIFY moved)
    Q_PROPERTY(double left READ leftOffset NOTIFY moved)
    Q_PROPERTY(double top READ topOffset NOTIFY moved)
public:
    explicit WatermarkSpot(QObject *parent = nullptr);

    double xFraction() const { return m_x; }
    double yFraction() const { return m_y; }
    qint64 interval() const { return m_interval; }
    void setInterval(qint64 seconds);
    int intervalSeconds() const { return int(std::clamp<qint64>(m_interval, -1, 86400)); }
    void setIntervalSeconds(int seconds) { setInterval(seconds); }
    bool isActive() const { return m_active; }
    void setActive(bool active);
    int period() const { return m_timer.isActive() ? m_timer.interval() : 0; }

    double left(double width) const { return watermark::offset(m_x, width, watermark::across); }
    double top(double height) const { return watermark::offset(m_y, height, watermark::down); }
    double leftOffset() const { return left(m_width); }
    double topOffset() const { return top(m_height); }
    Q_INVOKABLE double opacity(double requested) const { return watermark::opacity(requested); }

    // A new spot now (a tick); nothing while hidden.
    Q_INVOKABLE void move();
    // Tests pick the spot.
    void setFractions(double x, double y);

signals:
    void moved();
    void intervalChanged();
    void activeChanged();
    void started();

private:
    QRandomGenerator m_random;
    double m_x = 0.15;
    double m_y = 0.3;
    qint64 m_interval = 8;
    double m_width = 0;
    double m_height = 0;
    bool m_active = false;
    QTimer m_timer;
};

// Watermarks.text(lesson), .opacity(lesson), .interval(lesson) for QML: the
// lesson's settings, 0.28 and 8 s when it has none.
class WatermarksQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Watermarks)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString text(const QVariant &lesson) const;
    Q_INVOKABLE double opacity(const QVariant &lesson) const;
    Q_INVOKABLE qint64 interval(const QVariant &lesson) const;
};

// ProtectedFullscreen.open(context, content, interval, text, opacity, done):
// the window goes full screen and shows `content` (a component) alone on
// black under the watermark; Escape or the mouse's back button leaves, the
// window gets back its former state, then `done` is called. When `context`
// is gone or hidden by the time the window has switched, nothing shows and
// the window is restored at once.
class ProtectedFullscreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool showing READ isOpen NOTIFY openChanged)
public:
    using QObject::QObject;

    bool isOpen() const { return !m_view.isNull(); }
    Q_INVOKABLE void open(QQuickItem *context, QQmlComponent *content, qint64 interval, const QString &text,
                          double opacity, const QJSValue &done = QJSValue());
public slots:
    // Leaves the view (what Escape and the back button do).
    void close();

signals:
    void openChanged();

private:
    void finish();

    QPointer<QObject> m_view;
    QPointer<QWindow> m_window;
    QWindow::Visibility m_before = QWindow::Windowed;
    QJSValue m_done;
};

} // namespace kp
