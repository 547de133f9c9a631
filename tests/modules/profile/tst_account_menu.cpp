// The account tab's menu: which groups and entries show for which user,
// academy mode and modules, and where the entries lead.
#include "profile_fixture.h"

#include "core/network/runtime_settings.h"
#include "modules/profile/profile_controller.h"

#include <QtTest>

using namespace profile_test;

namespace {

// "Group: key key key | Group: ..."
QString layout(const kp::ProfileController &menu)
{
    // Groups and keys keep the menu's own order, so comparing the string checks order as well as
    // presence. An Account group holding settings and logout becomes "Account: settings logout".
    QStringList groups;
    for (const QVariant &g : menu.groups()) {
        QStringList keys;
        for (const QVariant &e : g.toMap().value("entries").toList())
            keys << e.toMap().value("key").toString();
        groups << g.toMap().value("title").toString() + ": " + keys.join(' ');
    }
    return groups.join(" | ");
}

Json user(Json roles, bool instructor)
{
    Json u = userJson();
    u["roles"] = std::move(roles);
    u["is_instructor"] = instructor;
    // The stats are uneven: enrolled is an integer, certificates a floating-point number, and
    // completed is absent. headerAndCounters() depends on all three.
    u["stats"] = Json{{"enrolled", 4}, {"certificates", 2.0}};
    return u;
}

} // namespace

// Every test builds its Fixture before the ProfileController. The controller takes no arguments,
// so the session it shows has to come from what the fixture has already set up.
class TestAccountMenu : public QObject {
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
    void guest_data();
    void guest();
    void headerAndCounters();
    void entriesOpenTheirRoutes();
    void signOutAsksFirst();
    void signOutBusyUntilDone();
};

// Config and roles travel as JSON text and are parsed in entries(). Each expected string lists the
// whole menu, so an extra entry fails a row just as a missing one does.
void TestAccountMenu::entries_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("roles");
    QTest::addColumn<bool>("instructor");
    QTest::addColumn<QString>("expected");
    const QString learningAcademy = "Learning: messages activate results calendar notes bookmarks";
    const QString account = "Account: edit-profile notifications password two-factor settings logout";
    // The empty config reaches the fixture as null, so nothing is stored, and the menu must then
    // equal the academy one.
    QTest::newRow("no configuration is academy mode")
        << QByteArray() << QByteArray(R"(["student"])") << false << learningAcademy + " | " + account;
    // Against the row above, live_class adds live and store adds library. The instructor flag is
    // true here, yet academy mode shows no Teaching group.
    QTest::newRow("academy with modules")
        << QByteArray(R"({"academy":true,"modules":{"live_class":true,"store":true,"find_tutor":false}})")
        << QByteArray(R"(["student"])") << true
        << "Learning: messages activate results calendar notes bookmarks live library | " + account;
    // Gamification alone accounts for achievements and leaderboard. The store module is not
    // listed, so neither library nor store appears, while cart and orders still do.
    QTest::newRow("marketplace student")
        << QByteArray(R"({"academy":false,"modules":{"gamification":true}})") << QByteArray(R"(["student"])") << false
        << "Learning: messages activate grades results certificates calendar notes bookmarks bookings wishlist"
           " | Purchases: cart orders membership my-membership"
           " | Community: forums achievements leaderboard blog | "
               + account;
    // The super-admin role is enough for the Teaching group even with the instructor flag false,
    // but earnings is left out. Store shows up twice, as library under Learning and as store under
    // Purchases.
    QTest::newRow("admin who is not an instructor")
        << QByteArray(R"({"academy":false,"modules":{"store":true,"affiliate":true,"events":true}})")
        << QByteArray(R"(["super-admin"])") << false
        << "Teaching: instructor submissions progress gradebook"
           " | Learning: messages activate grades results certificates calendar notes bookmarks library wishlist"
           " | Purchases: cart orders store membership my-membership affiliate"
           " | Community: forums events blog | "
               + account;
    // With the flag set, earnings joins the Teaching group. No modules are given, so entries such
    // as library, affiliate and events stay hidden.
    QTest::newRow("instructor")
        << QByteArray(R"({"academy":false})") << QByteArray(R"(["instructor"])") << true
        << "Teaching: instructor submissions progress gradebook earnings"
           " | Learning: messages activate grades results certificates calendar notes bookmarks bookings wishlist"
           " | Purchases: cart orders membership my-membership | Community: forums blog | "
               + account;
}

void TestAccountMenu::entries()
{
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, roles);
    QFETCH(bool, instructor);
    // Empty text is not valid JSON, so it is turned into a null value here instead of being
    // parsed.
    Fixture f(true, config.isEmpty() ? Json() : Json::parse(config.toStdString()),
              user(Json::parse(roles.toStdString()), instructor));
    kp::ProfileController menu;
    QVERIFY(!menu.isGuest());
    QTEST(layout(menu), "expected");
}

void TestAccountMenu::guest_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("message");
    QTest::newRow("academy") << QByteArray(R"({"academy":true})")
                             << QStringLiteral("سجّل الدخول لمتابعة دوراتك وتقدّمك.");
    // The academy flag alone differs between the two rows, and it switches the guest text from
    // Arabic to English.
    QTest::newRow("marketplace") << QByteArray(R"({"academy":false})")
                                 << QStringLiteral("Sign in to track progress, earn certificates and more.");
}

void TestAccountMenu::guest()
{
    QFETCH(QByteArray, config);
    Fixture f(false, Json::parse(config.toStdString()));
    kp::ProfileController menu;
    QVERIFY(menu.isGuest());
    QTEST(menu.guestMessage(), "message");
    QVERIFY(menu.groups().isEmpty());
    QVERIFY(menu.stats().isEmpty());
}

void TestAccountMenu::headerAndCounters()
{
    Json u = user(Json::array({"super-admin", "instructor", "student"}), true);
    Fixture f(true, Json{{"academy", false}}, u);
    kp::ProfileController menu;
    // Three roles give two chips: student gets none, and super-admin is shown as readable text.
    QCOMPARE(menu.roleChips(), QStringList({"Super admin", "Instructor"}));
    QStringList stats;
    for (const QVariant &s : menu.stats())
        stats << s.toMap().value("key").toString() + "=" + s.toMap().value("value").toString();
    // The missing completed counter is shown as 0 instead of being dropped, and 2.0 keeps its
    // decimal when turned into text.
    QCOMPARE(stats, QStringList({"enrolled=4", "completed=0", "certificates=2.0"}));

    // The menu follows the session: a new user shows at once.
    QSignalSpy changed(&menu, &kp::ProfileController::changed);
    f.auth->updateUser(kp::AppUser::fromJson(userJson("Huda")));
    // One update may signal more than once, so the check asks for at least one signal, not an
    // exact count.
    QVERIFY(changed.size() >= 1);
    QCOMPARE(menu.name(), QStringLiteral("Huda"));
}

void TestAccountMenu::entriesOpenTheirRoutes()
{
    // The configured security link points to another host on purpose: the address expected below
    // is built from the academy setting, so this link must not be the one opened.
    Fixture f(true, Json{{"academy", false}, {"links", {{"security", "https://elsewhere.example/2fa"}}}});
    // These settings are shared by the whole process, so the old value is kept to be put back for
    // the tests that follow.
    const kp::RuntimeSettings before = kp::RuntimeSettings::current();
    kp::RuntimeSettings settings = before;
    settings.academy = QUrl(QStringLiteral("https://learn.example:8443"));
    kp::RuntimeSettings::setCurrent(settings);
    kp::ProfileController menu;
    menu.activate(QStringLiteral("activate"));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/activate"));
    f.router->back();
    menu.activate(QStringLiteral("two-factor"));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/webview"));
    const QVariantMap args = f.router->currentArguments().toMap();
    // The arguments are copied out first, so the settings can be restored ahead of the last two
    // comparisons; a failing QCOMPARE leaves the function at once.
    kp::RuntimeSettings::setCurrent(before);
    QCOMPARE(args.value("url").toString(), QStringLiteral("https://learn.example:8443/account/security"));
    QCOMPARE(args.value("title").toString(), QStringLiteral("Security"));
}

void TestAccountMenu::signOutAsksFirst()
{
    Fixture f;
    f.server().on("POST", "/api/v1/logout", Reply::ok(nullptr));
    kp::ProfileController menu;
    menu.activate(QStringLiteral("logout"));
    // The prompt is read as a map, and its id is what ties an answer to this dialog. Each
    // activate() needs a fresh read, as the second round below does.
    QVariantMap modal = f.overlays->modal();
    QCOMPARE(modal.value("title").toString(), QStringLiteral("Log out?"));
    f.overlays->answerDialog(modal.value("id").toInt(), 0); // Cancel
    QCoreApplication::processEvents();                      // the answer resumes the menu on this turn
    QVERIFY(f.auth->isLoggedIn());

    menu.activate(QStringLiteral("logout"));
    modal = f.overlays->modal();
    f.overlays->answerDialog(modal.value("id").toInt(), 1);
    // Sign-out finishes on later turns of the event loop, so the session and the move to the login
    // page are each waited for.
    QVERIFY(Fixture::waitFor([&] { return !f.auth->isLoggedIn(); }));
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/login"); }));
    // Two prompts but one request: the cancelled round must not have reached the server.
    QCOMPARE(f.server().requests("POST", "/api/v1/logout").size(), 1); // the server is told
}

// "Log out" stays up, busy, while the server is told; nothing closes it
// meanwhile, and it closes once the session is gone.
void TestAccountMenu::signOutBusyUntilDone()
{
    Fixture f;
    // The delayed reply holds the sign-out open long enough for the checks below to run while it
    // is still pending.
    f.server().on("POST", "/api/v1/logout", Reply::ok(nullptr).after(std::chrono::milliseconds(300)));
    kp::ProfileController menu;
    menu.activate(QStringLiteral("logout"));
    const int id = f.overlays->modal().value("id").toInt();
    // Created before the dialog is answered, so that the logout reply cannot be missed.
    kp::test::RepliesSeen replies(f.client);
    f.overlays->answerDialog(id, 1);
    // The same id shows that the original dialog stayed up and was not replaced by a new one.
    QCOMPARE(f.overlays->modal().value("id").toInt(), id);
    QCOMPARE(f.overlays->modal().value("busy"), QVariant(1));
    f.overlays->dismiss(id);         // Escape, a press outside
    f.overlays->answerDialog(id, 0); // Cancel
    QCOMPARE(f.overlays->modal().value("id").toInt(), id);
    QVERIFY(f.auth->isLoggedIn());
    QVERIFY(replies.waitFor(1));
    // The dialog's closing is the last step waited for. The session and the route are then checked
    // without waiting, so both must already have changed by the time it closes.
    QVERIFY(Fixture::waitFor([&] { return f.overlays->modal().isEmpty(); }));
    QVERIFY(!f.auth->isLoggedIn());
    QCOMPARE(f.router->currentPath(), QStringLiteral("/login"));
    QCOMPARE(f.server().requests("POST", "/api/v1/logout").size(), 1);
}

// The class is declared in a .cpp file, so the generated moc source has to be included here, after
// the declaration, for its slots to be found and linked.
QTEST_MAIN(TestAccountMenu)
#include "tst_account_menu.moc"
