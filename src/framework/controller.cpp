#include "framework/controller.h"

#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"

#include <QDebug>

namespace kp {

Controller::Controller(QObject *parent) : QObject(parent) {}

Controller::~Controller() = default;

void Controller::setHost(Controller *host)
{
    if (m_host == host)
        return;
    if (m_host)
        disconnect(m_host, &Controller::currentRouteChanged, this, &Controller::currentRouteChanged);
    m_host = host;
    if (host)
        connect(host, &Controller::currentRouteChanged, this, &Controller::currentRouteChanged);
    emit currentRouteChanged();
}

Router *Controller::router() const
{
    if (m_router)
        return m_router;
    if (m_host)
        return m_host->router();
    return ServiceRegistry::find<Router>();
}

bool Controller::isCurrentRoute() const
{
    if (m_closed)
        return false;
    Router *r = router();
    return !r || r->isCurrent(this);
}

void Controller::initialize()
{
    if (m_initialized || m_closed)
        return;
    m_initialized = true;
    onInit();
}

void Controller::markReady()
{
    if (m_ready || m_closed || !m_initialized)
        return;
    m_ready = true;
    onReady();
    emit readyChanged();
}

void Controller::close()
{
    if (m_closed || m_permanent)
        return;
    m_closed = true;
    onClose();
    emit closedChanged();
    emit currentRouteChanged();
}

void Controller::handleFailure(const std::exception &failure) noexcept
{
    try {
        onFailure(failure);
    } catch (...) {
        qWarning() << metaObject()->className() << "threw from onFailure";
    }
}

void Controller::onFailure(const std::exception &)
{
    showToast(kp::tr(QStringLiteral("Something went wrong")), true);
}

void Controller::showToast(const QString &text, bool isError) { kp::showToast(text, isError, this); }

void Controller::attach(Router *router, const Route &route)
{
    m_router = router;
    m_route = route;
}

} // namespace kp
