// The real runner with the real app, twice over one data folder: the second
// launch, started the way a browser returns from a payment gateway, hands its
// link to the first and exits 0; the first receives it and its deep-link
// service reads it. The first reports through its debug log (kp.applinks,
// kp.deeplinks), switched on for this test only.
#include "academy_server/academy_server.h"
#include "platform/app_links.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
const QString kRunner = QStringLiteral(KP_BIN_DIR "/KavimPlus");
const QString kLink = QStringLiteral("kavimplus://payment?status=success&payment=5");

QProcessEnvironment environmentFor(const QString &dataDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KAVIMPLUS_DATA_DIR", dataDir);
    env.insert("QT_LOGGING_RULES", "kp.applinks.debug=true;kp.deeplinks.debug=true");
    env.insert("LD_LIBRARY_PATH", KP_BIN_DIR);
    env.remove("KP_TEST_CLOSE_AFTER_FIRST_FRAME");
    return env;
}

struct Running {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QByteArray err;
    ~Running()
    {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished();
            }
        }
    }
    void start(const QProcessEnvironment &env, const QStringList &args)
    {
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(QDir::rootPath());
        QObject::connect(process.get(), &QProcess::readyReadStandardError, process.get(),
                         [this] { err += process->readAllStandardError(); });
        process->start(kRunner, args);
    }
};
} // namespace

class TestHandoffProcess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void secondLaunchHandsItsLinkToTheFirst();
    void cleanup();

private:
    QString m_name;
};

void TestHandoffProcess::initTestCase()
{
    QVERIFY(QFile::exists(kRunner));
    if (!QFile::exists(KP_BIN_DIR "/data/libapp.so"))
        QSKIP("the app library is not built in this tree");
}

void TestHandoffProcess::secondLaunchHandsItsLinkToTheFirst()
{
    kp::academy::AcademyServer academy;
    QVERIFY(academy.start());
    QTemporaryDir dataDir;
    QVERIFY(dataDir.isValid());
    const QProcessEnvironment env = environmentFor(dataDir.path());
    const QString academyArg = QStringLiteral("--academy=") + academy.origin().toString();

    qputenv("KAVIMPLUS_DATA_DIR", dataDir.path().toUtf8());
    m_name = kp::platform::defaultInstanceName();
    qunsetenv("KAVIMPLUS_DATA_DIR");

    Running first;
    first.start(env, {academyArg, QStringLiteral("kavimplus://payment?status=cancelled")});
    QVERIFY2(first.process->waitForStarted(10000), qPrintable(first.process->errorString()));
    QTRY_VERIFY2_WITH_TIMEOUT(first.err.contains("kp.applinks: serving"), first.err.constData(), 30000);
    // The first read its own start link from its command line.
    QVERIFY2(first.err.contains("kp.applinks: start link: kavimplus://payment"), first.err.constData());
    QTRY_VERIFY2_WITH_TIMEOUT(first.err.contains("kp.deeplinks: payment link: status cancelled payment none"),
                              first.err.constData(), 10000);

    // Hostile messages on its socket: too large, not ours, or not a link of
    // ours. Each is logged and dropped; the instance keeps running, opens
    // nothing, and still serves the honest launch below.
    const auto sendRaw = [&](const QByteArray &bytes) {
        QLocalSocket raw;
        raw.connectToServer(m_name);
        QVERIFY(raw.waitForConnected(5000));
        raw.write(bytes);
        // It may hang up before taking it all in.
        raw.waitForBytesWritten(5000);
        QVERIFY(raw.state() == QLocalSocket::UnconnectedState || raw.waitForDisconnected(10000));
    };
    const qsizetype deepLinksBefore = first.err.count("kp.deeplinks");
    sendRaw(kp::handoff::encode({QStringLiteral("kavimplus://payment?x=") + QString(kp::handoff::kMaxPayload, u'a')}));
    sendRaw(QByteArray("GET / HTTP/1.1\r\n\r\n"));
    sendRaw(kp::handoff::encode({QStringLiteral("https://evil.example/payment?status=success&payment=6")}));
    QTRY_VERIFY2_WITH_TIMEOUT(first.err.count("ignored a malformed message") == 2, first.err.constData(), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(first.err.contains("dropped a handed-over link of scheme https"), first.err.constData(),
                              10000);
    QCOMPARE(first.process->state(), QProcess::Running);
    QVERIFY(!first.err.contains("payment 6"));
    QCOMPARE(first.err.count("kp.deeplinks"), deepLinksBefore);

    QProcess second;
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(QDir::rootPath());
    second.start(kRunner, {kLink});
    QVERIFY(second.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 20000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    const QByteArray secondErr = second.readAllStandardError();
    QVERIFY2(second.exitCode() == 0, secondErr.constData());
    // It stopped before starting an app of its own.
    QVERIFY2(!secondErr.contains("kp.applinks: serving"), secondErr.constData());
    QVERIFY2(!secondErr.contains("start link"), secondErr.constData());

    QTRY_VERIFY2_WITH_TIMEOUT(first.err.contains("kp.applinks: link received: kavimplus://payment"),
                              first.err.constData(), 10000);
    QVERIFY(first.err.contains("kp.applinks: another launch handed over 1 arguments"));
    // ...and the app opened the payment result with what it said.
    QTRY_VERIFY2_WITH_TIMEOUT(first.err.contains("kp.deeplinks: payment link: status success payment 5"),
                              first.err.constData(), 10000);
    // The plug-in keeps the raw query out of the log.
    QVERIFY(!first.err.contains("payment=5"));
    QCOMPARE(first.process->state(), QProcess::Running);
}

void TestHandoffProcess::cleanup()
{
    // The first is ended by a signal and leaves its socket and lock behind;
    // the next run would cope, but keep the temporary folder tidy.
    if (m_name.isEmpty())
        return;
    QLocalServer::removeServer(m_name);
    QFile::remove(kp::platform::SingleInstance(m_name).lockPath());
}

QTEST_GUILESS_MAIN(TestHandoffProcess)
#include "tst_handoff_process.moc"
