#include "embedder/app_entry.h"
#include "embedder/engine.h"

#include <QQmlEngine>

extern "C" Q_DECL_EXPORT int kavimplus_app_main(kp::Engine *engine, const QStringList *arguments)
{
    Q_UNUSED(arguments);
    engine->qmlEngine()->addImportPath(QStringLiteral("qrc:/"));
    return engine->setRootUrl(QUrl(QStringLiteral("qrc:/KavimPlus/app/KavimPlusApp.qml"))) ? 0 : 1;
}
