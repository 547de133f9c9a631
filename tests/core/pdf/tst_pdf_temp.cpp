// The PDF viewer's temporary folder: private to the user, swept of files
// older than six hours.
#include "core/pdf/pdf_temp.h"
#include "support/await.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Uses lstat, so a link would report its own mode and not its target's. The mask 07777 drops the
// file type but keeps the setuid, setgid and sticky bits, so comparing with 0700 also fails when
// one of those is set. A failed call gives -1, which equals no mode.
int modeOf(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// A QVERIFY that fails in here records the failure but returns only from this helper; the calling
// test runs on.
void makeFile(const QString &path, const QDateTime &modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4");
    // The bytes must reach the file before its time is set. Left in the buffer, they would be
    // written on close and move the modification time back to now.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

class TestPdfTemp : public QObject {
    Q_OBJECT

    QString cacheRoot;

private slots:
    void initTestCase()
    {
        // Has to come before the cache path is read: init() and cleanupTestCase() delete a folder
        // below cacheRoot, which without test mode would be the user's real cache.
        QStandardPaths::setTestModeEnabled(true);
        cacheRoot = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QVERIFY(!cacheRoot.isEmpty());
    }
    void init() { QDir(QDir(cacheRoot).filePath("protected_pdf")).removeRecursively(); }
    void cleanupTestCase() { QDir(QDir(cacheRoot).filePath("protected_pdf")).removeRecursively(); }

    void folder_isPrivateAndNotShared()
    {
        const QString folder = kp::pdftemp::folder();
        QVERIFY(!folder.isEmpty());
        QCOMPARE(QFileInfo(folder).fileName(), QString("protected_pdf"));
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(modeOf(folder), 0700);
        QVERIFY2(!folder.startsWith(QDir::tempPath() + "/"), qPrintable(folder));
        QVERIFY(folder.startsWith(cacheRoot));
        // Asking again gives the same folder.
        QCOMPARE(kp::pdftemp::folder(), folder);
    }

    void folder_narrowsAWideFolder()
    {
        const QString path = QDir(cacheRoot).filePath("protected_pdf");
        QVERIFY(QDir().mkpath(path));
        // Sets 0755 explicitly, because the mode mkpath() leaves depends on the umask.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                | QFileDevice::ReadOther | QFileDevice::ExeOther
                                                | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
        QCOMPARE(modeOf(path), 0755);
        QCOMPARE(kp::pdftemp::folder(), path);
        QCOMPARE(modeOf(path), 0700);
    }

    void folder_refusesALink()
    {
        QTemporaryDir elsewhere;
        const QString path = QDir(cacheRoot).filePath("protected_pdf");
        QVERIFY(QDir().mkpath(cacheRoot));
        // The target is an existing directory, so a check that follows links would accept it.
        QVERIFY(QFile::link(elsewhere.path(), path));
        QCOMPARE(kp::pdftemp::folder(), QString());
        QFile::remove(path);
    }

    void makePrivate_fileIsOwnerOnly()
    {
        const QString folder = kp::pdftemp::folder();
        const QString file = QDir(folder).filePath("lesson.pdf");
        makeFile(file, QDateTime::currentDateTime());
        QVERIFY(kp::pdftemp::makePrivate(file));
        QCOMPARE(modeOf(file), 0600);
    }

    void sweep_removesOnlyOldFiles()
    {
        const QString folder = kp::pdftemp::folder();
        const QDateTime now = QDateTime::currentDateTime();
        QDir dir(folder);
        // The limit is 21600 seconds. This file is 21660 seconds old and goes, while recent.pdf at
        // 21540 stays; the minute on either side absorbs coarse file times.
        makeFile(dir.filePath("old.pdf"), now.addSecs(-6 * 3600 - 60));
        makeFile(dir.filePath(".hidden-old"), now.addDays(-3));
        makeFile(dir.filePath("recent.pdf"), now.addSecs(-6 * 3600 + 60));
        makeFile(dir.filePath("new.pdf"), now);
        QVERIFY(dir.mkdir("old-folder"));
        makeFile(dir.filePath("old-folder/inside.pdf"), now.addDays(-3));

        QCOMPARE(kp::pdftemp::sweep(folder, now), 2);
        QVERIFY(!QFile::exists(dir.filePath("old.pdf")));
        QVERIFY(!QFile::exists(dir.filePath(".hidden-old")));
        QVERIFY(QFile::exists(dir.filePath("recent.pdf")));
        QVERIFY(QFile::exists(dir.filePath("new.pdf")));
        QVERIFY(QFile::exists(dir.filePath("old-folder/inside.pdf"))); // folders are left alone

        // The start-up form sweeps the same folder and never fails.
        makeFile(dir.filePath("stale.pdf"), now.addDays(-1));
        // Takes no time argument, unlike sweep(). Only stale.pdf is over the limit by now, hence
        // 1.
        QCOMPARE(kp::test::await(kp::pdftemp::sweepTempFiles()), 1);
        QVERIFY(QFile::exists(dir.filePath("new.pdf")));
    }

    void sweep_missingFolderIsZero()
    {
        QCOMPARE(kp::pdftemp::sweep(QDir(cacheRoot).filePath("no-such-folder"), QDateTime::currentDateTime()), 0);
        // QDir reads an empty path as the current directory, so this case guards the working
        // directory from being swept.
        QCOMPARE(kp::pdftemp::sweep(QString(), QDateTime::currentDateTime()), 0);
    }
};

QTEST_GUILESS_MAIN(TestPdfTemp)
#include "tst_pdf_temp.moc"
