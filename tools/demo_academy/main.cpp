// The demo academy as a program: serves the fixtures on a loopback port.
//   demo_academy [--port=N] [--fixtures=DIR]
#include "demo_academy/demo_academy.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    quint16 port = 0;
    QString fixtures = QStringLiteral(KP_DEMO_FIXTURES);
    for (const QString &arg : app.arguments().mid(1)) {
        if (arg.startsWith(QLatin1String("--port="))) {
            bool ok = false;
            const uint value = arg.mid(7).toUInt(&ok);
            if (!ok || value > 65535) {
                std::fprintf(stderr, "demo_academy: invalid port \"%s\"\n", qPrintable(arg.mid(7)));
                return 2;
            }
            port = quint16(value);
        } else if (arg.startsWith(QLatin1String("--fixtures="))) {
            fixtures = arg.mid(11);
        } else {
            std::fprintf(stderr, "usage: demo_academy [--port=N] [--fixtures=DIR]\n");
            return 2;
        }
    }
    kp::academy::AcademyServer server;
    // Listening first: the academy writes its own address into what it
    // serves (invoices, covers, download links) as it is set up.
    if (!server.start(port)) {
        std::fprintf(stderr, "demo_academy: cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }
    kp::academy::DemoAcademy demo(server, fixtures);
    std::printf("listening on http://127.0.0.1:%u\n", unsigned(server.port()));
    std::fflush(stdout);
    return app.exec();
}
