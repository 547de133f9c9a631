#ifdef _WIN32
#include "platform/wake_lock_win.h"

#include <windows.h>

namespace kp::platform::win {

unsigned long ExecutionStateFor(bool on)
{
    return on ? (ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED) : ES_CONTINUOUS;
}

bool KeepAwake(bool on)
{
    return SetThreadExecutionState(static_cast<EXECUTION_STATE>(ExecutionStateFor(on))) != 0;
}

} // namespace kp::platform::win
#endif
