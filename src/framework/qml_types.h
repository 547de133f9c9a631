#pragma once
// The framework's QML module "KavimPlus.Framework" 1.0, registered when the
// application object is created (nothing to call), or again by hand:
//   Tr           singleton: Tr.tr(phrase, params), language, rightToLeft, revision
//   AppRouter    singleton: the Router in the service registry (null before)
//   AppOverlays  singleton: the Overlays in the service registry (null before)
//   Controller, Router, Overlays: types for property declarations
#include "framework/export.h"

namespace kp {

KP_FRAMEWORK_EXPORT void registerFrameworkQmlTypes();

} // namespace kp
