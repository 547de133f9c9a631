// The image network: the bearer goes only to the academy's origin, also
// across redirects, and QML images of the components load through it.
#include "core/widgets/qml_fixture.h"

#include "core/network/image_nam_factory.h"
#include "framework/service_registry.h"
#include "support/net_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkReply>
#include <QTemporaryDir>

using kp::ImageNamFactory;
using kp::academy::AcademyServer;
using kp::academy::Reply;

namespace {
// A small valid PNG, so that an image component can decode the reply and reach its ready state.
// The requests under test never depend on its content.
QByteArray png()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Sends a GET and runs the event loop until the reply is finished, for 5 seconds at most. On a
// timeout the unfinished reply is returned all the same. The caller owns the reply;
// `authorization` plays a caller that sets its own header.
QNetworkReply *fetch(QNetworkAccessManager *nam, const QUrl &url, const QByteArray &authorization = {})
{
    QNetworkRequest request(url);
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    QNetworkReply *reply = nam->get(request);
    const bool finished = QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000);
    Q_UNUSED(finished); // the callers look at the reply
    return reply;
}
} // namespace

// Most tests build their own factory and manager and then read the request logs of local servers,
// so they check what was really sent and not what the factory meant to send.
class TestImageNetwork : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::setUpWidgetsTest(); }
    void init()
    {
        kp::test::resetWidgetsTest();
        // Starts without a registered client, which credentialsFollowTheClient needs for its first
        // check.
        kp::ServiceRegistry::resetForTests();
    }
    void cleanup()
    {
        kp::ServiceRegistry::resetForTests();
        KP_CHECK_NO_QML_WARNINGS();
    }

    void sameOrigin_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("same") << "https://academy.example/a.png"
                              << "https://academy.example" << true;
        // 443 is the default port of https, so writing it out does not change the origin, whereas
        // 8443 below does.
        QTest::newRow("default port") << "https://academy.example:443/a.png"
                                      << "https://academy.example" << true;
        QTest::newRow("host case") << "https://ACADEMY.example/a.png"
                                   << "https://academy.example" << true;
        QTest::newRow("other port") << "https://academy.example:8443/a.png"
                                    << "https://academy.example" << false;
        QTest::newRow("other scheme") << "http://academy.example/a.png"
                                      << "https://academy.example" << false;
        QTest::newRow("sub-domain") << "https://cdn.academy.example/a.png"
                                    << "https://academy.example" << false;
        // The academy's host name is only the beginning of this one. Comparing by prefix would let
        // it pass; the hosts have to be equal.
        QTest::newRow("look-alike") << "https://academy.example.evil.test/a.png"
                                    << "https://academy.example" << false;
        // A relative address has neither scheme nor host, so it matches no origin.
        QTest::newRow("relative") << "/a.png"
                                  << "https://academy.example" << false;
        // An empty origin matches nothing, so no token goes out before the academy's address is
        // known.
        QTest::newRow("no origin") << "https://academy.example/a.png"
                                   << "" << false;
    }
    void sameOrigin()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(ImageNamFactory::sameOrigin(QUrl(a), QUrl(b)), same);
        // The header must follow the same rule: each row that is not the same origin gives an
        // empty value, which means no header.
        const ImageNamFactory::Credentials credentials{QUrl(b), QStringLiteral("tok")};
        QCOMPARE(ImageNamFactory::authorizationFor(QUrl(a), credentials),
                 same ? QByteArray("Bearer tok") : QByteArray());
        // Without a token there is no header even for the academy itself, not a bare "Bearer ".
        QCOMPARE(ImageNamFactory::authorizationFor(QUrl(a), {QUrl(b), QString()}), QByteArray());
    }

    // The snapshot follows the registered client's session.
    void credentialsFollowTheClient()
    {
        kp::test::NetFixture net;
        QTemporaryDir cache;
        // The factory holds a snapshot that is taken anew by refreshFromApiClient(), so the test
        // calls it after each change: no client, then a signed-out client, then a session.
        ImageNamFactory factory(cache.path());
        factory.refreshFromApiClient();
        QCOMPARE(factory.credentials().token, QString()); // no client registered

        kp::ServiceRegistry::put<kp::ApiClient>(net.client.release());
        factory.refreshFromApiClient();
        // Signed out, the origin is already known and only the token is empty.
        QCOMPARE(factory.credentials().origin, net.server->origin());
        QCOMPARE(factory.credentials().token, QString()); // signed out

        net.signIn(QStringLiteral("session-token"));
        factory.refreshFromApiClient();
        QCOMPARE(factory.credentials().token, QStringLiteral("session-token"));
        kp::ServiceRegistry::resetForTests();
    }

    // Requests to the academy carry the bearer; to any other host they carry
    // none, even when the caller set one.
    void bearerOnlyToTheAcademy()
    {
        AcademyServer backend, other;
        QVERIFY(backend.start());
        QVERIFY(other.start());
        backend.on("GET", "/media/a.png", Reply::text(png(), 200, "image/png"));
        other.on("GET", "/b.png", Reply::text(png(), 200, "image/png"));

        QTemporaryDir cache;
        ImageNamFactory factory(cache.path());
        factory.setCredentials({backend.origin(), QStringLiteral("session-token")});
        // Created without a parent, so the unique_ptr owns the manager. The cache directory is
        // declared earlier and is therefore removed later.
        std::unique_ptr<QNetworkAccessManager> nam(factory.create(nullptr));

        // The reply is a temporary, deleted at the end of the statement once fetch() has waited
        // for it. Only the servers' logs matter here.
        std::unique_ptr<QNetworkReply>(fetch(nam.get(), QUrl(backend.origin().toString() + "/media/a.png")));
        // The caller's own header has to be removed, not merely left without a replacement.
        std::unique_ptr<QNetworkReply>(fetch(nam.get(), QUrl(other.origin().toString() + "/b.png"), "Bearer forged"));
        QCOMPARE(backend.requests("GET", "/media/a.png").size(), 1);
        QCOMPARE(backend.requests("GET", "/media/a.png").at(0).header("Authorization"),
                 QByteArray("Bearer session-token"));
        QCOMPARE(other.requests("GET", "/b.png").size(), 1);
        QVERIFY(!other.requests("GET", "/b.png").at(0).hasHeader("Authorization"));

        // Signed out: nothing to anyone.
        factory.setCredentials({backend.origin(), QString()});
        // Cleared so that the next request is the first in the log. The manager is still the one
        // created with a token, so the changed credentials must also reach managers that already
        // exist.
        backend.clearRequests();
        // The query makes this a different address, so the disk cache cannot answer it with the
        // earlier picture and the request has to reach the server.
        std::unique_ptr<QNetworkReply>(fetch(nam.get(), QUrl(backend.origin().toString() + "/media/a.png?2")));
        QCOMPARE(backend.requests().size(), 1);
        QVERIFY(!backend.requests().at(0).hasHeader("Authorization"));
    }

    // A redirect keeps the request's headers, so a redirect away from the
    // academy is not followed with the token; one within it is.
    void redirectsKeepTheTokenHome()
    {
        AcademyServer backend, other;
        QVERIFY(backend.start());
        QVERIFY(other.start());
        // An absolute address leads to the other server, while /home.png redirects to a path
        // within the academy.
        const QByteArray away = other.origin().toString().toUtf8() + "/cdn.png";
        backend.on("GET", "/away.png", Reply::empty(302).withHeader("Location", away));
        backend.on("GET", "/home.png", Reply::empty(302).withHeader("Location", "/media/a.png"));
        backend.on("GET", "/media/a.png", Reply::text(png(), 200, "image/png"));
        other.on("GET", "/cdn.png", Reply::text(png(), 200, "image/png"));

        QTemporaryDir cache;
        ImageNamFactory factory(cache.path());
        factory.setCredentials({backend.origin(), QStringLiteral("session-token")});
        std::unique_ptr<QNetworkAccessManager> nam(factory.create(nullptr));

        std::unique_ptr<QNetworkReply> home(fetch(nam.get(), QUrl(backend.origin().toString() + "/home.png")));
        // No error means that the redirect was followed to the picture. The request after it must
        // carry the bearer as well, which the log of /media/a.png shows.
        QCOMPARE(home->error(), QNetworkReply::NoError);
        QCOMPARE(backend.requests("GET", "/media/a.png").size(), 1);
        QCOMPARE(backend.requests("GET", "/media/a.png").at(0).header("Authorization"),
                 QByteArray("Bearer session-token"));

        // Away: not followed at all (the picture falls back), never sent on.
        std::unique_ptr<QNetworkReply> awayReply(fetch(nam.get(), QUrl(backend.origin().toString() + "/away.png")));
        QVERIFY(awayReply->isFinished());
        // The refused redirect ends as an error, not as an empty success, so an image component
        // can tell that there is no picture.
        QVERIFY(awayReply->error() != QNetworkReply::NoError);
        QCoreApplication::processEvents(); // finished without following: nothing more goes out
        QCOMPARE(other.requests().size(), 0);

        // Without a token nothing is at stake, and redirects are followed.
        factory.setCredentials({backend.origin(), QString()});
        // The same redirect, with a query that sets it apart from the refused one. With an empty
        // token it is followed to the other server, still without the header.
        std::unique_ptr<QNetworkReply> open(fetch(nam.get(), QUrl(backend.origin().toString() + "/away.png?open")));
        QCOMPARE(open->error(), QNetworkReply::NoError);
        QCOMPARE(other.requests("GET", "/cdn.png").size(), 1);
        QVERIFY(!other.requests("GET", "/cdn.png").at(0).hasHeader("Authorization"));
    }

    void diskCacheServesRepeats()
    {
        AcademyServer server;
        QVERIFY(server.start());
        // max-age=3600 keeps the reply fresh for an hour, so it may be stored and used again
        // within the test.
        server.on("GET", "/c.png", Reply::text(png(), 200, "image/png").withHeader("Cache-Control", "max-age=3600"));
        QTemporaryDir cache;
        ImageNamFactory factory(cache.path());
        std::unique_ptr<QNetworkAccessManager> nam(factory.create(nullptr));
        QVERIFY(nam->cache());
        const QUrl url(server.origin().toString() + "/c.png");
        // Finished and deleted before the second request starts, so the picture is already in the
        // cache by then.
        std::unique_ptr<QNetworkReply>(fetch(nam.get(), url));
        QNetworkRequest again(url);
        // PreferCache takes a stored copy when there is one and goes to the network otherwise, so
        // the count of requests below still means something.
        again.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        std::unique_ptr<QNetworkReply> second(nam->get(again));
        QTRY_VERIFY(second->isFinished());
        // Two signs of the same thing: the reply says it came from the cache, and the server has
        // seen one request, not two.
        QVERIFY(second->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool());
        QCOMPARE(server.requests("GET", "/c.png").size(), 1);
    }

    // The components' pictures go through the engine's factory: a NetImage
    // on the academy sends the bearer, one elsewhere sends none.
    void netImageFollowsTheRule()
    {
        kp::test::NetFixture net;
        AcademyServer other;
        QVERIFY(other.start());
        net.server->on("GET", "/avatar.png", Reply::text(png(), 200, "image/png"));
        other.on("GET", "/cover.png", Reply::text(png(), 200, "image/png"));
        // The session is set up and the client registered before the scene exists, so the factory
        // installed below can find both.
        net.signIn(QStringLiteral("session-token"));
        kp::ServiceRegistry::put<kp::ApiClient>(net.client.release());
        {
            // The block ends the scene, and its engine with it, before the registry is reset and
            // the servers go.
            kp::test::QmlScene scene;
            QTemporaryDir cache;
            // Installed before the first load, because a QML engine needs its network factory in
            // place before it creates its managers.
            ImageNamFactory::install(scene.engine.get(), cache.path());
            QQuickItem *mine = scene.load("NetImage { width: 40; height: 40 }",
                                          {{"url", net.server->origin().toString() + "/avatar.png"}});
            QVERIFY(mine);
            // "ready" means that the picture has arrived, so the log has an entry and reading its
            // first request below is valid.
            QTRY_COMPARE(mine->property("display").toString(), QStringLiteral("ready"));
            QQuickItem *theirs =
                scene.load("NetImage { width: 40; height: 40 }", {{"url", other.origin().toString() + "/cover.png"}});
            QTRY_COMPARE(theirs->property("display").toString(), QStringLiteral("ready"));
        }
        QCOMPARE(net.server->requests("GET", "/avatar.png").at(0).header("Authorization"),
                 QByteArray("Bearer session-token"));
        // A picture from elsewhere still loads; it is just asked for without the bearer.
        QVERIFY(!other.requests("GET", "/cover.png").at(0).hasHeader("Authorization"));
        // Drops the client while the server it talks to is still running, since `net` ends only
        // with the function.
        kp::ServiceRegistry::resetForTests();
    }
};

QTEST_MAIN(TestImageNetwork)
#include "tst_image_network.moc"
