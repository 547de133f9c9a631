#pragma once
// The platform-neutral start of the runner, called by main (Linux) and
// wWinMain (Windows). Kept free of Qt so the Windows entry compiles alone.
#include <string>
#include <vector>

namespace kp::runner {
// argc/argv go to QGuiApplication; `arguments` (UTF-8, without the program
// name) go to the app's entry point. Returns the process exit code.
int RunKavimPlus(int argc, char **argv, const std::vector<std::string> &arguments);
// The single-instance claim for this user: -1 to go on starting, else the
// exit code (0 when the running instance took the arguments).
int ClaimSingleInstance(const std::vector<std::string> &arguments);
} // namespace kp::runner
