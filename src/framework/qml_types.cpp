#include "framework/qml_types.h"

#include "framework/service_registry.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlEngine>

namespace kp {
namespace {

template <typename T> T *registered()
{
    T *service = ServiceRegistry::find<T>();
    if (service)
        QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

} // namespace

TranslationsQml *TranslationsQml::create(QQmlEngine *, QJSEngine *)
{
    TranslationTable *table = TranslationTable::instance();
    QJSEngine::setObjectOwnership(table, QJSEngine::CppOwnership);
    return static_cast<TranslationsQml *>(table);
}

AppRouterQml *AppRouterQml::create(QQmlEngine *, QJSEngine *)
{
    return static_cast<AppRouterQml *>(registered<Router>());
}

AppOverlaysQml *AppOverlaysQml::create(QQmlEngine *, QJSEngine *)
{
    return static_cast<AppOverlaysQml *>(registered<Overlays>());
}

void registerFrameworkQmlTypes()
{
    qRegisterMetaType<kp::Route>();
}

} // namespace kp

static void kpRegisterFrameworkQmlTypes()
{
    kp::registerFrameworkQmlTypes();
}
Q_COREAPP_STARTUP_FUNCTION(kpRegisterFrameworkQmlTypes)
