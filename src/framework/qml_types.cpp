#include "framework/qml_types.h"

#include "framework/controller.h"
#include "framework/lifetime.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSValue>
#include <QPointer>
#include <QQmlEngine>
#include <QtQml/qqml.h>

namespace kp {
namespace {

// What QML sees as Tr. `tr` is a property holding the lookup function: a
// binding that calls Tr.tr(...) reads that property first, so it depends on
// it and is re-evaluated on every change of the table.
class TranslationsQml : public QObject {
    Q_OBJECT
    Q_PROPERTY(QJSValue tr READ trFunction NOTIFY changed)
    Q_PROPERTY(QJSValue trPlural READ trPluralFunction NOTIFY changed)
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    explicit TranslationsQml(QJSEngine *engine)
    {
        TranslationTable *table = TranslationTable::instance();
        QJSEngine::setObjectOwnership(table, QJSEngine::CppOwnership);
        const QJSValue make = engine->evaluate(QStringLiteral(
            "(function (table) { return function (phrase, params) {"
            " return table.tr(String(phrase), params === undefined || params === null ? {} : params); }; })"));
        m_tr = make.call({engine->newQObject(table)});
        const QJSValue makePlural = engine->evaluate(QStringLiteral(
            "(function (table) { return function (count, singular, plural, params) {"
            " return table.trPlural(Number(count), String(singular), String(plural),"
            " params === undefined || params === null ? {} : params); }; })"));
        m_trPlural = makePlural.call({engine->newQObject(table)});
        connect(table, &TranslationTable::changed, this, &TranslationsQml::changed);
    }

    QJSValue trFunction() const { return m_tr; }
    QJSValue trPluralFunction() const { return m_trPlural; }
    QString language() const { return TranslationTable::instance()->language(); }
    bool rightToLeft() const { return TranslationTable::instance()->isRightToLeft(); }
    int revision() const { return TranslationTable::instance()->revision(); }

signals:
    void changed();

private:
    QJSValue m_tr;
    QJSValue m_trPlural;
};

template <typename T> QObject *registered(QQmlEngine *, QJSEngine *)
{
    T *service = ServiceRegistry::find<T>();
    if (service)
        QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

} // namespace

QJSValue launchForQml(QObject *owner, QCoro::Task<> task)
{
    QJSEngine *engine = owner ? qjsEngine(owner) : nullptr;
    if (!engine) {
        launch(owner, std::move(task));
        return {};
    }
    const QJSValue pair = engine->evaluate(QStringLiteral(
        "(function () { let settle; const promise = new Promise(resolve => { settle = resolve; });"
        " return { promise: promise, settle: settle }; })()"));
    auto run = [](QCoro::Task<> task, QJSValue settle, QPointer<QJSEngine> engine) -> QCoro::Task<> {
        // Resolves on the way out, also when the task throws or is abandoned.
        struct Settle {
            QJSValue settle;
            QPointer<QJSEngine> engine;
            ~Settle()
            {
                if (engine)
                    settle.call();
            }
        } settleOnExit{std::move(settle), std::move(engine)};
        co_await std::move(task);
    };
    launch(owner, run(std::move(task), pair.property(QStringLiteral("settle")), QPointer<QJSEngine>(engine)));
    return pair.property(QStringLiteral("promise"));
}

void registerFrameworkQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const char *uri = "KavimPlus.Framework";
    qmlRegisterSingletonType<TranslationsQml>(uri, 1, 0, "Tr", [](QQmlEngine *, QJSEngine *js) -> QObject * {
        return new TranslationsQml(js);
    });
    qmlRegisterSingletonType<Router>(uri, 1, 0, "AppRouter", registered<Router>);
    qmlRegisterSingletonType<Overlays>(uri, 1, 0, "AppOverlays", registered<Overlays>);
    qmlRegisterUncreatableType<Controller>(uri, 1, 0, "Controller", QStringLiteral("made by a route's binding"));
    qmlRegisterUncreatableType<Router>(uri, 1, 0, "Router", QStringLiteral("one instance, from the app"));
    qmlRegisterUncreatableType<Overlays>(uri, 1, 0, "Overlays", QStringLiteral("one instance, from the app"));
    qRegisterMetaType<kp::Route>();
}

} // namespace kp

static void kpRegisterFrameworkQmlTypes()
{
    kp::registerFrameworkQmlTypes();
}
Q_COREAPP_STARTUP_FUNCTION(kpRegisterFrameworkQmlTypes)

#include "qml_types.moc"
