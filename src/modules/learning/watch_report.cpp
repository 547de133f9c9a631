#include "modules/learning/watch_report.h"

#include "core/network/api_client.h"
#include "core/utils/fmt.h"
#include "data/repositories/learning_repository.h"
#include "framework/lifetime.h"
#include "framework/service_registry.h"

#include <QCoroTask>

#include <algorithm>
#include <cmath>

namespace kp {

namespace {

constexpr qint64 kPaceSeconds = 30;

// A position report nobody waits for; its reply and failures do not matter.
QCoro::Task<> sendPosition(qint64 lessonId, qint64 position, qint64 watched)
{
    try {
        co_await LearningRepository().savePosition(lessonId, position, watched);
    } catch (const std::exception &) {
    }
}

} // namespace

WatchReport::WatchReport(QObject *owner) : m_owner(owner)
{}

void WatchReport::report(qint64 lessonId, qint64 position, double watchedSeconds)
{
    m_lessonId = lessonId;
    m_position = position;
    m_watchedSeconds = watchedSeconds;
    if (m_lastSent.secsTo(Fmt::now()) >= kPaceSeconds)
        send();
}

void WatchReport::flush()
{
    if (m_lessonId)
        send();
    m_lessonId.reset();
}

void WatchReport::send()
{
    if (!m_lessonId)
        return;
    m_lastSent = Fmt::now();
    const auto watched = qint64(std::floor(std::max(0.0, m_watchedSeconds)));
    // Owned by the client, so a report sent while the player closes still goes.
    QObject *owner = ServiceRegistry::find<ApiClient>();
    if (!owner)
        owner = m_owner;
    kp::launch(owner, sendPosition(*m_lessonId, m_position, watched));
}

} // namespace kp
