/*
 * Tries the parent's console first; only when that fails and a debugger is present does it
 * allocate a new one and reopen stdout and stderr on it. No stream is reopened for a parent
 * console.
 */
#ifdef _WIN32
#include "runner/console_win.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace kp::runner::win {

ConsoleChoice ChooseConsole(bool attachedToParent, bool debuggerPresent)
{
    if (attachedToParent)
        return ConsoleChoice::Parent;
    return debuggerPresent ? ConsoleChoice::OwnConsole : ConsoleChoice::None;
}

ConsoleChoice SetUpConsole()
{
    const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    const ConsoleChoice choice = ChooseConsole(attached, !attached && IsDebuggerPresent());
    if (choice == ConsoleChoice::OwnConsole)
        AttachDebugConsole();
    return choice;
}

void AttachDebugConsole()
{
    // AllocConsole fails when the process already has a console; stdout and stderr then stay
    // untouched.
    if (AllocConsole() == 0)
        return;
    FILE *unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}

} // namespace kp::runner::win
#endif
