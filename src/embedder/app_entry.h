#pragma once
// The entry and exit points the app library exports for the runner.
#include <QStringList>

namespace kp {
class Engine;
}

// Called once the engine and its window exist and the platform plug-ins and
// channels are registered; `arguments` are the command-line arguments after
// the program name. Returns 0 when the root view is up, non-zero when the app
// cannot start (the runner then exits with 1 and shows no window).
using KpAppEntry = int (*)(kp::Engine *engine, const QStringList *arguments);
inline constexpr const char *kKpAppEntrySymbol = "kavimplus_app_main";

// Called once, after the engine and its window are gone: the app frees what
// it kept for the whole run (its services) and writes its stores out. A
// library without it has nothing to free.
using KpAppShutdown = void (*)();
inline constexpr const char *kKpAppShutdownSymbol = "kavimplus_app_shutdown";
