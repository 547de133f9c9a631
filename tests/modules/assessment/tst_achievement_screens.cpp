// The certificates, achievements and leaderboard screens in a real window
// with their controllers over the fake academy: the certificate cards and
// their buttons, the badges by group or in the flat list, a tile's details
// sheet, the podium's order and the learner's own row. QML warnings fail the
// test. With KP_SHOT_DIR set, each screen is also saved in Arabic and
// English, light and dark.
#include "achievements_fixture.h"
#include "support/held_replies.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "framework/translation_table.h"
#include "modules/assessment/badge_rules.h"

#include <QQuickItem>
#include <QtTest>

using namespace achievements_test;

namespace {

using kp::test::findItem;

// Builds the real QML pages over live controllers, reads their items by name and clicks them. A
// test scripts the fake server, opens a route for the controller, then constructs a Screen with
// the page's file and that controller. Screen adds lookups to the harness that tolerate a missing
// item, so a wrong name becomes a failed check and not a crash. Clicks go back through the
// controller to the fixture's router, sharer, launcher and overlays, where their effect is
// checked. Language and theme are singletons set before a page is built, and init() calls
// resetLook() ahead of each test.
class Screen : public kp::test::ScreenHarness {
public:
    // The width matters to the layout checks: at 900 the badge tiles stand three in a row. Tests
    // that need more of the achievements page in view pass a greater height.
    Screen(const QString &file, QObject *controller, QSize size = {900, 1600}) : ScreenHarness(file, controller, size)
    {}

    // Searches the whole page and gives null when there is no such item, which tests also use to
    // prove that a delegate was not created.
    QQuickItem *at(const QString &name) { return findItem(page, name); }
    // Searches inside one card or row, since names such as tileName or leaderRank repeat in each.
    // A null container gives null, so nested lookups need no check between them.
    QQuickItem *at(QQuickItem *in, const QString &name) { return in ? findItem(in, name) : nullptr; }
    QString text(QQuickItem *in, const QString &name)
    {
        QQuickItem *i = at(in, name);
        // A missing item yields a text naming it, so a failed QCOMPARE says which item was not
        // found.
        return i ? i->property("text").toString() : QStringLiteral("(missing %1)").arg(name);
    }
    // False for a hidden item and for one that does not exist; where the difference matters, test
    // at() as well. isVisible() also counts hidden parents.
    bool visible(QQuickItem *in, const QString &name)
    {
        QQuickItem *i = at(in, name);
        return i && i->isVisible();
    }
};

// The fixture's three certificates: one full, one without a course map or
// date, one without its profile link.
Json certificates()
{
    Json noCourse = certificate(2, "KP-2");
    noCourse.erase("course");
    noCourse.erase("issued_at");
    Json noLinkedIn = certificate(3, "KP-3");
    noLinkedIn.erase("linkedin_url");
    // The order fixes the names the tests use: certificate-0 is complete, certificate-1 lacks
    // course and date, certificate-2 lacks the profile link.
    return Json::array({certificate(1, "KP-104-0001"), noCourse, noLinkedIn});
}

// The leaderboard with two learners sharing the first place, one without a
// user, and the learner's own row.
Json leaderboard()
{
    Json data = board(6, Json{{"points", 940}});
    data["leaders"][1]["rank"] = 1;
    data["leaders"][3]["user"] = nullptr;
    // This mark is what keeps the line with the learner's own 940 points away;
    // leaderboardOwnPointsLine() switches it off again to bring the line back.
    data["leaders"][5]["is_me"] = true;
    return data;
}

} // namespace

class TestAchievementScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // Runs before every test and data row, because several of them switch the language or the
    // theme, and those settings outlive the page.
    void init() { kp::test::resetLook(); }

    void certificateCards()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/certificates", Reply::ok(certificates()));
        // Only certificate 1 has its HTML scripted, as it is the one whose View button is clicked.
        f.server().on("GET", "/api/v1/certificates/1/html", Reply::text("<html>One</html>", 200, "text/html"));
        kp::test::holdReplies(f.server());
        auto *c = f.open<kp::CertificatesController>(QStringLiteral("/certificates"));
        Screen s(QStringLiteral("assessment/CertificatesPage.qml"), c);
        QQuickItem *first = s.at(QStringLiteral("certificate-0"));
        QQuickItem *second = s.at(QStringLiteral("certificate-1"));
        QQuickItem *third = s.at(QStringLiteral("certificate-2"));
        QVERIFY(first && second && third);
        QCOMPARE(s.text(first, QStringLiteral("certificateCourse")), QStringLiteral("Cost Accounting"));
        QCOMPARE(s.text(first, QStringLiteral("certificateNumber")), QStringLiteral("KP-104-0001 · Nov 2, 2026"));
        // The card falls back to "Course" for a missing course, while the share text below keeps
        // the empty quotes: the fallback belongs to the screen, not to the data.
        QCOMPARE(s.text(second, QStringLiteral("certificateCourse")), QStringLiteral("Course"));
        // Without a date the separator stays, so the line ends in a dot and a space.
        QCOMPARE(s.text(second, QStringLiteral("certificateNumber")), QStringLiteral("KP-2 · "));
        QVERIFY(s.visible(first, QStringLiteral("certificateLinkedIn")));
        QVERIFY(!s.visible(third, QStringLiteral("certificateLinkedIn")));
        // Clicked on the second card, so a button that passed the wrong row would share another
        // certificate's text.
        s.click(s.at(second, QStringLiteral("certificateShare")));
        QCOMPARE(f.sharer->shared,
                 QStringList{"I earned a certificate for \"\"! Verify: https://academy.example/verify/KP-2"});
        s.click(s.at(first, QStringLiteral("certificateLinkedIn")));
        QCOMPARE(f.launcher->asked, QStringList{"https://www.linkedin.com/profile/add?certId=KP-104-0001"});
        // View comes last because it moves the router to the web view. It needs the wait, since
        // the HTML is fetched before the route changes.
        s.click(s.at(first, QStringLiteral("certificateView")));
        QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/webview"); }));
        QCOMPARE(f.router->currentArguments().toMap().value("title").toString(),
                 QStringLiteral("Certificate KP-104-0001"));
        // Checked after the clicks, so that trouble raised by the buttons counts too, not only
        // what loading the page brought up.
        QCOMPARE(s.looseTexts(), QStringList());
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // An empty list is a valid reply: the empty view takes the place of the list and the two are
    // never shown together.
    void noCertificates()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/certificates", Reply::ok(Json::array()));
        kp::test::holdReplies(f.server());
        auto *c = f.open<kp::CertificatesController>(QStringLiteral("/certificates"));
        Screen s(QStringLiteral("assessment/CertificatesPage.qml"), c);
        QVERIFY(s.visible(s.page, QStringLiteral("certificatesEmpty")));
        QVERIFY(!s.visible(s.page, QStringLiteral("certificateList")));
    }

    void achievementsByGroup()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/achievements", Reply::ok(fixture("achievements.json")));
        kp::test::holdReplies(f.server());
        auto *c = f.open<kp::AchievementsController>(QStringLiteral("/achievements"));
        Screen s(QStringLiteral("assessment/AchievementsPage.qml"), c, {900, 2200});
        QCOMPARE(s.text(s.page, QStringLiteral("achievementsPoints")), QStringLiteral("1,240 points"));
        QCOMPARE(s.text(s.at(QStringLiteral("statBadges")), QStringLiteral("statValue")), QStringLiteral("2/5"));
        QCOMPARE(s.text(s.at(QStringLiteral("statDays")), QStringLiteral("statValue")), QStringLiteral("1,234"));
        QQuickItem *learning = s.at(QStringLiteral("badgeGroup-0"));
        QQuickItem *streaks = s.at(QStringLiteral("badgeGroup-1"));
        // The third group came without badges, so no delegate exists for it; the absence is tested
        // with at(), not by visibility.
        QVERIFY(learning && streaks && !s.at(QStringLiteral("badgeGroup-2")));
        QCOMPARE(s.text(learning, QStringLiteral("groupTitle")), QStringLiteral("Learning path"));
        QCOMPARE(s.text(learning, QStringLiteral("groupCount")), QStringLiteral("2/3"));
        QCOMPARE(s.text(streaks, QStringLiteral("groupTitle")), QStringLiteral("Streaks"));
        QVERIFY(!s.visible(s.page, QStringLiteral("flatBadges")));
        // Badge 90 is sent in the flat list alone. While the groups have badges it must not be
        // created anywhere on the page.
        QVERIFY(!s.at(QStringLiteral("badgeTile-90")));
        // Each tile's last line by its state.
        QQuickItem *earned = s.at(QStringLiteral("badgeTile-1"));
        // The name contains angle brackets and must come through unchanged, with nothing stripped
        // or escaped.
        QCOMPARE(s.text(earned, QStringLiteral("tileName")), QStringLiteral("First <Step>"));
        QVERIFY(s.visible(earned, QStringLiteral("tileEarned")));
        QCOMPARE(s.text(earned, QStringLiteral("tileEarned")), QStringLiteral("Earned Mar 4, 2026"));
        // Earned but without a date: the tile falls back to the badge's points, while the details
        // sheet for the same badge says just "Earned".
        QCOMPARE(s.text(s.at(QStringLiteral("badgeTile-2")), QStringLiteral("tileEarned")), QStringLiteral("+15 pts"));
        QQuickItem *progress = s.at(QStringLiteral("badgeTile-3"));
        QVERIFY(s.visible(progress, QStringLiteral("tileProgress")));
        QVERIFY(!s.visible(progress, QStringLiteral("tileCondition")));
        QCOMPARE(s.text(progress, QStringLiteral("progressText")), QStringLiteral("18 / 50 lessons"));
        // A target of 0 gives no share to draw, so the tile shows its condition instead of a bar.
        // Its details sheet does show the progress part.
        QQuickItem *targetZero = s.at(QStringLiteral("badgeTile-4"));
        QVERIFY(s.visible(targetZero, QStringLiteral("tileCondition")));
        QCOMPARE(s.text(targetZero, QStringLiteral("tileCondition")), QStringLiteral("7 login streak"));
        QVERIFY(s.visible(targetZero, QStringLiteral("tileTier")));
        QVERIFY(!s.visible(s.at(QStringLiteral("badgeTile-5")), QStringLiteral("tileTier"))); // no tier label
        // The next badge, drawn earned, still shows its progress bar.
        QQuickItem *next = s.at(QStringLiteral("nextBadge"));
        QVERIFY(next && next->isVisible());
        QVERIFY(s.at(next, QStringLiteral("nextMedal"))->property("earned").toBool());
        QVERIFY(s.visible(next, QStringLiteral("nextProgress")));
        // Three in a row at this width, 178 high, 10 apart.
        QQuickItem *a = s.at(QStringLiteral("badgeTile-1"));
        QQuickItem *b = s.at(QStringLiteral("badgeTile-2"));
        QCOMPARE(a->height(), 178.0);
        QCOMPARE(a->y(), b->y());
        // The step from one tile to the next is its width plus the gap of 10. qAbs() leaves the
        // direction open, and the equal y above shows that both stand in one row.
        QCOMPARE(qAbs(b->x() - a->x()), a->width() + 10);
        QVERIFY(!s.visible(s.page, QStringLiteral("achievementsNoBadges")));
        QCOMPARE(s.text(s.at(QStringLiteral("recent-1")), QStringLiteral("recentTitle")), QStringLiteral("Points"));
        // An entry without a figure hides its points label instead of leaving it empty.
        QVERIFY(!s.visible(s.at(QStringLiteral("recent-2")), QStringLiteral("recentPoints")));
        QCOMPARE(s.looseTexts(), QStringList());
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        // The app bar's action leads to the board.
        f.server().on("GET", "/api/v1/leaderboard", Reply::ok(board(3)));
        // The click stands at the end because it leaves this route. The board's reply has to be
        // scripted before it, as opening the route asks for it.
        s.click(s.at(QStringLiteral("achievementsLeaderboard")));
        QCOMPARE(f.router->currentPath(), QStringLiteral("/leaderboard"));
    }

    // Groups that are present but all empty count as no groups: the flat list takes over, and
    // badge 90, absent from the grouped page, now has its tile.
    void flatListWhenGroupsArriveEmpty()
    {
        Fixture f;
        Json record = fixture("achievements.json");
        for (Json &group : record["groups"])
            group["badges"] = Json::array();
        // With no recent points the whole section goes, not just its rows.
        record.erase("recent_points");
        f.server().on("GET", "/api/v1/achievements", Reply::ok(record));
        kp::test::holdReplies(f.server());
        auto *c = f.open<kp::AchievementsController>(QStringLiteral("/achievements"));
        Screen s(QStringLiteral("assessment/AchievementsPage.qml"), c);
        QVERIFY(!s.at(QStringLiteral("badgeGroup-0")));
        QVERIFY(s.visible(s.page, QStringLiteral("flatTitle")));
        QCOMPARE(s.text(s.page, QStringLiteral("flatTitle")), QStringLiteral("Badges"));
        QVERIFY(s.at(QStringLiteral("badgeTile-90")) && s.at(QStringLiteral("badgeTile-90"))->isVisible());
        QVERIFY(!s.visible(s.page, QStringLiteral("achievementsNoBadges")));
        QVERIFY(!s.visible(s.page, QStringLiteral("recentActivity")));
    }

    void noBadgesAtAll()
    {
        Fixture f;
        Json record = fixture("achievements.json");
        record.erase("groups");
        record.erase("badges");
        // The next badge has its own key and its own card, so it must be removed separately from
        // the two lists.
        record.erase("next_badge");
        f.server().on("GET", "/api/v1/achievements", Reply::ok(record));
        kp::test::holdReplies(f.server());
        auto *c = f.open<kp::AchievementsController>(QStringLiteral("/achievements"));
        Screen s(QStringLiteral("assessment/AchievementsPage.qml"), c);
        QVERIFY(s.visible(s.page, QStringLiteral("achievementsNoBadges")));
        // The totals follow the lists: the same record gives 2/5 with its groups and 0/0 once they
        // are gone.
        QCOMPARE(s.text(s.at(QStringLiteral("statBadges")), QStringLiteral("statValue")), QStringLiteral("0/0"));
        QVERIFY(!s.visible(s.page, QStringLiteral("nextBadge")));
        // Recent activity does not depend on badges and has to stay when there are none.
        QVERIFY(s.visible(s.page, QStringLiteral("recentActivity")));
    }

    // Each row names the item to click and what the sheet should then show. An unearned badge has
    // an empty label that is not compared, as the sheet hides that part.
    void tileOpensItsDetailsSheet_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("earnedBadge");
        QTest::addColumn<bool>("progressBar");
        QTest::addColumn<QString>("earnedLabel");
        QTest::newRow("earned") << "badgeTile-1"
                                << "First <Step>" << true << false << "Earned Mar 4, 2026";
        QTest::newRow("earned, no date") << "badgeTile-2"
                                         << "Early member" << true << false << "Earned";
        QTest::newRow("progress") << "badgeTile-3"
                                  << "Fifty lessons" << false << true << "";
        // The same badge whose tile shows a condition rather than a bar; in the sheet the progress
        // part is expected all the same.
        QTest::newRow("target 0") << "badgeTile-4"
                                  << "Week on a roll" << false << true << "";
        QTest::newRow("no progress") << "badgeTile-5"
                                     << "Legend" << false << false << "";
        // The card of the next badge draws its medal as earned, yet its sheet must present the
        // badge as not earned, with progress, just as the tile of the same name does.
        QTest::newRow("next badge") << "nextBadge"
                                    << "Week on a roll" << false << true << "";
    }
    void tileOpensItsDetailsSheet()
    {
        QFETCH(QString, tile);
        QFETCH(QString, name);
        QFETCH(bool, earnedBadge);
        QFETCH(bool, progressBar);
        QFETCH(QString, earnedLabel);
        Fixture f;
        f.server().on("GET", "/api/v1/achievements", Reply::ok(fixture("achievements.json")));
        kp::test::holdReplies(f.server());
        auto *c = f.open<kp::AchievementsController>(QStringLiteral("/achievements"));
        Screen s(QStringLiteral("assessment/AchievementsPage.qml"), c, {900, 2200});
        s.click(s.at(tile));
        QVERIFY(s.popupIs(QStringLiteral("overlaySheet"), true));
        // Fetched through shown() because at() searches the page only, and the sheet is not looked
        // for there.
        QQuickItem *sheet = s.shown(QStringLiteral("badgeSheet"));
        QVERIFY(sheet);
        QCOMPARE(s.text(sheet, QStringLiteral("sheetName")), name);
        QCOMPARE(s.at(sheet, QStringLiteral("sheetMedal"))->property("size").toReal(), 88.0);
        QCOMPARE(s.visible(sheet, QStringLiteral("sheetEarned")), earnedBadge);
        // The label is read only for earned badges; for the others the item need not exist, and
        // reading a property through null would crash.
        if (earnedBadge)
            QCOMPARE(s.at(sheet, QStringLiteral("sheetEarned"))->property("label").toString(), earnedLabel);
        QCOMPARE(s.visible(sheet, QStringLiteral("sheetProgress")), progressBar);
        QCOMPARE(s.looseTexts(), QStringList());
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        // Closed through the overlays by the id of the open modal, the way the app would do it;
        // the popup has to follow and disappear.
        f.overlays->dismiss(f.overlays->modal().value("id").toInt());
        QVERIFY(s.popupIs(QStringLiteral("overlaySheet"), false));
    }

    // Names count places from the left, not rows: podium-0 is the board's second entry, podium-1
    // the first and podium-2 the third.
    void leaderboardPodiumAndRows()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/leaderboard", Reply::ok(leaderboard()));
        kp::test::holdReplies(f.server());
        auto *c = f.open<kp::LeaderboardController>(QStringLiteral("/leaderboard"));
        Screen s(QStringLiteral("assessment/LeaderboardPage.qml"), c);
        // Reading order: the second entry, the first, the third; both of rank 1 ringed amber.
        QQuickItem *left = s.at(QStringLiteral("podium-0"));
        QQuickItem *middle = s.at(QStringLiteral("podium-1"));
        QQuickItem *right = s.at(QStringLiteral("podium-2"));
        QVERIFY(left && middle && right);
        QCOMPARE(s.text(left, QStringLiteral("podiumName")), QStringLiteral("Learner"));
        // Pillar heights go by place: the left one stands at 105, below the middle one's 130,
        // although both learners are rank 1.
        QCOMPARE(s.at(left, QStringLiteral("podiumPillar"))->height(), 105.0);
        QCOMPARE(s.at(middle, QStringLiteral("podiumPillar"))->height(), 130.0);
        QCOMPARE(s.at(right, QStringLiteral("podiumPillar"))->height(), 90.0);
        QCOMPARE(s.at(left, QStringLiteral("podiumAvatar"))->property("size").toReal(), 60.0);
        QCOMPARE(s.at(right, QStringLiteral("podiumAvatar"))->property("size").toReal(), 48.0);
        // The ring goes by rank, not place, so the second entry has the colour of a first place.
        // The border is a grouped property, an object of its own, hence the step through QObject.
        QCOMPARE(s.at(left, QStringLiteral("podiumRing"))->property("border").value<QObject *>()->property("color"),
                 QVariant(QColor(0xFFF59E0Bu)));
        QVERIFY(left->x() < middle->x() && middle->x() < right->x());
        QCOMPARE(s.text(middle, QStringLiteral("podiumPoints")), QStringLiteral("990 pts"));
        // The rows: the podium's three included, "Learner" for no user, the learner's own row marked.
        QVERIFY(s.at(QStringLiteral("leader-5")) && !s.at(QStringLiteral("leader-6")));
        QCOMPARE(s.text(s.at(QStringLiteral("leader-3")), QStringLiteral("leaderName")), QStringLiteral("Learner"));
        // Rank colours are compared with one another and not with fixed values, which keeps the
        // check valid if the theme's colours change.
        const auto rankColour = [&](int row) {
            return s.at(s.at(QStringLiteral("leader-%1").arg(row)), QStringLiteral("leaderRank"))
                ->property("color")
                .value<QColor>();
        };
        QCOMPARE(rankColour(2), rankColour(0));  // rank 3 amber like rank 1
        QVERIFY(rankColour(3) != rankColour(0)); // rank 4 muted
        QQuickItem *mine = s.at(QStringLiteral("leader-5"));
        QVERIFY(s.visible(mine, QStringLiteral("leaderTint")));
        QVERIFY(s.visible(mine, QStringLiteral("leaderYou")));
        QVERIFY(!s.visible(s.at(QStringLiteral("leader-0")), QStringLiteral("leaderTint")));
        QCOMPARE(s.text(mine, QStringLiteral("leaderRank")), QStringLiteral("#6"));
        // The learner is already in the rows, so the separate line with their points would say the
        // same twice.
        QVERIFY(!s.visible(s.page, QStringLiteral("leaderboardOwnPoints")));
        QCOMPARE(s.looseTexts(), QStringList());
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // The language is set before the page is built, so the page comes up mirrored from the start.
    void leaderboardRightToLeft()
    {
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("ar"));
        Fixture f;
        f.server().on("GET", "/api/v1/leaderboard", Reply::ok(leaderboard()));
        kp::test::holdReplies(f.server());
        auto *c = f.open<kp::LeaderboardController>(QStringLiteral("/leaderboard"));
        Screen s(QStringLiteral("assessment/LeaderboardPage.qml"), c);
        QQuickItem *second = s.at(QStringLiteral("podium-0"));
        QQuickItem *first = s.at(QStringLiteral("podium-1"));
        QVERIFY(second && first);
        // The second place comes first in reading order: on the right.
        QVERIFY(second->mapToScene({}).x() > first->mapToScene({}).x());
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    void leaderboardOwnPointsLine()
    {
        Fixture f;
        Json data = leaderboard();
        // The reply still has "me" with 940 points but no row marked as the learner's, which is
        // the one case where the line is due. The "top 50" in its text is fixed wording: this
        // board has six rows.
        data["leaders"][5]["is_me"] = false;
        f.server().on("GET", "/api/v1/leaderboard", Reply::ok(data));
        kp::test::holdReplies(f.server());
        auto *c = f.open<kp::LeaderboardController>(QStringLiteral("/leaderboard"));
        Screen s(QStringLiteral("assessment/LeaderboardPage.qml"), c);
        QVERIFY(s.visible(s.page, QStringLiteral("leaderboardOwnPoints")));
        QCOMPARE(s.text(s.page, QStringLiteral("leaderboardOwnPoints")),
                 QStringLiteral("You have 940 points — keep learning to enter the top 50!"));
    }

    // Every tier's medal, earned and locked.
    void medals_data() { kp::test::addLookRows(); }
    // Nine tiers, each earned and then locked, give 18 badges with ids 100 to 117. Even positions
    // are earned: position 4 is the earned gold, tile 104, and position 5 the locked gold, tile
    // 105.
    void medals()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        kp::TranslationTable::instance()->setLanguage(language);
        kp::AppTheme::instance()->setMode(theme);
        Fixture f;
        Json badges = Json::array();
        int id = 100;
        for (const char *tier :
             {"bronze", "silver", "gold", "platinum", "diamond", "master", "grandmaster", "legend", "other"})
            for (bool earned : {true, false})
                badges.push_back({{"id", id++},
                                  {"name", tier},
                                  {"icon", "bi-award"},
                                  {"tier", tier},
                                  {"tier_label", tier},
                                  {"earned", earned},
                                  {"points", 10},
                                  {"condition_value", 3}});
        // Sent as a flat list without groups, so the page shows all the tiles in one run and in
        // the order built here.
        f.server().on("GET", "/api/v1/achievements", Reply::ok(Json{{"points", 0}, {"badges", badges}}));
        auto *c = f.open<kp::AchievementsController>(QStringLiteral("/achievements"));
        QVERIFY(Fixture::waitFor([&] { return c->hasRecord(); }));
        Screen s(QStringLiteral("assessment/AchievementsPage.qml"), c, {1000, 1300});
        // Earned: the tier's pair; locked: the theme's grey, whatever the tier.
        const bool dark = theme == QLatin1String("dark");
        for (int i = 0; i < int(badges.size()); ++i) {
            const Json &badge = badges[i];
            QQuickItem *medal = s.at(s.at(QStringLiteral("badgeTile-%1").arg(100 + i)), QStringLiteral("tileMedal"));
            QVERIFY(medal);
            const auto tier = QString::fromStdString(badge["tier"].get<std::string>());
            const QColor top = medal->property("fillTop").value<QColor>();
            const QColor bottom = medal->property("fillBottom").value<QColor>();
            if (badge["earned"].get<bool>()) {
                // The expected pair comes from badgeTierColors() itself, so this proves that the
                // medal uses the tier's colours, not what those colours are.
                QCOMPARE(top, kp::badgeTierColors(tier).light);
                QCOMPARE(bottom, kp::badgeTierColors(tier).dark);
            } else {
                // The locked pair depends on the theme alone; a locked gold and a locked bronze
                // must look the same.
                QCOMPARE(top, QColor(dark ? 0xFF475569u : 0xFFE2E8F0u));
                QCOMPARE(bottom, QColor(dark ? 0xFF1E293Bu : 0xFF94A3B8u));
            }
            // Shadow and lock exclude each other: an earned medal has the shadow, a locked one the
            // lock.
            QCOMPARE(s.visible(medal, QStringLiteral("medalShadow")), badge["earned"].get<bool>());
            QCOMPARE(s.visible(medal, QStringLiteral("medalLock")), !badge["earned"].get<bool>());
        }
        // Saved before the warnings are checked, so a picture is there to look at even when the
        // test then fails on a warning.
        s.shoot(QStringLiteral("medals_%1_%2").arg(language, theme));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    void looks_data() { kp::test::addLookRows(); }
    // The three pages are opened one after another over one Fixture. Each block ends the life of
    // its Screen before the next route opens, so windows do not pile up and each page answers for
    // its own warnings.
    void looks()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        kp::TranslationTable::instance()->setLanguage(language);
        kp::AppTheme::instance()->setMode(theme);
        Fixture f;
        f.server().on("GET", "/api/v1/certificates", Reply::ok(certificates()));
        f.server().on("GET", "/api/v1/achievements", Reply::ok(fixture("achievements.json")));
        f.server().on("GET", "/api/v1/leaderboard", Reply::ok(leaderboard()));
        {
            auto *c = f.open<kp::CertificatesController>(QStringLiteral("/certificates"));
            // Without this wait the saved picture could show the page still loading.
            QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
            Screen s(QStringLiteral("assessment/CertificatesPage.qml"), c, {800, 1000});
            s.shoot(QStringLiteral("certificates_%1_%2").arg(language, theme));
            QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        }
        {
            auto *c = f.open<kp::AchievementsController>(QStringLiteral("/achievements"));
            QVERIFY(Fixture::waitFor([&] { return c->hasRecord(); }));
            Screen s(QStringLiteral("assessment/AchievementsPage.qml"), c, {800, 1900});
            s.shoot(QStringLiteral("achievements_%1_%2").arg(language, theme));
            // Badge 3 is unearned with progress under way, so the saved sheet includes the
            // progress bar.
            s.click(s.at(QStringLiteral("badgeTile-3")));
            QVERIFY(s.popupIs(QStringLiteral("overlaySheet"), true));
            // Being open is not enough for a picture: the sheet must also have settled, or the
            // image could catch it on its way in.
            QVERIFY(s.settled(QStringLiteral("badgeSheet")));
            s.shoot(QStringLiteral("badge_sheet_%1_%2").arg(language, theme));
            // Closed before the warnings are read, so that warnings raised by closing the sheet
            // count as well.
            f.overlays->dismiss(f.overlays->modal().value("id").toInt());
            QVERIFY(s.popupIs(QStringLiteral("overlaySheet"), false));
            QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        }
        {
            auto *c = f.open<kp::LeaderboardController>(QStringLiteral("/leaderboard"));
            QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
            Screen s(QStringLiteral("assessment/LeaderboardPage.qml"), c, {800, 1000});
            s.shoot(QStringLiteral("leaderboard_%1_%2").arg(language, theme));
            QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        }
    }
};

// As the class with Q_OBJECT lives in this .cpp, its moc file is included below, after the
// declaration it refers to.
QTEST_MAIN(TestAchievementScreens)
#include "tst_achievement_screens.moc"
