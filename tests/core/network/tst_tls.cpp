// The client over TLS against the fake academy's HTTPS mode: a certificate
// nobody vouches for fails every kind of request before a byte of it (or of
// the session) is sent; the test authority, trusted through the test-only
// hook, lets the same requests through; a redirect elsewhere carries nothing.
#include "support/net_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using kp::ApiException;
using kp::academy::AcademyServer;
using kp::academy::Reply;
using kp::test::await;
using Json = nlohmann::ordered_json;

namespace {

// One request of each kind the client makes; "ok" or the failure's message.
QCoro::Task<QString> perform(kp::ApiClient *client, QString kind, QString folder)
{
    // Built outside the awaits: g++ 12 cannot keep braced lists in a coroutine frame.
    Json form = Json::object();
    form["password"] = "hunter2";
    try {
        if (kind == QString::fromLatin1("get"))
            co_await client->get(QString::fromLatin1("/thing"));
        else if (kind == QString::fromLatin1("post"))
            co_await client->post(QString::fromLatin1("/thing"), form);
        else if (kind == QString::fromLatin1("put"))
            co_await client->put(QString::fromLatin1("/thing"), form);
        else if (kind == QString::fromLatin1("delete"))
            co_await client->del(QString::fromLatin1("/thing"));
        else if (kind == QString::fromLatin1("raw"))
            co_await client->getRaw(QString::fromLatin1("/thing"));
        else if (kind == QString::fromLatin1("download"))
            co_await client->download(QString::fromLatin1("/thing"), folder + QString::fromLatin1("/lesson.pdf"));
        else if (kind == QString::fromLatin1("saved lesson")) {
            // As a saved lesson is fetched: redirects followed.
            kp::DownloadOptions options;
            options.followRedirects = true;
            co_await client->download(QString::fromLatin1("/thing"), folder + QString::fromLatin1("/lesson.pdf"), {},
                                      {}, std::move(options));
        } else if (kind == QString::fromLatin1("upload")) {
            const QString path = folder + QString::fromLatin1("/avatar.png");
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write("png") != 3)
                co_return QString::fromLatin1("cannot make the upload");
            file.close();
            kp::ApiClient::Files files;
            files.append({QString::fromLatin1("avatar"), path});
            co_await client->upload(QString::fromLatin1("/thing"), Json::object(), files);
        }
        co_return QString::fromLatin1("ok");
    } catch (const ApiException &e) {
        co_return e.message();
    }
}

} // namespace

class TestTls : public QObject {
    Q_OBJECT
private slots:
    void requests_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("verb");
        for (const auto &[kind, verb] : {std::pair{"get", "GET"},
                                         {"post", "POST"},
                                         {"put", "PUT"},
                                         {"delete", "DELETE"},
                                         {"raw", "GET"},
                                         {"download", "GET"},
                                         {"saved lesson", "GET"},
                                         {"upload", "POST"}})
            QTest::newRow(kind) << QString::fromLatin1(kind) << QByteArray(verb);
    }
    void requests()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, verb);
        for (const bool trusted : {false, true}) {
            // A client of its own each time: a connection refused once is not retried with new trust.
            kp::test::NetFixture f(AcademyServer::Mode::Https);
            f.signIn(QStringLiteral("session-token"));
            f.server->on(verb, "/api/v1/thing", Reply::ok(Json{{"ok", true}}));
            f.server->on(verb, "/thing", Reply::text("x", 200, "application/pdf"));
            QTemporaryDir folder;
            if (!trusted) {
                // The client's connection error, and nothing reached the academy.
                QCOMPARE(await(perform(f.client.get(), kind, folder.path())), QStringLiteral("Network error"));
                QVERIFY(f.server->requests().isEmpty());
                QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("lesson.pdf"))));
                continue;
            }
            // The test authority trusted through the test-only hook: the same
            // request goes through, with the session.
            f.client->addCaCertificates({AcademyServer::testCaCertificate()});
            QCOMPARE(await(perform(f.client.get(), kind, folder.path())), QStringLiteral("ok"));
            QCOMPARE(f.server->requests().size(), 1);
            QCOMPARE(f.server->requests().at(0).header("Authorization"), QByteArray("Bearer session-token"));
            QCOMPARE(f.server->requests().at(0).header("X-App-Key"), QByteArray("test-app-key"));
        }
    }

    // The academy answers with a redirect to another HTTPS origin (trusted
    // too): it is not followed, so the other origin never sees the session
    // or the application key. A saved lesson's download follows it, and the
    // other origin gets the request without them.
    void redirectElsewhereCarriesNothing_data() { requests_data(); }
    void redirectElsewhereCarriesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, verb);
        kp::test::NetFixture f(AcademyServer::Mode::Https);
        f.signIn(QStringLiteral("session-token"));
        AcademyServer other(AcademyServer::Mode::Https);
        QVERIFY(other.start());
        f.client->addCaCertificates({AcademyServer::testCaCertificate()});
        const QByteArray away = other.origin().toString().toUtf8() + "/collect";
        for (const QString &path : {QStringLiteral("/api/v1/thing"), QStringLiteral("/thing")})
            f.server->on(verb, path, Reply::empty(307).withHeader("Location", away));
        other.on(verb, "/collect", Reply::ok());
        QTemporaryDir folder;

        const bool follows = kind == QLatin1String("saved lesson");
        const QString outcome = await(perform(f.client.get(), kind, folder.path()));
        QCOMPARE(f.server->requests().size(), 1);
        // The redirect's answer is in; a request it caused would have gone out before.
        for (const auto &request : other.requests()) {
            QVERIFY(!request.hasHeader("Authorization"));
            QVERIFY(!request.hasHeader("X-App-Key"));
        }
        QCOMPARE(other.requests().size(), follows ? 1 : 0);
        if (follows)
            QCOMPARE(outcome, QStringLiteral("ok"));
    }

    // A download told to follow redirects takes them one hop at a time, and
    // each hop decides afresh what its origin may see: another academy gets
    // neither the session nor the application key (not even as a header the
    // caller gave), the academy gets them back, and a hop down to plain http
    // is refused before it is made.
    void downloadRedirectHops_data()
    {
        QTest::addColumn<QString>("route"); // the hops after the academy's first answer
        QTest::addColumn<QString>("outcome");
        QTest::newRow("to another origin") << "other"
                                           << "from other";
        QTest::newRow("elsewhere and back") << "other,home"
                                            << "from home";
        QTest::newRow("down to http") << "plain"
                                      << "!Network error";
    }
    void downloadRedirectHops()
    {
        QFETCH(QString, route);
        QFETCH(QString, outcome);
        kp::test::NetFixture f(AcademyServer::Mode::Https);
        f.signIn(QStringLiteral("session-token"));
        AcademyServer other(AcademyServer::Mode::Https);
        AcademyServer plain(AcademyServer::Mode::Http);
        QVERIFY(other.start());
        QVERIFY(plain.start());
        f.client->addCaCertificates({AcademyServer::testCaCertificate()});
        const auto originOf = [&](const QString &name) {
            if (name == QLatin1String("home"))
                return f.server->origin().toString().toUtf8() + "/api/v1/home";
            return (name == QLatin1String("plain") ? plain : other).origin().toString().toUtf8() + "/collect";
        };
        const QStringList hops = route.split(QLatin1Char(','));
        f.server->on("GET", "/api/v1/start", Reply::empty(302).withHeader("Location", originOf(hops.first())));
        other.on("GET", "/collect",
                 hops.size() > 1 ? Reply::empty(307).withHeader("Location", originOf(hops.at(1)))
                                 : Reply::text("from other", 200));
        plain.on("GET", "/collect", Reply::text("from plain", 200));
        f.server->on("GET", "/api/v1/home", Reply::text("from home", 200));
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("lesson.pdf"));
        kp::DownloadOptions options;
        options.followRedirects = true;
        options.headers.append(qMakePair(QByteArray("Authorization"), QByteArray("Bearer session-token")));

        QString result;
        try {
            await(f.client->download(QStringLiteral("/start"), target, {}, {}, options));
            QFile file(target);
            result = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("no file");
        } catch (const kp::ApiException &e) {
            result = QLatin1Char('!') + e.message();
            QVERIFY(!QFile::exists(target));
        }
        QCOMPARE(result, outcome);
        QCOMPARE(plain.requests().size(), 0);
        QCOMPARE(other.requests().size(), hops.contains(QLatin1String("other")) ? 1 : 0);
        for (const auto &request : other.requests()) {
            QVERIFY(!request.hasHeader("Authorization"));
            QVERIFY(!request.hasHeader("X-App-Key"));
        }
        QCOMPARE(f.server->requests().size(), hops.contains(QLatin1String("home")) ? 2 : 1);
        for (const auto &request : f.server->requests()) {
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer session-token"));
            QCOMPARE(request.header("X-App-Key"), QByteArray("test-app-key"));
        }
    }
};

QTEST_GUILESS_MAIN(TestTls)
#include "tst_tls.moc"
