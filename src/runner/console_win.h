#pragma once
// Console handling of a GUI-subsystem program: use the parent's console
// when started from one, open a console of its own only under a debugger.
#ifdef _WIN32
namespace kp::runner::win {

enum class ConsoleChoice { Parent, OwnConsole, None };

// The rule itself: the parent's console if attaching to it worked, else a
// new console when a debugger is present, else none.
ConsoleChoice ChooseConsole(bool attachedToParent, bool debuggerPresent);

// Applies the rule to this process; failures leave it without a console.
ConsoleChoice SetUpConsole();

// Gives the process a console of its own and points stdout/stderr at it.
void AttachDebugConsole();

} // namespace kp::runner::win
#endif
