#pragma once
// The first-run screen ("/onboarding") and its two ways out. Either marks
// onboarding done on this machine, so the welcome shows at most once.
#include "framework/controller.h"

#include <QQmlEngine>

namespace kp {

class OnboardingController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
public:
    using Controller::Controller;

    // Stores the flag (not awaited: a failed write changes nothing on
    // screen), then clears the stack to "/login" or "/shell".
    Q_INVOKABLE void finish(bool login = false);
};

Controller *makeOnboardingController(const Route &route);

} // namespace kp
