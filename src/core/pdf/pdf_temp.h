#pragma once
// The PDF viewer's temporary folder, "protected_pdf": the downloaded PDF of a
// protected lesson waits there while its pages are rendered. The files are
// the academy's paid content, so the folder lives in the user's own cache
// folder (never the shared system temporary folder) and only the user may
// enter it (0700); each file is made readable by the user alone (0600).
#include <QCoroTask>
#include <QDateTime>
#include <QFileDevice>
#include <QString>

namespace kp::pdftemp {

inline constexpr const char *kFolderName = "protected_pdf";
// Files older than this are swept at start-up.
inline constexpr qint64 kMaxAgeSeconds = 6 * 60 * 60;
inline constexpr QFileDevice::Permissions kFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The folder, created when missing and narrowed to the user when it exists
// with wider rights. Empty when no private folder can be had (no cache
// folder, a symbolic link in its place, a folder of another user, a failed
// create): the caller must then not write the file at all.
QString folder();

// Gives a file the viewer wrote the user-only rights; false when it cannot.
bool makePrivate(const QString &filePath);

// Deletes the plain files of `folderPath` last modified more than six hours
// before `now`; folders are left alone, a file that cannot be examined or
// deleted is skipped. Gives the number deleted (0 when the folder cannot be
// read).
int sweep(const QString &folderPath, const QDateTime &now);

// The start-up sweep of the viewer's folder. Never fails.
QCoro::Task<int> sweepTempFiles();

} // namespace kp::pdftemp
