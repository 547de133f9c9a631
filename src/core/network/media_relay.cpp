#include "core/network/media_relay.h"

#include "core/network/api_client.h"
#include "framework/service_registry.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTcpSocket>

namespace kp {

namespace {

Q_LOGGING_CATEGORY(lcRelay, "kp.media.relay")

constexpr qsizetype kMaxRequestHead = 16 * 1024;
constexpr qint64 kReadBuffer = 512 * 1024;    // held from the academy per request
constexpr qint64 kWriteBacklog = 1024 * 1024; // queued towards the player before reading pauses

QByteArray randomToken()
{
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

QByteArray statusLine(int status, const QByteArray &reason)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + (reason.isEmpty() ? QByteArray("Status") : reason) + "\r\n";
}

} // namespace

// One request of the player: read its head, forward it, stream the answer back.
class MediaRelay::Exchange : public QObject {
public:
    Exchange(MediaRelay *relay, QTcpSocket *socket) : QObject(socket), m_relay(relay), m_socket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, [this] { readHead(); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { pump(); });
        connect(socket, &QTcpSocket::disconnected, this, [this] {
            if (m_reply)
                m_reply->abort();
            m_socket->deleteLater();
        });
    }
    ~Exchange() override
    {
        if (m_reply) {
            m_reply->disconnect(this);
            m_reply->abort();
            m_reply->deleteLater();
        }
    }

private:
    void fail(int status, const QByteArray &reason)
    {
        m_socket->write(statusLine(status, reason) + "Content-Length: 0\r\nConnection: close\r\n\r\n");
        m_socket->disconnectFromHost();
    }

    void readHead()
    {
        if (m_started) {
            m_socket->readAll(); // nothing more is read from the player
            return;
        }
        m_head += m_socket->readAll();
        const qsizetype end = m_head.indexOf("\r\n\r\n");
        if (end < 0) {
            if (m_head.size() > kMaxRequestHead)
                fail(431, "Request Header Fields Too Large");
            return;
        }
        m_started = true;
        const QList<QByteArray> lines = m_head.left(end).split('\n');
        const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
        if (request.size() != 3 || (request.at(0) != "GET" && request.at(0) != "HEAD")) {
            fail(405, "Method Not Allowed");
            return;
        }
        // "/<token>/<path on the academy>[?query]"
        const QByteArray target = request.at(1);
        const qsizetype slash = target.indexOf('/', 1);
        if (!target.startsWith('/') || slash < 0 || !sameBytes(target.mid(1, slash - 1), m_relay->m_token)
            || !m_relay->m_client) {
            fail(404, "Not Found");
            return;
        }
        QUrl upstream = m_relay->m_origin;
        const QUrl rest = QUrl::fromEncoded(target.mid(slash), QUrl::StrictMode);
        if (!rest.isValid()) {
            fail(400, "Bad Request");
            return;
        }
        upstream.setPath(rest.path(QUrl::FullyEncoded), QUrl::TolerantMode);
        upstream.setQuery(rest.query(QUrl::FullyEncoded), QUrl::TolerantMode);

        QList<QPair<QByteArray, QByteArray>> extra;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            if (name == "range" || name == "if-range")
                extra.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        m_reply = m_relay->m_client->getMedia(upstream, extra, request.at(0) == "HEAD");
        m_reply->setReadBufferSize(kReadBuffer);
        connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { sendHead(); });
        connect(m_reply, &QNetworkReply::readyRead, this, [this] { pump(); });
        connect(m_reply, &QNetworkReply::finished, this, [this] { finish(); });
    }

    void sendHead()
    {
        if (m_headSent || !m_reply)
            return;
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid())
            return;
        m_headSent = true;
        QByteArray head =
            statusLine(status.toInt(), m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
        static const QList<QByteArray> kept = {"content-type",  "content-length", "content-range", "accept-ranges",
                                               "last-modified", "etag",           "cache-control"};
        for (const auto &[name, value] : m_reply->rawHeaderPairs()) {
            if (kept.contains(name.toLower()))
                head += name + ": " + value + "\r\n";
        }
        if (m_reply->hasRawHeader("Location")) {
            const QUrl to = m_reply->url().resolved(QUrl::fromEncoded(m_reply->rawHeader("Location")));
            // Back to the academy: still through us. Elsewhere: the player goes alone.
            const QUrl next = m_relay->m_client && m_relay->m_client->targetsBackend(to) ? m_relay->relayed(to) : to;
            head += "Location: " + next.toEncoded() + "\r\n";
        }
        head += "Connection: close\r\n\r\n";
        m_socket->write(head);
    }

    void pump()
    {
        if (!m_reply || !m_headSent)
            return;
        while (m_reply->bytesAvailable() > 0 && m_socket->bytesToWrite() < kWriteBacklog)
            m_socket->write(m_reply->read(64 * 1024));
        if (m_finished && m_reply->bytesAvailable() == 0)
            m_socket->disconnectFromHost();
    }

    void finish()
    {
        m_finished = true;
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            return; // the player has gone: nobody to answer
        if (!m_headSent) {
            sendHead();
            if (!m_headSent) {
                qCWarning(lcRelay) << "media request failed:" << m_reply->errorString();
                fail(502, "Bad Gateway");
                return;
            }
        }
        pump();
    }

    MediaRelay *m_relay;
    QTcpSocket *m_socket;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_head;
    bool m_started = false;
    bool m_headSent = false;
    bool m_finished = false;
};

MediaRelay::MediaRelay(ApiClient *client, QObject *parent) : QObject(parent), m_client(client), m_token(randomToken())
{
    connect(&m_server, &QTcpServer::newConnection, this, &MediaRelay::accept);
}

MediaRelay::~MediaRelay() = default;

MediaRelay *MediaRelay::shared()
{
    static QPointer<MediaRelay> relay;
    ApiClient *client = ServiceRegistry::find<ApiClient>();
    if (!client)
        return nullptr;
    // One per client: a test that makes a new client gets a new relay.
    if (!relay || relay->m_client != client)
        relay = new MediaRelay(client, client);
    return relay;
}

bool MediaRelay::ensureListening()
{
    if (m_server.isListening())
        return true;
    if (!m_server.listen(QHostAddress::LocalHost, 0)) {
        qCWarning(lcRelay) << "cannot listen:" << m_server.errorString();
        return false;
    }
    return true;
}

QUrl MediaRelay::relayed(const QUrl &url) const
{
    QUrl out;
    out.setScheme(QStringLiteral("http"));
    out.setHost(QStringLiteral("127.0.0.1"));
    out.setPort(m_server.serverPort());
    QString path = url.path(QUrl::FullyEncoded);
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    out.setPath(QLatin1Char('/') + QString::fromLatin1(m_token) + path, QUrl::TolerantMode);
    if (url.hasQuery())
        out.setQuery(url.query(QUrl::FullyEncoded), QUrl::TolerantMode);
    return out;
}

QUrl MediaRelay::playable(const QUrl &url)
{
    if (!m_client || m_client->mediaHeaders(url.toString()).isEmpty())
        return url;
    if (!ensureListening())
        return url;
    m_origin = QUrl();
    m_origin.setScheme(url.scheme());
    m_origin.setHost(url.host());
    m_origin.setPort(url.port());
    return relayed(url);
}

void MediaRelay::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection())
        new Exchange(this, socket);
}

} // namespace kp
