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
//
// Each relay address carries a token of its own that opens the one media
// address it was made for, the academy addresses it redirects to and the
// entries of its HLS playlists, and nothing else of the academy. A token
// lives as long as the player it was made for; with none left the port closes.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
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
    // The address works until `user` releases it or is deleted.
    QUrl playable(const QUrl &url, QObject *user);
    // Ends the addresses made for `user`.
    void release(QObject *user);
    // The relay of the registry's ApiClient; null when there is none.
    static MediaRelay *shared();

    quint16 port() const { return m_server.serverPort(); }
    bool isListening() const { return m_server.isListening(); }

private:
    class Exchange;
    struct Grant {
        QObject *user = nullptr;
        QMetaObject::Connection gone;
        QUrl origin;          // scheme, host and port of the academy
        QSet<QString> opened; // path and query of each address it may fetch
    };
    static QString key(const QUrl &url);
    bool ensureListening();
    QUrl relayed(const QByteArray &token, const QUrl &url) const;
    // Lets `token` fetch `url` too (a redirect or a playlist entry) when it
    // is on the academy.
    void open(const QByteArray &token, const QUrl &url);
    void accept();
    void closeWhenUnused();

    QPointer<ApiClient> m_client;
    QTcpServer m_server;
    QHash<QByteArray, Grant> m_grants;
};

} // namespace kp
