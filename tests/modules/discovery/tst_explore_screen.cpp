// The catalogue screen over the fake academy, in the application's root
// scene: the grid's arithmetic, the count row, and the filter sheet whose
// choices are stored at once but load nothing until asked.
#include "services/session_fixture.h"

#include "demo_academy/demo_academy.h"
#include "modules/discovery/explore_controller.h"
#include "support/await.h"
#include "support/screen_harness.h"

#include "framework/translation_table.h"

#include <QtTest>

namespace {

using kp::Json;
using kp::academy::Reply;

// Builds a catalogue reply with ids 1 to count, while total sets only the pagination. The last
// page rounds up in integer division: 25 gives 1 + 24 / 12 = 3, 12 gives 1, and 0 also gives 1.
// The current page is fixed at 1 whatever the request asks for, so tests that need true later
// pages write their own handler instead.
Json coursesPage(int count, int total)
{
    Json items = Json::array();
    for (int i = 1; i <= count; ++i)
        items.push_back(Json{{"id", i}, {"title", "Course " + std::to_string(i)}, {"slug", "c-" + std::to_string(i)}});
    return Json{{"data", items},
                {"pagination", {{"current_page", 1}, {"last_page", 1 + (total - 1) / 12}, {"total", total}}}};
}

// The catalogue screen alone in the root scene.
class Screen : public kp::test::ScreenHarness {
public:
    Screen(const QString &file, QObject *controller, QSize size) : ScreenHarness(file, controller, size) {}
    // Shown, under shown parents.
    bool showing(const QString &name) { return shown(name) != nullptr; }
};

// Adds what the catalogue needs to the shared session fixture: the route that makes the
// controller, and one category. Tests declare it before their screen, so C++ destroys the screen
// first, while the router and server still exist.
struct Fixture : session::Fixture {
    Fixture()
    {
        addAuth();
        // The route serves these tests for its controller alone. The page itself is named
        // separately when a screen is built, as discovery/ExplorePage.qml.
        router->addRoute(QStringLiteral("/explore"), QUrl(QStringLiteral("qrc:/none/Explore.qml")),
                         &kp::makeExploreController);
        server().on("GET", "/api/v1/categories", Reply::ok(Json::array({{{"name", "Tax"}, {"slug", "tax"}}})));
    }
    // The explore route with its replies held: a ScreenHarness shows the
    // screen, then lets them land (and reloads). Not held, it is open as the
    // first load goes, nothing reloaded.
    kp::ExploreController *open(bool held = true)
    {
        // Holding has to come before the route opens, because opening starts the first load and
        // its reply could otherwise land before a screen exists.
        if (held)
            kp::test::holdReplies(server());
        router->open(QStringLiteral("/explore"));
        // The cast gives null if the route did not open or made another type of controller, which
        // is why callers verify the pointer before using it.
        return qobject_cast<kp::ExploreController *>(router->currentController());
    }
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one it is named after. Each test builds its own fixture, so server replies and request counts
// start afresh.
class TestExploreScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // Runs before each test function and each data row. Language and theme are set on singletons
    // that outlive a fixture, so a row that picks Arabic would otherwise affect the next one.
    void init() { kp::test::resetLook(); }

    // The column counts agree with cells of at least 240 and gaps of 12 inside the width less 40,
    // held between 2 and 8. At 784 the inner width is 744, and three cells take 3 * 240 + 2 * 12 =
    // 744 exactly; one unit less drops to two.
    void gridArithmetic_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("academyHeight");
        // The cell is (960 - 24) / 3 = 312 wide. Both rows with heights fit 0.625 of the cell
        // width plus 150: 195 + 150 = 345 here, and 77.5 + 150 = 227.5 for the 124 wide cell
        // below. The academy variant is 24 lower.
        QTest::newRow("1000 wide") << 1000.0 << 3 << 345.0 << 321.0;
        QTest::newRow("300 wide") << 300.0 << 2 << 227.5 << 203.5;
        QTest::newRow("2400 wide: never more than 8") << 2400.0 << 8 << 0.0 << 0.0;
        // Two columns are kept even with no inner width, so the cell comes out at (0 - 12) / 2 =
        // -6. The row pins the column count and the sum, not a usable size.
        QTest::newRow("40 wide: nothing left, still 2") << 40.0 << 2 << 0.0 << 0.0;
        QTest::newRow("783 wide: two") << 783.0 << 2 << 0.0 << 0.0;
        QTest::newRow("784 wide: three") << 784.0 << 3 << 0.0 << 0.0;
    }
    void gridArithmetic()
    {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QFETCH(qreal, height);
        QFETCH(qreal, academyHeight);
        QCOMPARE(kp::ExploreController::gridColumns(width), columns);
        const qreal cell = kp::ExploreController::cellWidth(width);
        // Cells and the gaps between them must fill the width less 40 exactly. For 2400 that is 8
        // * 284.5 + 7 * 12 = 2360.
        QCOMPARE(cell * columns + (columns - 1) * 12, width - 40);
        // A height of 0 in a row means that the heights are not checked there, not that a cell of
        // no height is expected.
        if (height > 0) {
            QCOMPARE(kp::ExploreController::cellHeight(width, false), height);
            QCOMPARE(kp::ExploreController::cellHeight(width, true), academyHeight);
        }
    }

    // "Top rated" chosen in the sheet, the sheet dragged away: the button
    // counts one filter, the grid keeps the courses of the last load.
    void aDismissedSheetKeepsItsChoiceWithoutLoading()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/courses", Reply::ok(coursesPage(12, 25)));
        auto *c = f.open();
        QVERIFY(c);
        kp::test::ScreenHarness s(QStringLiteral("discovery/ExplorePage.qml"), c, {1000, 800});
        QTRY_VERIFY(s.shows(QStringLiteral("exploreGrid")));
        QCOMPARE(s.item(QStringLiteral("exploreCount"))->property("text").toString(), QStringLiteral("25 courses"));
        auto *button = s.item(QStringLiteral("exploreFilters"));
        QCOMPARE(button->property("text").toString(), QStringLiteral("Filters"));
        // Whatever the grid asked for while it was laid out has landed.
        QTRY_VERIFY(!c->isLoadingMore());
        QVERIFY(kp::test::RepliesSeen(f.client, &f.server()).waitForAll());
        // The baseline is read only after outstanding replies are in. A page request made during
        // layout would otherwise be counted later and look like a load caused by the sheet.
        const qsizetype loads = f.server().requests("GET", "/api/v1/courses").size();
        const qsizetype shown = c->courses().size();

        s.click(button);
        QVERIFY(s.settled(QStringLiteral("filterSheet")));
        s.click(s.item(QStringLiteral("filterChip_sort_rating")));
        // The choice reaches the controller with the click itself, so this is compared at once.
        // The chip's selected state below is polled, and the chip is looked up again on each try
        // instead of being kept as a pointer.
        QCOMPARE(c->sort(), QStringLiteral("rating"));
        QTRY_VERIFY(s.item(QStringLiteral("filterChip_sort_rating"))->property("selected").toBool());
        s.shoot(QStringLiteral("explore_filter_sheet"));
        QCOMPARE(button->property("text").toString(), QStringLiteral("Filters (1)"));
        // Dismisses the sheet through the overlay service by the id of the current modal, so
        // neither "Show results" nor any other control in the sheet is pressed.
        f.overlays->dismiss(f.overlays->modal().value("id").toInt());
        QTRY_VERIFY(!s.shows(QStringLiteral("filterSheet")));

        QCOMPARE(c->activeFilters(), 1);
        QCOMPARE(button->property("text").toString(), QStringLiteral("Filters (1)"));
        // Replies are awaited before the requests are counted. Read straight after the dismissal,
        // the count could miss a request still on its way and the equality would pass for the
        // wrong reason.
        QVERIFY(kp::test::RepliesSeen(f.client, &f.server()).waitForAll());
        QCOMPARE(f.server().requests("GET", "/api/v1/courses").size(), loads);
        QCOMPARE(c->courses().size(), shown);
        QVERIFY(s.shows(QStringLiteral("exploreCard0")));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join(", ")));
        // Warnings are checked last so that those raised by opening, using and closing the sheet
        // are included.
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join("\n")));
    }

    // "Show results" loads with the sheet's choices; one match reads singular.
    void showResultsLoads()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/courses", Reply::ok(coursesPage(12, 25)));
        auto *c = f.open();
        QVERIFY(c);
        kp::test::ScreenHarness s(QStringLiteral("discovery/ExplorePage.qml"), c, {1000, 800});
        QTRY_VERIFY(s.shows(QStringLiteral("exploreGrid")));
        // The new reply is set before the sheet is used and differs from the first one. The count
        // can go from "25 courses" to "1 course" only if a fresh load has landed.
        f.server().on("GET", "/api/v1/courses", Reply::ok(coursesPage(1, 1)));
        s.click(s.item(QStringLiteral("exploreFilters")));
        QVERIFY(s.settled(QStringLiteral("filterSheet")));
        s.click(s.item(QStringLiteral("filterChip_price_free")));
        s.click(s.item(QStringLiteral("filterShowResults")));
        QTRY_COMPARE(s.item(QStringLiteral("exploreCount"))->property("text").toString(), QStringLiteral("1 course"));
        // The last request is the filtered one because the wait above has already seen its reply
        // on screen. Read earlier, it could still be the first load, which has no price.
        QCOMPARE(f.server().requests("GET", "/api/v1/courses").last().query.queryItemValue("price"),
                 QStringLiteral("free"));
        QTRY_VERIFY(!s.shows(QStringLiteral("filterSheet")));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join("\n")));
    }

    // On a 1920-wide window the first page of 12 leaves room below it: the
    // rest still arrive, page by page, and the last page asks for nothing.
    void aFirstPageThatFitsStillLeadsToTheRest()
    {
        Fixture f;
        // The second page is slow only once the screen has settled, so its
        // placeholders can be seen while it loads.
        bool slow = false;
        f.server().on("GET", "/api/v1/courses", [&slow](const kp::academy::Request &r) {
            // A request without a page number converts to 0 and is raised to 1, so it is answered
            // as the first page.
            const int page = std::max(1, r.query.queryItemValue(QStringLiteral("page")).toInt());
            Json items = Json::array();
            // Two full pages and a short third make 12 + 12 + 6 = 30, the total in the pagination.
            // Ids run on across pages: page 3 starts at 2 * 12 + 1 = 25.
            for (int i = 1; i <= (page < 3 ? 12 : 6); ++i) {
                const int n = (page - 1) * 12 + i;
                items.push_back(
                    Json{{"id", n}, {"title", "Course " + std::to_string(n)}, {"slug", "c-" + std::to_string(n)}});
            }
            return Reply::ok(
                Json{{"data", items}, {"pagination", {{"current_page", page}, {"last_page", 3}, {"total", 30}}}});
        });
        // With held replies the harness would reload after showing the screen, which would add
        // another request for page 1 and break the exact list of pages compared below.
        auto *c = f.open(false); // every page it asks for counted
        QVERIFY(c);
        Screen s(QStringLiteral("discovery/ExplorePage.qml"), c, {1920, 1080});
        QTRY_VERIFY(s.showing(QStringLiteral("exploreGrid")));
        QTRY_COMPARE(c->courses().size(), 30);
        QTRY_VERIFY(!c->isLoadingMore());
        QTRY_COMPARE(s.item(QStringLiteral("exploreGrid"))->property("count").toInt(), 30);
        // Gives a surplus request time to show up. Without the wait, a fourth page asked for after
        // the last one could be missed by the list below.
        QVERIFY(kp::test::RepliesSeen(f.client, &f.server()).waitForAll());
        QStringList pages;
        for (const auto &r : f.server().requests("GET", "/api/v1/courses"))
            pages << r.query.queryItemValue(QStringLiteral("page"));
        // Compares order as well as content, so a page that is skipped, repeated or asked for past
        // the end fails the test.
        QCOMPARE(pages, QStringList({"1", "2", "3"}));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join("\n")));
    }

    // A search shows as its own chip, with its text, until its clear is
    // pressed: then every course loads again and the chip goes.
    void aSearchShowsWithItsClear()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/courses", Reply::ok(coursesPage(6, 6)));
        // Opened directly on the router because the helper passes no arguments. The title carries
        // the search text too, in curly quotes, so clearing the search has to change the title as
        // well as the query.
        f.router->open(QStringLiteral("/explore"), QVariantMap{{"q", "vat"}, {"title", "\u201cvat\u201d"}});
        auto *c = qobject_cast<kp::ExploreController *>(f.router->currentController());
        QVERIFY(c);
        // Nothing is held here, so the first load is waited for before the screen is built.
        QTRY_VERIFY(!c->isLoading());
        Screen s(QStringLiteral("discovery/ExplorePage.qml"), c, {1000, 800});
        QTRY_VERIFY(s.showing(QStringLiteral("exploreQuery")));
        QVERIFY(
            s.item(QStringLiteral("exploreQueryText"))->property("text").toString().contains(QStringLiteral("vat")));
        // A total of 42 instead of 6 tells the reload from the first load. The click must come
        // after this, or the reload could still be answered with the old page.
        f.server().on("GET", "/api/v1/courses", Reply::ok(coursesPage(12, 42)));
        s.click(s.item(QStringLiteral("exploreQuery")));
        QTRY_COMPARE(s.item(QStringLiteral("exploreCount"))->property("text").toString(), QStringLiteral("42 courses"));
        // The parameter has to be absent, not merely empty. The check follows the wait for "42
        // courses", so the last request is the one made by the clear.
        QVERIFY(!f.server().requests("GET", "/api/v1/courses").last().query.hasQueryItem("q"));
        QTRY_VERIFY(!s.showing(QStringLiteral("exploreQuery")));
        QVERIFY(!s.item(QStringLiteral("exploreTitle"))->property("text").toString().contains(QStringLiteral("vat")));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join("\n")));
    }

    // Tab walks the cards, and the grid follows the focus: every focused
    // card shows whole in the grid's view.
    void focusStaysInView()
    {
        Fixture f;
        // A total of 12 makes this the only page, so nothing is appended during the walk. In three
        // columns the cards make four rows of at least 321 each, far more than the 600 high
        // window, so reaching the last ones requires scrolling.
        f.server().on("GET", "/api/v1/courses", Reply::ok(coursesPage(12, 12)));
        auto *c = f.open();
        QVERIFY(c);
        Screen s(QStringLiteral("discovery/ExplorePage.qml"), c, {1000, 600});
        QTRY_VERIFY(s.showing(QStringLiteral("exploreGrid")));
        QVERIFY(kp::test::waitForFrame(&s.scene->window));
        QQuickItem *grid = s.item(QStringLiteral("exploreGrid"));
        // The grid's own rectangle is taken once, since scrolling moves its content and not the
        // grid. The frame awaited above lets the layout take effect before it is measured.
        const QRectF view = Screen::rectOf(grid);
        QStringList walked;
        for (int step = 0; step < 30; ++step) {
            QTest::keyClick(&s.scene->window, Qt::Key_Tab);
            QQuickItem *focused = s.scene->window.activeFocusItem();
            QVERIFY(focused);
            walked << focused->objectName();
            // Focus also stops on controls outside the grid. Those are recorded for the failure
            // message but not measured against the grid's view.
            if (!grid->isAncestorOf(focused))
                continue;
            const QRectF box = Screen::rectOf(focused);
            // Measured straight after the key press with no wait, so the grid must have followed
            // the focus by then. The half unit on both edges allows for fractional positions.
            QVERIFY2(box.top() >= view.top() - 0.5 && box.bottom() <= view.bottom() + 0.5,
                     qPrintable(QStringLiteral("%1 at %2..%3, the grid %4..%5")
                                    .arg(focused->objectName())
                                    .arg(box.top())
                                    .arg(box.bottom())
                                    .arg(view.top())
                                    .arg(view.bottom())));
        }
        // Shows that the walk really scrolled. If focus never entered the grid, the loop would
        // have checked nothing and still passed. The start is taken from originY because a view's
        // content need not begin at 0.
        QVERIFY2(grid->property("contentY").toReal() > grid->property("originY").toReal() + 100,
                 qPrintable(walked.join(' ')));
    }

    // While the next page loads, a row of two placeholder cards follows the
    // last row, starting where the reading starts; it goes with the reply.
    void nextPageShowsItsPlaceholders_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
    }
    void nextPageShowsItsPlaceholders()
    {
        QFETCH(QString, language);
        kp::TranslationTable::instance()->setLanguage(language);
        Fixture f;
        // The second page is slow only once the screen has settled, so its
        // placeholders can be seen while it loads.
        bool slow = false;
        f.server().on("GET", "/api/v1/courses", [&slow](const kp::academy::Request &r) {
            const int page = std::max(1, r.query.queryItemValue(QStringLiteral("page")).toInt());
            Json items = Json::array();
            for (int i = 1; i <= 12; ++i) {
                const int n = (page - 1) * 12 + i;
                items.push_back(
                    Json{{"id", n}, {"title", "Course " + std::to_string(n)}, {"slug", "c-" + std::to_string(n)}});
            }
            Reply reply = Reply::ok(
                Json{{"data", items}, {"pagination", {{"current_page", page}, {"last_page", 2}, {"total", 24}}}});
            // The flag is captured by reference, so setting it later in the test changes how this
            // handler answers. While it is false, page 2 comes without the delay and the screen
            // can settle first.
            if (page == 2 && slow)
                reply.after(std::chrono::milliseconds(1500));
            return reply;
        });
        auto *c = f.open();
        QVERIFY(c);
        Screen s(QStringLiteral("discovery/ExplorePage.qml"), c, {1920, 1080});
        QTRY_VERIFY(s.showing(QStringLiteral("exploreGrid")));
        slow = true;
        // Called by name through the meta-object, which returns false if no such invokable method
        // matches. Page 1 then comes back at once and the request for page 2 stays open for 1500
        // ms, the time in which the placeholders can be seen.
        QVERIFY(QMetaObject::invokeMethod(c, "reload"));
        QTRY_VERIFY(c->isLoadingMore());
        QTRY_COMPARE(s.all(QStringLiteral("exploreMoreShimmer")).size(), 2);
        QVERIFY(kp::test::waitForFrame(&s.scene->window));
        const QList<QQuickItem *> shimmers = s.all(QStringLiteral("exploreMoreShimmer"));
        const QRectF first = Screen::rectOf(shimmers.first());
        // Cards are numbered from 0, so this is the last of the first 12. If the grid spans the
        // full 1920 it has 7 columns and the second row holds only 5 cards; the placeholders must
        // still start below that row instead of filling it up.
        const QRectF last = Screen::rectOf(s.item(QStringLiteral("exploreCard11")));
        QVERIFY2(first.top() >= last.bottom(),
                 qPrintable(QStringLiteral("%1 above %2").arg(first.top()).arg(last.bottom())));
        // Comparing with the first card instead of a fixed position lets one check serve both
        // languages: wherever the first card stands, the first placeholder has to line up with it.
        QCOMPARE(first.left(), Screen::rectOf(s.item(QStringLiteral("exploreCard0"))).left());
        // The delayed page fits within the default five seconds of the polling macros. Once 24
        // courses are in, the placeholders have to go.
        QTRY_COMPARE(c->courses().size(), 24);
        QTRY_VERIFY(s.all(QStringLiteral("exploreMoreShimmer")).isEmpty());
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join("\n")));
    }

    // On a short window the sheet takes the whole height and its groups
    // scroll, so "Show results" is still in reach.
    void aShortWindowScrollsTheSheet()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/courses", Reply::ok(coursesPage(12, 25)));
        auto *c = f.open();
        QVERIFY(c);
        Screen s(QStringLiteral("discovery/ExplorePage.qml"), c, {900, 420});
        QTRY_VERIFY(s.showing(QStringLiteral("exploreGrid")));
        s.click(s.item(QStringLiteral("exploreFilters")));
        QVERIFY(s.settled(QStringLiteral("filterSheet")));
        QQuickItem *sheet = s.item(QStringLiteral("filterSheet"));
        const qreal contentHeight = sheet->property("contentHeight").toReal();
        // Confirms that this window is short enough to force scrolling; otherwise the rest of the
        // test would prove nothing about it.
        QVERIFY2(contentHeight > sheet->height(), qPrintable(QString::number(contentHeight)));
        QVERIFY(Screen::rectOf(sheet).bottom() <= 420);
        // Content height less visible height is the furthest scroll position, which brings the end
        // of the sheet into view. The button must then lie inside the sheet before it is clicked.
        sheet->setProperty("contentY", contentHeight - sheet->height());
        QQuickItem *show = s.item(QStringLiteral("filterShowResults"));
        QTRY_VERIFY(Screen::rectOf(show).bottom() <= Screen::rectOf(sheet).bottom() + 0.5);
        // Counted just before the click, so loads made while the screen opened are left out and
        // the button accounts for the one more expected.
        const qsizetype loads = f.server().requests("GET", "/api/v1/courses").size();
        s.click(show);
        QTRY_COMPARE(f.server().requests("GET", "/api/v1/courses").size(), loads + 1);
        QTRY_VERIFY(!s.showing(QStringLiteral("filterSheet")));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join("\n")));
    }

    // The rows have to provide the language and theme columns that the test fetches.
    void looks_data() { kp::test::addLookRows(); }
    // A category's "View all" over the demo academy, wide and narrow, with
    // its filter sheet: the route's title and category, every text plain.
    void looks()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        kp::TranslationTable::instance()->setLanguage(language);
        kp::AppTheme::instance()->setMode(theme);
        Fixture f;
        kp::test::await(f.storage->setLocale(language));
        // The fixture's own replies are removed before the demo academy sets itself up on the same
        // server, so its single category does not stand in for the demo's list.
        f.server().clearRoutes();
        kp::academy::DemoAcademy demo(f.server());
        const QString title = language == QLatin1String("ar") ? QStringLiteral("الضرائب") : QStringLiteral("Tax");
        f.router->open(QStringLiteral("/explore"), QVariantMap{{"category", "tax"}, {"title", title}});
        auto *c = qobject_cast<kp::ExploreController *>(f.router->currentController());
        QVERIFY(c);
        // Courses and categories come from separate requests, so both are waited for. Asking for
        // more than one category also rules out an empty list.
        QTRY_VERIFY(!c->isLoading() && c->categories().size() > 1);
        QVERIFY(c->total() > 0);
        const QString tag = language + QLatin1Char('_') + theme;
        // Both sizes share one controller and one overlay service, while the screen is built anew
        // for each. The sheet is therefore dismissed at the end of the pass, so the narrow screen
        // does not start with it open.
        for (const QSize size : {QSize(1920, 1080), QSize(420, 820)}) {
            Screen s(QStringLiteral("discovery/ExplorePage.qml"), c, size);
            QTRY_VERIFY(s.showing(QStringLiteral("exploreCard0")));
            QCOMPARE(s.item(QStringLiteral("exploreTitle"))->property("text").toString(), title);
            QTRY_VERIFY(s.item(QStringLiteral("categoryChip0")));
            // Language, theme and width go into the picture's name, so pictures from different
            // rows and sizes do not overwrite one another; the narrow Arabic ones begin with
            // "explore_ar_" and end with "_420".
            const QString sized = tag + QLatin1Char('_') + QString::number(size.width());
            QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join(", ")));
            s.shoot(QStringLiteral("explore_") + sized);
            s.click(s.item(QStringLiteral("exploreFilters")));
            QVERIFY(s.settled(QStringLiteral("filterSheet")));
            QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join(", ")));
            s.shoot(QStringLiteral("explore_sheet_") + sized);
            f.overlays->dismiss(f.overlays->modal().value("id").toInt());
            QTRY_VERIFY(!s.showing(QStringLiteral("filterSheet")));
            QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join("\n")));
        }
    }
};

// Generates the main function that runs the class. The moc file is included after it because a
// class with Q_OBJECT declared in a source file needs its generated code compiled in that same
// file.
QTEST_MAIN(TestExploreScreen)
#include "tst_explore_screen.moc"
