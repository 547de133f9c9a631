#pragma once
// "/register": a visitor creates a student account; the new account is
// signed in at once and the shell opens with a welcome.
#include "data/repositories/auth_repository.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QQmlEngine>

namespace kp {

class RegisterController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    // Only the characters a phone number is written with get in (setPhone).
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString confirm READ confirm WRITE setConfirm NOTIFY confirmChanged)
    // The fields' errors from the last validation; empty when they passed.
    Q_PROPERTY(QString nameError READ nameError NOTIFY errorsChanged)
    Q_PROPERTY(QString phoneError READ phoneError NOTIFY errorsChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY errorsChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY errorsChanged)
    Q_PROPERTY(QString confirmError READ confirmError NOTIFY errorsChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // Hides both password texts.
    Q_PROPERTY(bool obscure READ isObscure NOTIFY obscureChanged)
public:
    using Controller::Controller;

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString phone() const { return m_phone; }
    void setPhone(const QString &phone);
    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    QString confirm() const { return m_confirm; }
    void setConfirm(const QString &confirm);
    QString nameError() const { return m_nameError; }
    QString phoneError() const { return m_phoneError; }
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }
    QString confirmError() const { return m_confirmError; }
    bool isLoading() const { return m_loading; }
    bool isObscure() const { return m_obscure; }

    // More than 7 of the digits 0-9 (other scripts' digits do not count).
    static bool validPhone(const QString &text);
    // Turns Arabic-Indic digits into 0-9, then drops every character but
    // 0-9, "+", white space, "-", "(" and ")".
    Q_INVOKABLE static QString filterPhone(const QString &text);
    // The welcome after registration; not translated.
    static QString welcome(const QString &appName, const QString &userName);

    // The "Create account" button and the confirm field's submit. Ignored
    // while a registration is running.
    Q_INVOKABLE void submit() { launch(registerAccount()); }
    Q_INVOKABLE void toggleObscure();
    // "Login" at the bottom: back to the screen below.
    Q_INVOKABLE void backToLogin();

    QCoro::Task<> registerAccount();

signals:
    void nameChanged();
    void phoneChanged();
    void emailChanged();
    void passwordChanged();
    void confirmChanged();
    void errorsChanged();
    void loadingChanged();
    void obscureChanged();
    // The screen drops keyboard focus: the session is open.
    void focusReleased();

private:
    bool validate();

    AuthRepository m_repository;
    QString m_name;
    QString m_phone;
    QString m_email;
    QString m_password;
    QString m_confirm;
    QString m_nameError;
    QString m_phoneError;
    QString m_emailError;
    QString m_passwordError;
    QString m_confirmError;
    bool m_loading = false;
    bool m_obscure = true;
};

// The route's binding.
Controller *makeRegisterController(const Route &route);

} // namespace kp
