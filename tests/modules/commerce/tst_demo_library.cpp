// The demo academy's library through the real store repository: every kind
// of digital item and every delivery state, downloads counted down to a
// refusal, and links a browser opens without the session.
#include "core/network/api_exception.h"
#include "data/repositories/auth_repository.h"
#include "data/repositories/store_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/service_registry.h"
#include "support/demo_session.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

using kp::ApiException;
using kp::test::await;
using kp::test::awaitFailure;

namespace {

// Uses a network manager of its own, so nothing set on the session's client goes with the request.
// An empty result stands for a ten-second timeout or any network error, HTTP error statuses
// included. The reply is declared after the manager and so is destroyed before it.
QByteArray fetchWithoutSession(const QString &url)
{
    QNetworkAccessManager net;
    std::unique_ptr<QNetworkReply> reply(net.get(QNetworkRequest(QUrl(url))));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000) || reply->error() != QNetworkReply::NoError)
        return {};
    return reply->readAll();
}

// The result points into the caller's list and is valid only while that list lives unchanged.
// Items without a product are skipped, the first match wins, and no match gives null.
const kp::LibraryItem *withTitle(const QList<kp::LibraryItem> &items, const QString &title)
{
    for (const kp::LibraryItem &i : items)
        if (i.product && i.product->title == title)
            return &i;
    return nullptr;
}

} // namespace

class TestDemoLibrary : public QObject {
    Q_OBJECT
    std::unique_ptr<kp::test::DemoSession> s;
    kp::StoreRepository store;

private slots:
    void init()
    {
        // The session has to exist before the login, because the token is then put on its client.
        s = std::make_unique<kp::test::DemoSession>();
        const kp::SignInResult signedIn = await(kp::AuthRepository().login("demo@kavimplus.app", "demo1234"));
        s->net->signIn(signedIn.token);
    }
    void cleanup() { s.reset(); }

    void everyKindOfItem()
    {
        const QList<kp::LibraryItem> items = await(store.library());
        QSet<QString> digital, deliveries;
        for (const kp::LibraryItem &i : items) {
            if (i.product && i.product->isPhysical) {
                deliveries << i.fulfillmentStatus.value_or(QStringLiteral("none"));
                continue;
            }
            // The order of the branches decides the kind: a missing product comes first, and a
            // link wins over a file. An empty downloadsLeft never equals 0, so a file without a
            // limit passes the exhausted branch and is told apart by the last one.
            if (!i.product)
                digital << QStringLiteral("withdrawn") + (i.problem ? " with its reason" : "");
            else if (i.hasLink)
                digital << QStringLiteral("link");
            else if (i.hasFile && i.downloadsLeft == 0)
                digital << (i.canDownload ? "exhausted but allowed" : "exhausted");
            else if (i.hasFile)
                digital << (i.downloadsLeft ? "file with downloads left" : "file without a limit");
        }
        // Sets ignore order and repeats, but an unexpected kind, such as "exhausted but allowed",
        // fails the comparison.
        QCOMPARE(digital, (QSet<QString>{"withdrawn with its reason", "link", "exhausted", "file with downloads left",
                                         "file without a limit"}));
        QCOMPARE(deliveries, (QSet<QString>{"delivered", "shipped", "processing", "cancelled"}));
    }

    void downloadsCountDownToARefusal()
    {
        const QList<kp::LibraryItem> items = await(store.library());
        const kp::LibraryItem *guide = withTitle(items, QStringLiteral("الدليل العملي لضريبة القيمة المضافة"));
        QVERIFY(guide && guide->downloadsLeft == 3);
        const qint64 id = guide->id;
        // From 3 downloads the passes expect 2, 1 and 0 left; canDownload turns false on the last,
        // and the request after the loop gets 403.
        for (int left = 2; left >= 0; --left) {
            const QString url = await(store.download(id)).url;
            QVERIFY2(QUrl(url).host() == QStringLiteral("127.0.0.1"), qPrintable(url));
            QVERIFY(fetchWithoutSession(url).startsWith("%PDF"));
            // The first list is a snapshot, so the new count has to be fetched.
            const QList<kp::LibraryItem> now = await(store.library());
            const kp::LibraryItem *again = withTitle(now, guide->product->title);
            QCOMPARE(again->downloadsLeft, std::optional<int>(left));
            QCOMPARE(again->canDownload, left > 0);
        }
        const auto refused = awaitFailure<ApiException>(store.download(id));
        QCOMPARE(refused.statusCode().value_or(0), 403);
    }

    void linkOpensTheToolsPage()
    {
        const QList<kp::LibraryItem> items = await(store.library());
        for (const kp::LibraryItem &i : items) {
            if (!i.hasLink)
                continue;
            const QString url = await(store.download(i.id)).url;
            QVERIFY(fetchWithoutSession(url).contains("<table>"));
            // Without its query the same address must yield nothing.
            QVERIFY(fetchWithoutSession(QUrl(url).adjusted(QUrl::RemoveQuery).toString()).isEmpty()); // unsigned
            return;
        }
        // Reached only when no item has a link, so an empty library cannot pass.
        QFAIL("no link item");
    }
};

QTEST_MAIN(TestDemoLibrary)
#include "tst_demo_library.moc"
