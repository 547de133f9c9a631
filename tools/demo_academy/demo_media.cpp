#include "demo_academy/demo_media.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kp::academy {

namespace {

QByteArray typeOf(const QString &name)
{
    if (name.endsWith(QLatin1String(".m3u8")))
        return "application/vnd.apple.mpegurl";
    if (name.endsWith(QLatin1String(".ts")))
        return "video/mp2t";
    if (name.endsWith(QLatin1String(".pdf")))
        return "application/pdf";
    return "video/mp4";
}

} // namespace

void installDemoMedia(AcademyServer &server, SignedIn signedIn)
{
    server.on("GET", QStringLiteral("/media/demo/**"), [signedIn](const Request &r) {
        if (!signedIn(r))
            return Reply::json({{"success", false}, {"message", "Unauthenticated."}}, 401);
        const QString name = r.path.mid(int(qstrlen("/media/demo/")));
        const QDir root(QStringLiteral(KP_DEMO_MEDIA));
        const QString path = QDir::cleanPath(root.filePath(name));
        // Only files of the media folder, never a path that climbs out of it.
        if (name.contains(QLatin1String("..")) || !path.startsWith(root.absolutePath() + QLatin1Char('/')))
            return Reply::empty(404);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return Reply::empty(404);
        return mediaReply(r, file.readAll(), typeOf(name));
    });
    // A lesson file to save for offline use: the same files, whole, a piece
    // at a time, so a download is seen running (and can be cancelled).
    server.on("GET", QStringLiteral("/media/download/*"), [signedIn](const Request &r) {
        if (!signedIn(r))
            return Reply::json({{"success", false}, {"message", "Unauthenticated."}}, 401);
        const QString name = r.path.section(QLatin1Char('/'), -1);
        QFile file(QDir(QStringLiteral(KP_DEMO_MEDIA)).filePath(name));
        if (name.startsWith(QLatin1Char('.')) || !file.open(QIODevice::ReadOnly))
            return Reply::empty(404);
        return Reply::text(file.readAll(), 200, typeOf(name)).trickled(40, std::chrono::milliseconds(100));
    });
}

} // namespace kp::academy
