// The submissions screen in a real window over the fake academy: a card's
// attachment and link, and the grading sheet refusing marks above the
// maximum, then sending the figure it offers. QML warnings fail the test.
#include "results_fixture.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include "framework/translation_table.h"

#include <QQuickItem>
#include <QtTest>

using namespace results_test;

// The test drives the page by item names and real key and mouse events, and checks the outcome on
// the fake server, the overlays and the controller.
class TestSubmissionsScreen : public QObject {
    Q_OBJECT
private slots:
    // The suite is loaded once for the whole class, while the look is reset before each test.
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    void gradeThroughTheSheet()
    {
        Fixture f;
        // The submission has a link but neither text nor attachment. The fractional maximum serves
        // twice: 8 lies just above it, and the sheet has to print it as 7.5.
        const Json sent = {{"id", 9},
                           {"status", "submitted"},
                           {"submission_url", "https://docs.example.com/omar"},
                           {"student", {{"id", 4}, {"name", "Omar"}}},
                           {"assignment", {{"title", "Cost sheet"}, {"course", "Costing"}, {"max_marks", 7.5}}}};
        f.server().on("GET", "/api/v1/instructor/submissions",
                      Reply::ok(Json{{"data", Json::array({sent})}, {"pagination", {{"total", 1}}}}));
        f.server().on("POST", "/api/v1/instructor/submissions/9/grade", Reply::ok(Json{{"id", 9}}));
        kp::test::holdReplies(f.server()); // shown before its data lands
        auto *c = f.open<kp::SubmissionsController>(QStringLiteral("/instructor/submissions"));
        kp::test::ScreenHarness s(QStringLiteral("assessment/SubmissionsPage.qml"), c);
        // A link-only submission still offers something to open.
        QVERIFY(s.shows(QStringLiteral("submissionLink")));
        QVERIFY(!s.shows(QStringLiteral("submissionAttachment")));
        s.click(s.item(QStringLiteral("submissionLink")));
        // The whole list is compared, so a click that opened the link twice would fail too.
        QCOMPARE(f.launcher->opened, QStringList{QStringLiteral("https://docs.example.com/omar")});

        s.click(s.item(QStringLiteral("submissionGrade")));
        QVERIFY(s.settled(QStringLiteral("gradeSheetSave")));
        QCOMPARE(s.item(QStringLiteral("gradeSheetLine"))->property("text").toString(),
                 QStringLiteral("Omar · max 7.5 marks"));
        // 8 is outside the accepted range of 0 to 7.5, so the save below must stop at the sheet.
        s.type(s.input(QStringLiteral("gradeSheetMarks")), QStringLiteral("8"));
        QVERIFY(c->unsavedWork().has_value()); // typed marks hold the screen
        s.click(s.item(QStringLiteral("gradeSheetSave")));
        QVERIFY(Fixture::waitFor([&] { return f.overlays->isToastVisible(); }));
        QCOMPARE(f.overlays->toastText(), QStringLiteral("Enter marks between 0 and 7.5"));
        // The sheet stays up after the refusal, so the marks can be corrected in place.
        QVERIFY(s.shows(QStringLiteral("gradeSheetSave")));
        // The click puts the focus in the marks field. The key events below are sent to the window
        // and reach whichever item has the focus.
        s.click(s.input(QStringLiteral("gradeSheetMarks")));
        QTest::keyClick(&s.scene->window, Qt::Key_A, Qt::ControlModifier); // "8" gives way to the figure offered
        QTest::keyClick(&s.scene->window, Qt::Key_Backspace);
        s.type(s.input(QStringLiteral("gradeSheetMarks")), QStringLiteral("7.5"));
        s.click(s.item(QStringLiteral("gradeSheetSave")));
        QVERIFY(Fixture::waitFor(
            [&] { return !f.server().requests("POST", "/api/v1/instructor/submissions/9/grade").isEmpty(); }));
        // The first POST already holds 7.5, so the refused 8 was never sent. The feedback was left
        // untouched and has no key in the body.
        QCOMPARE(f.server().requests("POST", "/api/v1/instructor/submissions/9/grade").first().json(),
                 Json::parse(R"({"marks_obtained":7.5})"));
        // The request reaches the server before its reply is handled, so the closing of the sheet
        // needs a wait of its own.
        QVERIFY(Fixture::waitFor([&] { return f.overlays->modal().isEmpty(); }));
        QVERIFY(!c->unsavedWork().has_value());
        // Checked last, so that warnings from every step above count.
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
};

QTEST_MAIN(TestSubmissionsScreen)
#include "tst_submissions_screen.moc"
