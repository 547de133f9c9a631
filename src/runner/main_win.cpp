// The Windows entry of KavimPlus (GUI subsystem).
#ifdef _WIN32
#include "runner/console_win.h"
#include "runner/link_scheme_win.h"
#include "runner/runner_main.h"
#include "runner/text_win.h"

// windows.h first: the other Windows headers rely on what it declares.
#include <windows.h>

#include <objbase.h>

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    kp::runner::win::SetUpConsole();
    // The result does not matter: a thread already in an apartment keeps it.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The command line is read again from the process, in full UTF-16.
    const std::vector<std::string> arguments = kp::runner::win::CommandLineArgumentsUtf8();
    // One instance per user, as on Linux: a later launch (a link opened by
    // the browser) hands its arguments to the running one and ends here.
    if (const int code = kp::runner::ClaimSingleInstance(arguments); code >= 0)
        return code;
    // Links open this executable, wherever it was moved to since.
    if (kp::runner::win::RegisterLinkSchemeForCurrentUser() == kp::runner::win::SchemeRegistration::Failed)
        OutputDebugStringW(L"KavimPlus: could not register the kavimplus:// link scheme\n");
    // Qt reads its own options from the command line itself on Windows.
    char program[] = "KavimPlus";
    char *argv[] = {program, nullptr};
    int argc = 1;
    const int code = kp::runner::RunKavimPlus(argc, argv, arguments);
    if (code == 0)
        CoUninitialize();
    return code;
}
#endif
