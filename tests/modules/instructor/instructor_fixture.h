/*
 * Provides the JSON of an instructor's dashboard and a fixture that opens it with a signed-in
 * instructor. The constructor fills the storage before it adds the auth service, then registers
 * the routes, a 404 fallback and the launcher fake. A test calls serve() to set the three replies
 * and then open(), since a load without a reply of its own gets the 404; asked() then counts what
 * was requested.
 */
#pragma once
// The instructor's screens over the fake academy: the session fixture's
// services, a signed-in instructor, the routes these screens open and a URL
// launcher fake.
#include "services/session_fixture.h"
#include "support/fake_platform.h"

#include "embedder/plugin_registry.h"
#include "modules/instructor/dashboard_controller.h"

namespace instructor_test {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;

inline Json instructor()
{
    return Json{{"id", 1002},
                {"name", "Khaled"},
                {"email", "instructor@example.com"},
                {"roles", Json::array({"instructor"})},
                {"is_instructor", true}};
}

// A course of the instructor's list; `fields` override the plain draft.
inline Json course(qint64 id, const Json &fields = Json::object())
{
    // The id also makes the title and slug, so course(7) is "Course 7" with the slug "course-7"
    // and courses in a list can be told apart.
    Json c = {{"id", id},
              {"title", "Course " + std::to_string(id)},
              {"slug", "course-" + std::to_string(id)},
              {"approval_status", "draft"},
              {"is_primary_instructor", true},
              {"can_edit", true},
              {"total_enrollments", 0}};
    // Replaces whole values by key: a nested object is not merged, and a null is stored as null
    // instead of removing the key.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        c[it.key()] = it.value();
    return c;
}

inline Json reviewsPage(const Json &items = Json::array())
{
    // The total follows the items and the last page is 1, so this reply never announces a further
    // page.
    return Json{{"data", items}, {"pagination", {{"current_page", 1}, {"last_page", 1}, {"total", items.size()}}}};
}

inline Json summary()
{
    // The amounts come in three shapes on purpose of coverage: an object with its formatted text,
    // a bare number and a numeric string.
    return Json{{"earnings_total", {{"amount", 1200.5}, {"currency", "SAR"}, {"formatted", "SAR 1,200.50"}}},
                {"earnings_this_month", 300},
                {"pending_payout", "75.25"},
                {"courses", 2},
                {"students", 1530},
                {"rating", 4.5},
                {"to_grade", 3}};
}

struct Fixture : session::Fixture {
    // The default nullptr becomes a JSON null, which leaves the stored configuration untouched; an
    // empty object would still be stored.
    explicit Fixture(const Json &config = nullptr)
    {
        kp::test::await(storage->setToken(QStringLiteral("tok")));
        kp::test::await(storage->setUser(instructor()));
        if (!config.is_null())
            kp::test::await(storage->setConfig(config));
        // Comes after the awaited writes, so the token, user and any configuration are already
        // stored.
        addAuth();
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/instructor"), none, &kp::makeInstructorDashboardController);
        // These routes have no controller factory; they give navigation from the dashboard a place
        // to land.
        for (const char *route :
             {"/course", "/instructor/curriculum", "/instructor/course-editor", "/instructor/earnings",
              "/instructor/progress", "/instructor/gradebook", "/instructor/submissions", "/achievements"})
            router->addRoute(QString::fromLatin1(route), none);
        server().setFallback([](const Request &) {
            return Reply::json(Json{{"success", false}, {"message", "Not found"}}, 404);
        });
        launcher = new kp::test::FakeLauncher;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("UrlLauncherPlugin"))->setPlugin(launcher);
    }

    // The three loads of the dashboard answered as given.
    void serve(const Json &courses, const Json &reviews = reviewsPage(), const Json &sum = summary())
    {
        // Register these before open(), or the dashboard's first loads run into the 404 fallback.
        server().on("GET", "/api/v1/instructor/summary", Reply::ok(sum));
        server().on("GET", "/api/v1/instructor/courses", Reply::ok(courses));
        server().on("GET", "/api/v1/instructor/reviews", Reply::ok(reviews));
    }

    kp::InstructorDashboardController *open()
    {
        router->open(QStringLiteral("/instructor"));
        // Null when the current controller is not the dashboard's.
        return qobject_cast<kp::InstructorDashboardController *>(router->currentController());
    }

    int asked(const char *method, const char *path) { return int(server().requests(method, path).size()); }

    static bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
    {
        return QTest::qWaitFor(done, limitMs);
    }

    // Kept as a member so a test can reach the fake after it is registered as the plugin.
    kp::test::FakeLauncher *launcher = nullptr;
};

} // namespace instructor_test
