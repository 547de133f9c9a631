/*
 * Serves a player's HTTP requests on a loopback port and carries each one out through ApiClient,
 * streaming the answer back. playable() stores a grant under a fresh random token and gives the
 * loopback address; accept() makes an Exchange per connection, which finds the grant by its token
 * and checks the requested address against the grant's set before going upstream. Redirects and
 * playlist entries met on the way are added to that same grant, so the player's follow-up requests
 * pass the check. When the last grant is released, the port and its remaining sockets close.
 */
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
constexpr qint64 kReadBuffer = 512 * 1024;       // held from the academy per request
constexpr qint64 kWriteBacklog = 1024 * 1024;    // queued towards the player before reading pauses
constexpr qsizetype kMaxPlaylistLine = 8 * 1024; // a longer line of a playlist opens nothing

// 24 bytes are filled as six 32-bit values and become 32 base64url characters, which fit into a
// URL path as one segment without escaping.
QByteArray randomToken()
{
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Goes through all bytes even after a difference, so the time taken does not tell how much of a
// token matched.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

// The type test matches both "application/vnd.apple.mpegurl" and "audio/x-mpegurl"; the suffix
// test catches servers that send a generic type. The path excludes the query, so "a.m3u8?x=1"
// counts too.
bool isPlaylist(const QNetworkReply *reply)
{
    const QByteArray type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray().toLower();
    return type.contains("mpegurl") || reply->url().path().endsWith(QLatin1String(".m3u8"), Qt::CaseInsensitive);
}

// The addresses one playlist line names: the line itself, or the URI
// attributes of a tag (keys, maps, renditions).
QList<QByteArray> playlistEntries(const QByteArray &line)
{
    const QByteArray text = line.trimmed();
    if (text.isEmpty())
        return {};
    if (!text.startsWith('#'))
        return {text};
    QList<QByteArray> out;
    // For #EXT-X-KEY:METHOD=AES-128,URI="k.bin" this gives k.bin. The search goes on from the
    // closing quote, so a tag with several URIs gives each; an unclosed quote ends it and keeps
    // those already found.
    for (qsizetype at = text.indexOf("URI=\""); at >= 0; at = text.indexOf("URI=\"", at)) {
        at += 5;
        const qsizetype end = text.indexOf('"', at);
        if (end < 0)
            break;
        out.append(text.mid(at, end - at));
        at = end;
    }
    return out;
}

// HTTP/2 answers have no reason phrase, hence the filler word.
QByteArray statusLine(int status, const QByteArray &reason)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + (reason.isEmpty() ? QByteArray("Status") : reason) + "\r\n";
}

} // namespace

// One request of the player: read its head, forward it, stream the answer back.
class MediaRelay::Exchange : public QObject {
public:
    // The socket is the parent, so an exchange needs no other owner and goes when its socket is
    // deleted.
    Exchange(MediaRelay *relay, QTcpSocket *socket) : QObject(socket), m_relay(relay), m_socket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, [this] { readHead(); });
        // Room in the socket's queue restarts a pump() that stopped at the backlog limit.
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { pump(); });
        // abort() makes the reply emit finished; finish() then sees a socket that is no longer
        // connected and returns without writing.
        connect(socket, &QTcpSocket::disconnected, this, [this] {
            if (m_reply)
                m_reply->abort();
            m_socket->deleteLater();
        });
    }
    ~Exchange() override
    {
        if (m_reply) {
            // Must come before abort(), whose finished signal would otherwise call finish() on an
            // object being destroyed.
            m_reply->disconnect(this);
            m_reply->abort();
            m_reply->deleteLater();
        }
    }

private:
    // Only for use before sendHead() has written anything, since it writes a whole answer of its
    // own. disconnectFromHost() still sends what is queued before closing.
    void fail(int status, const QByteArray &reason)
    {
        m_socket->write(statusLine(status, reason) + "Content-Length: 0\r\nConnection: close\r\n\r\n");
        m_socket->disconnectFromHost();
    }

    // The head may arrive in pieces, so they are collected until the blank line that ends it. One
    // connection carries one request, as each answer says "Connection: close".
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
        // Splitting at '\n' leaves a '\r' at the end of each line; trimmed() removes it.
        const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
        if (request.size() != 3 || (request.at(0) != "GET" && request.at(0) != "HEAD")) {
            fail(405, "Method Not Allowed");
            return;
        }
        // "/<token>/<path on the academy>[?query]"
        const QByteArray target = request.at(1);
        // For "/tok/media/a.mp4?x=1" slash is 4, the token is "tok" and the rest is
        // "/media/a.mp4?x=1". A target without a second slash names no grant and ends in the 404
        // below.
        const qsizetype slash = target.indexOf('/', 1);
        const Grant *grant = nullptr;
        if (target.startsWith('/') && slash > 0) {
            const QByteArray token = target.mid(1, slash - 1);
            // Compares with each grant and does not stop at a match, instead of using the hash
            // lookup, whose timing depends on the token.
            for (auto it = m_relay->m_grants.cbegin(); it != m_relay->m_grants.cend(); ++it) {
                if (sameBytes(token, it.key())) {
                    m_token = it.key();
                    grant = &it.value();
                }
            }
        }
        if (!grant || !m_relay->m_client) {
            fail(404, "Not Found");
            return;
        }
        // The origin comes from the grant, and only path and query from the request. A rest such
        // as "//other.host/a" parses as host and path, and its host is dropped here.
        QUrl upstream = grant->origin;
        const QUrl rest = QUrl::fromEncoded(target.mid(slash), QUrl::StrictMode);
        if (!rest.isValid()) {
            fail(400, "Bad Request");
            return;
        }
        upstream.setPath(rest.path(QUrl::FullyEncoded), QUrl::TolerantMode);
        upstream.setQuery(rest.query(QUrl::FullyEncoded), QUrl::TolerantMode);
        // The token opens its own media, never the rest of the academy.
        if (!grant->opened.contains(key(upstream))) {
            qCWarning(lcRelay) << "refused a request outside the media it was made for";
            fail(404, "Not Found");
            return;
        }

        // Range and If-Range are the only headers of the player that go upstream; without them
        // seeking would restart the media from its beginning.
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
        // Kept as the base against which relative playlist entries are resolved.
        m_upstream = upstream;
        // With a bounded buffer the reply stops reading from the network while the player is slow,
        // instead of collecting the whole file in memory.
        m_reply->setReadBufferSize(kReadBuffer);
        connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { sendHead(); });
        connect(m_reply, &QNetworkReply::readyRead, this, [this] { pump(); });
        connect(m_reply, &QNetworkReply::finished, this, [this] { finish(); });
    }

    // Runs on metaDataChanged and again from finish() if needed; m_headSent keeps the head from
    // being written twice. Without a status code there is no HTTP answer yet, so nothing is sent.
    void sendHead()
    {
        if (m_headSent || !m_reply)
            return;
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid())
            return;
        m_headSent = true;
        m_playlist = isPlaylist(m_reply);
        QByteArray head =
            statusLine(status.toInt(), m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
        // Other headers stay here. Transfer-Encoding, for one, describes the upstream connection
        // and not the bytes written to the player; without a Content-Length the closed connection
        // marks the end of the body.
        static const QList<QByteArray> kept = {"content-type",  "content-length", "content-range", "accept-ranges",
                                               "last-modified", "etag",           "cache-control"};
        for (const auto &[name, value] : m_reply->rawHeaderPairs()) {
            if (kept.contains(name.toLower()))
                head += name + ": " + value + "\r\n";
        }
        // Location may be relative, so it is resolved against the reply's own address first. The
        // new address is opened before the player learns of it, and only while the grant still
        // exists, as the player may have been released meanwhile.
        if (m_reply->hasRawHeader("Location")) {
            const QUrl to = m_reply->url().resolved(QUrl::fromEncoded(m_reply->rawHeader("Location")));
            // Back to the academy: still through us. Elsewhere: the player goes alone.
            QUrl next = to;
            if (m_relay->m_client && m_relay->m_client->targetsBackend(to) && m_relay->m_grants.contains(m_token)) {
                m_relay->open(m_token, to);
                next = m_relay->relayed(m_token, to);
            }
            head += "Location: " + next.toEncoded() + "\r\n";
        }
        head += "Connection: close\r\n\r\n";
        m_socket->write(head);
    }

    // Called when data arrives, when the socket has sent some and when the reply ends. It does
    // nothing before the head is out, so the body cannot overtake it.
    void pump()
    {
        if (!m_reply || !m_headSent)
            return;
        // The limit is tested before each chunk, so the queue can pass 1 MiB by at most one chunk
        // of 64 KiB.
        while (m_reply->bytesAvailable() > 0 && m_socket->bytesToWrite() < kWriteBacklog) {
            const QByteArray chunk = m_reply->read(64 * 1024);
            if (m_playlist)
                scan(chunk, false);
            m_socket->write(chunk);
        }
        // Closes only when the reply has ended and its buffer is empty. This may run again while
        // the last bytes drain; m_line is empty by then, so the repeated scan opens nothing.
        if (m_finished && m_reply->bytesAvailable() == 0) {
            if (m_playlist)
                scan({}, true);
            m_socket->disconnectFromHost();
        }
    }

    // A playlist's entries are opened before the player can read them.
    void scan(const QByteArray &chunk, bool last)
    {
        // Chunks end anywhere, so the unfinished tail waits in m_line. With "seg1.t" and then
        // "s\nseg2.ts\n", the first call opens nothing and the second opens seg1.ts and seg2.ts.
        m_line += chunk;
        qsizetype start = 0;
        for (qsizetype end = m_line.indexOf('\n'); end >= 0; end = m_line.indexOf('\n', start)) {
            openEntries(m_line.mid(start, end - start));
            start = end + 1;
        }
        m_line.remove(0, start);
        // The last line of a playlist may lack its newline.
        if (last) {
            openEntries(m_line);
            m_line.clear();
        } else if (m_line.size() > kMaxPlaylistLine) {
            // Drops the start of an overlong line, so memory stays bounded, and marks the rest to
            // be ignored up to its newline. Without the mark the tail would be taken for an entry
            // of its own.
            m_line.clear();
            m_skipLine = true;
        }
    }

    void openEntries(const QByteArray &line)
    {
        // The exchange clears the mark, so exactly one line is skipped. The size test catches a
        // long line that arrived whole within one chunk.
        if (std::exchange(m_skipLine, false) || line.size() > kMaxPlaylistLine)
            return;
        for (const QByteArray &entry : playlistEntries(line)) {
            const QUrl to = m_upstream.resolved(QUrl::fromEncoded(entry));
            if (to.isValid() && m_relay->m_client && m_relay->m_client->targetsBackend(to))
                m_relay->open(m_token, to);
        }
    }

    // m_finished must be set before pump(), which closes the connection on it. An upstream error
    // with a status, such as 404, reaches the player as it is; only a request that got no status
    // becomes a 502.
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
    // A copy of the grant's key, not a pointer to the grant, which may be released while the
    // answer is still streaming.
    QByteArray m_token;
    QUrl m_upstream;
    QByteArray m_head;
    QByteArray m_line; // a playlist line not yet complete
    bool m_playlist = false;
    bool m_skipLine = false;
    bool m_started = false;
    bool m_headSent = false;
    bool m_finished = false;
};

MediaRelay::MediaRelay(ApiClient *client, QObject *parent) : QObject(parent), m_client(client)
{
    connect(&m_server, &QTcpServer::newConnection, this, &MediaRelay::accept);
}

// The members are destroyed before QObject drops the connections, so they are cut here; otherwise
// a player deleted in between could call release() on destroyed grants.
MediaRelay::~MediaRelay()
{
    for (const Grant &grant : std::as_const(m_grants))
        disconnect(grant.gone);
}

// The relay is a child of its client and dies with it; the QPointer then turns null and the next
// call makes a new one.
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

// Fully decoded, so "/a%20b" and "/a b" give the same key however the player escapes it. The
// origin is not part of the key: callers must make sure of it before they open an address.
QString MediaRelay::key(const QUrl &url)
{
    QString out = url.path(QUrl::FullyDecoded);
    if (url.hasQuery())
        out += QLatin1Char('?') + url.query(QUrl::FullyDecoded);
    return out;
}

bool MediaRelay::ensureListening()
{
    if (m_server.isListening())
        return true;
    // Port 0 lets the system pick a free port, and LocalHost limits it to this machine.
    if (!m_server.listen(QHostAddress::LocalHost, 0)) {
        qCWarning(lcRelay) << "cannot listen:" << m_server.errorString();
        return false;
    }
    return true;
}

QUrl MediaRelay::relayed(const QByteArray &token, const QUrl &url) const
{
    QUrl out;
    out.setScheme(QStringLiteral("http"));
    out.setHost(QStringLiteral("127.0.0.1"));
    out.setPort(m_server.serverPort());
    QString path = url.path(QUrl::FullyEncoded);
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    out.setPath(QLatin1Char('/') + QString::fromLatin1(token) + path, QUrl::TolerantMode);
    if (url.hasQuery())
        out.setQuery(url.query(QUrl::FullyEncoded), QUrl::TolerantMode);
    return out;
}

// An unknown token is ignored, since its grant may have ended during the stream.
void MediaRelay::open(const QByteArray &token, const QUrl &url)
{
    const auto it = m_grants.find(token);
    if (it != m_grants.end())
        it->opened.insert(key(url));
}

// Falls back to the plain address when there is no user, no client, no media header for it or no
// port. Each call adds a grant, so one user can hold several.
QUrl MediaRelay::playable(const QUrl &url, QObject *user)
{
    if (!user || !m_client || m_client->mediaHeaders(url.toString()).isEmpty())
        return url;
    if (!ensureListening())
        return url;
    Grant grant;
    grant.user = user;
    grant.origin.setScheme(url.scheme());
    grant.origin.setHost(url.host());
    grant.origin.setPort(url.port());
    grant.opened.insert(key(url));
    // By the time destroyed is emitted the user is partly gone, so release() only compares the
    // pointer and does not follow it.
    grant.gone = connect(user, &QObject::destroyed, this, [this, user] { release(user); });
    QByteArray token = randomToken();
    while (m_grants.contains(token))
        token = randomToken();
    m_grants.insert(token, grant);
    return relayed(token, url);
}

// Removes each grant of this user and its destroyed connection, so a player that lives on does not
// collect old connections.
void MediaRelay::release(QObject *user)
{
    for (auto it = m_grants.begin(); it != m_grants.end();) {
        if (it->user == user) {
            disconnect(it->gone);
            it = m_grants.erase(it);
        } else {
            ++it;
        }
    }
    closeWhenUnused();
}

void MediaRelay::closeWhenUnused()
{
    if (!m_grants.isEmpty() || !m_server.isListening())
        return;
    // close() only stops new connections. Accepted sockets are children of the server, which is
    // how they are found; abort() leads to deleteLater(), so the list stays valid during the loop.
    m_server.close();
    // Whatever is still being carried ends with its player.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
        socket->abort();
}

void MediaRelay::accept()
{
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = m_server.nextPendingConnection())
        new Exchange(this, socket);
}

} // namespace kp
