#pragma once
// What the account tab shows: the guest invitation, or the signed-in user's
// header, counters and menu, grouped and filtered by the user's roles, the
// academy mode and the modules the configuration switches on. The shell makes
// one for its account tab and hands it to the tab's screen (ProfilePage.qml);
// it follows the session.
#include "framework/controller.h"

#include <QJSValue>

#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

namespace kp {

class AuthService;
struct AppUser;

class ProfileController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell")
    Q_PROPERTY(bool guest READ isGuest NOTIFY changed)
    Q_PROPERTY(QString guestMessage READ guestMessage NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    // The first two roles, as words ("super-admin" -> "Super admin"), translated.
    Q_PROPERTY(QStringList roleChips READ roleChips NOTIFY changed)
    // {key, label, value, icon, tint} per counter.
    Q_PROPERTY(QVariantList stats READ stats NOTIFY changed)
    // {title, entries: [{key, title, subtitle, icon, route, count, danger}]}.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
public:
    // Finds the session service in the registry.
    explicit ProfileController(QObject *parent = nullptr);

    bool isGuest() const;
    QString guestMessage() const;
    QString name() const;
    QString email() const;
    QString avatar() const;
    QStringList roleChips() const;
    QVariantList stats() const;
    QVariantList groups() const;

    // "super-admin" -> "Super admin" (before translation).
    static QString roleWords(const QString &role);

    // Opens what an entry leads to (the sign-out entry asks first).
    Q_INVOKABLE void activate(const QString &key);
    Q_INVOKABLE void openRoute(const QString &route);
    // Pull-to-refresh: renews the session's bootstrap record; QML gets a
    // promise that resolves when it ends.
    Q_INVOKABLE QJSValue refresh();
    Q_INVOKABLE void confirmSignOut();

signals:
    void changed();

private:
    const AppUser *user() const;

    QPointer<AuthService> m_auth;
};

} // namespace kp
