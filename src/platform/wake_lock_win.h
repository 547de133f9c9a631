#pragma once
// The Windows side of the wake lock. Free of Qt so it builds and is tested
// with mingw-w64 under Wine.
#ifdef _WIN32

namespace kp::platform::win {

// The execution state asked for: display and system required while on,
// back to normal (continuous alone) when off.
unsigned long ExecutionStateFor(bool on);
// Sets it for the calling thread; false when Windows refused.
bool KeepAwake(bool on);

} // namespace kp::platform::win
#endif
