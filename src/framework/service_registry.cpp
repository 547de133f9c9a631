#include "framework/service_registry.h"

#include <QtGlobal>
#include <vector>

namespace kp {
namespace {
struct Entry {
    std::type_index type;
    QObject *service;
};
std::vector<Entry> &entries()
{
    static std::vector<Entry> list;
    return list;
}
} // namespace

void ServiceRegistry::putRaw(std::type_index type, QObject *service)
{
    Q_ASSERT(service);
    for (const Entry &e : entries())
        if (e.type == type)
            qFatal("service %s registered twice", type.name());
    entries().push_back({type, service});
}

QObject *ServiceRegistry::findRaw(std::type_index type)
{
    for (const Entry &e : entries())
        if (e.type == type)
            return e.service;
    return nullptr;
}

QList<QObject *> ServiceRegistry::services()
{
    QList<QObject *> out;
    for (const Entry &e : entries())
        out.append(e.service);
    return out;
}

void ServiceRegistry::shutdown()
{
    // Each leaves the list before it is deleted: its own destructor, and those
    // of the services it owns, find only what is still alive.
    auto &list = entries();
    while (!list.empty()) {
        QObject *s = list.back().service;
        list.pop_back();
        delete s;
    }
}

} // namespace kp
