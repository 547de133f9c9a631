// A learner's private sessions: one action at a time under its key, the
// confirmation asked before a cancel, the payment hand-off (the key released
// when the payment screen goes, the list read again once this screen is
// current), and on screen the controls each booking and slot offers.
#include "services/session_fixture.h"
#include "support/screen_harness.h"

#include "data/models/commerce.h"
#include "framework/overlays.h"
#include "modules/community/bookings_controller.h"
#include "support/await.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QtTest>

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;
using Screen = kp::test::ScreenHarness;

namespace {

Json bookingJson(qint64 id, Json fields = Json::object())
{
    Json j{{"id", id},
           {"title", "Session " + std::to_string(id)},
           {"status", "awarded"},
           {"status_label", "Confirmed"},
           {"status_message", "Opens soon."},
           {"start_time", "2030-03-07T09:30:00Z"},
           {"end_time", "2030-03-07T10:30:00Z"},
           {"instructor", {{"id", 7}, {"name", "Nora"}}},
           {"student", {{"id", 5}, {"name", "Sara"}}}};
    j.update(fields);
    return j;
}

Json slotJson(qint64 id, const char *start, double price, bool reserved = false, qint64 instructor = 7)
{
    return Json{{"id", id},
                {"instructor", {{"id", instructor}, {"name", "Nora"}}},
                {"start_time", start},
                {"end_time", nullptr},
                {"price", price},
                {"currency", "USD"},
                {"is_reserved", reserved}};
}

Json overviewJson()
{
    return Json{
        {"bookings",
         Json::array({bookingJson(1, {{"can_cancel", true}}),
                      bookingJson(2, {{"requires_payment", true}, {"order_id", 41}, {"can_cancel", true}}),
                      bookingJson(3, {{"can_join", true}, {"can_complete", true}, {"status", "in_progress"}}),
                      bookingJson(4, {{"requires_payment", true}}),
                      bookingJson(6, {{"requires_payment", true}, {"order_id", 42}, {"student", {{"id", 9}}}})})},
        {"slots", Json::array({slotJson(11, "2030-03-07T09:30:00Z", 12.5), slotJson(12, "2020-01-01T09:00:00Z", 0),
                               slotJson(13, "2020-01-01T09:00:00Z", 0, true)})},
        {"is_student", true}};
}

struct Fixture : session::Fixture {
    explicit Fixture(qint64 userId = 5)
    {
        kp::test::await(storage->setToken(QStringLiteral("tok")));
        kp::test::await(storage->setUser(Json{{"id", userId}, {"name", "Sara"}, {"roles", Json::array({"student"})}}));
        addAuth();
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/bookings"), none, &kp::makeBookingsController);
        for (const char *name : {"/pay-order", "/payment-web", "/payment-result"})
            router->addRoute(QString::fromLatin1(name), none);
        server().on("GET", "/api/v1/bookings", Reply::ok(overviewJson()));
        server().on("GET", "/api/v1/orders/41",
                    Reply::ok(Json{{"id", 41}, {"order_no", "KP-41"}, {"payment_status", "pending"}}));
        server().on("POST", "/api/v1/bookings/*/cancel", Reply::ok(Json::object()));
        server().on("POST", "/api/v1/bookings/*/complete", Reply::ok(Json::object()));
    }
    kp::BookingsController *open(const QVariant &argument = {})
    {
        router->open(QStringLiteral("/bookings"), argument);
        auto *c = qobject_cast<kp::BookingsController *>(router->currentController());
        if (c)
            [&] { QVERIFY(waitFor([c] { return !c->isLoading(); })); }();
        return c;
    }
    static bool waitFor(const std::function<bool()> &done) { return QTest::qWaitFor(done, 10000); }
    int loads() { return int(server().requests("GET", QStringLiteral("/api/v1/bookings")).size()); }
    int posts(const QString &path) { return int(server().requests("POST", path).size()); }
    // The dialog on screen, answered with the button of that index (-1: dismissed).
    bool answerDialog(int button)
    {
        if (!waitFor([this] { return overlays->modal().value("kind") == QLatin1String("dialog"); }))
            return false;
        const int id = overlays->modal().value("id").toInt();
        if (button < 0)
            overlays->dismiss(id);
        else
            overlays->answerDialog(id, button);
        return true;
    }
    QSignalSpy answered{client->findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished};
    bool settled()
    {
        const bool done = waitFor([this] { return answered.count() >= int(server().requests().size()); });
        QCoreApplication::processEvents();
        return done;
    }
};

} // namespace

class TestBookings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    void instructorFromArgument_data();
    void instructorFromArgument();
    void cancelAsksFirst_data();
    void cancelAsksFirst();
    void oneActionAtATime();
    void paymentHandOff_data();
    void paymentHandOff();
    void closedWhilePayingDoesNothing();
    void controlsOnScreen();
};

void TestBookings::instructorFromArgument_data()
{
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("query");
    QTest::newRow("integer") << QVariant(12) << "instructor_id=12";
    QTest::newRow("text") << QVariant("12") << "instructor_id=12";
    QTest::newRow("not a number") << QVariant("abc") << "";
    QTest::newRow("nothing") << QVariant() << "";
}

void TestBookings::instructorFromArgument()
{
    QFETCH(QVariant, argument);
    QFETCH(QString, query);
    Fixture f;
    auto *c = f.open(argument);
    QVERIFY(c->hasOverview());
    QCOMPARE(f.server().requests("GET", QStringLiteral("/api/v1/bookings")).first().query.toString(), query);
}

// A dismissed or closed confirmation sends nothing; the red button cancels,
// its toast shown and the list read again.
void TestBookings::cancelAsksFirst_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("sent");
    QTest::newRow("dismissed") << -1 << false;
    QTest::newRow("close") << 0 << false;
    QTest::newRow("cancel booking") << 1 << true;
}

void TestBookings::cancelAsksFirst()
{
    QFETCH(int, button);
    QFETCH(bool, sent);
    Fixture f;
    auto *c = f.open();
    c->cancelBooking(1);
    QVERIFY(Fixture::waitFor([&] { return !f.overlays->modal().isEmpty(); }));
    QCOMPARE(f.overlays->modal().value("text").toString(),
             QStringLiteral("Cancel this session? Paid bookings will be submitted for refund review."));
    QVERIFY(c->busyKey().isEmpty());
    QVERIFY(f.answerDialog(button));
    QVERIFY(f.settled());
    if (sent)
        QVERIFY(Fixture::waitFor([&] { return f.loads() == 2 && c->busyKey().isEmpty(); }));
    QVERIFY(f.settled());
    QCOMPARE(f.posts(QStringLiteral("/api/v1/bookings/1/cancel")), sent ? 1 : 0);
    QCOMPARE(f.loads(), sent ? 2 : 1);
    QCOMPARE(f.overlays->isToastVisible() ? f.overlays->toastText() : QString(),
             sent ? QStringLiteral("Booking cancelled. Paid bookings are submitted for refund review.") : QString());
}

// While one action runs its key is held and a second is dropped unsent.
void TestBookings::oneActionAtATime()
{
    Fixture f;
    auto *c = f.open();
    f.server().hold();
    c->completeBooking(3);
    QVERIFY(Fixture::waitFor([&] { return f.posts(QStringLiteral("/api/v1/bookings/3/complete")) == 1; }));
    QCOMPARE(c->busyKey(), QStringLiteral("complete-3"));
    c->completeBooking(1);
    c->joinBooking(3);
    c->payBooking(2);
    f.server().release();
    QVERIFY(Fixture::waitFor([&] { return c->busyKey().isEmpty(); }));
    QVERIFY(f.settled());
    QCOMPARE(f.posts(QStringLiteral("/api/v1/bookings/1/complete")), 0);
    QCOMPARE(f.posts(QStringLiteral("/api/v1/bookings/3/join")), 0);
    QVERIFY(f.server().requests("GET", QStringLiteral("/api/v1/orders/41")).isEmpty());
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Session marked completed."));
    QCOMPARE(f.loads(), 2);
}

// However the pay flow takes the payment screen away, the key is released
// then; the list is read again only once "/bookings" is current.
void TestBookings::paymentHandOff_data()
{
    QTest::addColumn<QString>("replacedBy"); // empty: the learner backs out
    QTest::newRow("backed out") << "";
    QTest::newRow("gateway page") << "/payment-web";
}

void TestBookings::paymentHandOff()
{
    QFETCH(QString, replacedBy);
    Fixture f;
    auto *c = f.open();
    c->payBooking(2);
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/pay-order"); }));
    QCOMPARE(f.router->currentArguments().value<kp::Order>().id, 41);
    QCOMPARE(c->busyKey(), QStringLiteral("pay-2"));
    if (replacedBy.isEmpty())
        f.router->back();
    else
        f.router->replace(replacedBy);
    QVERIFY(Fixture::waitFor([&] { return c->busyKey().isEmpty(); }));
    if (!replacedBy.isEmpty()) {
        QVERIFY(f.settled());
        QCOMPARE(f.loads(), 1);
        f.router->back();
    }
    QVERIFY(Fixture::waitFor([&] { return f.loads() == 2; }));
    QVERIFY(f.settled());
    QCOMPARE(f.loads(), 2);
}

// The result screen clears back past this one: nothing more is asked.
void TestBookings::closedWhilePayingDoesNothing()
{
    Fixture f;
    auto *c = f.open();
    QPointer<kp::BookingsController> watched = c;
    c->payBooking(2);
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/pay-order"); }));
    f.router->clearAndOpen(QStringLiteral("/payment-result"));
    QVERIFY(Fixture::waitFor([&] { return watched.isNull() || watched->isClosed(); }));
    QVERIFY(f.settled());
    QCOMPARE(f.loads(), 1);
}

void TestBookings::controlsOnScreen()
{
    Fixture f;
    kp::test::holdReplies(f.server());
    f.router->open(QStringLiteral("/bookings"));
    auto *c = qobject_cast<kp::BookingsController *>(f.router->currentController());
    Screen s(QStringLiteral("community/BookingsPage.qml"), c);
    QVERIFY(s.shows("booking1"));
    // Payment only for the learner's own booking with an order.
    QVERIFY(s.shows("pay-2"));
    QVERIFY(!s.shows("pay-4") && !s.shows("pay-6") && !s.shows("pay-1"));
    QVERIFY(s.shows("join-3") && s.shows("complete-3") && !s.shows("cancel-3"));
    QVERIFY(s.shows("cancel-1") && !s.shows("join-1"));
    // The status message stays hidden once the session can be joined.
    QVERIFY(kp::test::findItem(s.item("booking1"), QStringLiteral("bookingMessage"))->isVisible());
    QVERIFY(!kp::test::findItem(s.item("booking3"), QStringLiteral("bookingMessage"))->isVisible());
    // Open upcoming, past and free, past but reserved.
    QVERIFY(s.shows("book-11") && !s.shows("book-12") && !s.shows("book-13"));
    QCOMPARE(kp::test::findItem(s.item("slot11"), QStringLiteral("slotPrice"))->property("text").toString(),
             QStringLiteral("USD 12.50"));
    QCOMPARE(kp::test::findItem(s.item("slot12"), QStringLiteral("slotPrice"))->property("text").toString(),
             QStringLiteral("Free"));
    QVERIFY(!kp::test::findItem(s.item("slot11"), QStringLiteral("slotClosed"))->isVisible());
    QVERIFY(kp::test::findItem(s.item("slot12"), QStringLiteral("slotClosed"))->isVisible());
    QVERIFY(!kp::test::findItem(s.item("slot13"), QStringLiteral("slotClosed"))->isVisible());
    // While one action runs every control is off and only its own spins.
    f.server().hold();
    s.click(s.item("join-3"));
    QVERIFY(Fixture::waitFor([&] { return c->busyKey() == QLatin1String("join-3"); }));
    QVERIFY(s.item("join-3")->property("loading").toBool());
    QVERIFY(!s.item("pay-2")->property("loading").toBool());
    for (const char *name : {"pay-2", "cancel-1", "complete-3", "book-11"})
        QVERIFY2(!s.item(QString::fromLatin1(name))->isEnabled(), name);
    f.server().release();
    QVERIFY(Fixture::waitFor([&] { return c->busyKey().isEmpty(); }));
    QVERIFY(s.item("cancel-1")->isEnabled());
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

QTEST_MAIN(TestBookings)
#include "tst_bookings.moc"
