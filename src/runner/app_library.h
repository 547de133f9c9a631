#pragma once
// Finds and loads the app library from the data folder beside the
// executable (never the working directory) and resolves its entry point.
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
    QString error; // why it could not be loaded, when entry is null
};

// Loads the library into `library` (which must outlive every use of the app).
LoadedApp LoadAppLibrary(QLibrary &library, const QString &path);

} // namespace kp::runner
