/*
 * Listens on the loopback address, records each request it handles and answers with scripted
 * replies. handleRequest copies the request into m_requests, asks answer() for a Reply from
 * m_routes or the fallback, and passes it to respond(), or parks it in m_held with its socket
 * while the server is held. respond() writes the HTTP response by hand on the socket, which lets a
 * Reply delay, stall, split or drop it.
 */
#include "academy_server/academy_server.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QPointer>
#include <QSslKey>
#include <QTcpSocket>
#include <QTimer>

namespace kp::academy {

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 422: return "Unprocessable Content";
    case 428: return "Precondition Required";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// The enum key "Get" becomes "GET", the upper-case form that on() and once() store, so answer()
// can compare methods byte for byte. A value without a key gives UNKNOWN.
QByteArray methodName(QHttpServerRequest::Method method)
{
    const char *key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    return key ? QByteArray(key).toUpper() : QByteArray("UNKNOWN");
}

QByteArray readFile(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// ---------------------------------------------------------------------------

Reply Reply::json(const nlohmann::ordered_json &body, int status)
{
    Reply r;
    r.status = status;
    // dump() throws on a string that is not valid UTF-8, so binary bodies belong in text().
    const std::string text = body.dump();
    r.body = QByteArray(text.data(), qsizetype(text.size()));
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return r;
}

Reply Reply::ok(const nlohmann::ordered_json &data)
{
    return json(nlohmann::ordered_json{{"success", true}, {"data", data}});
}

Reply Reply::text(const QByteArray &body, int status, const QByteArray &contentType)
{
    Reply r;
    r.status = status;
    r.body = body;
    r.headers.append(qMakePair(QByteArray("Content-Type"), contentType));
    return r;
}

Reply Reply::empty(int status)
{
    Reply r;
    r.status = status;
    return r;
}

Reply Reply::dropConnection()
{
    Reply r;
    r.drop = true;
    return r;
}

Reply &Reply::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers.append(qMakePair(name, value));
    return *this;
}

Reply &Reply::after(std::chrono::milliseconds wait)
{
    delay = wait;
    return *this;
}

Reply &Reply::stalled()
{
    stall = true;
    return *this;
}

Reply &Reply::trickled(int count, std::chrono::milliseconds interval)
{
    pieces = std::max(1, count);
    pieceInterval = interval;
    return *this;
}

Reply &Reply::withoutLength()
{
    unsized = true;
    return *this;
}

bool Request::hasHeader(const QByteArray &name) const
{
    // Header names are matched without case. header() returns the first match and gives empty
    // bytes both for an absent header and for one with an empty value; this call tells the two
    // apart.
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

nlohmann::ordered_json Request::json() const
{
    // The last argument turns exceptions off: a bad body gives a discarded value, to be tested
    // with is_discarded().
    return nlohmann::ordered_json::parse(body.begin(), body.end(), nullptr, false);
}

QList<MultipartPart> Request::parts() const
{
    return parseMultipart(body, multipartBoundary(header("Content-Type")));
}

bool pathMatches(const QString &pattern, const QString &path)
{
    const QStringList want = pattern.split(QLatin1Char('/'));
    const QStringList have = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (want[i] == QLatin1String("**"))
            return i == want.size() - 1;
        if (i >= have.size())
            return false;
        if (want[i] != QLatin1String("*") && want[i] != have[i])
            return false;
    }
    return want.size() == have.size();
}

// ---------------------------------------------------------------------------

AcademyServer::AcademyServer(Mode mode, QObject *parent) : QAbstractHttpServer(parent), m_mode(mode)
{
    if (m_mode == Mode::Https) {
        const QSslCertificate certificate(readFile(KP_TEST_CERT_PATH), QSsl::Pem);
        const QSslKey key(readFile(KP_TEST_KEY_PATH), QSsl::Rsa, QSsl::Pem);
        sslSetup(certificate, key);
    }
}

AcademyServer::~AcademyServer() = default;

bool AcademyServer::start(quint16 port)
{
    // listen() returns the port it got, or 0 on failure, so origin() has a real port only after a
    // successful start.
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

QUrl AcademyServer::origin() const
{
    QUrl url;
    url.setScheme(m_mode == Mode::Https ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    return url;
}

QSslCertificate AcademyServer::testCaCertificate() { return QSslCertificate(readFile(KP_TEST_CA_PATH), QSsl::Pem); }

QString AcademyServer::testCaPath() { return QStringLiteral(KP_TEST_CA_PATH); }

void AcademyServer::on(const QByteArray &method, const QString &path, const Reply &reply)
{
    on(method, path, [reply](const Request &) { return reply; });
}

void AcademyServer::on(const QByteArray &method, const QString &path, Handler handler)
{
    m_routes.push_back(Route{method.toUpper(), path, std::move(handler), {}});
}

void AcademyServer::once(const QByteArray &method, const QString &path, const Reply &reply)
{
    for (auto &route : m_routes) {
        // Entries with a handler are passed over, so a one-shot reply never joins a standing
        // route. The pattern is compared as text here, not with pathMatches(); replies for one
        // pattern line up in one queue, and an emptied entry is reused in its old place.
        if (route.method == method.toUpper() && route.path == path && !route.handler) {
            route.queued.push_back(reply);
            return;
        }
    }
    m_routes.push_back(Route{method.toUpper(), path, {}, {reply}});
}

void AcademyServer::setFallback(Handler handler) { m_fallback = std::move(handler); }

void AcademyServer::clearRoutes()
{
    m_routes.clear();
    m_fallback = {};
}

QList<Request> AcademyServer::requests(const QByteArray &method, const QString &path) const
{
    QList<Request> out;
    for (const Request &r : m_requests)
        if (r.method == method.toUpper() && r.path == path)
            out.append(r);
    return out;
}

// Two passes, both from the newest route back. The first looks only at queued replies, so a
// one-shot reply wins even over a standing route added later; the second takes the newest matching
// handler. Registering a path again therefore overrides the older handler without removing it.
Reply AcademyServer::answer(const Request &request)
{
    for (auto it = m_routes.rbegin(); it != m_routes.rend(); ++it) {
        if (!it->queued.empty() && it->method == request.method && pathMatches(it->path, request.path)) {
            Reply reply = it->queued.front();
            it->queued.pop_front();
            return reply;
        }
    }
    for (auto it = m_routes.rbegin(); it != m_routes.rend(); ++it)
        if (it->handler && it->method == request.method && pathMatches(it->path, request.path))
            return it->handler(request);
    if (m_fallback)
        return m_fallback(request);
    return Reply::json({{"success", false}, {"message", "Not found"}}, 404);
}

bool AcademyServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Request recorded;
    recorded.method = methodName(request.method());
    recorded.path = request.url().path();
    recorded.rawPath = request.url().path(QUrl::FullyEncoded).toUtf8();
    recorded.query = request.query();
    recorded.headers = request.headers();
    recorded.body = request.body();
    m_requests.append(recorded);
    // Emitted before the reply is chosen, so a directly connected slot can still add a route or
    // call hold() for this very request.
    emit received(QString::fromLatin1(recorded.method), recorded.path);
    // answer() runs now even when held, so one-shot replies are used up in order of arrival, not
    // of release.
    if (m_holding)
        m_held.emplace_back(socket, answer(recorded));
    else
        respond(socket, answer(recorded));
    return true;
}

void AcademyServer::release()
{
    m_holding = false;
    while (!m_held.empty()) {
        // Taken off the queue before it is sent; the QPointer is null when the socket is gone, and
        // that reply is dropped.
        auto [socket, reply] = std::move(m_held.front());
        m_held.pop_front();
        if (socket)
            respond(socket, reply);
    }
}

void AcademyServer::releaseLatest()
{
    if (m_held.empty())
        return;
    // m_holding stays as it is, so new requests keep queueing.
    auto [socket, reply] = std::move(m_held.back());
    m_held.pop_back();
    if (socket)
        respond(socket, reply);
}

void AcademyServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    respond(socket, Reply::json({{"success", false}, {"message", "Not found"}}, 404));
}

void AcademyServer::respond(QTcpSocket *socket, const Reply &reply)
{
    // The lambda copies the reply and holds the socket weakly, since it may run long after the
    // caller has returned. The timer also uses the socket as its context and does not fire once
    // that is destroyed. Even with no delay the write waits for the event loop.
    QPointer<QTcpSocket> target(socket);
    const auto send = [target, reply] {
        if (!target)
            return;
        if (reply.drop) {
            target->abort();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
        bool hasType = false;
        for (const auto &[name, value] : reply.headers) {
            hasType = hasType || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
            out += name + ": " + value + "\r\n";
        }
        if (!hasType && !reply.body.isEmpty())
            out += "Content-Type: application/octet-stream\r\n";
        // A stalled reply promises more body than it will ever send.
        if (!reply.unsized)
            out += "Content-Length: " + QByteArray::number(reply.body.size() + (reply.stall ? 1024 : 0)) + "\r\n";
        out += "Connection: close\r\n\r\n";
        if (reply.pieces <= 1) {
            out += reply.body;
            target->write(out);
            // disconnectFromHost() first sends what is still buffered. A stalled reply leaves the
            // connection open, so the client keeps waiting.
            if (!reply.stall)
                target->disconnectFromHost();
            return;
        }
        // The head goes out alone. The piece size is rounded up: 10 bytes in 3 pieces give size 4
        // and writes of 4, 4 and 2, while 5 bytes in 4 pieces give size 2 and only three writes.
        target->write(out);
        // The body piece by piece, one piece per tick.
        const qsizetype size = (reply.body.size() + reply.pieces - 1) / reply.pieces;
        auto *ticker = new QTimer(target);
        auto offset = std::make_shared<qsizetype>(0);
        QObject::connect(ticker, &QTimer::timeout, target, [target, ticker, offset, size, reply] {
            target->write(reply.body.mid(*offset, size));
            *offset += size;
            if (*offset >= reply.body.size()) {
                ticker->stop();
                ticker->deleteLater();
                if (!reply.stall)
                    target->disconnectFromHost();
            }
        });
        ticker->start(reply.pieceInterval);
    };
    QTimer::singleShot(reply.delay, socket, send);
}

Reply mediaReply(const Request &request, const QByteArray &bytes, const QByteArray &contentType)
{
    const qint64 size = bytes.size();
    const QByteArray range = request.header("Range").trimmed();
    if (!range.startsWith("bytes="))
        return Reply::text(bytes, 200, contentType).withHeader("Accept-Ranges", "bytes");
    // Only the first range of a list is served: "bytes=0-1,5-6" gives "0-1".
    const QByteArray spec = range.mid(6).split(',').value(0).trimmed();
    const qsizetype dash = spec.indexOf('-');
    bool okFirst = false;
    bool okLast = false;
    // With 10 bytes, "2-5" sends four bytes as 2-5/10, "8-" and "8-50" both send 8-9, and "-3" has
    // no first number, so it becomes 7-9. "10-" starts past the end and gets 416.
    qint64 first = spec.left(dash).toLongLong(&okFirst);
    qint64 last = spec.mid(dash + 1).toLongLong(&okLast);
    if (dash < 0 || (!okFirst && !okLast)) {
        return Reply::text(bytes, 200, contentType).withHeader("Accept-Ranges", "bytes");
    }
    // A suffix longer than the content is cut to the whole of it; "-0" puts first at the size and
    // ends in 416.
    if (!okFirst) { // the last n bytes
        first = qMax<qint64>(0, size - last);
        last = size - 1;
    } else if (!okLast || last >= size) {
        last = size - 1;
    }
    if (first >= size || first > last)
        return Reply::empty(416).withHeader("Content-Range", "bytes */" + QByteArray::number(size));
    return Reply::text(bytes.mid(first, last - first + 1), 206, contentType)
        .withHeader("Accept-Ranges", "bytes")
        .withHeader("Content-Range", "bytes " + QByteArray::number(first) + '-' + QByteArray::number(last) + '/'
                                         + QByteArray::number(size));
}

} // namespace kp::academy
