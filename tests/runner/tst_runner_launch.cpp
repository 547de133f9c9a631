// Starts the real KavimPlus executable under the offscreen platform: a good
// app library gives a window and exit code 0 on close; a missing, broken or
// failing one gives exit code 1 and no window. A loaded app is shut down
// once its engine and window are gone.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kRunner = QStringLiteral(KP_BIN_DIR "/KavimPlus");

struct Run {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out, err;
};

Run launch(const QString &program, const QStringList &args, const QProcessEnvironment &extra = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KP_TEST_CLOSE_AFTER_FIRST_FRAME", "1");
    env.insert("LD_LIBRARY_PATH", KP_BIN_DIR);
    // A data folder of its own: one instance runs per data folder, and suites
    // that start the runner side by side must not hand over to each other.
    QTemporaryDir data;
    env.insert("KAVIMPLUS_DATA_DIR", data.path());
    for (const QString &k : extra.keys())
        env.insert(k, extra.value(k));
    p.setProcessEnvironment(env);
    // Not the executable's folder: the data folder must be found anyway.
    p.setWorkingDirectory(QDir::rootPath());
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = "timed out";
        return r;
    }
    r.exitCode = p.exitCode();
    r.status = p.exitStatus();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// What the stub found when the runner called its shutdown; empty when it was
// not called.
QJsonObject shutdownRecord(const QString &record)
{
    QFile f(record + ".shutdown");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Once, with the engine and the window gone and the application still there.
void checkShutdown(const QJsonObject &o)
{
    QCOMPARE(o.value("calls").toInt(), 1);
    QVERIFY(o.value("engineGone").toBool());
    QVERIFY(o.value("windowGone").toBool());
    QVERIFY(o.value("applicationAlive").toBool());
}

bool copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::permissions(from));
}
} // namespace

class TestRunnerLaunch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startsAndCloses();
    void closingMainWindowEndsTheProgram();
    void failsWithoutGoodApp_data();
    void failsWithoutGoodApp();
    void builtTree();
    void tracesTheStartWhenAsked();

private:
    QString makeTree(const QString &name, const QString &library);
    QTemporaryDir m_dir;
};

void TestRunnerLaunch::initTestCase()
{
    QVERIFY(QFile::exists(kRunner));
    QVERIFY(QFile::exists(KP_STUB_APP));
    QVERIFY(m_dir.isValid());
}

// A copy of the runner in a folder of its own; `library` (if any) becomes
// its data/libapp.so.
QString TestRunnerLaunch::makeTree(const QString &name, const QString &library)
{
    const QString root = m_dir.filePath(name);
    QDir().mkpath(root);
    const QString exe = QDir(root).filePath("KavimPlus");
    if (!copyFile(kRunner, exe))
        return {};
    if (!library.isEmpty()) {
        QDir(root).mkpath("data");
        if (!copyFile(library, QDir(root).filePath("data/libapp.so")))
            return {};
    }
    return exe;
}

void TestRunnerLaunch::startsAndCloses()
{
    const QString exe = makeTree("good", KP_STUB_APP);
    QVERIFY(!exe.isEmpty());
    const QString record = m_dir.filePath("good-record.json");
    QProcessEnvironment env;
    env.insert("KP_STUB_RECORD", record);
    const QStringList args{"--academy=http://127.0.0.1:1", "two words", QString::fromUtf8("\xd9\x83\xd8\xa7\xd9\x81")};
    const Run r = launch(exe, args, env);
    QVERIFY2(r.status == QProcess::NormalExit, qPrintable(r.err));
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains(QRegularExpression("first-frame \\d+ maximized=1 visible=1")), qPrintable(r.out + r.err));

    QFile f(record);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    QStringList got;
    for (const auto &v : o.value("arguments").toArray())
        got.append(v.toString());
    QCOMPARE(got, args); // without the program name, UTF-8 intact
    QCOMPARE(o.value("title").toString(), QStringLiteral("KavimPlus"));
    QCOMPARE(o.value("x").toInt(), 10);
    QCOMPARE(o.value("y").toInt(), 10);
    QCOMPARE(o.value("width").toInt(), 1280);
    QCOMPARE(o.value("height").toInt(), 720);
    QCOMPARE(o.value("visibleAtEntry").toBool(), false);
    checkShutdown(shutdownRecord(record));
}

void TestRunnerLaunch::closingMainWindowEndsTheProgram()
{
    const QString exe = makeTree("second-window", KP_STUB_APP);
    QVERIFY(!exe.isEmpty());
    QProcessEnvironment env;
    env.insert("KP_STUB_SECOND_WINDOW", "1");
    const Run r = launch(exe, {}, env);
    QVERIFY2(r.status == QProcess::NormalExit, qPrintable(r.err));
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.contains("first-frame"));
}

void TestRunnerLaunch::failsWithoutGoodApp_data()
{
    QTest::addColumn<QString>("library"); // "" = no data folder
    QTest::addColumn<bool>("stubFails");
    QTest::addColumn<QString>("message");
    QTest::newRow("no data folder") << "" << false << "cannot load the application library";
    QTest::newRow("not a library") << "text" << false << "cannot load the application library";
    QTest::newRow("no entry point") << QStringLiteral(KP_NO_ENTRY_APP) << false << "kavimplus_app_main";
    QTest::newRow("app does not start") << QStringLiteral(KP_STUB_APP) << true << "did not start";
}

void TestRunnerLaunch::failsWithoutGoodApp()
{
    QFETCH(QString, library);
    QFETCH(bool, stubFails);
    QFETCH(QString, message);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    QString lib = library;
    if (library == "text") {
        lib = m_dir.filePath("not-a-library.so");
        QFile t(lib);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("not an ELF file\n");
    }
    const QString exe = makeTree(name, lib);
    QVERIFY(!exe.isEmpty());
    QProcessEnvironment env;
    const QString record = m_dir.filePath(name + "-record.json");
    env.insert("KP_STUB_RECORD", record);
    if (stubFails)
        env.insert("KP_STUB_FAIL", "1");
    const Run r = launch(exe, {}, env);
    QCOMPARE(r.status, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(!r.out.contains("first-frame"));
    // An app that failed to start may have kept something: it is freed too.
    if (stubFails)
        checkShutdown(shutdownRecord(record));
    else
        QVERIFY(shutdownRecord(record).isEmpty());
}

void TestRunnerLaunch::builtTree()
{
    // The build's own tree with the real app library.
    if (!QFile::exists(KP_BIN_DIR "/data/libapp.so"))
        QSKIP("the app library is not built in this tree");
    const Run r = launch(kRunner, {"--academy=http://127.0.0.1:9"});
    QCOMPARE(r.status, QProcess::NormalExit);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err.right(2000)));
    QVERIFY2(r.out.contains("first-frame"), qPrintable(r.err.right(2000)));
    QVERIFY2(!r.out.contains("phase "), qPrintable(r.out)); // the trace is off unless asked for
}

// The start-up trace bench_startup reads: each phase once, in the order the
// start reaches them, with times that never go back, the frame's taken as
// the first frame is reported.
void TestRunnerLaunch::tracesTheStartWhenAsked()
{
    if (!QFile::exists(KP_BIN_DIR "/data/libapp.so"))
        QSKIP("the app library is not built in this tree");
    QProcessEnvironment env;
    env.insert("KP_STARTUP_TRACE", "1");
    const Run r = launch(kRunner, {"--academy=http://127.0.0.1:9"}, env);
    QCOMPARE(r.status, QProcess::NormalExit);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err.right(2000)));

    QStringList names;
    QList<double> times;
    static const QRegularExpression line("^phase (\\S+) (\\d+\\.\\d+)$", QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(r.out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        names.append(m.captured(1));
        times.append(m.captured(2).toDouble());
    }
    const QStringList expected{"main", "application", "library", "entry", "scene", "frame"};
    QStringList reached;
    for (const QString &name : names) {
        QCOMPARE(names.count(name), 1);
        if (expected.contains(name))
            reached.append(name);
    }
    QCOMPARE(reached, expected);
    for (qsizetype i = 1; i < times.size(); ++i)
        QVERIFY2(times.at(i) >= times.at(i - 1), qPrintable(names.at(i)));
    const auto frame = QRegularExpression("first-frame (\\d+)").match(r.out);
    QVERIFY(frame.hasMatch());
    QVERIFY(qint64(times.at(names.indexOf("frame"))) <= frame.captured(1).toLongLong());
}

QTEST_GUILESS_MAIN(TestRunnerLaunch)
#include "tst_runner_launch.moc"
