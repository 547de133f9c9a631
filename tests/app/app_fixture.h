#pragma once
// The permanent services the routes need, over a fresh fake academy: the
// stores, the API client, the router with the whole route table, the
// overlays, the tab switcher and the session service, all in the registry.
#include "app/app_pages.h"
#include "framework/controller.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "services/auth_service.h"
#include "services/shell_tab_switcher.h"
#include "support/net_fixture.h"

#include <QCoreApplication>
#include <QtTest>

#include <functional>

namespace routes_test {

using Json = nlohmann::ordered_json;

struct AppFixture {
    AppFixture()
    {
        kp::ServiceRegistry::resetForTests();
        storage = kp::ServiceRegistry::put(net.storage.release());
        client = kp::ServiceRegistry::put(net.client.release());
        router = kp::ServiceRegistry::put(new kp::Router);
        kp::AppPages::install(router);
        overlays = kp::ServiceRegistry::put(new kp::Overlays(router));
        switcher = kp::ServiceRegistry::put(new kp::ShellTabSwitcher);
    }
    ~AppFixture() { kp::ServiceRegistry::resetForTests(); }

    // After the test has put what the session should restore into the stores.
    kp::AuthService *startSession()
    {
        auth = kp::ServiceRegistry::put(new kp::AuthService(storage));
        auth->onInit();
        return auth;
    }

    kp::academy::AcademyServer &server() { return *net.server; }

    // Spins the event loop until `done` holds; false after `limitMs`.
    static bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
    {
        return QTest::qWaitFor(done, limitMs);
    }

    kp::test::NetFixture net;
    kp::AppStorage *storage = nullptr;
    kp::ApiClient *client = nullptr;
    kp::Router *router = nullptr;
    kp::Overlays *overlays = nullptr;
    kp::ShellTabSwitcher *switcher = nullptr;
    kp::AuthService *auth = nullptr;
};

inline Json user(const QString &name = QStringLiteral("Sara"))
{
    return Json{{"id", 5}, {"name", name.toStdString()}, {"roles", Json::array({"student"})}};
}

} // namespace routes_test
