// The gradebook controller over the fake academy: the course it opens on,
// the search sent, the next page keeping the first page's figures, a course
// picked while a next page is on its way, the retry after a failed course
// list and the "To grade" tile.
#include "results_fixture.h"

#include "data/models/course.h"
#include "framework/translation_table.h"

#include "support/held_replies.h"

#include <QtTest>

using namespace results_test;

namespace {

// Runs the gradebook controller against canned server replies and checks both what it shows and
// which requests it sent. row() and book() build the replies, with figures that differ from page
// to page, so a test can tell whose figures are on screen; gradebookAsks() turns the recorded
// requests into short texts such as "104?page=1". A typical test registers its routes before
// opening the screen, waits for loading to end, acts, and compares. The course list puts 104
// before 101, so opening on the first course means list order, not the lowest id.
const Json kCourses = Json::array({{{"id", 104}, {"title", "Cost Accounting"}, {"slug", "cost"}},
                                   {{"id", 101}, {"title", "Financial Accounting"}, {"slug", "fin"}}});

Json row(const char *name)
{
    // Only the name varies. All rows share student id 7, so tests tell them apart by name, and a
    // controller that merged rows by student id would lose some.
    return Json{{"student", {{"id", 7}, {"name", name}}},
                {"progress", 40},
                {"cells", Json::array({{{"state", "graded"}, {"percent", 80}, {"attempts", 1}}})},
                {"average", 80},
                {"grade", "B+"},
                {"graded", 1},
                {"total", 1}};
}

// Page `page` of `last`; the column and the figures name the page, so a
// later page that overwrote the first's shows.
Json book(int page, int last, const Json &rows, qint64 total = 25)
{
    // Page 1 carries a class average of 71 and 3 to grade, page 2 carries 72 and 9. The total is
    // passed in and has nothing to do with the number of rows given.
    return Json{{"columns", Json::array({{{"type", "quiz"}, {"title", "Quiz of page " + std::to_string(page)}}})},
                {"data", rows},
                {"pagination", {{"current_page", page}, {"last_page", last}, {"total", total}}},
                {"stats", {{"class_average", 70 + page}, {"to_grade", page == 1 ? 3 : 9}}}};
}

QVariant courseArgument(qint64 id)
{
    // The title differs from any in kCourses, so the handed course can be told from the list's
    // entry with the same id.
    return QVariant::fromValue(kp::Course::fromJson(Json{{"id", id}, {"title", "Handed"}, {"slug", "h"}}));
}

QStringList gradebookAsks(Fixture &f)
{
    QStringList out;
    for (const Request &r : f.server().requests())
        if (r.path.endsWith(QLatin1String("/gradebook")))
            out << r.path.section(QLatin1Char('/'), 5, 5) + QLatin1Char('?') + r.query.toString();
    return out;
}

} // namespace

class TestGradebookController : public QObject {
    Q_OBJECT

private slots:
    void init() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    void opensOnACourse_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<Json>("courses");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("the first course") << QVariant() << kCourses << QStringList{"104?page=1"};
        // Course 101 is second in the list, so falling back to the first course would ask for 104
        // and be noticed.
        QTest::newRow("the handed one, though not first")
            << courseArgument(101) << kCourses << QStringList{"101?page=1"};
        QTest::newRow("no courses") << QVariant() << Json::array() << QStringList{};
    }
    void opensOnACourse()
    {
        QFETCH(QVariant, argument);
        QFETCH(Json, courses);
        QFETCH(QStringList, asked);
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/courses", Reply::ok(courses));
        // The wildcard answers for any course, so a wrong choice shows in the recorded requests
        // and not as a failed load.
        f.server().on("GET", "/api/v1/instructor/courses/*/gradebook", Reply::ok(book(1, 1, Json::array({row("A")}))));
        auto *c = f.open<kp::InstructorGradebookController>(QStringLiteral("/instructor/gradebook"), argument);
        QVERIFY(c && c->isLoading());
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        // The list is asked for exactly once, even when a course was handed over. It is waited for
        // separately because loading may end before that request is recorded.
        QVERIFY(Fixture::waitFor([&] { return f.server().requests("GET", "/api/v1/instructor/courses").size() == 1; }));
        QCOMPARE(gradebookAsks(f), asked);
        // An empty list of expected requests doubles as the sign that no course should be open.
        QCOMPARE(c->hasCourse(), !asked.isEmpty());
        QCOMPARE(c->hasGradebook(), !asked.isEmpty());
        QCOMPARE(c->rows().size(), asked.isEmpty() ? 0 : 1);
        QCOMPARE(c->errorText(), QString());
    }

    void searchIsSentTrimmed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("query");
        QTest::newRow("spaces around") << "  Omar H "
                                       << "page=1&q=Omar H";
        QTest::newRow("blank") << "   "
                               << "page=1";
        QTest::newRow("empty") << ""
                               << "page=1";
    }
    void searchIsSentTrimmed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, query);
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/courses", Reply::ok(kCourses));
        // Two pages are announced so that nextPage() has one to ask for. The reply is the same for
        // every page, since this test looks only at the requests.
        f.server().on("GET", "/api/v1/instructor/courses/104/gradebook",
                      Reply::ok(book(1, 2, Json::array({row("A")}))));
        auto *c = f.open<kp::InstructorGradebookController>(QStringLiteral("/instructor/gradebook"));
        QVERIFY(Fixture::waitFor([&] { return c->hasGradebook() && !c->isLoading(); }));
        // Typing sends nothing by itself: the list of requests below has no entry between the
        // opening and submitSearch().
        c->setSearch(typed);
        c->submitSearch();
        QVERIFY(c->isLoading()); // every page 1 shows the loading view
        // Both conditions are needed: the count shows that the new request arrived, the flag that
        // its answer has been taken in.
        QVERIFY(Fixture::waitFor([&] { return gradebookAsks(f).size() == 2 && !c->isLoading(); }));
        c->nextPage(); // the next page carries the search too
        QVERIFY(Fixture::waitFor([&] { return gradebookAsks(f).size() == 3 && !c->isLoadingMore(); }));
        QString next = query;
        // Turns "page=1&q=Omar H" into "page=2&q=Omar H"; for a blank search only "page=2" is
        // left, without an empty q.
        next.replace(QStringLiteral("page=1"), QStringLiteral("page=2"));
        QCOMPARE(gradebookAsks(f), (QStringList{"104?page=1", "104?" + query, "104?" + next}));
        QCOMPARE(c->search(), typed); // the box keeps what was typed
    }

    // The next page adds its students and its total; the columns and class
    // figures stay the first page's; past the last page nothing is asked,
    // and a reload shows page 1 alone.
    void nextPageKeepsTheFirstPagesFigures()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/courses", Reply::ok(kCourses));
        // Page 2 reports a total of 26 where page 1 said 25, as if a student had joined in
        // between, so the test can see which total is kept.
        f.server().on("GET", "/api/v1/instructor/courses/104/gradebook", [](const Request &r) {
            const int page = r.query.queryItemValue("page").toInt();
            return Reply::ok(page == 1 ? book(1, 2, Json::array({row("A"), row("B")}))
                                       : book(2, 2, Json::array({row("C")}), 26));
        });
        auto *c = f.open<kp::InstructorGradebookController>(QStringLiteral("/instructor/gradebook"));
        QVERIFY(Fixture::waitFor([&] { return c->hasGradebook() && !c->isLoading(); }));
        c->nextPage();
        QVERIFY(Fixture::waitFor([&] { return c->rows().size() == 3 && !c->isLoadingMore(); }));
        QCOMPARE(c->columns().size(), 1);
        QCOMPARE(c->columns().first().title, QStringLiteral("Quiz of page 1"));
        // 70 + 1, the average from page 1; page 2 would have given 72.
        QCOMPARE(c->classAverage(), QVariant(71.0));
        QCOMPARE(c->toGrade(), 3);
        QCOMPARE(c->total(), 26);
        // Called when page 2 of 2 is already shown. Had it sent anything, a request for page 3
        // would stand before the reload in the list below.
        c->nextPage(); // on the last page: nothing
        c->reload();
        QVERIFY(Fixture::waitFor([&] { return gradebookAsks(f).size() == 3 && !c->isLoading(); }));
        QCOMPARE(gradebookAsks(f), (QStringList{"104?page=1", "104?page=2", "104?page=1"}));
        // The reload replaces the rows and does not add to them: A and B remain, C is gone, and
        // the total falls back from 26 to 25.
        QCOMPARE(c->rows().size(), 2);
        QCOMPARE(c->total(), 25);
    }

    // A next page of the course left behind lands after the picked course's
    // page 1: it is dropped.
    void aNextPageOfTheCourseLeftBehind()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/courses", Reply::ok(kCourses));
        f.server().on("GET", "/api/v1/instructor/courses/104/gradebook", [](const Request &r) {
            const int page = r.query.queryItemValue("page").toInt();
            return Reply::ok(book(page, 2, Json::array({row(page == 1 ? "A" : "Late")})));
        });
        f.server().on("GET", "/api/v1/instructor/courses/101/gradebook",
                      Reply::ok(book(1, 1, Json::array({row("Other")}))));
        auto *c = f.open<kp::InstructorGradebookController>(QStringLiteral("/instructor/gradebook"));
        QVERIFY(Fixture::waitFor([&] { return c->hasGradebook() && !c->isLoading(); }));
        // Holding starts only after page 1 has arrived; set up any earlier, it would hold up the
        // opening of the screen as well.
        kp::test::HeldReplies held(f.server());
        c->nextPage();
        // The next-page request must have reached the server before another course is picked, or
        // there would be no outdated reply to drop.
        QVERIFY(Fixture::waitFor([&] { return f.server().heldCount() == 1; }));
        // An index into the course list, not an id: 1 is course 101.
        c->pick(1);
        QVERIFY(Fixture::waitFor([&] { return f.server().heldCount() == 2; }));
        f.server().release();
        // The checks below mean something only once both replies have been dealt with; before
        // that, the "Late" row might still be on its way.
        QVERIFY2(held.settle(c, 2), qPrintable(held.pending()));
        QCOMPARE(c->course()->id, qint64(101));
        // Had the old page been added, there would be two rows, "Other" and "Late".
        QCOMPARE(c->rows().size(), 1);
        QCOMPARE(c->rows().first().student->name, QStringLiteral("Other"));
    }

    // The error view's retry asks for the courses again when they failed:
    // without them no course could ever be shown.
    void retryAfterAFailedCourseList()
    {
        Fixture f;
        int asked = 0;
        // The first request fails with status 500 and later ones succeed, so the outcome depends
        // on whether the controller asks again.
        f.server().on("GET", "/api/v1/instructor/courses", [&asked](const Request &) {
            return ++asked == 1 ? Reply::json(Json{{"success", false}, {"message", "Courses are resting"}}, 500)
                                : Reply::ok(kCourses);
        });
        f.server().on("GET", "/api/v1/instructor/courses/*/gradebook", Reply::ok(book(1, 1, Json::array({row("A")}))));
        auto *c = f.open<kp::InstructorGradebookController>(QStringLiteral("/instructor/gradebook"));
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        // The server's own message is what the error view shows.
        QCOMPARE(c->errorText(), QStringLiteral("Courses are resting"));
        QVERIFY(!c->hasCourse());
        c->reload();
        QVERIFY(Fixture::waitFor([&] { return c->hasGradebook() && !c->isLoading(); }));
        // Once at opening and once for the retry. With the list in hand, the controller goes on to
        // the first course by itself, with no second action.
        QCOMPARE(asked, 2);
        QCOMPARE(c->course()->id, qint64(104));
        QCOMPARE(c->errorText(), QString());
        QCOMPARE(c->courses().size(), 2);
    }

    void toGradeTile_data()
    {
        QTest::addColumn<int>("toGrade");
        QTest::addColumn<QString>("route");
        QTest::newRow("none waiting") << 0 << "/instructor/gradebook";
        QTest::newRow("three waiting") << 3 << "/instructor/submissions";
    }
    void toGradeTile()
    {
        QFETCH(int, toGrade);
        QFETCH(QString, route);
        Fixture f;
        Json reply = book(1, 1, Json::array({row("A")}));
        // Replaces the 3 that book() gives page 1, so each data row sets its own count.
        reply["stats"]["to_grade"] = toGrade;
        f.server().on("GET", "/api/v1/instructor/courses", Reply::ok(kCourses));
        f.server().on("GET", "/api/v1/instructor/courses/104/gradebook", Reply::ok(reply));
        // Answers with an empty list, in case the screen behind the tile asks for its submissions
        // when it opens.
        f.server().on("GET", "/api/v1/instructor/submissions", Reply::ok(Json{{"data", Json::array()}}));
        auto *c = f.open<kp::InstructorGradebookController>(QStringLiteral("/instructor/gradebook"));
        QVERIFY(Fixture::waitFor([&] { return c->hasGradebook() && !c->isLoading(); }));
        c->openToGrade();
        // With nothing to grade the tile leaves the route as it was; with three waiting it opens
        // the submissions at once, so no wait is needed.
        QCOMPARE(f.router->currentName(), route);
    }
};

QTEST_MAIN(TestGradebookController)
#include "tst_gradebook_controller.moc"
