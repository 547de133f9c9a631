#include "core/pdf/pdf_temp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kp::pdftemp {

namespace {

constexpr QFileDevice::Permissions kFolderPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// A real folder (not a link) that belongs to this user, with no rights for
// anyone else.
bool isPrivateFolder(const QString &path)
{
#ifdef _WIN32
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
#else
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
#endif
}

} // namespace

QString folder()
{
    // The user's cache folder, not the runtime folder: files must survive
    // until the next start's sweep.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty())
        return {};
    const QString path = QDir(cache).filePath(QString::fromLatin1(kFolderName));
    const QFileInfo info(path);
    if (info.isSymLink())
        return {};
    if (!info.exists()) {
        if (!QDir().mkpath(cache))
            return {};
#ifdef _WIN32
        if (!QDir().mkdir(path))
            return {};
#else
        // Created narrow, so it is never open to others, not even briefly.
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
            return {};
#endif
    }
#ifndef _WIN32
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return {};
    if ((st.st_mode & 0777) != 0700 && !QFile::setPermissions(path, kFolderPermissions))
        return {};
#endif
    return isPrivateFolder(path) ? path : QString();
}

bool makePrivate(const QString &filePath)
{
    return QFile::setPermissions(filePath, kFilePermissions);
}

int sweep(const QString &folderPath, const QDateTime &now)
{
    if (folderPath.isEmpty())
        return 0;
    const QDir dir(folderPath);
    if (!dir.exists())
        return 0;
    const QDateTime limit = now.addSecs(-kMaxAgeSeconds);
    int deleted = 0;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir())
            continue;
        const QDateTime modified = entry.lastModified();
        if (!modified.isValid() || modified >= limit)
            continue;
        if (QFile::remove(entry.absoluteFilePath()))
            ++deleted;
    }
    return deleted;
}

QCoro::Task<int> sweepTempFiles()
{
    int deleted = 0;
    try {
        deleted = sweep(folder(), QDateTime::currentDateTime());
    } catch (...) {
        deleted = 0;
    }
    co_return deleted;
}

} // namespace kp::pdftemp
