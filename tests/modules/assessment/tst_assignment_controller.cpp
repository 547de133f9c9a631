// The assignment controller over the fake academy: the form refilled from the
// learner's last submission, the checks before anything is sent, the
// multipart parts that are sent, and what a refusal or a failed reload keeps.
#include "results_fixture.h"

#include "framework/translation_table.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace results_test;

namespace {

// The id in both routes is the 42 handed to open() in each test, so a change here needs the same
// change there.
const char *const kPath = "/api/v1/assignments/42";
const char *const kSubmit = "/api/v1/assignments/42/submit";

// The defaults are set first and update() then overwrites by key. So
// submitted({{"submission_text", "Done"}}) keeps id 7, the status and attempt 1 and adds the text,
// while an empty extra changes nothing.
Json submitted(const Json &extra = Json::object())
{
    Json s = {{"id", 7}, {"status", "submitted"}, {"attempt", 1}};
    s.update(extra);
    return s;
}

// The parts of a multipart request as "name=content" or "name<filename>".
QStringList partsOf(const Request &r)
{
    // The order of the parts is kept, so comparing the list also checks the order they were sent
    // in. For a file, the filename stands in for the bytes.
    QStringList out;
    for (const auto &part : r.parts())
        out << (part.filename ? part.name + QLatin1Char('<') + *part.filename + QLatin1Char('>')
                              : part.name + QLatin1Char('=') + QString::fromUtf8(part.content));
    return out;
}

} // namespace

// Qt Test runs the private slots as tests, except that initTestCase runs once before them, init
// before each test and each data row, and a slot ending in _data only supplies rows to its
// namesake.
class TestAssignmentController : public QObject {
    Q_OBJECT
    QTemporaryDir m_files;
    QString m_report; // a real file to attach

private slots:
    void initTestCase()
    {
        // A failure in this slot stops the whole run, so no test goes on without the file to
        // attach.
        QVERIFY(m_files.isValid());
        // The space in the name checks that the label and the sent filename carry it unchanged.
        m_report = m_files.filePath(QStringLiteral("report 1.pdf"));
        QFile file(m_report);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is closed when it goes out of scope at the end of this slot, which flushes the
        // bytes before a test can send them.
        file.write("%PDF-1.4 demo");
    }
    // Toasts and labels are compared as literal English text, and the language lives in a shared
    // instance, so it is set again before each test.
    void init() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    // The form shows what was last sent; later loads keep the screen up.
    void loadRefillsTheFormAndReloadsQuietly()
    {
        Fixture f;
        // The reply has to be registered before open(), because opening starts the load.
        f.server().on("GET", kPath,
                      Reply::ok(assignmentJson({{"submission", submitted({{"submission_text", "Done"},
                                                                          {"submission_url", "https://a.io/x"}})}})));
        // The id arrives as text here and as a qint64 in the other tests; both forms must lead to
        // the same route.
        auto *c = f.open<kp::AssignmentController>(QStringLiteral("/assignment"), QStringLiteral("42"));
        // Checked before any waiting, so the spinner state has to be true as soon as open()
        // returns.
        QVERIFY(c && c->isLoading());
        QVERIFY(Fixture::waitFor([&] { return c->hasAssignment(); }));
        QVERIFY(!c->isLoading());
        QCOMPARE(c->answer(), QStringLiteral("Done"));
        QCOMPARE(c->link(), QStringLiteral("https://a.io/x"));

        // A failed reload: the assignment stays, its message is kept.
        f.server().on("GET", kPath, Reply::json({{"success", false}, {"message", "Server busy"}}, 503));
        // Created after the first load, so that load's own changes are not counted. It stays alive
        // through the failed and the good reload, and the zero below covers both.
        QSignalSpy loading(c, &kp::AssignmentController::loadingChanged);
        kp::test::await(c->load());
        QVERIFY(c->hasAssignment());
        QCOMPARE(c->errorText(), QStringLiteral("Server busy"));
        // A reload that succeeds raises no spinner and clears no message first.
        QSignalSpy errors(c, &kp::AssignmentController::errorChanged);
        f.server().on("GET", kPath, Reply::ok(assignmentJson()));
        kp::test::await(c->load());
        QCOMPARE(loading.count(), 0);
        QCOMPARE(errors.count(), 0);
        // The reload replaces the form with what the server holds now: "Done" gives way to an
        // empty answer instead of being kept from the earlier load.
        QCOMPARE(c->answer(), QString());
    }

    // A first load that fails shows its message; the retry recovers.
    void failedFirstLoadAndRetry()
    {
        Fixture f;
        f.server().on("GET", kPath, Reply::json({{"success", false}, {"message", "Assignment not found."}}, 404));
        auto *c = f.open<kp::AssignmentController>(QStringLiteral("/assignment"), qint64(42));
        // Waits for loading to end, not for an assignment, which never arrives in this case and
        // would run into the timeout.
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        QVERIFY(!c->hasAssignment());
        QCOMPARE(c->errorText(), QStringLiteral("Assignment not found."));
        f.server().on("GET", kPath, Reply::ok(assignmentJson()));
        // Starts after the failure, so the signal that brought the 404 message in is not counted.
        QSignalSpy errors(c, &kp::AssignmentController::errorChanged);
        kp::test::await(c->load());
        QVERIFY(c->hasAssignment());
        QCOMPARE(errors.count(), 0); // the message never blanks while the retry runs
    }

    // The toast column picks the branch in the test: a text means nothing may be sent, an empty
    // one means exactly one POST.
    void submitChecks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("toast"); // empty: sent
        const QString nothing = QStringLiteral("Write an answer, attach a file or paste a link");
        const QString badLink = QStringLiteral("Enter a full link starting with https://");
        QTest::newRow("blank") << ""
                               << "" << nothing;
        // Blank is judged after trimming. The link " \t " counts as no link at all, so the toast
        // asks for some content and does not complain about the link.
        QTest::newRow("spaces only") << "   "
                                     << " \t " << nothing;
        QTest::newRow("no scheme") << ""
                                   << "drive.example.com/d/1" << badLink;
        // The drive letter reads like a scheme before the colon, so asking merely for some scheme
        // would let this path through.
        QTest::newRow("a windows path") << ""
                                        << "C:\\Users\\Sara\\a.docx" << badLink;
        // The answer alone would be enough to send, yet a bad link still stops the whole
        // submission.
        QTest::newRow("script") << "Answer"
                                << "javascript:alert(1)" << badLink;
        // Scheme and host are fine here; the part after # is enough for a refusal.
        QTest::newRow("a fragment") << ""
                                    << "https://example.com/report#page=2" << badLink;
        // The third slash leaves the host empty, so a test of the prefix alone would not catch
        // this.
        QTest::newRow("no host") << ""
                                 << "https:///report" << badLink;
        QTest::newRow("another scheme") << ""
                                        << "ftp://example.com/report" << badLink;
        QTest::newRow("mail") << ""
                              << "mailto:sara@example.com" << badLink;
        // The spaces around the link are trimmed before it is checked, so they do not make it a
        // bad one.
        QTest::newRow("https with a path") << ""
                                           << " https://drive.example.com/d/1 "
                                           << "";
        QTest::newRow("http") << ""
                              << "http://example.com"
                              << "";
        QTest::newRow("an answer alone") << " My answer "
                                         << ""
                                         << "";
    }
    void submitChecks()
    {
        QFETCH(QString, answer);
        QFETCH(QString, link);
        QFETCH(QString, toast);
        Fixture f;
        f.server().on("GET", kPath, Reply::ok(assignmentJson()));
        f.server().on("POST", kSubmit, Reply::ok(submitted()));
        auto *c = f.open<kp::AssignmentController>(QStringLiteral("/assignment"), qint64(42));
        QVERIFY(Fixture::waitFor([&] { return c->hasAssignment(); }));
        // Set only once the assignment is there, since a load refills both fields and would
        // overwrite these values.
        c->setAnswer(answer);
        c->setLink(link);
        kp::test::await(c->submit());
        QVERIFY(!c->isSubmitting());
        const auto posts = f.server().requests("POST", kSubmit);
        if (!toast.isEmpty()) {
            QVERIFY(posts.isEmpty());
            QCOMPARE(f.overlays->toastText(), toast);
            QVERIFY(f.overlays->isToastError());
            // Compared with the raw input: "   " must still be "   ", so trimming applies to what
            // is checked and sent, not to the field.
            QCOMPARE(c->answer(), answer); // nothing typed is lost
            QCOMPARE(c->link(), link);
        } else {
            QCOMPARE(posts.size(), 1);
            QCOMPARE(f.overlays->toastText(), QStringLiteral("Assignment submitted"));
            QVERIFY(!f.overlays->isToastError());
        }
    }

    // Only the parts present are sent: trimmed texts, the file by its base name.
    void submitSendsThePartsPresent_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("file");
        QTest::addColumn<QStringList>("parts");
        // Only the outer spaces go. The empty link produces no part, not an empty submission_url.
        QTest::newRow("answer") << "  Break-even is 4,000  "
                                << "" << false << QStringList{"submission_text=Break-even is 4,000"};
        QTest::newRow("link") << ""
                              << "https://a.io/x" << false << QStringList{"submission_url=https://a.io/x"};
        // A file on its own passes the check for content, and its folder is not sent.
        QTest::newRow("file") << ""
                              << "" << true << QStringList{"file<report 1.pdf>"};
        QTest::newRow("all three") << "A"
                                   << "https://a.io/x" << true
                                   << QStringList{"submission_text=A", "submission_url=https://a.io/x",
                                                  "file<report 1.pdf>"};
    }
    void submitSendsThePartsPresent()
    {
        QFETCH(QString, answer);
        QFETCH(QString, link);
        QFETCH(bool, file);
        QFETCH(QStringList, parts);
        Fixture f;
        // Text only: the server's kinds do not keep a part from being sent.
        f.server().on("GET", kPath, Reply::ok(assignmentJson({{"submission_types", Json::array({"text"})}})));
        // The POST handler swaps the GET reply, so only a load made after the submission can see
        // "From server"; the first load gets an assignment without it.
        f.server().on("POST", kSubmit, [&](const Request &) {
            f.server().on("GET", kPath,
                          Reply::ok(assignmentJson({{"submission", submitted({{"submission_text", "From server"}})}})));
            return Reply::ok(submitted());
        });
        auto *c = f.open<kp::AssignmentController>(QStringLiteral("/assignment"), qint64(42));
        QVERIFY(Fixture::waitFor([&] { return c->hasAssignment(); }));
        if (file) {
            f.picker->answer = m_report;
            kp::test::await(c->pickFile());
            // The controller holds the full path, while the label shows just the last part of it.
            QCOMPARE(c->pickedPathText(), m_report);
            QCOMPARE(c->fileLabel(), QStringLiteral("report 1.pdf"));
        }
        c->setAnswer(answer);
        c->setLink(link);
        // The wait has to cover the reload as well as the POST, because the second GET and the
        // refilled fields are checked below without further waiting.
        kp::test::await(c->submit());
        const auto posts = f.server().requests("POST", kSubmit);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(partsOf(posts.first()), parts);
        // Then the server's state: its text in the field, no file held, a new load.
        QCOMPARE(f.server().requests("GET", kPath).size(), 2);
        QCOMPARE(c->answer(), QStringLiteral("From server"));
        QCOMPARE(c->pickedPathText(), QString());
        QCOMPARE(c->submitLabel(), QStringLiteral("Resubmit"));
        // Text that came back from the server counts as saved, even though the answer field is not
        // empty.
        QVERIFY(!c->unsavedWork().has_value());
    }

    // A refusal keeps the answer, the link and the file for another try.
    void refusedSubmitKeepsEverything()
    {
        Fixture f;
        f.server().on("GET", kPath, Reply::ok(assignmentJson()));
        // The reply carries a general message and one for the file field; the toast must show the
        // field's, which tells the learner what to change.
        f.server().on("POST", kSubmit,
                      Reply::json({{"success", false},
                                   {"message", "The given data was invalid."},
                                   {"errors", {{"file", {"The file may not be greater than 10 MB."}}}}},
                                  422));
        auto *c = f.open<kp::AssignmentController>(QStringLiteral("/assignment"), qint64(42));
        QVERIFY(Fixture::waitFor([&] { return c->hasAssignment(); }));
        f.picker->answer = m_report;
        kp::test::await(c->pickFile());
        c->setAnswer(QStringLiteral("Mine"));
        c->setLink(QStringLiteral("https://a.io/x"));
        kp::test::await(c->submit());
        QCOMPARE(f.overlays->toastText(), QStringLiteral("The file may not be greater than 10 MB."));
        QVERIFY(f.overlays->isToastError());
        QCOMPARE(c->answer(), QStringLiteral("Mine"));
        QCOMPARE(c->link(), QStringLiteral("https://a.io/x"));
        QCOMPARE(c->pickedPathText(), m_report);
        // Still the one GET from opening: a reload after the refusal would refill the form and
        // wipe "Mine".
        QCOMPARE(f.server().requests("GET", kPath).size(), 1);
        QVERIFY(!c->isSubmitting());
        QVERIFY(c->unsavedWork().has_value()); // leaving would lose it
    }

    // Cancelling the picker drops the file chosen before.
    void cancelledPickDropsTheFile_data()
    {
        QTest::addColumn<bool>("sentFile");
        QTest::addColumn<QString>("label");
        QTest::newRow("nothing sent before") << false << "Attach file";
        QTest::newRow("a file sent before") << true << "Replace file";
    }
    void cancelledPickDropsTheFile()
    {
        QFETCH(bool, sentFile);
        QFETCH(QString, label);
        Fixture f;
        // A default Json is null, which stands for an assignment with no submission yet.
        const Json sent = sentFile ? submitted({{"file_url", "https://files.example.com/a.pdf"}}) : Json();
        f.server().on("GET", kPath, Reply::ok(assignmentJson({{"submission", sent}})));
        auto *c = f.open<kp::AssignmentController>(QStringLiteral("/assignment"), qint64(42));
        QVERIFY(Fixture::waitFor([&] { return c->hasAssignment(); }));
        QCOMPARE(c->fileLabel(), label);
        // Just a path as text, with no such file created; the label is what follows the last
        // backslash.
        f.picker->answer = QStringLiteral("C:\\Users\\Sara\\Desktop\\report.pdf");
        kp::test::await(c->pickFile());
        QCOMPARE(c->fileLabel(), QStringLiteral("report.pdf"));
        // An empty path is how the picker reports a cancelled dialog.
        f.picker->answer.clear();
        kp::test::await(c->pickFile());
        QCOMPARE(c->pickedPathText(), QString());
        // With the pick gone, the label depends on the server's file again: "Replace file" if one
        // was sent, "Attach file" if not.
        QCOMPARE(c->fileLabel(), label);
        QCOMPARE(f.picker->asked, 2);
    }
};

// The .moc include after this is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the class's meta-object code is not built in.
QTEST_MAIN(TestAssignmentController)
#include "tst_assignment_controller.moc"
