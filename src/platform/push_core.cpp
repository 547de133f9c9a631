#include "platform/push_core.h"

#include "embedder/plugin_registry.h"

namespace kp {

QCoro::Task<QString> InertPushCore::token()
{
    co_return QString();
}

QCoro::Task<bool> InertPushCore::deleteToken()
{
    co_return false;
}

void platform::registerPushCore(PluginRegistrar *registrar)
{
    registrar->setPlugin(new InertPushCore);
}

} // namespace kp
