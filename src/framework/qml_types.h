#pragma once
// The framework's QML module "KavimPlus.Framework" 1.0 (qt_add_qml_module in
// this folder's CMakeLists.txt; the engine registers it on the first import):
//   Tr           singleton (Tr.qml): Tr.tr(phrase, params), Tr.trPlural(count, singular,
//                plural, params), language, rightToLeft, revision
//   Translations singleton: the TranslationTable, for Tr.qml
//   AppRouter    singleton: the Router in the service registry (null before)
//   AppOverlays  singleton: the Overlays in the service registry (null before)
//   Controller: a type for property declarations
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

// The singletons Translations (the TranslationTable, which Tr.qml wraps into
// Tr), AppRouter and AppOverlays (the Router and Overlays in the service
// registry, owned by C++; null before). Foreign wrappers whose factories hand
// QML the plain instances. A C++ type has one entry in the type description,
// so Router and Overlays are not also element types: the two QML hosts that
// hold them declare `var` properties.
struct KP_FRAMEWORK_EXPORT TranslationsQml {
    Q_GADGET
    QML_FOREIGN(kp::TranslationTable)
    QML_NAMED_ELEMENT(Translations)
    QML_SINGLETON
public:
    static kp::TranslationTable *create(QQmlEngine *, QJSEngine *);
};

struct KP_FRAMEWORK_EXPORT AppRouterQml {
    Q_GADGET
    QML_FOREIGN(kp::Router)
    QML_NAMED_ELEMENT(AppRouter)
    QML_SINGLETON
public:
    static kp::Router *create(QQmlEngine *, QJSEngine *);
};

struct KP_FRAMEWORK_EXPORT AppOverlaysQml {
    Q_GADGET
    QML_FOREIGN(kp::Overlays)
    QML_NAMED_ELEMENT(AppOverlays)
    QML_SINGLETON
public:
    static kp::Overlays *create(QQmlEngine *, QJSEngine *);
};

} // namespace kp
