#pragma once
// Request-shape tables against the fake academy: each case makes one
// repository call, the academy answers with the case's data, and the test
// checks the one request it recorded (method, path as sent, query in order,
// body bytes with key order and number kinds) and what the call read.
#include "framework/service_registry.h"
#include "support/net_fixture.h"

#include <QTest>
#include <QUrlQuery>

#include <functional>
#include <memory>

namespace wire {

using kp::Json;
namespace academy = kp::academy;

struct Case {
    const char *name;
    std::function<QCoro::Task<QString>()> call;
    QByteArray method;
    QByteArray path;             // under /api/v1, percent-encoded as sent
    QString query;               // "k=v&k2=v2" in the order sent
    std::optional<QString> body; // compact JSON as sent; none: no body at all
    Json reply;                  // the reply's data
    QString result;              // what the call read, shown as text
    std::optional<QString> message = std::nullopt; // the reply's "message"
};

// The fake academy, with an AppStorage and an ApiClient in the service registry.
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

    // Every request is answered with {"success": true, "data": data}.
    void answer(const Json &data, const std::optional<QString> &message = std::nullopt)
    {
        server().clearRoutes();
        server().clearRequests();
        Json envelope = Json::object();
        envelope["success"] = true;
        envelope["data"] = data;
        if (message)
            envelope["message"] = message->toStdString();
        server().setFallback([envelope](const academy::Request &) { return academy::Reply::json(envelope); });
    }
    void answerError(int status, const Json &body)
    {
        server().clearRoutes();
        server().clearRequests();
        server().setFallback([=](const academy::Request &) { return academy::Reply::json(body, status); });
    }
    // The one request the call made.
    academy::Request only()
    {
        const auto requests = server().requests();
        if (requests.size() != 1)
            qFatal("expected exactly one request, got %d", int(requests.size()));
        return requests.first();
    }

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

inline void run(Academy &academy, const Case &c)
{
    academy.answer(c.reply, c.message);
    const QString got = kp::test::await(c.call());
    const auto requests = academy.server().requests();
    QCOMPARE(requests.size(), 1);
    const academy::Request &r = requests.first();
    QCOMPARE(r.method, c.method);
    QCOMPARE(r.rawPath, QByteArray("/api/v1") + c.path);
    QCOMPARE(queryText(r.query), c.query);
    if (c.body) {
        const Json sent = r.json();
        QVERIFY2(!sent.is_discarded(), r.body.constData());
        // ordered_json keeps the sent key order and number kinds.
        QCOMPARE(QString::fromStdString(sent.dump()), *c.body);
    } else {
        QVERIFY2(r.body.isEmpty(), r.body.constData());
    }
    QCOMPARE(got, c.result);
}

// The text fields of a multipart request as "name=value" in order, files as
// "name<filename>=content".
inline QString partsText(const academy::Request &r)
{
    QStringList out;
    for (const auto &p : r.parts()) {
        QString name = p.name;
        if (p.filename)
            name += QLatin1Char('<') + *p.filename + QLatin1Char('>');
        out.append(name + QLatin1Char('=') + QString::fromUtf8(p.content));
    }
    return out.join(QLatin1Char('&'));
}

} // namespace wire
