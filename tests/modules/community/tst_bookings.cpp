// Private sessions: one action at a time under its key, the confirmation
// asked before a cancel or a removal, the payment hand-off (the key released
// when the payment screen goes, the list read again once this screen is
// current), the instructor filter, publishing a slot (its checks under a
// time zone with clock changes, the times sent in UTC), and on screen the
// controls each booking and slot offers, the publish sheet and its pickers.
#include "services/session_fixture.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "core/utils/fmt.h"
#include "data/models/commerce.h"
#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/overlays.h"
#include "framework/translation_table.h"
#include "modules/community/bookings_controller.h"
#include "support/await.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QtTest>

#include <ctime>

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;
using Screen = kp::test::ScreenHarness;

namespace {

// A confirmed booking between instructor 7 and student 5, with fields laid over it. update()
// replaces whole top-level values: {"student": {"id": 9}} leaves a student with no name, it does
// not merge into Sara.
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

// The end time is null in each slot. Instructor 7 is the default because the instructor tests sign
// in as user 7, which makes the slots their own.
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
    // Each record is one case for user 5. Booking 1 can be cancelled, 2 waits for payment of order
    // 41, 3 can be joined and completed, 4 needs payment but has no order, 6 needs payment but
    // belongs to student 9. Slot 11 is ahead, 12 is past and free, 13 is past and reserved. The
    // years 2020 and 2030 keep past and future apart for any clock between them, kNoon included.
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

// An instructor's overview: their open, reserved and past slots.
Json instructorOverviewJson()
{
    // Here the reserved slot 13 lies ahead while slot 12 is past, so what takes away the remove
    // button of 13 is the reservation and not the date.
    return Json{{"bookings", Json::array({bookingJson(1, {{"instructor", {{"id", 7}, {"name", "Nora"}}}})})},
                {"slots",
                 Json::array({slotJson(11, "2030-03-07T09:30:00Z", 12.5), slotJson(13, "2030-03-08T09:00:00Z", 0, true),
                              slotJson(12, "2020-01-01T09:00:00Z", 0)})},
                {"instructors", Json::array()},
                {"is_student", false},
                {"is_instructor", true}};
}

// Saturday 20 March 2027, noon in Berlin: the clocks go forward on the 28th
// (02:00 becomes 03:00) and back on 31 October (03:00 becomes 02:00).
const QDateTime kNoon(QDate(2027, 3, 20), QTime(12, 0));

// One signed-in user on the bookings routes. The replies are fixed: an action does not change what
// the next GET returns, so tests prove a reload by counting requests and not by looking for a
// changed list.
struct Fixture : session::Fixture {
    // User 5 is the student of the default bookings, 7 the instructor of the default slots; pass 7
    // together with instructorOverviewJson().
    explicit Fixture(qint64 userId = 5, Json overview = overviewJson())
    {
        kp::test::await(storage->setToken(QStringLiteral("tok")));
        kp::test::await(storage->setUser(Json{{"id", userId}, {"name", "Sara"}, {"roles", Json::array({"student"})}}));
        addAuth();
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/bookings"), none, &kp::makeBookingsController);
        for (const char *name : {"/pay-order", "/payment-web", "/payment-result"})
            router->addRoute(QString::fromLatin1(name), none);
        server().on("GET", "/api/v1/bookings", Reply::ok(overview));
        // Answers slot 21 whatever was sent; publishChecks() reads the request itself to see the
        // times.
        server().on("POST", "/api/v1/instructor/slots", Reply::ok(slotJson(21, "2027-03-21T09:00:00Z", 0)));
        server().on("DELETE", "/api/v1/instructor/slots/*", Reply::ok(Json::object()));
        // The order that booking 2 names. payBooking(2) reads it before "/pay-order" opens.
        server().on("GET", "/api/v1/orders/41",
                    Reply::ok(Json{{"id", 41}, {"order_no", "KP-41"}, {"payment_status", "pending"}}));
        server().on("POST", "/api/v1/bookings/*/cancel", Reply::ok(Json::object()));
        server().on("POST", "/api/v1/bookings/*/complete", Reply::ok(Json::object()));
    }
    kp::BookingsController *open(const QVariant &argument = {})
    {
        router->open(QStringLiteral("/bookings"), argument);
        auto *c = qobject_cast<kp::BookingsController *>(router->currentController());
        // QVERIFY returns without a value, which a function returning a pointer does not allow, so
        // it sits in a lambda. A timeout is still recorded as a failure, but open() goes on and
        // returns the controller.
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
        // The dialog may come up later than the call that asks for it, so this waits, and gives
        // false after ten seconds. The id is then read from the dialog on top, so the answer
        // reaches that one.
        if (!waitFor([this] { return overlays->modal().value("kind") == QLatin1String("dialog"); }))
            return false;
        const int id = overlays->modal().value("id").toInt();
        if (button < 0)
            overlays->dismiss(id);
        else
            overlays->answerDialog(id, button);
        return true;
    }
    // Set up after the base fixture, whose client it needs, and before the constructor's body, so
    // requests made there are counted on both sides.
    QSignalSpy answered{client->findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished};
    bool settled()
    {
        // Finished replies against requests received. True means that nothing was on its way at
        // that moment, which is what lets a test claim that something was not sent; the events
        // then processed deliver what the last reply queued.
        const bool done = waitFor([this] { return answered.count() >= int(server().requests().size()); });
        QCoreApplication::processEvents();
        return done;
    }
};

} // namespace

class TestBookings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Slot times are the device's: a zone with daylight saving.
        qputenv("TZ", "Europe/Berlin");
        // Setting the variable alone need not move a zone the C library has already read; tzset()
        // makes it read TZ again. It has to happen before the tests turn local times into UTC.
        tzset();
        kp::test::loadScreenSuite();
    }
    void init() { kp::test::resetLook(); }
    // Runs after a failed test too, so a clock fixed at kNoon does not carry over to the next one.
    void cleanup() { kp::Fmt::setClock({}); }

    void instructorFromArgument_data();
    void instructorFromArgument();
    void cancelAsksFirst_data();
    void cancelAsksFirst();
    void filterByInstructor();
    void publishChecks_data();
    void publishChecks();
    void publishAnswered();
    void oneActionAtATime();
    void paymentHandOff_data();
    void paymentHandOff();
    void closedWhilePayingDoesNothing();
    void controlsOnScreen();
    void instructorControlsOnScreen();
    void publishSheetOnScreen();
    void demoInstructorLooks_data() { kp::test::addLookRows(); }
    void demoInstructorLooks();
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
    // The first request counts: the argument must already be in it, not applied by a second load.
    QCOMPARE(f.server().requests("GET", QStringLiteral("/api/v1/bookings")).first().query.toString(), query);
}

// A dismissed or closed confirmation sends nothing; the red button cancels
// the booking or removes the slot, its toast shown and the list read again.
void TestBookings::cancelAsksFirst_data()
{
    QTest::addColumn<bool>("removing"); // else cancelling
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("sent");
    // The buttons follow answerDialog(): -1 dismisses, 0 is the close button, 1 the red one. Only
    // 1 may send, for both actions, which makes six rows.
    for (bool removing : {false, true}) {
        const char *what = removing ? "remove" : "cancel";
        QTest::addRow("%s, dismissed", what) << removing << -1 << false;
        QTest::addRow("%s, close", what) << removing << 0 << false;
        QTest::addRow("%s, confirmed", what) << removing << 1 << true;
    }
}

void TestBookings::cancelAsksFirst()
{
    QFETCH(bool, removing);
    QFETCH(int, button);
    QFETCH(bool, sent);
    // Removing needs the instructor's view, since slot 11 belongs to user 7; cancelling uses the
    // student's booking 1.
    Fixture f(removing ? 7 : 5, removing ? instructorOverviewJson() : overviewJson());
    auto *c = f.open();
    if (removing)
        c->removeSlotById(11);
    else
        c->cancelBooking(1);
    QVERIFY(Fixture::waitFor([&] { return !f.overlays->modal().isEmpty(); }));
    QCOMPARE(f.overlays->modal().value("text").toString(),
             removing ? QStringLiteral("Remove this slot?")
                      : QStringLiteral("Cancel this session? Paid bookings will be submitted for refund review."));
    QCOMPARE(f.overlays->modal().value("buttons").toStringList().value(1),
             removing ? QStringLiteral("Remove slot") : QStringLiteral("Cancel booking"));
    // The key is not taken while the question is open, so a dismissed dialog has nothing to
    // release.
    QVERIFY(c->busyKey().isEmpty());
    QVERIFY(f.answerDialog(button));
    QVERIFY(f.settled());
    // The wait is for the end state: first load plus one reload, and the key released. Waiting for
    // the reload alone could end while the action still holds its key.
    if (sent)
        QVERIFY(Fixture::waitFor([&] { return f.loads() == 2 && c->busyKey().isEmpty(); }));
    // A second pass lets an unwanted extra request land before the exact counts below.
    QVERIFY(f.settled());
    // Both endpoints are counted in each row, so an action that hit the other one's address would
    // show.
    QCOMPARE(f.posts(QStringLiteral("/api/v1/bookings/1/cancel")), sent && !removing ? 1 : 0);
    QCOMPARE(f.server().requests("DELETE", QStringLiteral("/api/v1/instructor/slots/11")).size(),
             sent && removing ? 1 : 0);
    QCOMPARE(f.loads(), sent ? 2 : 1);
    const QString toast = removing
                              ? QStringLiteral("Slot removed.")
                              : QStringLiteral("Booking cancelled. Paid bookings are submitted for refund review.");
    QCOMPARE(f.overlays->isToastVisible() ? f.overlays->toastText() : QString(), sent ? toast : QString());
}

// Choosing an instructor reads their slots with the placeholder up; the
// drop-down shows an instructor the list lacks as everyone, while the
// slots stay filtered by them.
void TestBookings::filterByInstructor()
{
    Fixture f;
    Json overview = overviewJson();
    // Instructor 12 is asked for but the list names 7 and 8, which gives the case of a filter the
    // drop-down cannot show.
    overview["instructors"] = Json::array({{{"id", 7}, {"name", "Nora"}}, {{"id", 8}, {"name", "Omar"}}});
    f.server().on("GET", "/api/v1/bookings", Reply::ok(overview));
    kp::test::holdReplies(f.server());
    f.router->open(QStringLiteral("/bookings"), QVariant(12));
    auto *c = qobject_cast<kp::BookingsController *>(f.router->currentController());
    Screen s(QStringLiteral("community/BookingsPage.qml"), c);
    QVERIFY(s.shows("bookingsInstructor"));
    QCOMPARE(s.item("bookingsInstructor")->property("currentText").toString(), QStringLiteral("All instructors"));
    QCOMPARE(c->instructorIndex(), 0);
    QCOMPARE(c->instructors().size(), 2);
    // Loads before the filter changes. As the request list counts from zero, asked.at(loads) is
    // the first one after this point: with one load so far that is at(1).
    const int loads = f.loads();
    // Keeps the load open while the loading state and the new index are checked.
    f.server().hold();
    c->filter(QVariant(8));
    QVERIFY(c->isLoading());
    // Index 0 means everyone, so an instructor's index is the place in the list plus one: Omar is
    // second, index 2. It changes before the answer is in.
    QCOMPARE(c->instructorIndex(), 2);
    f.server().release();
    QVERIFY(Fixture::waitFor([&] { return f.loads() == loads + 1 && !c->isLoading(); }));
    QCOMPARE(s.item("bookingsInstructor")->property("currentText").toString(), QStringLiteral("Omar"));
    // An empty variant takes the filter away, and the query goes out without instructor_id.
    c->filter(QVariant());
    QVERIFY(Fixture::waitFor([&] { return f.loads() == loads + 2 && !c->isLoading(); }));
    QVERIFY(f.settled());
    const auto asked = f.server().requests("GET", QStringLiteral("/api/v1/bookings"));
    QCOMPARE(asked.first().query.toString(), QStringLiteral("instructor_id=12"));
    QCOMPARE(asked.at(loads).query.toString(), QStringLiteral("instructor_id=8"));
    QCOMPARE(asked.at(loads + 1).query.toString(), QString());
    QCOMPARE(c->instructorIndex(), 0);
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// The checks in their order, and what goes out, on a device in Berlin. A
// null text keeps the form's default; a null link sends no "join_url".
void TestBookings::publishChecks_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("link"); // a link typed makes the room external
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("sentStart");
    QTest::addColumn<QString>("sentEnd");
    QTest::addColumn<double>("sentPrice");
    QTest::addColumn<QString>("nextDay");

    const QString eight = QStringLiteral("Choose a future session lasting at most eight hours.");
    const QString badPrice = QStringLiteral("Enter a valid price.");
    const QString badLink = QStringLiteral("Enter a valid meeting link.");
    // A null text, unlike "": null leaves the form's value alone, while "" is typed in, which is
    // how the "no price" row gets its error.
    const QString none;
    // The day after kNoon, still in winter time, then the evenings before the clocks go forward
    // and back.
    const QDate sunday(2027, 3, 21);
    const QDate springEve(2027, 3, 27);
    const QDate autumnEve(2027, 10, 30);

    // Berlin is one hour ahead of UTC in March before the change, so 10:00 to 11:00 goes out as
    // 09:00 to 10:00.
    QTest::newRow("defaults: tomorrow 10 to 11, free")
        << QDate() << none << none << none << none << none << "2027-03-21T09:00"
        << "2027-03-21T10:00" << 0.0 << none;
    QTest::newRow("over midnight") << sunday << "23:30"
                                   << "00:30"
                                   << "0" << none << none << "2027-03-21T22:30"
                                   << "2027-03-21T23:30" << 0.0 << "Ends the next day (Mar 22, 2027).";
    // Both ends are still in summer time, two hours ahead, as the clocks go back at 03:00: 23:30
    // is 21:30 in UTC and 00:30 is 22:30.
    QTest::newRow("over midnight, clocks back") << autumnEve << "23:30"
                                                << "00:30"
                                                << "0" << none << none << "2027-10-30T21:30"
                                                << "2027-10-30T22:30" << 0.0 << "Ends the next day (Oct 31, 2027).";
    // The start is one hour ahead of UTC, the end two: 23:30 becomes 22:30 and 03:30 becomes
    // 01:30. Using one offset for both would send one of them an hour off.
    QTest::newRow("into the clocks going forward: three real hours")
        << springEve << "23:30"
        << "03:30"
        << "0" << none << none << "2027-03-27T22:30"
        << "2027-03-28T01:30" << 0.0 << "Ends the next day (Mar 28, 2027).";
    // 20:00 to 04:00 in UTC is exactly eight hours and passes, so the limit has to be measured in
    // real time and not by the clock's nine.
    QTest::newRow("nine hours by the clock, eight real")
        << springEve << "21:00"
        << "06:00"
        << "0" << none << none << "2027-03-27T20:00"
        << "2027-03-28T04:00" << 0.0 << "Ends the next day (Mar 28, 2027).";
    // The reverse: 22:00 is 20:00 in UTC and 05:30 is 04:30, so eight and a half hours pass and
    // the slot is refused although the clock shows seven and a half.
    QTest::newRow("seven and a half by the clock, eight and a half real")
        << autumnEve << "22:00"
        << "05:30"
        << "0" << none << eight << none << none << 0.0 << "Ends the next day (Oct 31, 2027).";
    // 02:30 does not exist on that day. It is refused, not moved: shifted to 03:30 it would make a
    // valid half hour before 04:00.
    QTest::newRow("a start the clocks skip") << QDate(2027, 3, 28) << "02:30"
                                             << "04:00"
                                             << "0" << none << eight << none << none << 0.0 << none;
    // An end that is not after the start counts as the next day, so equal times mean 24 hours and
    // not zero.
    QTest::newRow("equal times") << sunday << "10:00"
                                 << "10:00"
                                 << "0" << none << eight << none << none << 0.0 << "Ends the next day (Mar 22, 2027).";
    // 02:30 comes twice on 31 October, so this is 24 or 25 hours; both are over the limit.
    QTest::newRow("equal times, clocks back")
        << autumnEve << "02:30"
        << "02:30"
        << "0" << none << eight << none << none << 0.0 << "Ends the next day (Oct 31, 2027).";
    // Eight hours are within the limit, and the next row's 481 minutes are not.
    QTest::newRow("eight hours") << sunday << "09:00"
                                 << "17:00"
                                 << "0" << none << none << "2027-03-21T08:00"
                                 << "2027-03-21T16:00" << 0.0 << none;
    QTest::newRow("a minute more") << sunday << "09:00"
                                   << "17:01"
                                   << "0" << none << eight << none << none << 0.0 << none;
    // The end at 12:30 lies after noon, but the start decides and 11:00 has gone by.
    QTest::newRow("already started today") << kNoon.date() << "11:00"
                                           << "12:30"
                                           << "0" << none << eight << none << none << 0.0 << none;
    QTest::newRow("summer time, UTC+2") << QDate(2027, 4, 5) << "10:00"
                                        << "11:00"
                                        << "0" << none << none << "2027-04-05T08:00"
                                        << "2027-04-05T09:00" << 0.0 << none;
    // Spaces around the price are dropped and the comma is read as a decimal point, giving 1.5.
    QTest::newRow("a comma for the point") << sunday << "10:00"
                                           << "11:00"
                                           << " 1,5 " << none << none << "2027-03-21T09:00"
                                           << "2027-03-21T10:00" << 1.5 << none;
    QTest::newRow("no price") << sunday << "10:00"
                              << "11:00"
                              << "" << none << badPrice << none << none << 0.0 << none;
    QTest::newRow("two points") << sunday << "10:00"
                                << "11:00"
                                << "1.5.0" << none << badPrice << none << none << 0.0 << none;
    QTest::newRow("below zero") << sunday << "10:00"
                                << "11:00"
                                << "-1" << none << badPrice << none << none << 0.0 << none;
    // Time, price and link all fail here and the time's message shows; the next row has a good
    // time and shows the price's. Together they fix the order of the checks.
    QTest::newRow("the time before the price") << kNoon.date() << "11:00"
                                               << "12:00"
                                               << ""
                                               << "x" << eight << none << none << 0.0 << none;
    QTest::newRow("the price before the link") << sunday << "10:00"
                                               << "11:00"
                                               << ""
                                               << "x" << badPrice << none << none << 0.0 << none;
    // Refused: no scheme, a fragment, two schemes other than https, and no host.
    for (const char *link : {"meet.example.com/room", "https://meet.example.com/room#start", "javascript:alert(1)",
                             "ftp://files.example.com/room", "https://"})
        QTest::addRow("link %s", link) << sunday << "10:00"
                                       << "11:00"
                                       << "0" << link << badLink << none << none << 0.0 << none;
    QTest::newRow("a meeting link") << sunday << "10:00"
                                    << "11:00"
                                    << "25"
                                    << " https://meet.example.com/room " << none << "2027-03-21T09:00"
                                    << "2027-03-21T10:00" << 25.0 << none;
}

void TestBookings::publishChecks()
{
    QFETCH(QDate, day);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, price);
    QFETCH(QString, link);
    QFETCH(QString, error);
    QFETCH(QString, sentStart);
    QFETCH(QString, sentEnd);
    QFETCH(double, sentPrice);
    QFETCH(QString, nextDay);
    // Set before the form is made, because its default day is tomorrow by this clock, 21 March
    // 2027.
    kp::Fmt::setClock([] { return kNoon; });
    Fixture f(7, instructorOverviewJson());
    auto *c = f.open();
    kp::SlotForm *form = c->newSlotForm();
    // The form counts minutes from midnight, so "23:30" is 1410.
    const auto minutesOf = [](const QString &t) {
        const QTime time = QTime::fromString(t, QStringLiteral("HH:mm"));
        return time.hour() * 60 + time.minute();
    };
    if (day.isValid())
        form->setDay(day.toString(Qt::ISODate));
    // Start and end go together: a null start leaves both defaults, so a row must give both or
    // neither.
    if (!start.isNull()) {
        form->setStartMinutes(minutesOf(start));
        form->setEndMinutes(minutesOf(end));
    }
    if (!price.isNull())
        form->setPrice(price);
    // A link also switches the provider to custom; the other rows keep the default, which goes out
    // as builtin.
    if (!link.isNull()) {
        form->setProvider(QStringLiteral("custom"));
        form->setLink(link);
    }
    QCOMPARE(form->nextDayNote(), nextDay);
    QSignalSpy finished(form, &kp::SlotForm::finished);
    form->submit();
    // A failed check shows inside the call to submit(), so the error is read without waiting.
    // settled() then gives a wrongly sent request time to arrive before the list of POSTs is found
    // empty.
    if (!error.isEmpty()) {
        QCOMPARE(form->error(), error);
        QVERIFY(!form->isBusy());
        QVERIFY(f.settled());
        QVERIFY(f.server().requests("POST", QStringLiteral("/api/v1/instructor/slots")).isEmpty());
        return;
    }
    QVERIFY(form->error().isEmpty());
    QVERIFY(Fixture::waitFor([&] { return finished.count() == 1 && f.loads() == 2; }));
    QVERIFY(f.settled());
    const auto sent = f.server().requests("POST", QStringLiteral("/api/v1/instructor/slots"));
    QCOMPARE(sent.size(), 1);
    const Json body = sent.first().json();
    QCOMPARE(QString::fromStdString(body.value("start_time", "")), sentStart);
    QCOMPARE(QString::fromStdString(body.value("end_time", "")), sentEnd);
    QCOMPARE(QString::fromStdString(body.value("timezone", "")), QStringLiteral("UTC"));
    // The fallback of -1 tells a missing price from a free slot, which is sent as 0.
    QCOMPARE(body.value("price", -1.0), sentPrice);
    QCOMPARE(QString::fromStdString(body.value("provider", "")),
             link.isNull() ? QStringLiteral("builtin") : QStringLiteral("custom"));
    // The key itself must be absent without a link; an empty text in it would fail.
    QCOMPARE(body.contains("join_url"), !link.isNull());
    if (!link.isNull())
        QCOMPARE(QString::fromStdString(body.value("join_url", "")), link.trimmed());
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Slot published."));
}

// A refusal shows in the sheet and lets the button go; a sheet closed while
// the slot was on its way drops the answer, the toast and reload still come.
void TestBookings::publishAnswered()
{
    kp::Fmt::setClock([] { return kNoon; });
    Fixture f(7, instructorOverviewJson());
    f.server().on("POST", "/api/v1/instructor/slots",
                  Reply::json(Json{{"success", false},
                                   {"message", "The given data was invalid."},
                                   {"errors", {{"start_time", Json::array({"This time overlaps another slot."})}}}},
                              422));
    auto *c = f.open();
    kp::SlotForm *form = c->newSlotForm();
    form->submit();
    // Busy from the call itself, before any reply, which is what the second submit() below runs
    // into.
    QVERIFY(form->isBusy());
    form->submit(); // dropped while the first is on its way
    QVERIFY(Fixture::waitFor([&] { return !form->isBusy(); }));
    QCOMPARE(form->error(), QStringLiteral("This time overlaps another slot."));
    QCOMPARE(f.loads(), 1);

    f.server().on("POST", "/api/v1/instructor/slots", Reply::ok(slotJson(21, "2027-03-21T09:00:00Z", 0)));
    f.server().hold();
    // Guarded because the form is deleted below; a plain pointer would dangle.
    QPointer<kp::SlotForm> gone = c->newSlotForm();
    gone->submit();
    // The request must have reached the server before the form goes, or the test would not show an
    // answer that finds its form gone.
    QVERIFY(Fixture::waitFor(
        [&] { return f.server().requests("POST", QStringLiteral("/api/v1/instructor/slots")).size() == 2; }));
    delete gone.data(); // the sheet went
    f.server().release();
    QVERIFY(Fixture::waitFor([&] { return f.loads() == 2; }));
    QVERIFY(f.settled());
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Slot published."));
    QCOMPARE(f.server().requests("POST", QStringLiteral("/api/v1/instructor/slots")).size(), 2);
}

// While one action runs its key is held and a second is dropped unsent.
void TestBookings::oneActionAtATime()
{
    Fixture f;
    auto *c = f.open();
    // Holding the reply keeps the first action running while the others are tried.
    f.server().hold();
    c->completeBooking(3);
    QVERIFY(Fixture::waitFor([&] { return f.posts(QStringLiteral("/api/v1/bookings/3/complete")) == 1; }));
    QCOMPARE(c->busyKey(), QStringLiteral("complete-3"));
    // Another booking, another action on the same booking, and a payment: one key covers the whole
    // screen, not one booking or one kind of action.
    c->completeBooking(1);
    c->joinBooking(3);
    c->payBooking(2);
    f.server().release();
    QVERIFY(Fixture::waitFor([&] { return c->busyKey().isEmpty(); }));
    QVERIFY(f.settled());
    QCOMPARE(f.posts(QStringLiteral("/api/v1/bookings/1/complete")), 0);
    QCOMPARE(f.posts(QStringLiteral("/api/v1/bookings/3/join")), 0);
    // Paying starts by reading the order, so no such GET means that payBooking() stopped before
    // it.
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
    // By now the order has been read: the payment screen gets it as its argument, while the key
    // "pay-2" stays held beneath it.
    QCOMPARE(f.router->currentArguments().value<kp::Order>().id, 41);
    QCOMPARE(c->busyKey(), QStringLiteral("pay-2"));
    if (replacedBy.isEmpty())
        f.router->back();
    else
        f.router->replace(replacedBy);
    QVERIFY(Fixture::waitFor([&] { return c->busyKey().isEmpty(); }));
    // With another screen in its place the key is free but the bookings are still covered, so the
    // count stays at 1 until back() uncovers them. After backing out they are current already.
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
    // Closing may delete the controller, so it is watched through a guarded pointer, and either
    // state will do: deleted, or alive but closed.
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
    // Booking 4 has no order, 6 belongs to student 9, and 1 asks for no payment.
    QVERIFY(!s.shows("pay-4") && !s.shows("pay-6") && !s.shows("pay-1"));
    QVERIFY(s.shows("join-3") && s.shows("complete-3") && !s.shows("cancel-3"));
    QVERIFY(s.shows("cancel-1") && !s.shows("join-1"));
    // The status message stays hidden once the session can be joined.
    QVERIFY(kp::test::findItem(s.item("booking1"), QStringLiteral("bookingMessage"))->isVisible());
    QVERIFY(!kp::test::findItem(s.item("booking3"), QStringLiteral("bookingMessage"))->isVisible());
    // Open upcoming, past and free, past but reserved.
    QVERIFY(s.shows("book-11") && !s.shows("book-12") && !s.shows("book-13"));
    // A price is written with its currency and two decimals, and 0 as "Free".
    QCOMPARE(kp::test::findItem(s.item("slot11"), QStringLiteral("slotPrice"))->property("text").toString(),
             QStringLiteral("USD 12.50"));
    QCOMPARE(kp::test::findItem(s.item("slot12"), QStringLiteral("slotPrice"))->property("text").toString(),
             QStringLiteral("Free"));
    // Closed is for slots that are past and unreserved: 13 is as old as 12, but its reservation
    // keeps the label away.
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

// The instructor's own slots: an open one can be removed (its button spins
// while that runs), a reserved one says so, a past one is closed; nothing
// to book and no drop-down; the publish button.
void TestBookings::instructorControlsOnScreen()
{
    Fixture f(7, instructorOverviewJson());
    kp::test::holdReplies(f.server());
    f.router->open(QStringLiteral("/bookings"));
    auto *c = qobject_cast<kp::BookingsController *>(f.router->currentController());
    Screen s(QStringLiteral("community/BookingsPage.qml"), c);
    QVERIFY(s.shows("publishSlotButton"));
    QVERIFY(!s.shows("bookingsInstructor"));
    // A past slot can still be removed; the reservation is what takes the button away.
    QVERIFY(s.shows("remove-11") && s.shows("remove-12") && !s.shows("remove-13"));
    QVERIFY(!s.shows("book-11") && !s.shows("book-12") && !s.shows("book-13"));
    QVERIFY(kp::test::findItem(s.item("slot13"), QStringLiteral("slotReserved"))->isVisible());
    QVERIFY(!kp::test::findItem(s.item("slot11"), QStringLiteral("slotReserved"))->isVisible());
    QVERIFY(kp::test::findItem(s.item("slot12"), QStringLiteral("slotClosed"))->isVisible());
    QVERIFY(!kp::test::findItem(s.item("slot13"), QStringLiteral("slotClosed"))->isVisible());
    const int loads = f.loads();
    s.click(s.item("remove-11"));
    QVERIFY(s.dialogOpened());
    // Held after the dialog has opened and before it is answered, so the DELETE is what waits and
    // the busy state can be seen.
    f.server().hold();
    QVERIFY(f.answerDialog(1));
    QVERIFY(Fixture::waitFor([&] { return c->busyKey() == QLatin1String("remove-11"); }));
    QVERIFY(s.item("remove-11")->property("busy").toBool());
    QVERIFY(!s.item("remove-12")->property("busy").toBool() && !s.item("remove-12")->isEnabled());
    f.server().release();
    QVERIFY(Fixture::waitFor([&] { return c->busyKey().isEmpty() && f.loads() == loads + 1; }));
    QVERIFY(f.settled());
    QVERIFY(s.item("remove-12")->isEnabled());
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// The sheet from the publish button: the date picker offers today to a year
// on and nothing around them, a picked time replaces the start, a cancelled
// picker changes nothing, and the slot goes out once.
void TestBookings::publishSheetOnScreen()
{
    kp::Fmt::setClock([] { return kNoon; });
    Fixture f(7, instructorOverviewJson());
    kp::test::holdReplies(f.server());
    f.router->open(QStringLiteral("/bookings"));
    auto *c = qobject_cast<kp::BookingsController *>(f.router->currentController());
    Screen s(QStringLiteral("community/BookingsPage.qml"), c);
    const int loads = f.loads();
    s.click(s.item("publishSlotButton"));
    QVERIFY(s.settled("publishSlotSheet"));
    QVERIFY(!c->holdsDraft()); // the defaults lose nothing
    QCOMPARE(s.item("slotDateValue")->property("text").toString(), QStringLiteral("Mar 21, 2027"));
    QCOMPARE(s.item("slotStartValue")->property("text").toString(), QStringLiteral("10:00 AM"));
    QVERIFY(!s.shows("slotLink"));

    s.click(s.item("slotDate"));
    // The picker takes the place of the sheet's form, so the publish button showing again is used
    // below as the sign that a picker has closed.
    QVERIFY(s.shows("slotDatePicker") && !s.shows("slotPublish"));
    const auto offered = [&](const char *day) {
        QQuickItem *cell = s.shown(QStringLiteral("day-") + QLatin1String(day));
        return cell && cell->isEnabled();
    };
    QVERIFY(offered("2027-03-20") && offered("2027-03-31"));
    QVERIFY(!offered("2027-03-19") && !offered("2027-03-01"));
    QVERIFY(!s.item("datePickerPrevious")->isEnabled());
    // Twelve steps lead from March 2027 to March 2028, the last month; the button has to work
    // before each of them and stop after.
    for (int month = 0; month < 12; ++month) {
        QVERIFY(s.item("datePickerNext")->isEnabled());
        s.click(s.item("datePickerNext"));
    }
    QVERIFY(!s.item("datePickerNext")->isEnabled());
    // The range ends 365 days on: 29 February 2028 lies in between, so from 20 March 2027 that is
    // 19 March and not the 20th.
    QVERIFY(offered("2028-03-01") && offered("2028-03-19"));
    QVERIFY(!offered("2028-03-20") && !offered("2028-03-31"));
    // A day out of range leaves the picker open; the next click, on the last day allowed, picks
    // and closes.
    s.click(s.shown(QStringLiteral("day-2028-03-25")));
    QVERIFY(s.shows("slotDatePicker"));
    s.click(s.shown(QStringLiteral("day-2028-03-19")));
    QVERIFY(QTest::qWaitFor([&] { return s.shows("slotPublish"); }));
    QCOMPARE(s.item("slotDateValue")->property("text").toString(), QStringLiteral("Mar 19, 2028"));
    QVERIFY(c->holdsDraft()); // leaving now asks first

    // The wheels turned by the keyboard: two hours on is twelve, in the
    // evening half of the day noon.
    const auto turn = [&](const char *wheel, int steps) {
        // Keys go to the focused item, so the wheel takes the focus first.
        s.item(QString::fromLatin1(wheel))->forceActiveFocus();
        for (int step = 0; step < steps; ++step)
            QTest::keyClick(&s.scene->window, Qt::Key_Down);
    };
    s.click(s.item("slotStart"));
    QVERIFY(s.shows("slotTimePicker"));
    // From 10 AM, two hours on reads 12; in the morning half that is midnight, so the second wheel
    // moves to PM.
    turn("timePickerHours", 2);
    turn("timePickerPeriod", 1);
    s.click(s.item("slotPickerDone"));
    QVERIFY(QTest::qWaitFor([&] { return s.shows("slotPublish"); }));
    QCOMPARE(s.item("slotStartValue")->property("text").toString(), QStringLiteral("12:00 PM"));
    // Turned from 11 to 12, then cancelled: the value must stay 11:00 AM. With the start now at
    // noon that end is on the next day, 23 hours later, which the publish below is refused for.
    s.click(s.item("slotEnd"));
    turn("timePickerHours", 1);
    s.click(s.item("slotPickerCancel"));
    QVERIFY(QTest::qWaitFor([&] { return s.shows("slotPublish"); }));
    QCOMPARE(s.item("slotEndValue")->property("text").toString(), QStringLiteral("11:00 AM"));
    QVERIFY(s.shows("slotNextDay"));

    s.click(s.item("slotProvider-custom"));
    QVERIFY(s.shows("slotLink"));
    s.click(s.item("slotPublish"));
    // The link is empty as well, but the time is checked first.
    QVERIFY(QTest::qWaitFor([&] {
        return s.item("slotError")->property("text").toString()
               == QLatin1String("Choose a future session lasting at most eight hours.");
    }));
    QVERIFY(f.server().requests("POST", QStringLiteral("/api/v1/instructor/slots")).isEmpty());
    // From 11 three steps give 2, and PM makes it 14:00. The day is still in winter time, so noon
    // to 14:00 goes out as 11:00 to 13:00.
    s.click(s.item("slotEnd"));
    turn("timePickerHours", 3);
    turn("timePickerPeriod", 1);
    s.click(s.item("slotPickerDone"));
    // Back to the built-in room, or the empty link would now be refused.
    s.click(s.item("slotProvider-builtin"));
    s.click(s.item("slotPublish"));
    QVERIFY(s.popupIs(QStringLiteral("overlaySheet"), false));
    QVERIFY(!c->holdsDraft());
    QVERIFY(Fixture::waitFor([&] { return f.loads() == loads + 1; }));
    QVERIFY(f.settled());
    const auto sent = f.server().requests("POST", QStringLiteral("/api/v1/instructor/slots"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(QString::fromStdString(sent.first().json().value("start_time", "")), QStringLiteral("2028-03-19T11:00"));
    QCOMPARE(QString::fromStdString(sent.first().json().value("end_time", "")), QStringLiteral("2028-03-19T13:00"));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// The demo instructor's sessions and slots, the publish sheet and its
// pickers in each look; a slot published for tomorrow shows, then goes.
void TestBookings::demoInstructorLooks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    Fixture f(1002);
    kp::test::await(f.storage->setLocale(language));
    // The fixture's fixed replies go first, so that DemoAcademy's own data answers from here on
    // and a published slot really appears in the list.
    f.server().clearRoutes();
    kp::academy::DemoAcademy demo(f.server());
    const kp::SignInResult signedIn =
        kp::test::await(kp::AuthRepository().login(QString::fromLatin1(kp::academy::DemoAcademy::kInstructorEmail),
                                                   QString::fromLatin1(kp::academy::DemoAcademy::kDemoPassword)));
    // Replaces the token from the fixture; requests from here on belong to the instructor who
    // signed in to the demo.
    kp::test::await(f.storage->setToken(signedIn.token));
    const QString tag = language + QLatin1Char('_') + theme;

    kp::test::holdReplies(f.server());
    f.router->open(QStringLiteral("/bookings"));
    auto *c = qobject_cast<kp::BookingsController *>(f.router->currentController());
    Screen s(QStringLiteral("community/BookingsPage.qml"), c, QSize(1100, 1500));
    QVERIFY(Fixture::waitFor([&] { return s.shows("slot7001"); }));
    QVERIFY(s.shows("remove-7001") && s.shows("remove-7002") && !s.shows("remove-7003"));
    QVERIFY(kp::test::findItem(s.item("slot7003"), QStringLiteral("slotReserved"))->isVisible());
    QVERIFY(kp::test::findItem(s.item("slot7004"), QStringLiteral("slotClosed"))->isVisible());
    QVERIFY(s.shows("join-9101") && s.shows("cancel-9102"));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    s.shoot(QStringLiteral("bookings_instructor_") + tag);

    s.click(s.item("publishSlotButton"));
    QVERIFY(s.settled("slotPublish"));
    // Choosing the custom room brings up the link field, so the sheet is waited for again before
    // the picture.
    s.click(s.item("slotProvider-custom"));
    QVERIFY(s.settled("slotPublish"));
    s.shoot(QStringLiteral("publish_sheet_") + tag);
    s.click(s.item("slotDate"));
    QVERIFY(s.settled("slotPickerCancel"));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    s.shoot(QStringLiteral("publish_date_") + tag);
    s.click(s.item("slotPickerCancel"));
    s.click(s.item("slotStart"));
    QVERIFY(s.settled("slotPickerCancel"));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    s.shoot(QStringLiteral("publish_time_") + tag);
    s.click(s.item("slotPickerCancel"));
    // No link was typed, so publishing needs the built-in room.
    s.click(s.item("slotProvider-builtin"));

    // Tomorrow, 10:00 to 11:00, free: published, then removed.
    s.click(s.item("slotPublish"));
    // The demo gives the new slot the id 7101, and it shows once the list has been read again.
    QVERIFY(Fixture::waitFor([&] { return s.shows("slot7101"); }));
    c->removeSlotById(7101);
    QVERIFY(f.answerDialog(1));
    // Gone from the page and not just hidden: the item itself must no longer be found.
    QVERIFY(Fixture::waitFor([&] { return !s.item("slot7101") && c->busyKey().isEmpty(); }));
    QVERIFY(f.settled());
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

QTEST_MAIN(TestBookings)
#include "tst_bookings.moc"
