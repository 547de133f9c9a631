// The blog's list and post over the fake academy: paging (one next page at
// a time, none past the last, a quiet failure that is asked again, a
// refresh that drops a page in flight), the post without a slug, the share
// text, and a related post taking the post's place.
#include "blog_fixture.h"

#include <QPointer>
#include <QtTest>

using namespace blog_test;

class TestBlogController : public QObject {
    Q_OBJECT
private slots:
    void pagesOneAtATimeAndNonePastTheLast_data();
    void pagesOneAtATimeAndNonePastTheLast();
    void failedNextPageIsQuietAndAskedAgain();
    void reloadDropsANextPageInFlight();
    void failedLoadShowsItsMessageAndRetries();
    void postWithoutSlugAsksNothing_data();
    void postWithoutSlugAsksNothing();
    void shareText_data();
    void shareText();
    void relatedPostTakesThePostsPlace();
};

// Two scroll triggers while page 2 is on its way send one request; a server
// that reports one page is never asked for a second.
void TestBlogController::pagesOneAtATimeAndNonePastTheLast_data()
{
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<int>("rows");
    QTest::newRow("three pages") << 3 << QList<int>({1, 2, 3}) << 12;
    QTest::newRow("one page") << 1 << QList<int>({1}) << 4;
}

void TestBlogController::pagesOneAtATimeAndNonePastTheLast()
{
    QFETCH(int, last);
    QFETCH(QList<int>, asked);
    QFETCH(int, rows);
    Fixture f;
    f.server().on("GET", "/api/v1/blog", [last](const Request &r) {
        const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
        return Reply::ok(blogPage(page * 10, 4, page, last)).after(std::chrono::milliseconds(page > 1 ? 100 : 0));
    });
    auto *c = f.open<kp::BlogController>("/blog");
    QVERIFY(c);
    f.watch(c->postsModel());
    QVERIFY(c->isLoading());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    kp::test::RepliesSeen replies(f.client, &f.server());
    for (int page = 2; page <= 4; ++page) {
        c->nextPage();
        QCOMPARE(c->isLoadingMore(), page <= last);
        c->nextPage();
        QVERIFY(Fixture::waitFor([&] { return !c->isLoadingMore(); }));
    }
    QVERIFY(replies.waitForAll());
    QCOMPARE(f.pagesAsked(), asked);
    QCOMPARE(c->posts().size(), rows);
    QCOMPARE(c->pagination().currentPage, last);
    QVERIFY(!c->isLoading());
}

void TestBlogController::failedNextPageIsQuietAndAskedAgain()
{
    Fixture f;
    f.server().on("GET", "/api/v1/blog", Reply::ok(blogPage(10, 4, 1, 2)));
    auto *c = f.open<kp::BlogController>("/blog");
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    f.server().once("GET", "/api/v1/blog", Reply::json(Json{{"success", false}, {"message", "Server is busy."}}, 503));
    c->nextPage();
    QVERIFY(c->isLoadingMore());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoadingMore(); }));
    QCOMPARE(c->posts().size(), 4);
    QCOMPARE(c->pagination().currentPage, 1);
    QCOMPARE(c->errorText(), QString());
    QVERIFY(!f.overlays->isToastVisible());

    f.server().on("GET", "/api/v1/blog", Reply::ok(blogPage(20, 4, 2, 2)));
    c->nextPage();
    QVERIFY(Fixture::waitFor([&] { return c->posts().size() == 8; }));
    QCOMPARE(f.pagesAsked(), QList<int>({1, 2, 2}));
}

// A pull-to-refresh while page 2 is on its way: page 2 belongs to the list
// replaced and is dropped.
void TestBlogController::reloadDropsANextPageInFlight()
{
    Fixture f;
    f.server().on("GET", "/api/v1/blog", [](const Request &r) {
        const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
        return Reply::ok(blogPage(page * 10, 2, page, 3)).after(std::chrono::milliseconds(page == 2 ? 200 : 0));
    });
    auto *c = f.open<kp::BlogController>("/blog");
    f.watch(c->postsModel());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    kp::test::RepliesSeen replies(f.client);
    c->nextPage();
    QVERIFY(c->isLoadingMore());
    kp::test::await(c->load());
    QVERIFY(!c->isLoadingMore());
    QVERIFY(replies.waitFor(2));
    QCOMPARE(slugsOf(c->posts()), QList<QString>({"post-10", "post-11"}));
    QCOMPARE(c->pagination().currentPage, 1);
}

void TestBlogController::failedLoadShowsItsMessageAndRetries()
{
    Fixture f;
    f.server().once("GET", "/api/v1/blog", Reply::json(Json{{"success", false}, {"message", "Server is busy."}}, 503));
    f.server().on("GET", "/api/v1/blog", Reply::ok(blogPage(1, 2, 1, 1)));
    auto *c = f.open<kp::BlogController>("/blog");
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(c->errorText(), QStringLiteral("Server is busy."));
    QVERIFY(c->posts().isEmpty());
    kp::test::await(c->load());
    QVERIFY(!c->isLoading()); // never raised again
    QCOMPARE(c->errorText(), QString());
    QCOMPARE(c->posts().size(), 2);

    c->openPost(1);
    QCOMPARE(f.router->currentPath(), QStringLiteral("/blog/post"));
    auto *post = qobject_cast<kp::BlogPostController *>(f.router->currentController());
    QVERIFY(post);
    QCOMPARE(post->slug(), QStringLiteral("post-2"));
}

// Opened without a post, the screen shows its error view and asks nothing.
void TestBlogController::postWithoutSlugAsksNothing_data()
{
    QTest::addColumn<QVariant>("argument");
    QTest::newRow("nothing") << QVariant();
    QTest::newRow("null") << QVariant::fromValue(nullptr);
    QTest::newRow("blank") << QVariant(QStringLiteral("  "));
}

void TestBlogController::postWithoutSlugAsksNothing()
{
    QFETCH(QVariant, argument);
    Fixture f;
    auto *c = f.open<kp::BlogPostController>("/blog/post", argument);
    QVERIFY(c);
    QCOMPARE(c->slug(), QString());
    QVERIFY(!c->isLoading());
    QVERIFY(!c->errorText().isEmpty());
    kp::test::await(c->load());
    QVERIFY(!c->hasPost());
    QVERIFY(f.server().requests().isEmpty());
}

void TestBlogController::shareText_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::newRow("handed on") << false;
    QTest::newRow("refused") << true;
}

// "title — https://<host>/blog/<slug>" and nothing after the slug; a sharer
// that refuses is a red toast.
void TestBlogController::shareText()
{
    QFETCH(bool, refuse);
    Fixture f;
    f.sharer->refuse = refuse;
    Json post = postJson(5, "vat-mistakes");
    post["title"] = "VAT — five mistakes";
    f.server().on("GET", "/api/v1/blog/vat-mistakes", Reply::ok(post));
    auto *c = f.open<kp::BlogPostController>("/blog/post", QStringLiteral("vat-mistakes"));
    c->share(); // nothing to share before the post
    QVERIFY(f.sharer->shared.isEmpty());
    QVERIFY(Fixture::waitFor([&] { return c->hasPost(); }));
    QCOMPARE(c->shareText(), QStringLiteral("VAT — five mistakes — https://academy.example/blog/vat-mistakes"));
    c->share();
    QCOMPARE(f.sharer->shared,
             refuse ? QStringList()
                    : QStringList{QStringLiteral("VAT — five mistakes — https://academy.example/blog/vat-mistakes")});
    QCOMPARE(f.overlays->isToastVisible() && f.overlays->isToastError(), refuse);
}

// A related post replaces the post it was listed on: back returns to the
// screen that opened the first post.
void TestBlogController::relatedPostTakesThePostsPlace()
{
    Fixture f;
    Json first = postJson(1, "cash-flow");
    first["related"] = Json::array({postJson(2, "ratio-analysis")});
    f.server().on("GET", "/api/v1/blog/cash-flow", Reply::ok(first));
    f.server().on("GET", "/api/v1/blog/ratio-analysis", Reply::ok(postJson(2, "ratio-analysis")));
    f.router->open(QStringLiteral("/home"));
    auto *c = f.open<kp::BlogPostController>("/blog/post", QStringLiteral("cash-flow"));
    QVERIFY(Fixture::waitFor([&] { return c->hasPost(); }));
    QCOMPARE(f.router->depth(), 2);
    QPointer<kp::BlogPostController> was(c);
    c->openRelated(0);
    QCOMPARE(f.router->depth(), 2);
    QVERIFY(!was || was->isClosed());
    auto *next = qobject_cast<kp::BlogPostController *>(f.router->currentController());
    QVERIFY(next);
    QCOMPARE(next->slug(), QStringLiteral("ratio-analysis"));
    QVERIFY(Fixture::waitFor([&] { return next->hasPost(); }));
    next->openRelated(0); // it lists none
    QCOMPARE(f.router->currentController(), next);
    f.router->back();
    QCOMPARE(f.router->currentPath(), QStringLiteral("/home"));
}

QTEST_MAIN(TestBlogController)
#include "tst_blog_controller.moc"
