#pragma once
// "/two-factor": the sign-in repeated with the code of an authenticator app
// or a recovery code. The route's argument is the map {"email", "password"}
// the sign-in screen handed over: the e-mail is read at init, the password
// only at each submit, so it is never kept.
#include "data/repositories/auth_repository.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QQmlEngine>

#include <optional>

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
    // The e-mail the route handed over (none without one) and whether a
    // password came with it.
    std::optional<QString> email() const { return m_email; }
    bool hasPassword() const { return m_hasPassword; }

    // The button and the field's submit. Ignored while a sign-in is running.
    Q_INVOKABLE void submit() { launch(verify()); }

    // Throws (a generic failure on screen) when the route was opened without
    // the sign-in's texts.
    QCoro::Task<> verify();

signals:
    void codeChanged();
    void loadingChanged();

protected:
    void onInit() override;

private:
    AuthRepository m_repository;
    QString m_code;
    std::optional<QString> m_email;
    bool m_hasPassword = false;
    bool m_loading = false;
};

// The route's binding.
Controller *makeTwoFactorController(const Route &route);

} // namespace kp
