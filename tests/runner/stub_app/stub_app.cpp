// A stand-in app library for the runner's launch tests: a plain white root
// view, a record of what the runner handed to the entry point and, beside
// it, one of what was still there when the runner called the shutdown.
#include "embedder/app_entry.h"
#include "embedder/engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
QPointer<kp::Engine> g_engine;
QPointer<QQuickWindow> g_window;
int g_shutdowns = 0;
} // namespace

extern "C" Q_DECL_EXPORT int kavimplus_app_main(kp::Engine *engine, const QStringList *arguments)
{
    g_engine = engine;
    g_window = engine->window();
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

extern "C" Q_DECL_EXPORT void kavimplus_app_shutdown()
{
    ++g_shutdowns;
    const QString record = qEnvironmentVariable("KP_STUB_RECORD");
    if (record.isEmpty())
        return;
    QJsonObject o;
    o.insert("calls", g_shutdowns);
    o.insert("engineGone", g_engine.isNull() && !kp::Engine::current());
    o.insert("windowGone", g_window.isNull());
    o.insert("applicationAlive", QCoreApplication::instance() != nullptr);
    QFile f(record + ".shutdown");
    if (f.open(QIODevice::WriteOnly))
        f.write(QJsonDocument(o).toJson());
}
