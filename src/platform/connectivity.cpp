#include "platform/connectivity.h"

#include "embedder/engine.h"
#include "embedder/plugin_registry.h"

#include <QNetworkInformation>
#include <QPointer>

namespace kp {

NetworkInformationConnectivity::NetworkInformationConnectivity(QObject *parent, bool follow) : Connectivity(parent)
{
    if (follow)
        this->follow();
}

void NetworkInformationConnectivity::follow()
{
    if (m_following)
        return;
    m_following = true;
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
    // The backend takes milliseconds to load: after the first frame, which
    // nothing online or offline draws in.
    auto *connectivity = new NetworkInformationConnectivity(nullptr, false);
    registrar->setPlugin(connectivity);
    Engine *engine = registrar->engine();
    if (engine && engine->window())
        engine->onNextFrame([connectivity = QPointer<NetworkInformationConnectivity>(connectivity)] {
            if (connectivity)
                connectivity->follow();
        });
    else
        connectivity->follow();
}

} // namespace kp
