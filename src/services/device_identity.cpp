/*
 * Builds the device fields that go with a sign-in or registration. onInit() loads the stored
 * identifier and hands AuthRepository a callback that leads to payload(). payload() awaits
 * ensure(), which returns the identifier it already has, or else asks the runner for a machine id
 * over the security channel, derives or draws an identifier, stores it and then looks up the
 * device model for the name. A channel that does not answer leads to a fallback value instead of
 * an error.
 */
#include "services/device_identity.h"

#include "core/network/api_client.h"
#include "core/storage/app_storage.h"
#include "data/repositories/auth_repository.h"
#include "embedder/engine.h"
#include "embedder/method_channel.h"
#include "framework/service_registry.h"

#include <QLoggingCategory>
#include <QMessageAuthenticationCode>
#include <QPointer>
#include <QRandomGenerator>

namespace kp {

Q_LOGGING_CATEGORY(lcDevice, "kp.device")

namespace {

QCoro::Task<std::optional<QString>> askText(const char *method)
{
    Engine *engine = Engine::current();
    if (!engine || !engine->messenger())
        co_return std::nullopt;
    try {
        MethodChannel channel(engine->messenger(), QString::fromLatin1(SecurityChannel::kName));
        const MethodReply reply = co_await channel.call(method);
        // A reply that succeeds with something other than text falls through to none without a log
        // line; an error reply is logged first.
        if (reply.isSuccess() && reply.value.isString())
            co_return reply.value.toString();
        if (reply.isError())
            qCInfo(lcDevice) << "security channel" << method << "failed:" << reply.errorCode.c_str();
    } catch (const std::exception &e) {
        qCInfo(lcDevice) << "security channel" << method << "failed:" << e.what();
    }
    co_return std::nullopt;
}

// The fields of an identity that may be gone by the time a sign-in asks.
QCoro::Task<nlohmann::ordered_json> payloadOf(QPointer<DeviceIdentity> identity)
{
    // The pointer is a by-value parameter, so the coroutine frame holds its own copy, whatever
    // becomes of the lambda that started it.
    if (!identity)
        co_return nlohmann::ordered_json::object();
    co_return co_await identity->payload();
}

} // namespace

QCoro::Task<std::optional<QString>> SecurityChannel::deviceId()
{
    return askText("deviceId");
}
QCoro::Task<std::optional<QString>> SecurityChannel::deviceModel()
{
    return askText("deviceModel");
}

DeviceIdentity::DeviceIdentity(QObject *parent) : DeviceIdentity(ServiceRegistry::find<AppStorage>(), parent)
{}

DeviceIdentity::DeviceIdentity(AppStorage *storage, QObject *parent) : QObject(parent), m_storage(storage)
{}

QString DeviceIdentity::platformName()
{
#if defined(_WIN32) || defined(Q_OS_WIN)
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

QString DeviceIdentity::defaultDeviceName()
{
#if defined(_WIN32) || defined(Q_OS_WIN)
    return QStringLiteral("Windows desktop");
#else
    return QStringLiteral("Linux desktop");
#endif
}

void DeviceIdentity::onInit()
{
    // ensure() puts m_platform in front of an identifier made from the machine id, so this must
    // run first; otherwise the prefix would be the initial "other".
    m_platform = platformName();
    m_deviceId = m_storage ? m_storage->deviceId().value_or(QString()) : QString();
    m_deviceName = defaultDeviceName();
    // Sign-in and registration send these fields.
    AuthRepository::setDeviceFields([self = QPointer<DeviceIdentity>(this)] { return payloadOf(self); });
}

QString DeviceIdentity::randomHex(int count)
{
    static constexpr char digits[] = "0123456789abcdef";
    QString out;
    out.reserve(count);
    auto *random = QRandomGenerator::system();
    for (int i = 0; i < count; ++i) {
        // Only the low four bits pick the digit, so the 16 digits are equally likely: 0xA7 gives
        // index 7, the digit '7'.
        const auto byte = quint8(random->generate() & 0xFFu);
        out.append(QLatin1Char(digits[byte & 0x0F]));
    }
    return out;
}

QString DeviceIdentity::hashedMachineId(const QString &machineId)
{
    // The machine id is a system secret that must not leave the machine as
    // it is: send a keyed hash, stable per machine, shaped like a GUID.
    static const QByteArray key = QByteArrayLiteral("com.brevant.lms/device-id");
    const QByteArray digest =
        QMessageAuthenticationCode::hash(machineId.toUtf8(), key, QCryptographicHash::Sha256).toHex();
    // SHA-256 gives 64 hex digits; the first 32 are cut 8-4-4-4-12, which with four dashes makes
    // 36 characters.
    const QString hex = QString::fromLatin1(digest.left(32));
    return hex.mid(0, 8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') + hex.mid(12, 4) + QLatin1Char('-')
           + hex.mid(16, 4) + QLatin1Char('-') + hex.mid(20, 12);
}

QCoro::Task<QString> DeviceIdentity::ensure()
{
    // Always hand back a copy: QCoro's co_return of an lvalue moves from it.
    if (!m_deviceId.isEmpty())
        co_return QString(m_deviceId);

    const std::optional<QString> machine = co_await SecurityChannel::deviceId();
    QString trimmed;
    if (machine)
        trimmed = machine->trimmed();
    QString id;
    // A machine id gives, on Linux, "linux:" and the 36 hashed characters; a missing or blank one
    // gives 48 random digits without a prefix.
    if (trimmed.isEmpty())
        id = randomHex(48);
    else
        id = m_platform + QLatin1Char(':') + hashedMachineId(trimmed);
    // Kept in memory before the write is awaited, so calls arriving during the write get the same
    // identifier, and a failed write still leaves it usable for this run.
    m_deviceId = id;
    if (m_storage) {
        try {
            co_await m_storage->setDeviceId(m_deviceId);
        } catch (const std::exception &e) {
            qCWarning(lcDevice) << "could not store the device id:" << e.what();
        }
    }
    co_await detectLabel();
    co_return QString(m_deviceId);
}

QCoro::Task<> DeviceIdentity::detectLabel()
{
    const std::optional<QString> model = co_await SecurityChannel::deviceModel();
    QString trimmed;
    if (model)
        trimmed = model->trimmed();
    if (!trimmed.isEmpty())
        m_deviceName = trimmed;
}

QCoro::Task<nlohmann::ordered_json> DeviceIdentity::payload()
{
    // Awaited before the other fields are read, since ensure() may replace m_deviceName with the
    // detected model.
    const QString id = co_await ensure();
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    fields["device_id"] = id.toStdString();
    fields["device_name"] = m_deviceName.toStdString();
    fields["platform"] = m_platform.toStdString();
    fields["app_version"] = ApiClient::kAppVersion;
    co_return fields;
}

} // namespace kp
