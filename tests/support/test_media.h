/*
 * Runs ffmpeg twice while the object is constructed: the first run encodes a generated picture and
 * tone, the second repackages that MP4 into HLS without encoding again. Both outputs go to a
 * temporary folder and are then read into a map in memory, which callers can look up by relative
 * name. A failed step ends the constructor early with the success flag still false, so check that
 * flag before using the map.
 */
#pragma once
// A few seconds of video made with ffmpeg's test sources for the tests that
// play through the real back-end: an MP4 (a key frame every second, so
// seeks land where asked) and an HLS copy of it with relative segments.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <map>

namespace kp::test {

class TestMedia {
public:
    explicit TestMedia(int seconds)
    {
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        // Returning here leaves `ok` false and `error` empty, since no process ran to report
        // anything.
        if (ffmpeg.isEmpty() || !dir.isValid())
            return;
        const QString length = QString::number(seconds);
        const QString mp4 = dir.filePath(QStringLiteral("lesson.mp4"));
        // At 10 frames a second, `-g 10` puts key frames at most one second apart. `+faststart`
        // moves the index ahead of the media data, so a player can start before it has the whole
        // file.
        if (!run(ffmpeg,
                 {QStringLiteral("-f"),         QStringLiteral("lavfi"),
                  QStringLiteral("-i"),         QStringLiteral("testsrc=size=160x90:rate=10:duration=") + length,
                  QStringLiteral("-f"),         QStringLiteral("lavfi"),
                  QStringLiteral("-i"),         QStringLiteral("sine=frequency=440:duration=") + length,
                  QStringLiteral("-c:v"),       QStringLiteral("libx264"),
                  QStringLiteral("-preset"),    QStringLiteral("ultrafast"),
                  QStringLiteral("-pix_fmt"),   QStringLiteral("yuv420p"),
                  QStringLiteral("-g"),         QStringLiteral("10"),
                  QStringLiteral("-c:a"),       QStringLiteral("aac"),
                  QStringLiteral("-shortest"),  QStringLiteral("-movflags"),
                  QStringLiteral("+faststart"), mp4}))
            return;
        // ffmpeg does not create missing output folders, so this must come before the second run.
        QDir(dir.path()).mkdir(QStringLiteral("hls"));
        // Copied streams can only be cut at key frames; with one each second, the 2-second target
        // is met, so 6 seconds give about three segments.
        if (!run(ffmpeg,
                 {QStringLiteral("-i"), mp4, QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"),
                  QStringLiteral("hls"), QStringLiteral("-hls_time"), QStringLiteral("2"),
                  QStringLiteral("-hls_playlist_type"), QStringLiteral("vod"), QStringLiteral("-hls_segment_filename"),
                  dir.filePath(QStringLiteral("hls/part%03d.ts")), dir.filePath(QStringLiteral("hls/index.m3u8"))}))
            return;
        const QDir hls(dir.filePath(QStringLiteral("hls")));
        // The playlist and its segments share the `hls/` prefix, so relative segment names resolve
        // to keys of this map.
        for (const QString &name : hls.entryList(QDir::Files))
            files[QStringLiteral("hls/") + name] = read(hls.filePath(name));
        files[QStringLiteral("lesson.mp4")] = read(mp4);
        ok = true;
    }

    // Relative name ("lesson.mp4", "hls/index.m3u8", "hls/part000.ts") to bytes.
    std::map<QString, QByteArray> files;
    bool ok = false;
    QString error;

    // Any name that is neither a playlist nor a segment counts as MP4.
    static QByteArray typeOf(const QString &name)
    {
        if (name.endsWith(QLatin1String(".m3u8")))
            return "application/vnd.apple.mpegurl";
        if (name.endsWith(QLatin1String(".ts")))
            return "video/mp2t";
        return "video/mp4";
    }

private:
    // Prepending in reverse yields `-v error -y` ahead of the arguments: stderr then carries
    // errors only, and an existing output is overwritten without a prompt. Blocks for up to 60
    // seconds.
    bool run(const QString &program, QStringList arguments)
    {
        arguments.prepend(QStringLiteral("-y"));
        arguments.prepend(QStringLiteral("error"));
        arguments.prepend(QStringLiteral("-v"));
        QProcess p;
        p.start(program, arguments);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            error = QString::fromLocal8Bit(p.readAllStandardError());
            return false;
        }
        return true;
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

} // namespace kp::test
