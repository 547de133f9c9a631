// The saved-lessons list as start-up reads it.
#include "core/storage/app_storage.h"
#include "core/storage/key_value_store.h"
#include "framework/service_registry.h"
#include "services/auth_service.h"
#include "services/download_service.h"
#include "support/await.h"
#include "support/fake_secure_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using kp::DownloadedLesson;
using kp::DownloadService;
using Json = nlohmann::ordered_json;

class TestDownloadList : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> data;
    kp::KeyValueStore *box = nullptr;

    // A lesson file where the service keeps them.
    QString file(const QString &name) { return fileAt(QDir(DownloadService::lessonsFolder()).filePath(name)); }
    static QString fileAt(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("media");
        return path;
    }

private slots:
    void init()
    {
        data = std::make_unique<QTemporaryDir>();
        kp::KeyValueStore::setDataDirectory(data->path());
        box = kp::KeyValueStore::open();
    }
    void cleanup()
    {
        kp::ServiceRegistry::resetForTests();
        kp::AppStorage::resetForTests();
        kp::KeyValueStore::closeAll();
        kp::KeyValueStore::setDataDirectory(QString());
        data.reset();
    }

    void load_keepsExistingNewestFirst()
    {
        const Json stored = Json::array({
            Json{{"lesson_id", 1}, {"path", file("a.mp4").toStdString()}, {"downloaded_at", "2026-01-01T09:00:00"}},
            Json{{"lesson_id", 2},
                 {"path", data->filePath("gone.mp4").toStdString()},
                 {"downloaded_at", "2026-03-01T09:00:00"}},
            Json("not a record"),
            Json{{"lesson_id", 3},
                 {"path", file("c.pdf").toStdString()},
                 {"kind", "pdf"},
                 {"downloaded_at", "2026-02-01T09:00:00"}},
            Json{{"lesson_id", 4}}, // no path: no file
        });
        box->write("downloads", stored);
        DownloadService service(box);
        QSignalSpy checked(&service, &DownloadService::filesCheckedChanged);
        service.onInit();
        // No file is looked at while the list loads: that comes after.
        QVERIFY(!service.filesChecked());
        QCOMPARE(service.saved().size(), 4);
        QVERIFY(checked.wait());
        QVERIFY(service.filesChecked());
        QCOMPARE(service.saved().size(), 2);
        QCOMPARE(service.saved()[0].lessonId, 3);
        QCOMPARE(service.saved()[1].lessonId, 1);
        QCOMPARE(service.saved()[0].kind, QString("pdf"));
        QCOMPARE(service.savedVariant().size(), 2);
        QCOMPARE(box->read("downloads"), stored); // not rewritten by the load
    }

    void load_nothingUsable_data()
    {
        QTest::addColumn<Json>("stored");
        QTest::newRow("absent") << Json();
        QTest::newRow("not a list") << Json{{"lesson_id", 1}};
        QTest::newRow("empty list") << Json::array();
    }
    void load_nothingUsable()
    {
        QFETCH(Json, stored);
        if (!stored.is_null())
            box->write("downloads", stored);
        DownloadService service(box);
        service.onInit();
        QVERIFY(service.saved().isEmpty());
    }

    // A file that cannot be deleted stops the removal: what went before
    // stays deleted, the list and its stored copy stay whole.
    void enforcePolicy_stopsAtAFileItCannotDelete()
    {
        const Json stored = Json::array({
            Json{{"lesson_id", 1}, {"path", file("new.mp4").toStdString()}, {"downloaded_at", "2026-03-01T09:00:00"}},
            Json{{"lesson_id", 2}, {"path", file("stuck.mp4").toStdString()}, {"downloaded_at", "2026-02-01T09:00:00"}},
            Json{{"lesson_id", 3}, {"path", file("old.mp4").toStdString()}, {"downloaded_at", "2026-01-01T09:00:00"}},
        });
        box->write("downloads", stored);
        box->write("config", Json{{"protection", {{"offline_downloads", false}}}});
        kp::test::FakeSecureStore secure;
        kp::test::await(kp::AppStorage::init(&secure));
        auto *storage = kp::ServiceRegistry::put(new kp::AppStorage);
        kp::ServiceRegistry::put(new kp::AuthService(storage))->onInit();
        QVERIFY(!DownloadService::offlineAllowed());

        DownloadService service(box);
        service.onInit();
        QCOMPARE(service.saved().size(), 3);
        // A directory with something in it where the second lesson was.
        const QDir lessons(DownloadService::lessonsFolder());
        QVERIFY(QFile::remove(lessons.filePath("stuck.mp4")));
        QVERIFY(lessons.mkpath("stuck.mp4/part"));

        QVERIFY_THROWS_EXCEPTION(std::exception, kp::test::await(service.enforcePolicy()));
        QVERIFY(!QFile::exists(lessons.filePath("new.mp4")));
        QVERIFY(QFile::exists(lessons.filePath("old.mp4")));
        QCOMPARE(service.saved().size(), 3);
        QCOMPARE(box->read("downloads"), stored);
    }

    // The list is a plain file: entries that name files anywhere else are
    // dropped and those files left alone, however they lead there.
    void enforcePolicy_deletesOnlyInsideTheLessonsFolder()
    {
        QTemporaryDir elsewhere;
        const QString outside = fileAt(elsewhere.filePath("dot-profile"));
        const QString beside = fileAt(data->filePath("beside.mp4")); // the data folder, not the lessons folder
        const QString lesson = file("kept.mp4");
        const QString climbing = QDir(DownloadService::lessonsFolder()).filePath("../beside.mp4");
        const QString link = QDir(DownloadService::lessonsFolder()).filePath("link.mp4");
        QVERIFY(QFile::link(outside, link));
        const QStringList paths = {outside, beside, climbing, link, lesson};
        Json stored = Json::array();
        for (const QString &path : paths)
            stored.push_back(Json{{"lesson_id", stored.size() + 1}, {"path", path.toStdString()}});
        box->write("downloads", stored);
        box->write("config", Json{{"protection", {{"offline_downloads", false}}}});
        kp::test::FakeSecureStore secure;
        kp::test::await(kp::AppStorage::init(&secure));
        auto *storage = kp::ServiceRegistry::put(new kp::AppStorage);
        kp::ServiceRegistry::put(new kp::AuthService(storage))->onInit();

        DownloadService service(box);
        service.onInit();
        kp::test::await(service.enforcePolicy());
        QVERIFY(QFile::exists(outside));
        QVERIFY(QFile::exists(beside));
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(!QFile::exists(lesson));
        QVERIFY(service.saved().isEmpty());
        QCOMPARE(box->read("downloads"), Json::array());
    }

    void record_readAndWritten()
    {
        const DownloadedLesson read = DownloadedLesson::fromJson(Json{{"lesson_id", 12.9},
                                                                      {"course_id", 5},
                                                                      {"title", "Intro"},
                                                                      {"course_title", 7},
                                                                      {"path", "/x"},
                                                                      {"bytes", 2048},
                                                                      {"downloaded_at", "2026-05-04T03:02:01"}});
        QCOMPARE(read.lessonId, 12);
        QCOMPARE(read.courseId, 5);
        QCOMPARE(read.courseTitle, QString("7"));
        QCOMPARE(read.kind, QString("video"));
        QCOMPARE(read.downloadedAt, QDateTime(QDate(2026, 5, 4), QTime(3, 2, 1)));
        const Json written = read.toJson();
        QCOMPARE(written.size(), size_t(8));
        QCOMPARE(DownloadedLesson::fromJson(written).downloadedAt, read.downloadedAt);
        QCOMPARE(written["lesson_id"], Json(12));

        const QDateTime before = QDateTime::currentDateTime();
        const DownloadedLesson defaults = DownloadedLesson::fromJson(Json{{"downloaded_at", "yesterday"}});
        QCOMPARE(defaults.lessonId, 0);
        QVERIFY(defaults.title.isEmpty());
        QVERIFY(defaults.downloadedAt >= before.addSecs(-1));
        QVERIFY(!defaults.exists());
    }
};

QTEST_GUILESS_MAIN(TestDownloadList)
#include "tst_download_list.moc"
