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
    explicit NetworkInformationConnectivity(QObject *parent = nullptr);
    bool isOnline() const override { return m_online; }

private:
    void update();
    bool m_online = true;
};

namespace platform {
void registerConnectivity(PluginRegistrar *registrar);
}
} // namespace kp
