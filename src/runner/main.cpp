// The Linux entry; Windows enters through wWinMain (main_win.cpp).
#ifndef _WIN32
#include "embedder/startup_trace.h"
#include "runner/runner_main.h"
// Single instance (deep links): added beside the runner's own entry.
#include "platform/app_links.h"

int main(int argc, char **argv)
{
    kp::tracePhase("main");
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i] ? argv[i] : "");
    // Single instance (deep links): a later launch hands its arguments to the
    // running one and ends here, before the app library or any store opens.
    if (const int code = kp::platform::claimSingleInstance(arguments); code >= 0)
        return code;
    return kp::runner::RunKavimPlus(argc, argv, arguments);
}
#endif
