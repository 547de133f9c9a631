/*
 * Turns the expiry time written in an embedded link into the delay before due() is emitted.
 * schedule() and retryLater() both go through start(), which replaces whatever was pending. The
 * timer fires once, so the owner has to schedule again after each renewal.
 */
#include "modules/learning/link_renewal.h"

#include <QRegularExpression>

#include <algorithm>

namespace kp {

namespace {

constexpr int kDefaultSeconds = 300;
constexpr int kRetrySeconds = 60;
constexpr int kAhead = 60;
constexpr int kMin = 20;
constexpr int kMax = 3600;

} // namespace

LinkRenewal::LinkRenewal(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &LinkRenewal::due);
}

qint64 LinkRenewal::embedSecondsLeft(const std::optional<QString> &embedUrl, const QDateTime &now)
{
    if (!embedUrl || embedUrl->isEmpty())
        return 0;
    // The leading ? or & makes it match a whole parameter name, not the tail of a longer one.
    static const QRegularExpression pattern(QStringLiteral("[?&]expires=(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(*embedUrl);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const qint64 expires = match.captured(1).toLongLong(&ok);
    // Digits too many for a 64-bit number count as no expiry.
    if (!ok)
        return 0;
    return expires - now.toSecsSinceEpoch();
}

int LinkRenewal::delaySeconds(const std::optional<QString> &embedUrl, const QDateTime &now)
{
    const qint64 left = embedSecondsLeft(embedUrl, now);
    if (left <= 0)
        return kDefaultSeconds;
    // With 1000 s left the delay is 940 s; with 70 s left it is raised from 10 to 20; with 5000 s
    // left it is cut to 3600.
    return int(std::clamp<qint64>(left - kAhead, kMin, kMax));
}

void LinkRenewal::schedule(const std::optional<QString> &embedUrl, const QDateTime &now)
{
    start(delaySeconds(embedUrl, now));
}

void LinkRenewal::retryLater()
{
    start(kRetrySeconds);
}

void LinkRenewal::stop()
{
    m_timer.stop();
}

std::optional<int> LinkRenewal::pendingSeconds() const
{
    if (!m_timer.isActive())
        return std::nullopt;
    // This is the full delay the timer was started with, not the time still left.
    return m_timer.interval() / 1000;
}

void LinkRenewal::start(int seconds)
{
    m_timer.stop();
    m_timer.start(seconds * 1000);
}

} // namespace kp
