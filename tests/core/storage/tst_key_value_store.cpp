// The key-value container: memory first, files after the debounce, and the
// backup when the main file is damaged.
#include "core/storage/key_value_store.h"
#include "core/utils/bounded_json.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using kp::KeyValueStore;
using Json = nlohmann::ordered_json;

namespace {

// Gives null for a file that cannot be opened. Indexing that null result with a key yields null
// again, so a missing file shows up as a failed comparison and not as an exception.
Json readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Json();
    const QByteArray bytes = file.readAll();
    // A file nested too deep to handle reads as nothing.
    Json value;
    kp::json::parse(bytes.constData(), bytes.constData() + bytes.size(), value);
    return value;
}

// The file is closed when the helper returns, so the bytes are on disk before the caller opens the
// container.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestKeyValueStore : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        KeyValueStore::setDataDirectory(dir->path());
    }
    void cleanup()
    {
        // Closing flushes pending changes, so it comes before the folder is reset; otherwise they
        // could land outside this test's folder.
        KeyValueStore::closeAll();
        KeyValueStore::setDataDirectory(QString());
    }

    void readAfterWriteSeesMemory()
    {
        auto *box = KeyValueStore::open();
        QCOMPARE(KeyValueStore::open(QStringLiteral("brevant")), box); // one shared container
        box->write(QStringLiteral("locale"), "en");
        box->write(QStringLiteral("nested"), Json{{"b", 1}, {"a", 2.0}});
        QCOMPARE(box->read(QStringLiteral("locale")), Json("en"));
        // Checks two things at once: "b" stays ahead of "a", and 2.0 remains a floating-point
        // number and does not shrink to 2.
        QCOMPARE(box->read(QStringLiteral("nested")).dump(), std::string(R"({"b":1,"a":2.0})"));
        QVERIFY(box->read(QStringLiteral("missing")).is_null());
        QVERIFY(!QFile::exists(box->filePath())); // not yet: the write is debounced
    }

    void writesFilesAfterTheDelay()
    {
        auto *box = KeyValueStore::open();
        // Three changes follow without a return to the event loop, so they must end in one flush.
        // "a" is written and removed before it, and so never reaches either file.
        QSignalSpy flushed(box, &KeyValueStore::flushed);
        box->write(QStringLiteral("a"), 1);
        box->write(QStringLiteral("b"), 2); // joins the same write
        box->remove(QStringLiteral("a"));
        QVERIFY(flushed.wait(2000));
        QCOMPARE(flushed.count(), 1);
        QCOMPARE(readJson(box->filePath()).dump(), std::string(R"({"b":2})"));
        QCOMPARE(readJson(box->backupPath()).dump(), std::string(R"({"b":2})"));
        QVERIFY(!box->hasPendingChanges());
    }

    void reopenReadsWhatWasWritten()
    {
        KeyValueStore::open()->write(QStringLiteral("theme"), "dark");
        KeyValueStore::closeAll(); // flushes
        QCOMPARE(KeyValueStore::open()->read(QStringLiteral("theme")), Json("dark"));
    }

    void flushOnQuit()
    {
        auto *box = KeyValueStore::open();
        box->write(QStringLiteral("k"), "v");
        // Raises the signal by name, as QCoreApplication does not let other code emit it directly.
        // The application keeps running, and the file is checked at once, without waiting for the
        // delay.
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
        QCOMPARE(readJson(box->filePath())["k"], Json("v"));
    }

    void damagedMainFileFallsBackToBackup_data()
    {
        QTest::addColumn<QByteArray>("main");
        QTest::newRow("torn") << QByteArray("{\"locale\": \"en\", \"curr");
        // Valid JSON, but the top level has to be an object, so it counts as damaged.
        QTest::newRow("not an object") << QByteArray("[1, 2]");
        QTest::newRow("empty") << QByteArray();
        // The length is given because the first byte is zero; without it the array would be empty
        // and repeat the row above.
        QTest::newRow("binary garbage") << QByteArray("\x00\xff\x13", 3);
        // The brackets balance, so the text is well formed and its depth alone has to make it
        // count as damaged.
        QTest::newRow("nested a hundred thousand deep")
            << QByteArray(R"({"config":{"x":)") + QByteArray(100000, '[') + QByteArray(100000, ']') + "}}";
    }
    void damagedMainFileFallsBackToBackup()
    {
        QFETCH(QByteArray, main);
        const QString mainPath = QDir(dir->path()).filePath(QStringLiteral("brevant.gs"));
        const QString backupPath = QDir(dir->path()).filePath(QStringLiteral("brevant.bak"));
        writeBytes(mainPath, main);
        writeBytes(backupPath, R"({"locale": "en", "currency": "USD"})");

        auto *box = KeyValueStore::open();
        QCOMPARE(box->read(QStringLiteral("locale")), Json("en"));
        QCOMPARE(box->read(QStringLiteral("currency")), Json("USD"));
        // The damaged file is kept aside, and the main file is repaired.
        const QStringList aside = QDir(dir->path()).entryList({QStringLiteral("brevant.gs.corrupt-*")});
        // One copy only: the backup was readable, so it is not set aside.
        QCOMPARE(aside.size(), 1);
        // The repair is written after open() has returned, so the test polls while events run.
        // Until then readJson() gives null, which is not an object.
        QVERIFY(QTest::qWaitFor([&] { return readJson(mainPath).is_object(); }, 2000));
        QCOMPARE(readJson(mainPath)["currency"], Json("USD"));
    }

    void missingMainFileUsesBackup()
    {
        writeBytes(QDir(dir->path()).filePath(QStringLiteral("brevant.bak")), R"({"onboarding_done": true})");
        QCOMPARE(KeyValueStore::open()->read(QStringLiteral("onboarding_done")), Json(true));
    }

    void bothDamagedStartsEmptyButKeepsCopies()
    {
        writeBytes(QDir(dir->path()).filePath(QStringLiteral("brevant.gs")), "{broken");
        writeBytes(QDir(dir->path()).filePath(QStringLiteral("brevant.bak")), "{also broken");
        auto *box = KeyValueStore::open();
        QVERIFY(box->contents().empty());
        // The pattern matches the copies of both brevant.gs and brevant.bak, one each.
        QCOMPARE(QDir(dir->path()).entryList({QStringLiteral("brevant.*.corrupt-*")}).size(), 2);
        box->write(QStringLiteral("x"), 1);
        // flush() writes immediately and reports success, which shows the container is usable
        // after losing both files.
        QVERIFY(box->flush());
        QCOMPARE(readJson(box->filePath())["x"], Json(1));
    }

    void goodMainFileWinsOverBackup()
    {
        writeBytes(QDir(dir->path()).filePath(QStringLiteral("brevant.gs")), R"({"v": "main"})");
        // Both files are valid and differ, so the value read tells which one was used.
        writeBytes(QDir(dir->path()).filePath(QStringLiteral("brevant.bak")), R"({"v": "backup"})");
        QCOMPARE(KeyValueStore::open()->read(QStringLiteral("v")), Json("main"));
    }

    void unwritableFolderKeepsChangesPending()
    {
        // The data folder path is taken by a file, so nothing can be written.
        const QString blocked = dir->filePath(QStringLiteral("blocked"));
        writeBytes(blocked, "file");
        KeyValueStore::setDataDirectory(blocked);
        auto *box = KeyValueStore::open(QStringLiteral("other"));
        box->write(QStringLiteral("k"), "v");
        // A failed flush must return false and keep the change marked as pending, so that a later
        // flush can try again.
        QVERIFY(!box->flush());
        QVERIFY(box->hasPendingChanges());
        QCOMPARE(box->read(QStringLiteral("k")), Json("v")); // memory keeps the value
    }

    void dataDirectoryFromEnvironment()
    {
        // init() has already set this same path, so without clearing it the comparison below would
        // pass even if the variable were ignored.
        KeyValueStore::setDataDirectory(QString());
        qputenv("KAVIMPLUS_DATA_DIR", dir->path().toUtf8());
        QCOMPARE(KeyValueStore::dataDirectory(), dir->path());
        // The environment belongs to the whole process; left set, the variable would reach the
        // tests that run later.
        qunsetenv("KAVIMPLUS_DATA_DIR");
        QVERIFY(KeyValueStore::dataDirectory() != dir->path());
    }
};

// Creates the QCoreApplication whose events the delayed writes, wait() and qWaitFor() depend on.
QTEST_GUILESS_MAIN(TestKeyValueStore)
#include "tst_key_value_store.moc"
