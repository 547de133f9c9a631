// The student progress list and detail over the fake academy: first pages
// that land out of order, the search delay with and without a submit, a next
// page after a filter change, the course choices a page without any leaves,
// a failed next page, the status words, and the detail opened with its row
// or an id.
#include "results_fixture.h"

#include "framework/overlays.h"
#include "framework/translation_table.h"

#include "support/held_replies.h"

#include <QtTest>

using namespace results_test;

namespace {

const Json kCourses = Json::array({{{"id", 104}, {"title", "Cost Accounting"}}, {{"id", 101}, {"title", "Tax"}}});

Json row(qint64 id, const char *name, const char *status = "in_progress")
{
    return Json{{"id", id},
                {"student", {{"id", 9}, {"name", name}, {"email", "a@b.c"}}},
                {"course", {{"title", "Cost Accounting"}}},
                {"progress", 40},
                {"status", status}};
}

Json page(const Json &rows, int current = 1, int last = 1, const Json &courses = kCourses)
{
    return Json{{"summary", {{"total", 7}, {"completed", 2}, {"completed_pct", 28.57}}},
                {"courses", courses},
                {"data", rows},
                {"pagination", {{"current_page", current}, {"last_page", last}}}};
}

QStringList asks(Fixture &f)
{
    QStringList out;
    for (const Request &r : f.server().requests("GET", "/api/v1/instructor/progress"))
        out << r.query.toString(QUrl::FullyDecoded);
    return out;
}

QStringList names(const kp::StudentProgressController &c)
{
    QStringList out;
    for (const kp::ProgressRow &r : c.rows())
        out << (r.student ? r.student->name : QString());
    return out;
}

// Opened, with its first page landed.
kp::StudentProgressController *opened(Fixture &f)
{
    auto *c = f.open<kp::StudentProgressController>(QStringLiteral("/instructor/progress"));
    if (c && !Fixture::waitFor([&] { return c->hasSummary() && !c->isLoading(); }))
        return nullptr;
    return c;
}

} // namespace

class TestProgressControllers : public QObject {
    Q_OBJECT

private slots:
    void init() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    // Two status chips tapped in turn; the second one's page lands first.
    // The first one's reply, ok or failed, changes nothing when it lands
    // after, and the bar of the newer load is its own to clear.
    void theNewestFirstPageWins_data()
    {
        QTest::addColumn<int>("staleStatus");
        QTest::newRow("stale reply") << 200;
        QTest::newRow("stale failure") << 500;
    }
    void theNewestFirstPageWins()
    {
        QFETCH(int, staleStatus);
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/progress", [staleStatus](const Request &r) {
            const QString status = r.query.queryItemValue(QStringLiteral("status"));
            if (status == QLatin1String("completed"))
                return staleStatus == 200 ? Reply::ok(page(Json::array({row(1, "Stale", "completed")})))
                                          : Reply::json(Json{{"success", false}, {"message", "Busy"}}, 500);
            if (status == QLatin1String("in_progress"))
                return Reply::ok(page(Json::array({row(2, "Fresh"), row(3, "Fresher")}), 1, 1, Json::array()));
            return Reply::ok(page(Json::array({row(4, "First")})));
        });
        auto *c = f.open<kp::StudentProgressController>(QStringLiteral("/instructor/progress"));
        QVERIFY(c && c->isLoading() && !c->isRefreshing()); // the first load shows the loading view alone
        QVERIFY(Fixture::waitFor([&] { return c->hasSummary() && !c->isLoading(); }));
        QVERIFY(!c->isRefreshing());
        kp::test::HeldReplies held(f.server());
        c->filterStatus(QStringLiteral("completed"));
        QVERIFY(c->isRefreshing() && !c->isLoading());
        c->filterStatus(QStringLiteral("in_progress"));
        QVERIFY(Fixture::waitFor([&] { return f.server().heldCount() == 2; }));
        QCOMPARE(names(*c), QStringList{"First"}); // the rows stay until a page lands
        f.server().releaseLatest();
        QVERIFY(Fixture::waitFor([&] { return c->rows().size() == 2; }));
        QVERIFY(!c->isRefreshing());
        f.server().release();
        QVERIFY2(held.settle(c, 2), qPrintable(held.pending()));
        QCOMPARE(names(*c), (QStringList{"Fresh", "Fresher"}));
        QCOMPARE(c->status().value_or(QString()), QStringLiteral("in_progress"));
        QVERIFY(!c->isRefreshing());
        QCOMPARE(c->errorText(), QString());
        QCOMPARE(c->courses().size(), 2); // a page without choices keeps them
        QCOMPARE(asks(f), (QStringList{"page=1", "status=completed&page=1", "status=in_progress&page=1"}));
    }

    // A burst of edits costs one request once typing rests, with the field's
    // trimmed text; a field left blank asks without "q".
    void theSearchWaitsForTypingToRest_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("asked");
        QTest::newRow("three letters") << QStringList{"O", "Om", "Oma"} << "q=Oma&page=1";
        QTest::newRow("spaces around") << QStringList{" Lina "} << "q=Lina&page=1";
        QTest::newRow("cleared") << QStringList{"Om", ""} << "page=1";
        QTest::newRow("only spaces") << QStringList{"   "} << "page=1";
    }
    void theSearchWaitsForTypingToRest()
    {
        QFETCH(QStringList, edits);
        QFETCH(QString, asked);
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/progress", Reply::ok(page(Json::array({row(1, "A")}))));
        auto *c = opened(f);
        QVERIFY(c);
        for (const QString &text : edits)
            c->onSearch(text);
        QVERIFY(c->isSearchPending());
        QCOMPARE(asks(f).size(), 1);
        QVERIFY(Fixture::waitFor([&] { return asks(f).size() == 2 && !c->isRefreshing(); }));
        QVERIFY(!c->isSearchPending()); // nothing more is on its way
        QCOMPARE(asks(f).last(), asked);
        QCOMPARE(c->search(), edits.last()); // the box keeps what was typed
    }

    // The search key loads at once and leaves the delay running: it loads
    // again, and the later reply is the one shown.
    void aSubmitLeavesTheDelayRunning()
    {
        Fixture f;
        int answered = 0;
        f.server().on("GET", "/api/v1/instructor/progress", [&answered](const Request &) {
            ++answered;
            return Reply::ok(page(Json::array({row(answered, answered == 3 ? "Third" : "Earlier")})));
        });
        auto *c = opened(f);
        QVERIFY(c);
        c->onSearch(QStringLiteral("Lina"));
        c->submitSearch();
        QVERIFY(Fixture::waitFor([&] { return asks(f).size() == 2; }));
        QVERIFY(c->isSearchPending());
        QVERIFY(Fixture::waitFor([&] { return asks(f).size() == 3 && !c->isRefreshing(); }));
        QCOMPARE(asks(f).mid(1), (QStringList{"q=Lina&page=1", "q=Lina&page=1"}));
        QCOMPARE(names(*c), QStringList{"Third"});
    }

    // A next page of the list before a course was picked lands after the
    // picked course's page 1: dropped. On the new list's last page a next
    // page asks nothing.
    void aNextPageAfterAFilterChangeIsDropped()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/progress", [](const Request &r) {
            if (r.query.hasQueryItem(QStringLiteral("course_id")))
                return Reply::ok(page(Json::array({row(9, "Tax learner")})));
            const int at = r.query.queryItemValue(QStringLiteral("page")).toInt();
            return Reply::ok(page(Json::array({row(at, at == 1 ? "A" : "Late")}), at, 2));
        });
        auto *c = opened(f);
        QVERIFY(c);
        kp::test::HeldReplies held(f.server());
        c->nextPage();
        QVERIFY(Fixture::waitFor([&] { return f.server().heldCount() == 1; }));
        c->pickCourse(2);
        QVERIFY(Fixture::waitFor([&] { return f.server().heldCount() == 2; }));
        f.server().release();
        QVERIFY2(held.settle(c, 2), qPrintable(held.pending()));
        QCOMPARE(names(*c), QStringList{"Tax learner"});
        QCOMPARE(c->pagination().currentPage, 1);
        QCOMPARE(c->pagination().lastPage, 1);
        QCOMPARE(c->courseId().value_or(0), qint64(101));
        QCOMPARE(c->courseIndex(), 2);
        c->nextPage(); // the last page: nothing
        c->reload();
        QVERIFY(Fixture::waitFor([&] { return asks(f).size() == 4 && !c->isRefreshing(); }));
        QCOMPARE(asks(f), (QStringList{"page=1", "page=2", "course_id=101&page=1", "course_id=101&page=1"}));
    }

    // A course no longer among the choices keeps its filter; the field shows
    // "All courses" (index 0). A first page without choices keeps the ones
    // offered; one with choices replaces them.
    void courseChoices()
    {
        Fixture f;
        int answered = 0;
        f.server().on("GET", "/api/v1/instructor/progress", [&answered](const Request &) {
            ++answered;
            const Json courses = answered == 2 ? Json::array() : answered == 3 ? Json::array({kCourses[0]}) : kCourses;
            return Reply::ok(page(Json::array({row(1, "A")}), 1, 1, courses));
        });
        auto *c = opened(f);
        QVERIFY(c);
        QCOMPARE(c->courseIndex(), 0);
        c->filterCourse(101);
        QVERIFY(Fixture::waitFor([&] { return answered == 2 && !c->isRefreshing(); }));
        QCOMPARE(c->courses().size(), 2);
        QCOMPARE(c->courseIndex(), 2);
        c->reload();
        QVERIFY(Fixture::waitFor([&] { return answered == 3 && !c->isRefreshing(); }));
        QCOMPARE(c->courses().size(), 1);
        QCOMPARE(c->courseIndex(), 0);
        QCOMPARE(c->courseId().value_or(0), qint64(101));
        c->pickCourse(0);
        QVERIFY(Fixture::waitFor([&] { return answered == 4 && !c->isRefreshing(); }));
        QVERIFY(!c->courseId());
        QCOMPARE(asks(f).last(), QStringLiteral("page=1"));
    }

    // A failed next page: a red toast with the server's message; the rows
    // stay, and the next ask is for the same page.
    void aFailedNextPageToasts()
    {
        Fixture f;
        int failures = 1;
        f.server().on("GET", "/api/v1/instructor/progress", [&failures](const Request &r) {
            const int at = r.query.queryItemValue(QStringLiteral("page")).toInt();
            if (at == 2 && failures-- > 0)
                return Reply::json(Json{{"success", false}, {"message", "Page two is resting"}}, 500);
            return Reply::ok(page(Json::array({row(at, at == 1 ? "A" : "B")}), at, 2));
        });
        auto *c = opened(f);
        QVERIFY(c);
        c->nextPage();
        QVERIFY(Fixture::waitFor([&] { return f.overlays->isToastVisible() && !c->isLoadingMore(); }));
        QCOMPARE(f.overlays->toastText(), QStringLiteral("Page two is resting"));
        QVERIFY(f.overlays->isToastError());
        QCOMPARE(names(*c), QStringList{"A"});
        c->nextPage();
        QVERIFY(Fixture::waitFor([&] { return c->rows().size() == 2 && !c->isLoadingMore(); }));
        QCOMPARE(asks(f), (QStringList{"page=1", "page=2", "page=2"}));
        QCOMPARE(c->errorText(), QString());
    }

    // A reload that fails keeps the totals and the rows; its message shows in
    // place of the cards until the next load clears it.
    void aFailedReloadKeepsWhatShows()
    {
        Fixture f;
        int answered = 0;
        f.server().on("GET", "/api/v1/instructor/progress", [&answered](const Request &) {
            return ++answered == 2 ? Reply::json(Json{{"success", false}, {"message", "Try later"}}, 500)
                                   : Reply::ok(page(Json::array({row(1, "A")})));
        });
        auto *c = opened(f);
        QVERIFY(c);
        c->reload();
        QVERIFY(Fixture::waitFor([&] { return answered == 2 && !c->isRefreshing(); }));
        QCOMPARE(c->errorText(), QStringLiteral("Try later"));
        QVERIFY(c->hasSummary() && !c->isLoading());
        QCOMPARE(names(*c), QStringList{"A"});
        c->reload();
        QVERIFY(Fixture::waitFor([&] { return answered == 3 && !c->isRefreshing(); }));
        QCOMPARE(c->errorText(), QString());
    }

    void statusWords_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tone");
        QTest::newRow("completed") << "progress"
                                   << "completed"
                                   << "Completed"
                                   << "success";
        QTest::newRow("in progress") << "progress"
                                     << "in_progress"
                                     << "In progress"
                                     << "warning";
        QTest::newRow("not started") << "progress"
                                     << "not_started"
                                     << "Not started"
                                     << "blueGrey";
        QTest::newRow("unknown progress") << "progress"
                                          << "paused"
                                          << "Not started"
                                          << "blueGrey";
        QTest::newRow("not submitted") << "assignment"
                                       << "not_submitted"
                                       << "Not submitted"
                                       << "blueGrey";
        QTest::newRow("submitted") << "assignment"
                                   << "submitted"
                                   << "Submitted"
                                   << "warning";
        QTest::newRow("reviewed") << "assignment"
                                  << "reviewed"
                                  << "Graded"
                                  << "success";
        QTest::newRow("rejected") << "assignment"
                                  << "rejected"
                                  << "Rejected"
                                  << "danger";
        QTest::newRow("resubmit") << "assignment"
                                  << "resubmit"
                                  << "Resubmit"
                                  << "danger";
        QTest::newRow("by its words") << "assignment"
                                      << "NEEDS_more_work"
                                      << "Needs more work"
                                      << "warning";
    }
    void statusWords()
    {
        QFETCH(QString, kind);
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(QString, tone);
        const kp::ProgressStatusQml rules;
        const bool progress = kind == QLatin1String("progress");
        QCOMPARE(progress ? rules.label(status) : rules.assignmentLabel(status), label);
        QCOMPARE(progress ? rules.tone(status) : rules.assignmentTone(status), tone);
        // A missing status reads as the first state of its kind.
        const Json missing = Json::object();
        QCOMPARE(kp::ProgressRow::fromJson(missing).status, QStringLiteral("not_started"));
        QCOMPARE(kp::ProgressAssignment::fromJson(missing).status, QStringLiteral("not_submitted"));
    }

    // The detail names the learner of the row it opened with at once; an id
    // alone asks for that enrolment, and nothing asks for enrolment 0.
    void theDetailOpensWithItsRowOrAnId_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("row") << QVariant::fromValue(kp::ProgressRow::fromJson(row(4, "Lina Nasser"))) << "Lina Nasser"
                             << "/api/v1/instructor/progress/4";
        QTest::newRow("row without a learner") << QVariant::fromValue(kp::ProgressRow::fromJson(Json{{"id", 5}})) << ""
                                               << "/api/v1/instructor/progress/5";
        QTest::newRow("id") << QVariant(7) << ""
                            << "/api/v1/instructor/progress/7";
        QTest::newRow("decimal") << QVariant(7.9) << ""
                                 << "/api/v1/instructor/progress/7";
        QTest::newRow("nothing") << QVariant() << ""
                                 << "/api/v1/instructor/progress/0";
    }
    void theDetailOpensWithItsRowOrAnId()
    {
        QFETCH(QVariant, argument);
        QFETCH(QString, name);
        QFETCH(QString, path);
        Fixture f;
        Json detail = row(4, "Server name");
        detail["sections"] =
            Json::array({{{"title", "One"}, {"lessons", Json::array({{{"completed", true}}, Json::object()})}}});
        f.server().on("GET", "/api/v1/instructor/progress/*", Reply::ok(detail));
        auto *c = f.open<kp::StudentProgressDetailController>(QStringLiteral("/instructor/progress/detail"), argument);
        QVERIFY(c);
        QCOMPARE(c->initialName(), name);
        QVERIFY(c->isLoading() && !c->hasDetail());
        QVERIFY(Fixture::waitFor([&] { return c->hasDetail() && !c->isLoading(); }));
        QCOMPARE(f.server().requests().last().path, path);
        QCOMPARE(c->initialName(), name); // the title stays the row's
        QCOMPARE(c->detail()->lessonsTotal(), 2);
        QCOMPARE(c->detail()->lessonsDone(), 1);
    }

    // A refresh that fails keeps the detail shown and raises no loading.
    void aFailedRefreshKeepsTheDetail()
    {
        Fixture f;
        int answered = 0;
        f.server().on("GET", "/api/v1/instructor/progress/3", [&answered](const Request &) {
            return ++answered == 2 ? Reply::json(Json{{"success", false}, {"message", "Resting"}}, 500)
                                   : Reply::ok(row(3, "Omar"));
        });
        auto *c = f.open<kp::StudentProgressDetailController>(QStringLiteral("/instructor/progress/detail"), 3);
        QVERIFY(Fixture::waitFor([&] { return c->hasDetail() && !c->isLoading(); }));
        c->reload();
        QVERIFY(!c->isLoading());
        QVERIFY(Fixture::waitFor([&] { return answered == 2 && c->errorText() == QLatin1String("Resting"); }));
        QVERIFY(c->hasDetail());
        QCOMPARE(c->detail()->row.student->name, QStringLiteral("Omar"));
    }
};

QTEST_MAIN(TestProgressControllers)
#include "tst_progress_controllers.moc"
