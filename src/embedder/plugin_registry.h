#pragma once
// Hands out one registrar per plug-in name. A registrar gives a plug-in the
// messenger and the engine's window, and keeps the plug-in object itself so
// the app can find an implementation by its interface type.
#include "embedder/export.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QQuickWindow;

namespace kp {

class BinaryMessenger;
class Engine;

class KP_EMBEDDER_EXPORT PluginRegistrar : public QObject {
    Q_OBJECT
public:
    PluginRegistrar(const QString &name, Engine *engine, QObject *parent);

    const QString &name() const { return m_name; }
    Engine *engine() const;
    BinaryMessenger *messenger() const;
    QQuickWindow *window() const;

    // Takes ownership; replaces (and deletes) an earlier plug-in object.
    void setPlugin(QObject *plugin);
    QObject *plugin() const { return m_plugin; }

private:
    QString m_name;
    QPointer<Engine> m_engine;
    QPointer<QObject> m_plugin;
};

class KP_EMBEDDER_EXPORT PluginRegistry : public QObject {
    Q_OBJECT
public:
    explicit PluginRegistry(Engine *engine, QObject *parent = nullptr);

    // The same registrar for the same name, created on first request.
    PluginRegistrar *registrarForPlugin(const QString &name);
    PluginRegistrar *findRegistrar(const QString &name) const;
    // Names in the order they were first asked for.
    QStringList pluginNames() const;

    // The plug-in object of the most recently created registrar whose
    // object is a T; null when none is.
    template <typename T> T *findPlugin() const
    {
        for (auto it = m_registrars.crbegin(); it != m_registrars.crend(); ++it) {
            if (T *p = qobject_cast<T *>((*it)->plugin()))
                return p;
        }
        return nullptr;
    }

private:
    Engine *m_engine;
    QList<PluginRegistrar *> m_registrars;
};

} // namespace kp
