/*
 * Creates registrars on demand and finds them by a linear search on their names. The registry is
 * the parent of its registrars and a registrar the parent of its plug-in, so deleting the registry
 * deletes them all. Registrars are only ever appended, which keeps the list in creation order.
 */
#include "embedder/plugin_registry.h"

#include "embedder/engine.h"

namespace kp {

PluginRegistrar::PluginRegistrar(const QString &name, Engine *engine, QObject *parent)
    : QObject(parent), m_name(name), m_engine(engine)
{}

Engine *PluginRegistrar::engine() const
{
    return m_engine;
}

BinaryMessenger *PluginRegistrar::messenger() const
{
    // The engine is held weakly, so this gives null once it is destroyed.
    return m_engine ? m_engine->messenger() : nullptr;
}

QQuickWindow *PluginRegistrar::window() const
{
    return m_engine ? m_engine->window() : nullptr;
}

void PluginRegistrar::setPlugin(QObject *plugin)
{
    // Setting the same object again must stop here, or the delete below would destroy the object
    // being installed.
    if (m_plugin == plugin)
        return;
    delete m_plugin.data();
    m_plugin = plugin;
    if (plugin)
        plugin->setParent(this);
}

PluginRegistry::PluginRegistry(Engine *engine, QObject *parent) : QObject(parent), m_engine(engine)
{}

PluginRegistrar *PluginRegistry::registrarForPlugin(const QString &name)
{
    if (PluginRegistrar *r = findRegistrar(name))
        return r;
    auto *r = new PluginRegistrar(name, m_engine, this);
    m_registrars.append(r);
    return r;
}

PluginRegistrar *PluginRegistry::findRegistrar(const QString &name) const
{
    for (PluginRegistrar *r : m_registrars) {
        if (r->name() == name)
            return r;
    }
    return nullptr;
}

QStringList PluginRegistry::pluginNames() const
{
    QStringList names;
    for (const PluginRegistrar *r : m_registrars)
        names.append(r->name());
    return names;
}

} // namespace kp
