#pragma once
// What every fuzz target shares. Each target defines LLVMFuzzerTestOneInput;
// libFuzzer drives it in the fuzz build, replay_main.cpp in the ordinary one.
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace kp::fuzz {

// The readers use timers and the file system through Qt: one application
// object for the whole run.
inline QCoreApplication &app()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *instance =
        QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return *instance;
}

} // namespace kp::fuzz
