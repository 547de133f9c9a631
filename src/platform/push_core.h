#pragma once
// Push messaging. The desktop build has no push service: the core stays
// inert, reports itself unsupported and never delivers a token or message.
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace kp {
class PluginRegistrar;

class PushCore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isSupported() const = 0;
    // Empty when there is no token.
    virtual QCoro::Task<QString> token() = 0;
    virtual QCoro::Task<bool> deleteToken() = 0;
signals:
    void messageReceived(const QVariantMap &message);
    void tokenRefreshed(const QString &token);
};

class InertPushCore : public PushCore {
    Q_OBJECT
public:
    using PushCore::PushCore;
    bool isSupported() const override { return false; }
    QCoro::Task<QString> token() override;
    QCoro::Task<bool> deleteToken() override;
};

namespace platform {
void registerPushCore(PluginRegistrar *registrar);
}
} // namespace kp
