#pragma once
// Which installation a sign-in or registration comes from: a stable device
// identifier, a readable device name, the platform word and the app version.
// The identifier comes from the runner's machine identifier when there is
// one, else it is drawn at random; either way it is kept in the secure store.
#include <QCoroTask>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

namespace kp {

class AppStorage;

// The app's side of the runner's "com.brevant.lms/security" channel. Each
// gives none when the answer is none, not a text, or the call fails (no
// engine, no handler, a platform error).
class SecurityChannel {
public:
    static constexpr const char *kName = "com.brevant.lms/security";
    static QCoro::Task<std::optional<QString>> deviceId();
    static QCoro::Task<std::optional<QString>> deviceModel();
};

class DeviceIdentity : public QObject {
    Q_OBJECT
public:
    // Finds AppStorage in the service registry.
    explicit DeviceIdentity(QObject *parent = nullptr);
    explicit DeviceIdentity(AppStorage *storage, QObject *parent = nullptr);

    // The init step, right after registration: platform, stored id, name.
    void onInit();

    // The identifier, created and stored first when still empty. Never fails.
    QCoro::Task<QString> ensure();
    // "device_id", "device_name", "platform", "app_version", in that order.
    QCoro::Task<nlohmann::ordered_json> payload();

    QString deviceId() const { return m_deviceId; }
    QString platform() const { return m_platform; }
    QString deviceName() const { return m_deviceName; }

    // This build's platform word and default device name.
    static QString platformName();
    static QString defaultDeviceName();

    // `count` characters of "0123456789abcdef" from the system's secure
    // random source.
    static QString randomHex(int count);
    // A GUID-shaped HMAC-SHA256 of the machine id under the application's
    // key: the same machine always gives the same text.
    static QString hashedMachineId(const QString &machineId);

private:
    QCoro::Task<> detectLabel();

    AppStorage *m_storage = nullptr;
    QString m_deviceId;
    QString m_platform = QStringLiteral("other");
    QString m_deviceName = QStringLiteral("Mobile app");
};

} // namespace kp
