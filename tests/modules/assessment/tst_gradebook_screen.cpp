// The gradebook screen in a real window over the fake academy: its empty
// views and a student card without a name or an average, opened on its
// items. QML warnings fail the test.
#include "results_fixture.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include <QQuickItem>
#include <QtTest>

using namespace results_test;

namespace {

// The id has to agree with the 104 written into the gradebook paths below, since the replies are
// registered per path. With another id here the gradebook request would miss its reply.
const Json kCourses = Json::array({{{"id", 104}, {"title", "Cost Accounting"}, {"slug", "cost"}}});

// Builds a one-page gradebook reply. The total follows the rows, while to_grade is 3 whatever the
// rows hold, so a page showing 3 must have read the stats and not counted cells.
Json book(const Json &columns, const Json &rows)
{
    return Json{{"columns", columns},
                {"data", rows},
                {"pagination", {{"current_page", 1}, {"last_page", 1}, {"total", rows.size()}}},
                {"stats", {{"to_grade", 3}}}};
}

// A null item gives an empty string, so a missing item fails the comparison with a readable
// message and doesn't crash the run. This works because every caller here expects a text that
// isn't empty.
QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

} // namespace

class TestGradebookScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    void emptyViews_data()
    {
        QTest::addColumn<Json>("courses");
        QTest::addColumn<Json>("columns");
        QTest::addColumn<bool>("courseField");
        QTest::addColumn<QString>("title");
        // The two rows differ only in their courses, as columns are empty in both. Without a
        // course there is no id to ask a gradebook for, so the 104 reply goes unused and the
        // course field stays hidden. With one course the field shows, and the empty gradebook
        // picks the other title.
        QTest::newRow("no courses") << Json::array() << Json::array() << false << "No courses yet";
        QTest::newRow("nothing graded") << kCourses << Json::array() << true << "Nothing to grade yet";
    }
    void emptyViews()
    {
        QFETCH(Json, courses);
        QFETCH(Json, columns);
        QFETCH(bool, courseField);
        QFETCH(QString, title);
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/courses", Reply::ok(courses));
        f.server().on("GET", "/api/v1/instructor/courses/104/gradebook", Reply::ok(book(columns, Json::array())));
        // Comes before the controller is opened, so that its first requests already fall under the
        // hold.
        kp::test::holdReplies(f.server());
        auto *c = f.open<kp::InstructorGradebookController>(QStringLiteral("/instructor/gradebook"));
        kp::test::ScreenHarness s(QStringLiteral("assessment/InstructorGradebookPage.qml"), c);
        QVERIFY(s.shows(QStringLiteral("gradebookEmpty")));
        // The title is looked up inside the empty view, so an item of the same name elsewhere on
        // the page can't satisfy the check.
        QCOMPARE(textOf(kp::test::findItem(s.item(QStringLiteral("gradebookEmpty")), QStringLiteral("emptyTitle"))),
                 title);
        QCOMPARE(s.shows(QStringLiteral("gradebookCourse")), courseField);
        QVERIFY(!s.shows(QStringLiteral("gradebookStudents")));
        // Checked last so that it covers all that the page did above. The joined warnings become
        // the failure message.
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    void aStudentCard()
    {
        Fixture f;
        const Json columns = Json::array({{{"type", "quiz"}, {"title", "Direct costs"}}});
        // Each gap leads to a fallback checked below: the null student reads "Student" and the
        // absent average reads as a dash. The numbers that are present make the line: graded 0,
        // total 1 and progress 40 give "0 of 1 graded · 40% of lessons".
        const Json nameless = {{"student", nullptr},
                               {"progress", 40},
                               {"cells", Json::array({{{"state", "pending"}, {"attempts", 1}}})},
                               {"graded", 0},
                               {"total", 1}};
        f.server().on("GET", "/api/v1/instructor/courses", Reply::ok(kCourses));
        f.server().on("GET", "/api/v1/instructor/courses/104/gradebook",
                      Reply::ok(book(columns, Json::array({nameless}))));
        f.server().on("GET", "/api/v1/instructor/submissions", Reply::ok(Json{{"data", Json::array()}}));
        kp::test::holdReplies(f.server());
        auto *c = f.open<kp::InstructorGradebookController>(QStringLiteral("/instructor/gradebook"));
        kp::test::ScreenHarness s(QStringLiteral("assessment/InstructorGradebookPage.qml"), c);
        QVERIFY(s.shows(QStringLiteral("gradebookCard0")));
        // The class figures: one student, no class average, three to grade.
        QCOMPARE(s.item(QStringLiteral("gradebookStudents"))->property("value").toString(), QStringLiteral("1"));
        QCOMPARE(s.item(QStringLiteral("gradebookAverage"))->property("value").toString(), QStringLiteral("—"));
        // The 3 comes from the stats of the reply. The only row has a single pending cell, so
        // counting cells would give 1.
        QCOMPARE(s.item(QStringLiteral("gradebookToGrade"))->property("value").toString(), QStringLiteral("3"));
        QVERIFY(s.shows(QStringLiteral("gradebookToGrade")) && !s.shows(QStringLiteral("gradebookNoStudents")));
        QCOMPARE(textOf(s.item(QStringLiteral("gradebookName"))), QStringLiteral("Student"));
        QCOMPARE(textOf(s.item(QStringLiteral("gradebookRowAverage"))), QStringLiteral("—"));
        QCOMPARE(textOf(s.item(QStringLiteral("gradebookLine"))), QStringLiteral("0 of 1 graded · 40% of lessons"));
        // Makes sure the items are closed at first, so that finding them after the click shows
        // that the click opened them.
        QVERIFY(!s.shows(QStringLiteral("gradebookItems")));
        s.click(s.item(QStringLiteral("gradebookCard0")));
        QVERIFY(s.settled(QStringLiteral("gradebookItems")));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
};

QTEST_MAIN(TestGradebookScreen)
#include "tst_gradebook_screen.moc"
