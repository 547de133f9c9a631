// The demo academy's course builder through the real repository, in both
// languages: the Arabic choices, courses in every approval state with their
// covers, course 301's three sections with lessons of every kind, and saves
// that answer the saved course, a cover and a lesson file kept as sent.
#include "core/network/api_client.h"
#include "core/network/api_exception.h"
#include "data/repositories/course_builder_repository.h"
#include "data/repositories/instructor_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/service_registry.h"
#include "support/demo_session.h"

#include <QNetworkReply>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using kp::ApiException;
using kp::test::await;
using kp::test::awaitFailure;
using Json = nlohmann::ordered_json;

// Reads courses through the builder repository, then saves to them and reads them again to see
// what was kept. Uploads are real files written into a temporary folder that lasts as long as the
// test object, while the session is new for each test.
class TestDemoInstructor : public QObject {
    Q_OBJECT
    std::unique_ptr<kp::test::DemoSession> s;
    kp::CourseBuilderRepository repository;
    QTemporaryDir files;

    void signIn(const char *email, const char *language) { s->signIn(email, language); }
    // Writes the bytes and returns the path for an upload. The QFile closes when it goes out of
    // scope, so the data is on disk before the caller passes the path on. A second call with the
    // same name replaces the first file.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = files.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
        return path;
    }

private slots:
    void init() { s = std::make_unique<kp::test::DemoSession>(); }
    void cleanup() { s.reset(); }

    void onlyTheInstructor()
    {
        // Asked before any sign-in, hence 401; the learner below is signed in and gets 403.
        QCOMPARE(awaitFailure<ApiException>(repository.options()).statusCode().value_or(0), 401);
        signIn(kp::academy::DemoAcademy::kDemoEmail, "en");
        QCOMPARE(awaitFailure<ApiException>(repository.course(301)).statusCode().value_or(0), 403);
    }

    void coursesInEveryState_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("ar") << "ar";
        QTest::newRow("en") << "en";
    }
    void coursesInEveryState()
    {
        QFETCH(QString, language);
        const bool ar = language == QLatin1String("ar");
        signIn(kp::academy::DemoAcademy::kInstructorEmail, qPrintable(language));
        const QRegularExpression arabic(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
        const kp::BuilderOptions options = await(repository.options());
        QVERIFY(options.canCreate);
        QVERIFY(options.categories.size() >= 3 && options.levels.size() == 3);
        // The comparison holds in both directions, so English choices with Arabic letters fail as
        // well.
        QCOMPARE(options.categories.first().name.contains(arabic), ar);

        QSet<QString> states;
        bool coInstructor = false;
        bool locked = false;
        // A fixed list of ids, each fetched on its own, since the builder opens one course at a
        // time. Between them they must cover all four approval states, a co-instructor's course
        // and a locked one.
        for (qint64 id : {104, 101, 301, 302, 303, 304, 305}) {
            const kp::BuilderCourse c = await(repository.course(id));
            QCOMPARE(c.id, id);
            QCOMPARE(c.title.contains(arabic), ar);
            states << c.approvalStatus;
            coInstructor = coInstructor || !c.isPrimaryInstructor;
            locked = locked || c.publishLocked;
            // Course 305 is the only one of these without a cover, so the empty cover case stays
            // in the demo content.
            QCOMPARE(c.hasThumbnail, id != 305);
        }
        QCOMPARE(states, (QSet<QString>{"approved", "draft", "pending", "rejected"}));
        QVERIFY(coInstructor && locked);

        const kp::BuilderCourse vat = await(repository.course(301));
        QCOMPARE(vat.title, ar ? QStringLiteral("ضريبة القيمة المضافة عمليًا") : QStringLiteral("VAT in Practice"));
        QCOMPARE(vat.sections.size(), 3);
        QSet<QString> kinds;
        int advanced = 0;
        // Inside this loop s is a section and hides the session member of the same name.
        for (const kp::BuilderSection &s : vat.sections)
            for (const kp::BuilderLesson &l : s.lessons) {
                kinds << l.lessonType;
                advanced += l.advanced ? 1 : 0;
            }
        // Each lesson kind has to occur somewhere in the three sections and no other kind may;
        // their order and number do not matter.
        QCOMPARE(kinds, (QSet<QString>{"video", "text", "pdf", "audio", "file", "scorm", "live"}));
        QVERIFY(advanced >= 1);
    }

    // A new course with a cover answers the saved course, whose cover is
    // the bytes sent; a lesson's file is kept and the lesson says so.
    void savesKeepWhatWasSent()
    {
        // English, because the refusal at the end is compared word for word.
        signIn(kp::academy::DemoAcademy::kInstructorEmail, "en");
        // The eight-byte PNG signature followed by 500 filler bytes, 508 in all. It is not a
        // picture that can be drawn, but the test only compares bytes.
        const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(500, 'x');
        // Values are sent as a form would send them: the price as text, an empty discount, and the
        // outcomes as one text with a line for each.
        const Json fields = {{"title", "Payroll basics"},
                             {"category_id", 2},
                             {"level_id", 1},
                             {"short_description", "Salaries"},
                             {"description", "<p>A &amp; B</p>"},
                             {"outcomes", "Run payroll\nFile returns"},
                             {"course_type", "paid"},
                             {"price", "75"},
                             {"discount_price", ""}};
        // No id means a new course; further down, passing 304 saves an existing one.
        const kp::BuilderCourse created =
            await(repository.saveCourse(std::nullopt, fields, file(QStringLiteral("cover.png"), png)));
        // 305 is the highest course id the tests above read, so a new course must come after it.
        QVERIFY(created.id > 305);
        QCOMPARE(created.title, QStringLiteral("Payroll basics"));
        QCOMPARE(created.price, 75.0);
        // The single text sent comes back as a list, split at the line break.
        QCOMPARE(created.outcomes, (QStringList{"Run payroll", "File returns"}));
        QVERIFY(created.hasThumbnail);
        QNetworkAccessManager http;
        // Fetched with a plain network manager, as a client would load the picture from its
        // address. The reply is declared after the manager and is therefore destroyed before it.
        std::unique_ptr<QNetworkReply> cover(http.get(QNetworkRequest(QUrl(created.thumbnailText()))));
        QVERIFY(QTest::qWaitFor([&] { return cover->isFinished(); }, 10000));
        QCOMPARE(cover->readAll(), png);
        // Read again by id, so this checks what was stored and not just the answer to the save.
        // The markup and the escaped ampersand must come back unchanged.
        QCOMPARE(await(repository.course(created.id)).description.value_or(QString()),
                 QStringLiteral("<p>A &amp; B</p>"));
        // The new course is on the dashboard's list, a draft to build on.
        bool listed = false;
        for (const kp::Course &c : await(kp::InstructorRepository().courses()))
            listed = listed || (c.id == created.id && c.title == QStringLiteral("Payroll basics"));
        QVERIFY(listed);

        // A co-instructor's save leaves the price alone.
        await(repository.saveCourse(
            304, {{"title", "Audit"}, {"category_id", 4}, {"level_id", 2}, {"course_type", "free"}, {"price", "0"}}));
        // The save asked for a free course at price 0 and the stored 180 stays.
        QCOMPARE(await(repository.course(304)).price, 180.0);

        // 200 * 1024 = 204800 bytes, far larger than the cover, so the upload is tried with a
        // sizeable body too.
        const QByteArray video(200 * 1024, 'v');
        const Json lesson = {{"title", "Payslips"},
                             {"lesson_type", "video"},
                             {"duration", 9},
                             {"is_preview", "0"},
                             {"video_source", "local"}};
        // There is a file but no lesson id, so this adds a lesson to section 3012.
        await(repository.saveLesson(lesson, file(QStringLiteral("payslips.mp4"), video), std::nullopt, 3012));
        const kp::BuilderCourse vat = await(repository.course(301));
        // Section 3012 is the second of course 301, and a new lesson goes to its end. The
        // reference points into vat, which must outlive it.
        const kp::BuilderLesson &added = vat.sections.at(1).lessons.last();
        QCOMPARE(added.title, QStringLiteral("Payslips"));
        QVERIFY(added.hasFile);
        // A local lesson without any file is refused under its field.
        const auto refused = awaitFailure<ApiException>(repository.saveLesson(
            {{"title", "Empty"}, {"lesson_type", "pdf"}, {"video_source", "local"}}, std::nullopt, std::nullopt, 3013));
        QCOMPARE(refused.statusCode().value_or(0), 422);
        // The first error is the text a form would show, so its wording is part of what is
        // checked.
        QCOMPARE(refused.firstError(), QStringLiteral("Choose a file to upload."));
    }
};

QTEST_MAIN(TestDemoInstructor)
#include "tst_demo_instructor.moc"
