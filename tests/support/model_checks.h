#pragma once
// Qt's own checks on the list models a controller shows: every property of
// a controller that holds a RecordListModel gets a QAbstractItemModelTester,
// which lives as long as the model and fails the test on any broken
// promise of the model (a row count that disagrees with the signals, an
// index out of range). checkModelsOf(router) does it for every controller
// that router puts on top from then on.
#include "core/models/record_list_model.h"
#include "framework/router.h"

#include <QAbstractItemModelTester>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>

namespace kp::test {

inline void checkModels(QObject *controller)
{
    if (!controller || controller->property("kpModelsChecked").toBool())
        return;
    controller->setProperty("kpModelsChecked", true);
    const QMetaObject *meta = controller->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (!p.metaType().metaObject() || !p.metaType().metaObject()->inherits(&RecordListModelBase::staticMetaObject))
            continue;
        if (auto *model = qvariant_cast<RecordListModelBase *>(p.read(controller)))
            new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
    }
}

inline void checkModelsOf(Router *router)
{
    QObject::connect(router, &Router::stackChanged, router, [router] { checkModels(router->currentController()); });
}

} // namespace kp::test
