#include "app/main.h"
#include "embedder/app_entry.h"

#include <QString>
#include <QVariant>

extern "C" Q_DECL_EXPORT int kavimplus_app_main(kp::Engine *engine, const QStringList *arguments)
{
    return kp::runApp(engine, arguments ? *arguments : QStringList());
}

// For tools (the screenshot tool): opens a route of the running app by its
// name, e.g. "/settings", with the argument a screen would pass (a map, list,
// number or text; null for none). Gives the new entry's id, 0 when nothing
// opened.
extern "C" Q_DECL_EXPORT int kavimplus_app_open_route_with(const char *name, const QVariant *argument)
{
    return kp::openRoute(QString::fromUtf8(name ? name : ""), argument ? *argument : QVariant());
}

extern "C" Q_DECL_EXPORT int kavimplus_app_open_route(const char *name)
{
    return kavimplus_app_open_route_with(name, nullptr);
}
