#include "core/utils/boot_clock.h"

#if defined(__linux__)
#include <time.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace kp {

namespace {

class BootClock final : public Clock {
public:
    std::chrono::milliseconds now() const override
    {
#if defined(__linux__)
        timespec ts{};
        if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0)
            return std::chrono::seconds(ts.tv_sec)
                   + std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(ts.tv_nsec));
#elif defined(_WIN32)
        // Counts sleep and hibernation, unlike the unbiased interrupt time.
        return std::chrono::milliseconds(GetTickCount64());
#endif
        // Elsewhere the steady clock is the closest; it may stop during sleep.
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};

} // namespace

Clock &Clock::boot()
{
    static BootClock clock;
    return clock;
}

} // namespace kp
