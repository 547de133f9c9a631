// The learner's grades, published results and one result over the fake
// academy: loads that never raise the spinner again, a failure that takes
// the list's place, a result shown from its record and then the server's
// copy, and the marksheet handed to the system's viewer.
#include "results_fixture.h"

#include "framework/translation_table.h"

#include <QSignalSpy>
#include <QtTest>

using namespace results_test;

class TestGradesControllers : public QObject {
    Q_OBJECT
private slots:
    // The translation table is one instance shared by the whole process, and the texts expected
    // below are English, so the language is set before each test.
    void init() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    // Refresh and retry keep what shows; a failure replaces it, a success brings it back.
    void resultsListLoads()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/my-results", Reply::ok(Json::array({myResultJson(1), myResultJson(2)})));
        auto *c = f.open<kp::MyResultsController>(QStringLiteral("/my-results"));
        // Read straight after opening, before the event loop runs again, so the reply can't have
        // landed yet.
        QVERIFY(c && c->isLoading());
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        QCOMPARE(c->items().size(), 2);
        // Attached only once the first load has ended. The count of 0 at the end therefore speaks
        // for the two later loads, the failed one and the good one, and not for the first.
        QSignalSpy loading(c, &kp::MyResultsController::loadingChanged);
        f.server().on("GET", "/api/v1/my-results",
                      Reply::json({{"success", false}, {"message", "Down for upkeep"}}, 503));
        // Waits for the load to finish before the route is given its next reply, so each load
        // meets exactly one answer.
        kp::test::await(c->load());
        QCOMPARE(c->errorText(), QStringLiteral("Down for upkeep"));
        f.server().on("GET", "/api/v1/my-results", Reply::ok(Json::array({myResultJson(3)})));
        kp::test::await(c->load());
        QCOMPARE(c->errorText(), QString());
        // The first load brought two results and this one brings one, so a size of 1 shows that
        // the list is replaced and not added to.
        QCOMPARE(c->items().size(), 1);
        QCOMPARE(loading.count(), 0);

        // A tap hands the record over.
        c->openResult(0);
        // The cast gives null if the router went to a page with another controller, which is why
        // the pointer is checked before use.
        auto *detail = qobject_cast<kp::ResultDetailController *>(f.router->currentController());
        // No reply is registered for result 3 and nothing is waited for after the tap, so the
        // result can only be the record from the list.
        QVERIFY(detail && detail->hasResult());
        QCOMPARE(detail->resultId(), qint64(3));
    }

    void gradesListLoads()
    {
        Fixture f;
        const Json course = {{"course", {{"title", "Cost Accounting"}}},
                             {"columns", Json::array({{{"type", "quiz"}, {"title", "Q1"}}})},
                             {"cells", Json::array({{{"state", "graded"}, {"percent", 80}, {"passed", true}}})},
                             {"average", 80},
                             {"grade", "B"},
                             {"graded", 1},
                             {"total", 1}};
        // Here the very first load fails, so there is no earlier list to fall back on. Loading
        // still has to end, or the wait below would time out.
        f.server().on("GET", "/api/v1/my-grades", Reply::json({{"success", false}, {"message", "Not yet"}}, 500));
        auto *c = f.open<kp::MyGradesController>(QStringLiteral("/my-grades"));
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        QCOMPARE(c->errorText(), QStringLiteral("Not yet"));
        f.server().on("GET", "/api/v1/my-grades", Reply::ok(Json::array({course})));
        kp::test::await(c->load());
        QCOMPARE(c->errorText(), QString());
        QCOMPARE(c->items().size(), 1);
        QCOMPARE(c->items().first().courseTitle, QStringLiteral("Cost Accounting"));
    }

    // A handed-over result shows at once, then the server's copy; a failed
    // refresh keeps it.
    void handedOverResult()
    {
        Fixture f;
        // Keeps the server's copy back while the handed-over title is checked. Without it the wait
        // for the request could also let the reply in.
        f.server().hold();
        f.server().on("GET", "/api/v1/my-results/5", Reply::ok(myResultJson(5, {{"title", "Term 1, corrected"}})));
        auto *c = f.open<kp::ResultDetailController>(QStringLiteral("/my-results/detail"),
                                                     QVariant::fromValue(kp::MyResult::fromJson(myResultJson(5))));
        QVERIFY(c && c->hasResult());
        QCOMPARE(c->result()->title, QStringLiteral("Term 1"));
        // The refresh has to reach the server before the release, which also proves that a
        // handed-over record doesn't replace the fetch.
        QVERIFY(Fixture::waitFor([&] { return f.server().heldCount() == 1; }));
        f.server().release();
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        QCOMPARE(c->result()->title, QStringLiteral("Term 1, corrected"));
        // Counted before the second load below, so it stands for the opening alone: one request,
        // not two.
        QCOMPARE(f.server().requests("GET", "/api/v1/my-results/5").size(), 1);

        // Replaces the good reply for the next load. The title checked afterwards is the corrected
        // one, so a failed refresh falls back to the last server copy and not to the first record.
        f.server().on("GET", "/api/v1/my-results/5", Reply::json({{"success", false}, {"message", "Gone"}}, 404));
        kp::test::await(c->load());
        QVERIFY(c->hasResult());
        QCOMPARE(c->result()->title, QStringLiteral("Term 1, corrected"));
    }

    void standingLine_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("line");
        // The extra fields are JSON text, parsed in the test and laid over the fixture's result.
        // The first two rows don't set "passed" yet expect "Passed", so they lean on the fixture's
        // default. Position 3 without a class size gives "3 of ?", and without a position that
        // part is left out.
        QTest::newRow("ranked") << R"({"position":3,"class_size":28})"
                                << "Passed · Position 3 of 28";
        QTest::newRow("class size missing") << R"({"position":3})"
                                            << "Passed · Position 3 of ?";
        QTest::newRow("not ranked") << R"({"passed":false})"
                                    << "Not passed";
    }
    void standingLine()
    {
        QFETCH(QString, extra);
        QFETCH(QString, line);
        Fixture f;
        const Json result = myResultJson(5, Json::parse(extra.toStdString()));
        f.server().on("GET", "/api/v1/my-results/5", Reply::ok(result));
        auto *c = f.open<kp::ResultDetailController>(QStringLiteral("/my-results/detail"), qint64(5));
        // An id alone brings no record, so there is nothing to read until the server's reply
        // lands.
        QVERIFY(Fixture::waitFor([&] { return c->hasResult(); }));
        QCOMPARE(c->standingLine(), line);
    }

    void marksheet_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("refuses");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("asked");
        // The last column counts how often the launcher was asked, not how often it opened
        // something. A refusal therefore still counts 1 and adds the toast, while an empty address
        // counts 0 and stays silent.
        QTest::newRow("opens") << "https://academy.example.com/m/1.pdf" << false << "" << 1;
        QTest::newRow("refused") << "https://academy.example.com/m/1.pdf" << true << "Could not open the marksheet"
                                 << 1;
        QTest::newRow("no address") << "" << false << "" << 0;
    }
    void marksheet()
    {
        QFETCH(QString, url);
        QFETCH(bool, refuses);
        QFETCH(QString, toast);
        QFETCH(int, asked);
        Fixture f;
        // Set before the marksheet is opened, because the launcher's answer decides whether a
        // toast appears.
        f.launcher->refuses = refuses;
        f.server().on("GET", "/api/v1/my-results/5",
                      Reply::ok(myResultJson(5, {{"marksheet_url", url.toStdString()}})));
        auto *c = f.open<kp::ResultDetailController>(QStringLiteral("/my-results/detail"), qint64(5));
        QVERIFY(Fixture::waitFor([&] { return c->hasResult(); }));
        c->openMarksheet();
        // Compared without waiting, so openMarksheet has to reach the launcher, and raise its
        // toast, before it returns.
        QCOMPARE(f.launcher->asked.size(), asked);
        QCOMPARE(f.overlays->toastText(), toast);
        // Only the refused row expects a toast. In the other rows the text is empty and there is
        // no colour to check.
        if (!toast.isEmpty())
            QVERIFY(f.overlays->isToastError());
    }
};

QTEST_MAIN(TestGradesControllers)
#include "tst_grades_controllers.moc"
