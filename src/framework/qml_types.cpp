/*
 * Bridges framework objects to QML: the create() functions hand shared objects to the engine while
 * C++ keeps ownership, and launchForQml() lets script await a coroutine through a Promise. That
 * Promise only tells that the task ended, since failures go to launch().
 */
#include "framework/qml_types.h"

#include "framework/lifetime.h"
#include "framework/service_registry.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSValue>
#include <QPointer>
#include <QQmlEngine>

namespace kp {
namespace {

template <typename T> T *registered()
{
    // May be null; ownership is claimed so the engine never deletes a shared service.
    T *service = ServiceRegistry::find<T>();
    if (service)
        QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

} // namespace

QJSValue launchForQml(QObject *owner, QCoro::Task<> task)
{
    QJSEngine *engine = owner ? qjsEngine(owner) : nullptr;
    // With no engine to build a Promise, the task still runs and script gets undefined.
    if (!engine) {
        launch(owner, std::move(task));
        return {};
    }
    const QJSValue pair = engine->evaluate(
        QStringLiteral("(function () { let settle; const promise = new Promise(resolve => { settle = resolve; });"
                       " return { promise: promise, settle: settle }; })()"));
    // State comes in as parameters, which the coroutine frame keeps; captures would die with the
    // lambda object when this function returns.
    auto run = [](QCoro::Task<> task, QJSValue settle, QPointer<QJSEngine> engine) -> QCoro::Task<> {
        // Resolves on the way out, also when the task throws or is abandoned.
        struct Settle {
            QJSValue settle;
            QPointer<QJSEngine> engine;
            ~Settle()
            {
                // The engine may be gone before the task ends.
                if (engine)
                    settle.call();
            }
        } settleOnExit{std::move(settle), std::move(engine)};
        co_await std::move(task);
    };
    launch(owner, run(std::move(task), pair.property(QStringLiteral("settle")), QPointer<QJSEngine>(engine)));
    return pair.property(QStringLiteral("promise"));
}

TranslationTable *TranslationsQml::create(QQmlEngine *, QJSEngine *)
{
    TranslationTable *table = TranslationTable::instance();
    QJSEngine::setObjectOwnership(table, QJSEngine::CppOwnership);
    return table;
}

Router *AppRouterQml::create(QQmlEngine *, QJSEngine *)
{
    return registered<Router>();
}

Overlays *AppOverlaysQml::create(QQmlEngine *, QJSEngine *)
{
    return registered<Overlays>();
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
// Runs the registration when the QCoreApplication is constructed.
Q_COREAPP_STARTUP_FUNCTION(kpRegisterFrameworkQmlTypes)
