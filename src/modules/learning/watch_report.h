#pragma once
// The learner's watch position on its way to the server: the playing video
// reports often, a report goes at once when the last send is 30 s old, else
// it is held until the next report after that or the next flush. Nothing
// waits for a send, and its failures do not matter.
#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <optional>

namespace kp {

class WatchReport {
public:
    // `owner` keeps the sends alive when nothing else does.
    explicit WatchReport(QObject *owner);

    void report(qint64 lessonId, qint64 position, double watchedSeconds);
    // Sends a held report, if any, and clears it.
    void flush();

private:
    void send();

    QPointer<QObject> m_owner;
    std::optional<qint64> m_lessonId;
    qint64 m_position = 0;
    double m_watchedSeconds = 0.0;
    QDateTime m_lastSent = QDateTime::fromSecsSinceEpoch(0);
};

} // namespace kp
