// The notifications screen's controller over the fake academy: where opening
// one leads, the read state and the bell's counter, a refused delete or read
// put back, and paging that stops at the last page.
#include "forums_fixture.h"

#include <QtTest>

using namespace forums_test;

namespace {

// Ids come out in the controller's own order, so comparing them checks positions as well as
// membership.
QStringList idsOf(const kp::NotificationsController *c)
{
    QStringList out;
    for (const auto &n : c->notifications())
        out << n.id;
    return out;
}

// Flags line up with the rows by position. For threeRows() freshly loaded this gives {false, true,
// false}.
QList<bool> readOf(const kp::NotificationsController *c)
{
    QList<bool> out;
    for (const auto &n : c->notifications())
        out << n.isRead();
    return out;
}

// Three rows: two unread, one read.
Json threeRows()
{
    // The tests lean on this order. "b" is the read one and sits in the middle, so a row put back
    // at either end would show up as a wrong order.
    return Json::array({notificationJson("a", "enrollment", false), notificationJson("b", "fee", true),
                        notificationJson("c", "live_class", false)});
}

} // namespace

// Qt Test runs the private slots and feeds each one from the _data slot of the same name, once per
// row. The tests that send requests build their own Fixture, so request counts start again with
// every run.
class TestNotificationsController : public QObject {
    Q_OBJECT
private slots:
    void opensItsTarget_data();
    void opensItsTarget();
    void openingAReadOneSendsNothing();
    void refusedReadPutsUnreadBack();
    void refusedDeletePutsTheRowBack();
    void deletingUnreadRefreshesTheBell_data();
    void deletingUnreadRefreshesTheBell();
    void counterFollowsAfterTheScreenClosed();
    void readAll();
    void refusedReadAllChangesNothing();
    void pagesUntilTheLast();
    void icons_data();
    void icons();
};

// Where a row leads, first match wins; every unread row becomes read.
void TestNotificationsController::opensItsTarget_data()
{
    // Both columns hold raw JSON text because a row must be able to say null, which a plain string
    // column could not tell from an empty string.
    QTest::addColumn<QByteArray>("target"); // JSON
    QTest::addColumn<QByteArray>("url");    // JSON
    QTest::addColumn<QString>("route");     // the route on top afterwards
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("opened"); // what the launcher opened
    const QString here = QStringLiteral("/notifications");
    QTest::newRow("result") << QByteArray(R"({"screen":"result","id":41})") << QByteArray("null")
                            << "/my-results/detail" << QVariant(qint64(41)) << "";
    // With both present the target wins. The empty last column also checks that the url is not
    // opened as well.
    QTest::newRow("result with a url too")
        << QByteArray(R"({"screen":"result","id":41})") << QByteArray(R"("https://academy.example/results/41")")
        << "/my-results/detail" << QVariant(qint64(41)) << "";
    QTest::newRow("conversation") << QByteArray(R"({"screen":"conversation","id":9})") << QByteArray("null")
                                  << "/conversation" << QVariant(qint64(9)) << "";
    // The screen is a known one, but with a null id there is nothing to route to, so the url is
    // used and the route stays where it was.
    QTest::newRow("result without id: the url")
        << QByteArray(R"({"screen":"result","id":null})") << QByteArray(R"("https://academy.example/r")") << here
        << QVariant() << "https://academy.example/r";
    QTest::newRow("unknown screen: the url")
        << QByteArray(R"({"screen":"invoice","id":3})") << QByteArray(R"("https://academy.example/invoice/3")") << here
        << QVariant() << "https://academy.example/invoice/3";
    QTest::newRow("no target: the url") << QByteArray("null") << QByteArray(R"("https://academy.example/")") << here
                                        << QVariant() << "https://academy.example/";
    QTest::newRow("neither: only read") << QByteArray("null") << QByteArray(R"("")") << here << QVariant() << "";
    // The scheme is neither routed nor opened: the launcher's list stays empty and the row is
    // still marked read.
    QTest::newRow("a link that is not a web page")
        << QByteArray("null") << QByteArray(R"("file:///etc/passwd")") << here << QVariant() << "";
}

void TestNotificationsController::opensItsTarget()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, url);
    QFETCH(QString, route);
    QFETCH(QVariant, argument);
    QFETCH(QString, opened);
    // 4 is the unread count the server will report. The wait near the end looks for it as proof
    // that the counter was renewed.
    Fixture f(4);
    const Json row = notificationJson("n1", "result_published", false, Json::parse(target), Json::parse(url));
    f.server().on("GET", "/api/v1/notifications", Reply::ok(notificationsPage(Json::array({row}), 1, 1)));
    f.server().on("POST", "/api/v1/notifications/n1/read", Reply::ok(nullptr));
    auto *c = f.open<kp::NotificationsController>("/notifications");
    f.watch(c->notificationsModel());
    // open() looks the row up by id, so the list has to be loaded before it is called.
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(readOf(c), QList<bool>({false}));

    // No event loop runs between this call and the next two checks, so they see what open() did by
    // itself, without any answer from the server.
    c->open(QStringLiteral("n1"));
    QCOMPARE(readOf(c), QList<bool>({true})); // at once, before the server answers
    QCOMPARE(f.router->currentPath(), route);
    // An invalid argument marks the rows that stay on the list; there is no detail screen whose
    // argument could be compared.
    if (argument.isValid()) {
        QCOMPARE(f.router->currentArguments(), argument);
        // Comparing QVariants converts between number types, so an int 41 would equal a qint64 41.
        // The type is checked apart from the value for that reason.
        QCOMPARE(f.router->currentArguments().metaType(), QMetaType::fromType<qint64>());
    }
    QCOMPARE(f.launcher->opened, opened.isEmpty() ? QStringList() : QStringList{opened});
    if (url.contains("file:")) // refused by the launcher's rules: said so
        QCOMPARE(f.overlays->toastText(), QStringLiteral("Could not open your browser"));
    else
        QVERIFY(!f.overlays->isToastVisible());
    // The read goes out and the bell's counter follows the server's.
    QVERIFY(Fixture::waitFor([&] { return f.auth->unreadNotifications() == 4; }));
    // By now the counter has moved, which happens after the read is answered, so a single POST is
    // the whole exchange for this row.
    QCOMPARE(f.count("POST", "/api/v1/notifications/n1/read"), 1);
}

void TestNotificationsController::openingAReadOneSendsNothing()
{
    Fixture f;
    const Json row = notificationJson("n2", "fee", true, nullptr, "https://academy.example/fees");
    f.server().on("GET", "/api/v1/notifications", Reply::ok(notificationsPage(Json::array({row}), 1, 1)));
    auto *c = f.open<kp::NotificationsController>("/notifications");
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    // Set up before open(), so that waitForAll() below covers whatever open() might send. A count
    // of zero means little while a request could still be on its way.
    kp::test::RepliesSeen replies(f.client, &f.server());
    c->open(QStringLiteral("n2"));
    // Being read already stops only the read request; the link is followed as for an unread row.
    QCOMPARE(f.launcher->opened, QStringList{"https://academy.example/fees"});
    QVERIFY(replies.waitForAll());
    QCOMPARE(f.count("POST", "/api/v1/notifications/n2/read"), 0);
    // The bootstrap request is what renews the bell's counter. With no read sent there is nothing
    // to renew.
    QCOMPARE(f.count("GET", "/api/v1/me/bootstrap"), 0);
}

// The row turns read at once; the server refuses, and the row is unread
// again, as it still is on the server. Nothing is said about it.
void TestNotificationsController::refusedReadPutsUnreadBack()
{
    Fixture f;
    f.server().on("GET", "/api/v1/notifications", Reply::ok(notificationsPage(threeRows(), 1, 1)));
    f.server().on("POST", "/api/v1/notifications/c/read", refused("Try again later.", 503));
    auto *c = f.open<kp::NotificationsController>("/notifications");
    f.watch(c->notificationsModel());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    kp::test::RepliesSeen replies(f.client);
    c->open(QStringLiteral("c"));
    // Only "c" changes, from {false, true, false} to {false, true, true}; "a" stays unread.
    QCOMPARE(readOf(c), QList<bool>({false, true, true}));
    // One reply is enough to wait for: the refusal of the read is the only answer due after the
    // list has loaded.
    QVERIFY(replies.waitFor(1));
    QCOMPARE(readOf(c), QList<bool>({false, true, false}));
    // The refused read changed nothing on the server, so the count is not asked for again.
    QCOMPARE(f.count("GET", "/api/v1/me/bootstrap"), 0);
    QVERIFY(!f.overlays->isToastVisible());
}

void TestNotificationsController::refusedDeletePutsTheRowBack()
{
    Fixture f;
    f.server().on("GET", "/api/v1/notifications", Reply::ok(notificationsPage(threeRows(), 1, 1)));
    // The delay keeps the refusal away for a while, leaving a clear gap between the row's removal
    // and its return.
    f.server().on("DELETE", "/api/v1/notifications/b",
                  refused("This notification cannot be deleted.").after(std::chrono::milliseconds(100)));
    auto *c = f.open<kp::NotificationsController>("/notifications");
    f.watch(c->notificationsModel());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    // remove() is not awaited here, unlike removeNotification() further down, because the list has
    // to be looked at while the request is still running.
    c->remove(QStringLiteral("b"));
    QCOMPARE(idsOf(c), QStringList({"a", "c"})); // gone at once
    QVERIFY(Fixture::waitFor([&] { return f.overlays->isToastVisible(); }));
    QCOMPARE(idsOf(c), QStringList({"a", "b", "c"})); // back where it was
    QCOMPARE(f.overlays->toastText(), QStringLiteral("This notification cannot be deleted."));
    QVERIFY(f.overlays->isToastError());
    // The row returns with its old read flag: "b" was read before and is read again.
    QCOMPARE(readOf(c), QList<bool>({false, true, false}));
}

// The bell counts unread notifications: deleting an unread one renews the
// count from the server; deleting a read one leaves it.
void TestNotificationsController::deletingUnreadRefreshesTheBell_data()
{
    QTest::addColumn<QString>("id");
    // How many bootstrap requests the deletion should cause; the test also uses it to pick its
    // branch, zero meaning that no refresh is expected.
    QTest::addColumn<int>("bootstraps");
    QTest::newRow("unread") << "a" << 1;
    QTest::newRow("read") << "b" << 0;
}

void TestNotificationsController::deletingUnreadRefreshesTheBell()
{
    QFETCH(QString, id);
    QFETCH(int, bootstraps);
    // The server would report 1 while the counter stands at 0, so a refresh shows as a change from
    // 0 to 1. Had both been equal, the counter could not tell whether one took place.
    Fixture f(1);
    f.server().on("GET", "/api/v1/notifications", Reply::ok(notificationsPage(threeRows(), 1, 1)));
    // The wildcard serves both rows' ids; the count below still checks the exact path of the
    // deleted one.
    f.server().on("DELETE", "/api/v1/notifications/*", Reply::ok(nullptr));
    auto *c = f.open<kp::NotificationsController>("/notifications");
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    kp::test::await(c->removeNotification(id));
    QCOMPARE(f.count("DELETE", qPrintable(QStringLiteral("/api/v1/notifications/") + id)), 1);
    QCOMPARE(c->notifications().size(), 2);
    QVERIFY(!f.overlays->isToastVisible());
    if (bootstraps) {
        QVERIFY(Fixture::waitFor([&] { return f.auth->unreadNotifications() == 1; }));
    } else {
        // The refresh would have started with the deletion's answer: a
        // reload after it, answered, leaves no room for one on its way.
        kp::test::RepliesSeen replies(f.client, &f.server());
        kp::test::await(c->load());
        QVERIFY(replies.waitForAll());
        // Still the starting value and not the 1 the server would give, so no refresh has come
        // through.
        QCOMPARE(f.auth->unreadNotifications(), 0);
    }
    // Compared last, after each branch has waited in its own way, so that a late request would be
    // counted too.
    QCOMPARE(f.count("GET", "/api/v1/me/bootstrap"), bootstraps);
}

// Opened, then left before the server answered the read: the bell still
// follows.
void TestNotificationsController::counterFollowsAfterTheScreenClosed()
{
    Fixture f(2);
    f.server().on("GET", "/api/v1/notifications", Reply::ok(notificationsPage(threeRows(), 1, 1)));
    // The 150 ms delay makes sure back() below runs before the answer arrives; an instant answer
    // could renew the counter while the screen was still open.
    f.server().on("POST", "/api/v1/notifications/a/read", Reply::ok(nullptr).after(std::chrono::milliseconds(150)));
    auto *c = f.open<kp::NotificationsController>("/notifications");
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    c->open(QStringLiteral("a"));
    // The controller is not used after this, as its screen has been left. The rest is checked
    // through the auth object, which outlives the screen.
    f.router->back();
    QVERIFY(Fixture::waitFor([&] { return f.auth->unreadNotifications() == 2; }));
    QCOMPARE(f.count("GET", "/api/v1/me/bootstrap"), 1);
}

void TestNotificationsController::readAll()
{
    // The server reports 0 and the counter starts at 0, so its value cannot show a refresh. This
    // test counts bootstrap requests instead.
    Fixture f(0);
    f.server().on("GET", "/api/v1/notifications", Reply::ok(notificationsPage(threeRows(), 1, 1)));
    f.server().on("POST", "/api/v1/notifications/read-all", Reply::ok(nullptr));
    auto *c = f.open<kp::NotificationsController>("/notifications");
    f.watch(c->notificationsModel());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    kp::test::await(c->readAll());
    QCOMPARE(readOf(c), QList<bool>({true, true, true}));
    // The refresh is a separate request that readAll() need not have waited for, so it is polled
    // for and not compared right away.
    QVERIFY(Fixture::waitFor([&] { return f.count("GET", "/api/v1/me/bootstrap") == 1; }));

    // Everything read already: it still asks, and the counter is renewed.
    kp::test::await(c->readAll());
    QCOMPARE(f.count("POST", "/api/v1/notifications/read-all"), 2);
    QVERIFY(Fixture::waitFor([&] { return f.count("GET", "/api/v1/me/bootstrap") == 2; }));
}

void TestNotificationsController::refusedReadAllChangesNothing()
{
    Fixture f;
    f.server().on("GET", "/api/v1/notifications", Reply::ok(notificationsPage(threeRows(), 1, 1)));
    f.server().on("POST", "/api/v1/notifications/read-all", refused("Please try again in a minute."));
    auto *c = f.open<kp::NotificationsController>("/notifications");
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    // The answer is in when this returns, so the flags below are the final ones: "b" stays the
    // only read row.
    kp::test::await(c->readAll());
    QCOMPARE(readOf(c), QList<bool>({false, true, false}));
    // Unlike a refused read of a single row, which passes silently, this refusal shows the
    // server's message as an error.
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Please try again in a minute."));
    QVERIFY(f.overlays->isToastError());
    QCOMPARE(f.count("GET", "/api/v1/me/bootstrap"), 0);
}

void TestNotificationsController::pagesUntilTheLast()
{
    Fixture f;
    // One handler answers every page, building ids from the page asked for: page 2 gives "p2-0"
    // and "p2-1". Page 2 is held for 100 ms so the second nextPage() surely finds it still
    // loading.
    f.server().on("GET", "/api/v1/notifications", [](const Request &r) {
        const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
        Json rows = Json::array();
        for (int i = 0; i < 2; ++i)
            rows.push_back(notificationJson("p" + std::to_string(page) + "-" + std::to_string(i), "membership", true));
        return Reply::ok(notificationsPage(rows, page, 2)).after(std::chrono::milliseconds(page == 2 ? 100 : 0));
    });
    auto *c = f.open<kp::NotificationsController>("/notifications");
    f.watch(c->notificationsModel());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    c->nextPage();
    c->nextPage(); // while the next page is loading: nothing more
    QVERIFY(c->isLoadingMore());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoadingMore(); }));
    // The second page is appended to the first. Had the repeated nextPage() sent its own request,
    // rows of page 2 could appear twice.
    QCOMPARE(idsOf(c), QStringList({"p1-0", "p1-1", "p2-0", "p2-1"}));
    kp::test::RepliesSeen replies(f.client, &f.server());
    // Both ways of asking for more are tried after the last page, the plain call and the awaited
    // one.
    c->nextPage();
    kp::test::await(c->loadMore());
    QVERIFY(!c->isLoadingMore());
    QVERIFY(replies.waitForAll());
    // One request for page 1 and one for page 2; the calls past the end added none.
    QCOMPARE(f.count("GET", "/api/v1/notifications"), 2);
}

// Several types share an icon: graded work and results use the assignment's, and the three fee
// types use one. The last two rows check the fallback, for a type without an icon of its own and
// for an empty one.
void TestNotificationsController::icons_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("icon");
    QTest::newRow("enrollment") << "enrollment"
                                << "school";
    QTest::newRow("assignment") << "assignment"
                                << "assignment_turned_in";
    QTest::newRow("assignment_graded") << "assignment_graded"
                                       << "assignment_turned_in";
    QTest::newRow("result_published") << "result_published"
                                      << "assignment_turned_in";
    QTest::newRow("live_class") << "live_class"
                                << "videocam";
    QTest::newRow("course_status") << "course_status"
                                   << "verified";
    QTest::newRow("membership") << "membership"
                                << "diamond";
    QTest::newRow("fee") << "fee"
                         << "receipt_long";
    QTest::newRow("fee_invoice") << "fee_invoice"
                                 << "receipt_long";
    QTest::newRow("fee_payment") << "fee_payment"
                                 << "receipt_long";
    QTest::newRow("other") << "badge_earned"
                           << "notifications_none";
    QTest::newRow("empty") << ""
                           << "notifications_none";
}

void TestNotificationsController::icons()
{
    QFETCH(QString, type);
    QFETCH(QString, icon);
    // iconFor() is static and depends on the type alone, so no fixture or server is needed.
    QCOMPARE(kp::NotificationsController::iconFor(type), icon);
}

// The generated moc code has to be included after this because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_MAIN(TestNotificationsController)
#include "tst_notifications_controller.moc"
