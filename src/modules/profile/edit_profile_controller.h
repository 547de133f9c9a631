#pragma once
// "/profile/edit": name, phone, biography and picture of the signed-in user.
// The editors start from the session's user; a picked picture is only a path
// until the save sends it.
#include "data/repositories/auth_repository.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QPointer>
#include <QQmlEngine>

namespace kp {

class AuthService;

class EditProfileController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString bio READ bio WRITE setBio NOTIFY bioChanged)
    // The picked picture's local path; empty while none is picked.
    Q_PROPERTY(QString avatarPath READ avatarPathText NOTIFY avatarPathChanged)
    Q_PROPERTY(bool saving READ isSaving NOTIFY savingChanged)
    // The signed-in user's picture address and name, for the avatar.
    Q_PROPERTY(QString userAvatar READ userAvatar NOTIFY userChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY userChanged)
public:
    explicit EditProfileController(QObject *parent = nullptr);

    QString userAvatar() const;
    QString userName() const;

    QString name() const { return m_name; }
    void setName(const QString &v);
    QString phone() const { return m_phone; }
    void setPhone(const QString &v);
    QString bio() const { return m_bio; }
    void setBio(const QString &v);
    const std::optional<QString> &avatarPath() const { return m_avatarPath; }
    QString avatarPathText() const { return m_avatarPath.value_or(QString()); }
    bool isSaving() const { return m_saving; }

    Q_INVOKABLE void choosePicture() { launch(pick()); }
    Q_INVOKABLE void submit() { launch(save()); }

    // Asks the file-selection plug-in for a picture; a cancel keeps the current one.
    QCoro::Task<> pick();
    QCoro::Task<> save();

signals:
    void nameChanged();
    void phoneChanged();
    void bioChanged();
    void avatarPathChanged();
    void savingChanged();
    void userChanged();

private:
    AuthRepository m_repository;
    QPointer<AuthService> m_auth;
    QString m_name;
    QString m_phone;
    QString m_bio;
    std::optional<QString> m_avatarPath;
    bool m_saving = false;
};

// "/profile/password": the current password and the new one twice. The
// length and match rules are checked here before anything is sent.
class ChangePasswordController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString current READ current WRITE setCurrent NOTIFY currentChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY newPasswordChanged)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY confirmationChanged)
    Q_PROPERTY(bool saving READ isSaving NOTIFY savingChanged)
public:
    using Controller::Controller;

    QString current() const { return m_current; }
    void setCurrent(const QString &v);
    QString newPassword() const { return m_new; }
    void setNewPassword(const QString &v);
    QString confirmation() const { return m_confirmation; }
    void setConfirmation(const QString &v);
    bool isSaving() const { return m_saving; }

    // The device's rules on the texts as typed: the error phrase, or empty.
    static QString localRule(const QString &newPassword, const QString &confirmation);

    Q_INVOKABLE void submit() { launch(save()); }
    QCoro::Task<> save();

signals:
    void currentChanged();
    void newPasswordChanged();
    void confirmationChanged();
    void savingChanged();

private:
    AuthRepository m_repository;
    QString m_current;
    QString m_new;
    QString m_confirmation;
    bool m_saving = false;
};

// The routes' bindings.
Controller *makeEditProfileController(const Route &route);
Controller *makeChangePasswordController(const Route &route);

} // namespace kp
