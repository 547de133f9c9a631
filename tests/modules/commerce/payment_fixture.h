/*
 * Builds a signed-in session in which the payment routes create real controllers, while the routes
 * around them are bare targets for navigation to land on. A test sets its replies through
 * server(), opens a screen, lets waitFor() turn the event loop and then counts the requests the
 * server recorded. The launcher and picker stay reachable as raw pointers after they are handed to
 * the plugin registry. The poll interval belongs to the controller class rather than to one
 * fixture, so the constructor and destructor each set it.
 */
#pragma once
// The payment screens over the fake academy: a signed-in session, the
// payment routes with their real bindings and stand-ins for where they lead,
// a recording URL launcher, and polls a few milliseconds apart.
#include "services/session_fixture.h"
#include "support/fake_platform.h"

#include "embedder/plugin_registry.h"
#include "modules/commerce/pay_order_controller.h"
#include "modules/commerce/payment_flow.h"
#include "modules/commerce/payment_result_controller.h"
#include "modules/commerce/payment_web_controller.h"
#include "platform/url_launcher.h"
#include "services/shell_tab_switcher.h"

#include <QtTest>

#include <chrono>
#include <functional>

namespace payment_test {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;
using RecordingLauncher = kp::test::FakeLauncher;

using Picker = kp::test::FakePicker;

// 2.675 has no exact binary form and lies slightly below that value, so rounding the raw double to
// two decimals gives 2.67, while rounding the decimal text gives 2.68. A check on a displayed
// total depends on which one the code does.
inline Json
orderJson(const Json &items = Json::array({Json{{"course", {{"title", "Cost Accounting"}}}, {"total", 2.675}}}))
{
    return Json{{"id", 41},
                {"order_no", "KP-41"},
                {"total", 2.675},
                {"paid_total", 2.675},
                {"base_currency", "SAR"},
                {"paid_currency", nullptr},
                {"payment_status", "pending"},
                {"items", items}};
}

// Id 9 matches the default of polls(), so a test using both needs no id.
inline Json payment(const char *status, bool needsRefund = false)
{
    return Json{{"id", 9}, {"status", status}, {"needs_refund", needsRefund}};
}

struct Fixture : session::Fixture {
    Fixture()
    {
        kp::test::await(storage->setToken(QStringLiteral("tok")));
        kp::test::await(storage->setUser(Json{{"id", 5}, {"name", "Sara"}, {"roles", Json::array({"student"})}}));
        // The token and user are stored first, so whatever addAuth() sets up finds the session
        // already in storage.
        addAuth();
        switcher = kp::ServiceRegistry::put(new kp::ShellTabSwitcher);
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/payment-result"), none, &kp::makePaymentResultController);
        router->addRoute(QStringLiteral("/payment-web"), none, &kp::makePaymentWebController);
        router->addRoute(QStringLiteral("/pay-order"), none, &kp::makePayOrderController);
        for (const char *stand : {"/shell", "/orders", "/cart", "/bookings", "/checkout"})
            router->addRoute(QLatin1String(stand), none);
        server().on("GET", "/api/v1/me/bootstrap",
                    Reply::ok({{"user", {{"id", 5}, {"name", "Sara"}}}, {"cart_count", 0}}));
        // A request without its own reply gets a 404 in the academy's failure shape, so a
        // forgotten stub shows up as a refused call.
        server().setFallback([](const Request &) {
            return Reply::json({{"success", false}, {"message", "Not found"}}, 404);
        });
        launcher = new RecordingLauncher;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("UrlLauncherPlugin"))->setPlugin(launcher);
        picker = new Picker;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("FileSelectorPlugin"))->setPlugin(picker);
        kp::PaymentResultController::setPollInterval(std::chrono::milliseconds(15));
    }
    // The interval is static and outlives the fixture; without this reset the 15 ms would carry
    // over to later tests in the same process.
    ~Fixture() { kp::PaymentResultController::setPollInterval(std::chrono::milliseconds(0)); }

    // Opens the result on top of a fresh /shell. The cast gives null when the route produced
    // another controller, so callers check the result before using it.
    kp::PaymentResultController *openResult(const QVariant &arguments)
    {
        router->clearAndOpen(QStringLiteral("/shell"));
        router->open(QStringLiteral("/payment-result"), arguments);
        return qobject_cast<kp::PaymentResultController *>(router->currentController());
    }

    int polls(qint64 id = 9) const
    {
        return int(net->server->requests("GET", QStringLiteral("/api/v1/payments/%1").arg(id)).size());
    }
    int bootstraps() const { return int(net->server->requests("GET", "/api/v1/me/bootstrap").size()); }

    // Returns as soon as done() is true, and false after the limit. done() runs repeatedly, so it
    // should only read state.
    static bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
    {
        return QTest::qWaitFor(done, limitMs);
    }

    // The fixture does not delete these three itself.
    kp::ShellTabSwitcher *switcher = nullptr;
    RecordingLauncher *launcher = nullptr;
    Picker *picker = nullptr;
};

} // namespace payment_test
