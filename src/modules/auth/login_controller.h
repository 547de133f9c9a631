#pragma once
// "/login": sign-in with an e-mail address and a password. A server that
// wants a second factor (428) hands over to "/two-factor"; a suspended
// account gets a dialog; success lands in the shell with a welcome.
#include "data/repositories/auth_repository.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QQmlEngine>

#include <optional>

namespace kp {

class ApiException;

class LoginController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    // The fields' errors from the last validation; empty when they passed.
    Q_PROPERTY(QString emailError READ emailError NOTIFY errorsChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY errorsChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool obscure READ isObscure NOTIFY obscureChanged)
    // The subtitle: the message the route was opened with, else the default.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
public:
    using Controller::Controller;

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }
    bool isLoading() const { return m_loading; }
    bool isObscure() const { return m_obscure; }
    QString message() const;
    // The message the route handed in, none when it gave none.
    std::optional<QString> routeMessage() const { return m_message; }

    // The fields' rules: the error text, empty when the text will do.
    static QString validateEmail(const QString &email);
    static QString validatePassword(const QString &password);

    // The "Login" button and the password field's submit. Ignored while a
    // sign-in is running.
    Q_INVOKABLE void submit() { launch(signIn()); }
    Q_INVOKABLE void toggleObscure();
    // The back arrow and "Browse as guest": the shell, nobody signed in.
    Q_INVOKABLE void browseAsGuest();
    Q_INVOKABLE void openRegister();
    Q_INVOKABLE void openForgotPassword();

    QCoro::Task<> signIn();

signals:
    void emailChanged();
    void passwordChanged();
    void errorsChanged();
    void loadingChanged();
    void obscureChanged();
    void messageChanged();
    // The screen drops keyboard focus: the session is open.
    void focusReleased();

protected:
    void onInit() override;

private:
    bool validate();
    void handleRefusal(const ApiException &e, const QString &email, const QString &password);

    AuthRepository m_repository;
    QString m_email;
    QString m_password;
    QString m_emailError;
    QString m_passwordError;
    std::optional<QString> m_message;
    bool m_loading = false;
    bool m_obscure = true;
};

// The route's binding.
Controller *makeLoginController(const Route &route);

} // namespace kp
