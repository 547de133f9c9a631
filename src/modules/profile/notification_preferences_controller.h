#pragma once
// "/profile/notifications": the academy's e-mail notification kinds, one
// switch each, and WhatsApp notifications as a whole where offered. A switch
// moves at once and springs back when the server refuses it.
//
// Reloads and switches overlap: every load and every switch takes a ticket of
// the list's request generation, and a reply whose ticket a later load or
// switch has superseded is dropped, so an older answer never overwrites a
// newer switch. The WhatsApp switch and the loads share a generation of
// their own the same way.
#include "core/models/record_list_model.h"
#include "data/models/misc.h"
#include "data/models/user.h"
#include "data/repositories/auth_repository.h"
#include "framework/controller.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QHash>
#include <QQmlEngine>

#include <optional>

namespace kp {

class NotificationPreferencesController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // NotificationPreference records, in the server's order.
    Q_PROPERTY(kp::RecordListModelBase *preferences READ preferencesModel CONSTANT)
    // Until the first load ends.
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // The load's error text; empty when there is none.
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool whatsapp READ whatsapp NOTIFY whatsappChanged)
    Q_PROPERTY(bool whatsappAvailable READ whatsappAvailable NOTIFY whatsappAvailableChanged)
public:
    using Controller::Controller;

    const QList<NotificationPreference> &preferences() const { return m_preferences.rows(); }
    RecordListModelBase *preferencesModel() { return &m_preferences; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }
    bool whatsapp() const { return m_whatsapp; }
    bool whatsappAvailable() const { return m_whatsappAvailable; }

    // Reruns the load; QML gets a promise that resolves when it ends.
    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    Q_INVOKABLE void setPreference(const QString &key, bool enabled) { launch(toggle(key, enabled)); }
    Q_INVOKABLE void setWhatsapp(bool value) { launch(toggleWhatsapp(value)); }

    QCoro::Task<> load();
    QCoro::Task<> toggle(QString key, bool enabled);
    QCoro::Task<> toggleWhatsapp(bool value);

signals:
    void loadingChanged();
    void errorChanged();
    void whatsappChanged();
    void whatsappAvailableChanged();

protected:
    void onInit() override;

private:
    void syncUser(const std::optional<AppUser> &user);
    void adoptUser(AppUser user);
    void setWhatsappValue(bool value);
    qsizetype indexOf(const QString &key) const;

    AuthRepository m_repository;
    RecordListModel<NotificationPreference> m_preferences{this};
    // The list generation's value when the last load and each key's last
    // switch started: a failed switch springs back only while it is the
    // newest word on its key.
    quint64 m_lastLoad = 0;
    QHash<QString, quint64> m_lastSwitch;
    Generation m_whatsappGeneration;
    bool m_loading = true;
    std::optional<QString> m_error;
    bool m_whatsapp = true;
    bool m_whatsappAvailable = false;
};

Controller *makeNotificationPreferencesController(const Route &route);

} // namespace kp
