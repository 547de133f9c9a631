#pragma once
// Whether a video's own control bar shows: it fades after a few seconds
// without interaction, and stays up while something holds it ("paused" while
// the video is paused, "scrub" while the slider is dragged, "menu" while the
// speed menu is open). One instance belongs to one video view; dispose() ends
// it, and every later call does nothing.
#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QString>
#include <QTimer>

#include <chrono>

namespace kp {

// "05:09" below an hour, "1:05:09" from one; every division truncates.
QString mediaClock(std::chrono::microseconds duration);
// A playback speed with at least one digit after the point, then "x": 1.0x, 1.25x.
QString speedText(double speed);
// The clock text of a duration in milliseconds, as the player reports it.
QString mediaClockMs(double milliseconds);

class MediaControls : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool closed READ isClosed NOTIFY closedChanged)
    // Whether the hide countdown runs.
    Q_PROPERTY(bool counting READ isCounting NOTIFY countingChanged)
    // The countdown's length; tests shorten it.
    Q_PROPERTY(int hideInterval READ hideInterval WRITE setHideInterval NOTIFY hideIntervalChanged)
    Q_PROPERTY(QStringList reasons READ reasonList NOTIFY reasonsChanged)
public:
    static constexpr int defaultHideInterval = 3000;

    explicit MediaControls(QObject *parent = nullptr);

    bool isVisible() const { return m_visible; }
    bool isClosed() const { return m_closed; }
    bool isCounting() const { return m_timer.isActive(); }
    int hideInterval() const { return m_timer.interval(); }
    void setHideInterval(int ms);
    QStringList reasonList() const;

    Q_INVOKABLE void show();
    Q_INVOKABLE void hide();
    Q_INVOKABLE void hold(const QString &reason);
    Q_INVOKABLE void release(const QString &reason);
    Q_INVOKABLE void dispose();

signals:
    void visibleChanged();
    void closedChanged();
    void countingChanged();
    void hideIntervalChanged();
    void reasonsChanged();

private:
    void restart();
    void stopTimer();
    void setVisible(bool visible);

    bool m_visible = true;
    bool m_closed = false;
    QSet<QString> m_reasons;
    QTimer m_timer;
};

} // namespace kp
