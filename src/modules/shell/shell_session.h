#pragma once
// The session as the shell's QML reads it: the registered AuthService's
// user, configuration, counters and login check, forwarded. (Qt 6.4 builds
// its own instance of a default-constructible QML singleton and ignores its
// create(), so the shell does not rely on AuthService's QML registration.)
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

namespace kp {

class AuthService;

class ShellSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY changed)
    Q_PROPERTY(QVariant user READ user NOTIFY changed)
    Q_PROPERTY(QVariant config READ config NOTIFY changed)
    Q_PROPERTY(int unreadNotifications READ unreadNotifications NOTIFY changed)
public:
    static ShellSession *create(QQmlEngine *, QJSEngine *);

    bool loggedIn() const;
    QVariant user() const;
    QVariant config() const;
    int unreadNotifications() const;
    // True when signed in; otherwise the sign-in screen opens with `message`.
    Q_INVOKABLE bool requireLogin(const QString &message) const;

signals:
    void changed();

private:
    explicit ShellSession(AuthService *auth);
    QPointer<AuthService> m_auth;
};

} // namespace kp
