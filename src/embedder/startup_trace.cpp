/*
 * Prints a wall-clock line per phase only if KP_STARTUP_TRACE is exactly "1"; "true" leaves it
 * off.
 */
#include "embedder/startup_trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kp {

void tracePhase(const char *name)
{
    static const bool on = [] {
        const char *value = std::getenv("KP_STARTUP_TRACE");
        return value && std::strcmp(value, "1") == 0;
    }();
    if (!on)
        return;
    const auto now =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
    std::printf("phase %s %.3f\n", name, double(now.count()) / 1000.0);
    // Piped stdout is usually block-buffered, so flushing lets a reader see phases as they happen.
    std::fflush(stdout);
}

} // namespace kp
