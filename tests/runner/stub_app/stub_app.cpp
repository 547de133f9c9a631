// A stand-in app library for the runner's launch tests: a plain white root
// view, and a record of what the runner handed to the entry point.
#include "embedder/app_entry.h"
#include "embedder/engine.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

extern "C" Q_DECL_EXPORT int kavimplus_app_main(kp::Engine *engine, const QStringList *arguments)
{
    if (qEnvironmentVariableIntValue("KP_STUB_FAIL") == 1)
        return 1;
    const QString record = qEnvironmentVariable("KP_STUB_RECORD");
    if (!record.isEmpty()) {
        QJsonObject o;
        o.insert("arguments", QJsonArray::fromStringList(*arguments));
        if (QQuickWindow *w = engine->window()) {
            o.insert("title", w->title());
            o.insert("x", w->x());
            o.insert("y", w->y());
            o.insert("width", w->width());
            o.insert("height", w->height());
            o.insert("visibleAtEntry", w->isVisible());
        }
        QFile f(record);
        if (f.open(QIODevice::WriteOnly))
            f.write(QJsonDocument(o).toJson());
    }
    QQmlComponent component(engine->qmlEngine());
    component.setData("import QtQuick\nRectangle { color: \"white\" }", QUrl());
    auto *item = qobject_cast<QQuickItem *>(component.create());
    if (!item)
        return 1;
    engine->setRootItem(item);
    if (qEnvironmentVariableIntValue("KP_STUB_SECOND_WINDOW") == 1) {
        // A window of the app's own that stays open.
        auto *extra = new QQuickWindow;
        QObject::connect(engine, &QObject::destroyed, extra, &QObject::deleteLater);
        extra->resize(200, 100);
        extra->show();
    }
    return 0;
}
