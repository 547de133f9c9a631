// The My courses tab, the notes and the bookmarks screens in the
// application's root scene over the fake academy: what the banner, the
// chips, the notices and the test-series cards show, the sign-in prompt,
// the groups of notes and a swipe that deletes one, and a bookmark without
// a lesson title. QML warnings fail the test. With KP_SHOT_DIR set, each
// screen is also saved in Arabic and English, light and dark.
#include "services/session_fixture.h"

#include "modules/learning/bookmarks_controller.h"
#include "modules/learning/my_learning_controller.h"
#include "modules/learning/notes_controller.h"
#include "support/await.h"
#include "support/screen_harness.h"

#include <QQuickItem>
#include <QtTest>

#include <memory>

namespace {

using kp::Json;
using kp::academy::Reply;
using kp::test::findItem;

// Builds one enrolled course as the server would send it. A null progress or availability leaves
// its key out, so a test can tell a missing value from 0 or false. The ids matter to the tests:
// tapping a row is checked by the id that reaches the player.
Json course(int id, const char *title, const Json &progress, const Json &available = nullptr)
{
    Json c = {{"id", id},
              {"title", title},
              {"slug", "c-" + std::to_string(id)},
              {"instructor", {{"id", 3}, {"name", "Nora Haddad"}}},
              {"is_enrolled", true}};
    if (!progress.is_null())
        c["progress"] = progress;
    // Absent, true and false are three different cases here: only course 4 on the shelf carries
    // false, and that one alone must show the notice.
    if (!available.is_null())
        c["is_available"] = available;
    return c;
}

// The rows are named from zero, so course id 4 is row 3. One course of five is at 100, which gives
// the ring 1/5; the other four count as in progress, including the one at 0 and the one without
// progress. The markup in the last title is there to prove that it is shown as plain text.
Json shelf()
{
    return Json::array({course(1, "Cost Accounting", 40), course(2, "Budgeting and Forecasting", 0),
                        course(3, "Financial Statement Analysis", 100), course(4, "Fixed Assets", 60, false),
                        course(5, "Payroll <b>Accounting</b>", nullptr, true)});
}

// Two enrolments that differ in what the card must show. The first has 5 of 12 tests attempted and
// a best score; the second has attempted none and has no best_score key, so its score line must be
// hidden and its button must say start.
Json series()
{
    Json a = course(9, "CMA Part 2 Test Series", nullptr);
    a.update({{"product_type", "test_series"}, {"tests", 12}, {"attempted", 5}, {"passed", 3}, {"best_score", 82.5}});
    Json b = course(10, "CIA Part 1 Practice Exams", nullptr);
    b.update({{"product_type", "test_series"}, {"tests", 8}, {"attempted", 0}, {"passed", 0}});
    return Json::array({a, b});
}

// Four notes, with the two of one course kept apart on purpose: notes 1 and 3 belong to Cost
// Accounting with note 2 between them, and note 4 has neither course nor lesson. The screen
// therefore has to gather groups instead of starting one at each change of course.
Json notes()
{
    // A lesson of 0 becomes a JSON null. The course is passed as it is, so a null course stays in
    // the record as null.
    const auto note = [](int id, const char *text, const Json &course, int lesson) {
        return Json{{"id", id},
                    {"note", text},
                    {"created_at", "2026-05-01T10:00:00Z"},
                    {"lesson", lesson ? Json{{"id", lesson}, {"title", "Break-even analysis"}} : Json()},
                    {"course", course}};
    };
    const Json cost = {{"id", 104}, {"title", "Cost Accounting"}};
    const Json basics = {{"id", 101}, {"title", "Financial Accounting 101"}};
    return Json::array({note(1, "Break-even units = fixed costs / contribution per unit.", cost, 515),
                        note(2, "Assets = liabilities + equity.", basics, 502),
                        note(3, "Fixed costs stay put within the relevant range.", cost, 509),
                        note(4, "Ask about the exam dates.", nullptr, 0)});
}

// One record per case: complete, a lesson without a title, and a lesson without a course. The
// tests address them by position, rows 0, 1 and 2.
Json bookmarks()
{
    const Json cost = {{"id", 104}, {"title", "Cost Accounting"}};
    return Json::array({{{"lesson", {{"id", 516}, {"title", "Job order costing"}}}, {"course", cost}},
                        {{"lesson", {{"id", 544}}}, {"course", cost}},
                        {{"lesson", {{"id", 502}, {"title", "The accounting equation"}}}}});
}

// The same learner is used for the sign-in and for the bootstrap record, so both name one account.
kp::AppUser learner()
{
    kp::AppUser u;
    u.id = 7;
    u.name = QStringLiteral("Sara");
    return u;
}

// Services, routes and server replies for one test. The tests declare it before their Screen, so
// the page is destroyed before the controller and the router it uses.
struct Fixture : session::Fixture {
    explicit Fixture(bool testSeries = true, bool signedIn = true)
    {
        addAuth();
        // Destinations that the tests only reach, without a controller factory. They check the
        // router's path and arguments, and the page under test is loaded by Screen instead of from
        // this address.
        for (const char *path : {"/player", "/explore", "/library", "/downloads"})
            router->addRoute(QLatin1String(path), QUrl(QStringLiteral("qrc:/none/Screen.qml")));
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        // These two need a factory, because openRoute() takes the controller from the router after
        // opening the path.
        router->addRoute(QStringLiteral("/notes"), none, &kp::makeNotesController);
        router->addRoute(QStringLiteral("/bookmarks"), none, &kp::makeBookmarksController);
        // The session's bootstrap record carries the configuration too.
        Json config = {{"academy", false}, {"modules", {{"test_series", testSeries}, {"store", true}}}};
        // The reply has to be registered before loadConfig() asks for it, and the configuration is
        // loaded before the sign-in.
        server().on("GET", "/api/v1/config", Reply::ok(config));
        kp::test::await(auth->loadConfig());
        // The user is added once the plain configuration has been loaded; the same object then
        // serves as the bootstrap record.
        config["user"] = learner().toJson();
        server().on("GET", "/api/v1/me/bootstrap", Reply::ok(config));
        if (signedIn)
            kp::test::await(auth->signIn({QStringLiteral("token"), learner()}));
        // The lists are needed only when a test opens a controller. A test can register a path
        // again before open() to get other data, as nothingToShow() does with the courses.
        server().on("GET", "/api/v1/my-courses", Reply::ok(shelf()));
        server().on("GET", "/api/v1/my-test-series", Reply::ok(series()));
        server().on("GET", "/api/v1/notes", Reply::ok(notes()));
        // The wildcard answers for whichever note is deleted; the tests read the id from the
        // recorded request path.
        server().on("DELETE", "/api/v1/notes/*", Reply::ok(nullptr));
        server().on("GET", "/api/v1/bookmarks", Reply::ok(bookmarks()));
    }
    ~Fixture() { controller.reset(); }
    // The tab with its replies held: the screen shows before they land.
    kp::MyLearningController *open()
    {
        // Must come before initialize(), which sends the requests. The caller gets the controller
        // while they are still unanswered, so the tests wait with QTRY_ macros before they read
        // any data.
        kp::test::holdReplies(server());
        controller = std::make_unique<kp::MyLearningController>();
        kp::test::checkModels(controller.get());
        controller->setHost(router->currentController());
        controller->initialize();
        // The Fixture keeps ownership. A second open() would destroy the controller handed out by
        // the first.
        return controller.get();
    }
    // Opens a route and returns its controller as C. The cast gives null when the current
    // controller is of another type, so callers check the result before building a Screen on it.
    template <typename C> C *openRoute(const char *route)
    {
        kp::test::holdReplies(server());
        router->open(QLatin1String(route));
        return qobject_cast<C *>(router->currentController());
    }
    // Stays null in tests that only use openRoute().
    std::unique_ptr<kp::MyLearningController> controller;
};

// The harness with two shapes: the tab's page over its own controller, or a named page file over
// some other controller.
class Screen : public kp::test::ScreenHarness {
public:
    Screen(kp::MyLearningController *c, QSize size = {900, 1100})
        : ScreenHarness(QStringLiteral("learning/MyLearningPage.qml"), c, size)
    {}
    Screen(const QString &file, QObject *c, QSize size = {900, 900}) : ScreenHarness(file, c, size) {}
    // The item must exist, as its pointer is used at once. An item without a text property gives
    // an empty string, not a failure.
    QString text(const QString &name) { return item(name)->property("text").toString(); }
};

// The visible items under `under` whose name starts with `prefix`, in tree order.
QList<QQuickItem *> named(QQuickItem *under, const QString &prefix)
{
    QList<QQuickItem *> out;
    // A std::function, because the lambda calls itself and needs a named object to capture by
    // reference.
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
        // Visibility in Qt Quick includes the ancestors', so an item inside a hidden parent is
        // left out as well.
        if (i->objectName().startsWith(prefix) && i->isVisible())
            out << i;
        // Visual children, not QObject children: items created by views and repeaters are found
        // through their visual parent.
        for (QQuickItem *child : i->childItems())
            walk(child);
    };
    walk(under);
    return out;
}

} // namespace

class TestMyLearningScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // Qt Test runs this before each test and each data row. Language and theme sit in singletons
    // that some tests change, so a leftover setting would otherwise reach the next one.
    void init() { kp::test::resetLook(); }

    // The banner counts, a notice only for an explicit "unavailable", the
    // end mark by progress, server text plain, and a chip that filters.
    void theCoursesView()
    {
        Fixture f;
        Screen s(f.open());
        QTRY_VERIFY(s.shows(QStringLiteral("myLearningBanner")));
        QCOMPARE(f.controller->testSeries().size(), 2);
        // Skips the first character and compares the next three, which fits only while both counts
        // have a single digit.
        QCOMPARE(s.text("myLearningRingText").mid(1, 3), QStringLiteral("1/5"));
        QCOMPARE(s.text("myLearningInProgress"), QStringLiteral("4 courses in progress"));
        QCOMPARE(s.text("myLearningSeriesView"), QStringLiteral("Test series (2)"));
        // Hidden notices are not counted, so a size of 1 means that rows without the field and the
        // row with true show none.
        const QList<QQuickItem *> notices = named(s.root, QStringLiteral("myLearningUnavailable"));
        QCOMPARE(notices.size(), 1);
        QVERIFY(findItem(s.item(QStringLiteral("myLearningCourse3")), QStringLiteral("myLearningUnavailable"))
                    ->isVisible());
        // The text property returns the tags as given whatever the text format is, so this shows
        // that the title arrives unaltered, not how it is drawn.
        QCOMPARE(findItem(s.item(QStringLiteral("myLearningCourse4")), QStringLiteral("courseTileTitle"))
                     ->property("text")
                     .toString(),
                 QStringLiteral("Payroll <b>Accounting</b>"));
        QVERIFY(s.looseTexts().isEmpty());

        s.click(s.item(QStringLiteral("myLearningFilter-completed")));
        QTRY_COMPARE(f.controller->filter(), QStringLiteral("completed"));
        // Row names follow the filtered list. Once only course 3 is left it becomes row 0, so the
        // wait for row 1 to vanish must come before row 0 is clicked; the player then receives id
        // 3, not 1.
        QTRY_VERIFY(!s.shows(QStringLiteral("myLearningCourse1")));
        QVERIFY(s.shows(QStringLiteral("myLearningCourse0")));
        s.click(s.item(QStringLiteral("myLearningFilter-completed"))); // chosen again: kept
        QCOMPARE(f.controller->filter(), QStringLiteral("completed"));
        s.click(s.item(QStringLiteral("myLearningCourse0")));
        QTRY_COMPARE(f.router->current().path, QStringLiteral("/player"));
        QCOMPARE(f.router->current().arguments, QVariant(qint64(3)));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // A filter that keeps nothing says so without an action; no courses at
    // all offer the catalogue.
    void nothingToShow_data()
    {
        QTest::addColumn<bool>("anyCourses");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("action");
        QTest::newRow("a filter keeps nothing") << true << "Nothing here" << false;
        QTest::newRow("no courses") << false << "You're not enrolled yet" << true;
    }
    void nothingToShow()
    {
        QFETCH(bool, anyCourses);
        QFETCH(QString, title);
        QFETCH(bool, action);
        Fixture f;
        // Replaces the Fixture's shelf and has to precede open(), which sends the request. The
        // single course is at 40, so the completed filter keeps nothing while the banner still
        // counts it.
        f.server().on("GET", "/api/v1/my-courses",
                      Reply::ok(anyCourses ? Json::array({course(1, "Cost Accounting", 40)}) : Json::array()));
        Screen s(f.open());
        if (anyCourses)
            s.click(s.item(QStringLiteral("myLearningFilter-completed")));
        QTRY_VERIFY(s.shows(QStringLiteral("myLearningNothing")));
        QQuickItem *empty = s.item(QStringLiteral("myLearningNothing"));
        QCOMPARE(s.text("myLearningInProgress"),
                 anyCourses ? QStringLiteral("1 course in progress") : QStringLiteral("0 courses in progress"));
        QCOMPARE(s.text("myLearningRingText").mid(1, 3), anyCourses ? QStringLiteral("0/1") : QStringLiteral("0/0"));
        QCOMPARE(empty->property("title").toString(), title);
        // The action is offered only when there are no courses; with a filter in force the learner
        // has courses already.
        QCOMPARE(empty->property("actionEnabled").toBool(), action);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // The test-series view: a card per enrolment with its figures; without
    // the module there is no choice and a chosen view is not shown.
    void theTestSeriesView()
    {
        Fixture f;
        Screen s(f.open());
        s.click(s.item(QStringLiteral("myLearningSeriesView")));
        // Waiting for the second card means both are there before the first is read.
        QTRY_VERIFY(s.shows(QStringLiteral("testSeriesCard1")));
        QVERIFY(!s.shows(QStringLiteral("myLearningBanner")));
        QQuickItem *first = s.item(QStringLiteral("testSeriesCard0"));
        QCOMPARE(findItem(first, QStringLiteral("testSeriesPassed"))->property("text").toString(),
                 QStringLiteral("3 of 12 tests passed"));
        QCOMPARE(findItem(first, QStringLiteral("testSeriesAttempted"))->property("text").toString(),
                 QStringLiteral("5/12 attempted"));
        QCOMPARE(findItem(first, QStringLiteral("testSeriesBest"))->property("text").toString(),
                 QStringLiteral("Best score: 82.5%"));
        QCOMPARE(findItem(first, QStringLiteral("testSeriesGo"))->property("text").toString(),
                 QStringLiteral("Continue tests"));
        QQuickItem *second = s.item(QStringLiteral("testSeriesCard1"));
        // The item has to exist and be hidden, since findItem() is dereferenced here.
        QVERIFY(!findItem(second, QStringLiteral("testSeriesBest"))->isVisible());
        QCOMPARE(findItem(second, QStringLiteral("testSeriesGo"))->property("text").toString(),
                 QStringLiteral("Start tests"));
        s.click(findItem(second, QStringLiteral("testSeriesGo")));
        QTRY_COMPARE(f.router->current().path, QStringLiteral("/player"));
        QCOMPARE(f.router->current().arguments, QVariant(qint64(10)));
        // Leaves the player again before the configuration changes under the page.
        f.router->back();

        // The module switched off: the courses again, no choice.
        f.server().on("GET", "/api/v1/config",
                      Reply::ok({{"academy", false}, {"modules", {{"test_series", false}, {"store", true}}}}));
        // Nothing is reopened or reloaded by hand: the page has to follow the new configuration by
        // itself, leaving the view that was chosen.
        kp::test::await(f.auth->loadConfig());
        QTRY_VERIFY(s.shows(QStringLiteral("myLearningBanner")));
        QVERIFY(!s.shows(QStringLiteral("myLearningViews")));
        QVERIFY(!s.shows(QStringLiteral("testSeriesCard0")));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // The tab shown again (the shell hides the others) loads again; its
    // rows stay on screen until the reply.
    void showingTheTabAgainReloads()
    {
        Fixture f;
        Screen s(f.open());
        QTRY_VERIFY(s.shows(QStringLiteral("myLearningCourse4")));
        // Taken after the last row shows, so the first load is already counted.
        const qsizetype before = f.server().requests("GET", "/api/v1/my-courses").size();
        f.server().hold();
        s.page->setVisible(false);
        // Gives the page a frame to react to being hidden; the count below then proves that hiding
        // alone sends nothing.
        QVERIFY(kp::test::waitForFrame(&s.scene->window));
        QCOMPARE(f.server().requests("GET", "/api/v1/my-courses").size(), before);
        s.page->setVisible(true);
        // Two held requests are the courses and the test series. While they wait, the old rows
        // must stay and the loading view must not appear.
        QTRY_COMPARE(f.server().heldCount(), 2);
        QVERIFY(s.shows(QStringLiteral("myLearningCourse4")));
        QVERIFY(!s.shows(QStringLiteral("myLearningLoading")));
        f.server().release();
        QTRY_VERIFY(!f.controller->isLoading());
        QCOMPARE(f.server().requests("GET", "/api/v1/my-courses").size(), before + 1);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // Signing out while the tab shows: the sign-in prompt, no rows.
    void signingOutShowsThePrompt()
    {
        Fixture f;
        Screen s(f.open());
        QTRY_VERIFY(s.shows(QStringLiteral("myLearningCourse0")));
        kp::test::await(f.auth->signOut(false));
        QTRY_VERIFY(s.shows(QStringLiteral("myLearningSignedOut")));
        QVERIFY(!s.shows(QStringLiteral("myLearningList")));
        QVERIFY(f.controller->visible().isEmpty());
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // Groups in first-note order with their notes; a swipe from the end
    // deletes a note.
    void notesScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
    }
    void notesScreen()
    {
        QFETCH(QString, language);
        kp::TranslationTable::instance()->setLanguage(language);
        // Mirrors the swipe and picks the heading for notes without a course. In English the drag
        // runs from 0.95 to 0.1 of the width, in Arabic from 0.05 to 0.9.
        const bool rtl = language == QLatin1String("ar");
        Fixture f;
        auto *c = f.openRoute<kp::NotesController>("/notes");
        QVERIFY(c);
        Screen s(QStringLiteral("learning/NotesPage.qml"), c);
        QTRY_VERIFY(s.shows(QStringLiteral("noteRow3")));
        QStringList headings;
        for (QQuickItem *h : named(s.root, QStringLiteral("notesGroup")))
            headings << h->property("text").toString();
        // Note 1 opens the first group, note 2 the second, note 3 joins the first and note 4 falls
        // under the last. Rows are numbered through the groups, so rows 0 to 3 hold notes 1, 3, 2
        // and 4.
        QCOMPARE(headings, (QStringList{"Cost Accounting", "Financial Accounting 101", rtl ? "أخرى" : "Other"}));
        // Across the note's text: its end holds the "Edit" button.
        s.drag(findItem(s.item(QStringLiteral("noteRow1")), QStringLiteral("noteText")), rtl ? 0.05 : 0.95,
               rtl ? 0.9 : 0.1);
        QTRY_COMPARE(c->entries().size(), qsizetype(3));
        // Row 1 is note 3, not note 2, because the rows follow the groups.
        QTRY_COMPARE(f.server().requests("DELETE", "/api/v1/notes/3").size(), qsizetype(1));
        // The Delete key on a focused note does the same.
        s.item(QStringLiteral("noteRow0"))->forceActiveFocus();
        // The key goes to the window, which passes it to the focused item, so the focus has to be
        // set first.
        QTest::keyClick(&s.scene->window, Qt::Key_Delete);
        QTRY_COMPARE(c->entries().size(), qsizetype(2));
        QTRY_COMPARE(f.server().requests("DELETE", "/api/v1/notes/1").size(), qsizetype(1));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // A bookmark without a lesson title reads "Lesson"; one without a
    // course does not react to a tap.
    void bookmarksScreen()
    {
        Fixture f;
        auto *c = f.openRoute<kp::BookmarksController>("/bookmarks");
        QVERIFY(c);
        Screen s(QStringLiteral("learning/BookmarksPage.qml"), c);
        QTRY_VERIFY(s.shows(QStringLiteral("bookmarkRow2")));
        QCOMPARE(findItem(s.item(QStringLiteral("bookmarkRow1")), QStringLiteral("bookmarkLesson"))
                     ->property("text")
                     .toString(),
                 QStringLiteral("Lesson"));
        s.click(s.item(QStringLiteral("bookmarkRow2")));
        // That nothing happens cannot be polled for: a frame is let pass first, so that a wrong
        // navigation would have time to show.
        QVERIFY(kp::test::waitForFrame(&s.scene->window));
        QCOMPARE(f.router->current().path, QStringLiteral("/bookmarks"));
        s.click(s.item(QStringLiteral("bookmarkRow0")));
        QTRY_COMPARE(f.router->current().path, QStringLiteral("/player"));
        // The lesson travels as a route parameter, so it is compared as a string.
        QCOMPARE(f.router->current().parameter(QStringLiteral("lesson")), QStringLiteral("516"));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // Each screen in both languages and themes, saved when KP_SHOT_DIR is
    // set; nothing may warn or render server text as markup.
    void looks_data() { kp::test::addLookRows(); }
    void looks()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        // Language and theme are set before the Fixture and the pages are built, so each page is
        // created with them.
        kp::TranslationTable::instance()->setLanguage(language);
        kp::AppTheme::instance()->setMode(theme);
        const QString suffix = QStringLiteral("_%1_%2").arg(language, theme);
        Fixture f;
        {
            Screen s(f.open());
            QTRY_VERIFY(s.shows(QStringLiteral("myLearningCourse4")));
            s.shoot(QStringLiteral("my_learning") + suffix);
            s.click(s.item(QStringLiteral("myLearningSeriesView")));
            QTRY_VERIFY(s.shows(QStringLiteral("testSeriesCard1")));
            s.shoot(QStringLiteral("my_learning_series") + suffix);
            QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join(", ")));
            QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        }
        for (const char *route : {"/notes", "/bookmarks"}) {
            // Comparing with a QByteArray compares the characters; two plain char pointers would
            // compare addresses. The cast gives both branches of the conditional one type.
            QObject *c = route == QByteArray("/notes") ? static_cast<QObject *>(f.openRoute<kp::NotesController>(route))
                                                       : f.openRoute<kp::BookmarksController>(route);
            QVERIFY(c);
            const QString file = route == QByteArray("/notes") ? QStringLiteral("learning/NotesPage.qml")
                                                               : QStringLiteral("learning/BookmarksPage.qml");
            Screen s(file, c);
            QTRY_VERIFY(
                s.shows(route == QByteArray("/notes") ? QStringLiteral("noteRow3") : QStringLiteral("bookmarkRow2")));
            // Steps over the leading slash, so "/notes" is saved under a name that starts with
            // "notes".
            s.shoot(QLatin1String(route + 1) + suffix);
            QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join(", ")));
            QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
            // Each pass starts from the same place in the router's history.
            f.router->back();
        }
    }
};

// The Q_OBJECT class is defined in this .cpp, so moc's output is included below, after the class
// definition it needs.
QTEST_MAIN(TestMyLearningScreens)
#include "tst_my_learning_screens.moc"
