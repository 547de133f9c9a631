// The catalogue's controller over the fake academy: what route arguments
// set and keep, the query each load sends, a repeat that sends nothing,
// paging that stops, and replies made stale by a newer first page.
#include "services/session_fixture.h"

#include "modules/discovery/explore_controller.h"
#include "services/settings_service.h"
#include "support/await.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <chrono>
#include <memory>

namespace {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;
using namespace std::chrono_literals;

// The id is the slug's hash kept below 100000, so within one run a slug gets the same id on each
// page. Two slugs could share an id, which is why the tests compare slugs.
Json courseJson(const std::string &slug)
{
    return Json{{"id", std::hash<std::string>{}(slug) % 100000}, {"title", "Course " + slug}, {"slug", slug}};
}

// `count` courses named prefix-1.., as page `page` of `last`.
Json coursesPage(const std::string &prefix, int count, int page, int last, int total = 30)
{
    // The number of courses and the total are set apart, as on a real last page: 8 courses on page
    // 2 of 2 with a total of 20. Numbering starts at 1, so that page ends with "b-8".
    Json items = Json::array();
    for (int i = 1; i <= count; ++i)
        items.push_back(courseJson(prefix + "-" + std::to_string(i)));
    return Json{{"data", items}, {"pagination", {{"current_page", page}, {"last_page", last}, {"total", total}}}};
}

QStringList slugsOf(const kp::ExploreController *c)
{
    QStringList out;
    for (const auto &course : c->courses())
        out << course.slug;
    return out;
}

// Adds the settings service, the catalogue's route and default replies to the session fixture. The
// settings are registered in the constructor, before a test can open a controller. The default
// course reply is fixed: it says page 1 of 3 whatever page was asked for, so tests about paging or
// late replies script their own.
struct Fixture : session::Fixture {
    Fixture()
    {
        settings = kp::ServiceRegistry::put(new kp::SettingsService(storage));
        router->addRoute(QStringLiteral("/explore"), QUrl(QStringLiteral("qrc:/none/Explore.qml")),
                         &kp::makeExploreController);
        server().on(
            "GET", "/api/v1/categories",
            Reply::ok(Json::array({{{"name", "Tax"}, {"slug", "tax"}}, {{"name", "Audit"}, {"slug", "audit"}}})));
        server().on("GET", "/api/v1/courses", Reply::ok(coursesPage("c", 12, 1, 3)));
    }

    kp::ExploreController *open(const QVariant &argument = {})
    {
        router->open(QStringLiteral("/explore"), argument);
        auto *c = qobject_cast<kp::ExploreController *>(router->currentController());
        // The tester watches the model from here on and reports signals or indexes that break the
        // rules of Qt's item models. The cast gives null when another screen is current, and then
        // nothing is watched.
        if (c)
            testers.push_back(std::make_unique<QAbstractItemModelTester>(c->coursesModel()));
        return c;
    }
    // Until the first load and the newest category list have landed (the
    // fixture always serves two categories; an older list is dropped).
    bool settle(kp::ExploreController *c)
    {
        // Gives false on a timeout instead of failing, so callers wrap it in QVERIFY. Both
        // conditions are needed, because courses and categories arrive in separate replies.
        return QTest::qWaitFor([&] { return !c->isLoading() && !c->categories().isEmpty(); });
    }
    QList<Request> courseRequests() { return server().requests("GET", "/api/v1/courses"); }

    kp::SettingsService *settings = nullptr;
    // Kept for the fixture's lifetime so that a model stays watched after open() returns. Being
    // members here, the testers go before the base fixture's own members.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

} // namespace

// Checks the catalogue's controller by its getters and by the course requests the server recorded.
// Most setters only store a filter, and the next reload(), arguments or chip sends them all in one
// request, so request counts show which calls load. A call that must send nothing is followed by
// one that must send: if the total grows by just one, the first stayed silent. RepliesSeen then
// lets the replies land before the state is read.
class TestExploreController : public QObject {
    Q_OBJECT
private slots:
    void appliesArguments_data();
    void appliesArguments();
    void aRepeatSendsNothing();
    void aRepeatAfterAChangeAppliesAgain_data();
    void aRepeatAfterAChangeAppliesAgain();
    void query_data();
    void query();
    void theQueryGoesOutAsBuilt();
    void pagesUntilTheLast();
    void aFailedNextPageKeepsTheCourses();
    void aNewerFirstPageDropsTheOlderReply_data();
    void aNewerFirstPageDropsTheOlderReply();
    void filtersCountAndReset();
    void theSearchCanBeCleared_data();
    void theSearchCanBeCleared();
    void anUnknownCategoryReloadsTheList();
};

// Every row starts from a user who chose a level, a rating and a sort.
void TestExploreController::appliesArguments_data()
{
    QTest::addColumn<QVariantMap>("arguments");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("featured");
    QTest::addColumn<QString>("q");
    // The arguments replace the category, title, sort, price, featured flag and search as one set.
    // Keys a row leaves out go back to their defaults, so nothing of the earlier view is mixed in.
    QTest::newRow("a rail: popular and free") << QVariantMap{{"sort", "popular"}, {"price", "free"}} << ""
                                              << ""
                                              << "popular"
                                              << "free" << false << "";
    QTest::newRow("no sort is newest") << QVariantMap{{"category", "tax"}, {"title", "Tax"}} << "tax"
                                       << "Tax"
                                       << "newest"
                                       << "" << false << "";
    // Featured is taken from the text "1" or the integer 1. The text "true" leaves it off, so a
    // caller has to use the server's form.
    QTest::newRow("featured \"1\"") << QVariantMap{{"featured", "1"}} << ""
                                    << ""
                                    << "newest"
                                    << "" << true << "";
    QTest::newRow("featured integer 1") << QVariantMap{{"featured", 1}} << ""
                                        << ""
                                        << "newest"
                                        << "" << true << "";
    QTest::newRow("featured \"true\" is not") << QVariantMap{{"featured", "true"}} << ""
                                              << ""
                                              << "newest"
                                              << "" << false << "";
    QTest::newRow("a search") << QVariantMap{{"q", "zakat"}, {"title", "“zakat”"}} << ""
                              << "“zakat”"
                              << "newest"
                              << "" << false << "zakat";
    // A numeric category becomes its text, "7", so it can be compared and sent like a slug.
    QTest::newRow("a category as a number") << QVariantMap{{"category", 7}} << "7"
                                            << ""
                                            << "newest"
                                            << "" << false << "";
}

void TestExploreController::appliesArguments()
{
    QFETCH(QVariantMap, arguments);
    QFETCH(QString, category);
    QFETCH(QString, title);
    QFETCH(QString, sort);
    QFETCH(QString, price);
    QFETCH(bool, featured);
    QFETCH(QString, q);
    Fixture f;
    auto *c = f.open();
    QVERIFY(f.settle(c));
    // Four choices made by the user, none of which loads by itself. The sort and price must then
    // give way to the row's arguments, even where these name neither: "rating" falls back to
    // "newest" and "paid" to no price. The level and rating must survive.
    c->setLevel(QStringLiteral("advanced"));
    c->setRating(4.0);
    c->setSort(QStringLiteral("rating"));
    c->setPrice(QStringLiteral("paid"));

    const qsizetype before = f.courseRequests().size();
    kp::test::RepliesSeen replies(f.client, &f.server());
    c->applyArguments(arguments);
    // The new values are in place as soon as the call returns, before the reply.
    QCOMPARE(c->categoryText(), category);
    QCOMPARE(c->titleText(), title);
    QCOMPARE(c->sort(), sort);
    QCOMPARE(c->priceText(), price);
    QCOMPARE(c->isFeatured(), featured);
    QCOMPARE(c->qText(), q);
    // The user's own level and rating stay, and are sent.
    QCOMPARE(c->level(), QStringLiteral("advanced"));
    QCOMPARE(c->rating(), 4.0);
    QTRY_COMPARE(f.courseRequests().size(), before + 1);
    QVERIFY(replies.waitForAll());
    const Request last = f.courseRequests().last();
    QCOMPARE(last.query.queryItemValue("level"), QStringLiteral("advanced"));
    QCOMPARE(last.query.queryItemValue("rating"), QStringLiteral("4.0"));
}

// The same entries twice load once; one more entry loads again; an empty
// map or none changes nothing.
void TestExploreController::aRepeatSendsNothing()
{
    Fixture f;
    auto *c = f.open(QVariantMap{{"sort", "popular"}});
    QVERIFY(f.settle(c));
    QCOMPARE(f.courseRequests().size(), 1);
    kp::test::RepliesSeen replies(f.client, &f.server());
    // Four calls that must not load: the same map, an empty map, no argument at all, and a bare
    // text, which is no map and so is not read as a sort.
    c->applyArguments(QVariantMap{{"sort", "popular"}});
    c->applyArguments(QVariantMap());
    c->applyArguments(QVariant());
    c->applyArguments(QVariant(QStringLiteral("popular")));
    QCOMPARE(c->sort(), QStringLiteral("popular"));
    // The next request is the retry's own: nothing went out before it.
    c->reload();
    QTRY_COMPARE(f.courseRequests().size(), 2);
    QVERIFY(replies.waitForAll());
    QCOMPARE(f.courseRequests().size(), 2);
    c->applyArguments(QVariantMap{{"sort", "popular"}, {"price", "free"}});
    QTRY_COMPARE(f.courseRequests().size(), 3);
    QVERIFY(replies.waitForAll());
    QCOMPARE(f.courseRequests().last().query.queryItemValue("price"), QStringLiteral("free"));
}

void TestExploreController::aRepeatAfterAChangeAppliesAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("loads"); // the change loads by itself
    QTest::addColumn<bool>("appliedAgain");
    // Two questions per row: whether the change sends a request, and whether the same arguments
    // then count as new. A sort is only stored yet makes them new, a chip does both, and a level
    // does neither because the arguments never set it.
    QTest::newRow("the sort") << "sort" << false << true;
    QTest::newRow("a category chip") << "category" << true << true;
    QTest::newRow("reset") << "reset" << true << true;
    QTest::newRow("the level, which arguments keep") << "level" << false << false;
}

// "View all" again after the learner changed what those arguments set:
// they are applied again and loaded; a change they do not touch leaves the
// repeat ignored.
void TestExploreController::aRepeatAfterAChangeAppliesAgain()
{
    QFETCH(QString, change);
    QFETCH(bool, loads);
    QFETCH(bool, appliedAgain);
    Fixture f;
    const QVariantMap viewAll{{"sort", "popular"}, {"price", "free"}};
    auto *c = f.open(viewAll);
    QVERIFY(f.settle(c));
    QCOMPARE(f.courseRequests().size(), 1);
    kp::test::RepliesSeen replies(f.client, &f.server());
    if (change == QLatin1String("sort"))
        c->setSort(QStringLiteral("price_low"));
    else if (change == QLatin1String("level"))
        c->setLevel(QStringLiteral("beginner"));
    else if (change == QLatin1String("reset"))
        c->reset();
    else
        c->selectCategory(QStringLiteral("tax"));
    // The opening load is request 1. A chip or reset adds its own, making 2, while the sort and
    // the level leave the count at 1.
    QTRY_COMPARE(f.courseRequests().size(), loads ? 2 : 1);
    QVERIFY(replies.waitForAll());
    const qsizetype before = f.courseRequests().size();
    c->applyArguments(viewAll);
    if (appliedAgain) {
        QCOMPARE(c->sort(), QStringLiteral("popular"));
        QCOMPARE(c->priceText(), QStringLiteral("free"));
        // These arguments name no category, so applying them again also removes the "tax" chosen
        // by the chip.
        QCOMPARE(c->categoryText(), QString());
        QTRY_COMPARE(f.courseRequests().size(), before + 1);
        QVERIFY(replies.waitForAll());
        QCOMPARE(f.courseRequests().last().query.queryItemValue("sort"), QStringLiteral("popular"));
        // Once applied, the same arguments again are a repeat.
        c->applyArguments(viewAll);
    }
    c->reload(); // the next request is the retry's own
    // For the sort row, before is 1: applying again makes 2 and the retry 3, which is before + 2.
    // For the level row the repeat is ignored and the retry makes 2, before + 1.
    QTRY_COMPARE(f.courseRequests().size(), before + (appliedAgain ? 2 : 1));
    QVERIFY(replies.waitForAll());
    QCOMPARE(f.courseRequests().size(), before + (appliedAgain ? 2 : 1));
}

void TestExploreController::query_data()
{
    QTest::addColumn<QVariantMap>("arguments");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QVariant>("rating");
    QTest::addColumn<QString>("expected"); // the query's JSON
    QTest::newRow("defaults") << QVariantMap() << "" << QVariant() << R"({"page":1,"per_page":12,"sort":"newest"})";
    // QVariantMap sorts its keys, so the arguments arrive as category, featured, price and so on.
    // The expected text has another order, which shows that the controller fixes the order of the
    // query itself.
    QTest::newRow("every filter, in order")
        << QVariantMap{{"q", "vat"},      {"featured", "1"},   {"type", "course"},
                       {"price", "paid"}, {"category", "tax"}, {"sort", "rating"}}
        << "beginner" << QVariant(4.5)
        << R"({"page":1,"per_page":12,"sort":"rating","category":"tax","price":"paid","type":"course","level":"beginner","rating":4.5,"featured":1,"q":"vat"})";
    QTest::newRow("a whole rating stays a decimal")
        << QVariantMap() << "" << QVariant(3.0) << R"({"page":1,"per_page":12,"sort":"newest","rating":3.0})";
    // The title is for display and is not sent. An empty search is left out, but one of blanks
    // goes out untouched, so the text is not trimmed.
    QTest::newRow("an empty search is not sent")
        << QVariantMap{{"q", ""}, {"title", "x"}} << "" << QVariant() << R"({"page":1,"per_page":12,"sort":"newest"})";
    QTest::newRow("a search of blanks is")
        << QVariantMap{{"q", "  "}} << "" << QVariant() << R"({"page":1,"per_page":12,"sort":"newest","q":"  "})";
}

void TestExploreController::query()
{
    QFETCH(QVariantMap, arguments);
    QFETCH(QString, level);
    QFETCH(QVariant, rating);
    QFETCH(QString, expected);
    Fixture f;
    auto *c = f.open();
    QVERIFY(f.settle(c));
    c->applyArguments(arguments);
    // An empty level or an invalid rating stands for no choice, and its key is then missing from
    // the query instead of being sent empty.
    c->setLevelText(level);
    c->setRatingVariant(rating);
    QCOMPARE(QString::fromStdString(c->query().dump()), expected);
}

// What the server receives: the keys in order, the rating with its point.
void TestExploreController::theQueryGoesOutAsBuilt()
{
    Fixture f;
    auto *c = f.open(QVariantMap{{"category", "tax"}, {"featured", "1"}});
    QVERIFY(f.settle(c));
    kp::test::RepliesSeen replies(f.client, &f.server());
    c->setRating(4.0);
    c->reload();
    QTRY_COMPARE(f.courseRequests().size(), 2);
    QVERIFY(replies.waitForAll());
    // The featured flag was set on opening and the rating later, yet rating comes first: the order
    // follows the query, not the order of the calls.
    QCOMPARE(f.courseRequests().last().query.toString(QUrl::FullyDecoded),
             QStringLiteral("page=1&per_page=12&sort=newest&category=tax&rating=4.0&featured=1"));
}

// Page 2 carries the filters; on the last page and while a page is on its
// way, asking again sends nothing.
void TestExploreController::pagesUntilTheLast()
{
    Fixture f;
    // The two one-time replies are used up in order, the first by the opening load and the second
    // by page 2. The 200 ms delay holds page 2 back while nextPage() is called a second time.
    f.server().once("GET", "/api/v1/courses", Reply::ok(coursesPage("a", 12, 1, 2, 20)));
    f.server().once("GET", "/api/v1/courses", Reply::ok(coursesPage("b", 8, 2, 2, 20)).after(200ms));
    auto *c = f.open(QVariantMap{{"price", "free"}});
    QVERIFY(f.settle(c));
    QCOMPARE(c->courses().size(), 12);
    kp::test::RepliesSeen replies(f.client, &f.server());
    c->nextPage();
    QVERIFY(c->isLoadingMore());
    c->nextPage();
    QTRY_VERIFY(!c->isLoadingMore());
    QCOMPARE(c->courses().size(), 20);
    QCOMPARE(c->courses().last().slug, QStringLiteral("b-8"));
    // Page 2 of 2 is loaded, so this call may not even raise the loading flag.
    c->nextPage();
    QVERIFY(!c->isLoadingMore());
    QVERIFY(replies.waitForAll());
    const QList<Request> sent = f.courseRequests();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.last().query.queryItemValue("page"), QStringLiteral("2"));
    QCOMPARE(sent.last().query.queryItemValue("price"), QStringLiteral("free"));
}

void TestExploreController::aFailedNextPageKeepsTheCourses()
{
    Fixture f;
    f.server().once("GET", "/api/v1/courses", Reply::ok(coursesPage("a", 12, 1, 3)));
    f.server().once("GET", "/api/v1/courses",
                    Reply::json({{"success", false}, {"message", "Server busy, try later."}}, 503));
    auto *c = f.open();
    QVERIFY(f.settle(c));
    c->nextPage();
    QTRY_VERIFY(!c->isLoadingMore());
    QCOMPARE(c->courses().size(), 12);
    // The current page stays 1, so the failed page is not counted as loaded. The failure appears
    // as a toast and error() stays empty, which keeps the 12 courses as the catalogue's state.
    QCOMPARE(c->pagination().currentPage, 1);
    QVERIFY(c->error().has_value() == false);
    QTRY_COMPARE(f.overlays->toastText(), QStringLiteral("Server busy, try later."));
}

// A first page or a next page still on its way when a filter or the
// language changes: its late reply is dropped, the newest list stays.
void TestExploreController::aNewerFirstPageDropsTheOlderReply_data()
{
    QTest::addColumn<bool>("byLanguage");
    QTest::addColumn<bool>("duringNextPage");
    QTest::newRow("a filter during a first page") << false << false;
    QTest::newRow("the language during a first page") << true << false;
    QTest::newRow("a filter during a next page") << false << true;
    QTest::newRow("the language during a next page") << true << true;
}

void TestExploreController::aNewerFirstPageDropsTheOlderReply()
{
    QFETCH(bool, byLanguage);
    QFETCH(bool, duringNextPage);
    Fixture f;
    // Set before the screen opens, so the old requests go out in Arabic and a switch to English
    // can be told from them by the header.
    kp::test::await(f.settings->setLocale(QStringLiteral("ar")));
    // The old list (Arabic, any price) answers slowly; the new one at once.
    f.server().on("GET", "/api/v1/courses", [](const Request &r) {
        // English or a price marks a request for the new list. Among the old ones page 2 is slow,
        // and page 1 is slow only with sort=popular. In the next-page rows the plain first page
        // can therefore settle before page 2 hangs for 400 ms.
        const bool fresh = r.header("Accept-Language").startsWith("en") || r.query.hasQueryItem("price");
        if (fresh)
            return Reply::ok(coursesPage("new", 3, 1, 1, 3));
        const int page = r.query.queryItemValue("page").toInt();
        Reply old = Reply::ok(coursesPage("old" + std::to_string(page), 12, page, 3));
        if (page == 2 || r.query.queryItemValue("sort") == QLatin1String("popular"))
            old.after(400ms);
        return old;
    });
    // The popular sort makes the first page itself the slow reply. Without it the first page
    // answers at once and the slow one is the next page requested below.
    auto *c = f.open(duringNextPage ? QVariant() : QVariant(QVariantMap{{"sort", "popular"}}));
    if (duringNextPage) {
        QVERIFY(f.settle(c));
        c->nextPage();
        QVERIFY(c->isLoadingMore());
    }
    QVERIFY(c->isLoading() || c->isLoadingMore());
    kp::test::RepliesSeen replies(f.client, &f.server());
    // A new language reloads the catalogue by itself, while a price is only stored and needs
    // reload().
    if (byLanguage) {
        kp::test::await(f.settings->setLocale(QStringLiteral("en")));
    } else {
        c->setPrice(QStringLiteral("free"));
        c->reload();
    }
    QVERIFY(QTest::qWaitFor([&] { return f.courseRequests().size() >= 2; }));
    // The slow old reply must have arrived before the list is read. If it were let in, it would
    // replace the three new courses or add its twelve to them, and bring back a last page of 3.
    QVERIFY(replies.waitForAll());
    QCOMPARE(slugsOf(c), QStringList({"new-1", "new-2", "new-3"}));
    QCOMPARE(c->total(), 3);
    QCOMPARE(c->pagination().lastPage, 1);
    QVERIFY(!c->isLoading());
    QVERIFY(!c->isLoadingMore());
    QVERIFY(!c->error());
}

void TestExploreController::filtersCountAndReset()
{
    Fixture f;
    auto *c = f.open(QVariantMap{{"category", "tax"}, {"q", "vat"}, {"title", "Tax"}});
    QVERIFY(f.settle(c));
    // The category, search and title do not count as filters. Price and a sort other than "newest"
    // make 2; featured, level, rating and type bring it to 6, and changing the category leaves it
    // there.
    QCOMPARE(c->activeFilters(), 0);
    c->setPrice(QStringLiteral("free"));
    c->setSort(QStringLiteral("rating"));
    QCOMPARE(c->activeFilters(), 2);
    c->setFeatured(true);
    c->setLevel(QStringLiteral("beginner"));
    c->setRating(3.0);
    c->setType(QStringLiteral("course"));
    QCOMPARE(c->activeFilters(), 6);
    c->selectCategory(QStringLiteral("audit"));
    QCOMPARE(c->activeFilters(), 6);
    // The title is the name the category list gives for "audit", so the list must have landed
    // first, which settle() ensures.
    QCOMPARE(c->titleText(), QStringLiteral("Audit"));

    kp::test::RepliesSeen replies(f.client, &f.server());
    c->reset();
    QCOMPARE(c->activeFilters(), 0);
    QCOMPARE(c->sort(), QStringLiteral("newest"));
    QCOMPARE(c->categoryText(), QStringLiteral("audit"));
    QCOMPARE(c->titleText(), QStringLiteral("Audit"));
    QCOMPARE(c->qText(), QString()); // the search goes with the filters
    // Opening, the category chip and reset make three requests; the six setters in between sent
    // none.
    QTRY_COMPARE(f.courseRequests().size(), 3);
    QVERIFY(replies.waitForAll());
    QCOMPARE(QString::fromStdString(c->query().dump()),
             QStringLiteral(R"({"page":1,"per_page":12,"sort":"newest","category":"audit"})"));
}

void TestExploreController::theSearchCanBeCleared_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("withCategory");
    QTest::addColumn<QString>("title"); // afterwards
    QTest::newRow("reset") << "reset" << false << "";
    QTest::newRow("the chip All, then reset") << "all" << false << "";
    QTest::newRow("the search's own clear") << "clear" << false << "";
    QTest::newRow("the search's own clear keeps the category") << "clear" << true << "Tax";
}

// After a search the catalogue shows that search until it is cleared:
// Reset, or the search's own clear, takes the text and its title away and
// loads every course again (of the category when one is chosen).
void TestExploreController::theSearchCanBeCleared()
{
    QFETCH(QString, how);
    QFETCH(bool, withCategory);
    QFETCH(QString, title);
    Fixture f;
    auto *c = f.open(QVariantMap{{"q", "vat"}, {"title", "\u201cvat\u201d"}});
    QVERIFY(f.settle(c));
    QCOMPARE(c->qText(), QStringLiteral("vat"));
    kp::test::RepliesSeen replies(f.client, &f.server());
    // Choosing a category keeps the search and replaces the quoted title with "Tax". Clearing the
    // search must then leave that title alone, where without a category it becomes empty.
    if (withCategory) {
        c->selectCategory(QStringLiteral("tax"));
        QTRY_COMPARE(f.courseRequests().size(), 2);
        QVERIFY(replies.waitForAll());
    }
    if (how == QLatin1String("all")) {
        c->selectCategory(QString());
        QTRY_COMPARE(f.courseRequests().size(), 2);
        QVERIFY(replies.waitForAll());
        QCOMPARE(c->qText(), QStringLiteral("vat")); // the chip is the category's alone
    }
    const qsizetype before = f.courseRequests().size();
    if (how == QLatin1String("clear"))
        c->clearQuery();
    else
        c->reset();
    QCOMPARE(c->qText(), QString());
    QCOMPARE(c->titleText(), title);
    QTRY_COMPARE(f.courseRequests().size(), before + 1);
    QVERIFY(replies.waitForAll());
    const QUrlQuery sent = f.courseRequests().last().query;
    QVERIFY(!sent.hasQueryItem("q"));
    // queryItemValue() gives an empty text for a missing key, so one comparison covers the rows
    // with and without a category.
    QCOMPARE(sent.queryItemValue("category"), withCategory ? QStringLiteral("tax") : QString());
}

// A chip of a category the list no longer has: no title, the list asked
// for again, the courses of that slug loaded.
void TestExploreController::anUnknownCategoryReloadsTheList()
{
    Fixture f;
    auto *c = f.open();
    QVERIFY(f.settle(c));
    QCOMPARE(c->categories().size(), 2);
    // The lists fetched so far are counted first, so the check below needs just one more.
    const qsizetype lists = f.server().requests("GET", "/api/v1/categories").size();
    kp::test::RepliesSeen replies(f.client, &f.server());
    c->selectCategory(QStringLiteral("zakat"));
    // The fixture knows only "tax" and "audit", so there is no name to show for "zakat". The slug
    // is still sent, since the newer list or the server may know it.
    QCOMPARE(c->titleText(), QString());
    QTRY_COMPARE(f.server().requests("GET", "/api/v1/categories").size(), lists + 1);
    QTRY_COMPARE(f.courseRequests().size(), 2);
    QVERIFY(replies.waitForAll());
    QCOMPARE(f.courseRequests().last().query.queryItemValue("category"), QStringLiteral("zakat"));
    c->selectCategory(QString());
    QCOMPARE(c->categoryText(), QString());
    QTRY_COMPARE(f.courseRequests().size(), 3);
    QVERIFY(replies.waitForAll());
    QVERIFY(!f.courseRequests().last().query.hasQueryItem("category"));
}

QTEST_MAIN(TestExploreController)
#include "tst_explore_controller.moc"
