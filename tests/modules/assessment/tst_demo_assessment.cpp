// The demo academy's assignments through the real repository, in both
// languages: one in every state the screen draws, a submission kept as sent,
// and the brief a PDF served without sign-in.
#include "core/network/api_client.h"
#include "core/network/api_exception.h"
#include "data/models/assignment.h"
#include "data/models/student_progress.h"
#include "data/repositories/instructor_repository.h"
#include "data/repositories/learning_grades_repository.h"
#include "data/repositories/learning_repository.h"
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

// Drives the demo academy's assignments, grades, results and learner progress through the
// repositories, as the learner and as the instructor. Each test starts with a new DemoSession and
// signs in by itself; a test that needs both roles signs in again within the same session, and
// what the first account sent is still there for the second. Refusals are checked by their HTTP
// status, and after a refused submission the data is read back to show that nothing changed. PDFs
// are fetched with a bare network manager, outside the repositories.
class TestDemoAssessment : public QObject {
    Q_OBJECT
    std::unique_ptr<kp::test::DemoSession> s;
    // Built with the test object, before init() has made the first session, and then used across
    // all of them. It therefore cannot depend on a session existing when it is constructed.
    kp::LearningRepository repository;

    void signIn(const char *email, const char *language) { s->signIn(email, language); }

private slots:
    void init() { s = std::make_unique<kp::test::DemoSession>(); }
    void cleanup() { s.reset(); }

    void signedOutIsRefused()
    {
        // A failure that carries no HTTP status becomes 0 here, so it fails the comparison instead
        // of passing for a 401.
        QCOMPARE(awaitFailure<ApiException>(repository.assignment(804)).statusCode().value_or(0), 401);
    }

    void everyState_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("ar") << "ar";
        QTest::newRow("en") << "en";
    }
    void everyState()
    {
        QFETCH(QString, language);
        signIn(kp::academy::DemoAcademy::kDemoEmail, qPrintable(language));
        // One assignment can add several states. One that is overdue with nothing sent and no late
        // work allowed adds "none" and "overdue", and "final" too if it cannot be submitted. The
        // ten together must cover the list below.
        QSet<QString> states;
        for (qint64 id = 801; id <= 810; ++id) {
            const kp::Assignment a = await(repository.assignment(id));
            QVERIFY2(!a.title.isEmpty() && a.maxMarks > 0, qPrintable(QString::number(id)));
            const bool arabicTitle = a.title.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]")));
            // Works in both directions: an Arabic title must hold a letter from U+0600 to U+06FF,
            // and an English one must hold none.
            QCOMPARE(arabicTitle, language == QLatin1String("ar"));
            if (!a.submission)
                states << QStringLiteral("none");
            else if (a.submission->status == QLatin1String("reviewed"))
                states << (a.submission->marksObtained == 7.6 && a.maxMarks == 10 ? QStringLiteral("graded 7.6/10")
                                                                                  : QStringLiteral("graded"));
            else if (a.submission->status == QLatin1String("rejected"))
                states << QStringLiteral("returned");
            else
                states << (a.submission->attempt > 1 ? QStringLiteral("resubmitted") : QStringLiteral("submitted"));
            // Added on top of the state above, not instead of it; an overdue assignment that has a
            // submission is not counted here.
            if (a.isOverdue && !a.submission)
                states << (a.allowLateSubmission ? QStringLiteral("overdue, late") : QStringLiteral("overdue"));
            if (a.submissionTypes == QStringList{QStringLiteral("text")})
                states << QStringLiteral("text only");
            if (a.submissionTypes == QStringList{QStringLiteral("file")})
                states << QStringLiteral("file only");
            if (!a.canSubmit)
                states << QStringLiteral("final");
        }
        for (const char *state : {"none", "submitted", "resubmitted", "graded 7.6/10", "returned", "overdue",
                                  "overdue, late", "text only", "file only", "final"})
            QVERIFY2(states.contains(QLatin1String(state)), state);
    }

    // What the learner sends is what the assignment then shows.
    void submissionIsKept()
    {
        signIn(kp::academy::DemoAcademy::kDemoEmail, "en");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drivers.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4") > 0);
        // Closing flushes the bytes to disk, so the upload that follows reads the whole file.
        file.close();
        const kp::Submission sent =
            await(repository.submitAssignment(804, path, QStringLiteral("Patient visits"), std::nullopt));
        QCOMPARE(sent.status, QStringLiteral("submitted"));
        const kp::Assignment a = await(repository.assignment(804));
        QVERIFY(a.submission);
        QCOMPARE(a.submission->submissionText.value_or(QString()), QStringLiteral("Patient visits"));
        // The stored URL keeps the name of the uploaded file, so the last part of the path matters
        // here.
        QVERIFY(a.submission->fileUrl.value_or(QString()).endsWith(QLatin1String("/drivers.pdf")));
        // No link was sent with the file and the text, so the link field must stay empty and not
        // take over the file's URL.
        QVERIFY(!a.submission->submissionUrl);
        // Past the deadline without late work: refused, and nothing changes.
        const auto late = awaitFailure<ApiException>(
            repository.submitAssignment(808, std::nullopt, QStringLiteral("Late"), std::nullopt));
        QCOMPARE(late.statusCode().value_or(0), 422);
        QVERIFY(!await(repository.assignment(808)).submission);
    }

    // The learner sends, the instructor grades 7.5, the learner sees it.
    void gradedByTheInstructor()
    {
        // Three sign-ins share one session: the learner submits, the instructor grades, the
        // learner reads the mark. Their order is the test, since each step needs what the one
        // before it left in the academy.
        signIn(kp::academy::DemoAcademy::kDemoEmail, "en");
        await(repository.submitAssignment(804, std::nullopt, QStringLiteral("Visits per doctor"), std::nullopt));
        kp::InstructorRepository instructor;
        // Still signed in as the learner here, so the instructor's list is refused for the role
        // (403), not for a missing sign-in (401).
        QCOMPARE(
            awaitFailure<ApiException>(instructor.submissions(QStringLiteral("submitted"))).statusCode().value_or(0),
            403);

        signIn(kp::academy::DemoAcademy::kInstructorEmail, "en");
        QSet<QString> statuses;
        // The loop variable hides the session member of the same name until the loop ends.
        for (const kp::Submission &s : await(instructor.submissions(QStringLiteral("all"))).items)
            statuses << s.status;
        // The sets must be equal, so a fourth status in the demo data would fail as surely as a
        // missing one.
        QCOMPARE(statuses, (QSet<QString>{"submitted", "reviewed", "rejected"}));
        // Kept in a named list because the iterator found below points into it and is used until
        // the grade is sent.
        const QList<kp::Submission> waiting = await(instructor.submissions(QStringLiteral("submitted"))).items;
        // The submission is recognised by its text, which therefore has to differ from the texts
        // already in the demo data.
        const auto mine = std::find_if(waiting.begin(), waiting.end(), [](const kp::Submission &s) {
            return s.submissionText == QStringLiteral("Visits per doctor");
        });
        QVERIFY(mine != waiting.end());
        QVERIFY(mine->student && mine->assignment);
        // The assignment is out of 20, as the "7.5/20" further down shows, so 21 is just over the
        // limit. The refusal must leave the submission open for the valid grade that follows.
        QCOMPARE(awaitFailure<ApiException>(instructor.grade(mine->id, std::nullopt, 21)).statusCode().value_or(0),
                 422);
        await(instructor.grade(mine->id, QStringLiteral("Sound drivers"), 7.5));

        signIn(kp::academy::DemoAcademy::kDemoEmail, "en");
        const kp::Assignment a = await(repository.assignment(804));
        QCOMPARE(a.submission->status, QStringLiteral("reviewed"));
        QCOMPARE(a.submission->marksObtained.value_or(0), 7.5);
        QCOMPARE(a.submission->feedback.value_or(QString()), QStringLiteral("Sound drivers"));
        // The learner's grades follow.
        const QList<kp::MyCourseGrades> grades = await(kp::LearningGradesRepository().mine());
        QVERIFY(!grades.isEmpty());
        const kp::MyCourseGrades &cost = grades.first();
        // Columns and cells are parallel lists: cell i belongs to column i. The loop below indexes
        // both with one counter, so equal lengths have to be established first.
        QCOMPARE(cost.columns.size(), cost.cells.size());
        bool seen = false;
        // The score is matched as the text shown to the learner, mark and maximum together, and
        // one matching cell is enough.
        for (qsizetype i = 0; i < cost.columns.size(); ++i)
            seen |=
                cost.cells.at(i).state == QLatin1String("graded") && cost.cells.at(i).score == QStringLiteral("7.5/20");
        QVERIFY(seen);
    }

    void resultsAndMarksheet_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("ar") << "ar";
        QTest::newRow("en") << "en";
    }
    void resultsAndMarksheet()
    {
        QFETCH(QString, language);
        signIn(kp::academy::DemoAcademy::kDemoEmail, qPrintable(language));
        kp::LearningGradesRepository grades;
        const QList<kp::MyResult> results = await(grades.results());
        QCOMPARE(results.size(), 3);
        // The detail is asked for by an id taken from the list, and the equal titles show that
        // both describe the same result.
        const kp::MyResult first = await(grades.result(results.first().id));
        QCOMPARE(first.title, results.first().title);
        QVERIFY(!first.marks.isEmpty());
        QCOMPARE(awaitFailure<ApiException>(grades.result(1)).statusCode().value_or(0), 404);
        // The system's viewer carries no token.
        QNetworkAccessManager network;
        // The manager is the reply's parent. Declared later, the reply is destroyed first and
        // leaves its parent in time; the other order would delete it twice.
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(first.marksheetUrl))));
        // Runs the event loop while waiting, for ten seconds at most; without it the reply could
        // not finish.
        QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 10000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QVERIFY(reply->readAll().startsWith("%PDF"));
    }

    // The instructor's learners: two pages, a search by name in either
    // language or by e-mail, a status filter, and each row's detail.
    void studentProgress_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name"); // a learner's name in that language
        QTest::newRow("en") << "en"
                            << "Lina";
        QTest::newRow("ar") << "ar"
                            << "لينا";
    }
    void studentProgress()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        signIn(kp::academy::DemoAcademy::kInstructorEmail, qPrintable(language));
        kp::InstructorRepository instructor;
        // No course, an empty search and no status: the unfiltered first page, against which the
        // filtered ones are measured.
        const kp::ProgressPage first = await(instructor.progress(std::nullopt, 1, QString(), std::nullopt));
        QCOMPARE(first.pagination.lastPage, 2);
        QCOMPARE(first.courses.size(), 3);
        const kp::ProgressSummary &sum = first.summary;
        // Every learner row falls under exactly one of the three statuses, so their counts add up
        // to the total.
        QCOMPARE(sum.notStarted + sum.inProgress + sum.completed, sum.total);
        QVERIFY(sum.notStarted > 0 && sum.inProgress > 0 && sum.completed > 0);
        const kp::ProgressPage second = await(instructor.progress(std::nullopt, 2, QString(), std::nullopt));
        // The summary covers both pages, not just the one it came with.
        QCOMPARE(first.rows.size() + second.rows.size(), qsizetype(sum.total));
        // Three ways to find one learner: the name in the signed-in language, the start of the
        // e-mail address, and the Latin name, which must work in Arabic too. In the English row
        // the first and the last are the same text.
        for (const QString &q : {name, QStringLiteral("lina."), QStringLiteral("Lina")}) {
            const kp::ProgressPage found = await(instructor.progress(std::nullopt, 1, q, std::nullopt));
            QVERIFY2(!found.rows.isEmpty(), qPrintable(q));
            // A search that was ignored would return the full first page, so the result has to be
            // smaller.
            QVERIFY(found.rows.size() < first.rows.size());
        }
        const kp::ProgressPage done =
            await(instructor.progress(qint64(104), 1, QString(), QStringLiteral("completed")));
        QVERIFY(!done.rows.isEmpty());
        // Both filters must hold at once. The course is checked by title against the first in the
        // list, so course 104 has to stay first there.
        for (const kp::ProgressRow &r : done.rows)
            QVERIFY(r.status == QLatin1String("completed") && r.courseTitle == first.courses.first().title);
        const kp::ProgressDetail detail = await(instructor.progressDetail(done.rows.first().id));
        QCOMPARE(detail.row.id, done.rows.first().id);
        // A completed learner has done every lesson. The check for more than zero that follows
        // keeps an empty course from passing as 0 of 0.
        QCOMPARE(detail.lessonsDone(), detail.lessonsTotal());
        QVERIFY(detail.lessonsTotal() > 0 && !detail.quizzes.isEmpty() && !detail.assignments.isEmpty());
        QCOMPARE(awaitFailure<ApiException>(instructor.progressDetail(1)).statusCode().value_or(0), 404);
    }

    void briefIsAPdfWithoutSignIn()
    {
        signIn(kp::academy::DemoAcademy::kDemoEmail, "en");
        const kp::Assignment a = await(repository.assignment(801));
        // QVERIFY leaves the test when there is no URL, so the dereference below is reached only
        // with a value.
        QVERIFY(a.fileUrl);
        QNetworkAccessManager network;
        // The learner is signed in, but a request built by hand carries no token, so the file has
        // to be served without one.
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(*a.fileUrl))));
        QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 10000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QVERIFY(reply->readAll().startsWith("%PDF"));
    }
};

QTEST_MAIN(TestDemoAssessment)
#include "tst_demo_assessment.moc"
