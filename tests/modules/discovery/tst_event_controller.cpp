// The events' list and one event over the fake academy: the chips' replies
// arriving out of order, the event opened without a slug, the type's label,
// and every outcome of a registration with the requests it sent and the
// reload that follows.
#include "event_fixture.h"

#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"

#include <QPointer>
#include <QtTest>

using namespace event_test;

// Runs the events' two controllers through a router and client against a scripted server, and
// judges each step by the controller's state, the requests the server recorded and the router's
// current path. Routes are set before a screen is opened, because opening starts the first load.
// Slots ending in _data supply the rows of the test they are named after. The last test drops the
// scripted routes and lets the demo academy answer on the same server.
class TestEventController : public QObject {
    Q_OBJECT
private slots:
    void chipRepliesOutOfOrder();
    void eventWithoutSlugAsksNothing_data();
    void eventWithoutSlugAsksNothing();
    void typeLabel_data();
    void typeLabel();
    void registerOutcomes_data();
    void registerOutcomes();
    void paymentClosedWithTheEventDoesNothing();
    void demoRegistrations();
};

// "All" tapped while the upcoming list is on its way: the older reply,
// landing last, is dropped.
void TestEventController::chipRepliesOutOfOrder()
{
    Fixture f;
    // One handler serves both chips and picks the reply by the query: upcoming=true gives event 1,
    // "soon", after 300 ms, anything else gives event 2, "any", without delay. The second request
    // therefore overtakes the first.
    f.server().on("GET", "/api/v1/events", [](const Request &r) {
        const bool upcoming = r.query.queryItemValue(QStringLiteral("upcoming")) == QLatin1String("true");
        return Reply::ok(eventsPage(Json::array({eventJson(upcoming ? 1 : 2, upcoming ? "soon" : "any")})))
            .after(std::chrono::milliseconds(upcoming ? 300 : 0));
    });
    auto *c = f.open<kp::EventsController>("/events");
    QVERIFY(c && c->isLoading() && c->isUpcoming());
    kp::test::RepliesSeen replies(f.client);
    c->choose(false);
    QVERIFY(!c->isUpcoming());
    // Both replies must have landed before the list is checked. Waiting for the loading flag alone
    // could end after the quick reply, and the late one would never get its chance to overwrite
    // the list.
    QVERIFY(replies.waitFor(2));
    QVERIFY(!c->isLoading());
    QCOMPARE(c->events().size(), 1);
    QCOMPARE(c->events().at(0).slug, QStringLiteral("any"));

    // The chip already selected loads again, from page 1.
    c->choose(false);
    QVERIFY(c->isLoading());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    const QList<Request> sent = f.server().requests("GET", QStringLiteral("/api/v1/events"));
    // Three reads: the opening one, the switch to All and the repeated tap. The last still carries
    // upcoming=false, so the tap did not toggle the filter.
    QCOMPARE(sent.size(), 3);
    for (const Request &r : sent)
        QCOMPARE(r.query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    QCOMPARE(sent.last().query.queryItemValue(QStringLiteral("upcoming")), QStringLiteral("false"));
}

// Three arguments that hold no usable slug: an invalid QVariant, a null pointer and a string with
// one blank. The blank row is the one a plain isEmpty() check would let through.
void TestEventController::eventWithoutSlugAsksNothing_data()
{
    QTest::addColumn<QVariant>("argument");
    QTest::newRow("nothing") << QVariant();
    QTest::newRow("null") << QVariant::fromValue(nullptr);
    QTest::newRow("blank") << QVariant(QStringLiteral(" "));
}

void TestEventController::eventWithoutSlugAsksNothing()
{
    QFETCH(QVariant, argument);
    Fixture f;
    auto *c = f.open<kp::EventDetailController>("/event", argument);
    QVERIFY(c);
    QCOMPARE(c->slug(), QString());
    QVERIFY(!c->isLoading());
    QVERIFY(!c->errorText().isEmpty());
    // An explicit load must stay silent too. The check uses the path's prefix, so it catches the
    // list address as well as a detail address built from an empty slug; requests to other paths
    // are allowed.
    kp::test::await(c->load());
    for (const Request &r : f.server().requests())
        QVERIFY2(!r.path.startsWith(QLatin1String("/api/v1/events")), qPrintable(r.path));
}

// An underscore becomes a space, the first letter is raised and the rest lowered, so
// "live_SESSION" gives "Live session". A missing type falls back to "Event", while an empty or
// blank text counts as present and comes back unchanged.
void TestEventController::typeLabel_data()
{
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QString>("label");
    QTest::newRow("two words") << QVariant("live_SESSION") << "Live session";
    QTest::newRow("one word") << QVariant("webinar") << "Webinar";
    QTest::newRow("none") << QVariant() << "Event";
    QTest::newRow("empty") << QVariant("") << "";
    QTest::newRow("blank") << QVariant("  ") << "  ";
}

void TestEventController::typeLabel()
{
    QFETCH(QVariant, type);
    QFETCH(QString, label);
    QCOMPARE(kp::EventsController::typeLabel(type), label);
}

// Each outcome of the register button: what was sent, what shows, where
// the user is, and whether the event was read again.
void TestEventController::registerOutcomes_data()
{
    // The first three columns set up the row and the others are what it must lead to. posts counts
    // registrations sent, opened is the address given to the launcher, and reads counts fetches of
    // the event with the opening one included, so 2 means it was reloaded and 1 that it was not.
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("posts");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("red");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("reads");

    const QByteArray order = R"({"success":false,"message":"Payment required.","order":{"id":41,"order_no":"KP-41",
        "total":138,"base_currency":"SAR","payment_status":"pending","items":[]}})";
    // An order nested inside data opens no payment: the row ends as a plain failure that shows the
    // text from errors, "Pay first.", rather than the one in message.
    const QByteArray inData = R"({"success":false,"message":"Payment required.","errors":{"seat":["Pay first."]},
        "data":{"order":{"id":41}}})";
    QTest::newRow("success") << true << 200 << QByteArray(R"({"success":true,"data":{}})") << 1 << "You are registered!"
                             << false << "/event"
                             << "" << 2;
    QTest::newRow("402 with an order") << true << 402 << order << 1 << "" << false << "/pay-order"
                                       << "" << 2;
    QTest::newRow("402 with the order inside data") << true << 402 << inData << 1 << "Pay first." << true << "/event"
                                                    << "" << 1;
    QTest::newRow("402 with an address")
        << true << 402 << QByteArray(R"({"success":false,"message":"Pay there.","url":"https://pay.example/e/7"})") << 1
        << "" << false << "/event"
        << "https://pay.example/e/7" << 1;
    QTest::newRow("402 with an address the browser refuses")
        << true << 402 << QByteArray(R"({"success":false,"message":"Pay there.","url":"ftp://pay.example/e/7"})") << 1
        << "Pay there." << true << "/event"
        << "" << 1;
    QTest::newRow("422") << true << 422
                         << QByteArray(R"({"success":false,"message":"Invalid.","errors":{"seat":["No seats left."]}})")
                         << 1 << "No seats left." << true << "/event"
                         << "" << 1;
    QTest::newRow("guest") << false << 200 << QByteArray(R"({"success":true,"data":{}})") << 0 << "" << false
                           << "/login"
                           << "" << 1;
}

void TestEventController::registerOutcomes()
{
    QFETCH(bool, signedIn);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, posts);
    QFETCH(QString, toast);
    QFETCH(bool, red);
    QFETCH(QString, route);
    QFETCH(QString, opened);
    QFETCH(int, reads);
    Fixture f(signedIn);
    // The event is read by its slug but registered by the id found in that reply, 7, so
    // registering has to wait until the event has loaded.
    f.server().on("GET", "/api/v1/events/workshop", Reply::ok(eventJson(7, "workshop", false)));
    f.server().on("POST", "/api/v1/events/7/register",
                  Reply::json(Json::parse(body.toStdString()), status).after(std::chrono::milliseconds(50)));
    f.router->open(QStringLiteral("/home"));
    auto *c = f.open<kp::EventDetailController>("/event", QStringLiteral("workshop"));
    QVERIFY(Fixture::waitFor([&] { return c->hasEvent(); }));
    const QString reads0 = QStringLiteral("/api/v1/events/workshop");

    c->registerNow();
    if (posts > 0) {
        QVERIFY(c->isRegistering());
        c->registerNow(); // a second press while it runs
        // Exactly one POST shows that the second press was ignored. The payment row is excused
        // from the idle check, since its controller stays busy until the payment screen closes and
        // the wait would time out.
        QVERIFY(Fixture::waitFor([&] {
            return f.router->currentPath() == route && f.count("POST", "/api/v1/events/7/register") == 1
                   && (route == "/pay-order" || !c->isRegistering());
        }));
    }
    QCOMPARE(f.count("POST", QStringLiteral("/api/v1/events/7/register")), posts);
    QCOMPARE(f.router->currentPath(), route);
    QCOMPARE(f.launcher->opened, opened.isEmpty() ? QStringList() : QStringList{opened});
    if (route == QLatin1String("/login"))
        QCOMPARE(f.router->currentArguments(), QVariant(QVariantMap{{"message", "Sign in to register"}}));
    if (route == QLatin1String("/pay-order")) {
        auto *pay = qobject_cast<kp::PayOrderController *>(f.router->currentController());
        QVERIFY(pay && pay->order());
        QCOMPARE(pay->order()->id, 41);
        QVERIFY(c->isRegistering()); // busy while the payment is open
        // Still one read here: the reload waits for the payment to close and is not set off by the
        // 402 itself.
        QCOMPARE(f.count("GET", reads0), 1);
        f.router->back();
        QCOMPARE(f.router->currentPath(), QStringLiteral("/event"));
        QVERIFY(Fixture::waitFor([&] { return !c->isRegistering(); }));
    }
    QVERIFY(Fixture::waitFor([&] { return f.count("GET", reads0) == reads; }));
    if (!toast.isEmpty()) {
        QVERIFY(Fixture::waitFor([&] { return f.overlays->isToastVisible(); }));
        QCOMPARE(f.overlays->toastText(), toast);
        QCOMPARE(f.overlays->isToastError(), red);
    } else {
        QVERIFY(!f.overlays->isToastVisible());
    }
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading() && !c->isRegistering(); }));
    kp::test::await(c->load()); // a later read is the test's own, not a reload
    // An extra reload would push this count too high. For the success row the sum is 2 reads plus
    // this one, 3; for the 422 row it is 1 plus 1, 2.
    QCOMPARE(f.count("GET", reads0), reads + 1);
}

// The payment screen is open when the event's screen goes (cleared past):
// nothing reloads and nothing is shown.
void TestEventController::paymentClosedWithTheEventDoesNothing()
{
    Fixture f;
    f.server().on("GET", "/api/v1/events/workshop", Reply::ok(eventJson(7, "workshop", false)));
    f.server().on("POST", "/api/v1/events/7/register",
                  Reply::json(Json{{"success", false}, {"message", "Pay."}, {"order", {{"id", 41}}}}, 402));
    auto *c = f.open<kp::EventDetailController>("/event", QStringLiteral("workshop"));
    QVERIFY(Fixture::waitFor([&] { return c->hasEvent(); }));
    // The controller may be destroyed or only closed. QPointer becomes null on destruction, so the
    // wait below can accept either outcome without reading a deleted object.
    QPointer<kp::EventDetailController> event(c);
    c->registerNow();
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/pay-order"); }));
    f.router->clearAndOpen(QStringLiteral("/home"));
    QVERIFY(Fixture::waitFor([&] { return !event || event->isClosed(); }));
    kp::test::RepliesSeen replies(f.client, &f.server());
    QVERIFY(replies.waitForAll());
    QCOMPARE(f.count("GET", QStringLiteral("/api/v1/events/workshop")), 1);
    QCOMPARE(f.router->currentPath(), QStringLiteral("/home"));
}

// The demo academy as a new user meets it: the free event asks for sign-in,
// then registers; the paid workshop opens the payment of its seeded order,
// and backing out reads the event again.
void TestEventController::demoRegistrations()
{
    Fixture f(false);
    // The scripted routes go first and the demo is built afterwards; clearing later would take the
    // demo's own answers away too.
    f.server().clearRoutes();
    kp::academy::DemoAcademy demo(f.server());
    auto *free = f.open<kp::EventDetailController>("/event", QStringLiteral("year-end-qa"));
    QVERIFY(Fixture::waitFor([&] { return free->hasEvent(); }));
    QVERIFY(free->event()->isFree);
    kp::test::await(free->registerForEvent());
    QCOMPARE(f.router->currentPath(), QStringLiteral("/login"));
    f.router->back();

    const kp::SignInResult signedIn =
        kp::test::await(kp::AuthRepository().login(QString::fromLatin1(kp::academy::DemoAcademy::kDemoEmail),
                                                   QString::fromLatin1(kp::academy::DemoAcademy::kDemoPassword)));
    kp::test::await(f.auth->signIn(signedIn));
    kp::test::await(free->registerForEvent());
    QCOMPARE(f.overlays->toastText(), QStringLiteral("You are registered!"));
    QCOMPARE(free->event()->isRegistered, std::optional<bool>(true));

    // Replacing the screen keeps the path and changes the slug. A new controller has to come out
    // of it, or the paid workshop's checks would run against the free event.
    f.router->replace(QStringLiteral("/event"), QStringLiteral("ifrs17-workshop"));
    auto *paid = qobject_cast<kp::EventDetailController *>(f.router->currentController());
    QVERIFY(paid && paid != free);
    QVERIFY(Fixture::waitFor([&] { return paid->hasEvent(); }));
    paid->registerNow();
    QVERIFY2(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/pay-order"); }),
             qPrintable(f.overlays->toastText()));
    auto *pay = qobject_cast<kp::PayOrderController *>(f.router->currentController());
    QVERIFY(pay && pay->order());
    QCOMPARE(pay->order()->paymentStatus, QStringLiteral("pending"));
    // Counted just before going back, so the check measures the one read that closing the payment
    // adds, whatever was read earlier.
    const int reads = f.count("GET", QStringLiteral("/api/v1/events/ifrs17-workshop"));
    f.router->back();
    QVERIFY(Fixture::waitFor(
        [&] { return f.count("GET", QStringLiteral("/api/v1/events/ifrs17-workshop")) == reads + 1; }));
    QVERIFY(Fixture::waitFor([&] { return !paid->isRegistering(); }));
}

QTEST_MAIN(TestEventController)
#include "tst_event_controller.moc"
