#pragma once
// Time since boot, sleep included, for deadlines that must hold across a
// stalled event loop or a sleeping machine and ignore changes of the wall
// clock (CLOCK_BOOTTIME on Linux, the tick count on Windows). Code that
// keeps a deadline takes a Clock so tests can move time by hand.
#include <chrono>

namespace kp {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds from an arbitrary start that never goes backwards.
    virtual std::chrono::milliseconds now() const = 0;

    // The clock that counts sleep; one for the whole process.
    static Clock &boot();
};

} // namespace kp
