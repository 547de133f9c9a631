// The student progress screens in a real window over the fake academy: the
// totals and a card as they read, a chip and a card tapped, the error in
// place of the cards after a failed reload, and the detail's lessons,
// quizzes and assignments. QML warnings fail the test.
#include "results_fixture.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include <QQuickItem>
#include <QtTest>

#include <algorithm>

using namespace results_test;

namespace {

// A null item gives a null string, so a name that isn't found on screen fails the comparison that
// follows instead of crashing the run.
QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

// Whether a visible text on screen reads exactly `text`.
bool showsText(QQuickItem *under, const QString &text)
{
    // An invisible item ends the search of its branch. In Qt Quick a child of an invisible parent
    // is invisible too, so nothing below it could count as shown.
    if (!under->isVisible())
        return false;
    // The type is tested by class name because QQuickText is a private Qt class. The text must
    // match in full: "12 min watched" is not found inside a longer line.
    if (under->inherits("QQuickText") && under->property("text").toString() == text)
        return true;
    // These are the visual children, not the QObject ones, so delegates made by repeaters and
    // views are reached as well. The local list also keeps begin() and end() on the same
    // container.
    const QList<QQuickItem *> children = under->childItems();
    return std::any_of(children.begin(), children.end(), [&](QQuickItem *c) { return showsText(c, text); });
}

// The search starts at the tile because several tiles carry a child named statLabel; a search from
// the window could return another tile's label.
QString labelOf(QQuickItem *tile)
{
    return textOf(kp::test::findItem(tile, QStringLiteral("statLabel")));
}

Json firstPage()
{
    // A learner without a name, a status or any activity.
    const Json bare = {{"id", 31}, {"course", {{"title", "Cost Accounting"}}}, {"progress", 40}};
    return Json{{"summary",
                 {{"total", 1200},
                  {"not_started", 3},
                  {"in_progress", 4},
                  {"completed", 1},
                  {"not_started_pct", 37.5},
                  {"in_progress_pct", 50},
                  {"completed_pct", 12.25},
                  {"average_progress", 66.66}}},
                {"courses", Json::array({{{"id", 104}, {"title", "Cost Accounting"}}})},
                {"data", Json::array({bare})},
                {"pagination", {{"current_page", 1}, {"last_page", 1}}}};
}

} // namespace

// Every test builds its own Fixture and registers the server's routes before opening the screen,
// since opening is what sends the first request. The warnings are checked last so that they cover
// everything the test did.
class TestProgressScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // QtTest runs this before each test function and each data row, so no row inherits the look
    // left by the one before.
    void init() { kp::test::resetLook(); }

    void theList()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/progress", Reply::ok(firstPage()));
        // The tap at the end of this test opens the detail of enrolment 31, which loads from this
        // route. The id has to match the one in firstPage().
        f.server().on("GET", "/api/v1/instructor/progress/31", Reply::ok(Json{{"id", 31}}));
        kp::test::holdReplies(f.server());
        auto *c = f.open<kp::StudentProgressController>(QStringLiteral("/instructor/progress"));
        kp::test::ScreenHarness s(QStringLiteral("assessment/StudentProgressPage.qml"), c);
        QVERIFY(s.shows(QStringLiteral("progressRow0")));
        QCOMPARE(textOf(kp::test::findItem(s.item(QStringLiteral("progressTotal")), QStringLiteral("statValue"))),
                 QStringLiteral("1.2K"));
        // One decimal at most, and none for a whole number: 37.5 stays 37.5%, 50 reads 50%, and
        // 12.25 rounds up to 12.3%.
        QCOMPARE(labelOf(s.item(QStringLiteral("progressNotStarted"))), QStringLiteral("Not started · 37.5%"));
        QCOMPARE(labelOf(s.item(QStringLiteral("progressInProgress"))), QStringLiteral("In progress · 50%"));
        QCOMPARE(labelOf(s.item(QStringLiteral("progressCompleted"))), QStringLiteral("Completed · 12.3%"));
        QCOMPARE(textOf(s.item(QStringLiteral("progressAverageValue"))), QStringLiteral("66.7%"));
        // The row has no student, status or activity, so this and the checks below read the
        // fallbacks. The status says "Not started" although progress is 40: it isn't worked out
        // from the percentage.
        QCOMPARE(textOf(s.item(QStringLiteral("progressRowName"))), QStringLiteral("Student"));
        QCOMPARE(s.item(QStringLiteral("progressRowStatus"))->property("label").toString(),
                 QStringLiteral("Not started"));
        QCOMPARE(textOf(s.item(QStringLiteral("progressRowPercent"))), QStringLiteral("40%"));
        QCOMPARE(textOf(s.item(QStringLiteral("progressRowActivity"))), QStringLiteral("No activity yet"));
        QVERIFY(s.shows(QStringLiteral("progressCourse")));
        QVERIFY(s.item(QStringLiteral("progressStatus_all"))->property("selected").toBool());
        QVERIFY(!s.shows(QStringLiteral("progressNoStudents")) && !s.shows(QStringLiteral("progressRefreshing")));

        // The selected chip reloads too; another one filters.
        const int before = int(f.server().requests("GET", "/api/v1/instructor/progress").size());
        // This chip is already selected, and pressing it must still send a request. Together with
        // the press on the next chip that makes the two extra requests awaited below.
        s.click(s.item(QStringLiteral("progressStatus_all")));
        s.click(s.item(QStringLiteral("progressStatus_completed")));
        // The request count alone isn't enough, because a request is counted before its reply has
        // been handled. Waiting for the refresh to end as well lets the checks below see a settled
        // screen.
        QVERIFY(Fixture::waitFor([&] {
            return f.server().requests("GET", "/api/v1/instructor/progress").size() == before + 2 && !c->isRefreshing();
        }));
        QCOMPARE(f.server().requests("GET", "/api/v1/instructor/progress").last().query.toString(),
                 QStringLiteral("status=completed&page=1"));
        QVERIFY(s.item(QStringLiteral("progressStatus_completed"))->property("selected").toBool());

        s.click(s.item(QStringLiteral("progressRow0")));
        QCOMPARE(f.router->currentName(), QStringLiteral("/instructor/progress/detail"));
        // The cast gives null if the tap opened another controller, so the pointer is checked
        // before use. hasRow() shows that the tapped row was passed along with the route.
        auto *detail = qobject_cast<kp::StudentProgressDetailController *>(f.router->currentController());
        QVERIFY(detail && detail->hasRow());
        // QCOMPARE wants the same type on both sides, hence the qint64 around 31.
        QCOMPARE(detail->enrolmentId(), qint64(31));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // The first page fails: the whole body is the error; a later load fails:
    // the totals and filters stay, the error takes the cards' place; no rows:
    // the empty block.
    void whatShowsInPlaceOfTheCards_data()
    {
        // For example, 2 lets the first request succeed and fails the second and later ones, which
        // gives a screen that has totals but can't refresh its cards.
        QTest::addColumn<int>("failing"); // loads fail from this one on (from 1); 0: none
        QTest::addColumn<bool>("rows");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("tiles");
        QTest::newRow("first load fails") << 1 << true << "progressError" << false;
        QTest::newRow("reload fails") << 2 << true << "progressListError" << true;
        QTest::newRow("no students") << 0 << false << "progressNoStudents" << true;
    }
    void whatShowsInPlaceOfTheCards()
    {
        QFETCH(int, failing);
        QFETCH(bool, rows);
        QFETCH(QString, shown);
        QFETCH(bool, tiles);
        Fixture f;
        int answered = 0;
        f.server().on("GET", "/api/v1/instructor/progress", [&](const Request &) {
            // The counter moves only when a failure is wanted. With failing at 1 the first request
            // already gets the 500; with 2 the first gets the page. The test asks for no reload
            // itself, so that row relies on opening and showing the page to send a second request.
            if (failing > 0 && ++answered >= failing)
                return Reply::json(Json{{"success", false}, {"message", "Progress is resting"}}, 500);
            Json reply = firstPage();
            // Only the rows are emptied. The summary stays, which is why the tiles are still
            // expected when there are no students.
            if (!rows)
                reply["data"] = Json::array();
            return Reply::ok(reply);
        });
        kp::test::holdReplies(f.server());
        auto *c = f.open<kp::StudentProgressController>(QStringLiteral("/instructor/progress"));
        // Shown, landed and reloaded.
        kp::test::ScreenHarness s(QStringLiteral("assessment/StudentProgressPage.qml"), c);
        QVERIFY(s.shows(shown));
        QCOMPARE(s.shows(QStringLiteral("progressTotal")), tiles);
        QCOMPARE(s.shows(QStringLiteral("progressSearch")), tiles);
        // No card may show in any of the rows, even after a failed reload whose earlier load did
        // bring one.
        QVERIFY(!s.shows(QStringLiteral("progressRow0")));
        // The text must be the server's own message, looked up inside the block expected for this
        // row. The case without students has no such message to compare.
        if (failing > 0)
            QCOMPARE(textOf(kp::test::findItem(s.item(shown), QStringLiteral("emptyMessage"))),
                     QStringLiteral("Progress is resting"));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    void theDetail()
    {
        Fixture f;
        // Each list mixes full and sparse entries: a lesson that is done, one partly watched and
        // one with a title alone, a section without lessons, marks given as a number and as text,
        // and an assignment with neither status nor marks.
        const Json detail = {
            {"id", 31},
            {"student", {{"id", 9}, {"name", "Server name"}, {"email", "lina@example.com"}}},
            {"course", {{"title", "Cost Accounting"}}},
            {"progress", 12.25},
            {"status", "in_progress"},
            {"sections", Json::array({{{"title", "Costs"},
                                       {"lessons", Json::array({{{"title", "What a cost is"}, {"completed", true}},
                                                                {{"title", "Break-even"}, {"watch_minutes", 12}},
                                                                {{"title", "Job costing"}}})}},
                                      {{"title", "Wrap-up"}, {"lessons", Json::array()}}})},
            {"quizzes",
             Json::array({{{"title", "Direct costs"}, {"attempts", 1}, {"best_percent", 44.44}, {"passed", false}},
                          {{"title", "Overheads"}, {"attempts", 0}}})},
            {"assignments", Json::array({{{"title", "Bakery"}, {"status", "reviewed"}, {"marks", 8}},
                                         {{"title", "Job order"}, {"status", "resubmit"}, {"marks", "7.5"}},
                                         {{"title", "Budget"}}})}};
        f.server().on("GET", "/api/v1/instructor/progress/31", Reply::ok(detail));
        kp::test::holdReplies(f.server());
        // The row handed over names the student "Lina" while the server says "Server name", so the
        // checks below can tell which source each text comes from.
        const auto handed = kp::ProgressRow::fromJson(Json{{"id", 31}, {"student", {{"id", 9}, {"name", "Lina"}}}});
        auto *c = f.open<kp::StudentProgressDetailController>(QStringLiteral("/instructor/progress/detail"),
                                                              QVariant::fromValue(handed));
        kp::test::ScreenHarness s(QStringLiteral("assessment/StudentProgressDetailPage.qml"), c);
        QVERIFY(s.shows(QStringLiteral("progressBanner")));
        // The bar keeps the name from the row handed over, even after the load; the banner below
        // it takes the loaded one.
        QCOMPARE(textOf(s.item(QStringLiteral("appBarTitle"))), QStringLiteral("Lina"));
        QCOMPARE(textOf(s.item(QStringLiteral("progressDetailName"))), QStringLiteral("Server name"));
        QCOMPARE(textOf(s.item(QStringLiteral("progressDetailPercent"))), QStringLiteral("12.3%"));
        QCOMPARE(textOf(s.item(QStringLiteral("progressDetailStatus"))), QStringLiteral("In progress"));
        // The count runs over all sections: three lessons in the first and none in the second, one
        // of them completed. The empty second section must still be shown.
        QCOMPARE(textOf(s.item(QStringLiteral("progressLessonsDone"))), QStringLiteral("1 of 3 completed"));
        QVERIFY(!s.shows(QStringLiteral("progressNoLessons")));
        QVERIFY(s.shows(QStringLiteral("progressSection1")));
        QVERIFY(showsText(s.scene->window.contentItem(), QStringLiteral("12 min watched")));
        QVERIFY(showsText(s.scene->window.contentItem(), QStringLiteral("1 attempt · Best 44.4%")));
        QVERIFY(showsText(s.scene->window.contentItem(), QStringLiteral("Not attempted")));
        QStringList marks;
        for (QQuickItem *i : s.all(QStringLiteral("progressAssignmentMarks")))
            marks << textOf(i);
        // Two texts for three assignments, since the one without marks shows none. The parentheses
        // keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(marks, (QStringList{"8 marks", "7.5 marks"}));
        QStringList statuses;
        for (QQuickItem *i : s.all(QStringLiteral("progressAssignmentStatus")))
            statuses << i->property("label").toString();
        // "reviewed" reads as Graded, and an assignment without a status counts as not submitted.
        QCOMPARE(statuses, (QStringList{"Graded", "Resubmit", "Not submitted"}));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
};

// The class is declared in this .cpp file, so the moc output has to be included after it for its
// slots to be found and linked.
QTEST_MAIN(TestProgressScreens)
#include "tst_progress_screens.moc"
