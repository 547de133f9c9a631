#pragma once
// The stores and the permanent services come in after the window's first
// frame. Whatever needs them at the start of a run (the splash's boot) waits
// here; outside an app start (tests, tools) the gate is open.
#include <QCoroTask>

namespace kp {

class StartupGate {
public:
    // Closed from now until release().
    static void hold();
    // The stores are loaded and every permanent service is registered.
    static void release();
    static bool isOpen();
    // Resumes at once when open.
    static QCoro::Task<> opened();
};

} // namespace kp
