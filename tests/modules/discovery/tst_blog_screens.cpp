// The blog's screens in a real window with their controllers: a related
// post taking the post's place, a post with only a title, and the list
// paging on to its last page. The looks pass walks both screens over the
// demo academy, in Arabic and English, light and dark, saved as PNGs when
// KP_SHOT_DIR is set. QML warnings fail the test.
#include "blog_fixture.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "demo_academy/demo_academy.h"
#include "framework/translation_table.h"

#include <QPointer>
#include <QQuickItem>
#include <QtTest>

using namespace blog_test;
using Screen = kp::test::ScreenHarness;

class TestBlogScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    void relatedPostReplacesThePost();
    void postWithTitleOnly();
    void listPagesOnToItsLastPage();
    void looks_data();
    void looks();
};

// Shown before its post lands, then reloaded; a tap on a related row puts
// that post in this one's place, and back leaves the posts.
void TestBlogScreens::relatedPostReplacesThePost()
{
    Fixture f;
    Json first = postJson(1, "cash-flow");
    first["content"] = "<h2>Sections</h2><ul><li>Operating</li></ul>";
    first["category"] = {{"name", "Accounting"}};
    first["author"] = {{"id", 3}, {"name", "Nora"}, {"avatar", nullptr}};
    first["related"] = Json::array({postJson(2, "ratio-analysis"), postJson(3, "zakat-basics")});
    f.server().on("GET", "/api/v1/blog/cash-flow", Reply::ok(first).after(std::chrono::milliseconds(500)));
    f.server().on("GET", "/api/v1/blog/ratio-analysis", Reply::ok(postJson(2, "ratio-analysis")));
    f.router->open(QStringLiteral("/home"));
    auto *c = f.open<kp::BlogPostController>("/blog/post", QStringLiteral("cash-flow"));
    Screen s(QStringLiteral("discovery/BlogPostPage.qml"), c);
    QVERIFY(s.shows("blogPostLoading"));
    QVERIFY(!s.shows("sharePostButton"));
    QVERIFY(Fixture::waitFor([&] { return s.shows("relatedPost1"); }));
    kp::test::await(c->load());
    QVERIFY(s.shows("relatedPost1"));
    QVERIFY(s.shows("blogPostCategory"));
    QVERIFY(s.shows("sharePostButton"));
    QVERIFY(s.item("blogPostBody")->property("text").toString().contains(QStringLiteral("<li>Operating</li>")));
    QCOMPARE(s.item("blogPostByline")->property("text").toString().left(7), QStringLiteral("Nora · "));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));

    QVERIFY(s.settled("relatedPost0"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    s.click(s.item("relatedPost0"));
    // The router drops this screen with its controller.
    delete s.page.data();
    QCOMPARE(f.router->depth(), 2);
    auto *next = qobject_cast<kp::BlogPostController *>(f.router->currentController());
    QVERIFY(next && next != c);
    QCOMPARE(next->slug(), QStringLiteral("ratio-analysis"));
    f.router->back();
    QCOMPARE(f.router->currentPath(), QStringLiteral("/home"));
}

// No category, author, excerpt, body or picture: no badge, the avatar of
// "A", no body text; the related posts still show.
void TestBlogScreens::postWithTitleOnly()
{
    Fixture f;
    Json bare{{"title", "Month-end close"}, {"slug", "month-end"}, {"content", ""}};
    bare["related"] = Json::array({postJson(2)});
    f.server().on("GET", "/api/v1/blog/month-end", Reply::ok(bare));
    auto *c = f.open<kp::BlogPostController>("/blog/post", QStringLiteral("month-end"));
    Screen s(QStringLiteral("discovery/BlogPostPage.qml"), c);
    QVERIFY(Fixture::waitFor([&] { return s.shows("relatedPost0"); }));
    QVERIFY(!s.shows("blogPostCategory"));
    QVERIFY(!s.shows("blogPostBody"));
    QCOMPARE(s.item("blogPostAvatar")->property("name").toString(), QStringLiteral("A"));
    QCOMPARE(s.item("blogPostByline")->property("text").toString(), QStringLiteral(" · "));
    QVERIFY(s.shows("relatedHeading"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// Scrolled to its end, the list asks for each next page until the last;
// a card without a category or excerpt shows neither.
void TestBlogScreens::listPagesOnToItsLastPage()
{
    Fixture f;
    f.server().on("GET", "/api/v1/blog", [](const Request &r) {
        const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
        Json reply = blogPage(page * 10, 4, page, 3);
        reply["data"][0]["excerpt"] = "";
        return Reply::ok(reply).after(std::chrono::milliseconds(page == 1 ? 500 : 0));
    });
    auto *c = f.open<kp::BlogController>("/blog");
    Screen s(QStringLiteral("discovery/BlogPage.qml"), c);
    QVERIFY(s.shows("blogLoading"));
    QVERIFY(Fixture::waitFor([&] { return s.shows("blogCard0"); }));
    QVERIFY(!s.shows("blogCardCategory"));
    QVERIFY(!s.item("blogCard0")->findChild<QQuickItem *>(QStringLiteral("blogCardExcerpt"))->isVisible());
    auto *list = s.item("blogList");
    for (int rows : {8, 12}) {
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QVERIFY(Fixture::waitFor([&] { return c->posts().size() == rows; }));
    }
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    kp::test::await(c->load());
    QCOMPARE(f.pagesAsked(), QList<int>({1, 2, 3, 1}));
    QVERIFY(s.shows("blogCard0"));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestBlogScreens::looks_data()
{
    kp::test::addLookRows();
}

void TestBlogScreens::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    Fixture f;
    kp::test::await(f.storage->setLocale(language)); // the content's language
    f.server().clearRoutes();
    kp::academy::DemoAcademy demo(f.server());
    const QString tag = language + QLatin1Char('_') + theme;
    {
        auto *c = f.open<kp::BlogController>("/blog");
        Screen s(QStringLiteral("discovery/BlogPage.qml"), c, {900, 1000});
        QVERIFY(Fixture::waitFor([&] { return s.shows("blogCard1"); }));
        QVERIFY(Fixture::waitFor([&] {
            auto *image = s.item("blogCard0")->findChild<QQuickItem *>(QStringLiteral("blogCardImage"));
            return image && image->property("display").toString() == QLatin1String("ready");
        }));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("blog_") + tag);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        c->openPost(0);
    }
    {
        auto *c = qobject_cast<kp::BlogPostController *>(f.router->currentController());
        QVERIFY(c);
        Screen s(QStringLiteral("discovery/BlogPostPage.qml"), c, {900, 1400});
        QVERIFY(Fixture::waitFor([&] { return s.shows("relatedPost1"); }));
        QVERIFY(Fixture::waitFor(
            [&] { return s.item("blogPostImage")->property("display").toString() == QLatin1String("ready"); }));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("blog_post_") + tag);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
}

QTEST_MAIN(TestBlogScreens)
#include "tst_blog_screens.moc"
