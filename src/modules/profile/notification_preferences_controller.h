#pragma once
// "/profile/notifications": the academy's e-mail notification kinds, one
// switch each, and WhatsApp notifications as a whole where offered. A switch
// moves at once and springs back when the server refuses it.
#include "data/models/misc.h"
#include "data/models/user.h"
#include "data/repositories/auth_repository.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QVariantList>

#include <optional>

namespace kp {

class NotificationPreferencesController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // NotificationPreference records, in the server's order.
    Q_PROPERTY(QVariantList preferences READ preferencesVariant NOTIFY preferencesChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // The load's error text; empty when there is none.
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool whatsapp READ whatsapp NOTIFY whatsappChanged)
    Q_PROPERTY(bool whatsappAvailable READ whatsappAvailable NOTIFY whatsappAvailableChanged)
public:
    using Controller::Controller;

    const QList<NotificationPreference> &preferences() const { return m_preferences; }
    QVariantList preferencesVariant() const;
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }
    bool whatsapp() const { return m_whatsapp; }
    bool whatsappAvailable() const { return m_whatsappAvailable; }

    Q_INVOKABLE void reload() { launch(load()); }
    Q_INVOKABLE void setPreference(const QString &key, bool enabled) { launch(toggle(key, enabled)); }
    Q_INVOKABLE void setWhatsapp(bool value) { launch(toggleWhatsapp(value)); }

    QCoro::Task<> load();
    QCoro::Task<> toggle(QString key, bool enabled);
    QCoro::Task<> toggleWhatsapp(bool value);

signals:
    void preferencesChanged();
    void loadingChanged();
    void errorChanged();
    void whatsappChanged();
    void whatsappAvailableChanged();

protected:
    void onInit() override;

private:
    void syncUser(const std::optional<AppUser> &user);
    void adoptUser(AppUser user);
    void setPreferences(QList<NotificationPreference> list);
    void setLoading(bool loading);
    void setError(std::optional<QString> error);
    void setWhatsappValue(bool value);
    qsizetype indexOf(const QString &key) const;

    AuthRepository m_repository;
    QList<NotificationPreference> m_preferences;
    bool m_loading = true;
    std::optional<QString> m_error;
    bool m_whatsapp = true;
    bool m_whatsappAvailable = false;
};

Controller *makeNotificationPreferencesController(const Route &route);

} // namespace kp
