#pragma once
// The start-up trace bench_startup reads: with KP_STARTUP_TRACE=1 in the
// environment, each phase of the start prints "phase <name> <ms>" on stdout
// (milliseconds since the epoch, to the microsecond), in the order reached.
// Off, a phase costs one test of a flag read once.
#include "embedder/export.h"

namespace kp {

KP_EMBEDDER_EXPORT void tracePhase(const char *name);

} // namespace kp
