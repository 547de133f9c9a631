#pragma once
// The fake academy: an HTTP (or HTTPS) server on 127.0.0.1 with an ephemeral
// port, run inside the test process. A test scripts the replies it needs per
// method and path and afterwards asserts on the requests it recorded.
//
//   AcademyServer server;
//   server.start();
//   server.on("GET", "/api/v1/config", Reply::json({{"success", true}, {"data", {}}}));
//   ... QCOMPARE(server.requests("GET", "/api/v1/config").size(), 1);
//
// Paths match whole; a "*" segment matches any one segment, a trailing "**"
// any rest. Queued replies (once) are used before the standing one (on).
#include "academy_server/multipart.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpSocket>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

namespace kp::academy {

using Headers = QList<QPair<QByteArray, QByteArray>>;

struct Reply {
    int status = 200;
    QByteArray body;
    Headers headers;
    std::chrono::milliseconds delay{0};
    bool drop = false;        // close the connection without answering
    bool stall = false;       // send the headers, then nothing more (a stalled body)
    int pieces = 1;           // the body in this many pieces...
    std::chrono::milliseconds pieceInterval{0}; // ...this far apart
    bool unsized = false;     // no Content-Length: the body ends when the connection does

    static Reply json(const nlohmann::ordered_json &body, int status = 200);
    // {"success": true, "data": data}
    static Reply ok(const nlohmann::ordered_json &data = nullptr);
    static Reply text(const QByteArray &body, int status = 200,
                      const QByteArray &contentType = "text/plain; charset=utf-8");
    static Reply empty(int status = 200);
    static Reply dropConnection();

    Reply &withHeader(const QByteArray &name, const QByteArray &value);
    Reply &after(std::chrono::milliseconds wait);
    Reply &stalled();
    Reply &trickled(int count, std::chrono::milliseconds interval);
    Reply &withoutLength();
};

struct Request {
    QByteArray method;
    QString path;       // decoded
    QByteArray rawPath; // as sent
    QUrlQuery query;
    Headers headers;
    QByteArray body;

    bool hasHeader(const QByteArray &name) const;
    QByteArray header(const QByteArray &name) const; // empty when absent
    nlohmann::ordered_json json() const;             // discarded value when the body is not JSON
    QList<MultipartPart> parts() const;
};

using Handler = std::function<Reply(const Request &)>;

class AcademyServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    enum class Mode { Http, Https };
    explicit AcademyServer(Mode mode = Mode::Http, QObject *parent = nullptr);
    ~AcademyServer() override;

    // Listens on 127.0.0.1 (port 0: a free one). False when it cannot.
    bool start(quint16 port = 0);
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>" (https in the HTTPS mode): the academy address.
    QUrl origin() const;

    // Standing reply for every request of that method and path.
    void on(const QByteArray &method, const QString &path, const Reply &reply);
    void on(const QByteArray &method, const QString &path, Handler handler);
    // One-shot replies, used in order before the standing one.
    void once(const QByteArray &method, const QString &path, const Reply &reply);
    // Answers what no route takes (default: 404 with a JSON error).
    void setFallback(Handler handler);
    void clearRoutes();

    // While held, requests are recorded and answered only on release(), in
    // the order they came: a screen can show before its data lands.
    void hold() { m_holding = true; }
    void release();
    // Answers the latest held request alone; the others stay held (a reply
    // that overtakes an earlier one).
    void releaseLatest();
    int heldCount() const { return int(m_held.size()); }

    QList<Request> requests() const { return m_requests; }
    QList<Request> requests(const QByteArray &method, const QString &path) const;
    void clearRequests() { m_requests.clear(); }

    // The certificates made at build time for the HTTPS mode.
    static QSslCertificate testCaCertificate();
    static QString testCaPath();

signals:
    void received(const QString &method, const QString &path);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Route {
        QByteArray method;
        QString path;
        Handler handler;
        std::deque<Reply> queued;
    };
    Route *find(const QByteArray &method, const QString &path);
    Reply answer(const Request &request);
    void respond(QTcpSocket *socket, const Reply &reply);

    Mode m_mode;
    quint16 m_port = 0;
    std::deque<Route> m_routes;
    Handler m_fallback;
    QList<Request> m_requests;
    bool m_holding = false;
    std::deque<std::pair<QPointer<QTcpSocket>, Reply>> m_held;
};

// A file's bytes as a media server sends them: the whole with
// "Accept-Ranges: bytes", or the part that "Range: bytes=a-b" (or "a-", or
// "-n") asks for with 206 and its Content-Range; 416 past the end.
Reply mediaReply(const Request &request, const QByteArray &bytes, const QByteArray &contentType);

// Whole-path match with "*" (one segment) and a trailing "**" (any rest).
bool pathMatches(const QString &pattern, const QString &path);

} // namespace kp::academy
