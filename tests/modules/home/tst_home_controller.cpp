// The home tab's controller over the fake academy: which change reloads
// what (a new user id the checklist, the language the sections, the session
// refresh after each load nothing), the error view only without sections,
// and a section whose items do not read left out while the others stay.
#include "services/session_fixture.h"

#include "data/repositories/auth_repository.h"
#include "modules/home/home_controller.h"
#include "services/settings_service.h"
#include "support/await.h"

#include <QAbstractItemModelTester>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include <memory>

namespace {

using kp::Json;
using kp::academy::Reply;
using kp::test::await;

Json course(int id, const Json &price = 0)
{
    return {
        {"id", id}, {"title", "Course " + std::to_string(id)}, {"slug", "c-" + std::to_string(id)}, {"price", price}};
}

Json sections(std::initializer_list<Json> list)
{
    Json array = Json::array();
    for (const Json &s : list)
        array.push_back(s);
    return {{"sections", array}};
}

Json twoSections()
{
    return sections({Json{{"type", "popular_courses"}, {"items", Json::array({course(1), course(2)})}},
                     Json{{"type", "faq"}, {"items", Json::array({{{"question", "Q"}, {"answer", "A"}}})}}});
}

kp::AppUser user(qint64 id)
{
    kp::AppUser u;
    u.id = id;
    u.name = QStringLiteral("Learner %1").arg(id);
    return u;
}

struct Fixture : session::Fixture {
    Fixture()
    {
        addAuth();
        settings = kp::ServiceRegistry::put(new kp::SettingsService(storage));
        server().on(
            "GET", "/api/v1/getting-started",
            Reply::ok(Json{{"title", "Start"}, {"items", Json::array({{{"key", "profile"}, {"label", "Profile"}}})}}));
    }
    ~Fixture()
    {
        tester.reset();
        controller.reset();
    }

    // Makes the controller and waits until its first load and what follows
    // it (the session refresh, the checklist) have been answered.
    void start()
    {
        controller = std::make_unique<kp::HomeController>();
        tester = std::make_unique<QAbstractItemModelTester>(controller->sectionsModel());
        controller->initialize();
        QVERIFY(QTest::qWaitFor([this] { return !controller->isLoading(); }));
        QVERIFY(idle());
    }
    // Until no request is in flight: each request is made the moment its
    // load starts, so what a change set off has then been answered.
    bool idle()
    {
        auto *http = client->findChild<QNetworkAccessManager *>();
        return QTest::qWaitFor([http] { return http->findChildren<QNetworkReply *>().isEmpty(); });
    }
    void signIn(qint64 id)
    {
        server().on("GET", "/api/v1/me/bootstrap", Reply::ok(Json{{"user", user(id).toJson()}}));
        await(auth->signIn({QStringLiteral("token-%1").arg(id), user(id)}));
        QVERIFY(idle());
        bootstrapsBefore = count("/api/v1/me/bootstrap");
    }
    // The session refreshes since the last sign-in.
    int refreshes() { return count("/api/v1/me/bootstrap") - bootstrapsBefore; }
    int bootstrapsBefore = 0;
    int count(const char *path) { return int(server().requests("GET", path).size()); }
    QStringList types() const
    {
        QStringList out;
        for (const kp::HomeBlock &b : controller->sections())
            out << b.type;
        return out;
    }

    kp::SettingsService *settings = nullptr;
    std::unique_ptr<kp::HomeController> controller;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

class TestHomeController : public QObject {
    Q_OBJECT
private slots:
    // What each change sets off once everything it started has been
    // answered: the sections, the checklist, both or neither.
    void watchers_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("homeLoads");
        QTest::addColumn<int>("checklistLoads");
        QTest::newRow("another account") << "other user" << 0 << 1;
        QTest::newRow("the same account refreshed") << "same user" << 0 << 0;
        // The reload is followed by the checklist load every home load starts.
        QTest::newRow("the language") << "language" << 1 << 1;
    }
    void watchers()
    {
        QFETCH(QString, change);
        QFETCH(int, homeLoads);
        QFETCH(int, checklistLoads);
        Fixture f;
        f.server().on("GET", "/api/v1/home", Reply::ok(twoSections()));
        f.signIn(7);
        f.start();
        QCOMPARE(f.refreshes(), 1); // the one after the load: the same id again
        const int home = f.count("/api/v1/home");
        const int checklist = f.count("/api/v1/getting-started");
        QCOMPARE(checklist, 1);

        if (change == QLatin1String("other user"))
            f.signIn(8);
        else if (change == QLatin1String("same user"))
            await(f.auth->refresh());
        else
            await(f.settings->setLocale(QStringLiteral("en")));
        QVERIFY(f.idle());
        QCOMPARE(f.count("/api/v1/home") - home, homeLoads);
        QCOMPARE(f.count("/api/v1/getting-started") - checklist, checklistLoads);
        if (change == QLatin1String("language"))
            QCOMPARE(f.server().requests("GET", "/api/v1/home").last().header("accept-language").left(2), "en");
        QCOMPARE(f.types(), (QStringList{"popular_courses", "faq"}));
    }

    // The error view shows only while nothing else can: a failed reload
    // keeps the sections and shows no error view.
    void errorViewOnlyWithoutSections_data()
    {
        QTest::addColumn<bool>("firstSucceeds");
        QTest::addColumn<bool>("showsError");
        QTest::addColumn<int>("sections");
        QTest::newRow("the first load fails") << false << true << 0;
        QTest::newRow("a reload fails") << true << false << 2;
    }
    void errorViewOnlyWithoutSections()
    {
        QFETCH(bool, firstSucceeds);
        QFETCH(bool, showsError);
        QFETCH(int, sections);
        Fixture f;
        const Reply refused = Reply::json({{"success", false}, {"message", "Maintenance"}}, 503);
        f.server().on("GET", "/api/v1/home", firstSucceeds ? Reply::ok(twoSections()) : refused);
        f.signIn(7);
        f.start();
        f.server().on("GET", "/api/v1/home", refused);
        if (firstSucceeds) {
            await(f.controller->load());
            QVERIFY(f.idle());
        }
        QCOMPARE(f.controller->errorText(), QStringLiteral("Maintenance"));
        QCOMPARE(f.controller->showsError(), showsError);
        QCOMPARE(f.controller->sections().size(), sections);
        QVERIFY(!f.controller->isLoading());
        // A refused load is still followed by the session refresh and the checklist.
        const int loads = firstSucceeds ? 2 : 1;
        QCOMPARE(f.count("/api/v1/getting-started"), loads);
        QCOMPARE(f.refreshes(), loads);
    }

    // Items are read when the reply lands: a section whose items do not read
    // (or an unknown type) becomes a block of no type; the rest stay.
    void anUnreadableSectionIsLeftOut_data()
    {
        QTest::addColumn<QByteArray>("section");
        const auto row = [](const char *name, const Json &section) {
            QTest::newRow(name) << QByteArray::fromStdString(section.dump());
        };
        row("a course priced with a word",
            {{"type", "new_courses"}, {"items", Json::array({{{"id", 3}, {"title", "x"}, {"price", "lots"}}})}});
        row("a bundle whose owned ids are no list",
            {{"type", "bundles"}, {"items", Json::array({{{"title", "b"}, {"owned_course_ids", 5}}})}});
        row("a hero whose featured course does not read",
            {{"type", "hero"}, {"featured", {{"id", 1}, {"price", "lots"}}}});
        row("the hero type capitalised", {{"type", "Hero"}, {"title", "Hi"}});
        row("an unknown type", {{"type", "carousel"}});
        row("a video with an empty embed address",
            {{"type", "video"}, {"embed_url", ""}, {"video_url", "https://v.example/a"}});
        row("a banner that is no map", {{"type", "banner"}, {"banner", "x.png"}});
    }
    void anUnreadableSectionIsLeftOut()
    {
        QFETCH(QByteArray, section);
        Fixture f;
        Json reply = twoSections();
        reply["sections"].insert(reply["sections"].begin() + 1, Json::parse(section.toStdString()));
        f.server().on("GET", "/api/v1/home", Reply::ok(reply));
        f.start();
        QVERIFY(f.controller->errorText().isEmpty());
        QCOMPARE(f.types(), (QStringList{"popular_courses", "", "faq"}));
        QCOMPARE(f.controller->sections().first().items.size(), 2);
    }

    // A reply to a load the language change superseded is dropped.
    void aSupersededReplyIsDropped()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/home", Reply::ok(twoSections()));
        f.start();
        f.server().once("GET", "/api/v1/home",
                        Reply::ok(sections({Json{{"type", "faq"}}})).after(std::chrono::milliseconds(300)));
        f.server().on("GET", "/api/v1/home", Reply::ok(sections({Json{{"type", "stats"}}})));
        f.controller->reload();
        await(f.settings->setLocale(QStringLiteral("en")));
        QVERIFY(f.idle());
        QCOMPARE(f.count("/api/v1/home"), 3);
        QCOMPARE(f.types(), QStringList{"stats"});
    }

    void firstWord_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::newRow("two words") << "Sara Al-Otaibi"
                                   << "Sara";
        QTest::newRow("one word") << "Omar"
                                  << "Omar";
        QTest::newRow("spaces around") << "  Lama Saleh "
                                       << "Lama";
        QTest::newRow("Arabic") << QString::fromUtf8("نورة الحربي") << QString::fromUtf8("نورة");
    }
    void firstWord()
    {
        QFETCH(QString, name);
        QFETCH(QString, first);
        QCOMPARE(kp::HomeController::firstWord(name), first);
    }
};

QTEST_MAIN(TestHomeController)
#include "tst_home_controller.moc"
