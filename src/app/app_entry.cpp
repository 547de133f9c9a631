#include "embedder/app_entry.h"
#include "app/main.h"
#include "app/route_records.h"

#include <QString>
#include <QVariant>

extern "C" Q_DECL_EXPORT int kavimplus_app_main(kp::Engine *engine, const QStringList *arguments)
{
    return kp::runApp(engine, arguments ? *arguments : QStringList());
}

// Called by the runner (and the tools) once the engine and its window are
// gone, before the process ends.
extern "C" Q_DECL_EXPORT void kavimplus_app_shutdown()
{
    kp::shutdownApp();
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

// For tools: reads `json` (UTF-8 text) as the record `type` names ("Order"),
// through that record's own reader, into `out`, the way a screen hands a
// record to a route. Gives 1 when it was read, 0 for an unknown type or text
// that is not JSON or not that record.
extern "C" Q_DECL_EXPORT int kavimplus_app_read_record(const char *type, const char *json, QVariant *out)
{
    if (!type || !json || !out)
        return 0;
    const std::optional<QVariant> record = kp::readRouteRecord(QString::fromUtf8(type), QByteArray(json));
    if (!record)
        return 0;
    *out = *record;
    return 1;
}
