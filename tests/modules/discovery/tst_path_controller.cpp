// The learning paths over the fake academy: a path's progress (a course is
// done above 99, none is 0, the total is the list's length), a path opened
// without a slug, and the list's first page only.
#include "people_paths_fixture.h"

#include <QtTest>

using namespace people_test;

// Each course's progress; none sends no progress.
using Progress = QList<std::optional<int>>;
Q_DECLARE_METATYPE(Progress)

class TestPathController : public QObject {
    Q_OBJECT
private slots:
    void progressThroughAPath_data();
    void progressThroughAPath();
    void pathWithoutSlugAsksNothing_data();
    void pathWithoutSlugAsksNothing();
    void listIsTheFirstPageOnly();
    void failedLoadShowsItsMessageAndRetries();
};

void TestPathController::progressThroughAPath_data()
{
    QTest::addColumn<Progress>("progress");
    QTest::addColumn<QList<bool>>("done");
    QTest::addColumn<double>("bar");
    QTest::newRow("100, 99, none, 100, 0")
        << Progress{100, 99, std::nullopt, 100, 0} << QList<bool>{true, false, false, true, false} << 0.4;
    QTest::newRow("no courses") << Progress{} << QList<bool>{} << 0.0;
    QTest::newRow("all done") << Progress{100, 100} << QList<bool>{true, true} << 1.0;
}

void TestPathController::progressThroughAPath()
{
    QFETCH(Progress, progress);
    QFETCH(QList<bool>, done);
    QFETCH(double, bar);
    Fixture f(true);
    Json courses = Json::array();
    for (int i = 0; i < progress.size(); ++i)
        courses.push_back(courseJson(i + 1, progress.at(i)));
    // The server's count differs from the list: the list is the total.
    f.server().on(
        "GET", "/api/v1/learning-paths/tax-specialist",
        Reply::ok(Json{{"title", "Tax"}, {"slug", "tax-specialist"}, {"courses_count", 7}, {"courses", courses}}));
    auto *c = f.open<kp::PathDetailController>("/path", QStringLiteral("tax-specialist"));
    QVERIFY(c);
    QVERIFY(Fixture::waitFor([&] { return c->hasPath(); }));
    QCOMPARE(c->doneSteps(), done);
    QCOMPARE(c->doneCount(), int(std::count(done.cbegin(), done.cend(), true)));
    QCOMPARE(c->totalCount(), int(progress.size()));
    QCOMPARE(c->progress(), bar);
    QCOMPARE(c->path()->coursesCount, 7);
}

// Opened without a path, the screen shows its error view and asks nothing.
void TestPathController::pathWithoutSlugAsksNothing_data()
{
    QTest::addColumn<QVariant>("argument");
    QTest::newRow("nothing") << QVariant();
    QTest::newRow("null") << QVariant::fromValue(nullptr);
    QTest::newRow("blank") << QVariant(QStringLiteral("  "));
}

void TestPathController::pathWithoutSlugAsksNothing()
{
    QFETCH(QVariant, argument);
    Fixture f;
    auto *c = f.open<kp::PathDetailController>("/path", argument);
    QVERIFY(c);
    QCOMPARE(c->slug(), QString());
    QVERIFY(!c->isLoading());
    QVERIFY(!c->errorText().isEmpty());
    kp::test::await(c->load());
    QVERIFY(!c->hasPath());
    QVERIFY(f.server().requests().isEmpty());
}

// A server with more pages of paths is asked for the first only; a row
// opens its path by slug.
void TestPathController::listIsTheFirstPageOnly()
{
    Fixture f;
    Json items = Json::array();
    for (const char *slug : {"certified-accountant", "tax-specialist"})
        items.push_back(Json{{"title", slug}, {"slug", slug}, {"courses_count", 3}});
    f.server().on(
        "GET", "/api/v1/learning-paths",
        Reply::ok(Json{{"data", items}, {"pagination", {{"current_page", 1}, {"last_page", 3}, {"total", 30}}}}));
    auto *c = f.open<kp::PathsController>("/paths");
    QVERIFY(c);
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(c->paths().size(), 2);
    // A next page asked for anyway would go out before the reload's.
    c->nextPage();
    kp::test::await(c->load());
    QStringList pages;
    for (const Request &r : f.server().requests("GET", QStringLiteral("/api/v1/learning-paths")))
        pages << r.query.queryItemValue(QStringLiteral("page"));
    QCOMPARE(pages, QStringList({"1", "1"}));
    QCOMPARE(c->paths().size(), 2);

    c->openPath(1);
    QCOMPARE(f.router->currentPath(), QStringLiteral("/path"));
    auto *path = qobject_cast<kp::PathDetailController *>(f.router->currentController());
    QVERIFY(path);
    QCOMPARE(path->slug(), QStringLiteral("tax-specialist"));
}

void TestPathController::failedLoadShowsItsMessageAndRetries()
{
    Fixture f;
    f.server().once("GET", "/api/v1/learning-paths",
                    Reply::json(Json{{"success", false}, {"message", "Server is busy."}}, 503));
    f.server().on("GET", "/api/v1/learning-paths",
                  Reply::ok(Json{{"data", Json::array({Json{{"title", "Tax"}, {"slug", "tax"}}})},
                                 {"pagination", {{"current_page", 1}, {"last_page", 1}, {"total", 1}}}}));
    auto *c = f.open<kp::PathsController>("/paths");
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(c->errorText(), QStringLiteral("Server is busy."));
    kp::test::await(c->load());
    QVERIFY(!c->isLoading()); // never raised again
    QCOMPARE(c->errorText(), QString());
    QCOMPARE(c->paths().size(), 1);
}

QTEST_MAIN(TestPathController)
#include "tst_path_controller.moc"
