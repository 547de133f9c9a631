#pragma once
// When the player fetches its open lesson again: a minute before the lesson's
// embedded link expires, held within 20 s and an hour; every 5 minutes
// without one; a minute after a renewal that failed for a passing reason.
// One timer, so at most one renewal is pending.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace kp {

class LinkRenewal : public QObject {
    Q_OBJECT
public:
    explicit LinkRenewal(QObject *parent = nullptr);

    // Seconds until the "expires" time of an embedded address; 0 without one
    // (or when it cannot be read), negative once it has passed.
    static qint64 embedSecondsLeft(const std::optional<QString> &embedUrl, const QDateTime &now);
    static int delaySeconds(const std::optional<QString> &embedUrl, const QDateTime &now);

    // Replaces the pending renewal with the one for this link.
    void schedule(const std::optional<QString> &embedUrl, const QDateTime &now);
    // Replaces the pending renewal with another try a minute later.
    void retryLater();
    void stop();
    // The pending renewal's delay in seconds; none while none is pending.
    std::optional<int> pendingSeconds() const;

signals:
    void due();

private:
    void start(int seconds);

    QTimer m_timer;
};

} // namespace kp
