// The demo academy's player course walked through the player's controller
// in both languages: it opens where the learner left off, a note, a
// bookmark and completions up to the certificate keep their state when the
// player opens again.
#include "services/session_fixture.h"

#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "modules/learning/player_controller.h"
#include "services/download_service.h"

#include <QFileInfo>
#include <QNetworkReply>
#include <QPdfDocument>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using kp::academy::DemoAcademy;
using kp::test::await;

// Runs the player's controller against a demo academy on the fixture's server, always with course
// 104 and the signed-in demo learner. Demo sets the language, signs in and adds the player's
// route; open() then pushes the player and waits until both course and lesson are loaded, and
// leave() goes back so that a later open() starts afresh. The tests cover progress through the
// whole course, media served in ranges, copies saved for offline use and the PDF handout. Lesson
// ids and counts are the academy's seeded data and must change together with it.
class TestDemoPlayer : public QObject {
    Q_OBJECT

    struct Demo : session::Fixture {
        DemoAcademy academy{server()};
        explicit Demo(const char *language)
        {
            // Set before the sign-in and before the player asks for anything, so the titles
            // compared in walk() come in this language.
            await(storage->setLocale(QString::fromLatin1(language)));
            addAuth();
            kp::AuthRepository repository;
            await(auth->signIn(await(repository.login(QString::fromLatin1(DemoAcademy::kDemoEmail),
                                                      QString::fromLatin1(DemoAcademy::kDemoPassword)))));
            router->addRoute(QStringLiteral("/player"), QUrl(QStringLiteral("qrc:/none/Screen.qml")),
                             &kp::makePlayerController);
        }
        // The argument is wrapped as a qint64, the type course ids have here. Course and lesson
        // have separate loading flags, and both must be down before a test reads the current
        // lesson. The result is null on a wrong controller type or after ten seconds.
        kp::PlayerController *open()
        {
            router->open(QStringLiteral("/player"), QVariant::fromValue(qint64(104)));
            auto *c = qobject_cast<kp::PlayerController *>(router->currentController());
            return c && QTest::qWaitFor([c] { return !c->isLoading() && !c->isLessonLoading(); }, 10000) ? c : nullptr;
        }
        // Goes back until only the bottom route is left. A test then takes its controller from
        // open() again and no longer uses the earlier pointer.
        void leave()
        {
            while (router->depth() > 1)
                router->back();
        }
    };

private slots:
    void walk_data()
    {
        // The language is a QByteArray because Demo takes a const char pointer, which constData()
        // supplies without a conversion.
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("firstLesson");
        QTest::newRow("ar") << QByteArray("ar") << QStringLiteral("محاسبة التكاليف")
                            << QStringLiteral("التكاليف الثابتة والمتغيرة");
        QTest::newRow("en") << QByteArray("en") << QStringLiteral("Cost Accounting")
                            << QStringLiteral("Fixed and variable costs");
    }

    void walk()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, course);
        QFETCH(QString, firstLesson);
        Demo d(language.constData());
        auto *c = d.open();
        QVERIFY(c);
        QCOMPARE(c->errorText(), QString());
        QCOMPARE(c->course()->title, course);
        QCOMPARE(c->sections().size(), 4);
        QCOMPARE(c->totalLessons(), 10);
        QCOMPARE(c->completedLessons(), 1);
        QCOMPARE(c->quizzes().size(), 3);
        QCOMPARE(c->assignments().size(), 5);
        QCOMPARE(c->currentLesson()->title, firstLesson);
        // The player resumes on a lesson that is already completed, so the starting point is where
        // the learner left off and not the first unfinished lesson.
        QVERIFY(c->currentLesson()->isCompleted);
        QCOMPARE(c->notes().size(), 1);

        // The embedded video's address expires: renewed a minute before.
        await(c->open(515));
        QVERIFY(c->currentLesson()->video && c->currentLesson()->video->embedUrl);
        QVERIFY(c->currentLesson()->video->embedUrl->contains(QStringLiteral("expires=")));
        // The upper bound of 840 seconds plus the minute kept in reserve makes 900, a quarter of
        // an hour. The lower bound leaves 40 seconds for a slow run.
        QVERIFY(c->pendingRenewalSeconds() && *c->pendingRenewalSeconds() > 800 && *c->pendingRenewalSeconds() <= 840);
        // Taken a second early so that a creation time cut to whole seconds still passes: a note
        // written at 5.7 s and stamped 5 s is later than 4.7 s.
        const QDateTime beforeNote = QDateTime::currentDateTimeUtc().addSecs(-1);
        await(c->addNote(QStringLiteral("Contribution margin first")));
        await(c->toggleBookmark());
        QVERIFY(c->currentLesson()->isBookmarked);

        // Completion moves on to the next lesson, up to the certificate.
        for (qint64 id : {515, 516, 517, 541, 542, 543, 544, 518, 519}) {
            // The ids follow the order of the course, not of the numbers: 517 leads to 541, and
            // 544 leads to 518. The first was opened by hand above; each later one must have been
            // reached by the complete() before it.
            QCOMPARE(c->currentLesson()->id, id);
            await(c->complete());
            // The next lesson loads on its own after complete() is done, so the loop waits for it
            // before comparing the next id.
            QVERIFY(QTest::qWaitFor([c] { return !c->isLessonLoading() && !c->isLoading(); }, 10000));
        }
        // Nothing follows 519, so the player stays there. The nine lessons completed here and the
        // one done before make all ten, which is 100 percent.
        QVERIFY(QTest::qWaitFor([c] { return c->progress() == 100 && c->currentLesson()->id == 519; }, 10000));
        // The certificate is waited for separately, since it need not be there at the moment
        // progress reaches 100.
        QVERIFY(QTest::qWaitFor([c] { return c->certificate() && !c->certificate()->isEmpty(); }, 10000));
        QCOMPARE(c->completedLessons(), 10);

        // Open again: the server kept it all, and the player resumes at the last lesson.
        d.leave();
        auto *again = d.open();
        QVERIFY(again);
        QCOMPARE(again->currentLesson()->id, qint64(519));
        QCOMPARE(again->completedLessons(), 10);
        await(again->open(515));
        QVERIFY(again->currentLesson()->isBookmarked);
        // The seeded note and the one added above, newest first: first() is the new note and
        // last() the seeded one.
        QCOMPARE(again->notes().size(), 2);
        QCOMPARE(again->notes().first().text, QStringLiteral("Contribution margin first"));
        // Dated when it was written, the seeded one earlier.
        QVERIFY(again->notes().first().createdAt && *again->notes().first().createdAt >= beforeNote);
        QVERIFY(again->notes().last().createdAt && *again->notes().last().createdAt < beforeNote);
    }

    // The last section's direct videos come from the academy itself, by byte
    // ranges, and only with the learner's token.
    void media_data()
    {
        QTest::addColumn<qint64>("lesson");
        QTest::addColumn<bool>("hls");
        QTest::addColumn<QByteArray>("starts"); // the file's first bytes
        // With no first bytes given, media() checks only the status and the length for this row.
        QTest::newRow("mp4") << qint64(518) << false << QByteArray();
        QTest::newRow("hls") << qint64(519) << true << QByteArray("#EXTM3U");
    }
    void media()
    {
        QFETCH(qint64, lesson);
        QFETCH(bool, hls);
        QFETCH(QByteArray, starts);
        Demo d("en");
        auto *c = d.open();
        QVERIFY(c);
        await(c->open(lesson));
        const auto &video = c->currentLesson()->video;
        QVERIFY(video && video->isDirect);
        QCOMPARE(video->hls, hls);
        const QUrl url(video->url);
        QVERIFY2(d.client->targetsBackend(url), qPrintable(video->url));

        // Asks for one byte range of the lesson's address and gives the finished reply, or null
        // after ten seconds. The reply is handed to the client as its parent, so it is freed with
        // the client and the test need not delete it.
        const auto fetch = [&](const QByteArray &range) {
            QNetworkReply *reply = d.client->getMedia(url, {{"Range", range}});
            reply->setParent(d.client);
            return QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000) ? reply : nullptr;
        };
        // Both ends of a byte range count, so 0-6 is seven bytes, exactly the length of "#EXTM3U".
        // Status 206 shows that the server answered with the part and not the whole file.
        QNetworkReply *part = fetch("bytes=0-6");
        QVERIFY(part);
        QCOMPARE(part->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 206);
        const QByteArray head = part->readAll();
        QCOMPARE(head.size(), 7);
        if (!starts.isEmpty())
            QCOMPARE(head, starts);

        // Only the stored token changes; address and range stay the same, so the 401 shows that
        // the address alone does not open the video.
        await(d.storage->setToken(QString()));
        QNetworkReply *refused = fetch("bytes=0-6");
        QVERIFY(refused);
        QCOMPARE(refused->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
    }

    // Lessons with a file to keep: saved from the academy, then played from
    // the copy.
    void savedLessons_data()
    {
        QTest::addColumn<qint64>("lesson");
        QTest::newRow("an audio lesson's file") << qint64(542);
        QTest::newRow("an embedded video's file") << qint64(515);
        QTest::newRow("a direct video") << qint64(518);
    }
    void savedLessons()
    {
        QFETCH(qint64, lesson);
        Demo d("en");
        // Registered and initialised before the player opens, so the service is in place when the
        // controller is asked for the offline state.
        kp::ServiceRegistry::put(new kp::DownloadService(d.storage->container()))->onInit();
        auto *c = d.open();
        QVERIFY(c);
        await(c->open(lesson));
        QCOMPARE(c->offlineState(), QStringLiteral("absent"));
        await(c->saveOffline());
        QCOMPARE(c->offlineState(), QStringLiteral("saved"));
        const kp::LessonMedia media = c->media();
        QVERIFY(media.isFile);
        // The key is the letter o and the lesson id, for example o518.
        QCOMPARE(media.key, QStringLiteral("o") + QString::number(lesson));
        // All three lessons, the audio one included, are served the same demo file, so one size
        // fits every row. The sizes are compared, not the contents.
        QCOMPARE(QFileInfo(media.source).size(), QFileInfo(QStringLiteral(KP_DEMO_MEDIA "/lesson.mp4")).size());
    }

    // The PDF lesson and the budget lesson's slides are the academy's own
    // 50-page handout, a PDF only the signed-in learner gets.
    void handout_data()
    {
        QTest::addColumn<qint64>("lesson");
        QTest::newRow("the PDF lesson") << qint64(516);
        QTest::newRow("the slides") << qint64(541);
    }
    void handout()
    {
        QFETCH(qint64, lesson);
        Demo d("ar");
        auto *c = d.open();
        QVERIFY(c);
        await(c->open(lesson));
        const kp::Lesson &open = *c->currentLesson();
        // Starts from the lesson's own file; a resource marked PDF replaces it, which is how the
        // slides are found. One test body thus serves both rows.
        QString address = open.fileUrl.value_or(QString());
        for (const auto &resource : open.resources)
            if (resource.fileType == std::optional<QString>(QStringLiteral("PDF")))
                address = resource.url.value_or(QString());
        QVERIFY2(d.client->targetsBackend(QUrl(address)), qPrintable(address));

        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("handout.pdf"));
        await(d.client->download(address, file));
        // Declared after the temporary folder, so the document is destroyed first and has let go
        // of the file when the folder is removed.
        QPdfDocument document;
        QCOMPARE(document.load(file), QPdfDocument::Error::None);
        QCOMPARE(document.pageCount(), 50);
        // Loading the PDF reads the local copy and sends nothing, so the last request the server
        // saw is the download.
        QCOMPARE(d.server().requests().last().header("Authorization").isEmpty(), false);

        await(d.storage->setToken(QString()));
        const auto refused = kp::test::awaitFailure<kp::ApiException>(d.client->download(address, file));
        QCOMPARE(refused.statusCode(), std::optional<int>(401));
    }
};

QTEST_MAIN(TestDemoPlayer)
#include "tst_demo_player.moc"
