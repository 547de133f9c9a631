#pragma once
// Registers this installation's push token with the academy after sign-in
// and removes it at sign-out. The desktop build has no push messaging: the
// service exists and is called, but it is never ready, so it neither fetches,
// sends nor stores a token.
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace kp {

class AppStorage;
class PushCore;

class PushService : public QObject {
    Q_OBJECT
public:
    // Finds AppStorage in the service registry and the push facility among
    // the current engine's plug-ins (none is fine).
    explicit PushService(QObject *parent = nullptr);
    PushService(AppStorage *storage, PushCore *push, QObject *parent = nullptr);

    // Sets up push messaging where the platform has it; nothing here.
    QCoro::Task<> init();
    // After sign-in: fetches the token when there is none yet, sends it and
    // then stores it as "device_token". Never fails.
    QCoro::Task<> registerToken();
    // At sign-out: removes this run's token, else the stored one, from the
    // server and from the push facility. Keeps "device_token". Never fails.
    QCoro::Task<> unregister();

    bool isReady() const { return m_ready; }
    std::optional<QString> pushToken() const { return m_pushToken; }

protected:
    // For a platform whose init() sets push messaging up.
    void setReady(bool ready) { m_ready = ready; }

private:
    AppStorage *m_storage = nullptr;
    QPointer<PushCore> m_push;
    bool m_ready = false;
    std::optional<QString> m_pushToken;
};

} // namespace kp
