#pragma once
// The platform plug-ins in the order the runner registers them, and the
// registration function of each. A plug-in that lives in source files of
// its own (the deep-link listener) fills its slot when the platform library
// loads, with one line in its .cpp:
//
//   static const bool kSlot = kp::platform::provideSlot(
//       kp::platform::PluginSlot::DeepLinks, "DeepLinksPlugin", &registerDeepLinks);
//
// A slot nobody filled is skipped.
#include <QList>
#include <QString>

namespace kp {
class PluginRegistrar;
}

namespace kp::platform {

using PluginRegisterFn = void (*)(kp::PluginRegistrar *registrar);

enum class PluginSlot {
    DeepLinks, // custom link scheme + single instance (its own source files)
    Connectivity,
    FileSelector,
    PushCore,
    SecureStorage, // the keychain store (credential_store_plugin)
    Permissions,
    Share,
    UrlLauncher,
};

struct PluginSlotEntry {
    PluginSlot slot;
    QString registrationName;
    PluginRegisterFn registerFn = nullptr;
};

// Fills (or refills) a slot; returns true so it can initialise a static.
bool provideSlot(PluginSlot slot, const char *registrationName, PluginRegisterFn fn);

// All eight slots in registration order; unfilled ones have no function.
QList<PluginSlotEntry> pluginSlots();

} // namespace kp::platform
