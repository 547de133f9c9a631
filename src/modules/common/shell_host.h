#pragma once
// What a tab screen sees of the shell around it: the session as the shell
// shows it and the notification bell's way to its route. The shell's
// controller is one; the features whose screens sit in a tab know this
// type, never the shell.
#include "framework/controller.h"

#include <QQmlEngine>
#include <QVariant>

namespace kp {

class ShellHost : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shell's controller")
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY sessionChanged)
    Q_PROPERTY(QVariant user READ user NOTIFY sessionChanged)
    Q_PROPERTY(QVariant config READ config NOTIFY sessionChanged)
    Q_PROPERTY(int unreadNotifications READ unreadNotifications NOTIFY sessionChanged)
public:
    using Controller::Controller;

    bool loggedIn() const;
    QVariant user() const;
    QVariant config() const;
    int unreadNotifications() const;
    // The notifications route; a guest is sent to sign in first.
    Q_INVOKABLE void openNotifications();

signals:
    void sessionChanged();
};

} // namespace kp
