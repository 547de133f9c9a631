#include "runner/app_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kp::runner {

QString DataFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

QString AppLibraryPath(const QString &dataFolder)
{
#ifdef _WIN32
    return QDir(dataFolder).filePath(QStringLiteral("app.dll"));
#else
    return QDir(dataFolder).filePath(QStringLiteral("libapp.so"));
#endif
}

LoadedApp LoadAppLibrary(QLibrary &library, const QString &path)
{
    if (!QFileInfo::exists(path))
        return {nullptr, nullptr, QStringLiteral("%1 does not exist").arg(QDir::toNativeSeparators(path))};
    library.setFileName(path);
    if (!library.load())
        return {nullptr, nullptr, library.errorString()};
    auto entry = reinterpret_cast<KpAppEntry>(library.resolve(kKpAppEntrySymbol));
    if (!entry)
        return {
            nullptr, nullptr,
            QStringLiteral("%1 has no entry point %2: %3")
                .arg(QDir::toNativeSeparators(path), QString::fromLatin1(kKpAppEntrySymbol), library.errorString())};
    return {entry, reinterpret_cast<KpAppShutdown>(library.resolve(kKpAppShutdownSymbol)), {}};
}

} // namespace kp::runner
