#pragma once
// The "com.brevant.lms/security" channel: the machine's identifier and a
// text naming its model, read afresh on every call. Registering it also
// registers the PDF channel.
#include "embedder/method_channel.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kp {
class Engine;
}

namespace kp::runner {

inline constexpr const char *kSecurityChannelName = "com.brevant.lms/security";

// Where the Linux build reads from. An empty machineIdFiles asks
// QSysInfo::machineUniqueId() (which reads /etc/machine-id, then the D-Bus
// copy); tests point both at fake files.
struct DeviceInfoSources {
    QStringList machineIdFiles;
    QString dmiDir = QStringLiteral("/sys/class/dmi/id");

    static DeviceInfoSources system() { return {}; }
};

void RegisterDesktopChannels(kp::Engine *engine);
// Replaces where the channel reads from (tests).
void SetDeviceInfoSources(const DeviceInfoSources &sources);

void HandleSecurityCall(const kp::MethodCall &call, kp::MethodResult result);

// The machine identifier; nothing when missing or empty.
std::optional<QString> DeviceIdText(const DeviceInfoSources &sources);
// Maker and product joined by one blank, either alone, or nothing.
std::optional<QString> DeviceModelText(const DeviceInfoSources &sources);

// A value from a one-line sysfs/identifier file: the file's closing line
// break and any trailing NULs go, blanks stay; an empty value is nothing.
std::optional<QString> ReadValueFile(const QString &path);
std::optional<QString> JoinModelParts(const std::optional<QString> &maker, const std::optional<QString> &product);

} // namespace kp::runner
