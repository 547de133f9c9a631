#pragma once
// The first route of every run ("/"): while the splash shows, it loads the
// academy configuration, renews a stored session and refreshes the signed-in
// user, then clears the stack to onboarding (first run) or the shell.
#include "framework/controller.h"

#include <QCoroTask>
#include <QPointer>
#include <QQmlEngine>

#include <chrono>

namespace kp {

class SplashController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
public:
    // The splash shows at least this long.
    static constexpr std::chrono::milliseconds kMinimumShow{900};

    using Controller::Controller;

protected:
    void onReady() override;

private:
    // Runs on after the controller closed (a link that replaced the splash
    // still gets its session renewed); it only never navigates then.
    static QCoro::Task<> boot(QPointer<SplashController> self);
};

} // namespace kp
