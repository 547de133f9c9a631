#include "framework/lifetime.h"

#include "framework/controller.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QLoggingCategory>
#include <QTimer>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcLifetime, "kp.lifetime")

namespace kp {
namespace {
FailureHandler &failureHandler()
{
    static FailureHandler handler;
    return handler;
}
} // namespace

bool isAlive(const QObject *owner)
{
    if (!owner)
        return false;
    const auto *controller = qobject_cast<const Controller *>(owner);
    return !controller || !controller->isClosed();
}

namespace {
// One timer period, ended early by the destruction of `context`: both resume
// the waiting coroutine directly, since a context that goes at the process's
// end leaves no event loop to post to.
class TimerWait {
public:
    TimerWait(std::chrono::milliseconds interval, const QObject *context)
        : m_timer(std::make_unique<QTimer>()), m_context(context)
    {
        m_timer->setTimerType(Qt::PreciseTimer);
        m_timer->setSingleShot(true);
        m_timer->setInterval(interval);
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        QTimer *timer = m_timer.get();
        QObject::connect(timer, &QTimer::timeout, timer, [handle] { handle.resume(); });
        if (m_context)
            QObject::connect(m_context, &QObject::destroyed, timer, [timer, handle] {
                timer->stop();
                handle.resume();
            });
        timer->start();
    }
    void await_resume() const noexcept {}

private:
    std::unique_ptr<QTimer> m_timer;
    const QObject *m_context;
};
} // namespace

QCoro::Task<> sleepAtLeast(std::chrono::milliseconds duration, const QObject *context)
{
    const QPointer<const QObject> alive(context);
    const QDeadlineTimer deadline(duration, Qt::PreciseTimer);
    // Checked against the monotonic clock: even a precise timer may be rounded.
    for (qint64 left = deadline.remainingTimeNSecs(); left > 0; left = deadline.remainingTimeNSecs()) {
        if (context && !alive)
            co_return;
        co_await TimerWait(std::chrono::milliseconds((left + 999'999) / 1'000'000), alive.data());
    }
}

void setFailureHandler(FailureHandler handler)
{
    failureHandler() = std::move(handler);
}

namespace detail {

void throwIfAbandoned(const QPointer<QObject> &owner, const Generation::Ticket *ticket)
{
    if (!isAlive(owner.data()))
        throw Abandoned{Abandoned::OwnerGone};
    if (ticket && !ticket->isCurrent())
        throw Abandoned{Abandoned::Superseded};
}

void reportFailure(const QPointer<QObject> &owner, const char *ownerClass, std::exception_ptr failure) noexcept
{
    try {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &e) {
            // what() carries the shown message or the malformed field, never
            // a token or a request body.
            qCWarning(lcLifetime).noquote() << "unhandled failure in" << ownerClass << ":" << e.what();
            QObject *alive = isAlive(owner.data()) ? owner.data() : nullptr;
            if (!alive)
                return;
            if (auto *controller = qobject_cast<Controller *>(alive))
                controller->handleFailure(e);
            else if (failureHandler())
                failureHandler()(alive, e);
        } catch (...) {
            qCWarning(lcLifetime).noquote() << "unhandled failure of an unknown kind in" << ownerClass;
            QObject *alive = isAlive(owner.data()) ? owner.data() : nullptr;
            if (!alive)
                return;
            const std::runtime_error e("unknown failure");
            if (auto *controller = qobject_cast<Controller *>(alive))
                controller->handleFailure(e);
            else if (failureHandler())
                failureHandler()(alive, e);
        }
    } catch (...) {
        // A failing handler must not take the event loop down either.
        qCWarning(lcLifetime) << "failure handler threw";
    }
}

} // namespace detail
} // namespace kp
