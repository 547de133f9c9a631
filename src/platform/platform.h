#pragma once
// Platform plug-ins: the interfaces the app calls, the implementations the
// runner registers. The app finds the registered implementation by its
// interface, e.g. kp::platform::find<kp::UrlLauncher>(engine); tests
// register fakes under the same registration names.
#include "embedder/engine.h"
#include "embedder/plugin_registry.h"
#include "platform/connectivity.h"
#include "platform/file_selector.h"
#include "platform/permissions.h"
#include "platform/plugin_slots.h"
#include "platform/push_core.h"
#include "platform/share.h"
#include "platform/url_launcher.h"

namespace kp::platform {

template <typename T> T *find(const kp::Engine *engine)
{
    return engine ? engine->pluginRegistry()->findPlugin<T>() : nullptr;
}

} // namespace kp::platform
