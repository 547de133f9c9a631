#pragma once
// Whether the machine is on a network, and when that changes.
#include <QObject>

namespace kp {
class PluginRegistrar;

class Connectivity : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool online READ isOnline NOTIFY onlineChanged)
public:
    using QObject::QObject;
    virtual bool isOnline() const = 0;
signals:
    void onlineChanged(bool online);
};

// QNetworkInformation's reachability. Without a backend, or while the state
// is unknown, the machine counts as online: requests then fail on their own.
class NetworkInformationConnectivity : public Connectivity {
    Q_OBJECT
public:
    // `follow` false: online until follow() loads the backend.
    explicit NetworkInformationConnectivity(QObject *parent = nullptr, bool follow = true);
    bool isOnline() const override { return m_online; }
    // Loads the backend (a plug-in that asks the system) and follows it.
    void follow();
    bool isFollowing() const { return m_following; }

private:
    void update();
    bool m_online = true;
    bool m_following = false;
};

namespace platform {
void registerConnectivity(PluginRegistrar *registrar);
}
} // namespace kp
