#pragma once
// "/forgot-password": asks the academy to e-mail a reset link. The new
// password is chosen on the academy's website; once the request is taken the
// screen shows a notice instead of the form until it is opened anew.
#include "data/repositories/auth_repository.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QQmlEngine>

namespace kp {

class ForgotController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool sent READ isSent NOTIFY sentChanged)
    // The notice's text, naming the address as typed.
    Q_PROPERTY(QString notice READ notice NOTIFY sentChanged)
public:
    using Controller::Controller;

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    bool isLoading() const { return m_loading; }
    bool isSent() const { return m_sent; }
    QString notice() const;

    // The button and the field's submit. Ignored while a request is running.
    Q_INVOKABLE void submit() { launch(sendLink()); }
    // "Back to login" on the notice.
    Q_INVOKABLE void backToLogin();

    QCoro::Task<> sendLink();

signals:
    void emailChanged();
    void loadingChanged();
    void sentChanged();

private:
    AuthRepository m_repository;
    QString m_email;
    QString m_sentTo;
    bool m_loading = false;
    bool m_sent = false;
};

// The route's binding.
Controller *makeForgotController(const Route &route);

} // namespace kp
