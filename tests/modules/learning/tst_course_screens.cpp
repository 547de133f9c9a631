// The course screen in a real window with its controller over the fake
// academy: academy mode, locks that open on enrolment, the review bars, a
// teaching team and the question sheet. QML warnings fail the test. With
// KP_SHOT_DIR set, each tab is also saved as a PNG in Arabic and English,
// light and dark.
#include "course_fixture.h"
#include "support/app_root.h"
#include "support/arabic.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "framework/translation_table.h"
#include "services/settings_service.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace course_test;

namespace {

using kp::test::findItem;

// The course screen with its controller inside the application's root
// scene; a click first scrolls its target in view, below the pinned bars.
class Screen : public kp::test::ScreenHarness {
public:
    // Most tests take the default size. keyboardWalk passes a window only 620 high, so that more
    // of the page lies outside the view when inView checks it.
    explicit Screen(QObject *controller, QSize size = {1000, 900})
        : ScreenHarness(QStringLiteral("learning/CoursePage.qml"), controller, size)
    {}

    // The bottom sheet has slid all the way in.
    bool sheetOpen()
    {
        // The send button stands for the sheet: its bottom edge, in scene coordinates, must be at
        // least 20 px above the window's lower edge. In a window 900 high that means 880 or less.
        // While the sheet slides in, the button is lower than that; before the sheet exists, the
        // lookup gives null and the answer is false.
        QQuickItem *send = item(QStringLiteral("questionSend"));
        return send && send->isVisible()
               && send->mapToScene(QPointF(0, send->height())).y() <= scene->window.height() - 20;
    }
    void click(QQuickItem *item, Qt::MouseButton button = Qt::LeftButton) override
    {
        // QVERIFY returns only from the function it stands in. A null item is recorded as a
        // failure and this helper ends, but the calling test runs on to its next line.
        QVERIFY(item);
        // The parameter hides the harness's item() method, hence the explicit this->.
        QQuickItem *flick = this->item(QStringLiteral("courseScroll"));
        // The item's bottom edge in scene coordinates. Below the flickable's height it is cut off
        // at the lower end; above 160 it may lie under the bars at the top. An edge at 150
        // therefore scrolls, one at 400 does not. Buttons outside the scroll area, such as those
        // of the action bar or the sheet, are clicked where they stand.
        const qreal y = item->mapToScene(QPointF(0, item->height())).y();
        if (flick && flick->isAncestorOf(item) && (y > flick->height() || y < 160))
            reveal(item);
        // The click point is worked out only after this frame, so it uses the position the item
        // has once any scrolling has been laid out.
        QVERIFY(kp::test::waitForFrame(&scene->window));
        QTest::mouseClick(&scene->window, button, {}, centre(item));
    }
    void tab(int index)
    {
        // Sets the index directly rather than clicking, so it works wherever the bar is scrolled
        // to; choosing a tab by key is covered in keyboardWalk. In selling mode 1 is the
        // curriculum, 2 the reviews and 3 the instructor.
        QObject *bar = item(QStringLiteral("courseTabBar"));
        QVERIFY(bar);
        bar->setProperty("currentIndex", index);
        // Until the underline has moved under the chosen tab.
        auto *list = bar->property("contentItem").value<QQuickItem *>();
        // Settled means the highlight is within half a pixel of the current tab. A list without a
        // current item or a highlight counts as settled, as there is nothing to wait for.
        QVERIFY(QTest::qWaitFor([list] {
            auto *current = list->property("currentItem").value<QQuickItem *>();
            auto *highlight = list->property("highlightItem").value<QQuickItem *>();
            return !current || !highlight || qAbs(current->x() - highlight->x()) < 0.5;
        }));
        QVERIFY(kp::test::waitForFrame(&scene->window));
    }
    // Tab (or Shift+Tab) until the item of that name has the focus; its
    // name, and every name passed on the way, go to `walked`.
    bool tabTo(const QString &name, QStringList *walked = nullptr, bool back = false)
    {
        // Focus goes round in a circle, so the bound of 80 steps ends the walk when the name never
        // comes up. A key is sent before the first look: if the wanted item already has the focus,
        // it is found only after a full round.
        for (int step = 0; step < 80; ++step) {
            // Qt reports Shift+Tab as Key_Backtab with Shift held, so going back needs both the
            // other key and the modifier.
            QTest::keyClick(&scene->window, back ? Qt::Key_Backtab : Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
            QQuickItem *focused = scene->window.activeFocusItem();
            const QString at = focused ? focused->objectName() : QString();
            // Recorded before the view check, so when the walk fails the list printed by the
            // caller ends with the item that failed. The list is appended to, never cleared here.
            if (walked)
                *walked << at;
            // Checked for each stop, the wanted one included: reaching the name is not enough if
            // the item is cut off. A step that leaves nothing focused ends the walk as well.
            if (!inView(focused))
                return false;
            if (at == name)
                return true;
        }
        // The name did not come up within 80 steps.
        return false;
    }
    // A focused item of the page shows whole: inside the window and, when it
    // scrolls with the page, inside the page's view, below the picture or
    // the tool bar over its top and clear of the tab bar.
    bool inView(QQuickItem *focused)
    {
        // Losing the focus altogether counts as out of view, which makes tabTo stop.
        if (!focused)
            return false;
        // All the rectangles compared here come from rectOf, so they share one coordinate system.
        // The half pixel of slack absorbs fractional layout positions.
        const QRectF box = rectOf(focused);
        if (box.top() < -0.5 || box.bottom() > scene->window.height() + 0.5) {
            qWarning("%s out of the window: %g..%g", qPrintable(focused->objectName()), box.top(), box.bottom());
            return false;
        }
        QQuickItem *flick = item(QStringLiteral("courseScroll"));
        QQuickItem *bar = item(QStringLiteral("courseTabBar"));
        // Items outside the scroll area only have to be inside the window. The tabs themselves are
        // let through too, since each of them lies within the tab bar and would fail the overlap
        // test below.
        if (!flick->isAncestorOf(focused) || bar->isAncestorOf(focused))
            return true;
        // The visible part of the page starts at the header's bottom edge and not at the
        // flickable's top, because the header lies over it.
        const qreal top = rectOf(item(QStringLiteral("courseHeader"))).bottom();
        const qreal bottom = rectOf(flick).bottom();
        // The box is trimmed by half a pixel at top and bottom before the overlap test, so an item
        // that merely touches the tab bar passes. With the bar ending at 160.2, an item starting
        // at 160 is tested from 160.5 and is clear; one starting at 150 is not.
        if (box.top() < top - 0.5 || box.bottom() > bottom + 0.5
            || box.adjusted(0, 0.5, 0, -0.5).intersects(rectOf(bar))) {
            qWarning("%s out of the page's view: %g..%g, shown %g..%g", qPrintable(focused->objectName()), box.top(),
                     box.bottom(), top, bottom);
            return false;
        }
        return true;
    }
    // The key goes to the window, so whatever has the focus receives it; call tabTo first.
    void press(Qt::Key key) { QTest::keyClick(&scene->window, key); }

    // Moves the page so `item` is in view, below the pinned bars.
    void reveal(QQuickItem *target)
    {
        QVERIFY(target);
        auto *flick = item(QStringLiteral("courseScroll"));
        // Measured against the content item, so the value does not depend on how far the page is
        // scrolled already.
        const qreal y = target->mapToItem(flick->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
        // The furthest the page can scroll. The floor of zero covers content shorter than the view
        // and keeps the upper bound of the clamp from falling below the lower one.
        const qreal most = std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
        // Leaves 200 px above the target, which keeps it clear of the bars. With 1500 px of
        // content in a 700 px view the limit is 800: a target at 600 scrolls to 400, one at 1200
        // stops at 800 and one at 100 stays at 0.
        flick->setProperty("contentY", std::clamp(y - 200, 0.0, most));
        QVERIFY(kp::test::waitForFrame(&scene->window));
    }
};

// Two sections (a preview lesson, a locked one), a public and a closed quiz.
Json curriculumCourse(const Json &extra = Json::object())
{
    // Lesson 501 is the only preview, so 502 and 503 are the ones that enrolment has to unlock.
    // The tests find rows by these ids, as in lessonRow501, but quizzes by position: the closed
    // quiz 702 is quizEntry1.
    Json c = courseJson(
        {{"is_free", true},
         {"total_lessons", 3},
         {"sections",
          Json::array(
              {Json{{"title", "Basics"},
                    {"lessons",
                     Json::array({Json{{"id", 501}, {"title", "Welcome"}, {"is_preview", true}, {"duration", 6}},
                                  Json{{"id", 502}, {"title", "Journals"}, {"lesson_type", "pdf"}}})}},
               Json{{"title", "More"}, {"lessons", Json::array({Json{{"id", 503}, {"title", "Ledgers"}}})}}})},
         {"quizzes", Json::array({Json{{"id", 701}, {"title", "Check"}, {"is_public", true}},
                                  Json{{"id", 702}, {"title", "Final"}}})}});
    // Keys in `extra` replace whole values and are not merged: passing "sections" would drop both
    // sections above, while {"is_free", false} changes that flag alone.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        c[it.key()] = it.value();
    return c;
}

// The count is given separately from the three reviews, so a test can make the course's own number
// disagree with what it delivers.
Json reviewsCourse(int reviewsCount)
{
    const auto review = [](int rating, const char *name) {
        Json r = {{"rating", rating}, {"review", "Clear."}, {"created_at", "2026-12-01T10:00:00Z"}};
        // Without a name the "student" key is left out entirely, which is the case the "Student"
        // fallback is tested with.
        if (name)
            r["student"] = {{"id", 3}, {"name", name}};
        return r;
    };
    // The ratings 5, 5 and 3 add up to 13, and 13 / 3 gives the 4.3 sent as the average.
    return courseJson({{"reviews_count", reviewsCount},
                       {"average_rating", 4.3},
                       {"reviews", Json::array({review(5, "Reem"), review(5, "Fahad"), review(3, nullptr)})}});
}

Json teamCourse()
{
    // Nora is listed second but is the primary one, so showing her first proves that the lead is
    // moved up. She has no headline, so her role must come from the fallback, while Khalid's comes
    // from his own.
    return courseJson(
        {{"instructors", Json::array({Json{{"id", 12}, {"name", "Khalid"}, {"headline", "Tax consultant"}},
                                      Json{{"id", 9}, {"name", "Nora"}, {"is_primary", true}}})}});
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it supplies the rows that the slot of the same name runs through.
class TestCourseScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // Runs before every row of every test. keyboardWalk and looks change the shared language and
    // theme and do not put them back themselves.
    void init() { kp::test::resetLook(); }

    void academyMode();
    void curriculumFollowsItsData();
    void locksTurnIntoPlayOnEnrolment();
    void reviewBars_data();
    void reviewBars();
    void teamOfTwo_data();
    void teamOfTwo();
    void questionSheetKeepsItsText();
    void guestQuestionOutlivesSignIn_data();
    void guestQuestionOutlivesSignIn();
    void failedLoad();
    void appBarWhileLoading();
    void errorReadsAsItsCause_data();
    void errorReadsAsItsCause();
    void descriptionFallback_data();
    void descriptionFallback();
    void relatedCardOpensItsOwnScreen();
    void keyboardWalk_data();
    void keyboardWalk();
    void toastStandsAboveTheActionBar();
    void looks_data();
    void looks();
};

void TestCourseScreens::academyMode()
{
    // The same flag reaches sellingConfig in teamOfTwo and looks, where false gives the selling
    // mode with its four tabs.
    Fixture f(true, sellingConfig(true));
    // The course is made a paid one on purpose: on a free course, a missing price and buy button
    // would prove nothing about academy mode.
    auto *c = f.openShown(curriculumCourse({{"is_free", false}}));
    QVERIFY(c);
    Screen s(c);
    QVERIFY(s.page);
    // Only two tabs are left here, so indexes 2 and 3 must not be used in academy mode.
    QCOMPARE(s.item("courseTabBar")->property("count").toInt(), 2);
    QVERIFY(!s.shows("courseWishlist"));
    QVERIFY(s.shows("courseShare"));
    QVERIFY(!s.shows("courseRating"));
    QVERIFY(!s.shows("coursePrice"));
    QVERIFY(s.shows("courseActivationNote"));
    QVERIFY(!s.shows("courseBuyButton"));
    // The single instructor row does not open anything here.
    QVERIFY(!s.item("courseInstructorRow")->isEnabled());
    s.click(s.item("courseActivateButton"));
    // Activation is a route of its own; the course screen only leads there.
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/activate"); }));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// Each section lists its lessons when the course lands while the screen
// shows, after a reload, after sign-in and when a reload brings others.
void TestCourseScreens::curriculumFollowsItsData()
{
    // Starts as a guest, so that the sign-in further down makes a real change.
    Fixture f(false);
    auto *c = f.openShown(curriculumCourse());
    QVERIFY(c);
    Screen s(c);
    QVERIFY(s.page);
    QVERIFY(s.landed && s.reloaded);
    s.tab(1);
    // Looks the header up afresh on every call, so a count read after a reload comes from the
    // header then on screen and not from one that may have been replaced.
    const auto lessonCount = [&](int section) {
        return findItem(s.item(QStringLiteral("curriculumSectionHead%1").arg(section)), "sectionLessonCount")
            ->property("text")
            .toString();
    };
    QCOMPARE(lessonCount(0), QStringLiteral("2 lessons"));
    // The first section starts open, so both of its rows are there without a click.
    QVERIFY(s.shows("lessonRow501") && s.shows("lessonRow502"));
    // The second section starts collapsed; its row appears only after its header is pressed.
    s.click(s.item("curriculumSectionHead1"));
    QVERIFY(Fixture::waitFor([&] { return s.shows("lessonRow503"); }));

    // Signed in, the course loads again for the learner.
    const int loads = int(f.server().requests("GET", "/api/v1/courses/intro").size());
    // The number of requests was taken before the token is stored, so the wait below can only be
    // met by a request made after it.
    kp::test::await(f.storage->setToken(QStringLiteral("tok")));
    f.auth->updateUser(kp::AppUser::fromJson(learner()));
    QVERIFY(Fixture::waitFor([&] { return f.server().requests("GET", "/api/v1/courses/intro").size() > loads; }));
    // This wait must follow the one for the request. Asked first, isLoading() could still be false
    // from the earlier load, and the rows checked would be the old ones.
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QVERIFY(kp::test::waitForFrame(&s.scene->window));
    QVERIFY(s.shows("lessonRow501") && s.shows("lessonRow502"));

    // Another lesson list from the server replaces the shown one.
    Json changed = curriculumCourse();
    // Only the first section changes, from two lessons to one, which also brings out the singular
    // in "1 lesson".
    changed["sections"][0]["lessons"] = Json::array({Json{{"id", 504}, {"title", "Accruals"}}});
    f.serve(changed);
    // Set up before the reload, so that the reply to it is among those waited for.
    kp::test::RepliesSeen replies(f.client, &f.server());
    QMetaObject::invokeMethod(c, "reload");
    QVERIFY(replies.waitForAll());
    QVERIFY(Fixture::waitFor([&] { return s.shows("lessonRow504"); }));
    // The old rows must be gone from the scene, not just hidden: item() has to find nothing.
    QVERIFY(!s.item("lessonRow501") && !s.item("lessonRow502"));
    QCOMPARE(lessonCount(0), QStringLiteral("1 lesson"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestCourseScreens::locksTurnIntoPlayOnEnrolment()
{
    Fixture f;
    // The delay of 150 ms leaves time to see the busy state and the spinner below; an instant
    // reply could enrol before either was looked at.
    f.server().on("POST", "/api/v1/courses/42/enroll", Reply::ok(Json::object()).after(std::chrono::milliseconds(150)));
    auto *c = f.openShown(curriculumCourse());
    QVERIFY(c);
    Screen s(c);
    QVERIFY(s.page);
    s.tab(1);
    QVERIFY(s.shows("lessonRow501") && s.shows("lessonRow502"));
    QVERIFY(!s.item("lessonRow503")); // the second section starts collapsed
    // Both helpers search inside the given row, because the inner names repeat in every lesson
    // row.
    auto trailing = [&](const char *row) { return findItem(s.item(row), "lessonTrailing"); };
    auto badge = [&](const char *row) { return findItem(s.item(row), "lessonPreviewBadge"); };
    QVERIFY(badge("lessonRow501")->isVisible());
    QCOMPARE(trailing("lessonRow502")->property("name").toString(), QStringLiteral("lock"));
    // A locked row is disabled, so it can neither be clicked nor, as keyboardWalk shows, reached
    // by Tab.
    QVERIFY(!s.item("lessonRow502")->isEnabled());
    QVERIFY(s.shows("curriculumEnrollToTakeQuiz"));
    // The second quiz is the one without is_public, so it is the one that shows the lock.
    QCOMPARE(findItem(s.item("quizEntry1"), "quizTrailing")->property("name").toString(), QStringLiteral("lock"));

    // A preview lesson opens the free preview.
    s.click(s.item("lessonRow501"));
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/lesson"); }));
    // The argument is compared as a QVariant, so the number is given the qint64 type the route
    // carries.
    QCOMPARE(f.router->currentArguments(), QVariant::fromValue(qint64(501)));
    // Back to the course first, so the next steps start from it and not from the lesson.
    f.router->back();

    s.click(s.item("courseEnrollButton"));
    // The three waits follow the life of one request: busy first, then the spinner while the reply
    // is held back, then enrolled.
    QVERIFY(Fixture::waitFor([&] { return c->isBusy(); }));
    QVERIFY(findItem(s.item("courseEnrollButton"), "gradientButtonSpinner")->isVisible());
    QVERIFY(Fixture::waitFor([&] { return c->isEnrolled(); }));
    f.router->back(); // from the player the enrolment opened
    // Lets the page take up the enrolled state before the icons are read, since these checks do
    // not wait by themselves.
    QVERIFY(kp::test::waitForFrame(&s.scene->window));
    // The same row that showed the lock before.
    QCOMPARE(trailing("lessonRow502")->property("name").toString(), QStringLiteral("play_circle"));
    // The preview badge gives way to the ordinary trailing icon: once everything is open, a free
    // preview means nothing.
    QVERIFY(!badge("lessonRow501")->isVisible());
    QVERIFY(trailing("lessonRow501")->isVisible());
    QVERIFY(!s.shows("curriculumEnrollToTakeQuiz"));
    QVERIFY(s.shows("courseLearnButton"));

    // Now a lesson opens the player at it.
    s.click(s.item("lessonRow502"));
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/player"); }));
    // The route's argument is the course, 42; the chosen lesson travels beside it as a text
    // parameter, hence "502" in quotes.
    QCOMPARE(f.router->currentArguments(), QVariant::fromValue(qint64(42)));
    QCOMPARE(f.router->currentParameters(), (QVariantMap{{"lesson", "502"}}));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestCourseScreens::reviewBars_data()
{
    QTest::addColumn<int>("reviewsCount");
    QTest::addColumn<QList<double>>("shares"); // 5 stars first
    // Two of the three reviews give 5 stars and one gives 3, so the bars stand at 2/3, 0, 1/3, 0
    // and 0.
    QTest::newRow("from the delivered reviews") << 3 << QList<double>{2.0 / 3, 0, 1.0 / 3, 0, 0};
    // The same three reviews are delivered, but the course counts none: every bar must stay empty,
    // which also shows that a count of zero does not upset the division.
    QTest::newRow("a course counting none") << 0 << QList<double>{0, 0, 0, 0, 0};
}

void TestCourseScreens::reviewBars()
{
    QFETCH(int, reviewsCount);
    QFETCH(QList<double>, shares);
    Fixture f;
    auto *c = f.openShown(reviewsCourse(reviewsCount));
    QVERIFY(c);
    Screen s(c);
    QVERIFY(s.page);
    s.tab(2);
    // The bars are named by their stars and the shares run from 5 down, hence the index 5 - stars:
    // the 3-star bar is compared with shares[2], which is 1/3 in the first row.
    for (int stars = 5; stars >= 1; --stars) {
        QQuickItem *bar = s.item(QStringLiteral("reviewBar%1").arg(stars));
        QVERIFY(bar);
        QQuickItem *fill = findItem(bar, QStringLiteral("reviewBarFill"));
        // The fill's parent is the full track. Its width is checked before the division, as a page
        // not yet laid out would give zero.
        const qreal track = fill->parentItem()->width();
        QVERIFY(track > 0);
        // Compared as a share of the track with a tolerance of 0.01, so the result does not hang
        // on the bar's width in pixels or on rounding.
        QVERIFY2(qAbs(fill->width() / track - shares[5 - stars]) < 0.01,
                 qPrintable(QStringLiteral("%1 stars: %2").arg(stars).arg(fill->width() / track)));
    }
    // The reviews themselves; one without a student reads "Student".
    QVERIFY(s.shows("reviewCard2"));
    QCOMPARE(findItem(s.item("reviewCard2"), "reviewStudent")->property("text").toString(), QStringLiteral("Student"));
    // Holds in the second row too: the empty notice depends on the reviews delivered, not on the
    // number the course states.
    QVERIFY(!s.shows("reviewsEmpty"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestCourseScreens::teamOfTwo_data()
{
    QTest::addColumn<bool>("academy");
    QTest::newRow("selling") << false;
    QTest::newRow("academy") << true;
}

// Exactly two instructors: the team list, the lead first, in the header and
// the instructor tab; each row opens that instructor, in academy mode too.
void TestCourseScreens::teamOfTwo()
{
    QFETCH(bool, academy);
    Fixture f(true, sellingConfig(academy));
    auto *c = f.openShown(teamCourse());
    QVERIFY(c);
    Screen s(c);
    QVERIFY(s.page);
    QVERIFY(s.shows("courseTeam"));
    QVERIFY(!s.shows("courseInstructorRow"));
    QQuickItem *team = s.item("courseTeam");
    // Members are numbered in the order shown, not in the order the server listed them.
    QVERIFY(findItem(team, "teamMember0") && findItem(team, "teamMember1"));
    QVERIFY(!findItem(team, "teamMember2"));
    QCOMPARE(findItem(findItem(team, "teamMember0"), "teamMemberName")->property("text").toString(),
             QStringLiteral("Nora"));
    QVERIFY(findItem(findItem(team, "teamMember0"), "teamMemberLead")->isVisible());
    // No headline was sent for her, so the general word stands in.
    QCOMPARE(findItem(findItem(team, "teamMember0"), "teamMemberRole")->property("text").toString(),
             QStringLiteral("Instructor"));
    QCOMPARE(findItem(findItem(team, "teamMember1"), "teamMemberRole")->property("text").toString(),
             QStringLiteral("Tax consultant"));
    QVERIFY(!findItem(findItem(team, "teamMember1"), "teamMemberLead")->isVisible());
    // The second row is Khalid's, so the route must carry his id, 12; a mix-up with the list's
    // original order would open 9.
    s.click(findItem(team, "teamMember1"));
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/instructors/detail"); }));
    QCOMPARE(f.router->currentArguments(), QVariant::fromValue(qint64(12)));
    f.router->back();
    // Academy mode has no tab at index 3, so the instructor tab is looked at in selling mode
    // alone.
    if (!academy) {
        s.tab(3);
        QVERIFY(s.shows("instructorTabTeam"));
        QVERIFY(!s.shows("instructorEmpty"));
    }
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestCourseScreens::questionSheetKeepsItsText()
{
    Fixture f(true, sellingConfig(), learner(5));
    // The single reply is used up by the first request, and the standing one answers those after
    // it: the first question to reach the server is refused, the second accepted after 150 ms.
    f.server().once("POST", "/api/v1/courses/42/ask", Reply::json(refusal("Invalid.", "Try again later"), 503));
    f.server().on("POST", "/api/v1/courses/42/ask", Reply::ok(nullptr).after(std::chrono::milliseconds(150)));
    auto *c = f.openShown();
    QVERIFY(c);
    Screen s(c);
    QVERIFY(s.page);
    QVERIFY(s.shows("courseAskButton"));
    s.click(s.item("courseAskButton"));
    // The sheet must have stopped moving before its button is clicked, or the click would land
    // where the button no longer is.
    QVERIFY(Fixture::waitFor([&] { return s.sheetOpen(); }));
    QQuickItem *field = s.item("questionField");
    QVERIFY(Fixture::waitFor([&] { return field->hasActiveFocus(); })); // focused at once

    // Four characters: the controller's toast, the sheet stays with its text.
    for (const char ch : QByteArray(" abcd "))
        QTest::keyClick(&s.scene->window, ch);
    s.click(s.item("questionSend"));
    // Six characters were typed but only four count, as the surrounding spaces are left out of the
    // measure. The message comes from the screen's own check and no request goes out.
    QVERIFY(Fixture::waitFor(
        [&] { return f.overlays->toastText() == QLatin1String("Write a little more so the instructor can help"); }));
    QVERIFY(s.shows("questionField"));
    // The field keeps exactly what was typed, spaces included; trimming is for the check alone.
    QCOMPARE(field->property("text").toString(), QStringLiteral(" abcd "));

    // The server refuses: still open, still typed.
    field->setProperty("text", QStringLiteral("Is this course for beginners?"));
    s.click(s.item("questionSend"));
    // The toast shows the second text given to refusal(), the specific one, and not "Invalid."
    QVERIFY(Fixture::waitFor([&] { return f.overlays->toastText() == QLatin1String("Try again later"); }));
    QVERIFY(s.shows("questionField"));
    // A failed send must not cost the learner the text.
    QCOMPARE(field->property("text").toString(), QStringLiteral("Is this course for beginners?"));

    // Sent: the spinner while it goes, then the sheet closes.
    s.click(s.item("questionSend"));
    // Visible only while the reply is held back, so it has to be looked for straight after the
    // click.
    QVERIFY(Fixture::waitFor([&] { return findItem(s.item("questionSend"), "gradientButtonSpinner")->isVisible(); }));
    QVERIFY(Fixture::waitFor(
        [&] { return f.overlays->toastText() == QLatin1String("Sent! Nora will reply in your messages."); }));
    // Waits until the field has left the scene altogether, so the one read further down belongs to
    // a newly opened sheet.
    QVERIFY(Fixture::waitFor([&] { return !s.item("questionField"); }));
    // Send was pressed three times, yet two requests arrived: the question that was too short
    // never left the screen.
    QCOMPARE(f.server().requests("POST", "/api/v1/courses/42/ask").size(), 2);

    // Opened again, it starts empty.
    s.click(s.item("courseAskButton"));
    QVERIFY(Fixture::waitFor([&] { return s.sheetOpen(); }));
    // A question that was sent is not kept, unlike the unsent one in guestQuestionOutlivesSignIn.
    QCOMPARE(s.item("questionField")->property("text").toString(), QString());
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestCourseScreens::guestQuestionOutlivesSignIn_data()
{
    QTest::addColumn<bool>("signIn");
    QTest::newRow("back from sign-in") << false;
    QTest::newRow("signed in, the course opened again") << true;
}

// A guest's Send opens sign-in over the course; the sheet goes with the
// screen, its text does not: the sheet opens again holding it.
void TestCourseScreens::guestQuestionOutlivesSignIn()
{
    QFETCH(bool, signIn);
    // No one is signed in, so Send has to ask for sign-in before anything can be posted.
    Fixture f(false);
    f.server().on("POST", "/api/v1/courses/42/ask", Reply::ok(nullptr));
    auto *c = f.openLoaded();
    QVERIFY(c);
    // Held by pointer, because one of the rows has to destroy the screen and build a second one.
    auto s = std::make_unique<Screen>(c);
    QVERIFY(s->page);
    s->click(s->item("courseAskButton"));
    QVERIFY(Fixture::waitFor([&] { return s->sheetOpen(); }));
    const QString question = QStringLiteral("Is this course for beginners?");
    // Sets the text directly; typing by key is covered in questionSheetKeepsItsText.
    s->item("questionField")->setProperty("text", question);
    s->click(s->item("questionSend"));
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/login"); }));
    // The sheet goes away although nothing was sent, so from here on the question lives outside
    // its field.
    QVERIFY(Fixture::waitFor([&] { return !s->item("questionField"); }));
    // The guest's attempt must not reach the server at all.
    QVERIFY(f.server().requests("POST", "/api/v1/courses/42/ask").isEmpty());

    if (signIn) {
        // Signing in lands in the shell: the course screen is gone.
        kp::test::await(f.auth->signIn({QStringLiteral("tok"), kp::AppUser::fromJson(learner())}));
        // Replaces the whole route stack, so the course is not underneath to go back to.
        f.router->clearAndOpen(QStringLiteral("/home"));
        // The question is still kept, but with no sheet showing it must not be reported as unsaved
        // work.
        QVERIFY(!f.router->holdsUnsavedWork());
        // The first screen is dropped before c is pointed at the new controller, so no screen is
        // left over a controller that has been replaced.
        s.reset();
        c = f.openLoaded();
        QVERIFY(c);
        s = std::make_unique<Screen>(c);
        QVERIFY(s->page);
    } else {
        f.router->back();
    }
    QCOMPARE(f.router->currentPath(), QStringLiteral("/course"));
    // Nobody presses the ask button here: the sheet has to open by itself.
    QVERIFY(Fixture::waitFor([&] { return s->sheetOpen(); }));
    QCOMPARE(s->item("questionField")->property("text").toString(), question);
    // With the sheet open again, its text counts as unsaved work once more.
    QVERIFY(f.router->holdsUnsavedWork());

    if (signIn) {
        s->click(s->item("questionSend"));
        QVERIFY(Fixture::waitFor([&] { return !s->item("questionField"); }));
        const auto posts = f.server().requests("POST", "/api/v1/courses/42/ask");
        // Exactly one: signing in must not send the kept question by itself, only the learner's
        // own Send does.
        QCOMPARE(posts.size(), 1);
        // The body is compared as a JSON string, so the question must arrive unchanged.
        QCOMPARE(posts.first().json()["body"], Json(question.toStdString()));
    }
    QVERIFY2(s->warnings.isEmpty(), qPrintable(s->warnings.join('\n')));
}

void TestCourseScreens::failedLoad()
{
    Fixture f;
    // The first request fails once and the standing reply serves the retry.
    f.server().once("GET", "/api/v1/courses/intro", Reply::json(refusal("Server is busy."), 503));
    f.server().on("GET", "/api/v1/courses/intro", Reply::ok(courseJson()));
    // Created before the course is opened, so the first reply cannot slip by uncounted.
    kp::test::RepliesSeen replies(f.client);
    // Opened by slug alone: there is nothing to show until the server answers.
    auto *c = f.open(QVariant(QStringLiteral("intro")));
    QVERIFY(c);
    Screen s(c);
    QVERIFY(s.page);
    QVERIFY(!s.shows("courseActionBar")); // empty while nothing is loaded
    QVERIFY(replies.waitFor(1));
    QVERIFY(Fixture::waitFor([&] { return s.shows("courseError"); }));
    QVERIFY(s.shows("appBarBack"));
    QVERIFY(!s.shows("courseActionBar"));
    // Pressing the error's own button must send a second request, which this time succeeds.
    s.click(findItem(s.item("courseError"), "emptyAction"));
    QVERIFY(Fixture::waitFor([&] { return s.shows("courseTitle"); }));
    QVERIFY(!s.shows("courseError"));
    // The action bar, empty until now, fills once there is a course to buy.
    QVERIFY(s.shows("courseBuyButton"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// While the course loads, its app bar is there already: the way back and
// the title the card gave.
void TestCourseScreens::appBarWhileLoading()
{
    Fixture f;
    f.server().on("GET", "/api/v1/courses/intro", Reply::ok(courseJson()));
    kp::test::RepliesSeen replies(f.client);
    f.server().hold(); // until the loading screen was looked at, however long that takes
    // Opened with a course object, as from a card, so the title is known before any reply;
    // failedLoad passes only a slug.
    auto *c = f.open(QVariant::fromValue(kp::Course::fromJson(courseJson())));
    QVERIFY(c);
    Screen s(c);
    // Certain to hold here, because the server keeps its reply back until release() is called.
    QVERIFY(c->isLoading());
    QVERIFY(s.shows("courseLoading"));
    QQuickItem *back = s.shown("appBarBack");
    QVERIFY(back);
    QQuickItem *title = s.shown("appBarTitle");
    QVERIFY(title);
    QCOMPARE(title->property("text").toString(), QStringLiteral("Ledgers"));
    // Released only after the loading screen was checked, so the test does not depend on speed.
    f.server().release();
    QVERIFY(replies.waitFor(1));
    QVERIFY(Fixture::waitFor([&] { return s.shows("courseTitle"); }));
    QVERIFY(!s.shows("courseLoading"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// A course the academy does not have reads as not found, with nothing to
// retry; a failure that may pass offers "Try again".
void TestCourseScreens::errorReadsAsItsCause_data()
{
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("retry");
    QTest::newRow("the academy has none") << QVariant(QStringLiteral("gone")) << 404 << "Course not found" << false;
    // A status of 0 marks the row without a request: there is no slug, so no reply is set up and
    // the error has to come from the screen itself.
    QTest::newRow("no slug to ask for") << QVariant() << 0 << "Course not found" << false;
    QTest::newRow("the server is busy") << QVariant(QStringLiteral("gone")) << 503 << "Something went wrong" << true;
}

void TestCourseScreens::errorReadsAsItsCause()
{
    QFETCH(QVariant, argument);
    QFETCH(int, status);
    QFETCH(QString, title);
    QFETCH(bool, retry);
    Fixture f;
    // The busy row gets the same "Not found" text with a 503, so the title and the retry button
    // must follow the status and not the message.
    if (status != 0)
        f.server().on("GET", "/api/v1/courses/gone", Reply::json(refusal("Not found"), status));
    auto *c = f.open(argument);
    QVERIFY(c);
    Screen s(c);
    QVERIFY(Fixture::waitFor([&] { return s.shows("courseError"); }));
    QQuickItem *error = s.item("courseError");
    QCOMPARE(findItem(error, "emptyTitle")->property("text").toString(), title);
    // The no-connection picture only where the connection may be at fault.
    QCOMPARE(error->property("icon").toString() == QLatin1String("wifi_off"), retry);
    // The button stays hidden when trying again could not help.
    QCOMPARE(findItem(error, "emptyAction")->isVisible(), retry);
    QVERIFY(s.shows("appBarBack"));
    QVERIFY(!s.shows("courseLoading"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestCourseScreens::descriptionFallback_data()
{
    // The rows hold raw JSON, so null, an empty string and real text can be told apart; a plain
    // string column could not express null.
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<QString>("shown");
    // Only null brings the fallback. An empty string is taken as the server's choice and shows
    // nothing.
    QTest::newRow("none at all") << QByteArray("null") << "<p>No description yet.</p>";
    QTest::newRow("empty stays empty") << QByteArray(R"("")") << "";
    QTest::newRow("the server's") << QByteArray(R"("<p>Ledgers <b>done right</b></p>")")
                                  << "<p>Ledgers <b>done right</b></p>";
}

void TestCourseScreens::descriptionFallback()
{
    QFETCH(QByteArray, description);
    QFETCH(QString, shown);
    Fixture f;
    auto *c = f.openShown(courseJson({{"description", Json::parse(description)}}));
    QVERIFY(c);
    Screen s(c);
    QVERIFY(s.page);
    // Reads the text handed to the item, markup included, and not what is drawn.
    QCOMPARE(s.item("overviewDescription")->property("html").toString(), shown);
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// A related course's card opens a course screen of its own for that course.
void TestCourseScreens::relatedCardOpensItsOwnScreen()
{
    Fixture f;
    Json related = courseJson({{"id", 43}, {"slug", "vat"}, {"title", "VAT"}});
    // The related entry comes without its sections, so it differs from a full course such as the
    // one the page itself is opened with.
    related.erase("sections");
    // Served under its own slug, "vat", so the second screen has something to load when the card
    // opens it.
    f.serve(related);
    auto *c = f.openShown(courseJson({{"related", Json::array({related})}}));
    QVERIFY(c);
    Screen s(c);
    QVERIFY(s.page);
    QQuickItem *rail = s.item("overviewRelated");
    QVERIFY(rail && rail->isVisible());
    QCOMPARE(rail->height(), 292.0);
    s.reveal(rail);
    QQuickItem *card = nullptr;
    // The cards are made by the rail as they are needed, so the first one may not be there right
    // after scrolling; hence the wait instead of a single look.
    QVERIFY(Fixture::waitFor([&] {
        const auto items = rail->property("contentItem").value<QQuickItem *>()->childItems();
        card = items.isEmpty() ? nullptr : items.first();
        return card != nullptr;
    }));
    QCOMPARE(card->width(), 220.0);
    s.click(card);
    // The first controller stays alive beneath, so a different current controller proves that a
    // new screen was opened and not the old one refilled.
    QVERIFY(Fixture::waitFor([&] { return f.router->currentController() != c; }));
    auto *other = qobject_cast<kp::CourseController *>(f.router->currentController());
    QVERIFY(other);
    QCOMPARE(other->slug(), QStringLiteral("vat"));
    // The slug is known at once; the course itself has to arrive first, so its id is read only
    // after this wait.
    QVERIFY(Fixture::waitFor([other] { return other->hasCourse(); }));
    QCOMPARE(other->course()->id, 43);
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// The whole page by the keyboard alone: Tab walks it in reading order (the
// tool bar, the summary with its instructor, the tabs, then the tab shown),
// each focused item scrolled into view below the pinned bars; Enter and
// Return press what has the focus, a tab included.
void TestCourseScreens::keyboardWalk_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("theme");
    QTest::newRow("English light") << "en"
                                   << "light";
    QTest::newRow("Arabic dark") << "ar"
                                 << "dark";
}

void TestCourseScreens::keyboardWalk()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    // Language and theme are set before the page is built, so it is created in its final direction
    // and colours.
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    Fixture f;
    // The extra questions and outcomes make the page longer than the low window, so the walk has
    // to scroll.
    Json course = curriculumCourse();
    course["faqs"] = Json::array({Json{{"question", "Certificate?"}, {"answer", "Yes."}},
                                  Json{{"question", "Refunds?"}, {"answer", "Within 14 days."}},
                                  Json{{"question", "Access?"}, {"answer", "For life."}}});
    course["outcomes"] = Json::array({"Record entries", "Prepare a trial balance", "Close the books", "Read a ledger"});
    auto *c = f.openLoaded(course);
    QVERIFY(c);
    Screen s(c, {1000, 620});
    QVERIFY(s.page);
    QVERIFY(kp::test::waitForFrame(&s.scene->window));

    // Reading order, everything on the way in view.
    QStringList walked;
    // tabTo checks the view at every stop, so this one call covers the visibility of everything
    // from the top to the last question.
    QVERIFY2(s.tabTo(QStringLiteral("faqQuestion2"), &walked), qPrintable(walked.join(' ')));
    const QStringList order = {"courseBack",          "courseShare",  "courseInstructorRow", "courseTabOverview",
                               "courseTabCurriculum", "faqQuestion0", "faqQuestion1",        "faqQuestion2"};
    // Looks for the expected names as a subsequence: each match moves on to the next name, and
    // other stops in between are allowed. Walking courseBack, something else, courseShare gives 1,
    // 1, 2. A name missing or out of order leaves the index short of the end.
    qsizetype at = 0;
    for (const QString &name : walked)
        if (at < order.size() && name == order.at(at))
            ++at;
    QVERIFY2(at == order.size(), qPrintable(walked.join(' ')));
    // The action bar's button comes last.
    QVERIFY(!walked.contains(QStringLiteral("gradientButtonControl")));
    QVERIFY(s.tabTo(QStringLiteral("gradientButtonControl")));
    // gradientButtonControl is the inner name of a general button, so the name alone does not tell
    // which one has the focus; its ancestor does.
    QVERIFY(s.item("courseEnrollButton")->isAncestorOf(s.scene->window.activeFocusItem()));
    // One more step forward wraps round from the last item to the first.
    QVERIFY(s.tabTo(QStringLiteral("courseBack")));
    QVERIFY(s.tabTo(QStringLiteral("faqQuestion2")));

    // An FAQ row opens by Enter, and Shift+Tab walks back up into view.
    const QString suffix = QLatin1Char('_') + language + QLatin1Char('_') + theme;
    QVERIFY(s.tabTo(QStringLiteral("faqQuestion1"), nullptr, true));
    // Checked before the key press, so the answer appearing afterwards is due to it.
    QVERIFY(!s.shows(QStringLiteral("faqAnswer1")));
    s.press(Qt::Key_Return);
    QVERIFY(Fixture::waitFor([&] { return s.shows(QStringLiteral("faqAnswer1")); }));
    s.shoot(QStringLiteral("course_keys_faq") + suffix);
    // Going back up, the items lie above the view instead of below it, so this tests scrolling in
    // the other direction. The list still holds the earlier walk.
    QVERIFY2(s.tabTo(QStringLiteral("courseBack"), &walked, true), qPrintable(walked.join(' ')));

    // Enter on a tab shows it; the section headers and the open lessons follow it.
    QVERIFY(s.tabTo(QStringLiteral("courseTabCurriculum")));
    s.press(Qt::Key_Enter);
    QVERIFY(Fixture::waitFor([&] { return s.item("courseTabBar")->property("currentIndex").toInt() == 1; }));
    // Cleared, because the comparison below needs the names of this walk alone.
    walked.clear();
    QVERIFY2(s.tabTo(QStringLiteral("curriculumSectionHead1"), &walked), qPrintable(walked.join(' ')));
    // An exact match this time: lessonRow502 is locked and has to be skipped, so Tab goes from 501
    // straight to the next header.
    QCOMPARE(walked.mid(walked.indexOf(QStringLiteral("curriculumSectionHead0"))),
             (QStringList{"curriculumSectionHead0", "lessonRow501", "curriculumSectionHead1"}));
    // The focus alone must not open the section; the key press does.
    QVERIFY(!s.item("lessonRow503"));
    s.press(Qt::Key_Return);
    QVERIFY(Fixture::waitFor([&] { return s.item("lessonRow503"); }));
    s.shoot(QStringLiteral("course_keys_section") + suffix);
    // A preview lesson opens by Return.
    QVERIFY(s.tabTo(QStringLiteral("lessonRow501"), nullptr, true));
    s.press(Qt::Key_Return);
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/lesson"); }));
    // The result is checked, as the rest of the walk needs the course screen on top again.
    QVERIFY(f.router->back());

    // The instructor tab and its row.
    QVERIFY(s.tabTo(QStringLiteral("courseTabInstructor"), nullptr, true));
    s.press(Qt::Key_Return);
    // The index is 3 because this course is shown in selling mode, with all four tabs.
    QVERIFY(Fixture::waitFor([&] { return s.item("courseTabBar")->property("currentIndex").toInt() == 3; }));
    QVERIFY(s.tabTo(QStringLiteral("instructorViewProfile")));
    s.press(Qt::Key_Return);
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/instructors/detail"); }));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// A toast never covers the action bar at the bottom of the screen.
void TestCourseScreens::toastStandsAboveTheActionBar()
{
    Fixture f;
    auto *c = f.openLoaded(curriculumCourse());
    QVERIFY(c);
    Screen s(c);
    QVERIFY(s.page);
    QQuickItem *bar = s.item("courseActionBar");
    // A bar without height would let any toast pass, so its size is checked first.
    QVERIFY(bar && bar->isVisible() && bar->height() > 0);
    f.overlays->showToast(QStringLiteral("Added to your wishlist"));
    QQuickItem *toast = nullptr;
    // The lambda also stores the toast it finds, for the measuring below.
    QVERIFY(Fixture::waitFor([&] { return (toast = s.item("overlayToast")) && toast->isVisible(); }));
    // Both edges are taken in scene coordinates, as the toast and the bar have different parents.
    const qreal toastBottom = toast->mapToScene(QPointF(0, toast->height())).y();
    const qreal barTop = bar->mapToScene(QPointF(0, 0)).y();
    QVERIFY2(toastBottom <= barTop,
             qPrintable(QStringLiteral("toast ends at %1, bar starts at %2").arg(toastBottom).arg(barTop)));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestCourseScreens::looks_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("academy");
    // Two modes, two languages and two themes make eight rows, named like "ar light" or "en dark
    // academy".
    for (const bool academy : {false, true})
        for (const char *language : {"ar", "en"})
            for (const char *theme : {"light", "dark"})
                QTest::addRow("%s %s%s", language, theme, academy ? " academy" : "") << language << theme << academy;
}

// Each tab and the question sheet, in both directions and themes.
void TestCourseScreens::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    QFETCH(bool, academy);
    Fixture f(false, sellingConfig(academy));
    auto *settings = kp::ServiceRegistry::put(new kp::SettingsService(f.storage));
    // The locale is set in the settings and in the translation table, so both agree on the
    // language before the page is built.
    kp::test::await(settings->setLocale(language));
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    // One course gathers the data of the other builders, so that every tab has something to show.
    Json course = reviewsCourse(3);
    const Json curriculum = curriculumCourse();
    course["sections"] = curriculum["sections"];
    course["quizzes"] = curriculum["quizzes"];
    course["instructors"] = teamCourse()["instructors"];
    course["outcomes"] = Json::array({"Record entries", "Prepare a trial balance"});
    course["faqs"] = Json::array({Json{{"question", "Certificate?"}, {"answer", "Yes."}}});
    course["membership_plans"] = Json::array({Json{{"id", 1}, {"name", "Annual"}}});
    course["preview_embed_url"] = "https://player.example/embed/1";
    auto *c = f.openShown(course);
    QVERIFY(c);
    Screen s(c, {1000, 800});
    QVERIFY(s.page);
    const QString suffix = QLatin1Char('_') + language + QLatin1Char('_') + theme;
    // Academy mode has only two tabs and no price, so two pictures are taken and the row ends
    // here.
    if (academy) {
        s.shoot(QStringLiteral("course_academy_top") + suffix);
        s.tab(1);
        s.reveal(s.item("courseTabBodies"));
        s.shoot(QStringLiteral("course_academy_tab1") + suffix);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        return;
    }
    s.shoot(QStringLiteral("course_top") + suffix);
    for (int tab = 0; tab < 4; ++tab) {
        s.tab(tab);
        // Scrolls the tab's content into view, so the pictures differ by tab and not just by the
        // underline.
        s.reveal(s.item("courseTabBodies"));
        s.shoot(QStringLiteral("course_tab%1").arg(tab) + suffix);
    }
    s.tab(0);
    // The loop left the page scrolled down; the preview button is at the top.
    s.item("courseScroll")->setProperty("contentY", 0);
    s.click(s.item("coursePreviewButton"));
    // A QML popup is a QObject but not a QQuickItem, so it is looked up among the page's object
    // children and not among the visual items.
    QObject *preview = s.page->findChild<QObject *>(QStringLiteral("coursePreviewDialog"));
    QVERIFY(preview);
    // `opened` turns true only when the opening transition has finished, so the picture does not
    // catch the dialog halfway.
    QVERIFY(Fixture::waitFor([&] { return preview->property("opened").toBool(); }));
    s.shoot(QStringLiteral("course_preview") + suffix);
    QMetaObject::invokeMethod(preview, "close");
    // Waits until the dialog is gone, as one still closing could take the click meant for the ask
    // button.
    QVERIFY(Fixture::waitFor([&] { return !preview->property("visible").toBool(); }));
    s.click(s.item("courseAskButton"));
    QVERIFY(Fixture::waitFor([&] { return s.sheetOpen(); }));
    s.shoot(QStringLiteral("course_question") + suffix);
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// The Q_OBJECT class is declared in a .cpp, so its moc file has to be included at the end.
QTEST_MAIN(TestCourseScreens)
#include "tst_course_screens.moc"
