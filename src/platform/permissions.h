#pragma once
// Run-time permissions. A desktop program holds them all (camera and
// microphone access is decided by the system when a device is opened).
#include <QCoroTask>
#include <QObject>
#include <QString>

namespace kp {
class PluginRegistrar;

class Permissions : public QObject {
    Q_OBJECT
public:
    enum class Status { Granted, Denied };
    Q_ENUM(Status)
    using QObject::QObject;
    virtual Status status(const QString &permission) const = 0;
    virtual QCoro::Task<Status> request(const QString &permission) = 0;
};

class DesktopPermissions : public Permissions {
    Q_OBJECT
public:
    using Permissions::Permissions;
    Status status(const QString &) const override { return Status::Granted; }
    QCoro::Task<Status> request(const QString &permission) override;
};

namespace platform {
void registerPermissions(PluginRegistrar *registrar);
}
} // namespace kp
