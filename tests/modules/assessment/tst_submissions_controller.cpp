// The submissions controller over the fake academy: the status chips, the
// grade's body, and the sheet opened again as typed after a refusal.
#include "results_fixture.h"

#include "framework/translation_table.h"

#include "support/held_replies.h"

#include <QtTest>

using namespace results_test;

namespace {

// The default assignment carries a numeric maximum of 10. An assignment passed in replaces the
// whole default object rather than merging into it, so a caller that leaves out the course sends a
// submission without one.
Json submissionJson(qint64 id,
                    const Json &assignment = {{"title", "Cost sheet"}, {"course", "Costing"}, {"max_marks", 10}})
{
    return Json{{"id", id},
                {"status", "submitted"},
                {"submission_text", "Mine"},
                {"student", {{"id", 4}, {"name", "Omar"}}},
                {"assignment", assignment}};
}

// The pagination is fixed whatever the items are: one row still claims page 1 of 3 and a total of
// 50. Tests can therefore tell a chip that restarts at page 1 from one that goes on to page 2.
Json page(const Json &items)
{
    return Json{{"data", items}, {"pagination", {{"current_page", 1}, {"last_page", 3}, {"total", 50}}}};
}

} // namespace

// Each test builds its own Fixture and counts requests on that fixture's server, so the expected
// counts include the load that opening the route starts.
class TestSubmissionsController : public QObject {
    Q_OBJECT

    // The sheet's answer, once it is up.
    static QVariantMap answerSheet(Fixture &f, const QVariant &answer)
    {
        // When no sheet comes up in time the caller gets an empty map, so its comparisons on the
        // properties fail. A caller that ignores the result notices only through its later checks.
        if (!Fixture::waitFor([&] { return f.overlays->modal().value("kind") == QLatin1String("sheet"); }))
            return {};
        // The sheet is copied before it is finished, because its properties are still read after
        // the answer has closed it. The id ties the answer to this very sheet.
        const QVariantMap sheet = f.overlays->modal();
        f.overlays->finishSheet(sheet.value("id").toInt(), answer);
        return sheet.value("properties").toMap();
    }

private slots:
    // The toasts are compared as English text, and the translation table is one shared instance,
    // so the language is set again before each test.
    void init() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    // Opens the screen, chooses the selected chip again and then another one, and reads the three
    // queries back from the server in the order they arrived.
    void chipsAskForTheirFirstPage()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/submissions", Reply::ok(page(Json::array({submissionJson(1)}))));
        auto *c = f.open<kp::SubmissionsController>(QStringLiteral("/instructor/submissions"));
        // Opening the route starts the first load by itself. QVERIFY leaves the test on failure,
        // so the lines below can use the pointer without a null check.
        QVERIFY(c && c->isLoading());
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        QCOMPARE(c->items().size(), 1);
        c->choose(QStringLiteral("submitted")); // the selected chip reloads too
        // Loading has to be set before choose() returns. Otherwise the wait below would pass at
        // once on the state left by the first load.
        QVERIFY(c->isLoading());
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        c->choose(QStringLiteral("all"));
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        QStringList asked;
        for (const Request &r : f.server().requests("GET", "/api/v1/instructor/submissions"))
            asked << r.query.toString();
        // Page 1 is expected three times although the replies announce three pages: a chip starts
        // its list afresh.
        QCOMPARE(asked, (QStringList{"status=submitted&page=1", "status=submitted&page=1", "status=all&page=1"}));
    }

    // Only the last chip's reply is shown, though the first lands after it.
    void aChipDuringALoad()
    {
        Fixture f;
        // The id tells which reply won: 2 for the "all" chip, 1 for the status the screen opens
        // with.
        f.server().on("GET", "/api/v1/instructor/submissions", [](const Request &r) {
            const bool all = r.query.queryItemValue("status") == QLatin1String("all");
            Reply reply = Reply::ok(page(Json::array({submissionJson(all ? 2 : 1)})));
            return all ? reply : reply.after(std::chrono::milliseconds(200)); // the older lands last
        });
        // Set up before the route opens, so the first load is held as well.
        kp::test::HeldReplies held(f.server());
        auto *c = f.open<kp::SubmissionsController>(QStringLiteral("/instructor/submissions"));
        c->choose(QStringLiteral("all"));
        // Both requests have to be waiting at the server before the release, or the two loads
        // would not overlap.
        QVERIFY(Fixture::waitFor([&] { return f.server().heldCount() == 2; }));
        f.server().release();
        // The first chip's reply comes 200 ms late. Checking the items before it has been read
        // would pass without testing anything.
        QVERIFY(held.settle(c, 2)); // both replies read
        QCOMPARE(c->items().size(), 1);
        QCOMPARE(c->items().first().id, qint64(2));
    }

    // Both rows type the marks as the text 7.5 and expect a JSON number. Feedback of three spaces
    // trims to nothing, and its key is then left out instead of being sent empty.
    void gradeBody_data()
    {
        QTest::addColumn<QString>("feedback");
        QTest::addColumn<QString>("body");
        QTest::newRow("blank feedback") << "   "
                                        << R"({"marks_obtained":7.5})";
        QTest::newRow("feedback trimmed") << " Good work "
                                          << R"({"marks_obtained":7.5,"feedback":"Good work"})";
    }
    void gradeBody()
    {
        QFETCH(QString, feedback);
        QFETCH(QString, body);
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/submissions", Reply::ok(page(Json::array({submissionJson(9)}))));
        f.server().on("POST", "/api/v1/instructor/submissions/9/grade", Reply::ok(Json{{"id", 9}}));
        auto *c = f.open<kp::SubmissionsController>(QStringLiteral("/instructor/submissions"));
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        // The argument is the row's index in the list, not the submission's id, which is 9 here.
        c->openGrading(0);
        const QVariantMap shown = answerSheet(f, QVariantMap{{"marks", "7.5"}, {"feedback", feedback}});
        QCOMPARE(shown.value("maximumText").toString(), QStringLiteral("10"));
        QCOMPARE(shown.value("studentName").toString(), QStringLiteral("Omar"));
        // The second GET is the reload that follows an accepted grade. It marks the end of the
        // grading, so the checks below need no wait of their own.
        QVERIFY(
            Fixture::waitFor([&] { return f.server().requests("GET", "/api/v1/instructor/submissions").size() == 2; }));
        const auto posts = f.server().requests("POST", "/api/v1/instructor/submissions/9/grade");
        QCOMPARE(posts.size(), 1);
        // Both sides are compared as parsed JSON, so marks sent as the text "7.5" would not match
        // the number.
        QCOMPARE(posts.first().json(), Json::parse(body.toStdString()));
        QCOMPARE(f.overlays->toastText(), QStringLiteral("Graded"));
    }

    // A refused grade: its message, then the sheet again with what was typed.
    void refusedGradeReopensTheSheet()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/submissions", Reply::ok(page(Json::array({submissionJson(9)}))));
        // The refusal carries a general message and a field error. The toast below has to show the
        // field error.
        f.server().on("POST", "/api/v1/instructor/submissions/9/grade",
                      Reply::json({{"success", false},
                                   {"message", "The given data was invalid."},
                                   {"errors", {{"marks_obtained", {"Grading is closed for this course."}}}}},
                                  422));
        auto *c = f.open<kp::SubmissionsController>(QStringLiteral("/instructor/submissions"));
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        c->openGrading(0);
        answerSheet(f, QVariantMap{{"marks", "8"}, {"feedback", "Well argued"}});
        QVERIFY(Fixture::waitFor(
            [&] { return f.overlays->toastText() == QStringLiteral("Grading is closed for this course."); }));
        QVERIFY(f.overlays->isToastError());
        // An invalid QVariant closes the second sheet without an answer, which is why the POST
        // count below stays at 1.
        const QVariantMap again = answerSheet(f, QVariant());
        QCOMPARE(again.value("initialMarks").toString(), QStringLiteral("8"));
        QCOMPARE(again.value("initialFeedback").toString(), QStringLiteral("Well argued"));
        QCOMPARE(f.server().requests("POST", "/api/v1/instructor/submissions/9/grade").size(), 1);
        QCOMPARE(f.server().requests("GET", "/api/v1/instructor/submissions").size(), 1); // no reload
    }

    void noSheetForAMaximumThatIsNotANumber()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/submissions",
                      Reply::ok(page(Json::array({submissionJson(9, {{"title", "A"}, {"max_marks", "ten"}})}))));
        auto *c = f.open<kp::SubmissionsController>(QStringLiteral("/instructor/submissions"));
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        // The grading is awaited directly, so the missing sheet is checked after the work has
        // ended and not merely before a sheet had time to appear.
        kp::test::await(c->gradeRow(0));
        QVERIFY(f.overlays->modal().isEmpty());
    }
};

QTEST_MAIN(TestSubmissionsController)
#include "tst_submissions_controller.moc"
