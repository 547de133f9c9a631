#pragma once
// Coroutines that outlive their owner.
//
// Everything runs on the UI thread, but a coroutine of a controller can resume
// after its route closed. Every await in a controller goes through guard():
//
//     QCoro::Task<> CourseController::load()
//     {
//         setLoading(true);
//         try {
//             m_course = co_await kp::guard(this, repository.course(slug));
//         } catch (const ApiException &e) {
//             setError(e.message());
//         }
//         setLoading(false);
//     }
//
// (A controller writes this step with Controller::runLoad, and its actions
// with runAction: framework/controller.h.)
//
// When the owner is gone (deleted, or a closed controller) at the moment the
// awaited task finishes, guard() throws kp::Abandoned instead of handing back
// the value or the task's failure. Abandoned is not a std::exception, so
// `catch (const ApiException &)` and `catch (const std::exception &)` let it
// through and nothing after the await touches the owner. A `catch (...)` must
// rethrow, and keep `this` out of scope guards: they run while unwinding.
//
// g++ 12 miscompiles three shapes inside a co_await expression (the frame is
// destroyed twice, or the build fails): a ?: choosing between two tasks,
// braced lists as arguments, and lambdas that capture by value. Pick the task,
// build the list or name the lambda on a line before.
//
// Coroutines are started with kp::launch(owner, task), the one root that
// swallows Abandoned and turns any other failure (a FormatError from a
// malformed reply, an ApiException nobody caught) into a log line and a report
// to the owner, so nothing ever escapes into the event loop.
#include "framework/export.h"

#include <QObject>
#include <QPointer>
#include <QtGlobal>

#include <QCoro/QCoroTask>

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace kp {

// Ends a guarded coroutine whose owner is gone or whose load was superseded.
struct Abandoned {
    enum Reason { OwnerGone, Superseded };
    Reason reason = OwnerGone;
};

// True while `owner` exists and, when it is a controller, has not been closed.
KP_FRAMEWORK_EXPORT bool isAlive(const QObject *owner);

// A request generation for loads that drop superseded replies: each load takes
// next(); a reply whose ticket is no longer current is ignored. Lives inside
// its owner, which guard() checks first.
class Generation {
public:
    class Ticket {
    public:
        Ticket() = default;
        bool isCurrent() const { return m_generation && m_generation->m_current == m_value; }
        quint64 value() const { return m_value; }

    private:
        friend class Generation;
        Ticket(const Generation *generation, quint64 value) : m_generation(generation), m_value(value) {}
        const Generation *m_generation = nullptr;
        quint64 m_value = 0;
    };

    // Starts a new load: every earlier ticket becomes stale.
    Ticket next() { return Ticket(this, ++m_current); }
    Ticket current() const { return Ticket(this, m_current); }
    // Drops every reply in flight without starting a load.
    void invalidate() { ++m_current; }
    quint64 value() const { return m_current; }

private:
    quint64 m_current = 0;
};

// A one-shot result that any number of coroutines can await; resolve() resumes
// them in the order they started waiting. Copies share one state.
template <typename T> class Deferred {
    struct State {
        std::optional<T> value;
        std::vector<std::coroutine_handle<>> waiters;
    };

public:
    Deferred() : m_state(std::make_shared<State>()) {}

    bool isResolved() const { return m_state->value.has_value(); }

    // Later calls do nothing.
    void resolve(T value)
    {
        if (m_state->value)
            return;
        m_state->value.emplace(std::move(value));
        auto keep = m_state; // a waiter may drop the last other copy
        auto waiters = std::move(keep->waiters);
        keep->waiters.clear();
        for (auto handle : waiters)
            handle.resume();
    }

    auto operator co_await() const noexcept
    {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept { return state->value.has_value(); }
            void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
            T await_resume() const { return *state->value; }
        };
        return Awaiter{m_state};
    }

private:
    std::shared_ptr<State> m_state;
};

// Who hears about failures of roots whose owner is not a controller (a
// controller reports through its own onFailure). Unset: logged only.
using FailureHandler = std::function<void(QObject *owner, const std::exception &failure)>;
KP_FRAMEWORK_EXPORT void setFailureHandler(FailureHandler handler);

namespace detail {

KP_FRAMEWORK_EXPORT void throwIfAbandoned(const QPointer<QObject> &owner, const Generation::Ticket *ticket);
KP_FRAMEWORK_EXPORT void reportFailure(const QPointer<QObject> &owner, const char *ownerClass,
                                       std::exception_ptr failure) noexcept;

template <typename T>
QCoro::Task<T> guarded(QPointer<QObject> owner, std::optional<Generation::Ticket> ticket, QCoro::Task<T> task)
{
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        try {
            co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
        throwIfAbandoned(owner, ticket ? &*ticket : nullptr);
        if (failure)
            std::rethrow_exception(failure);
    } else {
        std::optional<T> value;
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            failure = std::current_exception();
        }
        throwIfAbandoned(owner, ticket ? &*ticket : nullptr);
        if (failure)
            std::rethrow_exception(failure);
        co_return std::move(*value);
    }
}

template <typename T> QCoro::Task<> root(QPointer<QObject> owner, const char *ownerClass, QCoro::Task<T> task)
{
    std::exception_ptr failure;
    try {
        co_await std::move(task);
    } catch (const Abandoned &) {
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        reportFailure(owner, ownerClass, failure);
}

} // namespace detail

// Resumes no earlier than `duration` from now. QCoro::sleepFor uses a coarse
// timer that may wake a few percent early; a minimum display time must hold.
// With a `context`, resumes at once when it is destroyed: a wait whose owner
// went (at the latest when the process ends) never stays suspended for good.
KP_FRAMEWORK_EXPORT QCoro::Task<> sleepAtLeast(std::chrono::milliseconds duration, const QObject *context = nullptr);

// Awaits `task`; throws Abandoned when `owner` is gone by the time it finishes,
// whether it gave a value or failed.
template <typename T> QCoro::Task<T> guard(QObject *owner, QCoro::Task<T> task)
{
    return detail::guarded<T>(QPointer<QObject>(owner), std::nullopt, std::move(task));
}

// As above, and also throws Abandoned when `ticket` was superseded meanwhile.
template <typename T> QCoro::Task<T> guard(QObject *owner, Generation::Ticket ticket, QCoro::Task<T> task)
{
    return detail::guarded<T>(QPointer<QObject>(owner), ticket, std::move(task));
}

// Starts a fire-and-forget root for `task` (already running: tasks start
// eagerly). Abandoned ends it silently; any other failure is logged and
// reported to the owner while it is alive, never rethrown.
template <typename T> void launch(QObject *owner, QCoro::Task<T> task)
{
    detail::root<T>(QPointer<QObject>(owner), owner ? owner->metaObject()->className() : "(none)", std::move(task));
}

} // namespace kp
