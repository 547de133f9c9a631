#pragma once
// The one entry point the app library exports for the runner.
#include <QStringList>

namespace kp { class Engine; }

// Called once the engine and its window exist and the platform plug-ins and
// channels are registered; `arguments` are the command-line arguments after
// the program name. Returns 0 when the root view is up, non-zero when the app
// cannot start (the runner then exits with 1 and shows no window).
using KpAppEntry = int (*)(kp::Engine *engine, const QStringList *arguments);
inline constexpr const char *kKpAppEntrySymbol = "kavimplus_app_main";
