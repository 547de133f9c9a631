// The quiz, exam, assignment, certificate and grade calls on the wire.
#include "data/models/assignment.h"
#include "data/models/quiz.h"
#include "data/repositories/instructor_repository.h"
#include "data/repositories/learning_grades_repository.h"
#include "data/repositories/learning_repository.h"
#include "data/show.h"
#include "support/request_shape.h"

#include "core/network/api_exception.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kp;
using reqshape::Case;

namespace {

// Keeps the tables below short: replies are written as JSON text and parsed when the table is
// built.
Json j(const char *text)
{
    return Json::parse(text);
}

// Each case gives, in order, a name, the call, then the expected method, path, query and body, the
// data to reply with, and the text the call must return. An expected body of nullopt is used for
// the GET calls. The list is a local static, built on first use, so adding the rows and running
// them see the same cases.
const QList<Case> &quizCases()
{
    static const QList<Case> cases = {
        {"fetch a quiz",
         []() -> QCoro::Task<QString> {
             // The call turns the fields worth checking into one text, so a single comparison
             // covers both the request sent and the reading of the reply. The size of questions
             // proves that the list was read.
             const Quiz q = co_await LearningRepository().quiz(15);
             co_return QStringLiteral("%1 %2 min, %3 questions, attempt %4")
                 .arg(q.title)
                 .arg(q.duration)
                 .arg(q.questions.size())
                 .arg(show::of(q.attemptId));
         },
         "GET", "/quizzes/15", "", std::nullopt,
         j(R"({"id":15,"title":"Final","duration":30,"questions":[{"id":1},{"id":2}],"attempt_id":77})"),
         "Final 30 min, 2 questions, attempt 77"},
        {"submit every answer kind, in key order",
         []() -> QCoro::Task<QString> {
             // The keys go in as 12, 3, 7, 9, 10, but QMap sorts them as numbers, so the body must
             // list 3, 7, 9, 10, 12. Sorting them as text would put 10 and 12 before 3.
             QMap<qint64, Json> answers;
             answers.insert(12, Json(40));
             // The list is sent as 5, 4: the order inside an answer belongs to the answer and must
             // not be sorted.
             answers.insert(3, Json::array({5, 4}));
             answers.insert(7, j(R"({"12":40,"13":41})"));
             answers.insert(9, Json("Debit cash"));
             // An empty answer is still sent under its key, so the server can tell it from a
             // question that was never answered.
             answers.insert(10, Json(""));
             const QuizResult r = co_await LearningRepository().submitQuiz(15, answers, 77, false);
             co_return QStringLiteral("%1 %2").arg(show::of(r.percentage), show::of(r.passed));
         },
         "POST", "/quizzes/15/submit", "",
         R"({"answers":{"3":[5,4],"7":{"12":40,"13":41},"9":"Debit cash","10":"","12":40},"attempt_id":77,"auto_submitted":false})",
         j(R"({"percentage":80,"is_passed":true})"), "80.0 true"},
        {"submit automatically without an attempt",
         []() -> QCoro::Task<QString> {
             // With no answers the body still holds an empty object, while the missing attempt
             // leaves its key out altogether instead of sending null. The reply is an empty list,
             // so resultsPublished shows its default, true.
             const QuizResult r = co_await LearningRepository().submitQuiz(15, {}, std::nullopt, true);
             co_return show::of(r.resultsPublished);
         },
         "POST", "/quizzes/15/submit", "", R"({"answers":{},"auto_submitted":true})", j("[]"), "true"},
        {"report a violation in fixed English",
         []() -> QCoro::Task<QString> {
             // The caller gives just the attempt id; type and detail are fixed by the repository,
             // and the wording must stay the same whatever language the app shows.
             const ViolationOutcome v = co_await LearningRepository().reportViolation(77);
             co_return QStringLiteral("%1 %2 %3").arg(v.violations).arg(show::of(v.remaining), show::of(v.forceSubmit));
         },
         "POST", "/quiz-attempts/77/violation", "",
         R"({"type":"app_backgrounded","detail":"The app left the foreground during the quiz"})",
         j(R"({"violations":2,"remaining":1,"force_submit":false})"), "2 1 false"},
        {"one result",
         []() -> QCoro::Task<QString> {
             // The title comes from the nested quiz object, the attempt id from the top level.
             const QuizResult r = co_await LearningRepository().result(77);
             co_return QStringLiteral("%1 %2").arg(show::of(r.attemptId), show::of(r.quizTitle));
         },
         "GET", "/quiz-attempts/77", "", std::nullopt, j(R"({"attempt_id":77,"quiz":{"title":"Final"}})"), "77 Final"},
        {"a result of any shape",
         []() -> QCoro::Task<QString> { co_return show::of((co_await LearningRepository().result(1)).review.size()); },
         "GET", "/quiz-attempts/1", "", std::nullopt, Json("withheld"), "0"},
        {"merit list",
         []() -> QCoro::Task<QString> {
             // Reads the title from the nested quiz object and checks the length of the top list.
             const MeritBoard b = co_await LearningRepository().merit(15);
             co_return QStringLiteral("%1 %2").arg(b.quizTitle).arg(b.top.size());
         },
         "GET", "/quizzes/15/merit", "", std::nullopt, j(R"({"quiz":{"title":"Final"},"top":[{"rank":1}]})"),
         "Final 1"},
        {"exam calendar",
         []() -> QCoro::Task<QString> {
             // The reply names two groups, yet four come back in a fixed order: live, upcoming,
             // pending, past. Groups missing from the reply are present with size 0, so a screen
             // can rely on all four.
             const ExamCalendar c = co_await LearningRepository().examCalendar();
             QStringList out;
             for (const auto &g : c.groups)
                 out.append(g.first + QLatin1Char(':') + QString::number(g.second.size()));
             co_return show::of(out);
         },
         "GET", "/exams/calendar", "", std::nullopt, j(R"({"live":[],"past":[{"id":1}]})"),
         "[live:0|upcoming:0|pending:0|past:1]"},
        {"exam calendar without data",
         []() -> QCoro::Task<QString> {
             // Null data still gives the four groups. Data that is a list is refused, as a failure
             // case further down shows.
             co_return show::of((co_await LearningRepository().examCalendar()).groups.size());
         },
         "GET", "/exams/calendar", "", std::nullopt, Json(), "4"},
    };
    return cases;
}

// Laid out like the quiz cases, for assignments, certificates, grades and the instructor calls.
// Calls whose answer does not matter here return an empty text, so those cases check the request
// alone.
const QList<Case> &assignmentCases()
{
    static const QList<Case> cases = {
        {"fetch an assignment",
         []() -> QCoro::Task<QString> {
             const Assignment a = co_await LearningRepository().assignment(31);
             co_return QStringLiteral("%1 %2").arg(a.title, show::of(a.submissionTypes));
         },
         "GET", "/assignments/31", "", std::nullopt, j(R"({"id":31,"title":"Essay","submission_types":["file"]})"),
         "Essay [file]"},
        {"an assignment of any shape",
         []() -> QCoro::Task<QString> {
             // A list in place of the object is accepted and gives the defaults: an empty title,
             // and submitting allowed.
             const Assignment a = co_await LearningRepository().assignment(31);
             co_return QStringLiteral("%1|%2").arg(a.title, show::of(a.canSubmit));
         },
         "GET", "/assignments/31", "", std::nullopt, j("[1,2]"), "|true"},
        {"certificates",
         []() -> QCoro::Task<QString> {
             // The numbers are joined in reply order, so a lost or swapped certificate changes the
             // text.
             const auto list = co_await LearningRepository().certificates();
             QStringList numbers;
             for (const auto &c : list)
                 numbers.append(c.number);
             co_return show::of(numbers);
         },
         "GET", "/certificates", "", std::nullopt, j(R"([{"certificate_no":"A-1"},{"certificate_no":"A-2"}])"),
         "[A-1|A-2]"},
        {"my grades",
         []() -> QCoro::Task<QString> {
             const auto list = co_await LearningGradesRepository().mine();
             // first() must not be called on an empty list, so an empty reply is turned into an
             // empty text, which then fails the comparison instead of stopping the program.
             co_return list.isEmpty() ? QString() : list.first().courseTitle;
         },
         "GET", "/my-grades", "", std::nullopt, j(R"([{"course":{"title":"Tax"}}])"), "Tax"},
        {"my results",
         []() -> QCoro::Task<QString> { co_return show::of((co_await LearningGradesRepository().results()).size()); },
         "GET", "/my-results", "", std::nullopt, Json(), "0"},
        {"one result",
         []() -> QCoro::Task<QString> {
             const MyResult r = co_await LearningGradesRepository().result(7);
             co_return QStringLiteral("%1 %2").arg(r.id).arg(show::of(r.position));
         },
         "GET", "/my-results/7", "", std::nullopt, j(R"({"id":7,"position":2})"), "7 2"},
        {"gradebook without a search sends the page alone",
         []() -> QCoro::Task<QString> {
             // An empty search leaves the q parameter out instead of sending it blank, and the
             // page defaults to 1.
             const CourseGradebook g = co_await InstructorRepository().gradebook(5, QString());
             co_return QStringLiteral("%1 cols %2").arg(g.columns.size()).arg(g.toGrade);
         },
         "GET", "/instructor/courses/5/gradebook", "page=1", std::nullopt,
         j(R"({"columns":[{"type":"quiz"}],"data":[],"stats":{"to_grade":3}})"), "1 cols 3"},
        {"gradebook page and search",
         []() -> QCoro::Task<QString> {
             // The search comes before the page in the call but after it in the query.
             co_await InstructorRepository().gradebook(5, QStringLiteral("ali"), 2);
             co_return QString();
         },
         "GET", "/instructor/courses/5/gradebook", "page=2&q=ali", std::nullopt, Json(), ""},
        {"gradebook search with query characters",
         []() -> QCoro::Task<QString> {
             // The ampersand has to be sent as %26. Left as it is, it would end the search and add
             // a second page parameter with the value 9.
             co_await InstructorRepository().gradebook(5, QStringLiteral("ali&page=9"));
             co_return QString();
         },
         "GET", "/instructor/courses/5/gradebook", "page=1&q=ali%26page=9", std::nullopt, Json(), ""},
        {"submissions to grade",
         []() -> QCoro::Task<QString> {
             const auto page = co_await InstructorRepository().submissions(QStringLiteral("submitted"));
             // One item is on this page but the total is 9: the total comes from the pagination
             // block, not from counting items.
             co_return QStringLiteral("%1 of %2").arg(page.items.size()).arg(page.pagination.total);
         },
         "GET", "/instructor/submissions", "status=submitted&page=1", std::nullopt,
         j(R"({"data":[{"id":1,"status":"submitted"}],"pagination":{"total":9}})"), "1 of 9"},
        {"grade whole marks with a fraction part",
         []() -> QCoro::Task<QString> {
             // The marks are passed as the whole number 7 but go out as 7.0, so the field is a
             // decimal number for every grade. Missing feedback leaves its key out.
             co_await InstructorRepository().grade(44, std::nullopt, 7);
             co_return QString();
         },
         "POST", "/instructor/submissions/44/grade", "", R"({"marks_obtained":7.0})", Json(), ""},
        {"grade with feedback",
         []() -> QCoro::Task<QString> {
             co_await InstructorRepository().grade(44, QStringLiteral("Good work"), 8.5);
             co_return QString();
         },
         "POST", "/instructor/submissions/44/grade", "", R"({"marks_obtained":8.5,"feedback":"Good work"})", Json(),
         ""},
        {"grade with an empty feedback sends it",
         []() -> QCoro::Task<QString> {
             // An optional that holds an empty QString is still a given value, so the feedback is
             // sent as an empty text, unlike the nullopt above. Marks of 0 are sent as well.
             co_await InstructorRepository().grade(44, QString(), 0);
             co_return QString();
         },
         "POST", "/instructor/submissions/44/grade", "", R"({"marks_obtained":0.0,"feedback":""})", Json(), ""},
    };
    return cases;
}

// Wraps a call of any result type as a task that returns an empty text, so calls with different
// results fit in one failure list; there the exception matters, not the value. The coroutine reads
// f from the lambda object, so that object has to outlive the task.
template <typename F> std::function<QCoro::Task<QString>()> discard(F f)
{
    return [f]() -> QCoro::Task<QString> {
        co_await f();
        co_return QString();
    };
}

// Each entry gives a name, the call, the reply and a flag. The flag is true for the replies with
// an error status (403, 422 and 404) and false for the successful replies whose data has the wrong
// shape. Keep the two kinds apart when adding entries.
const QList<reqshape::Failure> &failureCases()
{
    static const QList<reqshape::Failure> cases = {
        {"quiz: data a list", discard([] { return LearningRepository().quiz(1); }), academy::Reply::ok(j("[]")), false},
        {"quiz: verdict a text", discard([] { return LearningRepository().quiz(1); }),
         academy::Reply::ok(j(R"({"questions":[{"is_correct":"no"}]})")), false},
        {"violation: data a text", discard([] { return LearningRepository().reportViolation(1); }),
         academy::Reply::ok(Json("x")), false},
        {"calendar: live an object", discard([] { return LearningRepository().examCalendar(); }),
         academy::Reply::ok(j(R"({"live":{}})")), false},
        {"calendar: data a list", discard([] { return LearningRepository().examCalendar(); }),
         academy::Reply::ok(j("[]")), false},
        {"certificates: an object", discard([] { return LearningRepository().certificates(); }),
         academy::Reply::ok(j("{}")), false},
        {"my grades: an element a number", discard([] { return LearningGradesRepository().mine(); }),
         academy::Reply::ok(j("[1]")), false},
        {"my result: data a list", discard([] { return LearningGradesRepository().result(1); }),
         academy::Reply::ok(j("[]")), false},
        {"my result: course a text", discard([] { return LearningGradesRepository().result(1); }),
         academy::Reply::ok(j(R"({"course":"Tax"})")), false},
        {"gradebook: progress a numeric text", discard([] { return InstructorRepository().gradebook(1, QString()); }),
         academy::Reply::ok(j(R"({"data":[{"progress":"80"}]})")), false},
        {"submissions: data a list", discard([] { return InstructorRepository().submissions(QStringLiteral("all")); }),
         academy::Reply::ok(j(R"({"data":{}})")), false},
        {"quiz refused", discard([] { return LearningRepository().quiz(1); }),
         academy::Reply::json(j(R"({"success":false,"message":"No attempts left"})"), 403), true},
        {"grade refused", discard([] { return InstructorRepository().grade(1, std::nullopt, 1); }),
         academy::Reply::json(
             j(R"({"success":false,"message":"Too many marks","errors":{"marks_obtained":["Max 10"]}})"), 422),
         true},
        {"certificate html missing", discard([] { return LearningRepository().certificateHtml(1); }),
         academy::Reply::text("gone", 404), true},
    };
    return cases;
}

} // namespace

// Most slots work in pairs on one case list: the _data slot adds a row per case and the slot of
// the same name runs the current one against the test server. The two must name the same list.
// Uploading an assignment and fetching a certificate's HTML do not fit that layout, one being a
// multipart form and the other plain text, so they set up the server themselves.
class AssessmentRequests : public reqshape::Suite {
    Q_OBJECT
private slots:
    void quizzes_data() { reqshape::addRows(quizCases()); }
    void quizzes() { runRow(quizCases()); }

    void assignmentsAndGrades_data() { reqshape::addRows(assignmentCases()); }
    void assignmentsAndGrades() { runRow(assignmentCases()); }

    // The multipart form: fields in order, the file part only with a path.
    void submitAssignment_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("parts");
        // An empty column means "not given"; "<empty>" gives the empty text.
        QTest::newRow("everything") << "My answer"
                                    << "https://x.test/a" << true
                                    << "[submission_text=My answer|submission_url=https://x.test/a|file@essay.pdf=PDF]";
        // No text was given, so its part is missing from the form altogether, not sent blank.
        QTest::newRow("only a link") << ""
                                     << "https://x.test/a" << false << "[submission_url=https://x.test/a]";
        QTest::newRow("only a file") << ""
                                     << "" << true << "[file@essay.pdf=PDF]";
        // A given but empty answer does produce a part, with nothing after the equals sign. This
        // is the case that the "<empty>" marker exists for.
        QTest::newRow("an empty answer is sent") << "<empty>"
                                                 << "" << false << "[submission_text=]";
        // Even with nothing to send the request still goes out, with a form of no parts.
        QTest::newRow("nothing: an empty form") << ""
                                                << "" << false << "[]";
    }
    void submitAssignment()
    {
        QFETCH(QString, text);
        QFETCH(QString, link);
        QFETCH(bool, withFile);
        QFETCH(QString, parts);
        // The folder and its file are deleted when this goes out of scope, so it has to live until
        // the upload has finished.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("essay.pdf"));
        {
            // The inner block closes the file before the upload, so the three bytes are on disk
            // when it is read. It is written for every row, also for those that pass no path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("PDF");
        }
        // Turns a column into an argument: "" becomes no value, "<empty>" becomes a present empty
        // text, and other text is passed as it is.
        auto given = [](const QString &v) -> std::optional<QString> {
            if (v.isEmpty())
                return std::nullopt;
            return v == QLatin1String("<empty>") ? QString() : v;
        };
        auto &server = academy->server();
        // Routes left by an earlier test could answer instead of the fallback, and old requests
        // would spoil the count of one below.
        server.clearRoutes();
        server.clearRequests();
        server.setFallback([](const academy::Request &) {
            return academy::Reply::ok(Json::parse(R"({"id":3,"status":"submitted","attempt":2})"));
        });
        const Submission s = test::await(LearningRepository().submitAssignment(
            31, withFile ? std::optional<QString>(path) : std::nullopt, given(text), given(link)));
        QCOMPARE(s.id, 3);
        QCOMPARE(s.attempt, 2);

        const auto requests = server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("POST"));
        QCOMPARE(requests.first().path, QStringLiteral("/api/v1/assignments/31/submit"));
        // Just the start is compared, because a multipart content type goes on with a boundary.
        QVERIFY(requests.first().header("content-type").startsWith("multipart/form-data"));
        QStringList seen;
        for (const auto &p : requests.first().parts())
            seen.append(p.name + (p.filename ? QLatin1Char('@') + *p.filename : QString()) + QLatin1Char('=')
                        + QString::fromUtf8(p.content));
        QCOMPARE(show::of(seen), parts);
    }

    void submitAssignmentReadsAnObject()
    {
        auto &server = academy->server();
        server.clearRoutes();
        // Unlike fetching an assignment, where a list gives defaults, the answer to an upload has
        // to be an object: a list raises FormatError.
        server.setFallback([](const academy::Request &) { return academy::Reply::ok(Json::array()); });
        test::awaitFailure<FormatError>(
            LearningRepository().submitAssignment(1, std::nullopt, QStringLiteral("a"), std::nullopt));
    }

    // The certificate comes as plain text, outside the reply envelope.
    void certificateHtml_data()
    {
        QTest::addColumn<QByteArray>("body");
        // The Arabic word checks that the bytes are decoded as UTF-8.
        QTest::newRow("a document") << QByteArray("<html><body>شهادة</body></html>");
        // This body looks like the usual reply with success and data, but it must come back whole
        // and not be unwrapped to "x".
        QTest::newRow("an envelope-looking body stays text") << QByteArray(R"({"success":true,"data":"x"})");
        QTest::newRow("empty body") << QByteArray();
    }
    void certificateHtml()
    {
        QFETCH(QByteArray, body);
        auto &server = academy->server();
        server.clearRoutes();
        server.clearRequests();
        // The body is captured by value because the server keeps this function and calls it later.
        // An empty body uses its own reply kind, still with status 200, and must give an empty
        // text rather than a failure.
        server.setFallback([body](const academy::Request &) {
            return body.isEmpty() ? academy::Reply::empty(200)
                                  : academy::Reply::text(body, 200, "text/html; charset=utf-8");
        });
        const QString html = test::await(LearningRepository().certificateHtml(12));
        QCOMPARE(html, QString::fromUtf8(body));
        const auto requests = server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("GET"));
        QCOMPARE(requests.first().path, QStringLiteral("/api/v1/certificates/12/html"));
    }

    void failures_data() { reqshape::addRows(failureCases()); }
    void failures() { runRow(failureCases()); }
};

// Needs an event loop but no display, so the tests run under a QCoreApplication. The moc include
// must come after the class it describes.
QTEST_GUILESS_MAIN(AssessmentRequests)
#include "tst_assessment_requests.moc"
