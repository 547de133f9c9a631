#pragma once
// The framework's QML module "KavimPlus.Framework" 1.0, registered when the
// application object is created (nothing to call), or again by hand:
//   Tr           singleton: Tr.tr(phrase, params), Tr.trPlural(count, singular,
//                plural, params), language, rightToLeft, revision
//   AppRouter    singleton: the Router in the service registry (null before)
//   AppOverlays  singleton: the Overlays in the service registry (null before)
//   Controller, Router, Overlays: types for property declarations
#include "framework/export.h"

#include <QCoro/QCoroTask>
#include <QJSValue>

class QObject;

namespace kp {

KP_FRAMEWORK_EXPORT void registerFrameworkQmlTypes();

// Launches `task` under `owner` (kp::launch) and gives QML a promise that
// resolves when the task ends, however it ends (a failure still goes to the
// owner's root). QML waits on it for a busy state: PullToRefresh's action.
// Undefined when `owner` was never handed to QML.
KP_FRAMEWORK_EXPORT QJSValue launchForQml(QObject *owner, QCoro::Task<> task);

} // namespace kp
