#pragma once
// The demo academy program on a port of its own, with the real client
// talking to it, for suites about what the program serves.
#include "support/net_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <memory>

namespace kp::test {

class DemoProgram {
public:
    ~DemoProgram() { stop(); }

    // False, with `error` saying why, when the program did not come up.
    bool start()
    {
        process.setProgram(QStringLiteral(KP_BIN_DIR "/demo_academy"));
        process.setArguments({QStringLiteral("--port=0")});
        process.start();
        if (!process.waitForStarted(5000))
            return fail(process.errorString());
        if (!process.waitForReadyRead(5000))
            return fail(QStringLiteral("no address printed"));
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        const auto match =
            QRegularExpression(QStringLiteral("^listening on (http://127\\.0\\.0\\.1:\\d+)$")).match(line);
        if (!match.hasMatch())
            return fail(line);
        f = std::make_unique<NetFixture>();
        kp::RuntimeSettings settings;
        const QString refused = kp::RuntimeSettings::checkAcademy(match.captured(1), &settings.academy);
        if (!refused.isEmpty())
            return fail(refused);
        settings.appKey = QStringLiteral("demo-key");
        client = std::make_unique<kp::ApiClient>(settings, f->storage.get());
        client->init();
        return true;
    }
    void stop()
    {
        client.reset();
        f.reset();
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    QProcess process;
    std::unique_ptr<NetFixture> f;
    std::unique_ptr<kp::ApiClient> client;
    QString error;

private:
    bool fail(const QString &why)
    {
        error = why;
        return false;
    }
};

} // namespace kp::test
