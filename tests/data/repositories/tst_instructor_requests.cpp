// The instructor dashboard, earnings, publishing and course builder calls on
// the wire: one request each, its method, path, query and body (key order
// included), and what the call read from the answer.
#include "data/repositories/course_builder_repository.h"
#include "data/repositories/instructor_repository.h"
#include "data/view.h"
#include "support/request_shape.h"

#include <QTemporaryDir>

using namespace kp;
using reqshape::Case;

namespace {

// Flattens a course to one line, so that a single string comparison covers the ids, the nesting
// and the order of sections and lessons. Course 5 with section 3 holding lesson 7 gives "5:3[7]".
// A second section 4 without lessons would add ";4[]", so an empty section still shows.
QString courseText(const BuilderCourse &c)
{
    QStringList s;
    for (const BuilderSection &sec : c.sections) {
        QStringList l;
        for (const BuilderLesson &x : sec.lessons)
            l.append(QString::number(x.id));
        // Chained arg() calls fill the lowest marker left in the text. Both values are made of
        // digits and commas, so neither can bring in a new % marker that the next call would
        // replace.
        s.append(QStringLiteral("%1[%2]").arg(sec.id).arg(l.join(',')));
    }
    return QStringLiteral("%1:%2").arg(c.id).arg(s.join(';'));
}

// The new order that the reorder row sends. It is parsed from JSON like a reply, and section 4 has
// no "lessons" key, so the row also covers a section whose lesson list was absent: it has to go
// out as "lessons":[].
QList<BuilderSection> arrangement()
{
    const auto c = BuilderCourse::fromJson(
        view::parse(R"({"id": 1, "sections": [{"id": 3, "lessons": [{"id": 7}, {"id": 8}]}, {"id": 4}]})"));
    return c.sections;
}

// Each row reads: name, call, method, path, query, body, the reply the academy gives, and the text
// the call must produce. A body of std::nullopt means the request carries none, which differs from
// an empty object. Paths leave out the /api/v1 prefix that the multipart tests below spell out.
QList<Case> instructorCases()
{
    // These lambdas are coroutines without captures. A coroutine reaches captures through its
    // closure object and not through its own frame, so a capture added here would need the closure
    // to outlive the suspended call.
    return {
        {"courses",
         []() -> QCoro::Task<QString> {
             QStringList s;
             for (const Course &c : co_await InstructorRepository().courses())
                 s.append(c.title);
             co_return s.join(',');
         },
         "GET", "/instructor/courses", "", std::nullopt, view::parse(R"([{"id": 1, "title": "Audit"}])"), "Audit"},
        {"summary: unread object",
         []() -> QCoro::Task<QString> { co_return view::of(co_await InstructorRepository().summary()); }, "GET",
         "/instructor/summary", "", std::nullopt, view::parse(R"({"students": 12, "rating": 4.0})"),
         R"({"students":12,"rating":4.0})"},
        {"summary: null data",
         []() -> QCoro::Task<QString> { co_return view::of(co_await InstructorRepository().summary()); }, "GET",
         "/instructor/summary", "", std::nullopt, Json(), "{}"},
        {"reviews: first page",
         []() -> QCoro::Task<QString> {
             // Called without a page on purpose: the expected query "page=1" pins the default
             // argument.
             const auto page = co_await InstructorRepository().reviews();
             QStringList s;
             for (const Review &r : page.items)
                 s.append(QString::number(r.rating));
             // The total is read from the pagination object, not counted from the items. Ratings 5
             // and 3 with a total of 2 give "5,3|2".
             co_return s.join(',') + QStringLiteral("|%1").arg(page.pagination.total);
         },
         "GET", "/instructor/reviews", "page=1", std::nullopt,
         view::parse(R"({"data": [{"rating": 5}, {"rating": 3}], "pagination": {"total": 2}})"), "5,3|2"},
        {"earnings",
         []() -> QCoro::Task<QString> { co_return view::of((co_await InstructorRepository().earnings()).available); },
         "GET", "/instructor/earnings", "", std::nullopt, view::parse(R"({"available": {"amount": 40}})"), "40||0|"},
        {"payoutMethods",
         []() -> QCoro::Task<QString> {
             // The saved method sits one level down in the reply, as "saved": {"method": "bank"},
             // and the call lifts it into savedMethod. One listed method plus that value gives
             // "1|bank".
             const auto m = co_await InstructorRepository().payoutMethods();
             co_return QString::number(m.methods.size()) + QLatin1Char('|') + view::of(m.savedMethod);
         },
         "GET", "/payout-methods", "", std::nullopt,
         view::parse(R"({"methods": [{"key": "bank"}], "saved": {"method": "bank"}})"), "1|bank"},
        {"requestPayout: body unchanged, in order",
         []() -> QCoro::Task<QString> {
             // The values are picked to reveal any rewriting of the body. 150.0 must keep its
             // decimal, and "iban" comes last, so a JSON type that sorts its keys would move it to
             // second place and fail the row.
             const Json body = view::parse(R"({"amount": 150.0, "method": "bank", "note": "June", "iban": "EG12"})");
             const auto p = co_await InstructorRepository().requestPayout(body);
             // The reply holds an amount but no status, so "pending" is the default filled in
             // while reading. The amount itself is nested, amount inside amount, and is rendered
             // as 150.
             co_return p.status + QLatin1Char('|') + view::of(p.amount.amount);
         },
         "POST", "/instructor/payouts", "", R"({"amount":150.0,"method":"bank","note":"June","iban":"EG12"})",
         view::parse(R"({"amount": {"amount": 150}})"), "pending|150"},
        {"readiness",
         []() -> QCoro::Task<QString> {
             // The course id appears only in the path. Both values come from the reply, where
             // ready is a JSON boolean, so it is shown as "true" and not as 1.
             const auto r = co_await InstructorRepository().readiness(5);
             co_return QStringLiteral("%1|%2").arg(view::of(r.ready)).arg(r.score);
         },
         "GET", "/instructor/courses/5/readiness", "", std::nullopt, view::parse(R"({"ready": true, "score": 100})"),
         "true|100"},
        {"submitForReview: no body",
         []() -> QCoro::Task<QString> { co_return view::of(co_await InstructorRepository().submitForReview(5)); },
         "POST", "/instructor/courses/5/submit-for-review", "", std::nullopt, Json(), "null"},
        {"publish: no body",
         []() -> QCoro::Task<QString> { co_return view::of(co_await InstructorRepository().publish(5)); }, "POST",
         "/instructor/courses/5/publish", "", std::nullopt, view::parse(R"({"ok": true})"), R"({"ok":true})"},
    };
}

// Rows for the course builder in the same layout as instructorCases(). Edits of a section or
// lesson use that item's own id in the path, while adding a section and reordering go through the
// course id.
QList<Case> builderCases()
{
    // One reply shared by the course row and both reorder rows. It differs from what the reorder
    // rows send, which proves that reorder() returns the course read from the answer and not the
    // arrangement it was given.
    const Json course = view::parse(R"({"id": 5, "sections": [{"id": 3, "lessons": [{"id": 7}]}]})");
    return {
        {"options",
         []() -> QCoro::Task<QString> {
             const auto o = co_await CourseBuilderRepository().options();
             co_return view::of(o.canCreate) + QLatin1Char('|') + QString::number(o.categories.size());
         },
         "GET", "/instructor/builder/options", "", std::nullopt,
         view::parse(R"({"can_create": true, "categories": [{"id": 1, "name": "Tax"}]})"), "true|1"},
        {"course", []() -> QCoro::Task<QString> { co_return courseText(co_await CourseBuilderRepository().course(5)); },
         "GET", "/instructor/courses/5/builder", "", std::nullopt, course, "5:3[7]"},
        {"addSection",
         []() -> QCoro::Task<QString> {
             // The course id goes into the path and the title is the sole key of the body. The
             // reply comes back as plain JSON, so the whole object {"id":9} is compared.
             co_return view::of(co_await CourseBuilderRepository().addSection(5, QStringLiteral("Week 1")));
         },
         "POST", "/instructor/courses/5/sections", "", R"({"title":"Week 1"})", view::parse(R"({"id": 9})"),
         R"({"id":9})"},
        {"renameSection",
         []() -> QCoro::Task<QString> {
             // Section 9 is addressed directly, with no course id. A reply without data is passed
             // on as JSON null, which view::of shows as "null".
             co_return view::of(co_await CourseBuilderRepository().renameSection(9, QStringLiteral("Week one")));
         },
         "PUT", "/instructor/sections/9", "", R"({"title":"Week one"})", Json(), "null"},
        {"deleteSection",
         []() -> QCoro::Task<QString> { co_return view::of(co_await CourseBuilderRepository().deleteSection(9)); },
         "DELETE", "/instructor/sections/9", "", std::nullopt, Json(), "null"},
        {"deleteLesson",
         []() -> QCoro::Task<QString> { co_return view::of(co_await CourseBuilderRepository().deleteLesson(7)); },
         "DELETE", "/instructor/lessons/7", "", std::nullopt, Json(), "null"},
        {"reorder: the whole arrangement",
         []() -> QCoro::Task<QString> {
             // Lessons are sent as bare ids, not as objects: section 3 becomes
             // {"id":3,"lessons":[7,8]}. The answer still reads "5:3[7]", because it is taken from
             // the shared reply.
             co_return courseText(co_await CourseBuilderRepository().reorder(5, arrangement()));
         },
         "POST", "/instructor/courses/5/curriculum/reorder", "",
         R"({"sections":[{"id":3,"lessons":[7,8]},{"id":4,"lessons":[]}]})", course, "5:3[7]"},
        {"reorder: no sections",
         []() -> QCoro::Task<QString> { co_return courseText(co_await CourseBuilderRepository().reorder(5, {})); },
         "POST", "/instructor/courses/5/curriculum/reorder", "", R"({"sections":[]})", course, "5:3[7]"},
    };
}

// Calls whose answer has the wrong shape.
QList<reqshape::BadReply> badCases()
{
    // Each row is a name, a call and a reply the call must refuse. A text id such as "1" is not
    // converted to a number, and one bad lesson deep inside a course fails the whole course. Null
    // data fails for course(), which needs an id, although summary() above turns it into {}.
    return {
        {"summary: a list", []() -> QCoro::Task<void> { (void)co_await InstructorRepository().summary(); },
         Json::array()},
        {"requestPayout: a text",
         []() -> QCoro::Task<void> { (void)co_await InstructorRepository().requestPayout(Json::object()); },
         Json("ok")},
        {"readiness: a number", []() -> QCoro::Task<void> { (void)co_await InstructorRepository().readiness(1); },
         Json(3)},
        {"readiness: items a text", []() -> QCoro::Task<void> { (void)co_await InstructorRepository().readiness(1); },
         view::parse(R"({"items": "x"})")},
        {"courses: a bad course", []() -> QCoro::Task<void> { (void)co_await InstructorRepository().courses(); },
         view::parse(R"([{"id": "1"}])")},
        {"earnings: a bad sale list", []() -> QCoro::Task<void> { (void)co_await InstructorRepository().earnings(); },
         view::parse(R"({"recent_sales": 1})")},
        {"options: a list", []() -> QCoro::Task<void> { (void)co_await CourseBuilderRepository().options(); },
         Json::array()},
        {"course: null id", []() -> QCoro::Task<void> { (void)co_await CourseBuilderRepository().course(1); },
         view::parse(R"({"id": null})")},
        {"course: null data (no id)", []() -> QCoro::Task<void> { (void)co_await CourseBuilderRepository().course(1); },
         Json()},
        {"reorder: one bad lesson",
         []() -> QCoro::Task<void> { (void)co_await CourseBuilderRepository().reorder(1, {}); },
         view::parse(R"({"id": 1, "sections": [{"id": 2, "lessons": [{"id": "7"}]}]})")},
    };
}

// Puts a small file into the given directory and returns its full path for use as an upload. The
// caller must keep the directory object alive while the path is in use, since QTemporaryDir
// deletes its contents when destroyed.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    // QVERIFY cannot be used here, as it returns without a value and this function returns a
    // QString. qFatal ends the whole test program instead.
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write the fixture file");
    // The write is buffered. The QFile destructor closes and flushes the file on return, before
    // the caller can pass the path on.
    f.write(content);
    return path;
}

} // namespace

class TestInstructorRequests : public reqshape::Suite {
    Q_OBJECT
private slots:
    // Qt Test calls the slot with the _data suffix first to fill the table, then the slot of the
    // same name once for each row. Both must be given the same list, or a row would be checked
    // against cases that are not in its table.
    void instructor_data() { reqshape::addRows(instructorCases()); }
    void instructor() { runRow(instructorCases()); }

    void builder_data() { reqshape::addRows(builderCases()); }
    void builder() { runRow(builderCases()); }

    void badAnswers_data() { reqshape::addRows(badCases()); }
    void badAnswers() { runRow(badCases()); }

    void payoutFieldErrorsPassThrough()
    {
        academy->answerError(422, view::parse(R"({"success": false, "message": "Check the form",
                                                  "errors": {"amount": ["Below the minimum"], "iban": ["Required"]}})"));
        // The body lacks "iban" and still goes out, because the field check is the server's.
        // awaitFailure hands back the exception, so its parts can be compared below.
        const auto e = kp::test::awaitFailure<ApiException>(
            InstructorRepository().requestPayout(view::parse(R"({"amount": 1, "method": "bank"})")));
        QCOMPARE(e.statusCode(), std::optional<int>(422));
        // The first error is the first message of the first field, not the general message "Check
        // the form".
        QCOMPARE(e.firstError(), QStringLiteral("Below the minimum"));
        // The full map keeps both fields, each with its list of messages, so a form can show an
        // error beside its field.
        QCOMPARE(view::of(e.errors()), QStringLiteral(R"({"amount":["Below the minimum"],"iban":["Required"]})"));
    }

    // ---- multipart saves ----

    void saveNewCourseWithoutPicture()
    {
        academy->answer(view::parse(R"({"id": 12})"));
        const Json fields = view::parse(R"({"title": "IFRS 17", "category_id": 3, "level_id": 1,
                                            "short_description": "Insurance", "course_type": "paid", "price": "250"})");
        // std::nullopt as the id means a new course, which is what sends the request to the
        // collection path without an id.
        const auto c = kp::test::await(CourseBuilderRepository().saveCourse(std::nullopt, fields));
        QCOMPARE(c.id, 12);
        const auto req = academy->only();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.rawPath, QByteArray("/api/v1/instructor/courses"));
        // Only the start is compared, since the header goes on with a boundary string.
        QVERIFY(req.header("Content-Type").startsWith("multipart/form-data"));
        // Parts follow the key order of the fields. A form carries text only, so the number 3 and
        // the text "250" arrive in the same form.
        QCOMPARE(reqshape::partsText(req), QStringLiteral("title=IFRS 17&category_id=3&level_id=1&short_description="
                                                          "Insurance&course_type=paid&price=250"));
    }

    void saveExistingCourseWithPicture()
    {
        // Declared ahead of the call so that the picture still exists while the upload reads it.
        QTemporaryDir dir;
        const QString pic = writeFile(dir, QStringLiteral("cover.jpg"), "JPEG");
        academy->answer(view::parse(R"({"id": 12, "has_thumbnail": true})"));
        const auto c =
            kp::test::await(CourseBuilderRepository().saveCourse(12, view::parse(R"({"title": "IFRS 17"})"), pic));
        QCOMPARE(c.hasThumbnail, true);
        const auto req = academy->only();
        QCOMPARE(req.method, QByteArray("POST")); // saving is a POST to the course's own path, not a PUT
        QCOMPARE(req.rawPath, QByteArray("/api/v1/instructor/courses/12"));
        // The file part comes after the fields, under the name "thumbnail". Its file name is just
        // cover.jpg, without the temporary directory.
        QCOMPARE(reqshape::partsText(req), QStringLiteral("title=IFRS 17&thumbnail<cover.jpg>=JPEG"));
    }

    // Four rows cover both flags in all combinations. The path changes with withLessonId alone and
    // the parts change with withFile alone.
    void saveLesson_data()
    {
        // Column names and types must match the QFETCH lines in saveLesson(). The path is wrapped
        // in QByteArray for that reason, while a plain literal streamed into a row is stored as
        // the QString that "parts" expects.
        QTest::addColumn<bool>("withLessonId");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("parts");
        QTest::newRow("new lesson, no file") << false << false << QByteArray("/api/v1/instructor/sections/3/lessons")
                                             << "title=Intro&lesson_type=text&duration=0&is_preview=1";
        QTest::newRow("new lesson with a file")
            << false << true << QByteArray("/api/v1/instructor/sections/3/lessons")
            << "title=Intro&lesson_type=text&duration=0&is_preview=1&video_file<clip.mp4>=MP4";
        QTest::newRow("existing lesson: its own path whatever the section")
            << true << false << QByteArray("/api/v1/instructor/lessons/9")
            << "title=Intro&lesson_type=text&duration=0&is_preview=1";
        QTest::newRow("existing lesson with a file")
            << true << true << QByteArray("/api/v1/instructor/lessons/9")
            << "title=Intro&lesson_type=text&duration=0&is_preview=1&video_file<clip.mp4>=MP4";
    }
    void saveLesson()
    {
        QFETCH(bool, withLessonId);
        QFETCH(bool, withFile);
        QFETCH(QByteArray, path);
        QFETCH(QString, parts);
        QTemporaryDir dir;
        // The explicit optional is needed: a QString and std::nullopt have no common type for the
        // conditional operator.
        const auto file =
            withFile ? std::optional<QString>(writeFile(dir, QStringLiteral("clip.mp4"), "MP4")) : std::nullopt;
        academy->answer(view::parse(R"({"id": 9})"));
        // Duration is the number 0 and is_preview the text "1". The zero has to arrive as
        // "duration=0" and must not be dropped as if it were empty.
        const Json fields =
            view::parse(R"({"title": "Intro", "lesson_type": "text", "duration": 0, "is_preview": "1"})");
        (void)kp::test::await(
            CourseBuilderRepository().saveLesson(fields, file, withLessonId ? std::optional<int>(9) : std::nullopt, 3));
        const auto req = academy->only();
        QCOMPARE(req.method, QByteArray("POST"));
        // Section 3 is passed in every row, yet with lesson id 9 the path is /lessons/9 and the
        // section appears nowhere in the request.
        QCOMPARE(req.rawPath, path);
        QCOMPARE(reqshape::partsText(req), parts);
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The .moc include after it is needed
// because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestInstructorRequests)
#include "tst_instructor_requests.moc"
