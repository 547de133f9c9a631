/*
 * Tests build a Fixture as guest or signed-in learner, set the server's answers with eventJson()
 * and eventsPage(), and open a route to get its typed controller. Anything not set up gets a 404,
 * so a forgotten answer shows as a failed load. The pay-order route has its real controller, which
 * lets a test follow a paid event from its page on to payment.
 */
#pragma once
// The events' controllers over the fake academy: "/events" and "/event" on
// their real bindings, the real pay-order screen's controller, the sign-in
// route a guest is sent to, and a launcher that records what it opened.
#include "services/session_fixture.h"
#include "support/fake_platform.h"

#include "embedder/plugin_registry.h"
#include "modules/commerce/pay_order_controller.h"
#include "modules/discovery/event_controller.h"
#include "services/auth_service.h"
#include "support/await.h"

#include <QtTest>

namespace event_test {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;

// The free flag sets amount, price text and is_free together, so they cannot disagree: false gives
// 120, "SAR 120" and false.
inline Json eventJson(qint64 id, const char *slug, bool free = true)
{
    return Json{{"id", id},
                {"title", std::string("Event ") + slug},
                {"slug", slug},
                {"event_type", "live_session"},
                {"start_time", "2030-05-01T10:00:00Z"},
                {"price", {{"amount", free ? 0 : 120}, {"currency", "SAR"}, {"formatted", free ? "Free" : "SAR 120"}}},
                {"is_free", free},
                {"max_participants", 0},
                {"registrations_count", 12}};
}

inline Json eventsPage(Json items)
{
    // Always a single last page with a total of 1, even when more items are passed.
    return Json{{"data", std::move(items)}, {"pagination", {{"current_page", 1}, {"last_page", 1}, {"total", 1}}}};
}

struct Fixture : session::Fixture {
    explicit Fixture(bool signedIn = true)
    {
        // Token and user are in storage before addAuth() runs; a guest has neither.
        if (signedIn) {
            kp::test::await(storage->setToken(QStringLiteral("tok")));
            kp::test::await(storage->setUser(Json{{"id", 5}, {"name", "Sara"}}));
        }
        addAuth();
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/home"), none);
        router->addRoute(QStringLiteral("/login"), none);
        router->addRoute(QStringLiteral("/events"), none, &kp::makeEventsController);
        router->addRoute(QStringLiteral("/event"), none, &kp::makeEventDetailController);
        router->addRoute(QStringLiteral("/pay-order"), none, &kp::makePayOrderController);
        server().on("GET", "/api/v1/me/bootstrap", Reply::ok({{"user", {{"id", 5}, {"name", "Sara"}}}}));
        server().setFallback([](const Request &) {
            return Reply::json(Json{{"success", false}, {"message", "Not found."}}, 404);
        });
        launcher = new kp::test::FakeLauncher;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("UrlLauncherPlugin"))->setPlugin(launcher);
    }

    // Gives null if the current controller is not a C. It does not wait for the first load; use
    // waitFor() for that.
    template <typename C> C *open(const QString &route, const QVariant &argument = {})
    {
        router->open(route, argument);
        return qobject_cast<C *>(router->currentController());
    }

    // The number of requests so far, useful for showing that an action sent exactly one or none.
    int count(const char *method, const QString &path) { return int(server().requests(method, path).size()); }

    static bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
    {
        return QTest::qWaitFor(done, limitMs);
    }

    kp::test::FakeLauncher *launcher = nullptr;
};

} // namespace event_test
