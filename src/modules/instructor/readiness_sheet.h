#pragma once
// The readiness sheet: how far a course is from being sent on, the server's
// checklist with a way to fix each open item, and the caller's way on. The
// sheet only asks; the caller sends the request when it answers yes.
#include "data/models/builder.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantMap>

namespace kp {

// The sheet's `readiness` input: ready, score, missingRequired and items
// (label, hint, done, required, webUrl).
QVariantMap readinessInput(const CourseReadiness &report);

// Shows the sheet for `from` with the caller's translated `actionLabel`
// ("Submit for Review", "Publish"). True only when its main button was
// pressed; its second button and a dismissal answer false.
QCoro::Task<bool> askReadiness(QObject *from, CourseReadiness report, QString actionLabel);

} // namespace kp
