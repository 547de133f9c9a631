/*
 * Sets up a working account area on top of the session fixture: storage is seeded first, then
 * auth, the settings service and the routes are added, and a picker fake is plugged into the
 * engine. Tests build the fixture before the controllers they exercise, then act through the
 * router, the overlays or the fake server. The JSON helpers supply a user and a failure body that
 * tests can alter.
 */
#pragma once
// The account area over the fake academy: the session fixture's services
// plus the account area's routes, a signed-in user and a file picker fake.
#include "services/session_fixture.h"
#include "support/fake_platform.h"

#include "embedder/plugin_registry.h"
#include "modules/activation/activation_code_controller.h"
#include "modules/profile/edit_profile_controller.h"
#include "modules/profile/notification_preferences_controller.h"
#include "modules/profile/settings_controller.h"
#include "services/settings_service.h"

#include <QCoreApplication>

namespace profile_test {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;

using kp::test::FakePicker;

inline Json userJson(const char *name = "Sara")
{
    return Json{{"id", 5},
                {"name", name},
                {"email", "sara@example.com"},
                {"phone", "+966500"},
                {"bio", "Accountant"},
                {"roles", Json::array({"student"})},
                {"stats", Json::object()},
                {"whatsapp_notifications", true},
                {"whatsapp_available", true}};
}

// The message goes in twice, as the summary and as the sole entry under errors.field, so either
// reading path finds the same text.
inline Json error(const char *message)
{
    return Json{{"success", false}, {"message", message}, {"errors", {{"field", Json::array({message})}}}};
}

struct Fixture : session::Fixture {
    explicit Fixture(bool signedIn = true, const Json &config = nullptr, const Json &user = userJson())
    {
        // Seeding comes before addAuth(), so the saved session is already there when auth is set
        // up. With signedIn false nothing is written and the test runs as a guest.
        if (signedIn) {
            kp::test::await(storage->setToken(QStringLiteral("tok")));
            kp::test::await(storage->setUser(user));
        }
        // A null config stores nothing at all, which is a different case from storing an empty
        // object.
        if (!config.is_null())
            kp::test::await(storage->setConfig(config));
        addAuth();
        settings = kp::ServiceRegistry::put(new kp::SettingsService(storage));
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/activate"), none, &kp::makeActivationCodeController);
        router->addRoute(QStringLiteral("/player"), none);
        router->addRoute(QStringLiteral("/webview"), none);
        router->addRoute(QStringLiteral("/profile/edit"), none, &kp::makeEditProfileController);
        router->addRoute(QStringLiteral("/profile/password"), none, &kp::makeChangePasswordController);
        router->addRoute(QStringLiteral("/profile/notifications"), none, &kp::makeNotificationPreferencesController);
        router->addRoute(QStringLiteral("/settings"), none, &kp::makeSettingsController);
        server().setFallback([](const Request &) { return Reply::json(error("Not found"), 404); });
        picker = new FakePicker;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("FileSelectorPlugin"))->setPlugin(picker);
    }

    // Gives null when the current controller is not a C, or when there is none, so check the
    // result before using it.
    template <typename C> C *open(const QString &route)
    {
        router->open(route);
        return qobject_cast<C *>(router->currentController());
    }

    // Keeps the event loop running while it polls, which asynchronous replies need. On timeout it
    // returns false instead of failing the test, so wrap it in QVERIFY.
    static bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
    {
        return QTest::qWaitFor(done, limitMs);
    }

    kp::SettingsService *settings = nullptr;
    FakePicker *picker = nullptr;
};

} // namespace profile_test
