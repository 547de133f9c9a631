/*
 * Turns the shared session fixture into a small app that can open the instructor and path screens'
 * controllers without their screens. Building the fixture stores the session if one is wanted,
 * then adds the auth service, the routes and the default server replies. A test registers replies
 * for its own endpoints, shaped by the JSON builders here, before it calls open(), and can
 * afterwards read from the server's log which pages were requested.
 */
#pragma once
// The public instructors' and the learning paths' controllers over the fake
// academy: their four routes on the real bindings, the sign-in route a guest
// is sent to, "/bookings" as a stand-in, and a launcher that records what it
// opened.
#include "services/session_fixture.h"
#include "support/fake_platform.h"

#include "embedder/plugin_registry.h"
#include "modules/discovery/instructor_controller.h"
#include "modules/discovery/path_controller.h"
#include "services/auth_service.h"
#include "support/await.h"

#include <QtTest>

#include <optional>

namespace people_test {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;

// Only the id and the name vary, so rows are told apart by those: id 7 gives "Teacher 7".
inline Json instructorJson(qint64 id)
{
    return Json{{"id", id},
                {"name", "Teacher " + std::to_string(id)},
                {"title", "CPA"},
                {"courses_count", 12},
                {"students_count", 15300},
                {"rating", 4.5},
                {"reviews_count", 40}};
}

// One page of instructors with ids first..first+count-1.
inline Json instructorsPage(int first, int count, int page, int last)
{
    // The total stays 20 whatever the count and last page, so it agrees with the rows only for
    // sets such as two pages of ten: (11, 10, 2, 2) gives ids 11 to 20. A count of 0 still sends
    // an empty array, not null.
    Json items = Json::array();
    for (int id = first; id < first + count; ++id)
        items.push_back(instructorJson(id));
    return Json{{"data", items}, {"pagination", {{"current_page", page}, {"last_page", last}, {"total", 20}}}};
}

// A course card; `progress` none sends no progress and no enrolment.
inline Json courseJson(qint64 id, std::optional<int> progress = std::nullopt)
{
    Json c{{"id", id},
           {"title", "Course " + std::to_string(id)},
           {"slug", "course-" + std::to_string(id)},
           {"price", {{"amount", 100}, {"currency", "SAR"}, {"formatted", "SAR 100"}}},
           {"current_price", {{"amount", 100}, {"currency", "SAR"}, {"formatted", "SAR 100"}}},
           {"average_rating", 4.2},
           {"instructor", {{"id", 9}, {"name", "Nora"}}}};
    // Tests whether a value was passed, not what it is: a progress of 0 still makes an enrolled
    // course.
    if (progress) {
        c["is_enrolled"] = true;
        c["progress"] = *progress;
    }
    return c;
}

struct Fixture : session::Fixture {
    explicit Fixture(bool signedIn = false)
    {
        // Token and user are stored before addAuth(), so the session is already in place when the
        // auth service is added.
        if (signedIn) {
            kp::test::await(storage->setToken(QStringLiteral("tok")));
            kp::test::await(storage->setUser(Json{{"id", 5}, {"name", "Sara"}}));
        }
        addAuth();
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/home"), none);
        router->addRoute(QStringLiteral("/login"), none);
        router->addRoute(QStringLiteral("/bookings"), none);
        router->addRoute(QStringLiteral("/course"), none);
        router->addRoute(QStringLiteral("/instructors"), none, &kp::makeInstructorsController);
        router->addRoute(QStringLiteral("/instructors/detail"), none, &kp::makeInstructorProfileController);
        router->addRoute(QStringLiteral("/paths"), none, &kp::makePathsController);
        router->addRoute(QStringLiteral("/path"), none, &kp::makePathDetailController);
        // The same id and name as the stored user, so a signed-in session doesn't change identity
        // once this reply lands.
        server().on("GET", "/api/v1/me/bootstrap", Reply::ok({{"user", {{"id", 5}, {"name", "Sara"}}}}));
        // Any request a test registered no reply for gets this 404.
        server().setFallback([](const Request &) {
            return Reply::json(Json{{"success", false}, {"message", "Not found."}}, 404);
        });
        launcher = new kp::test::FakeLauncher;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("UrlLauncherPlugin"))->setPlugin(launcher);
    }

    // Null when the controller on top isn't a C, so check the result before using it.
    template <typename C> C *open(const QString &route, const QVariant &argument = {})
    {
        router->open(route, argument);
        return qobject_cast<C *>(router->currentController());
    }

    // The pages asked of GET "/instructors", in order.
    QList<int> pagesAsked()
    {
        // A request sent without a page number is listed as 0.
        QList<int> out;
        for (const Request &r : server().requests("GET", QStringLiteral("/api/v1/instructors")))
            out << r.query.queryItemValue(QStringLiteral("page")).toInt();
        return out;
    }

    static bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
    {
        return QTest::qWaitFor(done, limitMs);
    }

    kp::test::FakeLauncher *launcher = nullptr;
};

} // namespace people_test
