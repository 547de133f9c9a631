// The getting-started checklist over the fake academy: a guest sends
// nothing, where each step leads and whether the list reloads after, a
// refused dismissal, a reply that lands after the user changed, and the card
// in a scene of its own.
#include "services/session_fixture.h"
#include "support/app_root.h"
#include "support/arabic.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "embedder/plugin_registry.h"
#include "framework/translation_table.h"
#include "modules/home/getting_started_controller.h"
#include "platform/url_launcher.h"
#include "services/shell_tab_switcher.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

#include <chrono>

using kp::Json;
using kp::academy::Reply;
using kp::test::await;
using kp::test::findItem;
using std::chrono::milliseconds;

namespace {

// Stands in for the system's launcher: it notes each address in order and reports success, so no
// browser opens during the tests.
class FakeLauncher : public kp::UrlLauncher {
public:
    using kp::UrlLauncher::UrlLauncher;
    bool launch(const QUrl &url, Allow) override
    {
        asked << url.toString();
        return true;
    }
    QStringList asked;
};

// A list of three steps with the first done, so the next open step is "enroll", the only one with
// a hint. The done and total fields agree with the items and give the card its "1/3". The title
// can be varied to tell one reply from another.
Json checklist(const char *title = "Get started")
{
    return {
        {"title", title},
        {"items",
         Json::array(
             {{{"key", "profile"}, {"label", "Complete your profile"}, {"done", true}, {"app", "edit_profile"}},
              {{"key", "enroll"}, {"label", "Enroll in a course"}, {"hint", "Pick a free one."}, {"app", "explore"}},
              {{"key", "lesson"}, {"label", "Finish a lesson"}, {"app", "my_learning"}}})},
        {"done", 1},
        {"total", 3}};
}

// A learner whose name follows from the id: 7 gives "Learner 7".
kp::AppUser user(qint64 id)
{
    kp::AppUser u;
    u.id = id;
    u.name = QStringLiteral("Learner %1").arg(id);
    return u;
}

// Everything the checklist touches when a step is opened: routes, the shell's tabs and the
// launcher, the last two recording what they were asked. The controller is made last, once the
// services are registered and a current screen can act as its host.
struct Fixture : session::Fixture {
    Fixture()
    {
        addAuth();
        // The tests read only the router's path for these, so one placeholder address serves all
        // three.
        for (const char *path : {"/profile/edit", "/certificates", "/instructor"})
            router->addRoute(QLatin1String(path), QUrl(QStringLiteral("qrc:/none/Screen.qml")));
        // The home tab's place: the checklist's host while it is current.
        router->addRoute(QStringLiteral("/shell"), QUrl(QStringLiteral("qrc:/none/Shell.qml")),
                         [](const kp::Route &) { return new kp::Controller; });
        // Opening the shell makes its controller the router's current one, which setHost() takes
        // below. It has to come after the route is added and before the checklist controller is
        // set up.
        router->clearAndOpen(QStringLiteral("/shell"));
        launcher = new FakeLauncher;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("UrlLauncherPlugin"))->setPlugin(launcher);
        switcher = kp::ServiceRegistry::put(new kp::ShellTabSwitcher);
        // Tab changes end up in the tabs list instead of a real shell, in the order they were
        // asked for.
        switcher->attach(&shell, [this](int tab) { tabs << tab; });
        controller = std::make_unique<kp::GettingStartedController>();
        controller->setHost(router->currentController());
        controller->initialize();
    }
    // The controller goes first, while the shell object, the recorded tabs and the services of the
    // base class still stand.
    ~Fixture() { controller.reset(); }

    // The token and the user both follow from the id, so calling this twice with 7 signs in the
    // same account again, while 8 is a different one.
    void signIn(qint64 id) { await(auth->signIn({QStringLiteral("token-%1").arg(id), user(id)})); }
    // Counts every list request the server has heard since the fixture was made, including those
    // the test itself causes with load().
    int fetches() { return int(server().requests("GET", "/api/v1/getting-started").size()); }

    FakeLauncher *launcher = nullptr;
    kp::ShellTabSwitcher *switcher = nullptr;
    QObject shell;
    QList<int> tabs;
    std::unique_ptr<kp::GettingStartedController> controller;
};

} // namespace

class TestGettingStarted : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    // A guest gets no list and the server hears nothing; a signed-in user
    // gets what the server sends, and no items, or no map, is no list.
    void loadsOnlyForASignedInUser_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("shown");
        // The guest row carries a good list, so an empty result can only come from not being
        // signed in, not from the data.
        QTest::newRow("guest") << false << QByteArray(checklist().dump().c_str()) << false;
        QTest::newRow("a list") << true << QByteArray(checklist().dump().c_str()) << true;
        QTest::newRow("no items") << true << QByteArray(R"({"title":"x","items":[]})") << false;
        QTest::newRow("not a map") << true << QByteArray("[1]") << false;
    }
    void loadsOnlyForASignedInUser()
    {
        QFETCH(bool, signedIn);
        QFETCH(QByteArray, data);
        QFETCH(bool, shown);
        Fixture f;
        f.server().on("GET", "/api/v1/getting-started", Reply::ok(Json::parse(data.toStdString())));
        if (signedIn)
            f.signIn(7);
        await(f.controller->load());
        // The count of 1 covers the sign-in as well: signIn(7) may add no list request to that of
        // load().
        QCOMPARE(f.fetches(), signedIn ? 1 : 0);
        QCOMPARE(f.controller->hasList(), shown);
        if (shown) {
            QCOMPARE(f.controller->items().count(), 3);
            // "profile" is already done, so the next step is "enroll", ahead of "lesson".
            QCOMPARE(f.controller->nextKey(), QStringLiteral("enroll"));
        }
    }

    // Each app target: where it leads, and whether the list reloads once
    // the user is back.
    void openLeadsByTarget_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("route");   // the screen awaited, if any
        QTest::addColumn<QList<int>>("tabs"); // shell tabs selected
        QTest::addColumn<QStringList>("launched");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("edit_profile") << "edit_profile"
                                      << ""
                                      << "/profile/edit" << QList<int>{} << QStringList{} << true;
        QTest::newRow("certificates") << "certificates"
                                      << ""
                                      << "/certificates" << QList<int>{} << QStringList{} << true;
        QTest::newRow("instructor_dashboard") << "instructor_dashboard"
                                              << ""
                                              << "/instructor" << QList<int>{} << QStringList{} << true;
        // The two tab targets only switch the shell's tab: no screen is opened to come back from,
        // and the list is not read again.
        QTest::newRow("explore") << "explore"
                                 << ""
                                 << "" << QList<int>{1} << QStringList{} << false;
        QTest::newRow("my_learning") << "my_learning"
                                     << ""
                                     << "" << QList<int>{2} << QStringList{} << false;
        QTest::newRow("web with address")
            << "web"
            << "https://academy.example/verify"
            << "" << QList<int>{} << QStringList{"https://academy.example/verify"} << true;
        // Without an address nothing is launched, yet the list is still read again.
        QTest::newRow("web without address") << "web"
                                             << ""
                                             << "" << QList<int>{} << QStringList{} << true;
        // An app name the controller does not know falls back to the step's web address.
        QTest::newRow("unknown target") << "wallet"
                                        << "https://academy.example/w"
                                        << "" << QList<int>{} << QStringList{"https://academy.example/w"} << true;
    }
    void openLeadsByTarget()
    {
        QFETCH(QString, app);
        QFETCH(QString, url);
        QFETCH(QString, route);
        QFETCH(QList<int>, tabs);
        QFETCH(QStringList, launched);
        QFETCH(bool, reloads);
        Fixture f;
        // The first request gets "Before" and the later ones "After", so the title on show tells
        // whether a reload has taken place.
        f.server().once("GET", "/api/v1/getting-started", Reply::ok(checklist("Before")));
        f.server().on("GET", "/api/v1/getting-started", Reply::ok(checklist("After")));
        f.signIn(7);
        await(f.controller->load());
        kp::ChecklistItem item;
        item.key = QStringLiteral("step");
        item.app = app;
        // With no address in the row, webUrl stays unset instead of holding an empty string.
        if (!url.isEmpty())
            item.webUrl = url;
        kp::test::RepliesSeen replies(f.client, &f.server());
        bool finished = false;
        // The closure needs a name that lives as long as the task: a coroutine lambda reads its
        // captures from the closure object, so calling a temporary would leave them dangling after
        // the first suspension.
        auto run = [&]() -> QCoro::Task<> {
            co_await f.controller->open(item);
            finished = true;
        };
        // The task starts at once and runs up to its first real wait, so a step that opens a
        // screen has already changed the router's path when the call returns.
        auto task = run();
        if (!route.isEmpty()) {
            // Waits on the screen it opened, and reloads only once it closes.
            QCOMPARE(f.router->currentPath(), route);
            QVERIFY(!finished);
            // Still only the test's own first load; the reload may not start while the screen is
            // open.
            QCOMPARE(f.fetches(), 1);
            QVERIFY(f.router->back());
        }
        QTRY_VERIFY(finished);
        QCOMPARE(f.tabs, tabs);
        QCOMPARE(f.launcher->asked, launched);
        const QString title = reloads ? QStringLiteral("After") : QStringLiteral("Before");
        // A reload may land after open() has finished, hence the retry. Rows that do not reload
        // pass here at once, so for them the request count below is the real proof.
        QTRY_COMPARE(f.controller->listVariant().value<kp::GettingStartedList>().title, title);
        // One load more of our own: had open() reloaded too, the server
        // would have heard one more request by the time this one lands.
        await(f.controller->load());
        QVERIFY(replies.waitForAll());
        // With a reload: the first load, the one from open() and the one just above make 3.
        // Without it there are 2.
        QCOMPARE(f.fetches(), reloads ? 3 : 2);
    }

    // Hiding: gone at once; a refusal brings it back with the server's first
    // error in a red toast; a success keeps it gone.
    void dismissHidesAndRestoresOnRefusal_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("restored");
        QTest::newRow("accepted") << 200 << false;
        QTest::newRow("refused") << 422 << true;
    }
    void dismissHidesAndRestoresOnRefusal()
    {
        QFETCH(int, status);
        QFETCH(bool, restored);
        Fixture f;
        f.server().on("GET", "/api/v1/getting-started", Reply::ok(checklist()));
        // The answer is held back for 100 ms so that the hidden state can be seen before the
        // server has decided. The refusal carries both a message and a field error, and the toast
        // must show the latter.
        f.server().on("POST", "/api/v1/getting-started/dismiss",
                      (status == 200 ? Reply::ok(nullptr)
                                     : Reply::json({{"success", false},
                                                    {"message", "Could not hide"},
                                                    {"errors", {{"list", {"Finish your profile first"}}}}},
                                                   status))
                          .after(milliseconds(100)));
        f.signIn(7);
        await(f.controller->load());
        QVERIFY(f.controller->hasList());
        kp::test::RepliesSeen replies(f.client, &f.server());
        f.controller->hide();
        // Checked right after the call, with no event loop in between: the list has to go before
        // any reply can arrive.
        QVERIFY(!f.controller->hasList());
        QTRY_COMPARE(f.server().requests("POST", "/api/v1/getting-started/dismiss").size(), 1);
        if (restored) {
            QTRY_VERIFY(f.controller->hasList());
            QCOMPARE(f.controller->items().count(), 3);
            QTRY_VERIFY(f.overlays->isToastVisible());
            QCOMPARE(f.overlays->toastText(), QStringLiteral("Finish your profile first"));
            QVERIFY(f.overlays->isToastError());
        } else {
            // Without this wait the next checks could pass merely because the answer had not come
            // yet.
            QVERIFY(replies.waitForAll());
            QVERIFY(!f.controller->hasList());
            QVERIFY(!f.overlays->isToastVisible());
        }
    }

    // A reply on its way when the user signs out or another account signs
    // in is dropped: the new user never sees the previous list.
    void replyAfterUserChangeIsDropped_data()
    {
        QTest::addColumn<qint64>("next"); // 0: signed out
        QTest::newRow("signed out") << qint64(0);
        QTest::newRow("another account") << qint64(8);
    }
    void replyAfterUserChangeIsDropped()
    {
        QFETCH(qint64, next);
        Fixture f;
        // The list is served once, so a second request gets no copy of it, and the 200 ms leave
        // time to change the user while the reply is under way.
        f.server().once("GET", "/api/v1/getting-started",
                        Reply::ok(checklist("First account")).after(milliseconds(200)));
        f.signIn(7);
        kp::test::RepliesSeen replies(f.client);
        // Started without waiting: await() would return only after the reply, too late to change
        // the user in between.
        f.controller->launch(f.controller->load());
        // The request must have reached the server before the user changes, or there would be no
        // late reply to drop.
        QTRY_COMPARE(f.fetches(), 1);
        if (next)
            f.signIn(next);
        else
            await(f.auth->signOut(false));
        // The old reply has to arrive first; an empty list before that would prove nothing.
        QVERIFY(replies.waitFor(1));
        QVERIFY(!f.controller->hasList());
        QCOMPARE(f.controller->items().count(), 0);
    }

    // The same account refreshed keeps its list.
    void sameUserKeepsTheList()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/getting-started", Reply::ok(checklist()));
        f.signIn(7);
        await(f.controller->load());
        // Same token and same user id as before. No load follows, so the list seen below must be
        // the one already held.
        f.signIn(7);
        QVERIFY(f.controller->hasList());
    }

    // The demo academy's checklist for its learner, in the asked language;
    // hiding it lasts.
    void demoChecklistAndItsDismissal_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("title");
        QTest::newRow("ar") << "ar" << QStringLiteral("ابدأ رحلتك في كافيم");
        QTest::newRow("en") << "en" << QStringLiteral("Get started with Kavim");
    }
    void demoChecklistAndItsDismissal()
    {
        QFETCH(QString, lang);
        QFETCH(QString, title);
        Fixture f;
        kp::academy::DemoAcademy academy(f.server());
        // Stored before the load, as the title comes from the academy in the locale of the
        // request.
        await(f.storage->setLocale(lang));
        kp::AuthRepository repository;
        // Two steps: the repository's login yields the session from the academy, and the auth
        // service then takes it over as the signed-in user.
        await(f.auth->signIn(await(repository.login(QString::fromLatin1(kp::academy::DemoAcademy::kDemoEmail),
                                                    QString::fromLatin1(kp::academy::DemoAcademy::kDemoPassword)))));
        QVERIFY(f.auth->user().has_value());
        await(f.controller->load());
        QVERIFY(f.controller->hasList());
        const auto list = f.controller->listVariant().value<kp::GettingStartedList>();
        QCOMPARE(list.title, title);
        QCOMPARE(list.items.size(), 5);
        QCOMPARE(f.controller->nextKey(), QStringLiteral("photo"));
        await(f.controller->dismiss());
        QVERIFY(!f.controller->hasList());
        // A fresh load shows that the academy itself remembers the dismissal, not just this
        // controller.
        await(f.controller->load());
        QVERIFY(!f.controller->hasList());
    }

    // The card on its own: the ring's count, the next step's line and hint,
    // the done step struck through and without a chevron, a tap on an open
    // step, and the close button hiding it. Nothing drawn without a list.
    void card()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/getting-started", Reply::ok(checklist()));
        QQmlEngine engine;
        QStringList warnings;
        QObject::connect(&engine, &QQmlEngine::warnings, [&](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                warnings << e.toString();
        });
        kp::test::AppRoot scene(&engine, {700, 700});
        QQuickItem *routerView = findItem(scene.root.get(), QStringLiteral("routerView"));
        // The app root brings a router view of its own. Without a router and hidden, it leaves the
        // card alone in the scene.
        routerView->setProperty("router", QVariant::fromValue<QObject *>(nullptr));
        routerView->setVisible(false);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/KavimPlus/modules/home/GettingStartedCard.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // The controller is passed in at creation, so the card's bindings have it when they first
        // run. The pointer owns the card, as setParentItem() below sets only the visual parent;
        // being declared last, the card is deleted before the scene, the engine and the
        // controller.
        std::unique_ptr<QQuickItem> card(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("controller"), QVariant::fromValue<QObject *>(f.controller.get())}})));
        QVERIFY(card);
        card->setParentItem(scene.root.get());
        card->setWidth(700);
        QVERIFY(kp::test::waitForFrame(&scene.window));
        QVERIFY(!card->isVisible());
        // A hidden card must also ask for no height, or it would leave a gap in the page around
        // it.
        QCOMPARE(card->implicitHeight(), 0.0);

        f.signIn(7);
        await(f.controller->load());
        QVERIFY(kp::test::waitForFrame(&scene.window));
        QVERIFY(card->isVisible());
        QCOMPARE(findItem(card.get(), "checklistCount")->property("text").toString(), QStringLiteral("1/3"));
        QCOMPARE(findItem(card.get(), "checklistNext")->property("text").toString(),
                 QStringLiteral("Next: Enroll in a course"));
        // Rows are found by their step's key, and the label, hint and chevron are then looked up
        // inside a row because the rows share those names.
        QQuickItem *done = findItem(card.get(), "checklistItem-profile");
        QQuickItem *next = findItem(card.get(), "checklistItem-enroll");
        QQuickItem *other = findItem(card.get(), "checklistItem-lesson");
        QVERIFY(done && next && other);
        QVERIFY(findItem(done, "checklistLabel")->property("font").value<QFont>().strikeOut());
        QVERIFY(!findItem(done, "checklistChevron")->isVisible());
        QVERIFY(!findItem(next, "checklistLabel")->property("font").value<QFont>().strikeOut());
        QVERIFY(findItem(next, "checklistHint")->isVisible());
        QCOMPARE(findItem(next, "checklistHint")->property("text").toString(), QStringLiteral("Pick a free one."));
        // "lesson" has no hint in the data and is not the next step either.
        QVERIFY(!findItem(other, "checklistHint")->isVisible());
        // Labels come from the server, so any markup in them has to appear as typed.
        QVERIFY(findItem(next, "checklistLabel")->property("textFormat").toInt() == Qt::PlainText);

        // Clicks the middle of an item in scene coordinates. The frame is awaited first so that
        // the position is the one after the latest layout.
        const auto click = [&](QQuickItem *target) {
            QVERIFY(kp::test::waitForFrame(&scene.window));
            const QPoint p = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
            QTest::mouseClick(&scene.window, Qt::LeftButton, {}, p);
        };
        click(next);
        // The step's target is "explore", which selects tab 1.
        QTRY_COMPARE(f.tabs, QList<int>{1});
        click(done); // a done step does nothing
        QCOMPARE(f.tabs, QList<int>{1});

        f.server().on("POST", "/api/v1/getting-started/dismiss", Reply::ok(nullptr));
        click(findItem(card.get(), "checklistHide"));
        QTRY_VERIFY(!card->isVisible());
        QTRY_COMPARE(f.server().requests("POST", "/api/v1/getting-started/dismiss").size(), 1);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // The card over the demo academy's checklist in Arabic and English, light
    // and dark: no warnings, every text reaches screen readers (saved as a
    // picture with KP_SHOT_DIR set).
    void looks_data() { kp::test::addLookRows(); }
    void looks()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        // Language and theme belong to the whole process, not to the fixture; init() resets the
        // look before each row.
        kp::TranslationTable::instance()->setLanguage(language);
        kp::AppTheme::instance()->setMode(theme);
        Fixture f;
        kp::academy::DemoAcademy academy(f.server());
        // The translation table covers the app's own words, while the stored locale decides the
        // language of the academy's texts. Both are needed for a card in one language.
        await(f.storage->setLocale(language));
        kp::AuthRepository repository;
        await(f.auth->signIn(await(repository.login(QString::fromLatin1(kp::academy::DemoAcademy::kDemoEmail),
                                                    QString::fromLatin1(kp::academy::DemoAcademy::kDemoPassword)))));
        await(f.controller->load());
        // Switched on before the card is made, so that its texts are there for unreachedTexts() to
        // check.
        kp::test::activateAccessibility();
        QQmlEngine engine;
        QStringList warnings;
        QObject::connect(&engine, &QQmlEngine::warnings, [&](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                warnings << e.toString();
        });
        kp::test::AppRoot scene(&engine, {600, 560});
        QQuickItem *routerView = findItem(scene.root.get(), QStringLiteral("routerView"));
        routerView->setProperty("router", QVariant::fromValue<QObject *>(nullptr));
        routerView->setVisible(false);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/KavimPlus/modules/home/GettingStartedCard.qml")));
        std::unique_ptr<QQuickItem> card(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("controller"), QVariant::fromValue<QObject *>(f.controller.get())}})));
        QVERIFY2(card, qPrintable(component.errorString()));
        card->setParentItem(scene.root.get());
        card->setWidth(600);
        QVERIFY(kp::test::waitForFrame(&scene.window));
        // A hidden or empty card would make the accessibility check below pass with nothing to
        // look at.
        QVERIFY(card->isVisible() && card->height() > 0);
        const QStringList unreached = kp::test::unreachedTexts(&scene.window);
        QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join('\n')));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
        // Unset, as in an ordinary run, no picture is taken. The folder must already exist, since
        // save() does not create it; Arabic in the dark theme, for example, gets a file of its own
        // through the two names.
        const QString dir = qEnvironmentVariable("KP_SHOT_DIR");
        if (!dir.isEmpty())
            scene.window.grabWindow().save(dir + QStringLiteral("/checklist_%1_%2.png").arg(language, theme));
    }
};

QTEST_MAIN(TestGettingStarted)
#include "tst_getting_started.moc"
