/*
 * Makes the services that last for the whole run, puts each in ServiceRegistry and points the
 * SessionHooks at some of them. startServices() runs this after the stores are loaded and before
 * it releases StartupGate, so whoever waits on the gate finds the services registered. The hooks
 * hold plain pointers, which is why shutdownApp() clears them before it shuts the registry down.
 */
#include "app/initial_binding.h"

#include "core/network/api_client.h"
#include "core/storage/app_storage.h"
#include "embedder/engine.h"
#include "embedder/plugin_registry.h"
#include "framework/service_registry.h"
#include "platform/app_links.h"
#include "services/app_lifecycle.h"
#include "services/auth_service.h"
#include "services/deep_link_service.h"
#include "services/device_identity.h"
#include "services/download_service.h"
#include "services/push_service.h"
#include "services/session_hooks.h"
#include "services/settings_service.h"
#include "services/shell_tab_switcher.h"
#include "services/viewing_mode.h"

namespace kp {

namespace {

// The registry is the services' only owner: they are never torn down.
QObject *owner()
{
    return nullptr;
}

// Records the class the registry really holds, without its namespace.
template <typename T> T *put(T *service, QStringList &order)
{
    ServiceRegistry::put<T>(service);
    // For example, "kp::AuthService" is recorded as "AuthService".
    order.append(QString::fromLatin1(service->metaObject()->className()).section(QStringLiteral("::"), -1));
    return service;
}

// Gives null when no engine is current; DeepLinkService is then made with a null AppLinks.
AppLinks *appLinks()
{
    Engine *engine = Engine::current();
    return engine ? engine->pluginRegistry()->findPlugin<AppLinks>() : nullptr;
}

} // namespace

QStringList InitialBinding::dependencies()
{
    QStringList order;

    put(new AppStorage(owner()), order);

    auto *identity = put(new DeviceIdentity(owner()), order);
    identity->onInit();

    auto *client = put(new ApiClient(owner()), order);
    client->init();

    auto *settings = put(new SettingsService(owner()), order);
    SessionHooks::instance().applyServerDefault = [settings](QString code) {
        return settings->applyServerDefault(std::move(code));
    };

    auto *push = put(new PushService(owner()), order);
    SessionHooks::instance().registerPushToken = [push] { return push->registerToken(); };
    SessionHooks::instance().unregisterPush = [push] { return push->unregister(); };

    put(new DeepLinkService(appLinks(), owner()), order);

    auto *downloads = put(new DownloadService(owner()), order);
    downloads->onInit();
    SessionHooks::instance().enforceOfflinePolicy = [downloads] { return downloads->enforcePolicy(); };

    // All four hooks are set by now, so they are in place when onInit() runs.
    auto *auth = put(new AuthService(owner()), order);
    auth->onInit();

    put(new ViewingMode(owner()), order);
    auto *lifecycle = put(new AppLifecycle(owner()), order);
    // Without an engine the service is still registered but is given no window to follow.
    if (Engine *engine = Engine::current())
        lifecycle->follow(engine->window());
    put(new ShellTabSwitcher(owner()), order);
    return order;
}

} // namespace kp
