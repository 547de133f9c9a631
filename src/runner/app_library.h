#pragma once
// Finds and loads the app library from the data folder beside the
// executable (never the working directory) and resolves its entry and exit
// points.
#include "embedder/app_entry.h"

#include <QLibrary>
#include <QString>

namespace kp::runner {

// "<executable folder>/data".
QString DataFolder();
// The app library's file inside the data folder.
QString AppLibraryPath(const QString &dataFolder);

struct LoadedApp {
    KpAppEntry entry = nullptr;
    KpAppShutdown shutdown = nullptr; // null when the library has none
    QString error;                    // why it could not be loaded, when entry is null
};

// Calls the app's shutdown when it goes out of scope, on every way out.
// Declared after the library and before the window and the engine, so it runs
// once both are gone and the library is still loaded.
class AppShutdown {
public:
    explicit AppShutdown(KpAppShutdown shutdown) : m_shutdown(shutdown) {}
    ~AppShutdown()
    {
        if (m_shutdown)
            m_shutdown();
    }
    AppShutdown(const AppShutdown &) = delete;
    AppShutdown &operator=(const AppShutdown &) = delete;

private:
    KpAppShutdown m_shutdown;
};

// Loads the library into `library` (which must outlive every use of the app).
LoadedApp LoadAppLibrary(QLibrary &library, const QString &path);

} // namespace kp::runner
