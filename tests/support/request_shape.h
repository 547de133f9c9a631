#pragma once
// Request-shape tables against the fake academy: each case makes one
// repository call, the academy answers with the case's data, and the case
// checks the one request recorded (method, path as sent, query in order, body)
// and what the call read from the reply.
#include "core/network/api_exception.h"
#include "data/models/misc.h"
#include "framework/service_registry.h"
#include "support/net_fixture.h"

#include <QTest>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>

namespace reqshape {

using kp::Json;
namespace academy = kp::academy;

// The expected body. Text is compact JSON, compared after a parse so key order
// and number kinds count but an invalid body is reported as such; bytes are
// compared exactly.
struct Body {
    Body(const char *json) : json(QString::fromUtf8(json)) {}
    Body(const QString &json) : json(json) {}
    Body(const QByteArray &bytes) : bytes(bytes) {}
    std::optional<QString> json;
    std::optional<QByteArray> bytes;
};

// The reply's data: a value, or JSON text.
struct Data {
    Data(const Json &value) : value(value) {}
    Data(const char *text) : value(Json::parse(text)) {}
    Data(const QByteArray &text) : value(Json::parse(text.toStdString())) {}
    Json value;
};

struct Case {
    const char *name;
    std::function<QCoro::Task<QString>()> call;
    QByteArray method;
    QByteArray path;                               // under /api/v1, percent-encoded as sent
    QString query;                                 // "k=v&k2=v2" in the order sent, a literal '&' as %26
    std::optional<Body> body;                      // none: no body at all
    Data reply;                                    // the reply's data
    QString result;                                // what the call read, as text; "fail" for a FormatError
    std::optional<QString> message = std::nullopt; // the reply's "message"
};

// A call whose reply has the wrong shape: it fails with a FormatError.
struct BadReply {
    const char *name;
    std::function<QCoro::Task<void>()> call;
    Data reply; // the reply's data
};

// A call that fails on reply: with an ApiException carrying its status, or
// else with a FormatError.
struct Failure {
    const char *name;
    std::function<QCoro::Task<QString>()> call;
    academy::Reply reply;
    bool apiFailure; // else a reading failure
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

    // Every request is answered with reply, and the record starts afresh.
    void answerWith(const academy::Reply &reply)
    {
        server().clearRoutes();
        server().clearRequests();
        server().setFallback([reply](const academy::Request &) { return reply; });
    }
    // Every request is answered with {"success": true, "data": data}.
    void answer(const Json &data, const std::optional<QString> &message = std::nullopt)
    {
        Json envelope = Json::object();
        envelope["success"] = true;
        envelope["data"] = data;
        if (message)
            envelope["message"] = message->toStdString();
        answerWith(academy::Reply::json(envelope));
    }
    void answerError(int status, const Json &body) { answerWith(academy::Reply::json(body, status)); }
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
    // A literal '&' shows as %26, so a value that leaked into a second
    // parameter reads differently.
    const auto escaped = [](QString s) { return s.replace(QLatin1Char('&'), QStringLiteral("%26")); };
    QStringList parts;
    for (const auto &item : query.queryItems(QUrl::FullyDecoded))
        parts.append(escaped(item.first) + QLatin1Char('=') + escaped(item.second));
    return parts.join(QLatin1Char('&'));
}

// One row per case, named after it, holding its index.
template <typename T> void addRows(const QList<T> &cases)
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].name) << i;
}

inline void run(Academy &academy, const Case &c)
{
    academy.answer(c.reply.value, c.message);
    QString got;
    try {
        got = kp::test::await(c.call());
    } catch (const kp::FormatError &) {
        got = QStringLiteral("fail");
    }

    const auto requests = academy.server().requests();
    QCOMPARE(requests.size(), 1);
    const academy::Request &r = requests.first();
    QCOMPARE(r.method, c.method);
    QCOMPARE(r.rawPath, QByteArray("/api/v1") + c.path);
    QCOMPARE(queryText(r.query), c.query);
    if (!c.body) {
        QVERIFY2(r.body.isEmpty(), r.body.constData());
        QCOMPARE(got, c.result);
        return;
    }
    QVERIFY2(r.header("content-type").startsWith("application/json"), r.header("content-type").constData());
    if (c.body->bytes) {
        QCOMPARE(r.body, *c.body->bytes);
    } else {
        const Json sent = r.json();
        QVERIFY2(!sent.is_discarded(), r.body.constData());
        // ordered_json keeps the sent key order and number kinds (7.0 stays 7.0).
        QCOMPARE(QString::fromStdString(sent.dump()), *c.body->json);
    }
    QCOMPARE(got, c.result);
}

// A call the academy answers with reply fails: with an ApiException carrying
// the reply's status, or else with a FormatError. Either way after one request.
template <typename Call>
void expectFailure(Academy &academy, const academy::Reply &reply, const Call &call, bool apiFailure)
{
    academy.answerWith(reply);
    if (apiFailure) {
        const auto e = kp::test::awaitFailure<kp::ApiException>(call());
        QCOMPARE(e.statusCode(), std::optional<int>(reply.status));
    } else {
        try {
            kp::test::awaitFailure<kp::FormatError>(call());
        } catch (const kp::ApiException &e) {
            QFAIL(qPrintable(QStringLiteral("ApiException instead of FormatError: ") + e.message()));
        }
    }
    QCOMPARE(academy.server().requests().size(), 1);
}

// A suite's base: the academy lives from its first test to its last.
class Suite : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<Academy> academy;

    // Runs the current row of a table made with addRows.
    void runRow(const QList<Case> &cases)
    {
        QFETCH(int, index);
        run(*academy, cases.at(index));
    }
    void runRow(const QList<BadReply> &cases)
    {
        QFETCH(int, index);
        const BadReply &c = cases.at(index);
        // A broken answer is a reading failure, never an ApiException.
        expectFailure(*academy, academy::Reply::ok(c.reply.value), c.call, false);
    }
    void runRow(const QList<Failure> &cases)
    {
        QFETCH(int, index);
        const Failure &c = cases.at(index);
        expectFailure(*academy, c.reply, c.call, c.apiFailure);
    }

private slots:
    void initTestCase() { academy = std::make_unique<Academy>(); }
    void cleanupTestCase() { academy.reset(); } // resets the service registry
};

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

} // namespace reqshape
