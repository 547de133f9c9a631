#include "core/network/image_nam_factory.h"

#include "core/network/api_client.h"
#include "framework/service_registry.h"

#include <QDir>
#include <QMutexLocker>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTimer>

namespace kp {

struct ImageNamFactory::Shared {
    mutable QMutex mutex;
    Credentials credentials;
};

namespace {

int defaultPort(const QString &scheme)
{
    if (scheme == QLatin1String("https"))
        return 443;
    if (scheme == QLatin1String("http"))
        return 80;
    return -1;
}

constexpr qint64 kCacheBytes = 200ll * 1024 * 1024;

// Keeps the factory's snapshot current while its engine lives, and deletes
// the factory with the engine.
class FactoryOwner : public QObject {
public:
    FactoryOwner(ImageNamFactory *factory, QQmlEngine *engine) : QObject(engine), m_factory(factory)
    {
        m_timer.setInterval(400);
        connect(&m_timer, &QTimer::timeout, this, [this] { m_factory->refreshFromApiClient(); });
        m_timer.start();
        m_factory->refreshFromApiClient();
    }
    ~FactoryOwner() override { delete m_factory; }

private:
    ImageNamFactory *m_factory;
    QTimer m_timer;
};

} // namespace

ImageNamFactory::ImageNamFactory(const QString &cacheDirectory)
    : m_shared(std::make_shared<Shared>()), m_cacheDirectory(cacheDirectory)
{
    if (m_cacheDirectory.isEmpty())
        m_cacheDirectory = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

ImageNamFactory::~ImageNamFactory() = default;

QNetworkAccessManager *ImageNamFactory::create(QObject *parent)
{
    return new ImageNetworkAccessManager(m_shared, m_cacheDirectory, parent);
}

void ImageNamFactory::setCredentials(const Credentials &credentials)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->credentials = credentials;
}

ImageNamFactory::Credentials ImageNamFactory::credentials() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->credentials;
}

void ImageNamFactory::refreshFromApiClient()
{
    Credentials next;
    if (ApiClient *api = ServiceRegistry::find<ApiClient>()) {
        const QUrl base = api->baseUrl();
        next.origin = base.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
        // The client's own rule decides whether media on its origin carry the
        // bearer; we only keep the token it would send.
        const QString bearer = api->mediaHeaders(base.toString()).value(QStringLiteral("Authorization"));
        if (bearer.startsWith(QLatin1String("Bearer ")))
            next.token = bearer.mid(7);
    }
    setCredentials(next);
}

bool ImageNamFactory::sameOrigin(const QUrl &a, const QUrl &b)
{
    if (!a.isValid() || !b.isValid() || a.isRelative() || b.isRelative() || a.host().isEmpty())
        return false;
    const QString sa = a.scheme().toLower(), sb = b.scheme().toLower();
    return sa == sb && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(defaultPort(sa)) == b.port(defaultPort(sb));
}

QByteArray ImageNamFactory::authorizationFor(const QUrl &url, const Credentials &credentials)
{
    if (credentials.token.isEmpty() || !sameOrigin(url, credentials.origin))
        return {};
    return "Bearer " + credentials.token.toUtf8();
}

ImageNamFactory *ImageNamFactory::install(QQmlEngine *engine, const QString &cacheDirectory)
{
    auto *factory = new ImageNamFactory(cacheDirectory);
    engine->setNetworkAccessManagerFactory(factory);
    new FactoryOwner(factory, engine);
    return factory;
}

ImageNetworkAccessManager::ImageNetworkAccessManager(std::shared_ptr<ImageNamFactory::Shared> shared,
                                                     const QString &cacheDirectory, QObject *parent)
    : QNetworkAccessManager(parent), m_shared(std::move(shared))
{
    if (!cacheDirectory.isEmpty() && QDir().mkpath(cacheDirectory)) {
        auto *cache = new QNetworkDiskCache(this);
        cache->setCacheDirectory(cacheDirectory);
        cache->setMaximumCacheSize(kCacheBytes);
        setCache(cache);
    }
}

QNetworkReply *ImageNetworkAccessManager::createRequest(Operation op, const QNetworkRequest &request,
                                                        QIODevice *outgoingData)
{
    ImageNamFactory::Credentials credentials;
    {
        QMutexLocker lock(&m_shared->mutex);
        credentials = m_shared->credentials;
    }
    QNetworkRequest r(request);
    // Whatever a caller set, the bearer is ours to decide.
    r.setRawHeader("Authorization", QByteArray());
    const QByteArray auth = ImageNamFactory::authorizationFor(r.url(), credentials);
    if (auth.isEmpty())
        return QNetworkAccessManager::createRequest(op, r, outgoingData);

    r.setRawHeader("Authorization", auth);
    // A redirect keeps the request's headers: follow it only within the
    // academy's origin, so the token never reaches another host.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = QNetworkAccessManager::createRequest(op, r, outgoingData);
    const QUrl origin = credentials.origin;
    connect(reply, &QNetworkReply::redirected, reply, [reply, origin](const QUrl &target) {
        if (ImageNamFactory::sameOrigin(reply->url().resolved(target), origin))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    return reply;
}

} // namespace kp
