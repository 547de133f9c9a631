// A tutor's profile and reserving one of their times: the tutor handed in
// shown at once with its times waiting for the fetch, the fetch's failures,
// the About text, no Book for the tutor themselves, who may book, the note
// sent or left out, the academy's refusals and the payment it asks for; in
// a real window the note sheet's limit. The looks pass walks the profile
// over the demo academy, in Arabic and English, light and dark, saved as
// PNGs when KP_SHOT_DIR is set.
#include "services/session_fixture.h"
#include "support/screen_harness.h"

#include "core/network/api_exception.h"
#include "core/theme/app_theme.h"
#include "data/models/commerce.h"
#include "data/repositories/auth_repository.h"
#include "data/repositories/commerce_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/overlays.h"
#include "framework/translation_table.h"
#include "modules/community/booking_steps.h"
#include "modules/community/tutor_detail_controller.h"
#include "support/await.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QtTest>

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;
using Screen = kp::test::ScreenHarness;

namespace {

// Without an end the key is still there, holding JSON null. The formatted text says "SAR 120"
// whatever the price, so a slot priced 0 can only be shown as free by looking at its amount.
Json slotJson(qint64 id, double price, bool withEnd = true)
{
    Json j{{"id", id}, {"start_time", "2030-03-07T09:30:00Z"}};
    j["end_time"] = withEnd ? Json("2030-03-07T10:30:00Z") : Json();
    j["price"] = Json{{"amount", price}, {"converted", price}, {"currency", "SAR"}, {"formatted", "SAR 120"}};
    return j;
}

// By default there are two times: 11 is free and has an end, 12 costs 120 and has none. Most
// bookings below go to 12.
Json tutorJson(qint64 id, Json times = Json::array({slotJson(11, 0), slotJson(12, 120, false)}))
{
    return Json{{"id", id},
                {"name", "Nora Al-Harbi"},
                {"title", "Tax consultant"},
                {"subjects", Json::array({"VAT", "Zakat"})},
                {"mode", "online"},
                {"rating", 4.5},
                {"students", 12},
                {"bio", "Bio text"},
                {"intro", nullptr},
                {"slots", std::move(times)}};
}

// The same text is given as the general message and as the slot's own error, so it does not matter
// here which of the two is read.
Json refusal(const char *message)
{
    return Json{{"success", false}, {"message", message}, {"errors", {{"slot", Json::array({message})}}}};
}

// Adds to the session fixture a stored user, the tutor's route with its real controller, and
// answers for tutor 7 and order 41. The helpers drive the note sheet and count what reached the
// server.
struct Fixture : session::Fixture {
    // `roles` of the signed-in user; no user at all when `signedIn` is false.
    explicit Fixture(bool signedIn = true, Json roles = Json::array({"student"}), qint64 userId = 5)
    {
        // The token and the user are stored before addAuth(), so they are already there when the
        // auth part is added. With `signedIn` false, `roles` and `userId` go unused.
        if (signedIn) {
            kp::test::await(storage->setToken(QStringLiteral("tok")));
            kp::test::await(storage->setUser(Json{{"id", userId}, {"name", "Sara"}, {"roles", roles}}));
        }
        addAuth();
        // The routes get a page address that is never meant to show anything: tests read the
        // controller, or load the real page through the screen harness.
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/tutors/detail"), none, &kp::makeTutorDetailController);
        // These are only destinations. Having no controller, they let a test check where the
        // router went and with which argument.
        for (const char *name : {"/pay-order", "/payment-result", "/instructors/detail", "/webview"})
            router->addRoute(QString::fromLatin1(name), none);
        // Tutor 7 is the usual subject. about() registers the same path again and counts on its
        // own answer being the one used.
        server().on("GET", "/api/v1/tutors/7", Reply::ok(tutorJson(7)));
        server().on("GET", "/api/v1/orders/41",
                    Reply::ok(Json{{"id", 41}, {"order_no", "KP-41"}, {"payment_status", "pending"}}));
    }
    // Opens the profile and waits for its first fetch to end, well or badly. Not for use while the
    // server holds its replies, as the wait would run out; those tests go through the router
    // directly.
    kp::TutorDetailController *open(const QVariant &argument)
    {
        router->open(QStringLiteral("/tutors/detail"), argument);
        auto *c = qobject_cast<kp::TutorDetailController *>(router->currentController());
        if (c)
            [&] { QVERIFY(waitFor([c] { return !c->isLoading(); })); }();
        return c;
    }
    static bool waitFor(const std::function<bool()> &done) { return QTest::qWaitFor(done, 10000); }
    // Counts requests that reached the server, answered or not.
    int fetches(qint64 id = 7)
    {
        return int(server().requests("GET", QStringLiteral("/api/v1/tutors/%1").arg(id)).size());
    }
    // Looks at slot 12 alone; a reservation of slot 11 would not be counted here.
    QList<Request> reserves() { return server().requests("POST", QStringLiteral("/api/v1/bookings/slots/12")); }
    // The note sheet, once it is up; answered with `note`, or closed (a
    // null note).
    bool answerNote(const QVariant &note)
    {
        if (!waitFor([this] { return overlays->modal().value("kind") == QLatin1String("sheet"); }))
            return false;
        // The sheet is finished by the id of the modal now showing, which is why the wait above
        // has to come first.
        overlays->finishSheet(overlays->modal().value("id").toInt(), note);
        return true;
    }
    // Member initialisers run after the base class is built and before the constructor's body, so
    // the client exists and replies are counted from the start.
    QSignalSpy answered{client->findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished};
    // Until every request so far was answered and what it resumed has run.
    bool settled()
    {
        // Both sides are totals since the fixture was made: with three requests received, it waits
        // for three finished replies.
        const bool done = waitFor([this] { return answered.count() >= int(server().requests().size()); });
        // A finished reply may have queued more work, such as resuming the code that awaited it;
        // this lets that work run before the test looks.
        QCoreApplication::processEvents();
        return done;
    }
};

} // namespace

class TestTutorDetail : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all the tests, while init() below runs before each one, every data row
    // included.
    void initTestCase() { kp::test::loadScreenSuite(); }
    // The looks pass changes the language and theme on objects shared by the whole program, so
    // each test starts by putting them back.
    void init() { kp::test::resetLook(); }

    void fetchFailures_data();
    void fetchFailures();
    void about_data();
    void about();
    void whoMayBook_data();
    void whoMayBook();
    void closingTheNoteSendsNothing();
    void reservations_data();
    void reservations();
    void paymentHeldUntilItsScreenGoes();
    void tutorHandedInShowsAtOnce();
    void ownProfileHasNoBook();
    void noteSheetStopsAtTheLimit();
    void demoTimesFreeAndPaid();
    void looks_data();
    void looks();
};

// The id read from the argument, and what a failed fetch leaves on screen.
void TestTutorDetail::fetchFailures_data()
{
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    // Every row gets the same body, "Tutoring is for members.", yet a 404 shows a fixed text of
    // the app's own. Only the 403 row shows the server's words.
    QTest::newRow("text id, missing") << QVariant("15") << "/api/v1/tutors/15" << 404 << "This tutor is not available.";
    // Text that is no number becomes id 0, and the request is still sent.
    QTest::newRow("not a number") << QVariant("abc") << "/api/v1/tutors/0" << 404 << "This tutor is not available.";
    QTest::newRow("refused") << QVariant(15) << "/api/v1/tutors/15" << 403 << "Tutoring is for members.";
}

void TestTutorDetail::fetchFailures()
{
    QFETCH(QVariant, argument);
    QFETCH(QString, asked);
    QFETCH(int, status);
    QFETCH(QString, error);
    Fixture f;
    f.server().on("GET", "/api/v1/tutors/*", Reply::json(refusal("Tutoring is for members."), status));
    auto *c = f.open(argument);
    QCOMPARE(f.server().requests("GET", asked).size(), 1);
    QCOMPARE(c->errorText(), error);
    QVERIFY(!c->hasTutor());
    // A tutor handed in stays, its own times listed.
    f.router->back();
    // The tutor handed in has id 15 in every row, whatever argument the first part used.
    kp::Tutor handed = kp::Tutor::fromJson(tutorJson(15));
    auto *withTutor = f.open(QVariant::fromValue(handed));
    // Requests add up over the fixture's life. Rows that asked for 15 before now have two; the
    // "abc" row asked for 0 first, so this is its first for 15.
    QCOMPARE(f.server().requests("GET", QStringLiteral("/api/v1/tutors/15")).size(), asked.endsWith("/15") ? 2 : 1);
    QCOMPARE(withTutor->errorText(), error);
    QVERIFY(withTutor->hasTutor());
    // The failed fetch ends the wait for times: the two that came with the tutor are listed in
    // place of fresh ones.
    QVERIFY(withTutor->slotsKnown());
    QCOMPARE(withTutor->openSlots().size(), 2);
}

void TestTutorDetail::about_data()
{
    QTest::addColumn<QByteArray>("fields"); // JSON merged into the tutor
    QTest::addColumn<QString>("about");
    // The base tutor also has the bio "Bio text", so this row shows both that the intro is
    // preferred and that its tags are removed.
    QTest::newRow("intro first") << QByteArray(R"({"intro":"<p>Hello <b>all</b></p>"})") << "Hello all";
    // The intro is judged after its tags are stripped. Only a space is left, which counts as
    // nothing, and the bio takes over.
    QTest::newRow("intro only tags") << QByteArray(R"({"intro":"<p> </p>","bio":"<i>Ten years</i> in audit"})")
                                     << "Ten years in audit";
    QTest::newRow("neither") << QByteArray(R"({"intro":"","bio":null})") << "";
}

void TestTutorDetail::about()
{
    QFETCH(QByteArray, fields);
    QFETCH(QString, about);
    Fixture f;
    Json tutor = tutorJson(7);
    // update() replaces whole top-level keys and leaves the others alone, so a row names only the
    // fields it changes.
    tutor.update(Json::parse(fields.toStdString()));
    f.server().on("GET", "/api/v1/tutors/7", Reply::ok(tutor));
    QCOMPARE(f.open(7)->about(), about);
}

// A guest is sent to sign in, an account without the student role is told
// why; neither sees the note sheet or sends anything.
void TestTutorDetail::whoMayBook_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("toast");
    QTest::newRow("guest") << false << "/login"
                           << "";
    QTest::newRow("instructor") << true << "/tutors/detail"
                                << "Only student accounts can book sessions. Sign in with a student account to book.";
}

void TestTutorDetail::whoMayBook()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, route);
    QFETCH(QString, toast);
    Fixture f(signedIn, Json::array({"instructor"}));
    auto *c = f.open(7);
    // Slot 12, the one reserves() watches. The await ends with nobody answering a sheet, which
    // fits book() stopping before it asks for a note.
    kp::test::await(c->book(c->tutor()->slotList.at(1)));
    QCOMPARE(f.router->currentPath(), route);
    // The login route receives a map, whose message tells the guest why they were sent there.
    if (!signedIn)
        QCOMPARE(f.router->currentArguments().toMap().value("message").toString(),
                 QStringLiteral("Sign in to book a session"));
    // Without a toast this compares an empty string, so the guest row also checks that none is
    // shown.
    QCOMPARE(f.overlays->isToastVisible() ? f.overlays->toastText() : QString(), toast);
    QVERIFY(f.overlays->modal().isEmpty());
    QVERIFY(f.reserves().isEmpty());
}

void TestTutorDetail::closingTheNoteSendsNothing()
{
    Fixture f;
    auto *c = f.open(7);
    // bookSlot() is started and not awaited, because the booking cannot go on until the sheet has
    // been answered below.
    c->bookSlot(12);
    // A null note means the sheet was closed. An empty string is a different answer: the
    // reservation rows use it to book without a note.
    QVERIFY(f.answerNote(QVariant()));
    // Waits for replies and the work they resume, so that a reservation sent late would be seen by
    // the next check.
    QVERIFY(f.settled());
    QVERIFY(f.reserves().isEmpty());
    QVERIFY(!c->bookingSlotId());
}

// What a reservation sends and what follows each answer.
void TestTutorDetail::reservations_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("sentNote"); // "(none)": no "description"
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("fetches"); // of the profile, the first included
    // A note of spaces is empty once trimmed, and an empty note leaves "description" out of the
    // body altogether. After a success the profile is fetched again, hence 2.
    QTest::newRow("free, note of spaces") << "   " << 200 << QByteArray(R"({"requires_payment":false})") << "(none)"
                                          << "Session reserved." << 2;
    QTest::newRow("note trimmed") << "  VAT returns \n"
                                  << 200 << QByteArray("{}") << "VAT returns"
                                  << "Session reserved." << 2;
    // Payment is asked for but there is no order to open, so it ends like a plain reservation,
    // with no payment screen.
    QTest::newRow("payment without an order") << "" << 200 << QByteArray(R"({"requires_payment":true})") << "(none)"
                                              << "Session reserved." << 2;
    // The server's "Forbidden." is replaced by the same text that an account without the student
    // role gets before sending. The times have not changed, so the profile is not fetched again.
    QTest::newRow("refused, 403") << "" << 403 << QByteArray(R"({"message":"Forbidden."})") << "(none)"
                                  << "Only student accounts can book sessions. Sign in with a student account to book."
                                  << 1;
    // The slot's own error is preferred to the general message. A taken time means the list on
    // screen is out of date, so the profile is fetched again.
    QTest::newRow("taken, 409") << "" << 409 << QByteArray(R"({"message":"Taken.","errors":{"slot":["Just booked."]}})")
                                << "(none)"
                                << "Just booked." << 2;
    // The slot's error is shown here too, but another failure does not suggest that the times
    // changed, so the count stays at 1.
    QTest::newRow("other failure") << "" << 422
                                   << QByteArray(R"({"message":"Bad.","errors":{"slot":["Too late to book."]}})")
                                   << "(none)"
                                   << "Too late to book." << 1;
}

void TestTutorDetail::reservations()
{
    QFETCH(QString, note);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, sentNote);
    QFETCH(QString, toast);
    QFETCH(int, fetches);
    Fixture f;
    Json body = Json::parse(answer.toStdString());
    if (status != 200)
        body["success"] = false;
    f.server().on("POST", "/api/v1/bookings/slots/12", status == 200 ? Reply::ok(body) : Reply::json(body, status));
    auto *c = f.open(7);
    c->bookSlot(12);
    QVERIFY(f.answerNote(note));
    QVERIFY(Fixture::waitFor([&] { return !f.reserves().isEmpty(); }));
    // The slot's id is set while its request runs; this is the mark that a booking is under way.
    QCOMPARE(c->bookingSlotId(), std::optional<qint64>(12));
    // Both conditions are needed, since the second fetch of the profile need not have been sent at
    // the moment the mark is cleared.
    QVERIFY(Fixture::waitFor([&] { return !c->bookingSlotId() && f.fetches() >= fetches; }));
    // The wait above accepts any number of fetches from the expected one up. Settling first lets
    // an extra one show in the exact count below.
    QVERIFY(f.settled());
    QCOMPARE(f.reserves().size(), 1);
    const Json sent = Json::parse(f.reserves().first().body.toStdString());
    QCOMPARE(sent.contains("description") ? QString::fromStdString(sent["description"].get<std::string>())
                                          : QStringLiteral("(none)"),
             sentNote);
    QCOMPARE(f.overlays->toastText(), toast);
    QCOMPARE(f.overlays->isToastError(), status != 200);
    QCOMPARE(f.fetches(), fetches);
    QCOMPARE(f.router->currentPath(), QStringLiteral("/tutors/detail"));
}

// The order's payment screen opens; the reservation holds until the pay
// flow takes that screen away, whatever replaces it.
void TestTutorDetail::paymentHeldUntilItsScreenGoes()
{
    Fixture f;
    // The order id matches the order the fixture serves, so the app can fetch it before opening
    // the payment screen.
    f.server().on("POST", "/api/v1/bookings/slots/12", Reply::ok(Json{{"requires_payment", true}, {"order_id", 41}}));
    auto *c = f.open(7);
    c->bookSlot(12);
    QVERIFY(f.answerNote(QStringLiteral("Zakat")));
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/pay-order"); }));
    // The payment screen is handed the fetched order itself and not just its id.
    QCOMPARE(f.router->currentArguments().value<kp::Order>().id, 41);
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Session reserved. Complete payment to confirm it."));
    // The reservation was answered long ago, but the mark stays while the payment screen is up.
    QCOMPARE(c->bookingSlotId(), std::optional<qint64>(12));
    // A second reservation meanwhile asks nothing.
    kp::test::await(c->book(c->tutor()->slotList.at(0)));
    QVERIFY(f.overlays->modal().isEmpty());
    // Replacing the route takes the payment screen off the stack without returning to the profile,
    // and that alone must release the booking.
    f.router->replace(QStringLiteral("/payment-result"));
    QVERIFY(Fixture::waitFor([&] { return !c->bookingSlotId(); }));
    QCOMPARE(f.reserves().size(), 1);
}

// Shown at once from the card's record; its times wait for the fetch.
void TestTutorDetail::tutorHandedInShowsAtOnce()
{
    Fixture f;
    // Held before the profile opens, so the page can be looked at while its fetch is surely
    // unanswered.
    f.server().hold();
    f.router->open(QStringLiteral("/tutors/detail"), QVariant::fromValue(kp::Tutor::fromJson(tutorJson(7))));
    auto *c = qobject_cast<kp::TutorDetailController *>(f.router->currentController());
    QVERIFY(c);
    Screen s(QStringLiteral("community/TutorDetailPage.qml"), c);
    QCOMPARE(s.item("tutorDetailName")->property("text").toString(), QStringLiteral("Nora Al-Harbi"));
    QVERIFY(s.shows("tutorDetailTitle"));
    QVERIFY(s.shows("tutorDetailSubjects"));
    QVERIFY(s.shows("tutorSlotsWaiting"));
    // The tutor handed in did carry times 11 and 12, but they are not shown before the fetch
    // confirms them. Nor does the page claim there are none.
    QVERIFY(!s.shows("tutorSlot11") && !s.shows("tutorNoSlots"));
    f.server().release();
    QVERIFY(Fixture::waitFor([&] { return s.shows("tutorSlot11"); }));
    QVERIFY(!s.shows("tutorSlotsWaiting"));
    // A free time says so; a time without an end shows its start alone.
    QCOMPARE(kp::test::findItem(s.item("tutorSlot11"), QStringLiteral("slotPrice"))->property("text").toString(),
             QStringLiteral("Free"));
    const QString start =
        kp::test::findItem(s.item("tutorSlot12"), QStringLiteral("slotTime"))->property("text").toString();
    // The dash stands between start and end; slot 12 has a null end and must not show a dash with
    // nothing after it.
    QVERIFY2(!start.contains(QStringLiteral("–")), qPrintable(start));
    QVERIFY(kp::test::findItem(s.item("tutorSlot11"), QStringLiteral("slotTime"))
                ->property("text")
                .toString()
                .contains(QStringLiteral(" – ")));
    QVERIFY(s.shows("book-12"));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestTutorDetail::ownProfileHasNoBook()
{
    // The user's id equals the tutor's, 7. The student role is included so that a missing Book
    // button can only come from this being their own profile.
    Fixture f(true, Json::array({"student", "instructor"}), 7);
    kp::test::holdReplies(f.server());
    f.router->open(QStringLiteral("/tutors/detail"), 7);
    auto *c = qobject_cast<kp::TutorDetailController *>(f.router->currentController());
    Screen s(QStringLiteral("community/TutorDetailPage.qml"), c);
    QVERIFY(c->isMe());
    // The times are still listed; only their Book buttons are left out.
    QVERIFY(s.shows("tutorSlot12"));
    QVERIFY(!s.shows("book-11") && !s.shows("book-12"));
}

// Typing stops at the limit; what is booked is what the sheet shows, the
// Book buttons held while it is sent.
void TestTutorDetail::noteSheetStopsAtTheLimit()
{
    Fixture f;
    kp::test::holdReplies(f.server());
    f.router->open(QStringLiteral("/tutors/detail"), 7);
    auto *c = qobject_cast<kp::TutorDetailController *>(f.router->currentController());
    Screen s(QStringLiteral("community/TutorDetailPage.qml"), c);
    s.click(s.item("book-12"));
    QVERIFY(s.settled(QStringLiteral("bookingNoteSheet")));
    // The note field wraps the real text input, which is found by its object name. Text is set on
    // that inner item to go through the page's own limit.
    QQuickItem *input = s.item("bookingNoteField")->findChild<QQuickItem *>("appTextAreaInput");
    QVERIFY(input);
    // Five characters over the limit: 2,005 go in and 2,000 stay, as the counter below shows.
    input->setProperty("text", QString(kp::kBookingNoteLimit + 5, QLatin1Char('a')));
    QCOMPARE(input->property("text").toString().size(), kp::kBookingNoteLimit);
    QCOMPARE(s.item("bookingNoteCounter")->property("text").toString(), QStringLiteral("2,000 / 2,000"));
    // The typed note is the screen's draft until the sheet closes.
    QVERIFY(c->unsavedWork());
    // Held again so the reservation reaches the server but gets no answer, which keeps the busy
    // state in place for the checks that follow.
    f.server().hold();
    s.click(s.item("bookingNoteBook"));
    QVERIFY(Fixture::waitFor([&] { return !f.reserves().isEmpty(); }));
    // While it runs, every Book is off and this one spins.
    QVERIFY(!s.item("book-11")->isEnabled());
    QVERIFY(s.item("book-12")->property("loading").toBool());
    QVERIFY(!s.item("book-11")->property("loading").toBool());
    f.server().release();
    const Json sent = Json::parse(f.reserves().first().body.toStdString());
    // The note is all "a", one byte each in UTF-8, so the size in bytes equals the number of
    // characters.
    QCOMPARE(int(sent["description"].get<std::string>().size()), kp::kBookingNoteLimit);
    // The sheet closed when Book was pressed, so there is no draft left to lose.
    QVERIFY(!c->unsavedWork());
    QVERIFY(Fixture::waitFor([&] { return s.item("book-11")->isEnabled(); }));
    QVERIFY(Fixture::waitFor([&] { return !c->bookingSlotId(); }));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// The demo learner books the first demo tutor's free time at once and the
// paid one with an order to pay; a time taken is gone from the profile and
// refused a second time.
void TestTutorDetail::demoTimesFreeAndPaid()
{
    Fixture f(false);
    // The fixture's own answers are dropped first, so that the demo academy alone answers from
    // here on.
    f.server().clearRoutes();
    kp::academy::DemoAcademy demo(f.server());
    kp::BookingRepository bookings;
    // No token has been set yet, so the first attempt must fail as not signed in, and slot 5011
    // must still be free for the later one.
    QCOMPARE(kp::test::awaitFailure<kp::ApiException>(bookings.reserve(5011)).statusCode(), 401);
    const kp::SignInResult signedIn = kp::test::await(kp::AuthRepository().login("demo@kavimplus.app", "demo1234"));
    // The repositories are called without any screen, so the token from the login is passed to the
    // network layer by hand.
    f.net->signIn(signedIn.token);
    const kp::Tutor tutor = kp::test::await(kp::TutorRepository().tutor(501));
    // The three times cover the cases in order: 5011 is free, 5012 is paid, and 5013 has no end.
    QCOMPARE(tutor.slotList.size(), 3);
    QVERIFY(tutor.slotList.at(0).price.isFree());
    QVERIFY(!tutor.slotList.at(1).price.isFree());
    QVERIFY(!tutor.slotList.at(2).endTime);
    const Json free = kp::test::await(bookings.reserve(5011));
    // The fallback is the opposite of what is expected, so an answer without the key fails the
    // check. The paid case below does the same the other way round.
    QCOMPARE(free.value("requires_payment", true), false);
    const Json paid = kp::test::await(bookings.reserve(5012, QStringLiteral("VAT returns")));
    QCOMPARE(paid.value("requires_payment", false), true);
    // The fallback's type decides the type read: 0LL keeps the order id in 64 bits.
    const kp::Order order = kp::test::await(kp::CommerceRepository().order(paid.value("order_id", 0LL)));
    QCOMPARE(order.paymentStatus, QStringLiteral("pending"));
    QCOMPARE(kp::test::awaitFailure<kp::ApiException>(bookings.reserve(5012)).statusCode(), 409);
    const kp::Tutor after = kp::test::await(kp::TutorRepository().tutor(501));
    // Three times less the two reserved leaves one. The refused second attempt at 5012 removed
    // nothing more.
    QCOMPARE(after.slotList.size(), 1);
    QCOMPARE(after.slotList.at(0).id, 5013);
}

void TestTutorDetail::looks_data()
{
    // The rows must supply the `language` and `theme` columns that looks() fetches.
    kp::test::addLookRows();
}

void TestTutorDetail::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    // Language and theme are set before the page is built, so it is laid out in them from the
    // start.
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    Fixture f;
    kp::test::await(f.storage->setLocale(language)); // the content's language
    f.server().clearRoutes();
    kp::academy::DemoAcademy demo(f.server());
    f.router->open(QStringLiteral("/tutors/detail"), 501);
    auto *c = qobject_cast<kp::TutorDetailController *>(f.router->currentController());
    Screen s(QStringLiteral("community/TutorDetailPage.qml"), c, {900, 1400});
    QVERIFY(Fixture::waitFor([&] { return s.shows("tutorSlot5011"); }));
    // Pictures load on their own time, so the shot waits until the visible ones are ready. The
    // emptiness check matters because all_of is true for an empty list and would end the wait too
    // early.
    QVERIFY(Fixture::waitFor([&] {
        const QList<QQuickItem *> pictures = s.all(QStringLiteral("avatarImage"));
        return !pictures.isEmpty() && std::all_of(pictures.cbegin(), pictures.cend(), [](QQuickItem *i) {
            return !i->isVisible() || i->property("display").toString() == QLatin1String("ready");
        });
    }));
    QVERIFY(s.shows("tutorAbout"));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    s.shoot(QStringLiteral("tutor_detail_") + language + QLatin1Char('_') + theme);
    // The note sheet over it.
    s.click(s.item("book-5012"));
    QVERIFY(s.settled(QStringLiteral("bookingNoteSheet")));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    s.shoot(QStringLiteral("tutor_booking_note_") + language + QLatin1Char('_') + theme);
    // Checked at the very end, so warnings raised by the profile and by the sheet both count.
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

QTEST_MAIN(TestTutorDetail)
#include "tst_tutor_detail.moc"
