// The loopback relay that carries the player's requests for academy media
// through ApiClient: the bearer token reaches the academy and nobody else
// (redirects included), byte ranges pass both ways, a wrong path token gets
// nothing, a token opens only its own media, the port closes with the last
// player, and addresses it need not carry are left alone.
#include "support/net_fixture.h"

#include "core/network/media_relay.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QtTest>

namespace {

using kp::academy::AcademyServer;
using kp::academy::Reply;
using kp::academy::Request;

// Builds 5000 bytes that repeat a to z, so content depends on position and a range cut at the
// wrong offset shows up unless it is off by a multiple of 26. Byte 100, for example, is 'w', since
// 100 % 26 is 22.
QByteArray bytes()
{
    QByteArray b;
    for (int i = 0; i < 5000; ++i)
        b.append(char('a' + i % 26));
    return b;
}

// Holds a signed-in academy, a second server on another origin, the relay under test and a network
// manager acting as the player. Each test, and each data row, builds its own, so the request
// counts start from zero.
struct Fixture {
    Fixture() : relay(net.client.get())
    {
        net.signIn(QStringLiteral("tok"));
        other.start();
        // Both servers give the same bytes, so a body cannot tell which one answered; the tests
        // count requests on each server for that.
        const auto serve = [](const Request &r) { return kp::academy::mediaReply(r, bytes(), "video/mp4"); };
        net.server->on("GET", "/media/a.mp4", serve);
        other.on("GET", "/media/a.mp4", serve);
        net.server->on("GET", "/media/moved", Reply::empty(302).withHeader("Location", "/media/a.mp4"));
        // The target is built from the second server's origin, which is read only after that
        // server has been started above.
        net.server->on("GET", "/media/away",
                       Reply::empty(302).withHeader("Location", other.origin().toEncoded() + "/media/a.mp4"));
        // Registered so that a request slipping through the relay would be answered with success.
        // The 404 expected for this path therefore has to come from the relay.
        net.server->on("GET", "/api/v1/me/bootstrap", Reply::ok(nlohmann::ordered_json{{"token", "tok"}}));
        net.server->on("GET", "/media/b.mp4", serve);
        // The playlist names a key and two segments, one in a subfolder with a query. It does not
        // name seg2.ts, although the academy serves that file too.
        net.server->on("GET", "/media/hls/index.m3u8",
                       Reply::text("#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"key.bin\"\n#EXTINF:4,\nseg0.ts\n"
                                   "#EXTINF:4,\nlow/seg1.ts?part=1\n#EXT-X-ENDLIST",
                                   200, "application/vnd.apple.mpegurl"));
        for (const char *segment :
             {"/media/hls/seg0.ts", "/media/hls/low/seg1.ts", "/media/hls/key.bin", "/media/hls/seg2.ts"})
            net.server->on("GET", QLatin1String(segment), serve);
    }
    QUrl academy(const QString &path) const { return QUrl(net.server->origin().toString() + path); }

    // What the player would get: redirects followed, as a media player does.
    QNetworkReply *fetch(const QUrl &url, const QByteArray &range = {})
    {
        QNetworkRequest request(url);
        // Redirects are followed by this manager itself, except from https down to http, so each
        // hop the relay hands back becomes a new request.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        if (!range.isEmpty())
            request.setRawHeader("Range", range);
        QNetworkReply *reply = player.get(request);
        // Ownership passes to the player manager, so callers never delete a reply and it lives
        // until the fixture goes.
        reply->setParent(&player);
        // Waiting this way keeps the event loop running, which the relay in this same thread needs
        // in order to answer. After 10 seconds without a finish the result is null.
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
            return nullptr;
        return reply;
    }

    // Members are built in this order and destroyed in reverse. The relay takes its client from
    // net, so net must stay declared before relay.
    kp::test::NetFixture net;
    AcademyServer other;
    kp::MediaRelay relay;
    QNetworkAccessManager player;
};

// Gives -1 for a null reply, so a timed-out fetch fails the status comparison instead of crashing
// the test.
int statusOf(QNetworkReply *reply)
{
    return reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : -1;
}

// The same relay address with another path after its token.
QUrl withPath(QUrl played, const QString &path)
{
    // The path starts with a slash, so section 0 is empty and section 1 is the token:
    // "/T/media/a.mp4" gives "T".
    const QString token = played.path().section(QLatin1Char('/'), 1, 1);
    played.setPath(QLatin1Char('/') + token + path);
    played.setQuery(QString());
    return played;
}

} // namespace

class TestMediaRelay : public QObject {
    Q_OBJECT
private slots:
    void carries_data();
    void carries();
    void wrongTokenGetsNothing();
    void tokenOpensOnlyItsMedia_data();
    void tokenOpensOnlyItsMedia();
    void playlistOpensItsEntries();
    void closesWithTheLastPlayer();
    void leavesOtherAddressesAlone();
};

void TestMediaRelay::carries_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("academyHits");
    QTest::addColumn<int>("otherHits");
    const QByteArray all = bytes();
    // The last two columns are the requests expected at the academy and at the other server.
    QTest::newRow("whole file") << "/media/a.mp4" << QByteArray() << 200 << all << 1 << 0;
    QTest::newRow("a byte range") << "/media/a.mp4" << QByteArray("bytes=100-199") << 206 << all.mid(100, 100) << 1
                                  << 0;
    // An open range runs to the end of the file: from 4990 of 5000 bytes, the last 10 are
    // expected.
    QTest::newRow("an open range") << "/media/a.mp4" << QByteArray("bytes=4990-") << 206 << all.mid(4990) << 1 << 0;
    // Two academy hits: the 302 itself, then the file it points to. The range has to survive the
    // hop for the answer to be 206.
    QTest::newRow("redirect on the academy stays relayed")
        << "/media/moved" << QByteArray("bytes=0-9") << 206 << all.left(10) << 2 << 0;
    QTest::newRow("redirect elsewhere goes there alone") << "/media/away" << QByteArray() << 200 << all << 1 << 1;
}

void TestMediaRelay::carries()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, range);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, academyHits);
    QFETCH(int, otherHits);
    Fixture f;
    // The second argument is the object whose lifetime keeps the address open; here it is the
    // fixture's player, which outlasts the fetch.
    const QUrl played = f.relay.playable(f.academy(path), &f.player);
    QCOMPARE(played.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(played.port(), int(f.relay.port()));
    QVERIFY(!played.toString().contains(QStringLiteral("tok")));

    QNetworkReply *reply = f.fetch(played, range);
    QVERIFY(reply);
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    QCOMPARE(reply->readAll(), body);
    if (status == 206)
        QVERIFY(reply->rawHeader("Content-Range").startsWith("bytes "));

    QCOMPARE(int(f.net.server->requests().size()), academyHits);
    // Checks each hop, so after a redirect the second request must carry the bearer token and the
    // range as well. For a row without a range, the header must read as empty.
    for (const Request &r : f.net.server->requests()) {
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(r.header("Range"), range);
    }
    QCOMPARE(int(f.other.requests().size()), otherHits);
    for (const Request &r : f.other.requests())
        QVERIFY2(!r.hasHeader("Authorization"), r.header("Authorization").constData());
}

void TestMediaRelay::wrongTokenGetsNothing()
{
    Fixture f;
    QUrl played = f.relay.playable(f.academy(QStringLiteral("/media/a.mp4")), &f.player);
    const QString path = played.path();
    // Searching from index 1 skips the leading slash and finds the one after the token, so
    // "/T/media/a.mp4" becomes "/guess/media/a.mp4". Only the token is wrong; the media path stays
    // valid.
    played.setPath(QStringLiteral("/guess") + path.mid(path.indexOf(QLatin1Char('/'), 1)));
    QNetworkReply *reply = f.fetch(played);
    QVERIFY(reply);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    // Proved after the answer: the academy was never asked.
    QVERIFY(f.net.server->requests().isEmpty());
}

// Each row is asked for with a genuine token issued for /media/a.mp4, so only the path can be the
// reason for refusal.
void TestMediaRelay::tokenOpensOnlyItsMedia_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("the learner's own record") << "/api/v1/me/bootstrap";
    QTest::newRow("other media") << "/media/b.mp4";
    QTest::newRow("a climb out of its folder") << "/media/../api/v1/me/bootstrap";
}

void TestMediaRelay::tokenOpensOnlyItsMedia()
{
    QFETCH(QString, path);
    Fixture f;
    const QUrl played = f.relay.playable(f.academy(QStringLiteral("/media/a.mp4")), &f.player);
    QCOMPARE(statusOf(f.fetch(withPath(played, path))), 404);
    // Proved after the answer: the academy was never asked.
    QVERIFY(f.net.server->requests().isEmpty());
    // Its own media still plays.
    QCOMPARE(statusOf(f.fetch(played)), 200);
    // The single request is the media's own; the refused path added none.
    QCOMPARE(int(f.net.server->requests().size()), 1);
}

void TestMediaRelay::playlistOpensItsEntries()
{
    Fixture f;
    const QUrl played = f.relay.playable(f.academy(QStringLiteral("/media/hls/index.m3u8")), &f.player);
    // The playlist is fetched before its entries, because what it names decides what else this
    // token opens.
    QNetworkReply *playlist = f.fetch(played);
    QCOMPARE(statusOf(playlist), 200);
    QVERIFY(playlist->readAll().contains("seg0.ts"));
    // What the playlist names, resolved as the player resolves it.
    for (const QString &entry :
         {QStringLiteral("seg0.ts"), QStringLiteral("low/seg1.ts?part=1"), QStringLiteral("key.bin")})
        QCOMPARE(statusOf(f.fetch(played.resolved(QUrl(entry)))), 200);
    // The academy would serve seg2.ts, but the playlist does not list it, so this 404 comes from
    // the relay.
    QCOMPARE(statusOf(f.fetch(played.resolved(QUrl(QStringLiteral("seg2.ts"))))), 404);
    // One request for the playlist and three for its entries; the refused segment adds nothing.
    QCOMPARE(int(f.net.server->requests().size()), 4);
}

void TestMediaRelay::closesWithTheLastPlayer()
{
    Fixture f;
    // Plain QObjects stand in for two players, held by unique_ptr so that each can be destroyed at
    // a chosen moment.
    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    const QUrl one = f.relay.playable(f.academy(QStringLiteral("/media/a.mp4")), first.get());
    const QUrl two = f.relay.playable(f.academy(QStringLiteral("/media/b.mp4")), second.get());
    QVERIFY(f.relay.isListening());
    QVERIFY(one.path().section(QLatin1Char('/'), 1, 1) != two.path().section(QLatin1Char('/'), 1, 1));
    // Each player's address opens its own media only.
    QCOMPARE(statusOf(f.fetch(withPath(one, QStringLiteral("/media/b.mp4")))), 404);

    // Destroying one owner ends its address alone: the port stays open for the second, while the
    // first address now answers 404.
    first.reset();
    QVERIFY(f.relay.isListening());
    QCOMPARE(statusOf(f.fetch(one)), 404);
    QCOMPARE(statusOf(f.fetch(two)), 200);

    second.reset();
    QVERIFY(!f.relay.isListening());
    QTcpSocket probe;
    // Uses the port kept in the second address, since the relay has stopped listening by now. A
    // refused connection, unlike a timeout, shows that nothing accepts on that port.
    probe.connectToHost(QHostAddress::LocalHost, two.port());
    QVERIFY(!probe.waitForConnected(5000));
    QCOMPARE(probe.error(), QAbstractSocket::ConnectionRefusedError);
    // Of the three fetches above only the one for the second address reached the academy.
    QCOMPARE(int(f.net.server->requests().size()), 1);
}

// Covers two cases where playable returns its input unchanged: an address on another origin, and
// an academy address while no token is stored.
void TestMediaRelay::leavesOtherAddressesAlone()
{
    Fixture f;
    const QUrl elsewhere(f.other.origin().toString() + "/media/a.mp4");
    QCOMPARE(f.relay.playable(elsewhere, &f.player), elsewhere);
    // Awaited so that the token is already empty when playable is asked again.
    kp::test::await(f.net.storage->setToken(QString()));
    const QUrl own = f.academy(QStringLiteral("/media/a.mp4"));
    QCOMPARE(f.relay.playable(own, &f.player), own);
}

QTEST_MAIN(TestMediaRelay)
#include "tst_media_relay.moc"
