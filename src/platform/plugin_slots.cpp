#include "platform/plugin_slots.h"

#include "platform/connectivity.h"
#include "platform/credential_store_plugin.h"
#include "platform/file_selector.h"
#include "platform/permissions.h"
#include "platform/push_core.h"
#include "platform/share.h"
#include "platform/url_launcher.h"

#include <array>

namespace kp::platform {

namespace {
constexpr int kSlotCount = 8;

struct Slots {
    std::array<PluginSlotEntry, kSlotCount> entries;
    Slots()
    {
        for (int i = 0; i < kSlotCount; ++i)
            entries[std::size_t(i)].slot = PluginSlot(i);
        set(PluginSlot::Connectivity, "ConnectivityPlugin", &registerConnectivity);
        set(PluginSlot::FileSelector, "FileSelectorPlugin", &registerFileSelector);
        set(PluginSlot::PushCore, "PushCorePlugin", &registerPushCore);
        set(PluginSlot::SecureStorage, "SecureStoragePlugin", &registerSecureStorage);
        set(PluginSlot::Permissions, "PermissionsPlugin", &registerPermissions);
        set(PluginSlot::Share, "SharePlugin", &registerShare);
        set(PluginSlot::UrlLauncher, "UrlLauncherPlugin", &registerUrlLauncher);
    }
    void set(PluginSlot slot, const char *name, PluginRegisterFn fn)
    {
        auto &e = entries[std::size_t(slot)];
        e.registrationName = QString::fromUtf8(name);
        e.registerFn = fn;
    }
};

// Function-local so that providers' static initialisers in other files can
// reach it whatever the initialisation order.
Slots &slotTable()
{
    static Slots table;
    return table;
}
} // namespace

bool provideSlot(PluginSlot slot, const char *registrationName, PluginRegisterFn fn)
{
    slotTable().set(slot, registrationName, fn);
    return true;
}

QList<PluginSlotEntry> pluginSlots()
{
    const auto &e = slotTable().entries;
    return QList<PluginSlotEntry>(e.begin(), e.end());
}

} // namespace kp::platform
