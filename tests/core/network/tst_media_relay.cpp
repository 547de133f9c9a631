// The loopback relay that carries the player's requests for academy media
// through ApiClient: the bearer token reaches the academy and nobody else
// (redirects included), byte ranges pass both ways, a wrong path token gets
// nothing, and addresses it need not carry are left alone.
#include "support/net_fixture.h"

#include "core/network/media_relay.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

namespace {

using kp::academy::AcademyServer;
using kp::academy::Reply;
using kp::academy::Request;

QByteArray bytes()
{
    QByteArray b;
    for (int i = 0; i < 5000; ++i)
        b.append(char('a' + i % 26));
    return b;
}

struct Fixture {
    Fixture() : relay(net.client.get())
    {
        net.signIn(QStringLiteral("tok"));
        other.start();
        const auto serve = [](const Request &r) { return kp::academy::mediaReply(r, bytes(), "video/mp4"); };
        net.server->on("GET", "/media/a.mp4", serve);
        other.on("GET", "/media/a.mp4", serve);
        net.server->on("GET", "/media/moved", Reply::empty(302).withHeader("Location", "/media/a.mp4"));
        net.server->on("GET", "/media/away",
                       Reply::empty(302).withHeader("Location", other.origin().toEncoded() + "/media/a.mp4"));
    }
    QUrl academy(const QString &path) const { return QUrl(net.server->origin().toString() + path); }

    // What the player would get: redirects followed, as a media player does.
    QNetworkReply *fetch(const QUrl &url, const QByteArray &range = {})
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        if (!range.isEmpty())
            request.setRawHeader("Range", range);
        QNetworkReply *reply = player.get(request);
        reply->setParent(&player);
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
            return nullptr;
        return reply;
    }

    kp::test::NetFixture net;
    AcademyServer other;
    kp::MediaRelay relay;
    QNetworkAccessManager player;
};

} // namespace

class TestMediaRelay : public QObject {
    Q_OBJECT
private slots:
    void carries_data();
    void carries();
    void wrongTokenGetsNothing();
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
    QTest::newRow("whole file") << "/media/a.mp4" << QByteArray() << 200 << all << 1 << 0;
    QTest::newRow("a byte range") << "/media/a.mp4" << QByteArray("bytes=100-199") << 206 << all.mid(100, 100) << 1
                                  << 0;
    QTest::newRow("an open range") << "/media/a.mp4" << QByteArray("bytes=4990-") << 206 << all.mid(4990) << 1 << 0;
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
    const QUrl played = f.relay.playable(f.academy(path));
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
    QUrl played = f.relay.playable(f.academy(QStringLiteral("/media/a.mp4")));
    const QString path = played.path();
    played.setPath(QStringLiteral("/guess") + path.mid(path.indexOf(QLatin1Char('/'), 1)));
    QNetworkReply *reply = f.fetch(played);
    QVERIFY(reply);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    // Proved after the answer: the academy was never asked.
    QVERIFY(f.net.server->requests().isEmpty());
}

void TestMediaRelay::leavesOtherAddressesAlone()
{
    Fixture f;
    const QUrl elsewhere(f.other.origin().toString() + "/media/a.mp4");
    QCOMPARE(f.relay.playable(elsewhere), elsewhere);
    kp::test::await(f.net.storage->setToken(QString()));
    const QUrl own = f.academy(QStringLiteral("/media/a.mp4"));
    QCOMPARE(f.relay.playable(own), own);
}

QTEST_MAIN(TestMediaRelay)
#include "tst_media_relay.moc"
