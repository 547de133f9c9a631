#include "platform/connectivity.h"

#include "embedder/plugin_registry.h"

#include <QNetworkInformation>

namespace kp {

NetworkInformationConnectivity::NetworkInformationConnectivity(QObject *parent) : Connectivity(parent)
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    if (auto *info = QNetworkInformation::instance()) {
        connect(info, &QNetworkInformation::reachabilityChanged, this, &NetworkInformationConnectivity::update);
        update();
    }
}

void NetworkInformationConnectivity::update()
{
    auto *info = QNetworkInformation::instance();
    const bool online = !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
    if (online != m_online) {
        m_online = online;
        emit onlineChanged(online);
    }
}

void platform::registerConnectivity(PluginRegistrar *registrar)
{
    registrar->setPlugin(new NetworkInformationConnectivity);
}

} // namespace kp
