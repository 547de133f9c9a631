// The search controller over the fake academy: when a search goes out and
// with what, replies that arrive out of order or after an edit, failures,
// and what a submit stores and opens. The debounce timer is fired by hand.
#include "search_fixture.h"

#include "core/storage/app_storage.h"
#include "framework/service_registry.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <chrono>

using namespace search;
using std::chrono::milliseconds;

namespace {

// The first course title, or "" when there is none.
QString firstCourse(kp::SearchController *c)
{
    return c->courses().isEmpty() ? QString() : c->courses().at(0).title;
}

} // namespace

class TestSearchController : public QObject {
    Q_OBJECT
private slots:
    // Only a text of two or more characters, trimmed, schedules a search;
    // the last edit's text is the one sent, trimmed.
    void editsScheduleOneSearch_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("sent"); // empty: nothing scheduled
        QTest::newRow("one letter") << QStringList{"v"} << "";
        QTest::newRow("spaces and a letter") << QStringList{"  v "} << "";
        QTest::newRow("two letters") << QStringList{"va"} << "va";
        QTest::newRow("typed fast") << QStringList{"v", "va", "vat", "vat "} << "vat";
        QTest::newRow("spaces around") << QStringList{"  vat  "} << "vat";
        QTest::newRow("cut back to one") << QStringList{"va", "v"} << "";
    }
    void editsScheduleOneSearch()
    {
        QFETCH(QStringList, edits);
        QFETCH(QString, sent);
        Fixture f;
        f.server().on("GET", "/api/v1/search",
                      [](const Request &r) { return Reply::ok(results(r.query.queryItemValue("q"))); });
        auto *c = f.open();
        QVERIFY(c);
        kp::test::RepliesSeen replies(f.client, &f.server());
        for (const QString &e : edits)
            c->onChanged(e);
        QCOMPARE(f.timer->isPending(), !sent.isEmpty());
        // Waiting from the edit on, not only once the request is out.
        QCOMPARE(c->isLoading(), !sent.isEmpty());
        if (sent.isEmpty()) {
            QVERIFY(f.queries().isEmpty());
            QCOMPARE(c->courses().count(), 0);
            return;
        }
        QCOMPARE(f.timer->interval, 350);
        QVERIFY(f.queries().isEmpty()); // nothing before the timer fires
        f.timer->fire();
        QVERIFY(c->isLoading());
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(f.queries(), QStringList{sent});
        QCOMPARE(firstCourse(c), QStringLiteral("Course ") + sent);
        QCOMPARE(c->instructors().at(0).name, QStringLiteral("Nora"));
        QCOMPARE(c->categories().at(0).slug, QStringLiteral("tax"));
    }

    // Two searches in flight whose replies come back in either order: the
    // newer query's results stay, and `loading` holds until they are in.
    void newerQueryWinsInEitherOrder_data()
    {
        QTest::addColumn<int>("olderDelay");
        QTest::addColumn<int>("newerDelay");
        QTest::newRow("older answers first") << 0 << 300;
        QTest::newRow("newer answers first") << 300 << 0;
    }
    void newerQueryWinsInEitherOrder()
    {
        QFETCH(int, olderDelay);
        QFETCH(int, newerDelay);
        Fixture f;
        f.server().on("GET", "/api/v1/search", [&](const Request &r) {
            const QString q = r.query.queryItemValue("q");
            return Reply::ok(results(q)).after(milliseconds(q == "vat" ? olderDelay : newerDelay));
        });
        auto *c = f.open();
        QAbstractItemModelTester tester(&c->courses());
        kp::test::RepliesSeen replies(f.client);
        QSignalSpy loading(c, &kp::SearchController::loadingChanged);
        c->onChanged("vat");
        f.timer->fire();
        c->onChanged("vat return");
        QVERIFY(c->isLoading()); // the edit does not end the wait
        f.timer->fire();
        QVERIFY(replies.waitFor(1));
        if (olderDelay < newerDelay) {
            // The older reply landed and was dropped: nothing shows yet, and
            // the screen stays on its shimmer instead of "Nothing found".
            QVERIFY(c->isLoading());
            QCOMPARE(c->courses().count(), 0);
        }
        QVERIFY(replies.waitFor(2));
        QCOMPARE(f.queries(), (QStringList{"vat", "vat return"}));
        QVERIFY(!c->isLoading());
        QCOMPARE(firstCourse(c), QStringLiteral("Course vat return"));
        // On once, off once: no flicker between the two searches.
        QCOMPARE(loading.count(), 2);
    }

    // The clear button (an empty edit) and a cut to one letter make the
    // search in flight stale: its reply does not bring results back.
    void emptyingTheFieldDropsTheSearchInFlight_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("clear button") << "";
        QTest::newRow("one letter left") << "v";
    }
    void emptyingTheFieldDropsTheSearchInFlight()
    {
        QFETCH(QString, edit);
        Fixture f;
        f.server().on("GET", "/api/v1/search", Reply::ok(results("vat")).after(milliseconds(200)));
        auto *c = f.open();
        kp::test::RepliesSeen replies(f.client);
        c->onChanged("vat");
        f.timer->fire();
        QVERIFY(c->isLoading());
        c->onChanged(edit);
        QVERIFY(!c->isLoading());
        QVERIFY(!f.timer->isPending());
        QVERIFY(replies.waitFor(1));
        QCOMPARE(c->courses().count(), 0);
        QCOMPARE(c->instructors().count(), 0);
        QVERIFY(!c->isLoading());
    }

    // A failed search says nothing and keeps the earlier results; a list
    // that does not read leaves itself and the later ones as they were.
    void failuresKeepEarlierResults_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("course"); // the first course afterwards
        QTest::newRow("server error") << 500 << QByteArray(R"({"success":false,"message":"Down"})") << "Course vat";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "Course vat";
        QTest::newRow("instructors unreadable")
            << 200
            << QByteArray(
                   R"({"success":true,"data":{"courses":[{"id":2,"title":"Zakat","slug":"z","price":{"amount":5,"currency":"SAR","formatted":"SAR 5"}}],)"
                   R"("instructors":[{"id":"nine","name":"X"}],"categories":[]}})")
            << "Zakat";
    }
    void failuresKeepEarlierResults()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, course);
        Fixture f;
        f.server().once("GET", "/api/v1/search", Reply::ok(results("vat")));
        f.server().once("GET", "/api/v1/search", Reply::text(body, status, "application/json"));
        auto *c = f.open();
        c->onChanged("vat");
        f.timer->fire();
        QTRY_VERIFY(!c->isLoading());
        c->onChanged("vat2");
        f.timer->fire();
        QVERIFY(c->isLoading());
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(f.queries().size(), 2);
        QCOMPARE(firstCourse(c), course);
        QCOMPARE(c->instructors().at(0).name, QStringLiteral("Nora"));
        QCOMPARE(c->categories().at(0).name, QStringLiteral("Tax"));
        QVERIFY(!f.overlays->isToastVisible());
    }

    // A submit stores the trimmed text first in the recent list and opens
    // the catalogue with it; the chips keep the list read at the start.
    void submitStoresAndOpensTheCatalogue_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("after"); // empty: nothing happens
        const QStringList eight{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"};
        QTest::newRow("trimmed") << QStringList{} << "  vat  " << QStringList{"vat"};
        QTest::newRow("moves to the front")
            << QStringList{"ifrs", "vat", "zakat"} << "vat" << QStringList{"vat", "ifrs", "zakat"};
        QTest::newRow("letter case differs") << QStringList{"VAT"} << "vat" << QStringList{"vat", "VAT"};
        QTest::newRow("a ninth pushes the oldest out")
            << eight << "b" << QStringList{"b", "a1", "a2", "a3", "a4", "a5", "a6", "a7"};
        QTest::newRow("blank") << QStringList{"vat"} << "   " << QStringList{};
    }
    void submitStoresAndOpensTheCatalogue()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, text);
        QFETCH(QStringList, after);
        Fixture f;
        for (auto it = stored.crbegin(); it != stored.crend(); ++it)
            kp::test::await(f.storage->addRecentSearch(*it));
        auto *c = f.open();
        QCOMPARE(c->recent(), stored);
        c->submit(text);
        if (after.isEmpty()) {
            QCOMPARE(f.router->currentPath(), QStringLiteral("/search"));
            QCOMPARE(f.storage->recentSearches(), stored);
            return;
        }
        QCOMPARE(f.router->currentPath(), QStringLiteral("/explore"));
        const QString term = text.trimmed();
        QCOMPARE(f.router->current().arguments.toMap(),
                 (QVariantMap{{"q", term}, {"title", QStringLiteral("\u201C%1\u201D").arg(term)}}));
        QTRY_COMPARE(f.storage->recentSearches(), after);
        QCOMPARE(c->recent(), stored);
    }

    // A submit while a search is in flight: its reply is dropped and the
    // flag is off when the user comes back from the catalogue.
    void submitDropsTheSearchInFlight()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/search", Reply::ok(results("vat")).after(milliseconds(200)));
        auto *c = f.open();
        kp::test::RepliesSeen replies(f.client);
        c->onChanged("vat");
        f.timer->fire();
        c->submit("vat");
        QVERIFY(!c->isLoading());
        QVERIFY(f.router->back());
        QVERIFY(replies.waitFor(1));
        QCOMPARE(c->courses().count(), 0);
        QVERIFY(!c->isLoading());
    }

    // Closing the screen with a search pending and one in flight: the timer
    // is stopped and the late reply touches nothing.
    void closingStopsEverything()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/search", Reply::ok(results("vat")).after(milliseconds(200)));
        QPointer<kp::SearchController> c = f.open();
        kp::test::RepliesSeen replies(f.client);
        c->onChanged("vat");
        f.timer->fire();
        c->onChanged("vat return");
        QVERIFY(f.timer->isPending());
        QVERIFY(f.router->back());
        QVERIFY(replies.waitFor(1));
        QTRY_VERIFY(c.isNull());
        QCOMPARE(f.queries(), QStringList{"vat"});
    }

    // Results open the catalogue on a category and an instructor's page by id.
    void resultsOpenTheirScreens()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/search", Reply::ok(results("vat")));
        auto *c = f.open();
        c->onChanged("vat");
        f.timer->fire();
        QTRY_VERIFY(!c->isLoading());
        c->openCategory(0);
        QCOMPARE(f.router->currentPath(), QStringLiteral("/explore"));
        QCOMPARE(f.router->current().arguments.toMap(), (QVariantMap{{"category", "tax"}, {"title", "Tax"}}));
        QVERIFY(f.router->back());
        c->openInstructor(0);
        QCOMPARE(f.router->currentPath(), QStringLiteral("/instructors/detail"));
        QCOMPARE(f.router->current().arguments, QVariant(qint64(9)));
    }
};

QTEST_MAIN(TestSearchController)
#include "tst_search_controller.moc"
