// Saving lessons over the fake academy: where the file goes and what is
// recorded, progress, failures and cancels that keep nothing, one transfer
// per lesson, deletions that stay inside the lessons folder, and the sweep
// of what a stopped run left behind.
#include "framework/service_registry.h"
#include "services/auth_service.h"
#include "services/download_service.h"
#include "support/net_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <vector>

using kp::DownloadedLesson;
using kp::DownloadService;
using kp::academy::Reply;
using kp::test::await;
using Json = nlohmann::ordered_json;

namespace {

// A download started without waiting for it.
struct Outcome {
    bool done = false;
    std::optional<DownloadedLesson> record;
    QString error;
};

QCoro::Task<> track(QCoro::Task<DownloadedLesson> task, std::shared_ptr<Outcome> out)
{
    try {
        out->record = co_await std::move(task);
    } catch (const kp::ApiException &e) {
        out->error = e.message();
    } catch (const std::exception &e) {
        out->error = QString::fromUtf8(e.what());
    }
    out->done = true;
}

QStringList lessonFiles()
{
    return QDir(DownloadService::lessonsFolder()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class TestDownloadService : public QObject {
    Q_OBJECT

    std::unique_ptr<kp::test::NetFixture> net;
    kp::academy::AcademyServer *server = nullptr;
    kp::KeyValueStore *box = nullptr;
    std::unique_ptr<DownloadService> service;
    std::vector<QCoro::Task<>> running;

    QString address(const QString &path) const { return server->origin().toString() + path; }

    std::shared_ptr<Outcome> start(qint64 lessonId, const QString &path, const QString &kind = QStringLiteral("video"))
    {
        auto out = std::make_shared<Outcome>();
        running.push_back(track(service->download(7, QStringLiteral("Accounting"), kind, lessonId,
                                                  QStringLiteral("Lesson ") + QString::number(lessonId), address(path)),
                                out));
        return out;
    }

private slots:
    void init()
    {
        net = std::make_unique<kp::test::NetFixture>();
        net->signIn(QStringLiteral("session-token"));
        server = net->server.get();
        kp::ServiceRegistry::put(net->client.release());
        box = kp::KeyValueStore::open();
        service = std::make_unique<DownloadService>(box);
        service->onInit();
    }
    void cleanup()
    {
        for (QCoro::Task<> &task : running)
            QVERIFY(QTest::qWaitFor([&task] { return task.isReady(); }));
        running.clear();
        service.reset();
        kp::ServiceRegistry::resetForTests();
        kp::KeyValueStore::closeAll();
        net.reset();
    }

    void extension_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("m4a before a query") << "https://cdn.example/a/lesson.m4a?sig=x.y"
                                            << "video"
                                            << ".m4a";
        QTest::newRow("long extension, audio") << "https://cdn.example/stream.mpeg4"
                                               << "audio"
                                               << ".mp3";
        QTest::newRow("long extension, pdf") << "https://cdn.example/stream.mpeg4"
                                             << "pdf"
                                             << ".pdf";
        QTest::newRow("long extension, video") << "https://cdn.example/stream.mpeg4"
                                               << "video"
                                               << ".mp4";
        QTest::newRow("dot only in the host") << "https://cdn.io/v"
                                              << "video"
                                              << ".mp4";
        QTest::newRow("dot only in a folder") << "https://cdn.example/v1.2/file"
                                              << "audio"
                                              << ".mp3";
        QTest::newRow("name that is all extension") << "https://cdn.example/.mp4"
                                                    << "pdf"
                                                    << ".pdf";
        QTest::newRow("no letters after the dot") << "https://cdn.example/file."
                                                  << "video"
                                                  << ".mp4";
        QTest::newRow("encoded slash") << "https://cdn.example/a.m4a%2F..%2Fx"
                                       << "video"
                                       << ".mp4";
        QTest::newRow("upper case") << "https://cdn.example/Week1.PDF"
                                    << "video"
                                    << ".pdf";
    }
    void extension()
    {
        QFETCH(QString, url);
        QFETCH(QString, kind);
        QTEST(DownloadService::extensionFor(url, kind), "expected");
    }

    // The file lands under the lesson's name, with the session sent to the
    // academy; the record is kept, and a second download needs no request.
    void download_savesTheFileAndItsRecord()
    {
        server->on("GET", "/media/week1.m4a", Reply::text("sound bytes", 200, "audio/mp4"));
        QSignalSpy savedChanged(service.get(), &DownloadService::savedChanged);
        const DownloadedLesson record =
            await(service->download(7, QStringLiteral("Accounting"), QStringLiteral("audio"), 5,
                                    QStringLiteral("Week 1"), address("/media/week1.m4a")));
        const QString path = QDir(DownloadService::lessonsFolder()).filePath(QStringLiteral("lesson_5.m4a"));
        QCOMPARE(record.path, path);
        QCOMPARE(record.bytes, qint64(11));
        QCOMPARE(record.courseTitle, QStringLiteral("Accounting"));
        QCOMPARE(record.kind, QStringLiteral("audio"));
        QVERIFY(record.exists());
        QCOMPARE(server->requests().size(), 1);
        QCOMPARE(server->requests().at(0).header("Authorization"), QByteArray("Bearer session-token"));
        QVERIFY(service->has(5));
        QCOMPARE(service->pathFor(5), std::optional<QString>(path));
        QVERIFY(!service->progressOf(5));
        QVERIFY(!savedChanged.isEmpty());
        const Json stored = box->read(QStringLiteral("downloads"));
        QCOMPARE(stored.size(), size_t(1));
        QCOMPARE(stored.at(0)["lesson_id"], Json(5));
        QCOMPARE(stored.at(0)["path"], Json(path.toStdString()));

        const DownloadedLesson again =
            await(service->download(7, QString(), QStringLiteral("audio"), 5, QString(), address("/media/week1.m4a")));
        QCOMPARE(again.path, path);
        QCOMPARE(server->requests().size(), 1);
        QCOMPARE(service->saved().size(), 1);
        QCOMPARE(service->totalBytes(), qint64(11));
    }

    // The fraction moves only when the answer tells its length.
    void progress_data()
    {
        QTest::addColumn<bool>("sized");
        QTest::newRow("with a length") << true;
        QTest::newRow("without a length") << false;
    }
    void progress()
    {
        QFETCH(bool, sized);
        // Pieces further apart than the client's pace of progress reports.
        Reply reply =
            Reply::text(QByteArray(64 * 1024, 'v'), 200, "video/mp4").trickled(5, std::chrono::milliseconds(150));
        if (!sized)
            reply.withoutLength();
        server->on("GET", "/v.mp4", reply);
        QList<double> seen;
        QObject watching;
        connect(service.get(), &DownloadService::progressChanged, &watching, [&seen, this] {
            if (const std::optional<double> fraction = service->progressOf(3))
                seen.append(*fraction);
        });
        const auto out = start(3, "/v.mp4");
        // Set before anything was awaited.
        QCOMPARE(service->progressOf(3), std::optional<double>(0.0));
        QVERIFY(QTest::qWaitFor([&out] { return out->done; }));
        QCOMPARE(out->error, QString());
        QCOMPARE(out->record->bytes, qint64(64 * 1024));
        // Without a length the fraction stays 0 until the transfer ends.
        QCOMPARE(seen.first(), 0.0);
        const bool between = std::any_of(seen.begin(), seen.end(), [](double f) { return f > 0.0 && f < 1.0; });
        QCOMPARE(between, sized);
        if (!sized)
            QVERIFY(seen == QList<double>({0.0}) || seen == QList<double>({0.0, 1.0}));
        QVERIFY(!service->progressOf(3));
    }

    // A refused, broken or cancelled transfer keeps no file, no record and
    // no progress entry.
    void failure_keepsNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("not found") << "404";
        QTest::newRow("connection dropped") << "drop";
        QTest::newRow("cancelled") << "cancel";
    }
    void failure_keepsNothing()
    {
        QFETCH(QString, how);
        if (how == QLatin1String("404"))
            server->on("GET", "/v.mp4", Reply::text("gone", 404));
        else if (how == QLatin1String("drop"))
            server->on("GET", "/v.mp4", Reply::dropConnection());
        else
            server->on("GET", "/v.mp4", Reply::text("part", 200, "video/mp4").stalled());
        const auto out = start(4, "/v.mp4");
        if (how == QLatin1String("cancel")) {
            QVERIFY(QTest::qWaitFor([this] { return server->requests().size() == 1; }));
            service->cancel(4);
        }
        QVERIFY(QTest::qWaitFor([&out] { return out->done; }));
        QVERIFY(!out->record);
        QVERIFY(!out->error.isEmpty());
        QVERIFY(service->saved().isEmpty());
        QVERIFY(!service->has(4));
        QVERIFY(!service->progressOf(4));
        QVERIFY(lessonFiles().isEmpty());
        QVERIFY(box->read(QStringLiteral("downloads")).is_null());
    }

    // Two presses on one lesson: one transfer, both given its record.
    void secondDownloadOfALessonJoinsTheFirst()
    {
        server->on("GET", "/v.mp4", Reply::text("video", 200, "video/mp4"));
        server->hold();
        const auto first = start(6, "/v.mp4");
        const auto second = start(6, "/v.mp4");
        QVERIFY(QTest::qWaitFor([this] { return server->heldCount() == 1; }));
        server->release();
        QVERIFY(QTest::qWaitFor([&] { return first->done && second->done; }));
        QCOMPARE(server->requests().size(), 1);
        QVERIFY(first->record && second->record);
        QCOMPARE(second->record->path, first->record->path);
        QCOMPARE(service->saved().size(), 1);
    }

    // A cancel stops its own lesson only.
    void cancelReachesOnlyItsLesson()
    {
        server->on("GET", "/a.mp4", Reply::text("a", 200, "video/mp4").stalled());
        server->on("GET", "/b.mp4", Reply::text("b", 200, "video/mp4").stalled());
        const auto a = start(1, "/a.mp4");
        const auto b = start(2, "/b.mp4");
        QVERIFY(QTest::qWaitFor([this] { return server->requests().size() == 2; }));
        service->cancel(1);
        QVERIFY(QTest::qWaitFor([&a] { return a->done; }));
        QVERIFY(!a->record);
        QVERIFY(!b->done);
        QVERIFY(service->progressOf(2));
        QVERIFY(!service->progressOf(1));
        service->cancel(2);
        QVERIFY(QTest::qWaitFor([&b] { return b->done; }));
        QVERIFY(service->saved().isEmpty());
    }

    // Removing drops the records of a lesson whose file is gone; a new copy
    // replaces a stale record; neither remove nor clear deletes a file
    // outside the lessons folder, whatever the list names.
    void removeAndClear_stayInTheLessonsFolder()
    {
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath(QStringLiteral("notes.txt"));
        QFile keep(outside);
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("mine");
        keep.close();
        const QString gone = QDir(DownloadService::lessonsFolder()).filePath(QStringLiteral("lesson_9.mp4"));
        box->write(QStringLiteral("downloads"),
                   Json::array({Json{{"lesson_id", 8}, {"path", outside.toStdString()}},
                                Json{{"lesson_id", 11}, {"path", outside.toStdString()}},
                                Json{{"lesson_id", 9}, {"path", gone.toStdString()}},
                                Json{{"lesson_id", 5}, {"path", "/nowhere/lesson_5.mp4"}}}));
        service = std::make_unique<DownloadService>(box);
        service->onInit();
        QCOMPARE(service->saved().size(), 4);

        QVERIFY(service->remove(5));
        QVERIFY(service->remove(8));
        QCOMPARE(service->saved().size(), 2);
        QVERIFY(QFile::exists(outside));
        QCOMPARE(box->read(QStringLiteral("downloads")).size(), size_t(2));

        server->on("GET", "/v.mp4", Reply::text("video", 200, "video/mp4"));
        await(service->download(7, QString(), QStringLiteral("video"), 9, QString(), address("/v.mp4")));
        await(service->download(7, QString(), QStringLiteral("video"), 10, QString(), address("/v.mp4")));
        QCOMPARE(server->requests().size(), 2);
        QStringList paths;
        for (const DownloadedLesson &lesson : service->saved())
            paths << QString::number(lesson.lessonId) + QLatin1Char(':') + QFileInfo(lesson.path).fileName();
        QCOMPARE(paths, (QStringList{"10:lesson_10.mp4", "9:lesson_9.mp4", "11:notes.txt"}));

        QVERIFY(service->clear());
        QVERIFY(service->saved().isEmpty());
        QVERIFY(lessonFiles().isEmpty());
        QVERIFY(QFile::exists(outside));
        QCOMPARE(box->read(QStringLiteral("downloads")), Json::array());
    }

    // Offline copies forbidden: nothing is fetched and nothing is found.
    void forbidden_fetchesNothing()
    {
        const QString file = QDir(DownloadService::lessonsFolder()).filePath(QStringLiteral("lesson_2.mp4"));
        QVERIFY(QDir().mkpath(DownloadService::lessonsFolder()));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        box->write(QStringLiteral("downloads"), Json::array({Json{{"lesson_id", 2}, {"path", file.toStdString()}}}));
        box->write(QStringLiteral("config"), Json{{"protection", {{"offline_downloads", false}}}});
        auto *auth = kp::ServiceRegistry::put(new kp::AuthService(net->storage.get()));
        auth->onInit();
        service = std::make_unique<DownloadService>(box);
        service->onInit();
        QVERIFY(!service->has(2));
        QVERIFY(!service->pathFor(2));
        bool refused = false;
        try {
            await(service->download(7, QString(), QStringLiteral("video"), 3, QString(), address("/v.mp4")));
        } catch (const kp::OfflineNotAllowed &e) {
            refused = QByteArray(e.what()) == "offline_downloads_disabled";
        }
        QVERIFY(refused);
        QVERIFY(server->requests().isEmpty());
    }

    // What a run stopped mid-download left is swept; lesson files stay.
    void sweep_removesLeftoverTemporaries()
    {
        const QDir folder(DownloadService::lessonsFolder());
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        for (const QString &name : {QStringLiteral("lesson_3.mp4"), QStringLiteral("lesson_4.mp4.aB12cD"),
                                    QStringLiteral(".qt_temp.lesson_5.pdf")}) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(DownloadService::sweepTemporaries(), 2);
        QCOMPARE(lessonFiles(), QStringList{QStringLiteral("lesson_3.mp4")});
    }
};

QTEST_GUILESS_MAIN(TestDownloadService)
#include "tst_download_service.moc"
