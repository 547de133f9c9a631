/*
 * Answers the security channel's two methods by reading the machine's identifier or model at call
 * time, through the registry helpers on Windows and from g_sources elsewhere. File contents pass
 * through cleanValue, which turns an empty value into nullopt, and the reply then carries a
 * default EncodableValue. SetDeviceInfoSources changes what later calls read, while
 * g_securityChannel keeps the registered channel alive.
 */
#include "runner/device_channel.h"

#include "embedder/engine.h"
#include "runner/pdf_channel.h"

#ifdef _WIN32
#include "runner/registry_win.h"
#endif

#include <QDir>
#include <QFile>
#include <QSysInfo>

namespace kp::runner {

namespace {
std::unique_ptr<kp::MethodChannel> g_securityChannel;
DeviceInfoSources g_sources = DeviceInfoSources::system();

// NULs are stripped on both sides of the line break: "ab\0\n\0" loses the last NUL, the newline,
// then the inner NUL, giving "ab". Only one break goes, so "ab\n\n" keeps a newline.
std::optional<QString> cleanValue(QByteArray raw)
{
    while (!raw.isEmpty() && raw.back() == '\0')
        raw.chop(1);
    if (raw.endsWith("\r\n"))
        raw.chop(2);
    else if (raw.endsWith('\n'))
        raw.chop(1);
    while (!raw.isEmpty() && raw.back() == '\0')
        raw.chop(1);
    if (raw.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(raw);
}

// Only the non-Windows branches call this, so a Windows build would otherwise warn that it is
// unused.
[[maybe_unused]] kp::EncodableValue textOrNull(const std::optional<QString> &text)
{
    return text ? kp::EncodableValue(*text) : kp::EncodableValue();
}
} // namespace

std::optional<QString> ReadValueFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Identifier files are tiny; a runaway read is cut short.
    return cleanValue(file.read(4096));
}

std::optional<QString> JoinModelParts(const std::optional<QString> &maker, const std::optional<QString> &product)
{
    QString text;
    if (maker)
        text = *maker;
    if (product) {
        // The blank depends on the text so far, so an absent maker leaves no leading blank.
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += *product;
    }
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> DeviceIdText(const DeviceInfoSources &sources)
{
    if (sources.machineIdFiles.isEmpty())
        return cleanValue(QSysInfo::machineUniqueId());
    for (const QString &path : sources.machineIdFiles) {
        if (auto id = ReadValueFile(path))
            return id;
    }
    // A list that yields no value ends here; QSysInfo is asked only when the list itself is empty.
    return std::nullopt;
}

std::optional<QString> DeviceModelText(const DeviceInfoSources &sources)
{
    const QDir dir(sources.dmiDir);
    return JoinModelParts(ReadValueFile(dir.filePath(QStringLiteral("sys_vendor"))),
                          ReadValueFile(dir.filePath(QStringLiteral("product_name"))));
}

void HandleSecurityCall(const kp::MethodCall &call, kp::MethodResult result)
{
    if (call.method == "deviceId") {
#ifdef _WIN32
        const auto id = win::MachineGuidUtf8();
        result.success(id ? kp::EncodableValue(*id) : kp::EncodableValue());
#else
        result.success(textOrNull(DeviceIdText(g_sources)));
#endif
        return;
    }
    if (call.method == "deviceModel") {
#ifdef _WIN32
        const auto model = win::DeviceModelTextUtf8();
        result.success(model ? kp::EncodableValue(*model) : kp::EncodableValue());
#else
        result.success(textOrNull(DeviceModelText(g_sources)));
#endif
        return;
    }
    result.notImplemented();
}

void SetDeviceInfoSources(const DeviceInfoSources &sources)
{
    g_sources = sources;
}

void RegisterDesktopChannels(kp::Engine *engine)
{
    if (!engine)
        return;
    auto channel = std::make_unique<kp::MethodChannel>(engine->messenger(), QString::fromLatin1(kSecurityChannelName));
    channel->setMethodCallHandler(&HandleSecurityCall);
    g_securityChannel = std::move(channel);
    RegisterPdfChannel(engine);
}

} // namespace kp::runner
