#pragma once
// The demo academy as its own process, for a benchmark whose client talks to
// a real server.
#include <QByteArray>
#include <QProcess>
#include <QString>

#include <cstdio>

namespace bench {

// Starts the academy program on a free port; its origin once it listens,
// empty (with the reason on stderr) when it did not start.
inline QString startDemoAcademy(QProcess &academy, const QString &program)
{
    academy.start(program, {QStringLiteral("--port=0")});
    QByteArray out;
    while (!out.contains('\n') && academy.waitForReadyRead(10000))
        out += academy.readAllStandardOutput();
    const int at = out.indexOf("http://");
    if (at < 0) {
        std::fprintf(stderr, "the demo academy did not start: %s\n", out.constData());
        return {};
    }
    return QString::fromLatin1(out.mid(at).trimmed());
}

} // namespace bench
