#include "runner/plugin_registrant.h"

#include "embedder/engine.h"
#include "embedder/plugin_registry.h"
#include "platform/plugin_slots.h"

namespace kp::runner {

void RegisterPlatformPlugins(kp::Engine *engine)
{
    if (!engine)
        return;
    for (const auto &entry : kp::platform::pluginSlots()) {
        // Slot 1 (deep links) stays empty until its plug-in provides itself.
        if (!entry.registerFn)
            continue;
        entry.registerFn(engine->pluginRegistry()->registrarForPlugin(entry.registrationName));
    }
}

} // namespace kp::runner
