#pragma once
// The sign-in screens over a fresh fake academy: the stores, the API client,
// a router holding the four account routes (and a stand-in shell), the
// overlays and the session service, all in the service registry.
#include "framework/controller.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "modules/auth/forgot_controller.h"
#include "modules/auth/login_controller.h"
#include "modules/auth/register_controller.h"
#include "modules/auth/two_factor_controller.h"
#include "services/auth_service.h"
#include "support/net_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace auth_test {

using Json = nlohmann::ordered_json;
using kp::academy::Reply;

inline const QString kLogin = QStringLiteral("/api/v1/login");
inline const QString kRegister = QStringLiteral("/api/v1/register");
inline const QString kForgot = QStringLiteral("/api/v1/forgot-password");
inline const QString kBootstrap = QStringLiteral("/api/v1/me/bootstrap");

// A body value as text; "<kind>" for a value that is not one.
inline QString str(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>())
                             : QStringLiteral("<%1>").arg(QString::fromStdString(value.dump()));
}

inline Json user(const std::string &name = "Sara Ahmed")
{
    return Json{{"id", 5}, {"name", name}, {"email", "sara@example.com"}, {"roles", Json::array({"student"})}};
}

// A sign-in reply: {"user", "token"}.
inline Reply signedIn(const std::string &name = "Sara Ahmed", const std::string &token = "tok-1")
{
    return Reply::ok({{"user", user(name)}, {"token", token}});
}

inline Reply failure(int status, const std::string &message, const Json &errors = nullptr)
{
    Json body = {{"success", false}, {"message", message}};
    if (!errors.is_null())
        body["errors"] = errors;
    return Reply::json(body, status);
}

struct AuthFixture {
    AuthFixture()
    {
        kp::ServiceRegistry::resetForTests();
        storage = kp::ServiceRegistry::put(net.storage.release());
        client = kp::ServiceRegistry::put(net.client.release());
        router = kp::ServiceRegistry::put(new kp::Router);
        const auto screen = [](const char *file) {
            return QUrl(QStringLiteral("qrc:/KavimPlus/modules/auth/") + QLatin1String(file));
        };
        router->addRoute(QStringLiteral("/login"), screen("LoginPage.qml"), kp::makeLoginController);
        router->addRoute(QStringLiteral("/two-factor"), screen("TwoFactorPage.qml"), kp::makeTwoFactorController);
        router->addRoute(QStringLiteral("/register"), screen("RegisterPage.qml"), kp::makeRegisterController);
        router->addRoute(QStringLiteral("/forgot-password"), screen("ForgotPage.qml"), kp::makeForgotController);
        QFile shell(shellDir.filePath(QStringLiteral("Shell.qml")));
        if (shell.open(QIODevice::WriteOnly))
            shell.write("import QtQuick\nItem { objectName: \"shellStub\" }\n");
        shell.close();
        router->addRoute(QStringLiteral("/shell"), QUrl::fromLocalFile(shell.fileName()));
        overlays = kp::ServiceRegistry::put(new kp::Overlays(router));
        // The sign-in refreshes the session from the bootstrap record.
        server().on("GET", kBootstrap, Reply::ok({{"user", user()}, {"site", {{"name", "Numbers Academy"}}}}));
        auth = kp::ServiceRegistry::put(new kp::AuthService(storage));
        auth->onInit();
    }
    ~AuthFixture() { kp::ServiceRegistry::resetForTests(); }

    kp::academy::AcademyServer &server() { return *net.server; }

    template <typename C> C *open(const QString &path, const QVariant &arguments = {})
    {
        router->open(path, arguments);
        return qobject_cast<C *>(router->currentController());
    }

    // The JSON bodies the server received on `path`, in order.
    QList<Json> bodies(const QString &path, const QByteArray &method = "POST")
    {
        QList<Json> out;
        for (const auto &r : server().requests(method, path))
            out << r.json();
        return out;
    }

    // Spins the event loop until `done` holds; false after `limitMs`.
    static bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
    {
        return QTest::qWaitFor(done, limitMs);
    }

    QTemporaryDir shellDir;
    kp::test::NetFixture net;
    kp::AppStorage *storage = nullptr;
    kp::ApiClient *client = nullptr;
    kp::Router *router = nullptr;
    kp::Overlays *overlays = nullptr;
    kp::AuthService *auth = nullptr;
};

} // namespace auth_test
