// The learner's grades, results and one result in a real window over the
// fake academy: a course's items up to the shorter list, a missing average
// and grade, a result shown from its record before the server's copy lands,
// and one opened with the id a notification sends. QML warnings fail the test.
#include "results_fixture.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include "framework/translation_table.h"

#include <QQuickItem>
#include <QtTest>

using namespace results_test;

class TestGradesScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    void courseCards()
    {
        Fixture f;
        // Three columns stand against two cells on purpose: the card may only make items for the
        // pairs that exist, so Q2 gets none.
        const Json columns = Json::array({{{"type", "quiz"}, {"title", "Q1"}},
                                          {{"type", "assignment"}, {"title", "A1"}},
                                          {{"type", "quiz"}, {"title", "Q2"}}});
        // The first cell carries everything an item shows: 72.46 is rounded to "72.5%" and 3
        // attempts join the type in its line. The second has a state and no percent, so its chip
        // must use a word, "Missed".
        const Json cells = Json::array(
            {{{"state", "graded"}, {"percent", 72.46}, {"passed", true}, {"attempts", 3}}, {{"state", "overdue"}}});
        f.server().on("GET", "/api/v1/my-grades",
                      Reply::ok(Json::array({{{"course", {{"title", "Cost Accounting"}}},
                                              {"columns", columns},
                                              {"cells", cells},
                                              {"average", nullptr},
                                              {"grade", nullptr},
                                              {"graded", 1},
                                              {"total", 3}}})));
        kp::test::holdReplies(f.server()); // shown before its data lands
        auto *c = f.open<kp::MyGradesController>(QStringLiteral("/my-grades"));
        kp::test::ScreenHarness s(QStringLiteral("assessment/MyGradesPage.qml"), c);
        // The card is kept as the root of the lookups below, so they find only what belongs to
        // this course.
        QQuickItem *card = s.shown(QStringLiteral("gradesCard0"));
        QVERIFY(card);
        QCOMPARE(kp::test::findItem(card, QStringLiteral("gradesAverage"))->property("text").toString(),
                 QStringLiteral("—"));
        QQuickItem *badge = kp::test::findItem(card, QStringLiteral("gradesBadge"));
        // Hiding an item in Qt Quick doesn't change its implicit width by itself, so both are
        // checked: without a grade the badge is neither seen nor asks for room.
        QVERIFY(!badge->isVisible());
        QCOMPARE(badge->implicitWidth(), 0.0);
        QVERIFY(kp::test::findItem(card, QStringLiteral("gradeItem1")));
        QVERIFY(!kp::test::findItem(card, QStringLiteral("gradeItem2"))); // three columns, two cells
        // Both items hold a chip text of the same name, so each is searched from its own item. A
        // search from the card couldn't tell the two apart.
        QQuickItem *first = kp::test::findItem(card, QStringLiteral("gradeItem0"));
        QCOMPARE(kp::test::findItem(first, QStringLiteral("gradeItemLine"))->property("text").toString(),
                 QStringLiteral("Quiz · 3 attempts"));
        QCOMPARE(kp::test::findItem(first, QStringLiteral("gradeChipText"))->property("text").toString(),
                 QStringLiteral("72.5%"));
        QQuickItem *second = kp::test::findItem(card, QStringLiteral("gradeItem1"));
        QCOMPARE(kp::test::findItem(second, QStringLiteral("gradeChipText"))->property("text").toString(),
                 QStringLiteral("Missed"));
    }

    // From the list: the record at once, the server's copy once it lands.
    void resultFromItsRecord()
    {
        Fixture f;
        // The server's copy differs from the handed-over record in each value checked below: 80
        // against 72.5 percent, a grade, and a list of marks. That way the page shows which of the
        // two it is drawing.
        f.server().on(
            "GET", "/api/v1/my-results/5",
            Reply::ok(myResultJson(
                5, {{"total_percent", 80.0},
                    {"grade", "B"},
                    {"marks",
                     Json::array({{{"title", "Quiz 1"}, {"percent", 80}, {"score", "8/10"}, {"passed", true}}})}})));
        f.server().hold(); // the record shows before the reply
        auto *c = f.open<kp::ResultDetailController>(QStringLiteral("/my-results/detail"),
                                                     QVariant::fromValue(kp::MyResult::fromJson(myResultJson(5))));
        kp::test::ScreenHarness s(QStringLiteral("assessment/ResultDetailPage.qml"), c);
        QVERIFY(s.shown(QStringLiteral("resultBanner")));
        // 72.5% is the record's own value. The server's copy would give 80%, so this and the two
        // absent parts below must be checked before the release.
        QCOMPARE(s.item(QStringLiteral("resultDetailPercent"))->property("text").toString(), QStringLiteral("72.5%"));
        QVERIFY(!s.shown(QStringLiteral("resultDetailGrade")));
        QVERIFY(!s.shown(QStringLiteral("resultMarks")));
        f.server().release();
        // The reply lands some time after the release, so this retries while events are processed.
        // The plain checks that follow rely on it having passed. A whole percent is shown without
        // decimals, 80.0 as "80%".
        QTRY_COMPARE(s.item(QStringLiteral("resultDetailPercent"))->property("text").toString(), QStringLiteral("80%"));
        QVERIFY(s.shown(QStringLiteral("resultDetailGrade")));
        QVERIFY(s.shown(QStringLiteral("resultMarks")));
        // The mark has both a percent of 80 and a score of "8/10", and the chip prefers the score.
        QCOMPARE(kp::test::findItem(s.item(QStringLiteral("resultMarkChip")), QStringLiteral("gradeChipText"))
                     ->property("text")
                     .toString(),
                 QStringLiteral("8/10"));
        // The reply above sets no marksheet address, so the one expected next is the fixture's
        // default.
        s.click(s.item(QStringLiteral("openMarksheet")));
        // Looks at what was opened, compared as a whole list, so a second opening from the same
        // click would fail too.
        QTRY_COMPARE(f.launcher->opened, QStringList{QStringLiteral("https://academy.example.com/marksheets/1.pdf")});
    }

    // A notification sends the bare id.
    void resultFromANotification()
    {
        Fixture f;
        // The title is set only in this reply. As the page is opened with nothing but an id,
        // finding "Final result" shows that the server's copy was loaded.
        f.server().on("GET", "/api/v1/my-results/17", Reply::ok(myResultJson(17, {{"title", "Final result"}})));
        // Held before the controller is opened, so the page is first built without any result, a
        // state that a bare id makes possible and a handed-over record doesn't.
        kp::test::holdReplies(f.server());
        auto *c = f.open<kp::ResultDetailController>(QStringLiteral("/my-results/detail"), qint64(17));
        kp::test::ScreenHarness s(QStringLiteral("assessment/ResultDetailPage.qml"), c);
        QVERIFY(s.shown(QStringLiteral("resultBanner")));
        // Checked before the result is read, since the next line reaches through it and needs one
        // to be there.
        QVERIFY(c->hasResult());
        QCOMPARE(c->result()->title, QStringLiteral("Final result"));
    }
};

QTEST_MAIN(TestGradesScreens)
#include "tst_grades_screens.moc"
