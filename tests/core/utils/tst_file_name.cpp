/*
 * Checks that a path is cut after its last separator, with slash and backslash both counting on
 * whichever platform the test runs.
 */
#include "core/utils/file_name.h"

#include <QtTest>

class TestFileName : public QObject {
    Q_OBJECT
private slots:
    void baseName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("unix folders") << "/home/sara/Downloads/report 12.pdf"
                                      << "report 12.pdf";
        QTest::newRow("windows folders") << "C:\\Users\\Sara\\Desktop\\report.pdf"
                                         << "report.pdf";
        // The later separator decides; cutting at the last slash alone would leave
        // "Users\Sara\a.docx".
        QTest::newRow("mixed, backslash last") << "C:/Users\\Sara\\a.docx"
                                               << "a.docx";
        QTest::newRow("mixed, slash last") << "C:\\Users/Sara/a.docx"
                                           << "a.docx";
        QTest::newRow("bare name") << "notes.txt"
                                   << "notes.txt";
        QTest::newRow("arabic name") << "/tmp/واجب.pdf"
                                     << "واجب.pdf";
        // Nothing follows the last slash, so the name is empty, not "tmp".
        QTest::newRow("folder only") << "/tmp/"
                                     << "";
    }
    void baseName()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(kp::fileBaseName(path), name);
    }
};

// No application object is created; the test handles strings only.
QTEST_APPLESS_MAIN(TestFileName)
#include "tst_file_name.moc"
