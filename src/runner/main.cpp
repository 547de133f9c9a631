// The Linux entry; Windows enters through wWinMain (main_win.cpp).
#ifndef _WIN32
#include "runner/runner_main.h"

int main(int argc, char **argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i] ? argv[i] : "");
    return kp::runner::RunKavimPlus(argc, argv, arguments);
}
#endif
