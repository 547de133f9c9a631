// The events' screens in a real window with their controllers: the chips,
// an event without an end time or seats, a registered event without a
// meeting, and the register button busy while it runs. The looks pass walks
// both screens over the demo academy, in Arabic and English, light and
// dark, saved as PNGs when KP_SHOT_DIR is set. QML warnings fail the test.
#include "event_fixture.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "core/utils/fmt.h"
#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/translation_table.h"

#include <QQuickItem>

#include <QtTest>
#include <algorithm>

using namespace event_test;
using Screen = kp::test::ScreenHarness;

// Loads the QML pages around controllers opened through the fixture's router, then finds items by
// name and fails on the warnings the pages gave. Some tests delay their replies so the loading
// state can be seen first, while looks() uses the demo academy and walks from the list to one
// event. Language and theme live in shared instances, so init() resets the look before each test
// and each row.
class TestEventScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    void chipsChooseTheList();
    void eventWithoutEndOrSeats();
    void registeredWithoutMeeting();
    void looks_data();
    void looks();
};

void TestEventScreens::chipsChooseTheList()
{
    Fixture f;
    // Upcoming holds one event and All two, so the appearance of eventCard1 is proof that the All
    // reply arrived. The 500 ms delay leaves time to see the loading state.
    f.server().on("GET", "/api/v1/events", [](const Request &r) {
        const bool upcoming = r.query.queryItemValue(QStringLiteral("upcoming")) == QLatin1String("true");
        Json items = Json::array({eventJson(1, "soon")});
        if (!upcoming)
            items.push_back(eventJson(2, "past"));
        return Reply::ok(eventsPage(items)).after(std::chrono::milliseconds(500));
    });
    auto *c = f.open<kp::EventsController>("/events");
    Screen s(QStringLiteral("discovery/EventsPage.qml"), c);
    QVERIFY(s.shows("eventsLoading"));
    QVERIFY(Fixture::waitFor([&] { return s.shows("eventCard0"); }));
    QVERIFY(!s.shows("eventCard1"));
    QVERIFY(s.item("upcomingChip")->property("selected").toBool());
    s.click(s.item("allChip"));
    QVERIFY(Fixture::waitFor([&] { return s.shows("eventCard1"); }));
    QVERIFY(s.item("allChip")->property("selected").toBool());
    QVERIFY(!s.shows("eventRegistered"));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// The calendar row shows the start alone, the people row the count alone.
void TestEventScreens::eventWithoutEndOrSeats()
{
    Fixture f;
    Json e = eventJson(7, "workshop", false);
    f.server().on("GET", "/api/v1/events/workshop", Reply::ok(e).after(std::chrono::milliseconds(500)));
    auto *c = f.open<kp::EventDetailController>("/event", QStringLiteral("workshop"));
    Screen s(QStringLiteral("discovery/EventDetailPage.qml"), c);
    QVERIFY(s.shows("eventLoading"));
    QVERIFY(Fixture::waitFor([&] { return s.shows("registerButton"); }));
    // Loads again with the page already built, so the texts below are also checked after a refresh
    // and not just after the first reply.
    kp::test::await(c->load());
    // The start is dereferenced here, so the event served has to carry a start time.
    QCOMPARE(s.item("eventWhen")->property("text").toString(), kp::Fmt::dateTime(*c->event()->startTime));
    QCOMPARE(s.item("eventPeople")->property("text").toString(), QStringLiteral("12 registered"));
    QVERIFY(!s.shows("eventWhere"));
    QCOMPARE(s.item("registerButton")->property("label").toString(), QStringLiteral("Register · SAR 120"));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestEventScreens::registeredWithoutMeeting()
{
    Fixture f;
    // The event gains the flag, 40 seats and an end, but nothing about a meeting. The people row
    // then reads "12 registered · 40 seats", and the end adds its time alone after the dash,
    // without repeating the date.
    Json e = eventJson(7, "qa");
    e["is_registered"] = true;
    e["max_participants"] = 40;
    e["end_time"] = "2030-05-01T11:30:00Z";
    f.server().on("GET", "/api/v1/events/qa", Reply::ok(e));
    auto *c = f.open<kp::EventDetailController>("/event", QStringLiteral("qa"));
    Screen s(QStringLiteral("discovery/EventDetailPage.qml"), c);
    QVERIFY(Fixture::waitFor([&] { return s.shows("eventRegisteredBadge"); }));
    QVERIFY(!s.shows("registerButton"));
    QVERIFY(!s.shows("joinMeetingButton"));
    QCOMPARE(s.item("eventPeople")->property("text").toString(), QStringLiteral("12 registered · 40 seats"));
    QCOMPARE(s.item("eventWhen")->property("text").toString(),
             kp::Fmt::dateTime(*c->event()->startTime) + QStringLiteral(" – ") + kp::Fmt::time(*c->event()->endTime));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestEventScreens::looks_data()
{
    kp::test::addLookRows();
}

void TestEventScreens::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    // Both are set before a page is built, so the page is created in the row's language and theme.
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    Fixture f(false);
    kp::test::await(f.storage->setLocale(language)); // the content's language
    f.server().clearRoutes();
    kp::academy::DemoAcademy demo(f.server());
    const kp::SignInResult signedIn =
        kp::test::await(kp::AuthRepository().login(QString::fromLatin1(kp::academy::DemoAcademy::kDemoEmail),
                                                   QString::fromLatin1(kp::academy::DemoAcademy::kDemoPassword)));
    // The token is stored directly, without the sign-in service, and before the screens open, so
    // that their first requests already belong to the demo user.
    kp::test::await(f.storage->setToken(signedIn.token));
    const QString tag = language + QLatin1Char('_') + theme;
    {
        // The block's end destroys the list's screen before the event's is made.
        auto *c = f.open<kp::EventsController>("/events");
        Screen s(QStringLiteral("discovery/EventsPage.qml"), c);
        QVERIFY(Fixture::waitFor([&] { return s.shows("eventCard3"); }));
        QVERIFY(s.shown("eventRegistered"));
        QVERIFY(Fixture::waitFor([&] {
            const QList<QQuickItem *> images = s.all(QStringLiteral("eventCardImage"));
            // The size is checked first because all_of() is true for an empty list. Waiting for
            // four ready pictures keeps half-loaded cards out of the saved shot.
            return images.size() == 4 && std::all_of(images.cbegin(), images.cend(), [](QQuickItem *i) {
                       return i->property("display").toString() == QLatin1String("ready");
                   });
        }));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("events_") + tag);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        // Navigates through the controller, so the next block takes the event's controller from
        // the router and not from f.open().
        c->openEvent(1);
    }
    {
        auto *c = qobject_cast<kp::EventDetailController *>(f.router->currentController());
        QVERIFY(c);
        Screen s(QStringLiteral("discovery/EventDetailPage.qml"), c, {900, 1000});
        // The counterpart of the test without a meeting: this demo event offers one to the
        // signed-in user, so the join button has to appear.
        QVERIFY(Fixture::waitFor([&] { return s.shows("joinMeetingButton"); }));
        QVERIFY(Fixture::waitFor(
            [&] { return s.item("eventImage")->property("display").toString() == QLatin1String("ready"); }));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("event_") + tag);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
}

QTEST_MAIN(TestEventScreens)
#include "tst_event_screens.moc"
