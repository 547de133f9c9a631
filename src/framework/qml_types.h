#pragma once
// The framework's QML module "KavimPlus.Framework" 1.0 (qt_add_qml_module in
// this folder's CMakeLists.txt; the engine registers it on the first import):
//   Tr           singleton (Tr.qml): Tr.tr(phrase, params), Tr.trPlural(count, singular,
//                plural, params), language, rightToLeft, revision
//   Translations singleton: the TranslationTable, for Tr.qml
//   AppRouter    singleton: the Router in the service registry (null before)
//   AppOverlays  singleton: the Overlays in the service registry (null before)
//   Controller, Router, Overlays: types for property declarations
#include "framework/export.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/translation_table.h"

#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace kp {

// Registers what QML values carry besides the module's types (kp::Route);
// runs when the application object is created, safe to call again.
KP_FRAMEWORK_EXPORT void registerFrameworkQmlTypes();

// Launches `task` under `owner` (kp::launch) and gives QML a promise that
// resolves when the task ends, however it ends (a failure still goes to the
// owner's root). QML waits on it for a busy state: PullToRefresh's action.
// Undefined when `owner` was never handed to QML.
KP_FRAMEWORK_EXPORT QJSValue launchForQml(QObject *owner, QCoro::Task<> task);

// The table as the singleton Translations, which Tr.qml wraps into Tr.
class KP_FRAMEWORK_EXPORT TranslationsQml : public kp::TranslationTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(Translations)
    QML_SINGLETON
public:
    TranslationsQml() = delete;
    static TranslationsQml *create(QQmlEngine *, QJSEngine *);
};

// The singletons AppRouter and AppOverlays: the instances in the service
// registry, owned by C++. The type a singleton is declared with must differ
// from the one property declarations use (Router, Overlays), or the type
// description would hold two entries of one name. These subclasses (and
// TranslationsQml) only name it: the instance stays the plain object, and as
// they add nothing, the engine and the tools see the same members.
class KP_FRAMEWORK_EXPORT AppRouterQml : public kp::Router {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppRouter)
    QML_SINGLETON
public:
    AppRouterQml() = delete;
    static AppRouterQml *create(QQmlEngine *, QJSEngine *);
};

class KP_FRAMEWORK_EXPORT AppOverlaysQml : public kp::Overlays {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppOverlays)
    QML_SINGLETON
public:
    AppOverlaysQml() = delete;
    static AppOverlaysQml *create(QQmlEngine *, QJSEngine *);
};

} // namespace kp
