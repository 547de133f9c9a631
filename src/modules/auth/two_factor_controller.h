#pragma once
// "/two-factor": the sign-in repeated with the code of an authenticator app
// or a recovery code. The route's argument is the map {"email", "password"}
// the sign-in screen handed over; it is read at each submit.
#include "data/repositories/auth_repository.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QQmlEngine>

namespace kp {

class TwoFactorController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
public:
    using Controller::Controller;

    QString code() const { return m_code; }
    void setCode(const QString &code);
    bool isLoading() const { return m_loading; }

    // The button and the field's submit. Ignored while a sign-in is running.
    Q_INVOKABLE void submit() { launch(verify()); }

    // Throws (a generic failure on screen) when the route was opened without
    // the sign-in's texts.
    QCoro::Task<> verify();

signals:
    void codeChanged();
    void loadingChanged();

private:
    void setLoading(bool loading);

    AuthRepository m_repository;
    QString m_code;
    bool m_loading = false;
};

// The route's binding.
Controller *makeTwoFactorController(const Route &route);

} // namespace kp
