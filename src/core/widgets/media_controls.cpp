/*
 * Formats player times and speeds, and runs the show, hold and fade logic of a control bar.
 * Visibility depends on a set of hold reasons and one single-shot timer: the countdown runs only
 * while the set is empty, and its timeout hides the bar. A new instance is visible with no
 * countdown; show() or the release of the last reason starts it.
 */
#include "core/widgets/media_controls.h"

#include <algorithm>
#include <cmath>

namespace kp {

QString mediaClock(std::chrono::microseconds duration)
{
    // 3,909 seconds give 1 hour, 65 whole minutes and so 5 minutes, then 3909 - 3900 = 9 seconds.
    const qint64 us = duration.count();
    const qint64 hours = us / 3'600'000'000LL;
    const qint64 wholeMinutes = us / 60'000'000LL;
    const qint64 wholeSeconds = us / 1'000'000LL;
    const qint64 minutes = wholeMinutes - 60 * hours;
    const qint64 seconds = wholeSeconds - 60 * wholeMinutes;
    const QString ms =
        QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QStringLiteral("%1:%2").arg(hours).arg(ms) : ms;
}

QString speedText(double speed)
{
    // The 'g' format drops trailing zeros, so 2 arrives as "2" and needs ".0" added.
    QString text = QString::number(speed, 'g', 6);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text + QLatin1Char('x');
}

QString mediaClockMs(double milliseconds)
{
    const double us = std::max(0.0, milliseconds) * 1000.0;
    return mediaClock(std::chrono::microseconds(qint64(std::floor(us))));
}

MediaControls::MediaControls(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(defaultHideInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // A single-shot timer is already inactive here, so stopTimer() inside hide() would stay
        // silent about the change.
        emit countingChanged();
        hide();
    });
}

void MediaControls::setHideInterval(int ms)
{
    if (ms == m_timer.interval())
        return;
    m_timer.setInterval(ms);
    emit hideIntervalChanged();
}

QStringList MediaControls::reasonList() const
{
    QStringList list(m_reasons.begin(), m_reasons.end());
    list.sort();
    return list;
}

void MediaControls::show()
{
    if (m_closed)
        return;
    setVisible(true);
    restart();
}

void MediaControls::hide()
{
    if (m_closed || !m_reasons.isEmpty() || !m_visible)
        return;
    stopTimer();
    setVisible(false);
}

void MediaControls::hold(const QString &reason)
{
    if (m_closed)
        return;
    // Reasons form a set: holding twice under one name still takes a single release.
    if (!m_reasons.contains(reason)) {
        m_reasons.insert(reason);
        emit reasonsChanged();
    }
    stopTimer();
    setVisible(true);
}

void MediaControls::release(const QString &reason)
{
    if (m_closed)
        return;
    if (m_reasons.remove(reason))
        emit reasonsChanged();
    if (m_reasons.isEmpty())
        restart();
}

void MediaControls::dispose()
{
    if (m_closed)
        return;
    stopTimer();
    m_closed = true;
    // The last notice: a closed instance never changes again.
    emit closedChanged();
}

// One countdown at most: a restart always cancels the pending one first.
void MediaControls::restart()
{
    // Signals only a real change; restarting a running countdown emits nothing.
    const bool was = m_timer.isActive();
    m_timer.stop();
    if (m_reasons.isEmpty())
        m_timer.start();
    if (was != m_timer.isActive())
        emit countingChanged();
}

void MediaControls::stopTimer()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    emit countingChanged();
}

void MediaControls::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit visibleChanged();
}

} // namespace kp
