#include "platform/permissions.h"

#include "embedder/plugin_registry.h"

namespace kp {

QCoro::Task<Permissions::Status> DesktopPermissions::request(const QString &permission)
{
    co_return status(permission);
}

void platform::registerPermissions(PluginRegistrar *registrar)
{
    registrar->setPlugin(new DesktopPermissions);
}

} // namespace kp
