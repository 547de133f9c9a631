#pragma once
// Plays academy media that needs the learner's credential. The platform's
// player sends no request headers of its own, so an address on the academy's
// origin is handed to it as a loopback one (127.0.0.1, a port of our own and
// a path token made for this run) and every request for it is carried out
// through ApiClient, which adds the media headers. A Range passes through,
// so the player can seek; an HLS playlist's relative segments resolve to the
// relay too. A redirect to the academy stays on the relay; one to any other
// origin goes back to the player as it is, so the credential never leaves
// the academy. Addresses of other origins are played directly.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

namespace kp {

class ApiClient;

class MediaRelay : public QObject {
    Q_OBJECT
public:
    explicit MediaRelay(ApiClient *client, QObject *parent = nullptr);
    ~MediaRelay() override;

    // What the player should open for `url`: a relay address for media on
    // the academy's origin while media headers apply, else `url` itself.
    QUrl playable(const QUrl &url);
    // The relay of the registry's ApiClient; null when there is none.
    static MediaRelay *shared();

    quint16 port() const { return m_server.serverPort(); }

private:
    class Exchange;
    bool ensureListening();
    QUrl relayed(const QUrl &url) const;
    void accept();

    QPointer<ApiClient> m_client;
    QTcpServer m_server;
    QByteArray m_token;
    QUrl m_origin; // scheme, host and port of the academy
};

} // namespace kp
