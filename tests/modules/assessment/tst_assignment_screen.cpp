// The assignment screen in a real window over the fake academy: the form's
// inputs by the kinds the assignment takes, the grade and return cards, the
// deadline rule, and a file picked and sent through the button. QML warnings
// fail the test.
#include "results_fixture.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include "framework/translation_table.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

using namespace results_test;

namespace {

using kp::test::findItem;

// shown() hands back a null pointer for an item that is not on show, which is turned into a plain
// bool so that it can be compared with a data column.
bool visible(kp::test::ScreenHarness &s, const char *name)
{
    return s.shown(QString::fromLatin1(name)) != nullptr;
}

} // namespace

// In each test the Fixture is declared before the ScreenHarness. Locals are destroyed in reverse
// order, so the page goes first, while the fixture that opened its controller is still there.
class TestAssignmentScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    // The types are kept as JSON text so that a row can also hold null; the three flags say which
    // inputs must be on show.
    void inputsByKind_data()
    {
        QTest::addColumn<QString>("types"); // JSON
        QTest::addColumn<bool>("text");
        QTest::addColumn<bool>("url");
        QTest::addColumn<bool>("file");
        // Null and an empty list both mean that no kinds were named, and the form then offers all
        // three inputs instead of none.
        QTest::newRow("missing") << "null" << true << true << true;
        QTest::newRow("empty") << "[]" << true << true << true;
        QTest::newRow("text only") << R"(["text"])" << true << false << false;
        QTest::newRow("file only") << R"(["file"])" << false << false << true;
        // The kinds are listed in another order than the form's, so the result must depend on
        // which are present and not on their position.
        QTest::newRow("link and text") << R"(["url","text"])" << true << true << false;
    }
    void inputsByKind()
    {
        QFETCH(QString, types);
        QFETCH(bool, text);
        QFETCH(bool, url);
        QFETCH(bool, file);
        Fixture f;
        // The parsed kinds override submission_types in the fixture's assignment; the rest of it
        // stays as the fixture gives it.
        f.server().on("GET", "/api/v1/assignments/42",
                      Reply::ok(assignmentJson({{"submission_types", Json::parse(types.toStdString())}})));
        kp::test::holdReplies(f.server()); // shown before its data lands
        auto *c = f.open<kp::AssignmentController>(QStringLiteral("/assignment"), qint64(42));
        kp::test::ScreenHarness s(QStringLiteral("assessment/AssignmentPage.qml"), c);
        QVERIFY(visible(s, "assignmentForm"));
        QCOMPARE(visible(s, "assignmentAnswer"), text);
        QCOMPARE(visible(s, "assignmentLink"), url);
        QCOMPARE(visible(s, "assignmentFile"), file);
        QVERIFY(visible(s, "assignmentSubmit"));
        QVERIFY(!visible(s, "assignmentDeadlineNote"));
        // Nothing has been sent yet in these rows; once a submission exists the same button reads
        // "Resubmit", as typeAndSend checks.
        QCOMPARE(s.shown(QStringLiteral("assignmentSubmit"))->property("label").toString(),
                 QStringLiteral("Submit assignment"));
    }

    // What the learner's last submission and the deadline show.
    void states_data()
    {
        QTest::addColumn<QString>("extra"); // JSON merged into the assignment
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<bool>("enabled");
        // The button counts as enabled although the form around it is hidden: can_submit false
        // takes the form away and does not disable the button.
        QTest::newRow("graded, final")
            << R"({"can_submit":false,"submission":{"status":"reviewed","marks_obtained":7.6,"feedback":"Good"}})"
            << QStringList{"assignmentGraded", "assignmentFeedback", "assignmentFinal"}
            << QStringList{"assignmentForm", "assignmentReturned"} << true;
        // Returned work may be sent again after the deadline. Late work is not allowed here
        // either, yet the note stays hidden and the button works, unlike in the next row.
        QTest::newRow("returned, overdue")
            << R"({"is_overdue":true,"submission":{"status":"rejected","feedback":"Show the working"}})"
            << QStringList{"assignmentReturned", "assignmentForm"}
            << QStringList{"assignmentGraded", "assignmentDeadlineNote", "assignmentFinal"} << true;
        // Overdue with nothing returned and no late work allowed: the form stays on show, but the
        // note appears and the button is disabled.
        QTest::newRow("overdue, no late work")
            << R"({"is_overdue":true,"due_date":"2026-01-01T10:00:00Z"})"
            << QStringList{"assignmentForm", "assignmentDeadlineNote", "assignmentDue"}
            << QStringList{"assignmentGraded", "assignmentReturned"} << false;
        // Only allow_late_submission separates this from the row above as far as the deadline
        // goes; it removes the note and enables the button. The file_url is there for the
        // attachment.
        QTest::newRow("overdue, late allowed")
            << R"({"is_overdue":true,"allow_late_submission":true,"file_url":"https://files.example.com/brief.pdf"})"
            << QStringList{"assignmentForm", "assignmentAttachment"} << QStringList{"assignmentDeadlineNote"} << true;
    }
    void states()
    {
        QFETCH(QString, extra);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(bool, enabled);
        Fixture f;
        f.server().on("GET", "/api/v1/assignments/42", Reply::ok(assignmentJson(Json::parse(extra.toStdString()))));
        // Called after the reply is registered and before open(), so the page is built around a
        // controller without data and has to change when the data lands.
        kp::test::holdReplies(f.server());
        auto *c = f.open<kp::AssignmentController>(QStringLiteral("/assignment"), qint64(42));
        kp::test::ScreenHarness s(QStringLiteral("assessment/AssignmentPage.qml"), c);
        // The item's name goes into the failure message, since the bare expression would not say
        // which one of the list was missing.
        for (const QString &name : shown)
            QVERIFY2(s.shown(name), qPrintable(name));
        for (const QString &name : hidden)
            QVERIFY2(!s.shown(name), qPrintable(name));
        // Uses item() and not shown(), because in the first row the button sits in a hidden form
        // and still has to be found.
        QCOMPARE(s.item(QStringLiteral("assignmentSubmit"))->isEnabled(), enabled);
    }

    // The learner types, picks a file and sends; the screen shows the
    // server's new state.
    void typeAndSend()
    {
        // The folder is deleted when this goes out of scope, so it has to live until the file has
        // been sent.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("working.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4") > 0);
        // Closing flushes the bytes to disk before the controller reads the file.
        file.close();
        Fixture f;
        f.server().on("GET", "/api/v1/assignments/42", Reply::ok(assignmentJson()));
        // As the POST is answered, the GET reply changes to one with a submission, so the reload
        // that follows brings the new state.
        f.server().on("POST", "/api/v1/assignments/42/submit", [&](const Request &) {
            f.server().on(
                "GET", "/api/v1/assignments/42",
                Reply::ok(assignmentJson(
                    {{"submission", {{"status", "submitted"}, {"attempt", 1}, {"submission_text", "4,000"}}}})));
            return Reply::ok(Json{{"id", 3}, {"status", "submitted"}});
        });
        kp::test::holdReplies(f.server());
        auto *c = f.open<kp::AssignmentController>(QStringLiteral("/assignment"), qint64(42));
        kp::test::ScreenHarness s(QStringLiteral("assessment/AssignmentPage.qml"), c);
        // Typed into the input itself and not set through setAnswer(), so the next line proves
        // that the page passes the text on to the controller.
        s.type(s.input(QStringLiteral("assignmentAnswer")), QStringLiteral("4,000"));
        QCOMPARE(c->answer(), QStringLiteral("4,000"));
        // Must be set before the click, as the click is what asks the picker.
        f.picker->answer = path;
        s.click(s.item(QStringLiteral("assignmentFile")));
        // The click does not wait for the pick to finish, so the label is polled until it changes.
        QTRY_COMPARE(s.item(QStringLiteral("assignmentFile"))->property("label").toString(),
                     QStringLiteral("working.pdf"));
        s.click(s.item(QStringLiteral("assignmentSubmit")));
        QTRY_COMPARE(s.item(QStringLiteral("assignmentState"))->property("label").toString(),
                     QStringLiteral("Submitted"));
        QVERIFY(s.shown(QStringLiteral("assignmentState")));
        // Not "Replace file": the reloaded submission has no file_url, and the picked file is
        // dropped after a successful send.
        QCOMPARE(s.item(QStringLiteral("assignmentFile"))->property("label").toString(), QStringLiteral("Attach file"));
        QCOMPARE(s.item(QStringLiteral("assignmentSubmit"))->property("label").toString(), QStringLiteral("Resubmit"));
        // One click must give one POST, with no repeat from the reload.
        QCOMPARE(f.server().requests("POST", "/api/v1/assignments/42/submit").size(), 1);
    }
};

QTEST_MAIN(TestAssignmentScreen)
#include "tst_assignment_screen.moc"
