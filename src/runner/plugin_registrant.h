#pragma once
namespace kp {
class Engine;
}

namespace kp::runner {
// Registers the platform plug-ins with the engine's registry, in the fixed
// order of kp::platform::PluginSlot; empty slots are skipped.
void RegisterPlatformPlugins(kp::Engine *engine);
} // namespace kp::runner
