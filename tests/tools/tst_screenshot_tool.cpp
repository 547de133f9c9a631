// The screenshot tool as the scripts run it: a signed-in screen with a route
// argument (a map, or a record read by its own reader) renders; a bad
// argument, record or route fails with its own status and writes nothing.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the built tool once per data row in a process of its own and checks its exit status and the
// picture it writes. Each row of runs_data gives the arguments that differ and the status
// expected; runs() adds the output path, wait and size that the rows share. Rows with status 0
// must leave a readable picture, the others no file at all.
class TestScreenshotTool : public QObject {
    Q_OBJECT

private slots:
    void runs_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        // The id is 2 to the 40th, more than a 32-bit integer holds.
        QTest::newRow("signed in, with an argument")
            << QStringList{"--signed-in", "--route=/login", R"(--argument={"message":"Hi","id":1099511627776})"} << 0;
        QTest::newRow("signed in, the start") << QStringList{"--signed-in", "--lang=en", "--theme=dark"} << 0;
        QTest::newRow("signed in as the instructor") << QStringList{"--signed-in=instructor", "--route=/settings"} << 0;
        QTest::newRow("an unknown account") << QStringList{"--signed-in=nobody"} << 2;
        QTest::newRow("a record argument")
            << QStringList{"--signed-in", "--route=/pay-order", "--record=Order",
                           R"(--argument={"id":5001,"order_no":"KP-5001","total":401.35,"base_currency":"SAR"})"}
            << 0;
        // Here the option has the form key:record, so the value under "order" is the record and
        // not the whole map.
        QTest::newRow("a record inside a map")
            << QStringList{"--route=/payment-result", "--record=order:Order",
                           R"(--argument={"status":"cancelled","order":{"id":1,"order_no":"KP-1","items":[]}})"}
            << 0;
        QTest::newRow("an unknown record")
            << QStringList{"--route=/pay-order", "--record=Nothing", "--argument={}"} << 2;
        QTest::newRow("a record without an argument") << QStringList{"--route=/pay-order", "--record=Order"} << 2;
        // The map is valid JSON but has no "order" key, so the record named by the option cannot
        // be found.
        QTest::newRow("a record of a missing key")
            << QStringList{"--route=/payment-result", "--record=order:Order", "--argument={}"} << 2;
        QTest::newRow("argument is not JSON") << QStringList{"--route=/login", "--argument={bad"} << 2;
        QTest::newRow("argument without a route") << QStringList{"--argument=1"} << 2;
        QTest::newRow("unknown route") << QStringList{"--route=/no-such-route"} << 1;
    }
    void runs()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QTemporaryDir out;
        // Each row gets a fresh folder, so a picture found there can only come from this run.
        const QString png = out.filePath("shot.png");
        QProcess tool;
        tool.setProgram(QStringLiteral(KP_BIN_DIR "/screenshot"));
        tool.setArguments(arguments + QStringList{"--out=" + png, "--wait=300", "--size=800x600"});
        tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        tool.start();
        QVERIFY2(tool.waitForFinished(60000), qPrintable(tool.errorString()));
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), status);
        if (status != 0) {
            QVERIFY(!QFile::exists(png));
            return;
        }
        const QImage image(png);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(800, 600));
    }
};

QTEST_GUILESS_MAIN(TestScreenshotTool)
#include "tst_screenshot_tool.moc"
