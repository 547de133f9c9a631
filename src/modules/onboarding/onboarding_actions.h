#pragma once
// The two ways out of the first-run screen. Either marks onboarding done on
// this machine, so the welcome shows at most once.
#include <QObject>
#include <QQmlEngine>

namespace kp {

class OnboardingActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Stores the flag (not awaited: a failed write changes nothing on
    // screen), then clears the stack to "/login" or "/shell".
    Q_INVOKABLE static void finish(bool login = false);
};

} // namespace kp
