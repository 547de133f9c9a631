#pragma once
// The one way code reports the outcome of an action: a toast on the registered
// overlays (none registered yet: dropped). `from` as for Overlays::showToast.
// Controllers call Controller::showToast, QML calls Ui.toast; both end here.
#include "framework/export.h"

#include <QString>

class QObject;

namespace kp {

KP_FRAMEWORK_EXPORT void showToast(const QString &text, bool isError = false, QObject *from = nullptr);

} // namespace kp
