#pragma once
// Request-shape tables against the fake academy: each case makes one
// repository call, the server answers with the case's data, and the test
// checks the one request it recorded (method, path, query in order, body key
// order and number kinds) and what the call read from the reply.
#include "framework/service_registry.h"
#include "support/net_fixture.h"

#include <QTest>
#include <QUrlQuery>

#include <functional>
#include <memory>

namespace reqtest {

using kp::Json;
namespace academy = kp::academy;

struct Case {
    const char *name;
    std::function<QCoro::Task<QString>()> call;
    QByteArray method;
    QString path;           // under /api/v1
    QString query;          // "k=v&k2=v2" in the order sent, a literal '&' as %26
    std::optional<QString> body; // compact JSON as sent; none: no body at all
    Json reply;             // the reply's data
    QString result;         // what the call read, shown as text
};

// The fake academy and an ApiClient and AppStorage in the service registry.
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
        // The registry owns the storage and the client now.
        kp::ServiceRegistry::resetForTests();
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
        // A literal '&' inside a key or value shows as %26, so a value that
        // leaked into a second parameter reads differently.
        parts.append(QString(item.first).replace(QLatin1Char('&'), QStringLiteral("%26")) + QLatin1Char('=')
                     + QString(item.second).replace(QLatin1Char('&'), QStringLiteral("%26")));
    return parts.join(QLatin1Char('&'));
}

inline void addRows(const QList<Case> &cases)
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].name) << i;
}

// Runs one case: answers every request with {"success": true, "data": reply}.
inline void run(academy::AcademyServer &server, const Case &c)
{
    server.clearRoutes();
    server.clearRequests();
    const Json reply = c.reply;
    server.setFallback([reply](const academy::Request &) { return academy::Reply::ok(reply); });

    const QString got = kp::test::await(c.call());

    const auto requests = server.requests();
    QCOMPARE(requests.size(), 1);
    const academy::Request &r = requests.first();
    QCOMPARE(r.method, c.method);
    QCOMPARE(r.path, QStringLiteral("/api/v1") + c.path);
    QCOMPARE(queryText(r.query), c.query);
    if (c.body) {
        const Json sent = r.json();
        QVERIFY2(!sent.is_discarded(), r.body.constData());
        // ordered_json keeps the sent key order and number kinds (7.0 stays 7.0).
        QCOMPARE(QString::fromStdString(sent.dump()), *c.body);
    } else {
        QVERIFY2(r.body.isEmpty(), r.body.constData());
    }
    QCOMPARE(got, c.result);
}

} // namespace reqtest
