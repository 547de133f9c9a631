// The course bundles over the fake academy: the list and its cards, a
// bundle without a slug, putting one in the cart or buying it at once
// (signed in, signed out, refused), and the detail screen's price box,
// owned courses and bottom bar.
#include "payment_fixture.h"

#include "modules/commerce/bundles_controller.h"
#include "support/model_checks.h"
#include "support/screen_harness.h"

using namespace payment_test;
using Screen = kp::test::ScreenHarness;

namespace {

// The formatted text is what a priced bundle shows. For an amount of 0 the screens say "Free"
// instead, although "SAR 0.00" is sent.
Json money(double amount, const char *formatted)
{
    return Json{{"amount", amount}, {"currency", "SAR"}, {"formatted", formatted}};
}

// The slug follows the id, so course 2 is "c-2" and each course stays distinct.
Json course(qint64 id, const char *title)
{
    return Json{{"id", id}, {"title", title}, {"slug", std::string("c-") + std::to_string(id)}};
}

// A 25 % saving on two of the three courses sent; the count the server
// names (5) is not the number of courses sent.
Json vatPack(bool inCart = false)
{
    // The list card shows the server's count, "5 courses", while the detail heading counts the
    // array, "(3)". Owned course 2 is second in the array, so its mark belongs to tile 1. The
    // saving is sent and not computed by the screen; 200 off 799 is about 25 %.
    return Json{{"id", 7},
                {"title", "VAT pack"},
                {"slug", "vat-pack"},
                {"description", "<p>Returns, <b>zakat</b> and e-invoicing.</p>"},
                {"price", money(599, "SAR 599.00")},
                {"list_total", money(799, "SAR 799.00")},
                {"saving_percent", 25},
                {"courses_count", 5},
                {"courses", Json::array({course(1, "VAT"), course(2, "Zakat"), course(3, "E-invoicing")})},
                {"owned_course_ids", Json::array({2})},
                {"in_cart", inCart}};
}

// Free, and no cheaper than its courses.
Json freePack()
{
    // description, owned_course_ids and in_cart are left out. The screens must then hide the
    // preview and offer "Add to cart", which freeBundleScreen() checks.
    return Json{{"id", 8},
                {"title", "Excel pack"},
                {"slug", "excel-pack"},
                {"price", money(0, "SAR 0.00")},
                {"list_total", money(0, "SAR 0.00")},
                {"saving_percent", 0},
                {"courses_count", 1},
                {"courses", Json::array({course(4, "Excel")})}};
}

// Adds the bundle screens to the payment fixture, with both packs in the list and each one under
// its own slug. A test changes one answer by registering that path again before it opens the
// screen.
struct BundleFixture : Fixture {
    BundleFixture()
    {
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/bundles"), none, &kp::makeBundlesController);
        router->addRoute(QStringLiteral("/bundle"), none, &kp::makeBundleDetailController);
        router->addRoute(QStringLiteral("/course"), none);
        server().on("GET", "/api/v1/bundles", Reply::ok(Json::array({vatPack(), freePack()})));
        server().on("GET", "/api/v1/bundles/vat-pack", Reply::ok(vatPack()));
        server().on("GET", "/api/v1/bundles/excel-pack", Reply::ok(freePack()));
        // Accepts any bundle id. addToCart() registers a refusal for bundle 7 alone and depends on
        // the exact path winning over this pattern.
        server().on("POST", "/api/v1/cart/bundles/*", Reply::ok({{"items", Json::array()}}));
    }
    // The slug travels as the route's argument. It is a QVariant so that a test can also pass no
    // value, null or blanks.
    kp::BundleDetailController *open(const QVariant &slug)
    {
        router->open(QStringLiteral("/bundle"), slug);
        return qobject_cast<kp::BundleDetailController *>(router->currentController());
    }
    // Waits for loading to end, not for a bundle to arrive, so callers also check hasBundle().
    kp::BundleDetailController *loaded(const QVariant &slug)
    {
        kp::BundleDetailController *c = open(slug);
        return c && waitFor([&] { return !c->isLoading(); }) ? c : nullptr;
    }
    // Counts since the fixture was made, so adding to the cart and then buying gives 2.
    int additions(qint64 id) const
    {
        return int(net->server->requests("POST", QStringLiteral("/api/v1/cart/bundles/%1").arg(id)).size());
    }
    // Counts the list and any single bundle by prefix, whatever the method. Cart additions live
    // under /api/v1/cart/bundles and do not match.
    int bundleReads() const
    {
        int n = 0;
        for (const auto &r : net->server->requests())
            n += r.path.startsWith(QLatin1String("/api/v1/bundles")) ? 1 : 0;
        return n;
    }
};

} // namespace

// Each test or data row makes its own BundleFixture, so the request counts below start from 0.
class TestBundles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    void withoutSlugAsksNothing_data();
    void withoutSlugAsksNothing();
    void addToCart_data();
    void addToCart();
    void signedOutOpensSignIn();
    void listScreen();
    void detailScreen();
    void freeBundleScreen();
};

// Three ways to open the screen without a usable slug. The blank row is not empty as text, so a
// plain check for an empty string would let it through.
void TestBundles::withoutSlugAsksNothing_data()
{
    QTest::addColumn<QVariant>("argument");
    QTest::newRow("none") << QVariant();
    QTest::newRow("null") << QVariant::fromValue(nullptr);
    QTest::newRow("blank text") << QVariant("  ");
}

// The text form of no argument is "null": no bundle has that slug.
void TestBundles::withoutSlugAsksNothing()
{
    QFETCH(QVariant, argument);
    BundleFixture f;
    kp::BundleDetailController *c = f.open(argument);
    QVERIFY(c);
    // The error is there as soon as the route is open, with no wait: the missing slug is noticed
    // before any request.
    QVERIFY(!c->isLoading());
    QCOMPARE(c->errorText(), QStringLiteral("This bundle could not be opened."));
    // An explicit load, as for a retry, must not ask either. It is awaited, so a request it made
    // would be counted by the next line.
    kp::test::await(c->load());
    QCOMPARE(f.bundleReads(), 0);
    QVERIFY(!c->hasBundle());
}

// Two choices crossed: cart or buy, accepted or refused. Only an accepted purchase leaves the
// bundle for /checkout, and it does so without a toast; a refusal stays put and shows the field's
// message in either case.
void TestBundles::addToCart_data()
{
    QTest::addColumn<bool>("checkout");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("toastError");
    QTest::newRow("to the cart") << false << 200 << "/bundle"
                                 << "Bundle added to cart" << false;
    QTest::newRow("buy") << true << 200 << "/checkout"
                         << "" << false;
    QTest::newRow("refused") << false << 422 << "/bundle"
                             << "You already own every course." << true;
    QTest::newRow("buy refused") << true << 422 << "/bundle"
                                 << "You already own every course." << true;
}

void TestBundles::addToCart()
{
    QFETCH(bool, checkout);
    QFETCH(int, status);
    QFETCH(QString, path);
    QFETCH(QString, toast);
    QFETCH(bool, toastError);
    BundleFixture f;
    // Rows with status 200 keep the fixture's accepting reply. The refusal has a general message
    // too, so the expected toast also shows that the field's message is preferred.
    if (status != 200)
        f.server().on("POST", "/api/v1/cart/bundles/7",
                      Reply::json({{"success", false},
                                   {"message", "The given data was invalid."},
                                   {"errors", {{"bundle", {"You already own every course."}}}}},
                                  status));
    kp::BundleDetailController *c = f.loaded(QStringLiteral("vat-pack"));
    QVERIFY(c && c->hasBundle());
    c->add(checkout);
    // Set before add() returns, which is what makes the second call below do nothing; the count of
    // 1 further down proves it.
    QVERIFY(c->isAdding());
    c->add(checkout); // the buttons rest while one runs
    QVERIFY(Fixture::waitFor([&] { return !c->isAdding(); }));
    QCOMPARE(f.additions(7), 1);
    QCOMPARE(f.router->currentPath(), path);
    QCOMPARE(f.overlays->toastText(), toast);
    // Without a toast there is nothing for the error flag to describe, so the "buy" row skips this
    // comparison.
    if (!toast.isEmpty())
        QCOMPARE(f.overlays->isToastError(), toastError);
    // An accepted addition changes the cart count, which the bootstrap carries, so it is read
    // again once. That read may finish after isAdding() has dropped, hence the wait. After a
    // refusal the cart is unchanged and no read is expected.
    if (status == 200)
        QVERIFY(Fixture::waitFor([&] { return f.bootstraps() == 1; }));
    else
        QCOMPARE(f.bootstraps(), 0);
}

void TestBundles::signedOutOpensSignIn()
{
    BundleFixture f;
    // The fixture has already signed in, so the token is taken away before the screen opens. The
    // bundle itself must still load, since browsing needs no account.
    kp::test::await(f.storage->setToken(std::nullopt));
    kp::BundleDetailController *c = f.loaded(QStringLiteral("vat-pack"));
    QVERIFY(c && c->hasBundle());
    // Awaited directly, so the sign-in route is already open on the next line.
    kp::test::await(c->addToCart(true));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/login"));
    QCOMPARE(f.router->currentArguments().toMap().value("message").toString(),
             QStringLiteral("Sign in to buy this bundle"));
    // The session is checked before the cart is touched, so no request goes out for a signed-out
    // user.
    QCOMPARE(f.additions(7), 0);
}

// The saving pill only above 0, the struck total only when cheaper, "Free"
// for a free bundle; a tap opens that bundle.
void TestBundles::listScreen()
{
    BundleFixture f;
    kp::test::holdReplies(f.server());
    f.router->open(QStringLiteral("/bundles"));
    auto *c = qobject_cast<kp::BundlesController *>(f.router->currentController());
    QVERIFY(c);
    kp::test::checkModels(c);
    Screen s(QStringLiteral("commerce/BundlesPage.qml"), c);
    QVERIFY(s.page);
    QVERIFY(s.shows("bundleCard1"));
    // The cards share the names of their parts, so each part is searched for within one card.
    const auto in = [&](const char *card, const char *part) { return kp::test::findItem(s.item(card), part); };
    QCOMPARE(in("bundleCard0", "bundleCardSaving")->property("text").toString(), QStringLiteral("Save 25%"));
    QVERIFY(in("bundleCard0", "bundleCardSaving")->isVisible());
    QVERIFY(in("bundleCard0", "bundleCardListTotal")->isVisible());
    // The server's count is used here, although only three courses were sent.
    QCOMPARE(in("bundleCard0", "bundleCardCount")->property("label").toString(), QStringLiteral("5 courses"));
    // The description is HTML; the preview shows its text with the tags removed.
    QCOMPARE(in("bundleCard0", "bundleCardPreview")->property("text").toString(),
             QStringLiteral("Returns, zakat and e-invoicing."));
    QCOMPARE(in("bundleCard1", "bundleCardPrice")->property("text").toString(), QStringLiteral("Free"));
    QVERIFY(!in("bundleCard1", "bundleCardSaving")->isVisible());
    QVERIFY(!in("bundleCard1", "bundleCardListTotal")->isVisible());
    QVERIFY(!in("bundleCard1", "bundleCardPreview")->isVisible());
    s.click(s.item("bundleCard1"));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/bundle"));
    // The route gets the slug of the tapped card, not its position or id: card 1 is the second
    // bundle in the reply, the free one.
    QCOMPARE(f.router->currentArguments().toString(), QStringLiteral("excel-pack"));
    QVERIFY(s.warnings.isEmpty());
}

// The price box, the heading counting the courses sent, the owned course
// ticked, and the bar: "In cart" still adds, then the buy button checks out.
void TestBundles::detailScreen()
{
    BundleFixture f;
    // Takes over from the fixture's reply, which says the pack is not in the cart.
    f.server().on("GET", "/api/v1/bundles/vat-pack", Reply::ok(vatPack(true)));
    kp::test::holdReplies(f.server());
    kp::BundleDetailController *c = f.open(QStringLiteral("vat-pack"));
    QVERIFY(c);
    Screen s(QStringLiteral("commerce/BundleDetailPage.qml"), c);
    QVERIFY(s.page);
    QVERIFY(s.shows("bundleBar"));
    QCOMPARE(s.item("bundleListTotal")->property("text").toString(), QStringLiteral("SAR 799.00"));
    QCOMPARE(s.item("bundleSaving")->property("label").toString(), QStringLiteral("You save 25%"));
    QCOMPARE(s.item("bundleCoursesHeading")->property("text").toString(), QStringLiteral("Included courses (3)"));
    for (const char *tile : {"bundleCourse0", "bundleCourse1", "bundleCourse2"})
        QVERIFY(s.shows(tile));
    // The mark is looked up for its presence, not its visibility: a course that is not owned has
    // no such item. Id 2 is at index 1, so only the middle tile has one.
    QVERIFY(!kp::test::findItem(s.item("bundleCourse0"), "bundleCourseOwned"));
    QVERIFY(kp::test::findItem(s.item("bundleCourse1"), "bundleCourseOwned"));
    QVERIFY(!kp::test::findItem(s.item("bundleCourse2"), "bundleCourseOwned"));
    QCOMPARE(s.item("bundleCartButton")->property("label").toString(), QStringLiteral("In cart"));
    QCOMPARE(s.item("bundleBuyButton")->property("label").toString(), QStringLiteral("Buy · SAR 599.00"));

    // "In cart" is a label and not a lock, so the press must still send an addition.
    s.click(s.item("bundleCartButton"));
    // Waits for the end of the addition as well as for the request. Presses are ignored while one
    // is running, so buying too early would do nothing.
    QVERIFY(Fixture::waitFor([&] { return f.additions(7) == 1 && !c->isAdding(); }));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Bundle added to cart"));
    // Not reloaded: the label stays as loaded.
    QCOMPARE(s.item("bundleCartButton")->property("label").toString(), QStringLiteral("In cart"));
    s.click(s.item("bundleBuyButton"));
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/checkout"); }));
    // Buying goes through the cart too: one addition from the cart button and one from this press.
    QCOMPARE(f.additions(7), 2);
    QVERIFY(s.warnings.isEmpty());
}

void TestBundles::freeBundleScreen()
{
    BundleFixture f;
    kp::test::holdReplies(f.server());
    kp::BundleDetailController *c = f.open(QStringLiteral("excel-pack"));
    QVERIFY(c);
    Screen s(QStringLiteral("commerce/BundleDetailPage.qml"), c);
    QVERIFY(s.page);
    QCOMPARE(s.item("bundlePrice")->property("text").toString(), QStringLiteral("Free"));
    QVERIFY(!s.shows("bundleSaving"));
    // Struck through in any case on this screen.
    QVERIFY(s.shows("bundleListTotal"));
    // No description was sent, so the preview is hidden rather than left blank.
    QVERIFY(!s.shows("bundlePreview"));
    // The record has no in_cart field, and that reads as not in the cart.
    QCOMPARE(s.item("bundleCartButton")->property("label").toString(), QStringLiteral("Add to cart"));
    QCOMPARE(s.item("bundleBuyButton")->property("label").toString(), QStringLiteral("Get for free"));
    s.click(s.item("bundleBuyButton"));
    // A free bundle takes the same way as a paid one, into the cart and on to /checkout; only the
    // labels differ.
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/checkout"); }));
    QCOMPARE(f.additions(8), 1);
    QVERIFY(s.warnings.isEmpty());
}

// The tests open real windows, so they need the GUI application this macro creates. The generated
// moc code comes in below because the test class is declared in this source file.
QTEST_MAIN(TestBundles)
#include "tst_bundles.moc"
