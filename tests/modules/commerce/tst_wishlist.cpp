// The wishlist over the fake academy: taking a course off, one toggle per
// course at a time, an answer that keeps the course, a refused removal, and
// the screen's hearts and empty view.
#include "payment_fixture.h"

#include "core/widgets/theme.h"
#include "modules/commerce/wishlist_controller.h"
#include "support/model_checks.h"
#include "support/screen_harness.h"

using namespace payment_test;
using Screen = kp::test::ScreenHarness;

namespace {

// The slug follows from the id, so course(2, ...) gets "c-2".
Json course(qint64 id, const char *title)
{
    return Json{{"id", id}, {"title", title}, {"slug", std::string("c-") + std::to_string(id)}};
}

// Registers the routes and a default list of courses 1 and 2 before a test opens anything. A test
// that needs another answer calls on() again for the same method and path, as
// answerStillListedKeepsAndReloads does.
struct WishlistFixture : Fixture {
    WishlistFixture()
    {
        router->addRoute(QStringLiteral("/wishlist"), QUrl(QStringLiteral("qrc:/none/Screen.qml")),
                         &kp::makeWishlistController);
        // Has no controller factory because the screen test only checks that the router's path
        // ends up here.
        router->addRoute(QStringLiteral("/explore"), QUrl(QStringLiteral("qrc:/none/Screen.qml")));
        server().on("GET", "/api/v1/wishlist",
                    Reply::ok(Json::array({course(1, "Cost Accounting"), course(2, "VAT in practice")})));
    }
    // Gives null if the current controller is of another type. The list may still be loading on
    // return, so tests wait for isLoading() to clear before they compare ids.
    kp::WishlistController *open()
    {
        router->open(QStringLiteral("/wishlist"));
        auto *c = qobject_cast<kp::WishlistController *>(router->currentController());
        if (c)
            kp::test::checkModels(c);
        return c;
    }
    // Counts the POSTs that reached the fake server, so a tap the controller drops does not add to
    // it.
    int toggles(qint64 id) const
    {
        return int(net->server->requests("POST", QStringLiteral("/api/v1/wishlist/%1").arg(id)).size());
    }
    // Keeps the controller's order, so the comparisons check the sequence as well as the
    // membership.
    QList<qint64> ids(const kp::WishlistController *c) const
    {
        QList<qint64> out;
        for (const kp::Course &course : c->courses())
            out << course.id;
        return out;
    }
};

} // namespace

class TestWishlist : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    void removeTakesTheCourseOffAndRefreshes();
    void secondTapWhileRemovingSendsNothing();
    void answerStillListedKeepsAndReloads();
    void refusedRemovalKeepsTheList();
    void screen();
};

void TestWishlist::removeTakesTheCourseOffAndRefreshes()
{
    WishlistFixture f;
    f.server().on("POST", "/api/v1/wishlist/2", Reply::ok({{"wishlisted", false}}));
    kp::WishlistController *c = f.open();
    QVERIFY(c);
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(f.ids(c), (QList<qint64>{1, 2}));
    kp::test::await(c->runRemove(2));
    QCOMPARE(f.ids(c), QList<qint64>{1});
    QCOMPARE(f.toggles(2), 1);
    // The refresh is not covered by the await above, so it is polled for separately.
    QVERIFY(Fixture::waitFor([&] { return f.bootstraps() == 1; }));
}

void TestWishlist::secondTapWhileRemovingSendsNothing()
{
    WishlistFixture f;
    kp::WishlistController *c = f.open();
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    // Held only after the list has loaded. The removals then stay unanswered, which keeps
    // isRemoving(1) true while the second tap is made.
    f.server().hold();
    f.server().on("POST", "/api/v1/wishlist/1", Reply::ok({{"wishlisted", false}}));
    c->remove(1);
    QVERIFY(c->isRemoving(1));
    QCOMPARE(c->removingCount(), 1);
    c->remove(1); // would put it back on the server's list
    c->remove(2); // another course is not held up
    // Both requests must arrive before release(), which shows that course 2 does not wait for the
    // answer about course 1.
    QVERIFY(Fixture::waitFor([&] { return f.toggles(1) == 1 && f.toggles(2) == 1; }));
    f.server().release();
    QVERIFY(Fixture::waitFor([&] { return !c->isRemoving(1) && !c->isRemoving(2); }));
    // Counted again after the answers, since a second tap that was queued instead of dropped could
    // raise this to 2.
    QCOMPARE(f.toggles(1), 1);
    QVERIFY(!f.ids(c).contains(1));
}

void TestWishlist::answerStillListedKeepsAndReloads()
{
    WishlistFixture f;
    kp::WishlistController *c = f.open();
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    f.server().on("POST", "/api/v1/wishlist/1", Reply::ok({{"wishlisted", true}}));
    // Course 3 replaces course 2 to make the reload visible: an untouched list would read 1, 2 and
    // a local removal would leave 2, so 1, 3 can only come from this reply.
    f.server().on("GET", "/api/v1/wishlist",
                  Reply::ok(Json::array({course(1, "Cost Accounting"), course(3, "Auditing")})));
    kp::test::await(c->runRemove(1));
    QCOMPARE(f.ids(c), (QList<qint64>{1, 3}));
    // One request from opening the page and one from the reload.
    QCOMPARE(int(f.net->server->requests("GET", "/api/v1/wishlist").size()), 2);
}

void TestWishlist::refusedRemovalKeepsTheList()
{
    WishlistFixture f;
    f.server().on("POST", "/api/v1/wishlist/1",
                  Reply::json({{"success", false}, {"message", "Course not found."}}, 404));
    kp::WishlistController *c = f.open();
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    kp::test::await(c->runRemove(1));
    QCOMPARE(f.ids(c), (QList<qint64>{1, 2}));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Course not found."));
    QVERIFY(f.overlays->isToastError());
    // The mark must clear after a failure too, or the course would stay blocked for another try.
    QVERIFY(!c->isRemoving(1));
}

// The hearts take courses off until the empty view offers the catalogue.
void TestWishlist::screen()
{
    WishlistFixture f;
    f.server().on("POST", "/api/v1/wishlist/1", Reply::ok({{"wishlisted", false}}));
    f.server().on("POST", "/api/v1/wishlist/2", Reply::ok({{"wishlisted", false}}));
    kp::test::holdReplies(f.server());
    kp::WishlistController *c = f.open();
    Screen s(QStringLiteral("commerce/WishlistPage.qml"), c);
    QVERIFY(s.page);
    QVERIFY(s.shows("wishlistTile1"));
    // Tiles are numbered by position, not course id. Going from last to first keeps wishlistTile0
    // valid after the other tile has gone.
    for (const char *tile : {"wishlistTile1", "wishlistTile0"}) {
        QQuickItem *heart = kp::test::findItem(s.item(tile), "wishlistRemove");
        QVERIFY(heart);
        QCOMPARE(heart->property("contentItem").value<QQuickItem *>()->property("color").value<QColor>(),
                 kp::Theme().dangerColor());
        // Read anew for each heart, so the expected size goes from 2 to 1 and then from 1 to 0.
        const int before = int(c->courses().size());
        s.click(heart);
        QVERIFY(Fixture::waitFor([&] { return int(c->courses().size()) == before - 1; }));
    }
    QVERIFY(Fixture::waitFor([&] { return s.shows("wishlistEmpty"); }));
    QCOMPARE(f.toggles(1) + f.toggles(2), 2);
    s.click(kp::test::findItem(s.item("wishlistEmpty"), "emptyAction"));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/explore"));
    QVERIFY(s.warnings.isEmpty());
}

// The moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestWishlist)
#include "tst_wishlist.moc"
