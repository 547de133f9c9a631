// Memberships over the fake academy: a plan put in the cart on the way to
// checkout, the current plan that cannot be chosen again, the automatic
// renewal shown at once and put back on a refusal, the renewal page and the
// reload after it, and the card's pieces by the membership's state.
#include "payment_fixture.h"

#include "modules/commerce/membership_controller.h"
#include "support/model_checks.h"
#include "support/screen_harness.h"

using namespace payment_test;
using Screen = kp::test::ScreenHarness;

namespace {

// The name is built from the slug, so "monthly" is chosen by a button reading "Choose Plan
// monthly". The count of 0 courses, without all courses, is on purpose: the card must still print
// it as a line.
Json plan(qint64 id, const char *slug, bool featured = false)
{
    return Json{{"id", id},
                {"name", std::string("Plan ") + slug},
                {"slug", slug},
                {"price", {{"amount", 99}, {"formatted", "SAR 99.00"}}},
                {"cycle_label", "/ month"},
                {"all_courses", false},
                {"courses_count", 0},
                {"features", Json::array({"Certificates"})},
                {"is_featured", featured}};
}

// The base is a membership that renews by itself, is paid up and has an end date, a price and a
// renewal link. Each test states just what differs from it.
Json membership(Json overrides = Json::object())
{
    Json m = {{"id", 7},
              {"plan", {{"id", 2}, {"name", "Yearly"}, {"slug", "yearly"}}},
              {"ends_at", "2027-06-30T00:00:00Z"},
              {"auto_renew", true},
              {"can_auto_renew", true},
              {"renewal_method", "balance"},
              {"renewal_price", 9.5},
              {"renewal_currency", "USD"},
              {"past_due", false},
              {"renew_url", "https://academy.example/renew"}};
    // An override replaces the whole value under its key: a null stays as an explicit null and
    // does not remove the key, and a new plan would not be merged with the old one.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        m[it.key()] = it.value();
    return m;
}

// Gives both membership screens a server with two plans and one running membership. A test that
// needs another answer registers it again on the same path, before the load that should see it.
struct MembershipFixture : Fixture {
    MembershipFixture()
    {
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/membership"), none, &kp::makeMembershipController);
        router->addRoute(QStringLiteral("/membership/mine"), none, &kp::makeMyMembershipController);
        router->addRoute(QStringLiteral("/webview"), none);
        router->addRoute(QStringLiteral("/login"), none);
        // Plan 2 is the current one and comes without an end date, which the tests read as an
        // invalid date and as "Lifetime access". In the list it has index 1, and it is the
        // featured plan.
        server().on("GET", "/api/v1/membership-plans",
                    Reply::ok({{"plans", Json::array({plan(1, "monthly"), plan(2, "yearly", true)})},
                               {"current", {{"plan", {{"id", 2}, {"name", "Yearly"}}}}}}));
        server().on("GET", "/api/v1/membership", Reply::ok({{"membership", membership()}}));
    }
    template <typename C> C *open(const char *route)
    {
        // Starts each time from a history holding nothing but the shell, so a test can tell
        // exactly where going back leads.
        router->clearAndOpen(QStringLiteral("/shell"));
        router->open(QLatin1String(route));
        auto *c = qobject_cast<C *>(router->currentController());
        if (c)
            kp::test::checkModels(c);
        return c;
    }
    int count(const char *method, const QString &path) const { return int(net->server->requests(method, path).size()); }
};

} // namespace

// The controller tests await the run... methods to see a finished outcome, or hold the server and
// call the plain ones to see the state in between. The screen tests put a real page on the same
// controllers and look at its items by name.
class TestMembership : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    void choosingAPlanGoesToCheckout();
    void refusedChoiceStaysAndSaysWhy();
    void autoRenewShowsAtOnceAndRollsBack();
    void renewNowReloadsAfterThePage();
    void plansScreen();
    void cardPieces_data();
    void cardPieces();
    void noMembershipOffersThePlans();
};

void TestMembership::choosingAPlanGoesToCheckout()
{
    MembershipFixture f;
    f.server().on("POST", "/api/v1/cart/memberships/monthly", Reply::ok({{"items", Json::array()}}));
    auto *c = f.open<kp::MembershipController>("/membership");
    QVERIFY(c);
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(c->plans().size(), 2);
    // The id is handed out as a QVariant, so the expected value is wrapped from the same integer
    // type.
    QCOMPARE(c->currentPlanId(), QVariant(qint64(2)));
    QVERIFY(!c->currentEndsAt().isValid());
    // Without the hold the answer could come before the plan being chosen is looked at.
    f.server().hold();
    c->choose(0);
    QCOMPARE(c->choosing(), QStringLiteral("monthly"));
    QVERIFY(Fixture::waitFor([&] { return f.count("POST", "/api/v1/cart/memberships/monthly") == 1; }));
    f.server().release();
    // The move to checkout waits for the cart's answer, and by then the choice is no longer marked
    // as running.
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QStringLiteral("/checkout"); }));
    QVERIFY(c->choosing().isEmpty());
    // The changed cart makes the app ask for its bootstrap data once. That request may follow the
    // navigation, so it is waited for.
    QVERIFY(Fixture::waitFor([&] { return f.bootstraps() == 1; }));
}

void TestMembership::refusedChoiceStaysAndSaysWhy()
{
    MembershipFixture f;
    f.server().on(
        "POST", "/api/v1/cart/memberships/yearly",
        Reply::json(
            {{"success", false}, {"message", "Invalid"}, {"errors", {{"plan", {"You already hold this plan."}}}}},
            422));
    auto *c = f.open<kp::MembershipController>("/membership");
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    // The yearly plan is the current one, yet a direct call still sends it; the refusal comes from
    // the server, and the message of the field is shown in place of "Invalid".
    kp::test::await(c->runChoose(c->plans().at(1)));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/membership"));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("You already hold this plan."));
    QVERIFY(f.overlays->isToastError());
    QVERIFY(c->choosing().isEmpty());
}

void TestMembership::autoRenewShowsAtOnceAndRollsBack()
{
    MembershipFixture f;
    auto *c = f.open<kp::MyMembershipController>("/membership/mine");
    QVERIFY(c);
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    // The renewal has to start switched on, or the roll back below would prove nothing.
    QVERIFY(c->membership()->autoRenew);

    f.server().on("POST", "/api/v1/memberships/7/auto-renew",
                  Reply::json({{"success", false}, {"message", "Card declined."}}, 422));
    // While the answer is held the new value must already show; the refusal then puts the old one
    // back.
    f.server().hold();
    c->toggleAutoRenew(false);
    QVERIFY(!c->membership()->autoRenew);
    QVERIFY(c->isSaving());
    // Ignored while the first change is being saved. The single request counted below, with false
    // in its body, shows that this call was neither sent nor queued.
    c->toggleAutoRenew(true); // one change at a time
    QVERIFY(Fixture::waitFor([&] { return f.count("POST", "/api/v1/memberships/7/auto-renew") == 1; }));
    f.server().release();
    QVERIFY(Fixture::waitFor([&] { return !c->isSaving(); }));
    QVERIFY(c->membership()->autoRenew);
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Card declined."));
    QVERIFY(f.overlays->isToastError());
    QCOMPARE(f.count("POST", "/api/v1/memberships/7/auto-renew"), 1);
    QCOMPARE(f.net->server->requests("POST", "/api/v1/memberships/7/auto-renew").first().json(),
             (Json{{"enabled", false}}));

    // The server's word wins over what was sent.
    f.server().on("POST", "/api/v1/memberships/7/auto-renew",
                  Reply::ok({{"membership", membership({{"auto_renew", false}, {"past_due", true}})}}));
    // The answer also says past due, which the request never mentioned. Seeing it afterwards shows
    // that the whole membership is taken from the reply and not just the switch.
    kp::test::await(c->runToggleAutoRenew(false));
    QVERIFY(!c->membership()->autoRenew);
    QVERIFY(c->membership()->pastDue);
}

void TestMembership::renewNowReloadsAfterThePage()
{
    MembershipFixture f;
    f.server().on("GET", "/api/v1/membership", Reply::ok({{"membership", membership({{"auto_renew", false}})}}));
    auto *c = f.open<kp::MyMembershipController>("/membership/mine");
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    c->renewNow();
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QStringLiteral("/webview"); }));
    const QVariantMap page = f.router->current().arguments.toMap();
    QCOMPARE(page.value(QStringLiteral("url")).toString(), QStringLiteral("https://academy.example/renew"));
    QCOMPARE(page.value(QStringLiteral("title")).toString(), QStringLiteral("Renew membership"));
    // Opening the page does not reload by itself; the reload belongs to the return.
    QCOMPARE(f.count("GET", "/api/v1/membership"), 1);
    // The new answer must be in place before going back, as the return triggers the load. Its end
    // date has no time part and must be read all the same.
    f.server().on("GET", "/api/v1/membership", Reply::ok({{"membership", membership({{"ends_at", "2028-06-30"}})}}));
    f.router->back();
    // The server counts a request before its answer has arrived, so the end of the loading is
    // waited for as well.
    QVERIFY(Fixture::waitFor([&] { return f.count("GET", "/api/v1/membership") == 2 && !c->isLoading(); }));
    QVERIFY(Fixture::waitFor([&] { return c->membership()->endsAt->date().year() == 2028; }));
}

// The current plan reads "Current plan" and cannot be pressed; another plan
// spins while its choice runs, the current one stays as it was.
void TestMembership::plansScreen()
{
    MembershipFixture f;
    f.server().on("POST", "/api/v1/cart/memberships/monthly", Reply::ok({{"items", Json::array()}}));
    // Set before the screen opens, since opening it starts the first load.
    kp::test::holdReplies(f.server());
    auto *c = f.open<kp::MembershipController>("/membership");
    Screen s(QStringLiteral("commerce/MembershipPage.qml"), c);
    QVERIFY(s.page);
    QVERIFY(s.shows("membershipPlan1"));
    QVERIFY(s.shows("membershipCurrent"));
    QVERIFY(!s.shows("membershipEmpty"));
    QCOMPARE(s.item("membershipCurrentName")->property("text").toString(), QStringLiteral("Active: Yearly"));
    QCOMPARE(s.item("membershipCurrentEnds")->property("text").toString(), QStringLiteral("Lifetime access"));
    // Cards are numbered from 0 by their place in the list: 0 is the monthly plan, 1 the yearly
    // one.
    QQuickItem *current = kp::test::findItem(s.item("membershipPlan1"), "planChoose");
    QQuickItem *other = kp::test::findItem(s.item("membershipPlan0"), "planChoose");
    QCOMPARE(current->property("label").toString(), QStringLiteral("Current plan"));
    QVERIFY(!current->property("enabled").toBool());
    QCOMPARE(other->property("label").toString(), QStringLiteral("Choose Plan monthly"));
    QVERIFY(kp::test::findItem(s.item("membershipPlan1"), "planPopular")->isVisible());
    QVERIFY(!kp::test::findItem(s.item("membershipPlan0"), "planPopular")->isVisible());
    QCOMPARE(kp::test::findItem(s.item("membershipPlan0"), "planLine0")->property("modelData").toString(),
             QStringLiteral("0 courses included"));

    f.server().hold();
    s.click(other);
    QVERIFY(Fixture::waitFor([&] { return other->property("loading").toBool(); }));
    // The spinner belongs to the plan being chosen and not to the screen, so the other button must
    // not turn with it.
    QVERIFY(!current->property("loading").toBool());
    f.server().release();
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QStringLiteral("/checkout"); }));
    QVERIFY(s.warnings.isEmpty());
}

void TestMembership::cardPieces_data()
{
    QTest::addColumn<Json>("overrides");
    QTest::addColumn<bool>("renewNow");
    QTest::addColumn<bool>("pastDue");
    QTest::addColumn<bool>("autoSwitch");
    QTest::addColumn<bool>("methodLine");
    QTest::addColumn<QString>("method");
    // The price of 9.5 is written with two decimals, after its currency.
    QTest::newRow("auto renew, paid up") << Json::object() << false << false << true << true
                                         << "Renews from your balance if it covers USD 9.50";
    // Differs from the row above by the one flag, which brings up both the notice and the renew
    // button although the renewal is automatic.
    QTest::newRow("auto renew, past due")
        << Json{{"past_due", true}} << true << true << true << true << "Renews from your balance if it covers USD 9.50";
    // A cash renewal names no price, even though the membership still carries one, and the button
    // shows because nothing renews by itself.
    QTest::newRow("by hand, no switch") << Json{{"auto_renew", false},
                                                {"can_auto_renew", false},
                                                {"renewal_method", "cash"}}
                                        << true << false << false << true << "We'll remind you to renew";
    // No end date hides the method line, and the empty link hides the button even with the renewal
    // off. The switch stays, as the membership can still renew by itself.
    QTest::newRow("lifetime, no link") << Json{{"ends_at", nullptr},
                                               {"auto_renew", false},
                                               {"renew_url", ""},
                                               {"renewal_price", nullptr}}
                                       << false << false << true << false << "Renews from your balance";
}

void TestMembership::cardPieces()
{
    QFETCH(Json, overrides);
    QFETCH(bool, renewNow);
    QFETCH(bool, pastDue);
    QFETCH(bool, autoSwitch);
    QFETCH(bool, methodLine);
    QFETCH(QString, method);
    MembershipFixture f;
    f.server().on("GET", "/api/v1/membership", Reply::ok({{"membership", membership(overrides)}}));
    kp::test::holdReplies(f.server());
    auto *c = f.open<kp::MyMembershipController>("/membership/mine");
    Screen s(QStringLiteral("commerce/MyMembershipPage.qml"), c);
    QVERIFY(s.page);
    QVERIFY(s.shows("membershipCard"));
    QCOMPARE(s.shows("membership-renew-now"), renewNow);
    QCOMPARE(s.shows("membership-past-due"), pastDue);
    QCOMPARE(s.shows("membership-auto-renew"), autoSwitch);
    QCOMPARE(s.shows("membership-renewal-method"), methodLine);
    // The text is read even in the row where the line is hidden, where it leaves the price out.
    QCOMPARE(s.item("membership-renewal-method")->property("text").toString(), method);
    // The method line shows in just the rows that have an end date, so one column serves both
    // checks.
    QCOMPARE(s.item("membershipEnds")->property("text").toString().startsWith(QStringLiteral("Ends on ")), methodLine);
    if (autoSwitch) {
        // The switch flips through the controller, and rests while it saves.
        f.server().on("POST", "/api/v1/memberships/7/auto-renew",
                      Reply::ok({{"membership", membership({{"auto_renew", false}})}}));
        f.server().hold();
        QQuickItem *toggle = s.item("membership-auto-renew");
        // The start differs by row: on in the first two, off in the lifetime one. The expected
        // state is therefore the opposite of what was found.
        const bool was = toggle->property("checked").toBool();
        s.click(toggle);
        QVERIFY(Fixture::waitFor([&] { return c->isSaving(); }));
        // Read while the answer is held, so this is the value shown at once. The reply always says
        // off, which in the lifetime row undoes the click, and the position is not checked after
        // the release.
        QCOMPARE(s.item("membership-auto-renew")->property("checked").toBool(), !was);
        QVERIFY(!s.item("membership-auto-renew")->property("enabled").toBool());
        f.server().release();
        // The save is finished before the page and the fixture are torn down.
        QVERIFY(Fixture::waitFor([&] { return !c->isSaving(); }));
    }
    QVERIFY(s.warnings.isEmpty());
}

void TestMembership::noMembershipOffersThePlans()
{
    MembershipFixture f;
    // The request succeeds with a null membership: that is an empty screen and not an error.
    f.server().on("GET", "/api/v1/membership", Reply::ok({{"membership", nullptr}}));
    kp::test::holdReplies(f.server());
    auto *c = f.open<kp::MyMembershipController>("/membership/mine");
    Screen s(QStringLiteral("commerce/MyMembershipPage.qml"), c);
    QVERIFY(s.page);
    QVERIFY(s.shows("myMembershipEmpty"));
    QVERIFY(!s.shows("membershipCard"));
    QVERIFY(s.warnings.isEmpty());
    s.click(kp::test::findItem(s.item("myMembershipEmpty"), "emptyAction"));
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QStringLiteral("/membership"); }));
    // Replaced: going back skips the empty screen.
    f.router->back();
    // The history was shell and empty screen; the plans took the second place, so one step back
    // lands on the shell.
    QCOMPARE(f.router->currentPath(), QStringLiteral("/shell"));
}

QTEST_MAIN(TestMembership)
#include "tst_membership.moc"
