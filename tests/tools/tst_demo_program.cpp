// The demo academy as `scripts/demo` runs it, a program on a free port: the
// links its replies carry (invoices, covers, downloads) lead back to that
// port.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QtTest>

// Starts the built program, reads its address from the first line it prints, signs in over HTTP
// and compares the links in two replies with that address. ask() sends one request and spins the
// event loop until the reply ends, so the test reads top to bottom. A timeout gives empty bytes,
// which parse to an empty object and fail the later checks.
class TestDemoProgram : public QObject {
    Q_OBJECT

    QByteArray ask(QNetworkAccessManager &net, QNetworkRequest request, const QByteArray &body = {})
    {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        std::unique_ptr<QNetworkReply> reply(body.isEmpty() ? net.get(request) : net.post(request, body));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
            return {};
        return reply->readAll();
    }

private slots:
    void linksLeadBackToItsPort()
    {
        QProcess academy;
        academy.setProgram(QStringLiteral(KP_BIN_DIR "/demo_academy"));
        academy.setArguments({QStringLiteral("--port=0")});
        academy.start();
        QVERIFY(QTest::qWaitFor([&] { return academy.canReadLine(); }, 20000));
        const QString line = QString::fromUtf8(academy.readLine()).trimmed();
        QVERIFY2(line.startsWith(QLatin1String("listening on ")), qPrintable(line));
        // "listening on " is 13 characters long, so what is left is the address itself, with the
        // port picked for --port=0.
        const QString origin = line.mid(13);

        QNetworkAccessManager net;
        const QJsonObject signedIn =
            QJsonDocument::fromJson(ask(net, QNetworkRequest(QUrl(origin + "/api/v1/login")),
                                        R"({"email":"demo@kavimplus.app","password":"demo1234"})"))
                .object();
        const QString token = signedIn.value("data").toObject().value("token").toString();
        QVERIFY(!token.isEmpty());
        const auto get = [&](const char *path) {
            QNetworkRequest request(QUrl(origin + QLatin1String(path)));
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
            return QJsonDocument::fromJson(ask(net, request)).object().value("data");
        };
        QStringList links;
        // Orders sit one level deeper than the library items: the object inside "data" has its own
        // "data" array.
        const QJsonArray orders = get("/api/v1/orders").toObject().value("data").toArray();
        for (const QJsonValue &order : orders)
            links << order.toObject().value("invoice_url").toString();
        const QJsonArray items = get("/api/v1/library").toArray();
        for (const QJsonValue &item : items)
            links << item.toObject().value("product").toObject().value("thumbnail").toString();
        // A record without a link gives an empty string; those go, and the count below keeps the
        // loop from passing on too few links.
        links.removeAll(QString());
        QVERIFY(links.size() > 3);
        // The slash closes the port number: without it an origin ending in :5000 would also accept
        // a link to :50001.
        for (const QString &link : links)
            QVERIFY2(link.startsWith(origin + "/"), qPrintable(link + " is not under " + origin));

        academy.kill();
        academy.waitForFinished();
    }
};

QTEST_MAIN(TestDemoProgram)
#include "tst_demo_program.moc"
