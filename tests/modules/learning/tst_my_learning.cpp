// The My courses tab's controller over the fake academy: the progress
// filters and the banner's counts with the test-series module on and off,
// the two requests leaving together, a refused test-series list being no
// error, the error view only without courses, and what reloads the tab: a
// new account (a sign-out empties it), the language, and showing the tab
// again, which keeps the rows until the reply.
#include "services/session_fixture.h"

#include "modules/learning/my_learning_controller.h"
#include "services/settings_service.h"
#include "support/await.h"
#include "support/model_checks.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include <memory>

namespace {

using kp::Json;
using kp::academy::Reply;
using kp::test::await;

// A course of that id; `progress` null leaves the field out.
Json course(int id, const Json &progress)
{
    Json c = {{"id", id}, {"title", "Course " + std::to_string(id)}, {"slug", "c-" + std::to_string(id)}};
    if (!progress.is_null())
        c["progress"] = progress;
    return c;
}

// Progress 0, 1, 99, 100 and none.
Json fiveCourses()
{
    return Json::array({course(1, 0), course(2, 1), course(3, 99), course(4, 100), course(5, nullptr)});
}

Json series(int id, int tests, int attempted, int passed)
{
    Json s = course(id, nullptr);
    s["tests"] = tests;
    s["attempted"] = attempted;
    s["passed"] = passed;
    return s;
}

kp::AppUser user(qint64 id)
{
    kp::AppUser u;
    u.id = id;
    u.name = QStringLiteral("Learner %1").arg(id);
    return u;
}

struct Fixture : session::Fixture {
    explicit Fixture(bool testSeries = true)
    {
        addAuth();
        settings = kp::ServiceRegistry::put(new kp::SettingsService(storage));
        setModule(testSeries);
        server().on("GET", "/api/v1/my-courses", Reply::ok(fiveCourses()));
        server().on("GET", "/api/v1/my-test-series", Reply::ok(Json::array({series(9, 4, 2, 1)})));
    }
    ~Fixture() { controller.reset(); }

    // The configuration with the test-series module on or off, loaded; the
    // session's bootstrap record carries it too.
    void setModule(bool on)
    {
        config = Json::object();
        config["modules"]["test_series"] = on;
        server().on("GET", "/api/v1/config", Reply::ok(config));
        await(auth->loadConfig());
        QCOMPARE(auth->module(QStringLiteral("test_series")), on);
    }
    Json config;

    void signIn(qint64 id)
    {
        Json record = config;
        record["user"] = user(id).toJson();
        server().on("GET", "/api/v1/me/bootstrap", Reply::ok(record));
        await(auth->signIn({QStringLiteral("token-%1").arg(id), user(id)}));
        QVERIFY(idle());
    }
    void start()
    {
        controller = std::make_unique<kp::MyLearningController>();
        kp::test::checkModels(controller.get());
        controller->initialize();
        QVERIFY(idle());
    }
    // Until no request is in flight.
    bool idle()
    {
        auto *http = client->findChild<QNetworkAccessManager *>();
        return QTest::qWaitFor([http] { return http->findChildren<QNetworkReply *>().isEmpty(); });
    }
    int count(const char *path) { return int(server().requests("GET", path).size()); }
    QList<qint64> visibleIds() const
    {
        QList<qint64> ids;
        for (const kp::Course &c : controller->visible())
            ids << c.id;
        return ids;
    }

    kp::SettingsService *settings = nullptr;
    std::unique_ptr<kp::MyLearningController> controller;
};

} // namespace

class TestMyLearning : public QObject {
    Q_OBJECT
private slots:
    // Each filter keeps its courses in server order, with the module on or
    // off; the courses request names its type only with the module.
    void filters_data()
    {
        QTest::addColumn<bool>("testSeries");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<qint64>>("kept");
        for (const bool on : {true, false}) {
            const char *module = on ? "module on" : "module off";
            QTest::addRow("%s: all", module) << on << "all" << QList<qint64>{1, 2, 3, 4, 5};
            QTest::addRow("%s: progress", module) << on << "progress" << QList<qint64>{2, 3};
            QTest::addRow("%s: new", module) << on << "new" << QList<qint64>{1, 5};
            QTest::addRow("%s: completed", module) << on << "completed" << QList<qint64>{4};
            QTest::addRow("%s: an unknown key", module) << on << "later" << QList<qint64>{1, 2, 3, 4, 5};
        }
    }
    void filters()
    {
        QFETCH(bool, testSeries);
        QFETCH(QString, filter);
        QFETCH(QList<qint64>, kept);
        Fixture f(testSeries);
        f.signIn(7);
        f.start();
        QVERIFY(f.controller->isLoaded());
        QCOMPARE(f.controller->hasTestSeries(), testSeries);
        f.controller->setFilter(filter);
        QCOMPARE(f.visibleIds(), kept);
        // The ring: 1 of 5 completed; the banner counts the other four in.
        QCOMPARE(f.controller->courseCount(), 5);
        QCOMPARE(f.controller->completedCount(), 1);
        QCOMPARE(f.controller->inProgressCount(), 4);
        const QList<kp::academy::Request> asked = f.server().requests("GET", "/api/v1/my-courses");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().query.queryItemValue(QStringLiteral("type")), testSeries ? "course" : "");
        QCOMPARE(asked.first().query.hasQueryItem(QStringLiteral("type")), testSeries);
        QCOMPARE(f.count("/api/v1/my-test-series"), testSeries ? 1 : 0);
        QCOMPARE(f.controller->testSeries().size(), testSeries ? 1 : 0);
    }

    // Both requests leave before either is answered.
    void bothRequestsLeaveTogether()
    {
        Fixture f;
        f.signIn(7);
        f.server().hold();
        f.controller = std::make_unique<kp::MyLearningController>();
        f.controller->initialize();
        QVERIFY(QTest::qWaitFor([&] { return f.server().heldCount() == 2; }));
        QVERIFY(f.controller->isLoading());
        QVERIFY(!f.controller->isLoaded());
        f.server().release();
        QVERIFY(QTest::qWaitFor([&] { return f.controller->isLoaded(); }));
        QCOMPARE(f.controller->courses().size(), 5);
        QCOMPARE(f.controller->testSeries().size(), 1);
    }

    // A refused test-series list is an empty one, never the tab's error.
    void refusedTestSeriesIsAnEmptyList()
    {
        Fixture f;
        f.signIn(7);
        f.start();
        QCOMPARE(f.controller->testSeries().size(), 1);
        f.server().on("GET", "/api/v1/my-test-series", Reply::json({{"success", false}, {"message", "Not here"}}, 500));
        await(f.controller->load());
        QVERIFY(f.controller->errorText().isEmpty());
        QCOMPARE(f.controller->testSeries().size(), 0);
        QCOMPARE(f.controller->courses().size(), 5);
    }

    // A refused course list keeps both lists; the error view shows only
    // while there are no courses.
    void errorViewOnlyWithoutCourses_data()
    {
        QTest::addColumn<bool>("firstSucceeds");
        QTest::addColumn<bool>("showsError");
        QTest::addColumn<int>("courses");
        QTest::addColumn<int>("series");
        QTest::newRow("the first load fails") << false << true << 0 << 0;
        QTest::newRow("a reload fails") << true << false << 5 << 1;
    }
    void errorViewOnlyWithoutCourses()
    {
        QFETCH(bool, firstSucceeds);
        QFETCH(bool, showsError);
        QFETCH(int, courses);
        QFETCH(int, series);
        Fixture f;
        const Reply refused = Reply::json({{"success", false}, {"message", "Maintenance"}}, 503);
        if (!firstSucceeds)
            f.server().on("GET", "/api/v1/my-courses", refused);
        f.signIn(7);
        f.start();
        if (firstSucceeds) {
            f.server().on("GET", "/api/v1/my-courses", refused);
            await(f.controller->load());
        }
        QCOMPARE(f.controller->errorText(), QStringLiteral("Maintenance"));
        QCOMPARE(f.controller->showsError(), showsError);
        QCOMPARE(f.controller->courses().size(), courses);
        QCOMPARE(f.controller->testSeries().size(), series);
        QVERIFY(!f.controller->isLoading());
        QVERIFY(f.controller->isLoaded());
    }

    // Without the module only the courses are replaced: the test series
    // stay as they were.
    void withoutTheModuleTheTestSeriesStay()
    {
        Fixture f;
        f.signIn(7);
        f.start();
        QCOMPARE(f.controller->testSeries().size(), 1);
        f.setModule(false);
        f.server().on("GET", "/api/v1/my-courses", Reply::ok(Json::array({course(1, 0)})));
        await(f.controller->load());
        QCOMPARE(f.controller->courses().size(), 1);
        QCOMPARE(f.controller->testSeries().size(), 1);
        QCOMPARE(f.count("/api/v1/my-test-series"), 1);
    }

    // What each change sets off once answered.
    void watchers_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("loads");
        QTest::addColumn<int>("courses");
        QTest::newRow("another account") << "other user" << 1 << 5;
        QTest::newRow("the same account refreshed") << "same user" << 0 << 5;
        QTest::newRow("the language") << "language" << 1 << 5;
        QTest::newRow("signing out") << "sign out" << 0 << 0;
        QTest::newRow("the tab shown again") << "shown" << 1 << 5;
    }
    void watchers()
    {
        QFETCH(QString, change);
        QFETCH(int, loads);
        QFETCH(int, courses);
        Fixture f;
        f.signIn(7);
        f.start();
        const int before = f.count("/api/v1/my-courses");
        QCOMPARE(before, 1);

        if (change == QLatin1String("other user"))
            f.signIn(8);
        else if (change == QLatin1String("same user"))
            await(f.auth->refresh());
        else if (change == QLatin1String("language"))
            await(f.settings->setLocale(QStringLiteral("en")));
        else if (change == QLatin1String("sign out"))
            await(f.auth->signOut(false));
        else
            f.controller->shown();
        QVERIFY(f.idle());
        QCOMPARE(f.count("/api/v1/my-courses") - before, loads);
        QCOMPARE(f.controller->courses().size(), courses);
        QCOMPARE(f.controller->testSeries().size(), courses ? 1 : 0);
        QCOMPARE(f.controller->visible().size(), courses);
        QCOMPARE(f.controller->isSignedIn(), change != QLatin1String("sign out"));
        // Loaded once stays loaded, across a sign-out too.
        QVERIFY(f.controller->isLoaded());
        if (change == QLatin1String("language"))
            QCOMPARE(f.server().requests("GET", "/api/v1/my-courses").last().header("accept-language").left(2), "en");
    }

    // Showing the tab again keeps its rows until the reply replaces them.
    void shownAgainKeepsTheRowsUntilTheReply()
    {
        Fixture f;
        f.signIn(7);
        f.start();
        f.server().on("GET", "/api/v1/my-courses", Reply::ok(Json::array({course(6, 50)})));
        f.server().hold();
        f.controller->shown();
        QVERIFY(QTest::qWaitFor([&] { return f.server().heldCount() == 2; }));
        QVERIFY(f.controller->isLoading());
        QCOMPARE(f.visibleIds(), (QList<qint64>{1, 2, 3, 4, 5}));
        f.server().release();
        QVERIFY(QTest::qWaitFor([&] { return !f.controller->isLoading(); }));
        QCOMPARE(f.visibleIds(), QList<qint64>{6});
    }

    // A reply on its way when the learner signs out is dropped.
    void aReplyAfterSignOutIsDropped()
    {
        Fixture f;
        f.signIn(7);
        f.start();
        f.server().hold();
        f.controller->shown();
        QVERIFY(QTest::qWaitFor([&] { return f.server().heldCount() == 2; }));
        await(f.auth->signOut(false));
        QCOMPARE(f.controller->courses().size(), 0);
        QVERIFY(!f.controller->isLoading());
        f.server().release();
        QVERIFY(f.idle());
        QCOMPARE(f.controller->courses().size(), 0);
        QCOMPARE(f.controller->testSeries().size(), 0);
    }

    // Nobody signed in: no request at all.
    void aGuestLoadsNothing()
    {
        Fixture f;
        f.start();
        f.controller->shown();
        QVERIFY(f.idle());
        QCOMPARE(f.count("/api/v1/my-courses"), 0);
        QVERIFY(!f.controller->isLoaded());
    }

    void scoreText_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 80.0 << "80";
        QTest::newRow("a half") << 82.5 << "82.5";
        QTest::newRow("two decimals") << 66.67 << "66.7";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void scoreText()
    {
        QFETCH(double, score);
        QFETCH(QString, text);
        QCOMPARE(kp::MyLearningController::scoreText(score), text);
    }
};

QTEST_MAIN(TestMyLearning)
#include "tst_my_learning.moc"
