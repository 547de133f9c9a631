// The API client over real local sockets against the fake academy.
#include "core/utils/bounded_json.h"
#include "framework/translation_table.h"
#include "support/net_fixture.h"

#include <QCoroTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace std::chrono_literals;
using kp::ApiClient;
using kp::ApiException;
using kp::RefreshOutcome;
using kp::academy::AcademyServer;
using kp::academy::Reply;
using kp::test::await;
using kp::test::awaitFailure;
using Json = nlohmann::ordered_json;

Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Turns a row's text into JSON so it can be compared through dump(), which drops insignificant
// spaces: {"id": 3} becomes {"id":3}. Malformed or empty input throws, so callers test for an
// empty column before coming here. The ordered JSON type keeps keys as written, which makes the
// comparisons sensitive to key order.
Json parse(const QByteArray &text)
{
    return Json::parse(text.begin(), text.end());
}

// Counts renewals and hands out a fixed outcome, storing a new token when
// it says "renewed".
struct Renewer {
    // Held by reference: the fixture has to be declared before the Renewer and outlive it.
    kp::test::NetFixture &f;
    RefreshOutcome outcome = RefreshOutcome::renewed;
    QString newToken = QStringLiteral("fresh-token");
    int calls = 0;
    int unauthorized = 0;

    // Both callbacks capture this object's address. It must stay where it is after this call,
    // without being copied or moved, and no request may still run into a 401 once it has gone out
    // of scope.
    void install()
    {
        f.client->onRenew = [this]() -> QCoro::Task<RefreshOutcome> {
            // Counted before the first suspension, so renewals that overlap are each counted even
            // while the others are still sleeping.
            ++calls;
            // The pause makes the renewal really suspend. Without it the callback could finish in
            // one go, and requests refused at the same time would not overlap here.
            co_await QCoro::sleepFor(20ms);
            // The token has to be in storage before the outcome is returned, because the client
            // repeats the request after that and reads the token again. For the other outcomes the
            // storage stays as it was.
            if (outcome == RefreshOutcome::renewed)
                co_await f.storage->setToken(newToken);
            co_return outcome;
        };
        f.client->onUnauthorized = [this] { ++unauthorized; };
    }
};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Tests that need a client build their own NetFixture, so servers, storage and request
// logs are not shared between rows. The translation table is the exception, being one instance for
// the process.
class TestApiClient : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row, also after a failed one. A
    // test that switches the language therefore cannot change the messages that later tests
    // compare.
    void cleanup() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    // ---- envelope -------------------------------------------------------

    void unwrapsEnvelope_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("success with data") << 200 << QByteArray(R"({"success": true, "data": [1, 2]})")
                                           << QByteArray("application/json") << QByteArray("[1,2]");
        QTest::newRow("no success key") << 200 << QByteArray(R"({"data": 5})") << QByteArray("application/json")
                                        << QByteArray("5");
        // A success without data gives JSON null, not the envelope itself and not a failure.
        QTest::newRow("no data key") << 201 << QByteArray(R"({"success": true})") << QByteArray("application/json")
                                     << QByteArray("null");
        QTest::newRow("bare list") << 200 << QByteArray("[1, 2]") << QByteArray("application/json")
                                   << QByteArray("[1,2]");
        // Guards two things a careless parse would lose: z stays ahead of a and m, and 7.0 does
        // not turn into 7.
        QTest::newRow("key order and number kinds kept")
            << 200 << QByteArray(R"({"data": {"z": 7.0, "a": 500.0, "m": 2}})") << QByteArray("application/json")
            << QByteArray(R"({"z":7.0,"a":500.0,"m":2})");
        // The label says HTML and the body starts with a space, yet it must still be recognised as
        // JSON and unwrapped to "x". The content type alone does not decide.
        QTest::newRow("JSON sent as text/html")
            << 200 << QByteArray(R"( {"data": "x"})") << QByteArray("text/html") << QByteArray(R"("x")");
        // Text that is not JSON is no failure on a 200. It comes back as a JSON string, which is
        // why the expected dump has quotes around hello.
        QTest::newRow("plain text arrives as text")
            << 200 << QByteArray("hello") << QByteArray("text/plain") << QByteArray(R"("hello")");
        QTest::newRow("empty reply") << 204 << QByteArray() << QByteArray() << QByteArray("null");
    }
    void unwrapsEnvelope()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, expected);
        kp::test::NetFixture f;
        // An empty contentType column marks the rows whose reply has no body at all.
        Reply reply = contentType.isEmpty() ? Reply::empty(status) : Reply::text(body, status, contentType);
        f.server->on("GET", "/api/v1/thing", reply);
        // Compared as dumped text, not as JSON values: the library treats 7 and 7.0 as equal, so a
        // value comparison would miss a changed number kind.
        QCOMPARE(await(f.client->get(QStringLiteral("/thing"))).dump(), expected.toStdString());
    }

    // The message is optional in the result: a missing or null one must give no value, which is
    // different from an empty text.
    void envelopeGivesWholeReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<std::optional<QString>>("message");
        QTest::newRow("object") << QByteArray(R"({"success": true, "data": {"id": 3}, "message": "Redeemed"})")
                                << QByteArray(R"({"id":3})") << std::optional<QString>(QStringLiteral("Redeemed"));
        // A message that is not text is converted, not dropped, and 2.0 keeps its fraction instead
        // of becoming "2".
        QTest::newRow("number message in text form")
            << QByteArray(R"({"data": 1, "message": 2.0})") << QByteArray("1") << std::optional<QString>("2.0");
        QTest::newRow("null message") << QByteArray(R"({"data": 1, "message": null})") << QByteArray("1")
                                      << std::optional<QString>();
        QTest::newRow("bare list becomes data") << QByteArray("[1]") << QByteArray("[1]") << std::optional<QString>();
    }
    void envelopeGivesWholeReply()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, data);
        QFETCH(std::optional<QString>, message);
        kp::test::NetFixture f;
        f.server->on("POST", "/api/v1/redeem", Reply::json(parse(body)));
        // The nested braces build a JSON object, {"code":"ABC"}, since the inner pair starts with
        // a string.
        const auto result = await(f.client->postWithMessage(QStringLiteral("/redeem"), {{"code", "ABC"}}));
        QCOMPARE(result.data.dump(), data.toStdString());
        QCOMPARE(result.message, message);
    }

    // ---- error mapping --------------------------------------------------

    void mapsErrorReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("message");
        // When a row leaves this empty, the exception must hold no errors value at all, which is
        // not the same as holding an empty object.
        QTest::addColumn<QByteArray>("errors"); // empty: none
        QTest::addColumn<bool>("hasBody");

        // The envelope can fail a request that HTTP calls a success. The exception still reports
        // the real status, so here statusCode() is 200.
        QTest::newRow("success false on 200") << 200 << QByteArray(R"({"success": false, "message": "Nope"})")
                                              << QByteArray("application/json") << "Nope" << QByteArray() << true;
        // A success key that is present but null counts as a failure, whereas a missing key counts
        // as success, as the "no success key" row above shows. Having no message, it falls back to
        // the built-in text.
        QTest::newRow("success null without message")
            << 200 << QByteArray(R"({"success": null})") << QByteArray("application/json") << "Something went wrong"
            << QByteArray() << true;
        QTest::newRow("422 with field errors")
            << 422 << QByteArray(R"({"message": "Invalid", "errors": {"email": ["Taken", "Bad"], "name": "Short"}})")
            << QByteArray("application/json") << "Invalid" << QByteArray(R"({"email":["Taken","Bad"],"name":"Short"})")
            << true;
        // Only an object of fields is taken over as errors. The list is still found in body(),
        // which keeps the reply whole.
        QTest::newRow("errors that are a list are dropped")
            << 400 << QByteArray(R"({"message": "Bad", "errors": ["x"]})") << QByteArray("application/json") << "Bad"
            << QByteArray() << true;
        // A page that is not JSON is kept out of the exception: no body, and a message made from
        // the status so that no markup reaches the user.
        QTest::newRow("502 HTML page") << 502 << QByteArray("<html><body>Bad gateway</body></html>")
                                       << QByteArray("text/html") << "Server error (502)" << QByteArray() << false;
        QTest::newRow("404 empty") << 404 << QByteArray() << QByteArray() << "Server error (404)" << QByteArray()
                                   << false;
        QTest::newRow("redirect is not followed")
            << 302 << QByteArray("moved") << QByteArray("text/plain") << "Server error (302)" << QByteArray() << false;
        // The server's wording is replaced by a fixed explanation, and a code entry is added
        // behind the errors the server sent. The capitals in the message must not stop the match.
        QTest::newRow("401 application key, any case")
            << 401 << QByteArray(R"({"message": "Invalid Application Key.", "errors": {"key": ["missing"]}})")
            << QByteArray("application/json")
            << "The app is not configured for this academy. Please download the official app or contact support."
            << QByteArray(R"({"key":["missing"],"code":"app_key_invalid"})") << true;
        // With no errors in the reply, the object is created just to hold the code. The wording
        // also differs from the row above; what the two messages share is "application key".
        QTest::newRow("401 application key without errors")
            << 401 << QByteArray(R"({"message": "application key required"})") << QByteArray("application/json")
            << "The app is not configured for this academy. Please download the official app or contact support."
            << QByteArray(R"({"code":"app_key_invalid"})") << true;
    }
    void mapsErrorReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, message);
        QFETCH(QByteArray, errors);
        QFETCH(bool, hasBody);
        kp::test::NetFixture f;
        // Where the redirect points. If the client followed it, this 200 would make the request
        // succeed and the wait for a failure would not be met.
        f.server->on("GET", "/api/v1/other", Reply::ok("should not be reached"));
        Reply reply = contentType.isEmpty() ? Reply::empty(status) : Reply::text(body, status, contentType);
        // The address holds the fixture server's own origin, known only once it runs, so the
        // header is added here and not in the data row.
        if (status == 302)
            reply.withHeader("Location", f.server->origin().toString().toUtf8() + "/api/v1/other");
        f.server->on("GET", "/api/v1/thing", reply);

        const auto e = awaitFailure<ApiException>(f.client->get(QStringLiteral("/thing")));
        QCOMPARE(e.message(), message);
        QCOMPARE(e.statusCode(), std::optional<int>(status));
        QCOMPARE(e.errors().has_value(), !errors.isEmpty());
        if (!errors.isEmpty())
            QCOMPARE(e.errors()->dump(), errors.toStdString());
        QCOMPARE(e.body().has_value(), hasBody);
        // Checked against the reply as sent: in the application key rows the added code shows up
        // in errors() but must not appear in the body.
        if (hasBody)
            QCOMPARE(e.body()->dump(), parse(body).dump());
        QCOMPARE(f.server->requests().size(), 1); // no redirect followed, no retry
    }

    void builtInMessagesAreTranslated()
    {
        kp::test::NetFixture f;
        auto *table = kp::TranslationTable::instance();
        // The key still contains the @code placeholder, so the lookup has to happen before the
        // number is filled in. Translating the finished text "Server error (503)" would find
        // nothing.
        table->setTable(QStringLiteral("ar"),
                        {{QStringLiteral("Server error (@code)"), QStringLiteral("خطأ في الخادم (@code)")},
                         {QStringLiteral("Something went wrong"), QStringLiteral("حدث خطأ ما")}});
        table->setLanguage(QStringLiteral("ar"));
        f.server->on("GET", "/api/v1/html", Reply::text("<html/>", 503, "text/html"));
        f.server->on("GET", "/api/v1/server-text", Reply::json({{"success", false}, {"message", "Server said"}}, 400));
        QCOMPARE(awaitFailure<ApiException>(f.client->get("/html")).message(), QStringLiteral("خطأ في الخادم (503)"));
        // The server's own message is shown as received.
        QCOMPARE(awaitFailure<ApiException>(f.client->get("/server-text")).message(), QStringLiteral("Server said"));
    }

    // ---- network failures ----------------------------------------------

    void connectionRefused()
    {
        kp::test::NetFixture f;
        // A port that was free a moment ago and has no listener now.
        QTcpServer probe;
        // Listening without naming a port lets the system pick a free one.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        // Read while the probe is still listening, as a closed server reports port 0.
        const quint16 port = probe.serverPort();
        probe.close();
        const auto e =
            awaitFailure<ApiException>(f.client->get(QStringLiteral("http://127.0.0.1:%1/api/v1/x").arg(port)));
        QCOMPARE(e.message(), QStringLiteral("Cannot reach the server. Check your connection."));
        QVERIFY(!e.statusCode() && !e.errors() && !e.body());
        // With no field errors to choose from, firstError() falls back to the message.
        QCOMPARE(e.firstError(), e.message());
        QVERIFY(!e.isSessionRevoked() && !e.isAccountSuspended() && !e.isAppKeyInvalid());
    }

    void receiveTimeout()
    {
        kp::test::NetFixture f;
        // The first value limits connecting and the second limits waiting for data. Only the
        // second is short, so a timeout in this test comes from the receive side.
        f.client->setTimeouts(2000ms, 150ms);
        f.server->on("GET", "/api/v1/slow", Reply::ok(1).after(1500ms));
        f.server->on("GET", "/api/v1/stalled", Reply::text("partial", 200).stalled());
        QElapsedTimer clock;
        clock.start();
        const auto e = awaitFailure<ApiException>(f.client->get("/slow"));
        QCOMPARE(e.message(), QStringLiteral("The server took too long to respond."));
        QVERIFY(!e.statusCode());
        // The bound lies below the server's 1500 ms delay. Ending earlier than that shows the
        // client gave up by itself instead of reacting to the late answer.
        QVERIFY2(clock.elapsed() < 1400, "the receive limit did not cut the request short");
        // A body that stops half way is cut by the same limit.
        QCOMPARE(awaitFailure<ApiException>(f.client->get("/stalled")).message(),
                 QStringLiteral("The server took too long to respond."));
    }

    void receiveLimitRestartsOnEachChunk()
    {
        kp::test::NetFixture f;
        f.client->setTimeouts(2000ms, 300ms);
        // Six pieces 100 ms apart: the whole reply takes longer than one
        // receive limit, but no gap between two pieces does.
        Json list = Json::array();
        for (int i = 0; i < 200; ++i)
            list.push_back(i);
        // Five pauses of 100 ms between six pieces add up to about 500 ms, over the 300 ms limit
        // in total, while each single pause stays well below it.
        f.server->on("GET", "/api/v1/trickle", Reply::ok(list).trickled(6, 100ms));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(await(f.client->get("/trickle")), list);
        // Proves that the reply did outlast one receive limit. If it had arrived faster, the
        // success above would say nothing about the limit restarting.
        QVERIFY(clock.elapsed() > 300);
    }

    // ---- hostile replies -------------------------------------------------

    // What an academy may send to hurt the client; each ends in a clear
    // failure, and the reply is given up on before it is used (a refused
    // size is never read whole).
    void hostileRepliesFail_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("nested a hundred thousand deep") << "deep"
                                                        << "The server sent a reply that cannot be read.";
        QTest::newRow("nested just past the limit") << "just too deep"
                                                    << "The server sent a reply that cannot be read.";
        QTest::newRow("larger than any page, with its length") << "large"
                                                               << "The server's reply is too large to read.";
        QTest::newRow("larger than any page, in pieces") << "large in pieces"
                                                         << "The server's reply is too large to read.";
        QTest::newRow("a byte at a time") << "dripping"
                                          << "The server took too long to respond.";
    }
    // The kind column selects both the reply and the client's limits. Each kind must break exactly
    // one limit, with the others left wide enough not to cut in first; otherwise the expected
    // message would come from the wrong check.
    void hostileRepliesFail()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        kp::test::NetFixture f;
        // The brackets sit inside the envelope object and the data object, so the real depth is
        // the given one plus two. The text is well-formed JSON, with a normal member after the
        // nesting, so depth is the only reason to reject it.
        const auto nested = [](int depth) {
            return QByteArray(R"({"success":true,"data":{"x":)") + QByteArray(depth, '[') + QByteArray(depth, ']')
                   + R"(,"site":{"name":"x"}}})";
        };
        Reply reply = Reply::ok(1);
        if (kind == QLatin1String("deep"))
            reply = Reply::text(nested(100000), 200, "application/json");
        else if (kind == QLatin1String("just too deep"))
            reply = Reply::text(nested(kp::json::kMaxDepth), 200, "application/json");
        else if (kind.startsWith(QLatin1String("large"))) {
            // The size limit is lowered to 64 KiB so the test need not send a reply of the real
            // maximum. The 65536 letters and the 11 bytes around them make 65547 bytes, just over
            // the limit.
            f.client->setReplyLimits(ApiClient::kRequestDeadline, 64 * 1024);
            reply = Reply::text(R"({"data":")" + QByteArray(64 * 1024, 'x') + R"("})", 200, "application/json");
            if (kind.endsWith(QLatin1String("pieces")))
                reply.trickled(8, 1ms);
        } else {
            // Headers, then a piece every 60 ms: never a gap the receive
            // limit sees, but no end in sight either.
            f.client->setTimeouts(2000ms, 1000ms);
            // At 60 ms a piece, the 100 pieces would take about 6 s. The receive limit of 1 s sees
            // no long gap, so only this 400 ms deadline for the whole request can end it.
            f.client->setReplyLimits(400ms, ApiClient::kMaxReplyBytes);
            Json list = Json::array();
            for (int i = 0; i < 100; ++i)
                list.push_back(i);
            reply = Reply::ok(list).trickled(100, 60ms);
        }
        f.server->on("GET", "/api/v1/config", reply);
        QElapsedTimer clock;
        clock.start();
        const auto e = awaitFailure<ApiException>(f.client->get(QStringLiteral("/config")));
        QCOMPARE(e.message(), message);
        // A refused reply is not attached to the exception, so callers cannot use part of it by
        // accident.
        QVERIFY(!e.body());
        // 4 s leaves room for a slow machine but stays under the 6 s or so the full reply would
        // take.
        if (kind == QLatin1String("dripping"))
            QVERIFY2(clock.elapsed() < 4000, "the deadline did not end the dripping reply");
    }

    // A 429 carries the wait it asked for, held within the client's bound.
    void tooManyRequestsCarriesItsWait_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("seconds"); // -1: none
        QTest::newRow("seconds") << QByteArray("7") << 7;
        // A day is cut down to the client's own maximum. The expectation is taken from the
        // constant, so changing the bound does not break the row.
        QTest::newRow("beyond the bound") << QByteArray("86400") << int(ApiClient::kMaxRetryAfter.count());
        // A date already gone by gives a wait of zero, not a negative one and not "none": the
        // server did name a time.
        QTest::newRow("a date past") << QByteArray("Wed, 21 Oct 2015 07:28:00 GMT") << 0;
        // A value that is neither a number nor a date is treated as if the header were missing;
        // the 429 itself is still reported as usual.
        QTest::newRow("unreadable") << QByteArray("soon") << -1;
        QTest::newRow("absent") << QByteArray() << -1;
    }
    void tooManyRequestsCarriesItsWait()
    {
        QFETCH(QByteArray, header);
        QFETCH(int, seconds);
        kp::test::NetFixture f;
        Reply reply = Reply::json({{"success", false}, {"message", "Too Many Attempts."}}, 429);
        if (!header.isEmpty())
            reply.withHeader("Retry-After", header);
        f.server->on("GET", "/api/v1/payments/1", reply);
        const auto e = awaitFailure<ApiException>(f.client->get(QStringLiteral("/payments/1")));
        QCOMPARE(e.statusCode(), std::optional<int>(429));
        QCOMPARE(e.message(), QStringLiteral("Too Many Attempts."));
        // No wait and a wait of zero are different results, so the -1 rows check that the optional
        // is empty instead of comparing a number.
        if (seconds < 0)
            QVERIFY(!e.retryAfter());
        else
            QCOMPARE(e.retryAfter(), std::optional<std::chrono::seconds>(seconds));
    }

    // Nesting a real reply could have, and a page of ordinary size, pass.
    void repliesWithinTheLimitsPass()
    {
        kp::test::NetFixture f;
        // The same size limit as in the hostile rows, so the two tests together pin the border
        // from both sides.
        f.client->setReplyLimits(ApiClient::kRequestDeadline, 64 * 1024);
        const int depth = kp::json::kMaxDepth - 2; // the envelope and "x" are two more
        const QByteArray body =
            QByteArray(R"({"success":true,"data":{"x":)") + QByteArray(depth, '[') + QByteArray(depth, ']') + "}}";
        f.server->on("GET", "/api/v1/deep", Reply::text(body, 200, "application/json"));
        QVERIFY(await(f.client->get(QStringLiteral("/deep")))["x"].is_array());
        // 60 KiB of text leaves 4 KiB below the limit for the envelope around it. The parentheses
        // matter: with braces, the JSON library could build a list holding the text instead of the
        // text itself.
        const Json text(std::string(60 * 1024, 'y'));
        f.server->on("GET", "/api/v1/big", Reply::ok(text));
        QCOMPARE(await(f.client->get(QStringLiteral("/big"))), text);
    }

    void connectTimeout()
    {
        kp::test::NetFixture f;
        // The receive limit is far longer than the connect limit, so the short first value is the
        // one that should end this request.
        f.client->setTimeouts(200ms, 5000ms);
        // Accepts TCP connections and never says a word, so a TLS handshake
        // (and with it the request) never completes.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QList<QTcpSocket *> held;
        // Accepted sockets are kept open on purpose. Closing one would end the handshake with a
        // connection error, and the client would report that instead of a timeout.
        connect(&silent, &QTcpServer::newConnection, this, [&] {
            while (auto *s = silent.nextPendingConnection())
                held.append(s);
        });
        // The https address is what makes the test work: the TCP connection succeeds, and the
        // client is then left waiting for the server's part of the handshake.
        const auto e = awaitFailure<ApiException>(
            f.client->get(QStringLiteral("https://127.0.0.1:%1/api/v1/x").arg(silent.serverPort())));
        QCOMPARE(e.message(), QStringLiteral("The server took too long to respond."));
        // The sockets are children of the server object. Deleting them while it still exists takes
        // them off its list, so they are not deleted a second time when it goes out of scope.
        qDeleteAll(held);
    }

    void droppedConnectionIsNetworkError()
    {
        kp::test::NetFixture f;
        // The server is reached here but goes away without an answer. That gives the general
        // network message, unlike a refused connection, which has a text of its own.
        f.server->on("GET", "/api/v1/drop", Reply::dropConnection());
        const auto e = awaitFailure<ApiException>(f.client->get("/drop"));
        QCOMPARE(e.message(), QStringLiteral("Network error"));
        QVERIFY(!e.statusCode());
    }

    void untrustedCertificateFails()
    {
        // The client is not told about the test authority here, so the certificate check has to
        // fail.
        kp::test::NetFixture f(AcademyServer::Mode::Https);
        f.server->on("GET", "/api/v1/config", Reply::ok({{"ok", true}}));
        const auto e = awaitFailure<ApiException>(f.client->get("/config"));
        QCOMPARE(e.message(), QStringLiteral("Network error"));
        QVERIFY(!e.statusCode());
        QVERIFY(f.server->requests().isEmpty()); // nothing was sent over the untrusted connection
    }

    void trustedTestAuthorityPasses()
    {
        kp::test::NetFixture f(AcademyServer::Mode::Https);
        const QSslCertificate ca = AcademyServer::testCaCertificate();
        // Checked on its own so that a certificate that failed to load shows up here and not as a
        // puzzling TLS error further down.
        QVERIFY(!ca.isNull());
        // Has to come before the request, because the certificate is judged during the handshake.
        f.client->addCaCertificates({ca});
        f.server->on("GET", "/api/v1/config", Reply::ok({{"ok", true}}));
        QCOMPARE(await(f.client->get("/config")).dump(), std::string(R"({"ok":true})"));
        QCOMPARE(f.server->requests().size(), 1);
    }

    // ---- 401 and renewal -----------------------------------------------

    void renewsOnceAndRepeats()
    {
        kp::test::NetFixture f;
        f.signIn(QStringLiteral("old-token"));
        Renewer renewer{f};
        renewer.install();
        // The one-time reply is used up first; after that the standing reply on the next line
        // answers. The client thus meets one 401 and then a success on the same path.
        f.server->once("GET", "/api/v1/me", Reply::json({{"message", "Unauthenticated."}}, 401));
        f.server->on("GET", "/api/v1/me", Reply::ok({{"id", 1}}));
        QCOMPARE(await(f.client->get("/me")).dump(), std::string(R"({"id":1})"));
        QCOMPARE(renewer.calls, 1);
        const auto sent = f.server->requests("GET", "/api/v1/me");
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].header("Authorization"), QByteArray("Bearer old-token"));
        QCOMPARE(sent[1].header("Authorization"), QByteArray("Bearer fresh-token")); // prepared afresh
    }

    void secondUnauthorizedDoesNotRenewAgain()
    {
        kp::test::NetFixture f;
        f.signIn(QStringLiteral("old-token"));
        Renewer renewer{f};
        renewer.install();
        // Every attempt is refused, the repeat included. The count of two requests below shows
        // that the client stops there, since another renewal for the same request could go on
        // without end.
        f.server->on("POST", "/api/v1/me", Reply::json({{"message", "Still no."}}, 401));
        const auto e = awaitFailure<ApiException>(f.client->post("/me", {{"a", 1}}));
        QCOMPARE(renewer.calls, 1);
        QCOMPARE(f.server->requests().size(), 2);
        QCOMPARE(e.message(), QStringLiteral("Still no."));
        QCOMPARE(e.statusCode(), std::optional<int>(401));
        // The repeat carries the same body.
        QCOMPARE(f.server->requests()[1].body, QByteArray(R"({"a":1})"));
    }

    void unauthorizedWithoutRenewal_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no token") << "no token";
        QTest::newRow("empty token") << "empty token";
        QTest::newRow("_noRefresh") << "noRefresh";
        QTest::newRow("upload") << "upload";
        QTest::newRow("other host") << "other host";
        QTest::newRow("getRaw") << "getRaw";
    }
    // In each of these cases a 401 must reach the caller at once, with no renewal, no repeat and
    // no sign-out call. The Renewer is installed with a successful outcome, so a wrongly started
    // renewal would show in its counters.
    void unauthorizedWithoutRenewal()
    {
        QFETCH(QString, kind);
        kp::test::NetFixture f;
        // "no token" leaves the storage untouched while "empty token" stores an empty text. The
        // client has to treat both as signed out.
        if (kind != QLatin1String("no token"))
            f.signIn(kind == QLatin1String("empty token") ? QString() : QStringLiteral("tok"));
        Renewer renewer{f};
        renewer.install();
        // A second server on another port. A 401 from there says nothing about the session with
        // the academy, so it must not trigger a renewal.
        AcademyServer other;
        QVERIFY(other.start());
        const Reply refused = Reply::json({{"message", "Token has expired"}}, 401);
        f.server->on("GET", "/api/v1/x", refused);
        f.server->on("POST", "/api/v1/x", refused);
        other.on("GET", "/api/v1/x", refused);

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("a.txt"));
        {
            // The block closes the file before the upload starts, so its bytes are written out by
            // the time the client reads it.
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("abc");
        }
        // Handled apart because getRaw gives text and not JSON, and because it reports a fixed
        // message instead of the server's own.
        if (kind == QLatin1String("getRaw")) {
            const auto e = awaitFailure<ApiException>(f.client->getRaw("/x"));
            QCOMPARE(e.message(), QStringLiteral("Request failed"));
            QCOMPARE(e.statusCode(), std::optional<int>(401));
        } else {
            QCoro::Task<Json> task = kind == QLatin1String("noRefresh")
                                         ? f.client->post("/x", Json::object(), kp::RequestExtras{true})
                                     : kind == QLatin1String("upload")
                                         ? f.client->upload("/x", {{"name", "n"}}, {{QStringLiteral("file"), file}})
                                     : kind == QLatin1String("other host")
                                         ? f.client->get(other.origin().toString() + QStringLiteral("/api/v1/x"))
                                         : f.client->get("/x");
            // A task can be moved but not copied, hence the std::move.
            const auto e = awaitFailure<ApiException>(std::move(task));
            QCOMPARE(e.message(), QStringLiteral("Token has expired"));
            QCOMPARE(e.statusCode(), std::optional<int>(401));
        }
        QCOMPARE(renewer.calls, 0);
        QCOMPARE(renewer.unauthorized, 0);
        // Adding both logs covers every row with one check: exactly one request went out,
        // whichever server it was meant for.
        QCOMPARE(f.server->requests().size() + other.requests().size(), 1);
    }

    void failedRenewal_data()
    {
        // The enum is stored as an int so that -1 can stand for "no callback installed".
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("unauthorizedCalls");
        // Only a revoked outcome reports the user as unauthorized. A transient failure, as in the
        // rows below, leaves the session alone so that a later request can try again.
        QTest::newRow("revoked") << int(RefreshOutcome::revoked) << QByteArray(R"({"message": "Revoked"})")
                                 << QByteArray("application/json") << "Revoked" << 1;
        // When the 401 has no usable message, whether absent or null, the text is "Session
        // expired" and not the general "Something went wrong".
        QTest::newRow("transient, object without message")
            << int(RefreshOutcome::transient) << QByteArray(R"({"success": false})") << QByteArray("application/json")
            << "Session expired" << 0;
        QTest::newRow("transient, message null") << int(RefreshOutcome::transient) << QByteArray(R"({"message": null})")
                                                 << QByteArray("application/json") << "Session expired" << 0;
        // A body that is not an object changes the message but not the consequence: the revoked
        // outcome still triggers the unauthorized call.
        QTest::newRow("revoked, not an object")
            << int(RefreshOutcome::revoked) << QByteArray("denied") << QByteArray("text/plain") << "Network error" << 1;
        QTest::newRow("no renewal callback")
            << -1 << QByteArray(R"({"message": "Expired"})") << QByteArray("application/json") << "Expired" << 0;
    }
    void failedRenewal()
    {
        QFETCH(int, outcome);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, message);
        QFETCH(int, unauthorizedCalls);
        kp::test::NetFixture f;
        f.signIn(QStringLiteral("tok"));
        Renewer renewer{f};
        renewer.install();
        // Only the renewal callback is removed. onUnauthorized stays in place, so the expected
        // count of 0 really shows that it was not called.
        if (outcome < 0)
            f.client->onRenew = nullptr;
        else
            renewer.outcome = RefreshOutcome(outcome);
        f.server->on("GET", "/api/v1/x", Reply::text(body, 401, contentType));
        const auto e = awaitFailure<ApiException>(f.client->get("/x"));
        QCOMPARE(e.message(), message);
        QCOMPARE(e.statusCode(), std::optional<int>(401));
        QVERIFY(!e.errors());
        QVERIFY(e.body().has_value());
        // On this path plain text is kept in the exception as a JSON string, so "denied" is
        // compared in its quoted form. The general error mapping tested earlier leaves such a body
        // out.
        const Json expectedBody = contentType == "application/json" ? parse(body) : Json(body.toStdString());
        QCOMPARE(e.body()->dump(), expectedBody.dump());
        QCOMPARE(renewer.unauthorized, unauthorizedCalls);
        // A failed renewal must not lead to a repeat, which would only send the refused token
        // again.
        QCOMPARE(f.server->requests().size(), 1);
    }

    void concurrentUnauthorizedEachRenewAndRepeat()
    {
        kp::test::NetFixture f;
        f.signIn(QStringLiteral("old"));
        Renewer renewer{f};
        renewer.install();
        // The answer depends on the token and not on the order of arrival, so the test holds
        // however the three requests interleave.
        f.server->on("GET", "/api/v1/*", [](const kp::academy::Request &r) {
            return r.header("Authorization") == "Bearer fresh-token" ? Reply::ok(r.path.toStdString())
                                                                     : Reply::json({{"message", "expired"}}, 401);
        });
        // A QCoro task starts running when it is created. All three requests are therefore under
        // way before the first one is awaited.
        auto a = f.client->get("/a");
        auto b = f.client->get("/b");
        auto c = f.client->get("/c");
        // Awaits the tasks one after another, which fixes the order of the results but not that of
        // the requests. The lambda needs its name: the coroutine uses its captures until it ends,
        // so a temporary would be gone too early.
        const auto all = [&]() -> QCoro::Task<QStringList> {
            QStringList out;
            for (auto *t : {&a, &b, &c})
                out << QString::fromStdString((co_await *t).get<std::string>());
            co_return out;
        };
        QCOMPARE(await(all()), (QStringList{"/api/v1/a", "/api/v1/b", "/api/v1/c"}));
        // Refused requests do not share a renewal inside the client: each calls onRenew itself and
        // then repeats, giving 3 calls and 3 x 2 = 6 requests.
        QCOMPARE(renewer.calls, 3);
        QCOMPARE(f.server->requests().size(), 6);
    }

    // ---- headers -------------------------------------------------------

    void headersToBackendAndElsewhere()
    {
        kp::test::NetFixture f;
        f.signIn(QStringLiteral("secret-token"));
        await(f.storage->setCurrency(QStringLiteral("USD")));
        await(f.storage->setLocale(QStringLiteral("en")));
        AcademyServer other;
        QVERIFY(other.start());
        f.server->on("GET", "/api/v1/h", Reply::ok());
        other.on("GET", "/elsewhere", Reply::ok());
        await(f.client->get("/h"));
        // A complete address is used as given and not joined to the academy's base path.
        await(f.client->get(other.origin().toString() + QStringLiteral("/elsewhere")));

        // value(0) gives an empty request if none arrived, so the checks below fail in the normal
        // way instead of reading past the end of the list.
        const auto own = f.server->requests().value(0);
        QCOMPARE(own.header("Authorization"), QByteArray("Bearer secret-token"));
        QCOMPARE(own.header("X-App-Key"), QByteArray("test-app-key"));
        QCOMPARE(own.header("X-App-Version"), QByteArray("2.0.0"));
        QCOMPARE(own.header("Accept"), QByteArray("application/json"));
        QCOMPARE(own.header("X-Currency"), QByteArray("USD"));
        QCOMPARE(own.header("Accept-Language"), QByteArray("en"));

        const auto foreign = other.requests().value(0);
        // The token and the application key belong to the academy and must not reach another host.
        // Language and currency are mere preferences and are still sent.
        QVERIFY(!foreign.hasHeader("Authorization"));
        QVERIFY(!foreign.hasHeader("X-App-Key"));
        QCOMPARE(foreign.header("Accept"), QByteArray("application/json"));
        QCOMPARE(foreign.header("X-Currency"), QByteArray("USD"));
        QCOMPARE(foreign.header("Accept-Language"), QByteArray("en"));
    }

    void headersWhileSignedOut()
    {
        kp::test::NetFixture f;
        f.server->on("GET", "/api/v1/h", Reply::ok());
        await(f.client->get("/h"));
        const auto sent = f.server->requests().value(0);
        QVERIFY(!sent.hasHeader("Authorization"));
        QCOMPARE(sent.header("X-App-Key"), QByteArray("test-app-key"));
        // Presence is checked separately because a missing header also reads as empty, so the
        // comparison on the next line could not tell the two apart.
        QVERIFY(sent.hasHeader("X-Currency"));
        QCOMPARE(sent.header("X-Currency"), QByteArray(""));        // no currency stored
        QCOMPARE(sent.header("Accept-Language"), QByteArray("ar")); // the default language
    }

    // ---- verbs and bodies ----------------------------------------------

    void verbsSendTheirBodies()
    {
        kp::test::NetFixture f;
        f.server->on("GET", "/api/v1/list", Reply::ok());
        f.server->on("POST", "/api/v1/items", Reply::ok());
        f.server->on("PUT", "/api/v1/items/4", Reply::ok());
        f.server->on("DELETE", "/api/v1/items/4", Reply::ok());
        f.server->on("DELETE", "/api/v1/items/5", Reply::ok());
        // Covers the ways a value becomes a query item: a list repeats its key, a boolean becomes
        // the word true, and a null is left out. The text with "+" and "&" must be escaped, or it
        // would split into a further item.
        await(f.client->get("/list",
                            {{"page", 2}, {"q", "a b+c&d"}, {"tags", {"x", "y"}}, {"flag", true}, {"skip", nullptr}}));
        await(f.client->post("/items", {{"z", 1}, {"a", 2.0}, {"m", "\u0645"}}));
        await(f.client->put("/items/4", {{"title", "T"}}));
        await(f.client->del("/items/4", {{"password", "pw"}}));
        await(f.client->del("/items/5"));

        const auto sent = f.server->requests();
        QCOMPARE(sent.size(), 5);
        QCOMPARE(sent[0].query.queryItemValue("page"), QStringLiteral("2"));
        // Asks for full decoding, since the default form may leave some characters percent-encoded
        // and the comparison would then fail on a correct request.
        QCOMPARE(sent[0].query.queryItemValue("q", QUrl::FullyDecoded), QStringLiteral("a b+c&d"));
        QCOMPARE(sent[0].query.allQueryItemValues("tags"), (QStringList{"x", "y"}));
        QCOMPARE(sent[0].query.queryItemValue("flag"), QStringLiteral("true"));
        QVERIFY(!sent[0].query.hasQueryItem("skip"));
        QCOMPARE(sent[1].method, QByteArray("POST"));
        QCOMPARE(sent[1].body, QByteArray("{\"z\":1,\"a\":2.0,\"m\":\"\u0645\"}")); // order and number kinds kept
        QCOMPARE(sent[1].header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(sent[2].method, QByteArray("PUT"));
        QCOMPARE(sent[2].json()["title"], Json("T"));
        QCOMPARE(sent[3].method, QByteArray("DELETE"));
        QCOMPARE(sent[3].body, QByteArray(R"({"password":"pw"})"));
        QCOMPARE(sent[4].method, QByteArray("DELETE"));
        // Deleting without data must send no body at all, not an empty object or a null.
        QVERIFY(sent[4].body.isEmpty());
    }

    void pathsKeepTheirEncoding()
    {
        kp::test::NetFixture f;
        // Answers any path, so a wrongly encoded one still arrives and shows up in the comparison
        // below instead of as an unknown route.
        f.server->setFallback([](const kp::academy::Request &) { return Reply::ok(); });
        // What a repository makes of a slug holding "/", a space and Arabic.
        await(f.client->get(QStringLiteral("/courses/a%2Fb%20c%D9%85?tab=1"), {{"page", 3}}));
        const auto sent = f.server->requests().value(0);
        // Compared in raw form. Decoding %2F would add a path segment, and encoding it a second
        // time would give %252F; both would name a different course.
        QCOMPARE(sent.rawPath, QByteArray("/api/v1/courses/a%2Fb%20c%D9%85"));
        // The query already in the path and the one passed as parameters are merged; neither
        // replaces the other.
        QCOMPARE(sent.query.queryItemValue("tab"), QStringLiteral("1"));
        QCOMPARE(sent.query.queryItemValue("page"), QStringLiteral("3"));
    }

    void uploadSendsPartsAndBaseName()
    {
        kp::test::NetFixture f;
        QTemporaryDir dir;
        const QString receipt = dir.filePath(QStringLiteral("receipt.png"));
        // A Windows-style path: on this system the backslashes are part of
        // the file name, and only the last piece may be sent.
        const QString windowsStyle = dir.filePath(QStringLiteral("C:\\Users\\sara\\Desktop\\\u0648\u0635\u0644.pdf"));
        for (const auto &[path, bytes] :
             {std::pair{receipt, QByteArray("\x89PNG-bytes")}, std::pair{windowsStyle, QByteArray("%PDF-1.4 body")}}) {
            // Each file is closed at the end of its round, so the bytes are on disk before the
            // upload opens it.
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        f.server->on("POST", "/api/v1/orders/9/proof", Reply::ok({{"uploaded", true}}));
        const Json result =
            await(f.client->upload("/orders/9/proof", {{"note", "paid"}, {"amount", 12.5}},
                                   {{QStringLiteral("proof"), receipt}, {QStringLiteral("extra"), windowsStyle}}));
        QCOMPARE(result.dump(), std::string(R"({"uploaded":true})"));

        const auto sent = f.server->requests().value(0);
        QVERIFY(sent.header("Content-Type").startsWith("multipart/form-data"));
        const auto parts = sent.parts();
        // Two fields and two files. The checks that follow rely on the order too: fields first,
        // then files, each in the order given.
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0].name, QStringLiteral("note"));
        // A plain field must not carry a file name, or a server would take it for an uploaded
        // file.
        QVERIFY(!parts[0].filename);
        QCOMPARE(parts[0].content, QByteArray("paid"));
        QCOMPARE(parts[1].name, QStringLiteral("amount"));
        QCOMPARE(parts[1].content, QByteArray("12.5"));
        QCOMPARE(parts[2].name, QStringLiteral("proof"));
        QCOMPARE(parts[2].filename, std::optional<QString>(QStringLiteral("receipt.png")));
        // The first byte is not valid UTF-8, so this also shows that file content is sent as raw
        // bytes and not passed through text.
        QCOMPARE(parts[2].content, QByteArray("\x89PNG-bytes"));
        QCOMPARE(parts[3].name, QStringLiteral("extra"));
        // The name is cut after the last backslash, and its Arabic letters must survive the part's
        // header.
        QCOMPARE(parts[3].filename, std::optional<QString>(QStringLiteral("\u0648\u0635\u0644.pdf")));
        QCOMPARE(parts[3].content, QByteArray("%PDF-1.4 body"));
        QVERIFY(!sent.body.contains(dir.path().toUtf8())); // no local folder leaks out
    }

    // A long upload outlasts the receive limit, which is cut short only by a
    // pause in the sending or a late answer. The progress reaches the
    // request's size and every byte arrives.
    void slowUploadOutlastsTheReceiveLimit()
    {
        kp::test::NetFixture f;
        constexpr auto receiveLimit = 200ms;
        f.client->setTimeouts(10s, receiveLimit);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lecture.mp4"));
        QByteArray video(40 * 1024 * 1024, Qt::Uninitialized);
        // Every 4 KiB block is shifted by one against the previous one: byte 0 is 0, while byte
        // 4096 is 28672 + 1, which leaves 1 in the low eight bits. A block that is lost, doubled
        // or swapped with its neighbour then breaks the final comparison.
        for (qsizetype i = 0; i < video.size(); ++i)
            video[i] = char((i * 7 + i / 4096) & 0xff);
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(video), video.size());
        }

        // A server on a slow link: it takes its first 16 MiB 256 KiB at a
        // time (the sender stalls once the socket buffers are full), then
        // the rest at once, and answers as soon as the body is complete.
        QTcpServer slow;
        QVERIFY(slow.listen(QHostAddress::LocalHost));
        QPointer<QTcpSocket> socket;
        QByteArray got;
        bool answered = false;
        connect(&slow, &QTcpServer::newConnection, this, [&] {
            socket = slow.nextPendingConnection();
            // A full read buffer makes the socket stop taking data from the system. That is what
            // passes the slowness back to the sender; without a cap, Qt would read everything as
            // fast as it came.
            socket->setReadBufferSize(256 * 1024);
        });
        // 16 MiB at 256 KiB a tick takes 64 ticks, so with 10 ms between them the slow stretch
        // lasts at least about 640 ms, more than three receive limits.
        QTimer pace;
        pace.setInterval(10ms);
        connect(&pace, &QTimer::timeout, this, [&] {
            if (!socket || answered)
                return;
            got += got.size() < 16 * 1024 * 1024 ? socket->read(256 * 1024) : socket->readAll();
            // Zero means no cap, so the remaining 24 MiB can pass quickly and the test does not
            // take longer than it needs to.
            if (got.size() >= 16 * 1024 * 1024)
                socket->setReadBufferSize(0);
            // Until the blank line that ends the headers has arrived, the length of the body
            // cannot be known, so the tick only collects.
            const qsizetype headerEnd = got.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            qint64 length = -1;
            // Splitting at the line feed leaves a carriage return on each line, which trimmed()
            // removes. The 15 is the length of "content-length:".
            for (const QByteArray &line : got.left(headerEnd).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            // The request is complete once the headers, the 4 bytes of the blank line and the
            // announced body are all in. Answering earlier would end the upload before its last
            // bytes were taken.
            if (length < 0 || got.size() < headerEnd + 4 + length)
                return;
            // Set before writing, so later ticks return at once and a second answer is not sent.
            answered = true;
            const QByteArray body = R"({"success":true,"data":{"saved":true}})";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        });
        pace.start();

        qint64 lastSent = 0;
        qint64 lastTotal = 0;
        QElapsedTimer clock;
        clock.start();
        const Json result = await(f.client->upload(
            QStringLiteral("http://127.0.0.1:%1/api/v1/instructor/sections/3/lessons").arg(slow.serverPort()),
            {{"title", "Input VAT"}}, {{QStringLiteral("video_file"), path}}, [&](qint64 sent, qint64 total) {
                // Reports without a known size are skipped, so they cannot overwrite the last real
                // figures that are checked after the upload.
                if (total <= 0)
                    return;
                QVERIFY(sent >= lastSent && sent <= total);
                lastSent = sent;
                lastTotal = total;
            }));
        QCOMPARE(result.dump(), std::string(R"({"saved":true})"));
        // Guards the test itself: an upload done within 400 ms would pass even if the receive
        // limit were wrongly applied to the sending.
        QVERIFY2(clock.elapsed() > 2 * receiveLimit.count(), "the upload was not slow enough to show anything");
        // The total counts the whole multipart body with its title field and part headers, so it
        // must be larger than the file alone.
        QVERIFY(lastTotal > video.size());
        QCOMPARE(lastSent, lastTotal);
        QVERIFY(got.contains(video));
    }

    void getRawGivesText_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // "!" prefix: failure message
        // The text begins like JSON but is not. getRaw must hand it over unchanged, without trying
        // to parse or unwrap it.
        QTest::newRow("text") << 200 << QByteArray("{\"kept\": 1} as text") << "{\"kept\": 1} as text";
        QTest::newRow("empty 200") << 200 << QByteArray() << "";
        QTest::newRow("404") << 404 << QByteArray("missing") << "!Request failed";
        // getRaw fails from 400 upwards only, while get() treats a 302 as a server error.
        QTest::newRow("3xx is not a failure") << 304 << QByteArray() << "";
    }
    void getRawGivesText()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        kp::test::NetFixture f;
        f.server->on("GET", "/api/v1/page", body.isEmpty() ? Reply::empty(status) : Reply::text(body, status));
        if (expected.startsWith(QLatin1Char('!'))) {
            const auto e = awaitFailure<ApiException>(f.client->getRaw("/page"));
            QCOMPARE(e.message(), expected.mid(1));
            QCOMPARE(e.statusCode(), std::optional<int>(status));
        } else {
            QCOMPARE(await(f.client->getRaw("/page")), expected);
        }
        QCOMPARE(f.server->requests().value(0).header("X-App-Key"), QByteArray("test-app-key"));
    }

    void mediaHeaders_data()
    {
        QTest::addColumn<QString>("academy");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("authorized");
        const QString a = QStringLiteral("https://academy.example");
        QTest::newRow("backend") << a << "t1"
                                 << "https://academy.example/storage/v.mp4" << true;
        // The host is compared without regard to case, and port 443 written out equals an https
        // address without a port.
        QTest::newRow("explicit default port") << a << "t1"
                                               << "https://ACADEMY.example:443/v.mp4" << true;
        QTest::newRow("other port") << a << "t1"
                                    << "https://academy.example:8443/v.mp4" << false;
        // The same host over plain http is not the same origin; sending the token there would
        // expose it on the way.
        QTest::newRow("plain http") << a << "t1"
                                    << "http://academy.example/v.mp4" << false;
        QTest::newRow("other host") << a << "t1"
                                    << "https://cdn.example/v.mp4" << false;
        // The academy's address is only the beginning of this host name. Comparing by prefix would
        // hand the token to a stranger.
        QTest::newRow("look-alike host") << a << "t1"
                                         << "https://academy.example.evil.test/v.mp4" << false;
        QTest::newRow("signed out") << a << ""
                                    << "https://academy.example/v.mp4" << false;
        QTest::newRow("not a URL") << a << "t1"
                                   << "::not a url" << false;
        QTest::newRow("loopback with port") << "http://127.0.0.1:8080"
                                            << "t1"
                                            << "http://127.0.0.1:8080/v" << true;
        QTest::newRow("http default port") << "http://localhost"
                                           << "t1"
                                           << "http://localhost:80/v" << true;
    }
    void mediaHeaders()
    {
        QFETCH(QString, academy);
        QFETCH(QString, token);
        QFETCH(QString, url);
        QFETCH(bool, authorized);
        kp::test::NetFixture f;
        f.signIn(token);
        kp::RuntimeSettings settings;
        // An empty return value means the address was accepted; the parsed form is written into
        // the settings through the second argument.
        QVERIFY(kp::RuntimeSettings::checkAcademy(academy, &settings.academy).isEmpty());
        settings.appKey = QStringLiteral("k");
        // Each row needs its own academy address, so a separate client is built on the fixture's
        // storage. No request is sent: mediaHeaders answers directly from the settings and the
        // stored token.
        ApiClient client(settings, f.storage.get());
        const auto headers = client.mediaHeaders(url);
        // The whole map is compared, so any extra header, such as the application key, would also
        // fail the row.
        if (authorized)
            QCOMPARE(headers, (QMap<QString, QString>{{"Authorization", "Bearer " + token}}));
        else
            QVERIFY(headers.isEmpty());
    }

    // ---- downloads -----------------------------------------------------

    void downloadWritesFileWithProgress()
    {
        kp::test::NetFixture f;
        f.signIn(QStringLiteral("tok"));
        QByteArray payload(300 * 1024, 'x');
        // Marks the start of each KiB with a letter from a cycle of 26, so missing or misplaced
        // pieces change the content and not just the length.
        for (int i = 0; i < payload.size(); i += 1024)
            payload[i] = char('a' + (i / 1024) % 26);
        f.server->on("GET", "/api/v1/lessons/1/file", Reply::text(payload, 200, "application/pdf"));
        QTemporaryDir dir;
        // The lessons folder does not exist yet, so the download has to create it.
        const QString target = dir.filePath(QStringLiteral("lessons/1.pdf"));
        // Starting values no finished download can leave behind: -1 lets a first report of 0 bytes
        // pass the order check, and -2 differs from the -1 that Qt uses for an unknown size.
        qint64 last = -1, total = -2;
        int calls = 0;
        await(f.client->download("/lessons/1/file", target, [&](qint64 received, qint64 size) {
            QVERIFY(received >= last);
            last = received;
            total = size;
            ++calls;
        }));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), payload);
        QVERIFY(calls > 0);
        QCOMPARE(last, qint64(payload.size()));
        QCOMPARE(total, qint64(payload.size()));
        QCOMPARE(f.server->requests().value(0).header("Authorization"), QByteArray("Bearer tok"));
    }

    void downloadFailuresLeaveNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("404") << "404";
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("cancelled before start") << "precancel";
    }
    void downloadFailuresLeaveNoFile()
    {
        QFETCH(QString, kind);
        kp::test::NetFixture f;
        f.server->on("GET", "/api/v1/missing", Reply::json({{"message", "gone"}}, 404));
        f.server->on("GET", "/api/v1/stalls", Reply::text(QByteArray(4096, 'y'), 200).stalled());
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("out.bin"));
        kp::CancelToken token;
        if (kind == QLatin1String("404")) {
            const auto e = awaitFailure<ApiException>(f.client->download("/missing", target));
            QCOMPARE(e.message(), QStringLiteral("Request failed"));
            QCOMPARE(e.statusCode(), std::optional<int>(404));
        } else {
            // The token is cancelled before the download is even called, so the client must look
            // at its state and not only wait for a later signal.
            if (kind == QLatin1String("precancel"))
                token.cancel();
            else // part of the body is in, the rest never comes
                QTimer::singleShot(300ms, this, [&token] { token.cancel(); });
            const auto e = awaitFailure<ApiException>(f.client->download("/stalls", target, {}, token));
            // A cancelled download ends in the general network message. The text also shows that a
            // time limit was not what stopped it.
            QCOMPARE(e.message(), QStringLiteral("Network error"));
        }
        // Holds for the cancelled row as well, where 4096 bytes or fewer may already have arrived:
        // a partial file must not remain under the target name.
        QVERIFY(!QFile::exists(target));
    }

    // What a download may be told: its own receive limit, whether redirects
    // are followed, which statuses count, and headers of its own.
    void downloadOptions_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("options"); // follow, below400, header, patient, hasty
        QTest::addColumn<QString>("outcome"); // the file's text, or "!" and the failure's message
        QTest::addColumn<int>("requests");

        QTest::newRow("2xx by default") << "/file"
                                        << ""
                                        << "body" << 1;
        QTest::newRow("a redirect fails by default") << "/moved"
                                                     << ""
                                                     << "!Request failed" << 1;
        // With 302 accepted as a good status and following switched off, the redirect's own text
        // is what gets saved.
        QTest::newRow("a redirect saved when below 400 counts") << "/moved"
                                                                << "below400"
                                                                << "moved here" << 1;
        QTest::newRow("a redirect followed") << "/moved"
                                             << "follow"
                                             << "body" << 2;
        QTest::newRow("404 fails under below 400") << "/missing"
                                                   << "below400"
                                                   << "!Request failed" << 1;
        QTest::newRow("a header of its own") << "/file"
                                             << "header"
                                             << "body" << 1;
        QTest::newRow("the client's short limit") << "/late"
                                                  << ""
                                                  << "!The server took too long to respond." << 1;
        QTest::newRow("a longer limit of its own") << "/late"
                                                   << "patient"
                                                   << "late body" << 1;
        // The client allows 30 s here and the download only 300 ms, against a delay of 800 ms. The
        // download's own limit must win in this direction too.
        QTest::newRow("a shorter limit of its own") << "/late"
                                                    << "hasty,client-patient"
                                                    << "!The server took too long to respond." << 1;
    }
    void downloadOptions()
    {
        QFETCH(QString, path);
        QFETCH(QString, options);
        QFETCH(QString, outcome);
        QFETCH(int, requests);
        kp::test::NetFixture f;
        f.signIn(QStringLiteral("tok"));
        f.server->on("GET", "/api/v1/file", Reply::text("body", 200, "application/pdf"));
        // The relative address resolves against /api/v1/moved, so it leads to /api/v1/file on the
        // same server.
        f.server->on("GET", "/api/v1/moved", Reply::text("moved here", 302).withHeader("Location", "file"));
        f.server->on("GET", "/api/v1/missing", Reply::json({{"message", "gone"}}, 404));
        f.server->on("GET", "/api/v1/late", Reply::text("late body", 200).after(800ms));
        f.client->setTimeouts(20s, options.contains(QLatin1String("client-patient")) ? 30s : 300ms);
        kp::DownloadOptions extra;
        extra.followRedirects = options.contains(QLatin1String("follow"));
        if (options.contains(QLatin1String("below400")))
            extra.acceptStatus = [](int status) { return status < 400; };
        if (options.contains(QLatin1String("header")))
            extra.headers.append(qMakePair(QByteArray("X-Extra"), QByteArray("yes")));
        // The options are matched as substrings, and "client-patient" contains "patient". Without
        // the second condition the row with the short limit would be given 20 s here.
        if (options.contains(QLatin1String("patient")) && !options.contains(QLatin1String("client-patient")))
            extra.receiveTimeout = 20s;
        if (options.contains(QLatin1String("hasty")))
            extra.receiveTimeout = 300ms;
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("out.bin"));

        if (outcome.startsWith(QLatin1Char('!'))) {
            // The two empty arguments are the progress callback and the cancel token, which these
            // rows do not use.
            const auto e = awaitFailure<ApiException>(f.client->download(path, target, {}, {}, extra));
            QCOMPARE(e.message(), outcome.mid(1));
            QVERIFY(!QFile::exists(target));
        } else {
            await(f.client->download(path, target, {}, {}, extra));
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(file.readAll()), outcome);
        }
        QCOMPARE(f.server->requests().size(), requests);
        for (const auto &request : f.server->requests()) {
            // A followed redirect makes a second request to the same server, and the token must be
            // on that one as well.
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok"));
            QCOMPARE(request.header("X-Extra"), options.contains(QLatin1String("header")) ? "yes" : QByteArray());
        }
    }

    // ---- ApiException --------------------------------------------------

    void firstErrorAndPredicates_data()
    {
        QTest::addColumn<QByteArray>("errors"); // empty: none
        QTest::addColumn<QByteArray>("body");   // empty: none
        QTest::addColumn<QString>("firstError");
        QTest::addColumn<QString>("flags"); // r: revoked, s: suspended, k: app key

        QTest::newRow("list of two texts")
            << QByteArray(R"({"email": ["A", "B"], "name": ["C"]})") << QByteArray() << "A"
            << "";
        // Only the first field is looked at. Its list is empty, so the result is the message and
        // not "C" from the next field.
        QTest::newRow("empty list") << QByteArray(R"({"email": [], "name": ["C"]})") << QByteArray() << "msg"
                                    << "";
        QTest::newRow("a text") << QByteArray(R"({"email": "Taken"})") << QByteArray() << "Taken"
                                << "";
        // A bare number is not taken as an error text, but a number inside a list is, in its
        // written form, as the next row shows.
        QTest::newRow("a number") << QByteArray(R"({"n": 3})") << QByteArray() << "msg"
                                  << "";
        QTest::newRow("number in a list") << QByteArray(R"({"n": [3.0]})") << QByteArray() << "3.0"
                                          << "";
        QTest::newRow("empty errors") << QByteArray("{}") << QByteArray() << "msg"
                                      << "";
        QTest::newRow("revoked in errors")
            << QByteArray() << QByteArray(R"({"errors": {"code": "session_revoked"}})") << "msg"
            << "r";
        QTest::newRow("suspended in body")
            << QByteArray() << QByteArray(R"({"code": "account_suspended", "errors": {"x": 1}})") << "msg"
            << "s";
        // A code that is not text is passed over, and the one at the top of the body is used
        // instead.
        QTest::newRow("number code in errors, text in body")
            << QByteArray() << QByteArray(R"({"code": "session_revoked", "errors": {"code": 5}})") << "msg"
            << "r";
        // With a text code in both places the inner one decides, and only one predicate becomes
        // true.
        QTest::newRow("errors code wins over body code")
            << QByteArray() << QByteArray(R"({"code": "account_suspended", "errors": {"code": "app_key_invalid"}})")
            << "msg"
            << "k";
        // The predicates read the body alone. A code found only in the errors value is still
        // returned by firstError() but sets no flag.
        QTest::newRow("code only in the errors field")
            << QByteArray(R"({"code": "app_key_invalid"})") << QByteArray(R"({"message": "Invalid application key"})")
            << "app_key_invalid"
            << "";
        QTest::newRow("a field named code comes first")
            << QByteArray(R"({"code": ["The coupon has expired."], "email": ["Taken"]})") << QByteArray()
            << "The coupon has expired."
            << "";
        QTest::newRow("body not an object") << QByteArray() << QByteArray(R"("session_revoked")") << "msg"
                                            << "";
    }
    void firstErrorAndPredicates()
    {
        QFETCH(QByteArray, errors);
        QFETCH(QByteArray, body);
        QFETCH(QString, firstError);
        QFETCH(QString, flags);
        // The status stays at 400 in every row, so the predicates cannot be relying on a 401.
        const ApiException e(QStringLiteral("msg"), 400,
                             errors.isEmpty() ? std::nullopt : std::optional<Json>(parse(errors)),
                             body.isEmpty() ? std::nullopt : std::optional<Json>(parse(body)));
        QCOMPARE(e.firstError(), firstError);
        QCOMPARE(e.isSessionRevoked(), flags.contains('r'));
        QCOMPARE(e.isAccountSuspended(), flags.contains('s'));
        QCOMPARE(e.isAppKeyInvalid(), flags.contains('k'));
    }

    void appKeyRuleLeavesPredicateFalse()
    {
        kp::test::NetFixture f;
        f.server->on("GET", "/api/v1/config", Reply::json({{"message", "Invalid application key"}}, 401));
        const auto e = awaitFailure<ApiException>(f.client->get("/config"));
        QVERIFY(!e.isAppKeyInvalid()); // the code is added to errors, not to the body
        QCOMPARE(e.errors()->dump(), std::string(R"({"code":"app_key_invalid"})"));
        // The first value of the errors, in order, even the added code.
        QCOMPARE(e.firstError(), QStringLiteral("app_key_invalid"));
    }

    // ---- the client's end ---------------------------------------------

    void requestsOutEndWithTheClient_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no answer yet") << "get";
        QTest::newRow("half a body") << "stalled";
        QTest::newRow("download") << "download";
    }
    // A reply the client drops unfinished must still wake its awaiter, or the
    // coroutine stays suspended for good and its frame is never freed.
    void requestsOutEndWithTheClient()
    {
        QFETCH(QString, kind);
        kp::test::NetFixture f;
        // Far longer than the test runs, so only the end of the client can finish this request.
        f.server->on("GET", "/api/v1/slow", Reply::ok(1).after(20s));
        f.server->on("GET", "/api/v1/stalls", Reply::text(QByteArray(4096, 'y'), 200).stalled());
        QTemporaryDir dir;
        // A plain pointer, so the coroutine does not go through the fixture's owning pointer,
        // which is cleared below.
        ApiClient *client = f.client.get();
        bool unwound = false;
        std::optional<QString> failure;
        const auto waiting = [&]() -> QCoro::Task<> {
            // The guard runs when the coroutine's locals are destroyed, so the flag shows that the
            // body was really left and not just that the exception was seen.
            const auto done = qScopeGuard([&] { unwound = true; });
            try {
                if (kind == QLatin1String("download"))
                    co_await client->download("/stalls", dir.filePath(QStringLiteral("out.bin")));
                else if (kind == QLatin1String("stalled"))
                    co_await client->get("/stalls");
                else
                    co_await client->get("/slow");
            } catch (const ApiException &e) {
                failure = e.message();
            }
        };
        QCoro::Task<> task = waiting();
        // The request must have reached the server first. Otherwise the client could be destroyed
        // before anything was under way, and the case under test would not occur.
        QVERIFY(QTest::qWaitFor([&] { return f.server->requests().size() == 1; }));
        // The awaiting coroutine has to be resumed during this call: the checks below run without
        // returning to the event loop, so a wake-up queued for later would come too late.
        f.client.reset();
        QVERIFY(unwound);
        QCOMPARE(failure, std::optional<QString>(QStringLiteral("Network error")));
        QVERIFY(task.isReady());
    }

    void initRunsOnce()
    {
        kp::test::NetFixture f;
        // The fixture hands over a client that is already initialised, so a further call is a
        // programming error and throws a logic_error, not an ApiException.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, f.client->init());
    }
};

// Runs the tests under a QCoreApplication: there is an event loop for sockets and timers but no
// need for a display. The moc include after it is required because the Q_OBJECT class is defined
// in a source file.
QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_api_client.moc"
