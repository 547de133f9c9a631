#pragma once
// The network behind every QML image: a disk cache, and the session's bearer
// token only on requests to the academy's own origin (never to a CDN or any
// other host, also not after a redirect).
//
// The start-up code installs it once per engine, before the first QML loads:
//     kp::ImageNamFactory::install(&engine);
// Qt's image loader calls create() on its own thread, so the token and the
// origin are kept as a snapshot that the UI thread refreshes from the
// ApiClient in the service registry.
#include <QMutex>
#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>
#include <QUrl>

#include <memory>

class QQmlEngine;

namespace kp {

class ImageNamFactory : public QQmlNetworkAccessManagerFactory {
public:
    struct Credentials {
        QUrl origin;   // scheme://host[:port] of the academy; empty: none
        QString token; // empty: signed out
    };

    // An empty cacheDirectory means the user's cache folder + "/images".
    explicit ImageNamFactory(const QString &cacheDirectory = {});
    ~ImageNamFactory() override;

    QNetworkAccessManager *create(QObject *parent) override;

    // Any thread.
    void setCredentials(const Credentials &credentials);
    Credentials credentials() const;
    QString cacheDirectory() const { return m_cacheDirectory; }
    // Reads the origin and token of the ApiClient in the service registry
    // (none when it is missing). UI thread.
    void refreshFromApiClient();

    // Same scheme, host and port, default ports filled in.
    static bool sameOrigin(const QUrl &a, const QUrl &b);
    // The Authorization value for a request to `url`; empty for other origins.
    static QByteArray authorizationFor(const QUrl &url, const Credentials &credentials);

    // Puts a factory on the engine, owned by it and kept fed from the
    // ApiClient while the engine lives; gives it for tests.
    static ImageNamFactory *install(QQmlEngine *engine, const QString &cacheDirectory = {});

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    QString m_cacheDirectory;
};

// The manager the factory makes; public for tests.
class ImageNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    ImageNetworkAccessManager(std::shared_ptr<ImageNamFactory::Shared> shared, const QString &cacheDirectory,
                              QObject *parent = nullptr);

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;

private:
    std::shared_ptr<ImageNamFactory::Shared> m_shared;
};

} // namespace kp
