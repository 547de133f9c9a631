#include "app/main.h"
#include "embedder/app_entry.h"

#include <QString>

extern "C" Q_DECL_EXPORT int kavimplus_app_main(kp::Engine *engine, const QStringList *arguments)
{
    return kp::runApp(engine, arguments ? *arguments : QStringList());
}

// For tools (the screenshot tool): opens a route of the running app by its
// name, e.g. "/settings". Gives the new entry's id, 0 when nothing opened.
extern "C" Q_DECL_EXPORT int kavimplus_app_open_route(const char *name)
{
    return kp::openRoute(QString::fromUtf8(name ? name : ""));
}
