// The referral programme over the fake academy: how a record reads, joining
// (the welcome only once the joined view is loaded; a refusal), copying and
// sharing the link, and the screen from the join view to the referrals.
#include "payment_fixture.h"

#include "core/theme/app_theme.h"
#include "core/widgets/theme.h"
#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "modules/commerce/affiliate_controller.h"
#include "support/screen_harness.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace payment_test;
using Screen = kp::test::ScreenHarness;

namespace {

// The second referral has no user and no date, and its status is in capitals. screen() relies on
// this to see the "New user" name, the hidden date and the "Paid" label.
Json joined()
{
    return Json{{"joined", true},
                {"commission_rate", 12.5},
                {"link", "https://academy.test/r/SARA"},
                {"code", "SARA"},
                {"stats", {{"referrals", 3}, {"converted", 2}, {"earnings", "SAR 40.00"}, {"pending", "SAR 9.90"}}},
                {"referrals", Json::array({Json{{"user", "Khalid"},
                                                {"created_at", "2026-12-30T10:00:00Z"},
                                                {"commission", "SAR 9.90"},
                                                {"status", "pending"}},
                                           Json{{"commission", "SAR 20.00"}, {"status", "PAID"}}})}};
}

// Starts with an academy where the user has not joined and the rate is 10. Tests move to the
// joined state by registering a new reply for the same GET path, which takes over from the one set
// here.
struct AffiliateFixture : Fixture {
    AffiliateFixture()
    {
        router->addRoute(QStringLiteral("/affiliate"), QUrl(QStringLiteral("qrc:/none/Screen.qml")),
                         &kp::makeAffiliateController);
        server().on("GET", "/api/v1/affiliate", Reply::ok({{"joined", false}, {"commission_rate", 10}}));
        sharer = new kp::test::FakeSharer;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("SharePlugin"))->setPlugin(sharer);
    }
    // Returns without waiting, so the first read may still be running; screen() uses this to build
    // the page around a controller that may not be loaded yet.
    kp::AffiliateController *open()
    {
        router->open(QStringLiteral("/affiliate"));
        return qobject_cast<kp::AffiliateController *>(router->currentController());
    }
    // Null for a wrong controller as well as for a load that outlasts the wait, so callers check
    // the pointer before anything else.
    kp::AffiliateController *loaded()
    {
        kp::AffiliateController *c = open();
        return c && waitFor([&] { return !c->isLoading(); }) ? c : nullptr;
    }
    // Counts GETs of the record itself since the fixture was made. The first load makes it 1, and
    // a reload after joining makes it 2.
    int reads() const { return int(net->server->requests("GET", "/api/v1/affiliate").size()); }
    int joins() const { return int(net->server->requests("POST", "/api/v1/affiliate/join").size()); }

    kp::test::FakeSharer *sharer = nullptr;
};

} // namespace

// Each test that needs an academy builds its own AffiliateFixture, so replies, request counts and
// toasts do not carry over between tests or data rows.
class TestAffiliate : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // looks() sets the language and theme on shared instances that outlive its fixture, so every
    // test begins with a reset.
    void init() { kp::test::resetLook(); }

    void recordReading_data();
    void recordReading();
    void statusBadge_data();
    void statusBadge();
    void joinWelcomesOnceJoinedViewLoaded();
    void refusedJoinStaysOnJoinView();
    void copyAndShareTheLink_data();
    void copyAndShareTheLink();
    void screen();
    void looks_data() { kp::test::addLookRows(); }
    void looks();
};

// The rows fix how tolerant the reading is: only a JSON true counts as joined, a missing or null
// counter becomes "0", and a part of the wrong shape counts as empty instead of failing the whole
// record.
void TestAffiliate::recordReading_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("joined");
    QTest::addColumn<QString>("counters"); // referrals converted earnings pending
    QTest::addColumn<int>("referrals");
    // The counters are read even when the record does not say joined, so the 4 survives.
    QTest::newRow("joined absent") << QByteArray(R"({"link":"x","stats":{"referrals":4}})") << false << "4 0 0 0" << 0;
    QTest::newRow("joined as text") << QByteArray(R"({"joined":"true"})") << false << "0 0 0 0" << 0;
    QTest::newRow("no stats, no referrals") << QByteArray(R"({"joined":true})") << true << "0 0 0 0" << 0;
    QTest::newRow("null stats and referrals")
        << QByteArray(R"({"joined":true,"stats":null,"referrals":null})") << true << "0 0 0 0" << 0;
    QTest::newRow("odd shapes") << QByteArray(R"({"joined":true,"stats":[1],"referrals":{"a":1}})") << true << "0 0 0 0"
                                << 0;
    // Counters keep the form they were sent in, so 2.5 is not rounded and null turns into 0. Of
    // the three referrals the number 7 is dropped, while the empty object is kept, which leaves 2.
    QTest::newRow("counters as sent") << QByteArray(
        R"({"joined":true,"stats":{"referrals":3,"converted":2.5,"earnings":"SAR 4","pending":null},)"
        R"("referrals":[{"user":"A"},7,{}]})")
                                      << true << "3 2.5 SAR 4 0" << 2;
}

void TestAffiliate::recordReading()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, joined);
    QFETCH(QString, counters);
    QFETCH(int, referrals);
    const kp::Affiliate a = kp::Affiliate::fromJson(Json::parse(record.toStdString()));
    QCOMPARE(a.joined, joined);
    // The counters are texts, joined by spaces for one comparison. "SAR 4" contains a space
    // itself, so "3 2.5 SAR 4 0" is four counters and not five.
    QCOMPARE(QStringList({a.referralCount, a.converted, a.earnings, a.pending}).join(' '), counters);
    QCOMPARE(int(a.referrals.size()), referrals);
}

// The label and the settled flag treat case differently. The label is normalised, so "REJECTED"
// reads "Rejected", while settled matches the lower-case status only: "PAID" is labelled "Paid"
// and still is not settled.
void TestAffiliate::statusBadge_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("settled");
    QTest::newRow("pending") << "pending"
                             << "Pending" << false;
    QTest::newRow("paid") << "paid"
                          << "Paid" << true;
    QTest::newRow("approved") << "approved"
                              << "Approved" << true;
    QTest::newRow("capitals") << "REJECTED"
                              << "Rejected" << false;
    QTest::newRow("capitals are not paid") << "PAID"
                                           << "Paid" << false;
    QTest::newRow("none") << ""
                          << "" << false;
}

// Both functions are static, so no academy or controller is needed here.
void TestAffiliate::statusBadge()
{
    QFETCH(QString, status);
    QFETCH(QString, label);
    QFETCH(bool, settled);
    QCOMPARE(kp::AffiliateController::statusLabel(status), label);
    QCOMPARE(kp::AffiliateController::isSettled(status), settled);
}

// The join reply holds no link or counters, so the controller has to read the record again before
// the joined view has anything to show. The test pins that order: post, second read, then the
// welcome.
void TestAffiliate::joinWelcomesOnceJoinedViewLoaded()
{
    AffiliateFixture f;
    f.server().on("POST", "/api/v1/affiliate/join", Reply::ok({{"joined", true}}));
    kp::AffiliateController *c = f.loaded();
    QVERIFY(c && c->hasAffiliate() && !c->isJoined());
    // Replaced only after the first load, so the first read says not joined and the one after the
    // join says joined.
    f.server().on("GET", "/api/v1/affiliate", Reply::ok(joined()));
    // Sampled at the moment the toast appears. Checking after the wait would also pass if the
    // welcome came before the reload, since by then both have happened.
    bool joinedAtWelcome = false;
    QObject::connect(f.overlays, &kp::Overlays::toastChanged, c, [&] {
        if (f.overlays->toastText() == QLatin1String("Welcome to the affiliate program!"))
            joinedAtWelcome = c->isJoined() && !c->isLoading();
    });
    c->join();
    // The flag must be up as soon as join() returns; it is what lets the second call below be
    // turned away before any reply arrives.
    QVERIFY(c->isJoining());
    c->join(); // one join at a time
    QVERIFY(Fixture::waitFor([&] { return !c->isJoining(); }));
    QCOMPARE(f.joins(), 1);
    // One read from opening the screen and one after the join.
    QCOMPARE(f.reads(), 2);
    QVERIFY(joinedAtWelcome);
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Welcome to the affiliate program!"));
}

// The reply carries a general message and one for a field; the toast must show the field's, which
// tells the user what to do.
void TestAffiliate::refusedJoinStaysOnJoinView()
{
    AffiliateFixture f;
    f.server().on("POST", "/api/v1/affiliate/join",
                  Reply::json({{"success", false},
                               {"message", "The given data was invalid."},
                               {"errors", {{"account", {"Verify your e-mail first."}}}}},
                              422));
    kp::AffiliateController *c = f.loaded();
    QVERIFY(c);
    // Awaiting runJoin() directly means the refusal has been handled by the next line, so no
    // polling is needed.
    kp::test::await(c->runJoin());
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Verify your e-mail first."));
    QVERIFY(f.overlays->isToastError());
    QVERIFY(!c->isJoining());
    QVERIFY(c->hasAffiliate() && !c->isJoined());
    // Still only the opening read: a refused join does not reload the record, and the join view
    // keeps the data it had.
    QCOMPARE(f.reads(), 1);
}

void TestAffiliate::copyAndShareTheLink_data()
{
    QTest::addColumn<bool>("withLink");
    QTest::newRow("a link") << true;
    QTest::newRow("no link") << false;
}

// Without a link the clipboard gets an empty text, and the toast still says so.
void TestAffiliate::copyAndShareTheLink()
{
    QFETCH(bool, withLink);
    AffiliateFixture f;
    // Only the link is removed; the record still says joined, so the joined view's actions apply
    // in both rows.
    Json record = joined();
    if (!withLink)
        record.erase("link");
    f.server().on("GET", "/api/v1/affiliate", Reply::ok(record));
    kp::AffiliateController *c = f.loaded();
    QVERIFY(c && c->isJoined());
    const QString link = withLink ? QStringLiteral("https://academy.test/r/SARA") : QString();
    // A known text goes in first. Without it, a clipboard that was already empty would let the row
    // without a link pass even if copyLink() did nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    c->copyLink();
    QCOMPARE(QGuiApplication::clipboard()->text(), link);
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Link copied"));
    c->shareLink();
    // Without a link the shared text is just the greeting with its trailing space.
    QCOMPARE(f.sharer->shared, QStringList{QStringLiteral("Learn with me! ") + link});
}

// The join view, then the joined view with its counters and referral cards.
void TestAffiliate::screen()
{
    AffiliateFixture f;
    f.server().on("POST", "/api/v1/affiliate/join", Reply::ok({{"joined", true}}));
    kp::test::holdReplies(f.server());
    kp::AffiliateController *c = f.open();
    QVERIFY(c);
    Screen s(QStringLiteral("commerce/AffiliatePage.qml"), c);
    QVERIFY(s.page);
    QVERIFY(s.shows("affiliateJoinView"));
    QVERIFY(!s.shows("affiliateJoinedView"));
    // The rate is shown without needless decimals: 10 reads "10%" here, and 12.5 reads "12.5%"
    // once joined.
    QCOMPARE(s.item("affiliatePitch")->property("text").toString(),
             QStringLiteral("Share your link and earn 10% commission on every first purchase made by people you "
                            "refer."));
    // Must be in place before the click, because joining triggers the second read.
    f.server().on("GET", "/api/v1/affiliate", Reply::ok(joined()));
    s.click(s.item("affiliateJoin"));
    QVERIFY(Fixture::waitFor([&] { return s.shows("affiliateJoinedView"); }));
    QVERIFY(!s.shows("affiliateJoinView"));
    QCOMPARE(s.item("affiliateLink")->property("text").toString(), QStringLiteral("https://academy.test/r/SARA"));
    QCOMPARE(s.item("affiliateCode")->property("text").toString(), QStringLiteral("Code SARA · 12.5% commission"));
    QStringList counters;
    // The tiles are read in the order of the expected list below: referrals, converted, earnings,
    // pending.
    for (const char *tile : {"affiliateReferrals", "affiliateConverted", "affiliateEarned", "affiliatePending"})
        counters << s.item(tile)->property("value").toString();
    QCOMPARE(counters, (QStringList{"3", "2", "SAR 40.00", "SAR 9.90"}));
    QVERIFY(!s.shows("affiliateNoReferrals"));
    // Both cards use the same names for their parts, so a part is looked up inside its own card; a
    // search of the whole window could return the other card's.
    const auto in = [&](const char *card, const char *part) { return kp::test::findItem(s.item(card), part); };
    QCOMPARE(in("affiliateReferral0", "referralUser")->property("text").toString(), QStringLiteral("Khalid"));
    QCOMPARE(in("affiliateReferral0", "referralStatus")->property("label").toString(), QStringLiteral("Pending"));
    // A pending referral is not settled and takes the theme's warning colour.
    QCOMPARE(in("affiliateReferral0", "referralStatus")->property("color").value<QColor>(), kp::Theme().warningColor());
    QVERIFY(in("affiliateReferral0", "referralWhen")->isVisible());
    // This is the record without a user or date: the name falls back to a fixed text and the date
    // is hidden instead of shown empty.
    QCOMPARE(in("affiliateReferral1", "referralUser")->property("text").toString(), QStringLiteral("New user"));
    QVERIFY(!in("affiliateReferral1", "referralWhen")->isVisible());
    QCOMPARE(in("affiliateReferral1", "referralStatus")->property("label").toString(), QStringLiteral("Paid"));
    s.click(s.item("affiliateCopy"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://academy.test/r/SARA"));
    s.click(s.item("affiliateShare"));
    QCOMPARE(f.sharer->shared, QStringList{"Learn with me! https://academy.test/r/SARA"});
    QVERIFY(s.warnings.isEmpty());
}

// The demo academy's programme, joined, in each language and theme: every
// text is plain and the cards are filled.
void TestAffiliate::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    AffiliateFixture f;
    kp::test::await(f.storage->setLocale(language)); // the content's language
    // The fixture's own replies are dropped before the demo academy is put on the same server, so
    // that they do not answer in its place.
    f.server().clearRoutes();
    kp::academy::DemoAcademy demo(f.server());
    // The demo academy has its own account. The fixture's stored token is "tok", so the one from
    // this login replaces it before the screen is opened.
    const kp::SignInResult signedIn =
        kp::test::await(kp::AuthRepository().login(QString::fromLatin1(kp::academy::DemoAcademy::kDemoEmail),
                                                   QString::fromLatin1(kp::academy::DemoAcademy::kDemoPassword)));
    kp::test::await(f.storage->setToken(signedIn.token));
    kp::AffiliateController *c = f.loaded();
    // The demo user starts outside the programme, which gives the join view its picture before the
    // click below joins.
    QVERIFY(c && !c->isJoined());
    Screen s(QStringLiteral("commerce/AffiliatePage.qml"), c, {900, 1100});
    QVERIFY(s.page);
    s.shoot(QStringLiteral("affiliate_join_") + language + QLatin1Char('_') + theme);
    s.click(s.item("affiliateJoin"));
    // Cards are numbered from 0, so this waits for the fourth referral, not merely for the joined
    // view.
    QVERIFY(Fixture::waitFor([&] { return s.shows("affiliateReferral3"); }));
    // A further frame lets the new cards be laid out before their texts are inspected and the
    // picture is taken.
    QVERIFY(kp::test::waitForFrame(&s.scene->window));
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    s.shoot(QStringLiteral("affiliate_") + language + QLatin1Char('_') + theme);
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// QTEST_MAIN creates the GUI application that the clipboard and windows need. The moc file is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestAffiliate)
#include "tst_affiliate.moc"
