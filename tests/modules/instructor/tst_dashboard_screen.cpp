// The instructor dashboard and its readiness sheet in a real window over the
// fake academy: each card's one action, the shortcuts the academy runs, the
// empty parts, and the sheet's rows driven by hand. QML warnings fail.
#include "instructor_fixture.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/translation_table.h"

#include <QQuickItem>
#include <QtTest>

#include <algorithm>

using namespace instructor_test;

namespace {

// A null item reads as an empty string, so a lookup that finds nothing fails a comparison with
// real text instead of crashing the run. A missing item and a blank one look the same here.
QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

// Binds the shared harness to the dashboard page in a 900 by 1000 window. Names such as
// "courseSubmit" or "itemFix" repeat in the cards and rows, so in() and showsIn() look them up
// below a named parent, while item() and shows() search without one.
class Screen : public kp::test::ScreenHarness {
public:
    explicit Screen(kp::InstructorDashboardController *c)
        : ScreenHarness(QStringLiteral("instructor/InstructorDashboardPage.qml"), c, {900, 1000})
    {}
    // Scrolls the dashboard until `target` is in view, then clicks it.
    void click(QQuickItem *target, Qt::MouseButton button = Qt::LeftButton) override
    {
        // QVERIFY returns from click() on a null target, before anything below can use it.
        QVERIFY(target);
        QQuickItem *page = item(QStringLiteral("dashboardContent"));
        auto *content = page->property("contentItem").value<QQuickItem *>();
        // Only targets inside the dashboard's own scrolled content need moving. Any other target
        // is clicked where it stands.
        if (content->isAncestorOf(target)) {
            const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
            // The largest offset the page can scroll to. Content shorter than the page would give
            // a negative number, for example 600 - 1000 = -400; raising it to 0 keeps the upper
            // bound of the clamp below from falling under its lower one.
            const qreal most = std::max(0.0, page->property("contentHeight").toReal() - page->height());
            // Leaves 100 pixels above the target where there is room: with a limit of 1200, a
            // target at 700 scrolls to 600, one at 40 stays at 0 and one at 1500 stops at 1200.
            page->setProperty("contentY", std::clamp(y - 100, 0.0, most));
            // Lets a frame pass at the new offset before the click, which depends on where the
            // target is now.
            QVERIFY(kp::test::waitForFrame(&scene->window));
        }
        ScreenHarness::click(target, button);
    }
    QQuickItem *in(const QString &parent, const QString &name) { return kp::test::findItem(item(parent), name); }
    bool showsIn(const QString &parent, const QString &name)
    {
        // False both for an item that does not exist and for one that is hidden, so the tests do
        // not depend on how the page leaves a part out.
        QQuickItem *i = in(parent, name);
        return i && i->isVisible();
    }
};

// Builds one readiness item as the academy would answer it. The label also serves as the key and
// as the end of the hint, so "Title" gets the hint "How to: Title".
Json item(const char *label, bool done, bool required, const char *url)
{
    Json i = {{"key", label},
              {"label", label},
              {"hint", std::string("How to: ") + label},
              {"done", done},
              {"required", required}};
    // With a null url the key is left out altogether, which is how an item without a page to open
    // is served.
    if (url)
        i["url"] = url;
    return i;
}

} // namespace

// The tests share one order: set up the fixture's routes, open the controller, then build the
// Screen on it. Most of them hold the server's replies before opening and check the screen
// straight away; looks() does not hold them and has to poll for its first card.
class TestDashboardScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // Language and theme live in shared instances that looks() changes, so the look is reset
    // before each test and no row inherits the one before it.
    void init() { kp::test::resetLook(); }

    // Each card shows its course's one action, and only that.
    void courseCards()
    {
        Fixture f;
        // Each course overrides just the fields that decide its card, so the table below can be
        // read against these lines: 1 may be published, 2 is locked, 3 was rejected, 4 belongs to
        // another primary instructor and 5 is already published.
        f.serve(
            Json::array({course(1, {{"can_publish", true}, {"total_enrollments", 1}}),
                         course(2, {{"publish_locked", true}, {"total_enrollments", 2}}),
                         course(3, {{"approval_status", "rejected"}}), course(4, {{"is_primary_instructor", false}}),
                         course(5, {{"approval_status", "approved"}, {"is_published", true}})}));
        kp::test::holdReplies(f.server());
        auto *c = f.open();
        Screen s(c);
        // What one card should show. At most one of the four flags is true in a row, and all four
        // are checked, so a second action appearing beside the right one fails too.
        struct Card {
            const char *name;
            bool publish, submit, locked, coInstructor;
            const char *status, *students;
        };
        // The last row has no action at all, being approved and published. The counts cover the
        // wording as well: "1 student" in the singular, 0 and 2 in the plural.
        const Card cards[] = {
            {"courseCard-1", true, false, false, false, "Draft", "1 student"},
            {"courseCard-2", false, false, true, false, "Draft", "2 students"},
            {"courseCard-3", false, true, false, false, "Rejected", "0 students"},
            {"courseCard-4", false, false, false, true, "Draft", "0 students"},
            {"courseCard-5", false, false, false, false, "Approved", "0 students"},
        };
        for (const Card &card : cards) {
            const QString name = QString::fromLatin1(card.name);
            // Stops here with the card's name if the card is absent; the lookups below dereference
            // items found inside it.
            QVERIFY2(s.shows(name), card.name);
            QCOMPARE(s.showsIn(name, "coursePublish"), card.publish);
            QCOMPARE(s.showsIn(name, "courseSubmit"), card.submit);
            QCOMPARE(s.showsIn(name, "courseLocked"), card.locked);
            QCOMPARE(s.showsIn(name, "courseCoInstructor"), card.coInstructor);
            QCOMPARE(s.in(name, "courseStatus")->property("label").toString(), QString::fromUtf8(card.status));
            QCOMPARE(textOf(s.in(name, "courseStudents")), QString::fromUtf8(card.students));
        }
        // A rejected course uses the same button as a draft, under another label.
        QCOMPARE(textOf(s.in("courseCard-3", "courseSubmit")), "Resubmit for Review");
        // The money and the student count come from the fixture's defaults, since only the courses
        // were passed to serve().
        QCOMPARE(textOf(s.item("earningsTotal")), "SAR 1,200.50");
        QCOMPARE(textOf(s.item("earningsLine")), "300 this month · 75.25 payout pending");
        QCOMPARE(s.item("statStudents")->property("value").toString(), "1.5K");
        QVERIFY(!s.shows("dashboardNoCourses"));
        QVERIFY(s.shows("noEnrollments"));
        // Checked last so that warnings raised by any step above are included; the joined text
        // becomes the failure message.
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    void achievementsOnlyWithGamification_data()
    {
        QTest::addColumn<Json>("config");
        QTest::addColumn<bool>("shown");
        QTest::newRow("gamification on") << Json{{"academy", false}, {"modules", {{"gamification", true}}}} << true;
        QTest::newRow("gamification off") << Json{{"academy", false}, {"modules", {{"gamification", false}}}} << false;
        // A null configuration must hide the entry just as an explicit false does.
        QTest::newRow("no configuration") << Json() << false;
    }
    void achievementsOnlyWithGamification()
    {
        QFETCH(Json, config);
        QFETCH(bool, shown);
        Fixture f(config);
        f.serve(Json::array());
        kp::test::holdReplies(f.server());
        auto *c = f.open();
        Screen s(c);
        // The gradebook entry is expected in all three rows. It shows that the menu is there, so a
        // missing achievements entry means it was left out and not that the page is blank.
        QVERIFY(s.shows("menuGradebook"));
        QCOMPARE(s.shows("menuAchievements"), shown);
        QVERIFY(s.shows("dashboardNoCourses"));
        s.click(s.item("menuGradebook"));
        QCOMPARE(f.router->currentName(), "/instructor/gradebook");
    }

    void latestFiveReviews()
    {
        Fixture f;
        Json reviews = Json::array();
        // Six reviews, one more than the page shows. The first has no student name and the second
        // no text, so each fallback is met by exactly one of them.
        for (int i = 0; i < 6; ++i)
            reviews.push_back({{"rating", 4},
                               {"review", i == 1 ? "" : "Clear"},
                               {"course", {{"title", "Costing"}}},
                               {"student", {{"id", i}, {"name", i == 0 ? "" : "Omar"}}}});
        // Here the course is a plain string, where a review carries an object with a title, and
        // the date cannot be parsed.
        const Json lina = {{"student", {{"name", "Lina"}}}, {"course", "VAT"}, {"at", "not a date"}};
        f.serve(Json::array(), reviewsPage(reviews), Json{{"recent_enrollments", Json::array({lina})}});
        kp::test::holdReplies(f.server());
        auto *c = f.open();
        Screen s(c);
        // Six were served and five are drawn, numbered 0 to 4, which is why "review-5" must be
        // absent further down.
        QCOMPARE(s.all("reviewWho").size(), 5);
        // An empty name is replaced by "Student", so the line never starts with the separator.
        QCOMPARE(textOf(s.in("review-0", "reviewWho")), "Student · Costing");
        QVERIFY(!s.showsIn("review-1", "reviewText"));
        QVERIFY(!s.shows("review-5"));
        QCOMPARE(textOf(s.in("enrollment-0", "enrollmentName")), "Lina");
        // The unreadable date leaves the age blank, and the enrollment is still listed.
        QCOMPARE(textOf(s.in("enrollment-0", "enrollmentAge")), "");
        QVERIFY(!s.shows("noEnrollments"));
    }

    // The sheet's rows: done struck through with nothing to do, open items
    // with their badge, hint and "Fix" when they have a page. "Fix" opens
    // the page and the sheet stays; its buttons follow only "ready".
    void readinessRows_data()
    {
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("goOn");
        QTest::addColumn<QString>("stop");
        // The served count of missing steps is 0 in both rows. That keeps the count from
        // explaining the difference: "not ready" still says that 0 steps are left and still offers
        // "Submit anyway".
        QTest::newRow("not ready") << false << "0 required step(s) left. Reviewers usually send such courses back."
                                   << "Submit anyway"
                                   << "Fix first";
        QTest::newRow("ready") << true
                               << "Everything required is in place. The rest are tips that help your course sell."
                               << "Submit for Review"
                               << "Close";
    }
    void readinessRows()
    {
        QFETCH(bool, ready);
        Fixture f;
        f.serve(Json::array({course(9)}));
        // The items cover the cases in order: done, open tip with a page, open tip without one,
        // open and required. The score of 130 is above the scale on purpose.
        const Json readiness = {
            {"ready", ready},
            {"score", 130},
            {"missing_required", 0},
            {"items", Json::array({item("Title", true, true, "https://academy.example/title"),
                                   item("Outcomes", false, false, "https://academy.example/outcomes"),
                                   item("Preview", false, false, nullptr),
                                   item("Lessons", false, true, "https://academy.example/lessons")})}};
        // Added to the routes that serve() set up, and before opening, so both the readiness
        // request and the later submission find an answer.
        f.server().on("GET", "/api/v1/instructor/courses/9/readiness", Reply::ok(readiness));
        f.server().on("POST", "/api/v1/instructor/courses/9/submit-for-review", Reply::ok(Json::object()));
        kp::test::holdReplies(f.server());
        auto *c = f.open();
        Screen s(c);
        // Submitting from the card does not send the course; it brings up the sheet, and only the
        // sheet's own button posts.
        s.click(s.in("courseCard-9", "courseSubmit"));
        QVERIFY(s.settled("readinessSheet"));

        // The text repeats the served score while the bar is capped: 130 of 100 would be 1.3, and
        // the position stays at 1.0.
        QCOMPARE(textOf(s.item("readinessScore")), "130%");
        QCOMPARE(s.item("readinessBar")->property("position").toReal(), 1.0);
        QTEST(textOf(s.item("readinessLine")), "line");
        QCOMPARE(s.item("readinessIcon")->property("name").toString(), ready ? "verified" : "checklist");
        struct Row {
            const char *icon;
            const char *badge; // none: no badge
            bool fix;
            bool hint;
        };
        // In the order the items were served. The first is required and has a page, yet shows no
        // badge, hint or "Fix", because done overrides both. The third differs from the second
        // only in having no page, so only its "Fix" goes.
        const Row rows[] = {
            {"check_circle", nullptr, false, false},
            {"lightbulb", "Tip", true, true},
            {"lightbulb", "Tip", false, true},
            {"error", "Required", true, true},
        };
        // The bound has to match both the rows above and the items served, which are paired by
        // index alone.
        for (int i = 0; i < 4; ++i) {
            const QString row = QStringLiteral("readinessItem-%1").arg(i);
            QCOMPARE(s.in(row, "itemIcon")->property("name").toString(), QString::fromLatin1(rows[i].icon));
            QCOMPARE(s.showsIn(row, "itemBadge"), rows[i].badge != nullptr);
            if (rows[i].badge)
                QCOMPARE(s.in(row, "itemBadge")->property("label").toString(), QString::fromLatin1(rows[i].badge));
            QCOMPARE(s.showsIn(row, "itemFix"), rows[i].fix);
            QCOMPARE(s.showsIn(row, "itemHint"), rows[i].hint);
        }
        QVERIFY(s.in("readinessItem-0", "itemLabel")->property("font").value<QFont>().strikeOut());
        // The badge stands beside its label, not at the row's far end.
        QQuickItem *label = s.in("readinessItem-2", "itemLabel");
        QQuickItem *badge = s.in("readinessItem-2", "itemBadge");
        // Measured from the end of the drawn text, not from the label's full width, which may
        // stretch across the row. A label at 40 with text 60 wide ends at 100, so the badge may
        // start no later than 124.
        QVERIFY(badge->x() - (label->x() + label->property("contentWidth").toReal()) <= 24);

        s.click(s.in("readinessItem-3", "itemFix"));
        // The fixture's launcher records what was opened. Comparing the whole list also proves
        // that nothing else was opened.
        QCOMPARE(f.launcher->opened, QStringList{"https://academy.example/lessons"});
        QVERIFY(s.shows("readinessSheet"));
        // The sheet must still be the current modal, not merely still drawn.
        QCOMPARE(f.overlays->modal().value("kind").toString(), "sheet");

        QTEST(s.item("readinessGoOn")->property("label").toString(), "goOn");
        QTEST(textOf(s.item("readinessStop")), "stop");
        // Guards the button's touch height, at least 50 in the scene's units.
        QVERIFY(s.item("readinessGoOn")->height() >= 50);
        s.click(s.item("readinessGoOn"));
        // The request leaves some time after the click, so the count is polled. Only then is the
        // sheet expected to close.
        QVERIFY(
            Fixture::waitFor([&] { return f.asked("POST", "/api/v1/instructor/courses/9/submit-for-review") == 1; }));
        QVERIFY(s.popupIs(QStringLiteral("overlaySheet"), false));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    void looks_data() { kp::test::addLookRows(); }
    // The dashboard and the readiness sheet over the demo academy's content.
    void looks()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        // Language and theme are set before the fixture and the screen exist, so the page is built
        // in this look instead of switching to it.
        kp::TranslationTable::instance()->setLanguage(language);
        kp::AppTheme::instance()->setMode(theme);
        Fixture f(Json{{"academy", false}, {"modules", {{"gamification", true}}}});
        kp::test::await(f.storage->setLocale(language)); // the content's language
        // The fixture's own answers are cleared first, so that the demo academy set up on the same
        // server is the one replying.
        f.server().clearRoutes();
        kp::academy::DemoAcademy demo(f.server());
        const kp::SignInResult signedIn =
            kp::test::await(kp::AuthRepository().login(QString::fromLatin1(kp::academy::DemoAcademy::kInstructorEmail),
                                                       QString::fromLatin1(kp::academy::DemoAcademy::kDemoPassword)));
        // The token has to be stored before open(), whose requests are then made as the signed-in
        // instructor.
        kp::test::await(f.storage->setToken(signedIn.token));
        const QString tag = language + QLatin1Char('_') + theme;

        // Not held: the covers and avatars come over the same server, and
        // the held replies count only the academy's own.
        auto *c = f.open();
        Screen s(c);
        QVERIFY(Fixture::waitFor([&] { return s.shows("courseCard-301"); }));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("dashboard_") + tag);
        QQuickItem *page = s.item("dashboardContent");
        auto *content = page->property("contentItem").value<QQuickItem *>();
        // Puts the card 20 pixels below the page's top edge, then waits for a frame so the picture
        // shows the new position.
        page->setProperty("contentY", s.item("courseCard-304")->mapToItem(content, QPointF(0, 0)).y() - 20);
        QVERIFY(kp::test::waitForFrame(&s.scene->window));
        s.shoot(QStringLiteral("dashboard_courses_") + tag);
        // Scrolls to the very end and waits for the last of the five reviews before taking the
        // picture.
        page->setProperty("contentY", page->property("contentHeight").toReal() - page->height());
        QVERIFY(Fixture::waitFor([&] { return s.shows("review-4"); }));
        s.checkAccessible();
        s.shoot(QStringLiteral("dashboard_end_") + tag);
        // The page is at its end by now; click() scrolls back up to the card first.
        s.click(s.in("courseCard-301", "courseSubmit"));
        QVERIFY(s.settled("readinessSheet"));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.checkAccessible();
        s.shoot(QStringLiteral("sheet_readiness_") + tag);
        // The bar fills from the reading direction's start.
        QQuickItem *fill = s.item("readinessFill");
        // In Arabic the bar is mirrored, so its start is the right edge. With a track of 300, a
        // fill 120 wide at x 180 gives 300 - 180 - 120 = 0, the same as x 0 in a left-to-right
        // language.
        const qreal start = language == "ar" ? fill->parentItem()->width() - fill->x() - fill->width() : fill->x();
        // QCOMPARE compares reals by relative difference, which does not work against zero. Adding
        // 1 to both sides lets a tiny rounding error pass.
        QCOMPARE(start + 1, 1.0);
        QVERIFY(fill->width() > 0);
        // Closes the sheet by the modal's id and not through a button, so no submission is sent.
        f.overlays->dismiss(f.overlays->modal().value("id").toInt());
        QVERIFY(s.popupIs(QStringLiteral("overlaySheet"), false));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
};

QTEST_MAIN(TestDashboardScreen)
#include "tst_dashboard_screen.moc"
