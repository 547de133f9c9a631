#pragma once
// Runs a coroutine to its end inside a test: spins an event loop until the
// task finishes and gives its result, or rethrows what it threw. A task that
// does not finish within the limit aborts the test run (its frame would
// otherwise refer to a loop that is gone).
#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <optional>
#include <type_traits>

namespace kp::test {

template <typename T> T await(QCoro::Task<T> &&task, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await task;
            else
                result.emplace(co_await task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner();
    if (!done) {
        QTimer::singleShot(limit, &loop, [&loop] { loop.quit(); });
        loop.exec();
    }
    if (!done)
        qFatal("a coroutine under test did not finish in time");
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// The exception of that type the task ends with; fails (throws) when it
// ends otherwise.
template <typename E, typename T> E awaitFailure(QCoro::Task<T> &&task)
{
    try {
        await(std::move(task));
    } catch (const E &e) {
        return e;
    }
    throw std::runtime_error("expected the task to fail");
}

} // namespace kp::test
