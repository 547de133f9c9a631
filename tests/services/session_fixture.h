#pragma once
// A session over the fake academy: AppStorage (with a fake secure store),
// the ApiClient, a router with the sign-in route and the overlays in the
// service registry; the device identity and the session service on request.
// The security channel is answered like the runner would, from `channel`.
#include "core/theme/bv_colors.h"
#include "embedder/engine.h"
#include "embedder/method_channel.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "services/auth_service.h"
#include "services/device_identity.h"
#include "services/session_hooks.h"
#include "support/model_checks.h"
#include "support/net_fixture.h"

#include <QStringList>
#include <QTest>

#include <map>
#include <memory>
#include <optional>

namespace session {

using kp::Json;
namespace academy = kp::academy;

// What the fake runner answers per method: a text, null (none), or an error.
struct ChannelAnswer {
    enum Kind { Text, Null, Error, Missing } kind = Missing;
    QString text;
    static ChannelAnswer of(const QString &t) { return {Text, t}; }
    static ChannelAnswer none() { return {Null, {}}; }
    static ChannelAnswer error() { return {Error, {}}; }
};

class Fixture {
public:
    Fixture()
    {
        kp::SessionHooks::resetForTests();
        kp::BvColors::resetForTests();
        net = std::make_unique<kp::test::NetFixture>();
        storage = kp::ServiceRegistry::put(net->storage.release());
        client = kp::ServiceRegistry::put(net->client.release());
        router = kp::ServiceRegistry::put(new kp::Router);
        router->addRoute(QStringLiteral("/"), QUrl(QStringLiteral("qrc:/none/Splash.qml")));
        router->addRoute(QStringLiteral("/home"), QUrl(QStringLiteral("qrc:/none/Home.qml")));
        router->addRoute(QStringLiteral("/login"), QUrl(QStringLiteral("qrc:/none/Login.qml")));
        overlays = kp::ServiceRegistry::put(new kp::Overlays(router));
        kp::test::checkModelsOf(router);
        router->open(QStringLiteral("/home"));

        engine = std::make_unique<kp::Engine>();
        channel =
            std::make_unique<kp::MethodChannel>(engine->messenger(), QString::fromLatin1(kp::SecurityChannel::kName));
        channel->setMethodCallHandler([this](const kp::MethodCall &call, kp::MethodResult result) {
            const QString method = QString::fromStdString(call.method);
            channelCalls.append(method);
            const auto it = answers.find(method);
            const ChannelAnswer a = it == answers.end() ? ChannelAnswer{} : it->second;
            switch (a.kind) {
            case ChannelAnswer::Text:
                result.success(kp::EncodableValue(a.text.toStdString()));
                break;
            case ChannelAnswer::Null:
                result.success();
                break;
            case ChannelAnswer::Error:
                result.error("UNAVAILABLE", "no registry");
                break;
            case ChannelAnswer::Missing:
                result.notImplemented();
                break;
            }
        });
    }
    ~Fixture()
    {
        kp::ServiceRegistry::resetForTests(); // owns the storage and the client now
        channel.reset();
        engine.reset();
        net.reset();
        kp::SessionHooks::resetForTests();
        kp::BvColors::resetForTests();
    }

    kp::DeviceIdentity *addDeviceIdentity()
    {
        auto *identity = kp::ServiceRegistry::put(new kp::DeviceIdentity);
        identity->onInit();
        return identity;
    }
    kp::AuthService *addAuth()
    {
        auth = kp::ServiceRegistry::put(new kp::AuthService(static_cast<QObject *>(nullptr)));
        auth->onInit();
        return auth;
    }

    academy::AcademyServer &server() { return *net->server; }
    kp::test::FakeSecureStore &secure() { return net->secure; }
    // The stored value of a container key (null when absent).
    Json stored(const char *key) const { return storage->container()->read(QString::fromLatin1(key)); }

    std::unique_ptr<kp::test::NetFixture> net;
    kp::AppStorage *storage = nullptr;
    kp::ApiClient *client = nullptr;
    kp::Router *router = nullptr;
    kp::Overlays *overlays = nullptr;
    kp::AuthService *auth = nullptr;
    std::unique_ptr<kp::Engine> engine;
    std::unique_ptr<kp::MethodChannel> channel;
    std::map<QString, ChannelAnswer> answers;
    QStringList channelCalls;
};

// The header value a request carried.
inline QByteArray bearerOf(const academy::Request &r)
{
    return r.header("authorization");
}

} // namespace session
