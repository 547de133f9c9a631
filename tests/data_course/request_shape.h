#pragma once
// One repository call per table row against the fake academy: the server
// answers with the row's data, and the row checks the one request recorded
// (method, path as sent, query in order, body bytes in key order) and what
// the call read from the reply.
#include "framework/service_registry.h"
#include "support/net_fixture.h"

#include <QTest>
#include <QUrlQuery>

#include <functional>
#include <memory>

namespace shape {

using kp::Json;
namespace academy = kp::academy;

struct Case {
    const char *name;
    std::function<QCoro::Task<QString>()> call;
    QByteArray method;
    QByteArray path;             // under /api/v1, percent-encoded as on the wire
    QString query;               // "k=v&k2=v2" in the order sent
    std::optional<QByteArray> body; // the body bytes; none: no body at all
    Json reply;                  // the reply's data
    QString result;              // what the call read, as text; "fail" for a FormatError
};

// The fake academy, with an ApiClient and AppStorage in the service registry.
class Academy {
public:
    Academy()
    {
        net = std::make_unique<kp::test::NetFixture>();
        kp::ServiceRegistry::put(net->storage.release());
        kp::ServiceRegistry::put(net->client.release());
    }
    ~Academy()
    {
        kp::ServiceRegistry::resetForTests(); // owns the storage and the client now
        net.reset();
    }
    academy::AcademyServer &server() { return *net->server; }

private:
    std::unique_ptr<kp::test::NetFixture> net;
};

inline QString queryText(const QUrlQuery &query)
{
    QStringList parts;
    for (const auto &item : query.queryItems(QUrl::FullyDecoded))
        parts.append(item.first + QLatin1Char('=') + item.second);
    return parts.join(QLatin1Char('&'));
}

inline void addRows(const QList<Case> &cases)
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].name) << i;
}

inline void run(academy::AcademyServer &server, const Case &c)
{
    server.clearRoutes();
    server.clearRequests();
    const Json reply = c.reply;
    server.setFallback([reply](const academy::Request &) { return academy::Reply::ok(reply); });

    QString got;
    try {
        got = kp::test::await(c.call());
    } catch (const kp::FormatError &) {
        got = QStringLiteral("fail");
    }

    const auto requests = server.requests();
    QCOMPARE(requests.size(), 1);
    const academy::Request &r = requests.first();
    QCOMPARE(r.method, c.method);
    QByteArray rawPath = r.rawPath;
    if (const auto q = rawPath.indexOf('?'); q >= 0)
        rawPath.truncate(q);
    QCOMPARE(rawPath, QByteArray("/api/v1") + c.path);
    QCOMPARE(queryText(r.query), c.query);
    if (c.body)
        QCOMPARE(r.body, *c.body);
    else
        QVERIFY2(r.body.isEmpty(), r.body.constData());
    QCOMPARE(got, c.result);
}

inline QString num(double v) { return QString::number(v); }

} // namespace shape
