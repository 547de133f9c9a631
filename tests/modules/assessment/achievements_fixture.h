/*
 * Builders for JSON replies sit beside a fixture that stores a signed-in user, registers the
 * routes and swaps two platform plugins for fakes. A case sets the server's answers first, then
 * opens a route and gets its controller back already cast, waits on a condition, and reads what
 * the fakes recorded. Requests without an answer of their own receive a 404.
 */
#pragma once
// Certificates, achievements and the leaderboard over the fake academy: the
// session fixture's services with a signed-in learner, the three routes on
// their real bindings ("/webview" and "/leaderboard" opened from them), and
// a sharer and a URL launcher that record what they are handed.
#include "services/session_fixture.h"
#include "support/fake_platform.h"

#include "embedder/plugin_registry.h"
#include "modules/assessment/certificates_controller.h"
#include "modules/assessment/gamification_controllers.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace achievements_test {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;

// A fixture file of fixtures/ beside the suites.
inline Json fixture(const char *name)
{
    // KP_ASSESSMENT_FIXTURES is a string literal the build has to define as the folder's path;
    // this header does not compile into a using suite without it.
    QFile file(QDir(QStringLiteral(KP_ASSESSMENT_FIXTURES)).filePath(QLatin1String(name)));
    // A file that cannot be opened gives a null value and not a failure, so a misspelt name shows
    // up later as a reply without data. Malformed JSON, by contrast, throws from the parse below.
    if (!file.open(QIODevice::ReadOnly))
        return Json();
    const QByteArray bytes = file.readAll();
    return Json::parse(bytes.begin(), bytes.end());
}

// The number is joined to both links unescaped, so "C-1" gives a verify_url ending in /verify/C-1.
// It must not be null, because std::string is built from it.
inline Json certificate(qint64 id, const char *number)
{
    return Json{{"id", id},
                {"certificate_no", number},
                {"course", {{"id", 104}, {"title", "Cost Accounting"}}},
                {"issued_at", "2026-11-02T09:00:00Z"},
                {"verify_url", "https://academy.example/verify/" + std::string(number)},
                {"linkedin_url", "https://www.linkedin.com/profile/add?certId=" + std::string(number)}};
}

// A board of `count` learners ranked 1, 2, ...
inline Json board(int count, const Json &me = nullptr)
{
    // Made an array explicitly so that a count of 0 yields an empty list and not null.
    Json leaders = Json::array();
    // Points fall by 10 per rank: rank 1 is user 201 with 990 points, rank 2 is user 202 with 980.
    // They reach 0 at rank 100 and turn negative after it.
    for (int i = 1; i <= count; ++i)
        leaders.push_back({{"rank", i},
                           {"points", 1000 - i * 10},
                           {"user", {{"id", 200 + i}, {"name", "Learner " + std::to_string(i) + " Last"}}}});
    Json data{{"leaders", leaders}};
    // Without a learner of their own the key is left out altogether, which a reader may treat
    // differently from a null.
    if (!me.is_null())
        data["me"] = me;
    return data;
}

struct Fixture : session::Fixture {
    Fixture()
    {
        // Both writes are awaited before addAuth(), so the stored sign-in is complete by the time
        // the auth part is set up.
        kp::test::await(storage->setToken(QStringLiteral("tok")));
        kp::test::await(storage->setUser(
            Json{{"id", 1001}, {"name", "Sara"}, {"email", "sara@example.com"}, {"roles", Json::array({"student"})}}));
        addAuth();
        // All routes share one placeholder address, because the cases work with controllers and
        // not with the screens.
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/home"), none);
        router->addRoute(QStringLiteral("/webview"), none);
        router->addRoute(QStringLiteral("/certificates"), none, &kp::makeCertificatesController);
        router->addRoute(QStringLiteral("/achievements"), none, &kp::makeAchievementsController);
        router->addRoute(QStringLiteral("/leaderboard"), none, &kp::makeLeaderboardController);
        server().setFallback([](const Request &) {
            return Reply::json(Json{{"success", false}, {"message", "Not found."}}, 404);
        });
        sharer = new kp::test::FakeSharer;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("SharePlugin"))->setPlugin(sharer);
        launcher = new kp::test::FakeLauncher;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("UrlLauncherPlugin"))->setPlugin(launcher);
    }

    // Gives null when the current controller is of another type or there is none. It does not wait
    // for loading, so a case that needs data follows it with waitFor.
    template <typename C> C *open(const QString &route)
    {
        router->open(route);
        return qobject_cast<C *>(router->currentController());
    }

    // Runs the event loop while it polls, which lets replies and timers arrive; false means the
    // limit passed first.
    static bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
    {
        return QTest::qWaitFor(done, limitMs);
    }

    kp::test::FakeSharer *sharer = nullptr;
    kp::test::FakeLauncher *launcher = nullptr;
};

} // namespace achievements_test
