#pragma once
// Permanent services, found by type. A service is registered once and lives
// until the run ends (shutdown); a second put of the same type is a
// programming error.
#include "framework/export.h"

#include <QList>
#include <QObject>
#include <typeindex>
#include <typeinfo>

namespace kp {

class KP_FRAMEWORK_EXPORT ServiceRegistry {
public:
    template <typename T> static T *put(T *service)
    {
        putRaw(std::type_index(typeid(T)), service);
        return service;
    }
    template <typename T> static T *find() { return static_cast<T *>(findRaw(std::type_index(typeid(T)))); }
    template <typename T> static bool isRegistered() { return findRaw(std::type_index(typeid(T))) != nullptr; }

    // Every service, in the order it was registered.
    static QList<QObject *> services();

    // The end of the run, once nothing that reads the services (the QML
    // engine, the window, the screens' controllers) is left: deletes every
    // service, the last registered first, since a later one may hold earlier
    // ones. While one is deleted, find() still gives those before it and no
    // longer those already gone.
    static void shutdown();

    // Tests only: the same, so each test starts clean.
    static void resetForTests() { shutdown(); }

private:
    static void putRaw(std::type_index type, QObject *service);
    static QObject *findRaw(std::type_index type);
};

} // namespace kp
