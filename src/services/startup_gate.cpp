/*
 * Callers of opened() wait on one shared Deferred, which exists from hold() to release().
 */
#include "services/startup_gate.h"

#include "framework/lifetime.h"

#include <optional>

namespace kp {

namespace {
// Empty: open.
std::optional<Deferred<bool>> &gate()
{
    static std::optional<Deferred<bool>> g;
    return g;
}
} // namespace

void StartupGate::hold()
{
    // A repeated hold() keeps a pending Deferred, since replacing it would strand those already
    // waiting.
    if (!gate() || gate()->isResolved())
        gate().emplace();
}

void StartupGate::release()
{
    if (!gate())
        return;
    Deferred<bool> opened = *gate();
    // Emptied before resolving, so a resumed waiter finds the gate open.
    gate().reset();
    opened.resolve(true);
}

bool StartupGate::isOpen()
{
    return !gate();
}

QCoro::Task<> StartupGate::opened()
{
    if (!gate())
        co_return;
    const Deferred<bool> waiting = *gate();
    co_await waiting;
}

} // namespace kp
