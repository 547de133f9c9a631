#include "platform/secure_storage.h"

#include <QCoroSignal>
#include <QFileInfo>
#include <QPointer>
#include <qt6keychain/keychain.h>

#include <memory>

namespace kp {

namespace {

SecureStore *g_default = nullptr;

// An address no bus answers at: connecting fails at once, nothing is started.
constexpr char kNoSessionBus[] = "unix:path=/nonexistent/kavimplus-no-session-bus";

struct JobDeleter {
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};

template <typename JobT> std::unique_ptr<JobT, JobDeleter> makeJob(const QString &service, const QString &key)
{
    std::unique_ptr<JobT, JobDeleter> job(new JobT(service));
    job->setAutoDelete(false);
    // Never fall back to a plain file: a secret either goes to the platform
    // store or the call fails.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// A job may finish inside start() (no D-Bus, say), before anyone awaits it.
QCoro::Task<> run(QKeychain::Job *job)
{
    bool finished = false;
    const auto early = QObject::connect(job, &QKeychain::Job::finished, job, [&finished] { finished = true; });
    job->start();
    QObject::disconnect(early);
    if (!finished)
        co_await qCoro(job, &QKeychain::Job::finished);
}

// The Secret Service lives on the session bus: without one, fail at once.
void requireSessionBus()
{
    if (!sessionBusExpected() || qgetenv("DBUS_SESSION_BUS_ADDRESS") == QByteArray(kNoSessionBus))
        throw SecureStoreError(QStringLiteral("secure store: no session bus (DBUS_SESSION_BUS_ADDRESS is not set)"));
}

// The error text of a job never holds the secret itself.
QString describe(const QKeychain::Job &job)
{
    return QStringLiteral("secure store: %1 (%2)").arg(job.errorString()).arg(int(job.error()));
}

} // namespace

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
bool sessionBusExpected()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

void avoidStartingSessionBus()
{
    if (!sessionBusExpected())
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray(kNoSessionBus));
}
#else
bool sessionBusExpected()
{
    return true;
}
void avoidStartingSessionBus()
{}
#endif

SecureStore::~SecureStore() = default;

SecureStore *SecureStore::defaultStore()
{
    if (g_default)
        return g_default;
    static KeychainSecureStore keychain;
    return &keychain;
}

void SecureStore::setDefault(SecureStore *store)
{
    g_default = store;
}

KeychainSecureStore::KeychainSecureStore(QString service) : m_service(std::move(service))
{}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    requireSessionBus();
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    co_await run(job.get());
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw SecureStoreError(describe(*job));
    co_return job->textData();
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value)
{
    requireSessionBus();
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError)
        throw SecureStoreError(describe(*job));
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    requireSessionBus();
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw SecureStoreError(describe(*job));
}

} // namespace kp
