// The study calls of the learning repository on the wire.
#include "data/repositories/learning_repository.h"
#include "support/request_shape.h"

#include <QtTest>

using kp::Json;
using kp::LearningRepository;
using reqshape::Case;

namespace {

// Writes JSON as compact text, keeping the keys in the order the value holds them. A reply without
// data becomes "null", which tells it apart from an empty object, "{}".
QString dump(const Json &v)
{
    return QString::fromStdString(v.dump());
}

// The rows run through name, call, method, path, query, body, reply and expected text. Where the
// last entry is "fail", the call must end in an error instead of producing a text.
QList<Case> cases()
{
    // The lambdas below take a copy of this object through [=]. As coroutines they reach that copy
    // through the closure, so the list holding a row must stay alive until the row's task has
    // finished.
    const LearningRepository repo;
    // Joins the ids of any list whose items have a numeric id. An empty list gives an empty text,
    // as the rows with an empty array reply expect.
    const auto ids = [](const auto &list) {
        QStringList out;
        for (const auto &x : list)
            out << QString::number(x.id);
        return out.join(QLatin1Char(','));
    };
    // The type filter is optional: without an argument the query is empty, not "type=". The same
    // holds for the course_id of notes().
    return {
        {"my courses without a type", [=]() -> QCoro::Task<QString> { co_return ids(co_await repo.myCourses()); },
         "GET", "/my-courses", "", std::nullopt, Json::parse(R"([{"id":1},{"id":2}])"), "1,2"},
        {"my courses of a type",
         [=]() -> QCoro::Task<QString> { co_return ids(co_await repo.myCourses(QStringLiteral("course"))); }, "GET",
         "/my-courses", "type=course", std::nullopt, Json::array(), ""},
        {"my courses as an object fail", [=]() -> QCoro::Task<QString> { co_return ids(co_await repo.myCourses()); },
         "GET", "/my-courses", "", std::nullopt, Json::parse(R"({"data":[]})"), "fail"},
        {"my test series",
         [=]() -> QCoro::Task<QString> {
             // Reading list[0] needs at least one entry, which the reply supplies. One of 4 tests
             // passed gives 0.25, so the row ends as "4:0.25".
             const auto list = co_await repo.myTestSeries();
             co_return QString::number(list[0].course.id) + ":" + QString::number(list[0].passedFraction());
         },
         "GET", "/my-test-series", "", std::nullopt, Json::parse(R"([{"id":4,"tests":4,"passed":1}])"), "4:0.25"},
        {"a test series with a bad best score fails the list",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.myTestSeries()).size()); }, "GET",
         "/my-test-series", "", std::nullopt, Json::parse(R"([{"id":4},{"best_score":"n/a"}])"), "fail"},
        {"player", [=]() -> QCoro::Task<QString> { co_return dump(co_await repo.player(12)); }, "GET",
         "/courses/12/player", "", std::nullopt, Json::parse(R"({"course":{"id":12},"sections":[]})"),
         R"({"course":{"id":12},"sections":[]})"},
        {"player without data", [=]() -> QCoro::Task<QString> { co_return dump(co_await repo.player(12)); }, "GET",
         "/courses/12/player", "", std::nullopt, Json(), "{}"},
        {"lesson",
         [=]() -> QCoro::Task<QString> {
             // The id and type are read from the reply. An id sent as the text "30" is refused in
             // the next row and not converted.
             const auto l = co_await repo.lesson(30);
             co_return QString::number(l.id) + ":" + l.lessonType;
         },
         "GET", "/lessons/30", "", std::nullopt, Json::parse(R"({"id":30,"lesson_type":"pdf"})"), "30:pdf"},
        {"lesson with a text id fails",
         [=]() -> QCoro::Task<QString> { co_return QString::number((co_await repo.lesson(30)).id); }, "GET",
         "/lessons/30", "", std::nullopt, Json::parse(R"({"id":"30"})"), "fail"},
        {"save position sends integers in order",
         [=]() -> QCoro::Task<QString> { co_return dump(co_await repo.savePosition(30, 125, 90)); }, "POST",
         "/lessons/30/position", "", QByteArray(R"({"position":125,"watched":90})"), Json(), "null"},
        {"complete lesson without a body",
         [=]() -> QCoro::Task<QString> { co_return dump(co_await repo.completeLesson(30)); }, "POST",
         "/lessons/30/complete", "", std::nullopt, Json::parse(R"({"progress":50,"completed":false})"),
         R"({"progress":50,"completed":false})"},
        {"notes without a course", [=]() -> QCoro::Task<QString> { co_return ids(co_await repo.notes()); }, "GET",
         "/notes", "", std::nullopt, Json::parse(R"([{"id":1,"note":"n"}])"), "1"},
        {"notes of a course", [=]() -> QCoro::Task<QString> { co_return ids(co_await repo.notes(7)); }, "GET", "/notes",
         "course_id=7", std::nullopt, Json::array(), ""},
        {"add note",
         [=]() -> QCoro::Task<QString> {
             const auto n = co_await repo.addNote(30, QString::fromUtf8("ملاحظة \"1\""));
             // The reply says "x" while something else was sent, so "5:x" proves that the note is
             // built from the answer.
             co_return QString::number(n.id) + ":" + n.text;
         },
         "POST", "/lessons/30/notes", "", QByteArray("{\"note\":\"ملاحظة \\\"1\\\"\"}"),
         Json::parse(R"({"id":5,"note":"x"})"), "5:x"},
        {"update note",
         [=]() -> QCoro::Task<QString> { co_return dump(co_await repo.updateNote(5, QStringLiteral("y"))); }, "PUT",
         "/notes/5", "", QByteArray(R"({"note":"y"})"), Json::parse(R"({"id":5})"), R"({"id":5})"},
        {"delete note", [=]() -> QCoro::Task<QString> { co_return dump(co_await repo.deleteNote(5)); }, "DELETE",
         "/notes/5", "", std::nullopt, Json(), "null"},
        {"bookmarks",
         [=]() -> QCoro::Task<QString> {
             const auto list = co_await repo.bookmarks();
             // The lesson of a bookmark is optional. If it were missing, the fallback would print
             // "null" and the row would fail with a readable text, where opening an empty optional
             // would not.
             co_return QString::number(list.size()) + ":" + dump(list[0].lesson.value_or(Json()));
         },
         "GET", "/bookmarks", "", std::nullopt, Json::parse(R"([{"id":1,"lesson":{"id":3}}])"), R"(1:{"id":3})"},
        {"toggle bookmark on",
         [=]() -> QCoro::Task<QString> { co_return (co_await repo.toggleBookmark(30)) ? "on" : "off"; }, "POST",
         "/lessons/30/bookmark", "", std::nullopt, Json::parse(R"({"bookmarked":true})"), "on"},
        {"toggle bookmark: text true is off",
         [=]() -> QCoro::Task<QString> { co_return (co_await repo.toggleBookmark(30)) ? "on" : "off"; }, "POST",
         "/lessons/30/bookmark", "", std::nullopt, Json::parse(R"({"bookmarked":"true"})"), "off"},
        {"toggle bookmark: no data is off",
         [=]() -> QCoro::Task<QString> { co_return (co_await repo.toggleBookmark(30)) ? "on" : "off"; }, "POST",
         "/lessons/30/bookmark", "", std::nullopt, Json(), "off"},
        {"enroll without a body", [=]() -> QCoro::Task<QString> { co_return dump(co_await repo.enroll(12)); }, "POST",
         "/courses/12/enroll", "", std::nullopt, Json::parse(R"({"enrolled":true})"), R"({"enrolled":true})"},
        {"ask the instructor",
         [=]() -> QCoro::Task<QString> {
             // The row uses nothing from the answer. The fixed text "sent" is reached only if the
             // call finishes without throwing.
             co_await repo.askInstructor(12, QStringLiteral("Why?"));
             co_return QStringLiteral("sent");
         },
         "POST", "/courses/12/ask", "", QByteArray(R"({"body":"Why?"})"), Json(), "sent"},
        {"review sends rating then text",
         [=]() -> QCoro::Task<QString> {
             // A null QString is passed as the review text. It must go out as an empty JSON
             // string, neither null nor left out, and the rating must come first.
             const auto r = co_await repo.review(12, 5, QString());
             co_return QString::number(r.rating) + ":" + r.status;
         },
         "POST", "/courses/12/reviews", "", QByteArray(R"({"rating":5,"review":""})"),
         Json::parse(R"({"id":1,"rating":5,"status":"pending"})"), "5:pending"},
    };
}

} // namespace

class TestLearningRequests : public reqshape::Suite {
    Q_OBJECT
private slots:
    // cases() is run again for the table and for each row, so it must give the same rows in the
    // same order every time.
    void requests_data() { reqshape::addRows(cases()); }
    void requests() { runRow(cases()); }

    void failurePassesAsApiException()
    {
        // A reference is needed, since changes to a copy would not reach the server that the
        // repository talks to.
        auto &server = academy->server();
        // With the routes cleared, the fallback set next is what answers, so the test need not
        // name the path of enroll().
        server.clearRoutes();
        server.setFallback([](const kp::academy::Request &) {
            return kp::academy::Reply::json(Json::parse(R"({"success":false,"message":"Already enrolled"})"), 422);
        });
        const auto e = kp::test::awaitFailure<kp::ApiException>(LearningRepository().enroll(1));
        // The status is optional in the exception. QCOMPARE wants the same type on both sides,
        // hence the wrapped 422.
        QCOMPARE(e.statusCode(), std::optional<int>(422));
        // The message is the server's own text from the reply, passed on word for word.
        QCOMPARE(e.message(), QStringLiteral("Already enrolled"));
    }
};

// The tests need an event loop for their coroutines but no window, so a core application is
// enough.
QTEST_GUILESS_MAIN(TestLearningRequests)
#include "tst_learning_requests.moc"
