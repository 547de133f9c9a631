// The live classes screen: both lists asked together and shown only when
// both came, a failed list keeping what showed, joining a class (its link
// opened, none, one that cannot open, a refusal), the card's time line, and
// the screen's headings and actions in a real window. The looks pass walks
// the screen over the demo academy, in Arabic and English, light and dark,
// saved as PNGs when KP_SHOT_DIR is set.
#include "services/session_fixture.h"
#include "support/fake_platform.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "core/utils/fmt.h"
#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "embedder/plugin_registry.h"
#include "framework/translation_table.h"
#include "modules/community/live_classes_controller.h"
#include "support/await.h"

#include <QtTest>

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;
using Screen = kp::test::ScreenHarness;

namespace {

// The classes built here share one start and one end, so tests tell them apart by id and their
// times give no order. A null recording stands for a class without one.
Json liveClass(qint64 id, bool live = false, Json recording = nullptr)
{
    return Json{{"id", id},
                {"title", "Class " + std::to_string(id)},
                {"provider", "zoom"},
                {"start_time", "2030-05-01T10:00:00Z"},
                {"end_time", "2030-05-01T11:00:00Z"},
                {"recording_url", recording},
                {"course", {{"id", 104}, {"title", "Cost Accounting"}}},
                {"is_live", live}};
}

// Token and user are stored in the constructor, so every open() starts signed in. The route gives
// tests the controller; its page URL is not the page under test, which Screen loads by its own
// path.
struct Fixture : session::Fixture {
    Fixture()
    {
        kp::test::await(storage->setToken(QStringLiteral("tok")));
        kp::test::await(storage->setUser(Json{{"id", 5}, {"name", "Sara"}}));
        router->addRoute(QStringLiteral("/live-classes"), QUrl(QStringLiteral("qrc:/none/Screen.qml")),
                         &kp::makeLiveClassesController);
        // Whatever no route answers comes back as a 404 with a message, so a request to a wrong
        // path turns into a failed call.
        server().setFallback([](const Request &) {
            return Reply::json(Json{{"success", false}, {"message", "Not found."}}, 404);
        });
        // The raw pointer is kept to read opened and to set refuses; nothing in this struct
        // deletes it.
        launcher = new kp::test::FakeLauncher;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("UrlLauncherPlugin"))->setPlugin(launcher);
    }
    // Upcoming and past, each answered from its own list.
    void serve(Json upcoming, Json past)
    {
        // Both lists share one path and differ by the scope query: past gets the past list, any
        // other value or none gets the upcoming one. The lists are captured by value, as the route
        // outlives the arguments. Calling serve again changes what the next load receives.
        server().on("GET", "/api/v1/live-classes", [upcoming, past](const Request &r) {
            return Reply::ok(r.query.queryItemValue(QStringLiteral("scope")) == QLatin1String("past") ? past
                                                                                                      : upcoming);
        });
    }
    // Returns at once, with the lists perhaps still on their way, and gives null if the router
    // stands on another kind of controller.
    kp::LiveClassesController *open()
    {
        router->open(QStringLiteral("/live-classes"));
        return qobject_cast<kp::LiveClassesController *>(router->currentController());
    }
    // Runs the event loop while waiting, so replies and drawing go on, and returns false if done
    // is not met within 10 seconds.
    static bool waitFor(const std::function<bool()> &done) { return QTest::qWaitFor(done, 10000); }

    kp::test::FakeLauncher *launcher = nullptr;
};

QList<qint64> idsOf(const QList<kp::LiveClass> &list)
{
    QList<qint64> ids;
    for (const kp::LiveClass &c : list)
        ids << c.id;
    return ids;
}

} // namespace

class TestLiveClasses : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // Runs before each data row as well, so the language and theme that looks sets on process-wide
    // singletons do not carry over.
    void init() { kp::test::resetLook(); }

    void bothListsAskedTogether();
    void failedListKeepsWhatShowed();
    void joinOutcomes_data();
    void joinOutcomes();
    void timeLine_data();
    void timeLine();
    void screenHeadingsAndActions();
    void looks_data();
    void looks();
};

// Neither list shows before both replies came; each keeps the server's order.
void TestLiveClasses::bothListsAskedTogether()
{
    Fixture f;
    f.serve(Json::array({liveClass(3), liveClass(1)}), Json::array({liveClass(7)}));
    f.server().hold();
    auto *c = f.open();
    QVERIFY(c);
    // Two held requests with no reply given prove that they were sent side by side: asked one
    // after the other, the second would wait for the first and the count would stay at 1.
    QVERIFY(Fixture::waitFor([&] { return f.server().heldCount() == 2; }));
    QVERIFY(c->isLoading());
    QVERIFY(c->upcoming().isEmpty() && c->past().isEmpty());
    f.server().release();
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    // Ids 3 then 1 were served; a sort by id would give 1 then 3.
    QCOMPARE(idsOf(c->upcoming()), (QList<qint64>{3, 1}));
    QCOMPARE(idsOf(c->past()), (QList<qint64>{7}));
    QVERIFY(!c->error());
}

// A refused list shows its message; the lists that showed stay, and a retry
// that succeeds clears the message.
void TestLiveClasses::failedListKeepsWhatShowed()
{
    Fixture f;
    f.serve(Json::array({liveClass(3)}), Json::array({liveClass(7)}));
    auto *c = f.open();
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    // The new handler takes over the path. Upcoming succeeds with 4 and 5 while past is refused,
    // so the load is half good.
    f.server().on("GET", "/api/v1/live-classes", [](const Request &r) {
        if (r.query.queryItemValue(QStringLiteral("scope")) == QLatin1String("past"))
            return Reply::json(Json{{"success", false}, {"message", "Live classes are off."}}, 403);
        return Reply::ok(Json::array({liveClass(4), liveClass(5)}));
    });
    kp::test::await(c->load());
    QCOMPARE(c->errorText(), QStringLiteral("Live classes are off."));
    // Still 3, not 4 and 5: the good half of a failed load is dropped too, so both lists come from
    // the same load.
    QCOMPARE(idsOf(c->upcoming()), (QList<qint64>{3}));
    QCOMPARE(idsOf(c->past()), (QList<qint64>{7}));
    // An empty upcoming list is a success, not a failure, and must replace the 3 that showed.
    f.serve(Json::array(), Json::array({liveClass(8)}));
    kp::test::await(c->load());
    QVERIFY(!c->error());
    QVERIFY(c->upcoming().isEmpty());
    QCOMPARE(idsOf(c->past()), (QList<qint64>{8}));
}

void TestLiveClasses::joinOutcomes_data()
{
    QTest::addColumn<QByteArray>("reply"); // JSON of the join call's whole reply
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("launcherRefuses");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("toast");
    const QString cannot = QStringLiteral("Could not open the meeting link.");
    QTest::newRow("a meeting") << QByteArray(R"({"success":true,"data":{"join_url":"https://meet.example.com/c3"}})")
                               << 200 << false << "https://meet.example.com/c3"
                               << "";
    // An empty link and a missing one are treated alike: nothing opens and no toast appears.
    QTest::newRow("no link yet") << QByteArray(R"({"success":true,"data":{"join_url":""}})") << 200 << false << ""
                                 << "";
    QTest::newRow("no link at all") << QByteArray(R"({"success":true,"data":{}})") << 200 << false << ""
                                    << "";
    // The launcher is willing in this row, so an empty opened column means that the link was
    // stopped before the launcher was asked. The next row has a good link and an unwilling
    // launcher, and ends in the same toast.
    QTest::newRow("not a web page") << QByteArray(R"({"success":true,"data":{"join_url":"javascript:void 0"}})") << 200
                                    << false << "" << cannot;
    QTest::newRow("no browser") << QByteArray(R"({"success":true,"data":{"join_url":"https://meet.example.com/c3"}})")
                                << 200 << true << "" << cannot;
    // The message for the field wins over the general one beside it.
    QTest::newRow("refused") << QByteArray(
        R"({"success":false,"message":"The given data was invalid.","errors":{"class":["The class has not started."]}})")
                             << 422 << false << ""
                             << "The class has not started.";
}

void TestLiveClasses::joinOutcomes()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    QFETCH(bool, launcherRefuses);
    QFETCH(QString, opened);
    QFETCH(QString, toast);
    Fixture f;
    f.serve(Json::array({liveClass(3, true)}), Json::array());
    f.server().on("POST", "/api/v1/live-classes/3/join", Reply::json(Json::parse(reply.toStdString()), status));
    f.launcher->refuses = launcherRefuses;
    auto *c = f.open();
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    // Empties the toast text, so that rows expecting none compare the join's effect and not an
    // older message.
    f.overlays->showToast(QString());
    kp::test::await(c->joinClass(c->upcoming().first()));
    QCOMPARE(f.server().requests("POST", QStringLiteral("/api/v1/live-classes/3/join")).size(), 1);
    // Joined with commas, two opened links would read "a,b" and fail, so the comparison also
    // checks that no more than one was opened.
    QCOMPARE(f.launcher->opened.join(','), opened);
    QCOMPARE(f.overlays->toastText(), toast);
    if (!toast.isEmpty())
        QVERIFY(f.overlays->isToastError());
}

void TestLiveClasses::timeLine_data()
{
    QTest::addColumn<QByteArray>("record"); // JSON beside the id and title
    QTest::addColumn<QString>("start");     // ISO times the line shows, by Fmt::time
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("provider"); // as read
    QTest::newRow("whole") << QByteArray(
        R"({"start_time":"2030-05-01T10:00:00Z","end_time":"2030-05-01T11:30:00Z","provider":"zoom"})")
                           << "2030-05-01T10:00:00Z"
                           << "2030-05-01T11:30:00Z"
                           << "Zoom";
    // The underscore becomes a space and only the first letter is a capital; the row below shows
    // that capitals inside the word are lowered as well.
    QTest::newRow("no end") << QByteArray(R"({"start_time":"2030-05-01T10:00:00Z","provider":"google_meet"})")
                            << "2030-05-01T10:00:00Z"
                            << ""
                            << "Google meet";
    QTest::newRow("neither time") << QByteArray(R"({"provider":"BIGBLUEBUTTON"})") << ""
                                  << ""
                                  << "Bigbluebutton";
    QTest::newRow("no provider") << QByteArray(R"({"start_time":"2030-05-01T10:00:00Z"})") << "2030-05-01T10:00:00Z"
                                 << ""
                                 << "";
}

void TestLiveClasses::timeLine()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, provider);
    Json j = Json::parse(record.toStdString());
    j["id"] = 1;
    j["title"] = "Class";
    const kp::LiveClass c = kp::LiveClass::fromJson(j);
    QString expected;
    // Expected times go through the same formatter as the line, so the machine's time zone and
    // clock style do not decide the result.
    if (!start.isEmpty())
        expected = kp::Fmt::time(QDateTime::fromString(start, Qt::ISODate));
    if (!end.isEmpty())
        expected += QStringLiteral(" – ") + kp::Fmt::time(QDateTime::fromString(end, Qt::ISODate));
    // The dot is added whatever is missing: with neither time the line starts with it, as in " ·
    // Bigbluebutton".
    expected += QStringLiteral(" · ") + provider;
    QCOMPARE(kp::LiveClassesController::timeLine(c), expected);
}

// Headings only over lists that have classes; the join label by is_live; a
// past class offers its recording, or says it has none.
void TestLiveClasses::screenHeadingsAndActions()
{
    Fixture f;
    // Class 3 is live and 4 is not; 7 has a recording, 8 has none but is still marked live. These
    // four cover the labels, actions and badges checked below.
    f.serve(Json::array({liveClass(3, true), liveClass(4)}),
            Json::array({liveClass(7, false, "https://academy.example/rec/7"), liveClass(8, true)}));
    kp::test::holdReplies(f.server());
    auto *c = f.open();
    Screen s(QStringLiteral("community/LiveClassesPage.qml"), c);
    QVERIFY(s.shows("upcomingHeading") && s.shows("pastHeading"));
    // The same object names repeat from card to card, so each lookup starts from the card itself.
    QCOMPARE(s.item("upcomingClass0")->findChild<QQuickItem *>("joinClassButton")->property("label").toString(),
             QStringLiteral("Join now"));
    QCOMPARE(s.item("upcomingClass1")->findChild<QQuickItem *>("joinClassButton")->property("label").toString(),
             QStringLiteral("Join class"));
    QVERIFY(s.item("pastClass0")->findChild<QQuickItem *>("watchRecordingButton")->isVisible());
    QVERIFY(!s.item("pastClass0")->findChild<QQuickItem *>("noRecording")->isVisible());
    QVERIFY(s.item("pastClass1")->findChild<QQuickItem *>("noRecording")->isVisible());
    // A past class still marked live keeps its badge.
    QVERIFY(s.item("pastClass1")->findChild<QQuickItem *>("liveBadge")->isVisible());
    QVERIFY(!s.item("upcomingClass1")->findChild<QQuickItem *>("liveBadge")->isVisible());
    s.click(s.item("pastClass0")->findChild<QQuickItem *>("watchRecordingButton"));
    QVERIFY(Fixture::waitFor([&] { return f.launcher->opened.size() == 1; }));
    QCOMPARE(f.launcher->opened.first(), QStringLiteral("https://academy.example/rec/7"));

    // Only past classes: no "Upcoming" heading.
    f.serve(Json::array(), Json::array({liveClass(7)}));
    kp::test::await(c->load());
    // When load() finishes the controller has its lists, but the page follows them in its own
    // time, hence the wait.
    QVERIFY(Fixture::waitFor([&] { return !s.shows("upcomingHeading"); }));
    QVERIFY(s.shows("pastHeading"));
    // Neither: the empty view.
    f.serve(Json::array(), Json::array());
    kp::test::await(c->load());
    QVERIFY(Fixture::waitFor([&] { return s.shows("liveClassesEmpty"); }));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestLiveClasses::looks_data()
{
    kp::test::addLookRows();
}

void TestLiveClasses::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    Fixture f;
    kp::test::await(f.storage->setLocale(language)); // the content's language
    f.server().clearRoutes();
    kp::academy::DemoAcademy demo(f.server());
    const kp::SignInResult signedIn =
        kp::test::await(kp::AuthRepository().login(QString::fromLatin1(kp::academy::DemoAcademy::kDemoEmail),
                                                   QString::fromLatin1(kp::academy::DemoAcademy::kDemoPassword)));
    // This token replaces the "tok" that the fixture stored, which did not come from the demo
    // academy's sign-in.
    kp::test::await(f.storage->setToken(signedIn.token));
    kp::test::holdReplies(f.server());
    auto *c = f.open();
    Screen s(QStringLiteral("community/LiveClassesPage.qml"), c, {900, 1200});
    QCOMPARE(c->upcoming().size(), 3);
    QCOMPARE(c->past().size(), 2);
    QVERIFY(s.shows("upcomingClass0") && s.shows("pastClass1"));
    QVERIFY(s.item("upcomingClass0")->findChild<QQuickItem *>("liveBadge")->isVisible());
    // Joining the class on now opens the academy's classroom page.
    c->join(0);
    QVERIFY(Fixture::waitFor([&] { return f.launcher->opened.size() == 1; }));
    // The prefix comes from the server's own origin, so the check holds wherever it listens; the
    // rest of the path is left open.
    QVERIFY(f.launcher->opened.first().startsWith(f.server().origin().toString() + QStringLiteral("/demo-live/")));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    s.shoot(QStringLiteral("live_classes_") + language + QLatin1Char('_') + theme);
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// The moc file has to follow the class here, as Q_OBJECT is used in a .cpp and no header carries
// its meta-object code. QTEST_MAIN sets up the GUI application before the slots run.
QTEST_MAIN(TestLiveClasses)
#include "tst_live_classes.moc"
