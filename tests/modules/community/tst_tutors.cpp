// The tutor marketplace: the query each search, chip, filter and reset
// sends, the subjects kept when an answer brings none, the 404 text, the
// tutoring-request page for a guest and a learner, the mode line; in a real
// window the cards' subject chips, the count line and the filter sheet. The
// looks pass walks the screen over the demo academy, in Arabic and English,
// light and dark, saved as PNGs when KP_SHOT_DIR is set.
#include "services/session_fixture.h"
#include "support/screen_harness.h"

#include "core/network/runtime_settings.h"
#include "core/theme/app_theme.h"
#include "demo_academy/demo_academy.h"
#include "framework/translation_table.h"
#include "modules/community/tutors_controller.h"
#include "support/await.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;
using Screen = kp::test::ScreenHarness;

namespace {

// Subjects are numbered from 1, so tutorJson(1, 6) carries "Subject 1" to "Subject 6"; the count
// alone decides how many chips a card has to deal with.
Json tutorJson(qint64 id, int subjects = 2, const char *mode = "online")
{
    Json list = Json::array();
    for (int i = 0; i < subjects; ++i)
        list.push_back("Subject " + std::to_string(i + 1));
    return Json{{"id", id},
                {"name", "Tutor " + std::to_string(id)},
                {"subjects", list},
                {"mode", mode},
                {"rating", 4.5},
                {"students", 12},
                {"hourly_rate", {{"amount", 100}, {"currency", "SAR"}, {"formatted", "SAR 100"}}}};
}

// The total is whatever the caller says and need not match the items. A null subjects argument
// leaves the key out of the answer, while an empty array is sent as an empty list; the two are
// different answers to the controller.
Json tutorsPage(Json items, int page, int last, int total, Json subjects = nullptr)
{
    Json j{{"data", std::move(items)}, {"pagination", {{"current_page", page}, {"last_page", last}, {"total", total}}}};
    if (!subjects.is_null())
        j["subjects"] = std::move(subjects);
    return j;
}

// A signed-in or guest session with the tutor routes and a default one-tutor answer. Tests change
// the answer with serve(), act on the controller, then call settle() before reading lastQuery(),
// because the request goes out and comes back through the event loop.
struct Fixture : session::Fixture {
    explicit Fixture(bool signedIn = true)
    {
        if (signedIn) {
            kp::test::await(storage->setToken(QStringLiteral("tok")));
            kp::test::await(storage->setUser(Json{{"id", 5}, {"name", "Sara"}}));
        }
        addAuth();
        // Only "/tutors" gets a controller factory. The other two routes exist so that a test can
        // check the path and arguments the router was sent to.
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/tutors"), none, &kp::makeTutorsController);
        router->addRoute(QStringLiteral("/tutors/detail"), none);
        router->addRoute(QStringLiteral("/webview"), none);
        server().on("GET", "/api/v1/me/bootstrap", Reply::ok({{"user", {{"id", 5}, {"name", "Sara"}}}}));
        serve(Json::array({tutorJson(1)}), Json::array({"VAT", "Excel"}));
    }
    // The handler captures its arguments by value, so it outlives this call. It echoes the page
    // asked for but gives the same items for each page: with two items and last = 2, loading both
    // pages yields four tutors. The total stays 21 whatever is served.
    void serve(Json items, Json subjects = nullptr, int last = 1)
    {
        server().on("GET", "/api/v1/tutors", [items, subjects, last](const Request &r) {
            const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
            return Reply::ok(tutorsPage(items, page, last, 21, subjects));
        });
    }
    // Returns null when the route did not produce a TutorsController; otherwise the first list
    // request has been answered by the time the caller gets the pointer.
    kp::TutorsController *open(const QVariant &argument = {})
    {
        router->open(QStringLiteral("/tutors"), argument);
        auto *c = qobject_cast<kp::TutorsController *>(router->currentController());
        if (c)
            settle();
        return c;
    }
    static bool waitFor(const std::function<bool()> &done) { return QTest::qWaitFor(done, 10000); }
    int lists() { return int(server().requests("GET", QStringLiteral("/api/v1/tutors")).size()); }
    // After an action that asks for a page: until that request was answered
    // and what it resumed has run.
    void settle()
    {
        // Counted from the last settle(), not from now, so a request sent before this call is
        // still recognised. After open() settled is 1, so the next action must bring the list
        // requests to 2. An action that sends nothing would run into the ten-second limit.
        const int want = settled + 1;
        // The second half compares finished replies with the requests of all routes, so a
        // bootstrap or other call still under way holds this back too.
        QVERIFY(waitFor([&] { return lists() >= want && answered.count() >= int(server().requests().size()); }));
        QCoreApplication::processEvents();
        // Takes the actual count rather than want, so that an action which sent two list requests
        // does not leave one over to satisfy the next settle() too early.
        settled = lists();
    }
    // As a member initializer this runs before the constructor body, so replies to anything sent
    // from there are counted. A spy attached later would stay behind the server's request count
    // and settle() would time out.
    QSignalSpy answered{client->findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished};
    // List requests already accounted for. Loads awaited directly through load() do not move it,
    // so a test mixing both ways must bring it up to lists() before the next settle().
    int settled = 0;
    // The query of the last list request, keys sorted, "page" left out.
    QString lastQuery()
    {
        const QList<Request> asked = server().requests("GET", QStringLiteral("/api/v1/tutors"));
        // Keeps "nothing was asked" apart from "asked without filters", which gives an empty
        // string.
        if (asked.isEmpty())
            return QStringLiteral("(none)");
        QStringList parts;
        for (const auto &[key, value] : asked.last().query.queryItems(QUrl::FullyDecoded))
            if (key != QLatin1String("page"))
                parts << key + QLatin1Char('=') + value;
        // Sorting makes the expected strings independent of the order in which the controller adds
        // its parameters.
        parts.sort();
        return parts.join(QLatin1Char('&'));
    }
};

} // namespace

// Each test builds its own Fixture, so requests and controller state do not carry over. Language
// and theme are application-wide instead, which is why init() resets them before every test and
// data row.
class TestTutors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    void queriesSent();
    void rates_data();
    void rates();
    void subjectsKeptWhenAnswerHasNone();
    void nothingPastTheLastPage();
    void failures_data();
    void failures();
    void tutoringRequest();
    void modeText_data();
    void modeText();
    void cardsAndCount();
    void filterSheet();
    void looks_data();
    void looks();
};

// One controller goes through all the steps, so each expected query also depends on what earlier
// steps left behind, such as the location that stays until reset().
void TestTutors::queriesSent()
{
    Fixture f;
    // A number in the argument's "q" is searched as text.
    auto *c = f.open(QVariantMap{{QStringLiteral("q"), 42}});
    QCOMPARE(c->search(), QStringLiteral("42"));
    QCOMPARE(f.lastQuery(), QStringLiteral("q=42"));
    // A picked subject is the query only while the box is blank.
    c->pickSubject(QStringLiteral("VAT"));
    f.settle();
    // Picking a subject empties the search box, which is what lets the subject become "q" in place
    // of 42.
    QCOMPARE(c->search(), QString());
    QCOMPARE(f.lastQuery(), QStringLiteral("q=VAT"));
    // Spaces only: the box is not empty, yet it counts as blank after trimming and the picked
    // subject stays in the query.
    c->setSearch(QStringLiteral("   "));
    c->submitLocation();
    f.settle();
    QCOMPARE(f.lastQuery(), QStringLiteral("q=VAT"));
    // Both boxes are trimmed on the way out, and text in the search box wins over the subject that
    // is still picked.
    c->setSearch(QStringLiteral("  zakat "));
    c->setLocation(QStringLiteral(" Riyadh "));
    c->submitLocation();
    f.settle();
    QCOMPARE(f.lastQuery(), QStringLiteral("location=Riyadh&q=zakat"));
    // Submitting the search box drops the subject.
    c->submitSearch();
    f.settle();
    QCOMPARE(c->subjectText(), QString());
    // The picked chip again clears the pick: no "q" with an empty box.
    c->pickSubject(QStringLiteral("Excel"));
    f.settle();
    c->pickSubject(QStringLiteral("Excel"));
    f.settle();
    QCOMPARE(f.lastQuery(), QStringLiteral("location=Riyadh"));
    // "recommended" is never sent; the filters are.
    c->applyFilters(QStringLiteral("in_person"), QVariant(), QStringLiteral("recommended"));
    f.settle();
    QCOMPARE(f.lastQuery(), QStringLiteral("location=Riyadh&mode=in_person"));
    // applyFilters() replaces mode, rate and sort together, so the empty mode here removes the
    // "in_person" set just before.
    c->applyFilters(QString(), QVariant(), QStringLiteral("newest"));
    f.settle();
    QCOMPARE(f.lastQuery(), QStringLiteral("location=Riyadh&sort=newest"));
    // The sort counts as one filter; the location, though still sent, does not count.
    QCOMPARE(c->activeFilters(), 1);
    // Reset empties the boxes too.
    c->setSearch(QStringLiteral("ifrs"));
    c->reset();
    f.settle();
    QCOMPARE(c->search(), QString());
    QCOMPARE(c->location(), QString());
    QCOMPARE(c->activeFilters(), 0);
    // An empty string, not "(none)": reset() did send a new request, with nothing but the page in
    // it.
    QCOMPARE(f.lastQuery(), QString());
}

// The sheet's rate box as Apply reads it, and what the badge counts.
void TestTutors::rates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent"); // "max_rate=..." or empty
    QTest::addColumn<int>("badge");
    // A comma is read as the decimal point, so "12,5" is sent as 12.5.
    QTest::newRow("comma") << "12,5"
                           << "max_rate=12.5" << 1;
    QTest::newRow("point") << " 80.25 "
                           << "max_rate=80.25" << 1;
    // The rate travels as a floating-point number, hence "500.0" for a typed "500".
    QTest::newRow("whole") << "500"
                           << "max_rate=500.0" << 1;
    // Zero means no limit: no parameter is sent and the badge does not count it. Text that is no
    // number ends the same way.
    QTest::newRow("zero") << "0"
                          << "" << 0;
    QTest::newRow("a lone point") << "."
                                  << "" << 0;
    QTest::newRow("empty") << ""
                           << "" << 0;
}

void TestTutors::rates()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(int, badge);
    Fixture f;
    auto *c = f.open();
    // With no mode and the default sort, the rate is the only thing that can show up in the query
    // or in the badge.
    c->applyFilters(QString(), kp::TutorsController::readRate(typed), QStringLiteral("recommended"));
    f.settle();
    QCOMPARE(f.lastQuery(), sent);
    QCOMPARE(c->activeFilters(), badge);
    // The sheet opens again with the rate as the box shows it.
    if (!sent.isEmpty())
        QCOMPARE(kp::TutorsController::readRate(kp::TutorsController::rateText(c->maxRateVariant())),
                 c->maxRateVariant());
}

void TestTutors::subjectsKeptWhenAnswerHasNone()
{
    Fixture f;
    auto *c = f.open();
    QCOMPARE(c->subjects(), (QStringList{"VAT", "Excel"}));
    QCOMPARE(c->total(), 21);
    // An empty list rather than a missing key; the chips from the first answer must survive it.
    f.serve(Json::array({tutorJson(2)}), Json::array());
    kp::test::await(c->load());
    QCOMPARE(c->subjects(), (QStringList{"VAT", "Excel"}));
    // A usable list replaces the old one whole. The blank name is dropped and the number 7 becomes
    // the text "7".
    f.serve(Json::array({tutorJson(2)}), Json::array({"Zakat", "", 7}));
    kp::test::await(c->load());
    QCOMPARE(c->subjects(), (QStringList{"Zakat", "7"}));
}

void TestTutors::nothingPastTheLastPage()
{
    Fixture f;
    f.serve(Json::array({tutorJson(1), tutorJson(2)}), Json::array({"VAT"}), 2);
    auto *c = f.open();
    c->nextPage();
    f.settle();
    // Two tutors from each of two pages. The second page repeats ids 1 and 2, so this also shows
    // that pages are appended without merging equal ids.
    QCOMPARE(c->tutors().size(), 4);
    QCOMPARE(c->pagination().currentPage, 2);
    // The next page keeps the first page's total and subjects.
    QCOMPARE(c->total(), 21);
    const qsizetype asked = f.server().requests("GET", QStringLiteral("/api/v1/tutors")).size();
    c->nextPage();
    // settle() cannot be used here, as it waits for a request and the point is that none comes.
    QCoreApplication::processEvents();
    QCOMPARE(f.server().requests("GET", QStringLiteral("/api/v1/tutors")).size(), asked);
    QVERIFY(!c->isLoadingMore());
}

// Both rows get the same message from the server. A 403 shows that message, while a 404 shows the
// app's own text in its place.
void TestTutors::failures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no marketplace") << 404 << "Find a tutor is not available right now.";
    QTest::newRow("refused") << 403 << "Tutoring is for members.";
}

void TestTutors::failures()
{
    QFETCH(int, status);
    QFETCH(QString, shown);
    Fixture f;
    f.server().on("GET", "/api/v1/tutors",
                  Reply::json(Json{{"success", false}, {"message", "Tutoring is for members."}}, status));
    auto *c = f.open();
    QCOMPARE(c->errorText(), shown);
    f.serve(Json::array({tutorJson(1)}));
    // The next load that succeeds has to clear the error text.
    kp::test::await(c->load());
    QCOMPARE(c->errorText(), QString());
}

// The guest's fixture lives in its own block, so it is gone before the signed-in one is built;
// postRequest() is called on the class and is handed neither of them.
void TestTutors::tutoringRequest()
{
    {
        Fixture f(false);
        kp::TutorsController::postRequest();
        QCOMPARE(f.router->currentPath(), QStringLiteral("/login"));
        QCOMPARE(f.router->currentArguments().toMap().value(QStringLiteral("message")).toString(),
                 QStringLiteral("Sign in to post a tutoring request"));
    }
    Fixture f;
    kp::TutorsController::postRequest();
    QCOMPARE(f.router->currentPath(), QStringLiteral("/webview"));
    const QVariantMap asked = f.router->currentArguments().toMap();
    // "x" only holds the place of the host. Host and port come from the current settings, so the
    // test follows whatever academy address is set; a port of -1, QUrl's value for none, leaves
    // the port out.
    QUrl expected(QStringLiteral("https://x/tutor-marketplace"));
    expected.setHost(kp::RuntimeSettings::current().academy.host());
    expected.setPort(kp::RuntimeSettings::current().academy.port());
    QCOMPARE(asked.value(QStringLiteral("url")).toString(), expected.toString());
    QCOMPARE(asked.value(QStringLiteral("title")).toString(), QStringLiteral("Tutoring requests"));
}

void TestTutors::modeText_data()
{
    QTest::addColumn<QByteArray>("tutor"); // JSON
    QTest::addColumn<QString>("shown");
    QTest::newRow("online") << QByteArray(R"({"mode":"online"})") << "Online";
    QTest::newRow("in person with area") << QByteArray(R"({"mode":"in_person","location":"Jeddah"})")
                                         << "In person · Jeddah";
    // A label from the server wins over the text derived from the mode.
    QTest::newRow("the server's label") << QByteArray(R"({"mode":"both","mode_label":"Online and in person"})")
                                        << "Online and in person";
    // A mode the app does not know falls back to "Online" instead of an empty line.
    QTest::newRow("an unknown mode") << QByteArray(R"({"mode":"hybrid"})") << "Online";
}

void TestTutors::modeText()
{
    QFETCH(QByteArray, tutor);
    QFETCH(QString, shown);
    QCOMPARE(kp::tutorModeText(kp::Tutor::fromJson(Json::parse(tutor.toStdString()))), shown);
}

// Four subject chips at most, then "+N"; the count line by the total.
void TestTutors::cardsAndCount()
{
    Fixture f;
    // Two cards but a total of 1, so "1 tutor" can only come from the total. The first tutor has
    // six subjects, giving four chips and "+2"; the second has exactly four, the largest number
    // without a "+N" chip.
    f.server().on("GET", "/api/v1/tutors", [](const Request &) {
        return Reply::ok(tutorsPage(Json::array({tutorJson(1, 6), tutorJson(2, 4)}), 1, 1, 1));
    });
    kp::test::holdReplies(f.server());

    f.router->open(QStringLiteral("/tutors"));
    auto *c = qobject_cast<kp::TutorsController *>(f.router->currentController());
    QVERIFY(c);
    Screen s(QStringLiteral("community/TutorsPage.qml"), c);
    QVERIFY(s.item("tutorCard1"));
    QCOMPARE(s.item("tutorsCount")->property("text").toString(), QStringLiteral("1 tutor"));
    QQuickItem *more = kp::test::findItem(s.item("tutorCard0"), QStringLiteral("moreSubjects"));
    QVERIFY(more && more->isVisible());
    QCOMPARE(more->property("label").toString(), QStringLiteral("+2"));
    QVERIFY(!kp::test::findItem(s.item("tutorCard1"), QStringLiteral("moreSubjects"))->isVisible());
    QVERIFY(!s.shows("subjectChips")); // the answer brought no subjects
    s.click(s.item("tutorCard1"));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/tutors/detail"));
    // Cards are numbered from 0, so tutorCard1 is the tutor with id 2. The route's argument is the
    // Tutor object itself, not its id.
    QCOMPARE(f.router->currentArguments().value<kp::Tutor>().id, 2);
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// The sheet edits copies: Apply sends them, closing otherwise changes nothing.
void TestTutors::filterSheet()
{
    Fixture f;
    kp::test::holdReplies(f.server());
    f.router->open(QStringLiteral("/tutors"));
    auto *c = qobject_cast<kp::TutorsController *>(f.router->currentController());
    Screen s(QStringLiteral("community/TutorsPage.qml"), c);
    s.click(s.item("tutorFiltersButton"));
    QVERIFY(s.settled(QStringLiteral("tutorFilterSheet")));
    s.click(s.item("tutorMode_online"));
    s.click(s.item("tutorSort_price_low"));
    QCOMPARE(c->activeFilters(), 0); // nothing applied yet
    // The trailing "x" must not spoil the rate: the query further down still expects 12.5. The
    // text goes to the input inside the field, found by its object name.
    s.type(s.item("tutorMaxRate")->findChild<QQuickItem *>("appTextFieldInput"), QStringLiteral("12,5x"));
    // This test opens the route without open(), so settled is still 0 and settle() would otherwise
    // be content with the first load and read the query too early.
    f.settled = f.lists(); // the screen's own loads have landed
    s.click(s.item("tutorFiltersApply"));
    f.settle();
    QVERIFY(Fixture::waitFor([&] { return !s.shows("tutorFilterSheet"); }));
    QCOMPARE(f.lastQuery(), QStringLiteral("max_rate=12.5&mode=online&sort=price_low"));
    QVERIFY(s.shows("tutorFiltersBadge"));
    // Mode, rate and sort, one each.
    QCOMPARE(c->activeFilters(), 3);
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestTutors::looks_data()
{
    kp::test::addLookRows();
}

void TestTutors::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    Fixture f;
    kp::test::await(f.storage->setLocale(language)); // the content's language
    // The stub answers of the Fixture are removed before the demo academy is put on the same
    // server, so that the list comes from the demo data.
    f.server().clearRoutes();
    kp::academy::DemoAcademy demo(f.server());
    f.router->open(QStringLiteral("/tutors"));
    auto *c = qobject_cast<kp::TutorsController *>(f.router->currentController());
    Screen s(QStringLiteral("community/TutorsPage.qml"), c, {900, 1200});
    QVERIFY(Fixture::waitFor([&] { return s.shows("tutorCard3"); }));
    // The pictures in view have landed.
    QVERIFY(Fixture::waitFor([&] {
        const QList<QQuickItem *> pictures = s.all(QStringLiteral("avatarImage"));
        // all_of() is true for an empty list, so the check before it is needed to wait until
        // pictures exist at all. Hidden ones are passed over, since they may never become ready.
        return !pictures.isEmpty() && std::all_of(pictures.cbegin(), pictures.cend(), [](QQuickItem *i) {
            return !i->isVisible() || i->property("display").toString() == QLatin1String("ready");
        });
    }));
    QCOMPARE(c->total(), 25);
    // Only the first page is loaded: 15 of the 25 tutors.
    QCOMPARE(c->tutors().size(), 15);
    QVERIFY(s.shows("subjectChips"));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    // Language and theme are part of the name, so the data rows do not overwrite each other's
    // picture.
    s.shoot(QStringLiteral("tutors_") + language + QLatin1Char('_') + theme);
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// The class with Q_OBJECT is defined in this .cpp, so the generated .moc has to be included after
// it for the test to link.
QTEST_MAIN(TestTutors)
#include "tst_tutors.moc"
