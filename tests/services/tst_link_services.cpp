// The deep-link service over a real router (no view): which links open the
// payment result, with what, and how far down the stack they clear; how the
// start link and later links reach it. Also the viewing-mode flag.
#include "app/app_pages.h"
#include "data/models/payment_return.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "modules/commerce/payment_result_controller.h"
#include "platform/app_links.h"
#include "services/deep_link_service.h"
#include "services/viewing_mode.h"
#include "support/await.h"

#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

namespace {

// A listener the test drives: a start link (or a failure reading it) and
// links pushed later.
class FakeAppLinks : public kp::AppLinks {
    Q_OBJECT
public:
    // Left unset, this is an empty URL, and that is what init() is handed in
    // aFloodOpensOneResultPerPayment; the stack there gains nothing until the first push.
    QUrl start;
    bool startFails = false;
    // With startFails set, the value of start doesn't matter: the call throws before reading it.
    // The exception leaves through the virtual call, so init() has to survive it for the test of a
    // failing start link to pass.
    QUrl initialLink() const override
    {
        if (startFails)
            throw std::runtime_error("listener not ready");
        return start;
    }
    // The tests compare the stack straight after a push, without turning the event loop, so the
    // service must handle linkReceived synchronously. A queued connection would make those checks
    // see the old stack.
    void push(const QString &link) { emit linkReceived(QUrl(link)); }
};

// One address serves every route, because the tests look at route names, ids and arguments and
// there is no view to show a screen.
const QUrl kScreen(QStringLiteral("qrc:/none/Screen.qml"));

// A router in the registry whose stack holds `names`, bottom first.
kp::Router *routerWith(const QStringList &names)
{
    // The router goes into the registry because the service is given no router by the tests.
    // cleanup() resets the registry after each test function and each data row, so the returned
    // pointer must not be kept beyond that.
    auto *router = kp::ServiceRegistry::put(new kp::Router);
    // The list covers the names the tests put on the stack and "/payment-result", which the
    // service opens. A test that needs another route has to add it here first.
    for (const char *path :
         {"/", "/shell", "/login", "/course", "/cart", "/checkout", "/payment-web", "/payment-result"})
        router->addRoute(QString::fromLatin1(path), kScreen);
    // Each open() puts its route on top, so the last name ends up current: {"/shell", "/course"}
    // leaves "/course" on top.
    for (const QString &name : names)
        router->open(name);
    return router;
}

// Only names are kept, so a result screen that replaced another looks the same here. Tests that
// must tell the two apart also compare the arguments, the route id or the number of currentChanged
// signals.
QStringList stackOf(const kp::Router *router)
{
    QStringList names;
    for (const kp::Route &r : router->routes())
        names.append(r.name);
    return names;
}

// Builds two of the three keys that said() returns; the third, "confirmed", is added by
// withoutConfirmation() or taken out by the caller before comparing. An invalid paymentId stands
// for a link that named no usable payment.
QVariantMap resultArguments(const QString &status, const QVariant &paymentId)
{
    return {{QStringLiteral("status"), status}, {QStringLiteral("payment_id"), paymentId}};
}

// The map is taken by value, so the insert changes a copy and the caller's map stays as it was.
QVariantMap withoutConfirmation(QVariantMap arguments)
{
    arguments.insert(QStringLiteral("confirmed"), false);
    return arguments;
}

// What the result screen's argument says, when it is the screen's record.
QVariantMap said(const QVariant &argument)
{
    // An argument that is no PaymentReturn gives a map with one odd key. It can't equal an
    // expected map, so the comparison in the test fails instead of an empty record being
    // dereferenced.
    const auto back = kp::routeargs::record<kp::PaymentReturn>(argument);
    if (!back)
        return {{QStringLiteral("not a PaymentReturn"), argument}};
    // An absent id becomes an invalid QVariant and a present one a qlonglong, the same two forms
    // the data rows use. Payment 42 therefore compares as QVariant(qlonglong(42)).
    return {{QStringLiteral("status"), back->status},
            {QStringLiteral("payment_id"), back->paymentId ? QVariant(qlonglong(*back->paymentId)) : QVariant()},
            {QStringLiteral("confirmed"), back->confirmedInApp}};
}

} // namespace

class TestLinkServices : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after every test function and every data row. Without it a router from an
    // earlier row would still be registered, and droppedWithoutRouter, which has to begin with
    // none, would find one.
    void cleanup() { kp::ServiceRegistry::resetForTests(); }

    void handle_data();
    void handle();
    void opensDownToShell_data();
    void opensDownToShell();
    void resultScreenReadsWhatTheLinkSaid();
    void droppedWithoutRouter();
    void startLinkThenLaterLinks();
    void failingStartLinkStillFollows_data();
    void failingStartLinkStillFollows();
    void withoutListener();
    void aFloodOpensOneResultPerPayment();
    void viewingMode();
};

// Rows with opens set to false give an empty status and no payment as fillers, since handle()
// returns before it compares those columns.
void TestLinkServices::handle_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QVariant>("paymentId");

    const QVariant none;
    QTest::newRow("status and payment") << "kavimplus://payment?status=success&payment=42" << true << "success"
                                        << QVariant(qlonglong(42));
    // A missing status key reads as "cancelled". The default belongs to the missing key alone: a
    // key that is present with an empty value keeps its empty text, as the row with "status="
    // expects.
    QTest::newRow("no query") << "kavimplus://payment" << true << "cancelled" << none;
    QTest::newRow("payment only") << "kavimplus://payment?payment=7" << true << "cancelled" << QVariant(qlonglong(7));
    QTest::newRow("empty status stays empty")
        << "kavimplus://payment?status=&payment=3" << true << "" << QVariant(qlonglong(3));
    // An id that can't be read as an integer costs the link its payment, not its effect: the
    // screen still opens with the status given. The same holds for 4.5, which is not cut to 4, and
    // for an empty value.
    QTest::newRow("payment not a number")
        << "kavimplus://payment?status=failed&payment=abc" << true << "failed" << none;
    QTest::newRow("payment a decimal") << "kavimplus://payment?status=success&payment=4.5" << true << "success" << none;
    QTest::newRow("payment empty") << "kavimplus://payment?status=success&payment=" << true << "success" << none;
    // The status is compared after percent-decoding: "refund%5Fdue" must arrive as "refund_due".
    QTest::newRow("encoded status") << "kavimplus://payment?status=refund%5Fdue&payment=9" << true << "refund_due"
                                    << QVariant(qlonglong(9));
    QTest::newRow("path and other keys ignored")
        << "kavimplus://payment/return?ref=x&status=pending&payment=11" << true << "pending" << QVariant(qlonglong(11));
    // QUrl lower-cases the scheme and host while parsing, so links written in capitals arrive in
    // the same form as the plain ones. The query is not changed that way.
    QTest::newRow("upper-case scheme and host")
        << "KAVIMPLUS://PAYMENT?status=success&payment=5" << true << "success" << QVariant(qlonglong(5));
    QTest::newRow("mixed-case scheme and host")
        << "KavimPlus://Payment?status=cancelled" << true << "cancelled" << none;
    QTest::newRow("other host") << "kavimplus://course?status=success&payment=5" << false << "" << none;
    // Without the two slashes "payment" is the path of the URL and its host is empty, so the link
    // doesn't match.
    QTest::newRow("no host") << "kavimplus:payment?status=success" << false << "" << none;
    QTest::newRow("web address") << "https://academy.example/payment?status=success&payment=5" << false << "" << none;
    // Here the host fits and the scheme doesn't; the next row is the reverse with regard to the
    // scheme's form. Together with "other host" they show that scheme and host must both match.
    QTest::newRow("web host named payment") << "https://payment/?status=success" << false << "" << none;
    QTest::newRow("other scheme") << "otherapp://payment?status=success&payment=5" << false << "" << none;
}

void TestLinkServices::handle()
{
    QFETCH(QString, link);
    QFETCH(bool, opens);
    QFETCH(QString, status);
    QFETCH(QVariant, paymentId);

    // "/course" lies above the shell on purpose: an accepted link has to remove it, and a refused
    // one has to leave it in place, so both outcomes show in the stack.
    kp::Router *router = routerWith({"/shell", "/course"});
    // The service gets no listener and init() is not called; _handle() is driven directly, which
    // keeps the reading of links apart from how they arrive.
    kp::DeepLinkService service(nullptr);
    service._handle(QUrl(link));
    if (!opens) {
        QCOMPARE(stackOf(router), QStringList({"/shell", "/course"}));
        return;
    }
    QCOMPARE(stackOf(router), QStringList({"/shell", "/payment-result"}));
    // take() below removes "confirmed" from this map while checking it, so what remains has just
    // the two keys of resultArguments().
    QVariantMap arguments = said(router->current().arguments);
    QCOMPARE(arguments.take(QStringLiteral("confirmed")), QVariant(false)); // a link never confirms
    QCOMPARE(arguments, resultArguments(status, paymentId));
    // Whether an id is there at all is compared apart from its value, so a missing payment is told
    // from a present one without leaning on how QVariant compares an invalid value.
    QCOMPARE(arguments.value("payment_id").isValid(), paymentId.isValid());
}

void TestLinkServices::opensDownToShell_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("routes above the shell go")
        << QStringList{"/shell", "/course", "/checkout", "/payment-web"} << QStringList{"/shell", "/payment-result"};
    QTest::newRow("routes below the shell stay")
        << QStringList{"/login", "/shell", "/cart"} << QStringList{"/login", "/shell", "/payment-result"};
    QTest::newRow("shell on top") << QStringList{"/shell"} << QStringList{"/shell", "/payment-result"};
    // The names are equal before and after, so the stack alone proves nothing in this row. The
    // replacement shows in the arguments: the earlier result was opened without any, the new one
    // must carry payment 42.
    QTest::newRow("an earlier result is replaced")
        << QStringList{"/shell", "/payment-result"} << QStringList{"/shell", "/payment-result"};
    // With no "/shell" to stop at, clearing goes through the whole stack and the result becomes
    // its only route. The two rows after this one follow the same rule.
    QTest::newRow("splash only: result alone") << QStringList{"/"} << QStringList{"/payment-result"};
    QTest::newRow("no shell: result alone") << QStringList{"/login", "/course"} << QStringList{"/payment-result"};
    QTest::newRow("empty stack") << QStringList{} << QStringList{"/payment-result"};
}

void TestLinkServices::opensDownToShell()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    kp::Router *router = routerWith(before);
    // Confirms the starting stack first, so that a fault in the setup isn't mistaken for one in
    // the service.
    QCOMPARE(stackOf(router), before);
    kp::DeepLinkService service(nullptr);
    service._handle(QUrl(QStringLiteral("kavimplus://payment?status=success&payment=42")));
    QCOMPARE(stackOf(router), after);
    QCOMPARE(said(router->current().arguments), withoutConfirmation(resultArguments("success", qlonglong(42))));
}

void TestLinkServices::resultScreenReadsWhatTheLinkSaid()
{
    // The result screen reads the id as an integer; a link's "success" is
    // only a claim, so the screen starts as pending and asks the server.
    kp::Router *router = routerWith({"/shell"});
    kp::DeepLinkService service(nullptr);
    service._handle(QUrl(QStringLiteral("kavimplus://payment?status=success&payment=42")));
    kp::PaymentReturn back = kp::PaymentReturn::fromArgument(router->current().arguments);
    QCOMPARE(back.paymentId, std::optional<qint64>(42));
    QCOMPARE(kp::PaymentResultController::startingState(back.status, back.confirmedInApp), QStringLiteral("pending"));

    // The second link has neither a status nor a readable id. The screen must start as "cancelled"
    // with no payment, which also shows that nothing of payment 42 carries over.
    service._handle(QUrl(QStringLiteral("kavimplus://payment?payment=oops")));
    back = kp::PaymentReturn::fromArgument(router->current().arguments);
    QVERIFY(!back.paymentId);
    QCOMPARE(kp::PaymentResultController::startingState(back.status, back.confirmedInApp), QStringLiteral("cancelled"));
}

void TestLinkServices::droppedWithoutRouter()
{
    FakeAppLinks links;
    links.start = QUrl(QStringLiteral("kavimplus://payment?status=success&payment=1"));
    kp::DeepLinkService service(&links);
    kp::test::await(service.init());
    // The start link found no router, yet init() completes and the service follows the listener.
    QVERIFY(service.isFollowing());
    links.push(QStringLiteral("kavimplus://payment?status=success&payment=2"));
    // A router that appears later gets only what comes after it.
    kp::Router *router = routerWith({"/shell"});
    // Neither payment 1 nor payment 2 was kept for later: the new router holds just the route it
    // was set up with.
    QCOMPARE(stackOf(router), QStringList({"/shell"}));
    links.push(QStringLiteral("kavimplus://payment?status=success&payment=3"));
    QCOMPARE(stackOf(router), QStringList({"/shell", "/payment-result"}));
    QCOMPARE(said(router->current().arguments), withoutConfirmation(resultArguments("success", qlonglong(3))));
}

void TestLinkServices::startLinkThenLaterLinks()
{
    kp::Router *router = routerWith({"/"});
    FakeAppLinks links;
    links.start = QUrl(QStringLiteral("kavimplus://payment?status=success&payment=8"));
    kp::DeepLinkService service(&links);
    kp::test::await(service.init());
    // The start link replaced the splash.
    QCOMPARE(stackOf(router), QStringList({"/payment-result"}));
    QCOMPARE(said(router->current().arguments), withoutConfirmation(resultArguments("success", qlonglong(8))));

    // Puts the app where a user would be after the splash, with a route above the shell for the
    // later link to clear.
    router->clearAndOpen(QStringLiteral("/shell"));
    router->open(QStringLiteral("/cart"));
    links.push(QStringLiteral("https://academy.example/"));
    QCOMPARE(stackOf(router), QStringList({"/shell", "/cart"}));
    links.push(QStringLiteral("kavimplus://payment?status=refund_due&payment=9"));
    QCOMPARE(stackOf(router), QStringList({"/shell", "/payment-result"}));
    QCOMPARE(said(router->current().arguments), withoutConfirmation(resultArguments("refund_due", qlonglong(9))));

    // init runs once: a second call neither re-handles the start link nor
    // subscribes twice.
    const int id = router->current().id;
    kp::test::await(service.init());
    QCOMPARE(router->current().id, id);
    links.push(QStringLiteral("kavimplus://payment?status=success&payment=10"));
    QCOMPARE(router->current().id, id + 1);
}

void TestLinkServices::failingStartLinkStillFollows_data()
{
    QTest::addColumn<bool>("readFails");
    QTest::addColumn<QString>("start");
    // The start text is empty here because the fake throws before returning it.
    QTest::newRow("reading the start link fails") << true << "";
    QTest::newRow("start link is no payment link") << false << "https://academy.example/payment?status=success";
}

void TestLinkServices::failingStartLinkStillFollows()
{
    QFETCH(bool, readFails);
    QFETCH(QString, start);
    kp::Router *router = routerWith({"/shell"});
    FakeAppLinks links;
    links.startFails = readFails;
    links.start = QUrl(start);
    kp::DeepLinkService service(&links);
    kp::test::await(service.init());
    // Both rows must end in the same state: following, with the stack untouched. The push below
    // then proves that the subscription really works.
    QVERIFY(service.isFollowing());
    QCOMPARE(stackOf(router), QStringList({"/shell"}));
    links.push(QStringLiteral("kavimplus://payment?status=success&payment=77"));
    QCOMPARE(stackOf(router), QStringList({"/shell", "/payment-result"}));
    QCOMPARE(said(router->current().arguments), withoutConfirmation(resultArguments("success", qlonglong(77))));
}

// A thousand links of one payment make one result screen; a flood of many
// payments is cut to a few per turn of the event loop, the rest dropped.
void TestLinkServices::aFloodOpensOneResultPerPayment()
{
    kp::Router *router = routerWith({"/shell"});
    FakeAppLinks links;
    kp::DeepLinkService service(&links);
    kp::test::await(service.init());
    // The spy is attached after the setup and init(), so it counts only the openings that the
    // pushed links cause.
    QSignalSpy opened(router, &kp::Router::currentChanged);
    for (int i = 0; i < 1000; ++i)
        links.push(QStringLiteral("kavimplus://payment?status=success&payment=42"));
    // The first of the thousand links opens the screen; the other 999 name the same payment within
    // the same turn and change nothing.
    QCOMPARE(opened.count(), 1);
    QCOMPARE(stackOf(router), QStringList({"/shell", "/payment-result"}));
    QCOMPARE(said(router->current().arguments), withoutConfirmation(resultArguments("success", qlonglong(42))));

    // Once the loop has turned, links act again; a thousand payments at once
    // open no more than a handful of screens.
    QCoreApplication::processEvents();
    opened.clear();
    // The ids run from 1000 to 1999 and no two are equal, so what stops the flood here is the
    // limit per turn and not the check for repeats.
    for (int i = 0; i < 1000; ++i)
        links.push(QStringLiteral("kavimplus://payment?status=success&payment=%1").arg(1000 + i));
    QCOMPARE(opened.count(), kp::DeepLinkService::kMaxLinksPerTurn);
    QCOMPARE(stackOf(router), QStringList({"/shell", "/payment-result"}));
    // The earliest links win and the later ones are dropped. With a limit of 5, for example,
    // payments 1000 to 1004 would open and 1004 would stay on top.
    QCOMPARE(
        said(router->current().arguments),
        withoutConfirmation(resultArguments("success", qlonglong(1000 + kp::DeepLinkService::kMaxLinksPerTurn - 1))));
    // The limit is used up at this point, so the loop must turn once more before payment 7 can
    // open its screen.
    QCoreApplication::processEvents();
    links.push(QStringLiteral("kavimplus://payment?status=success&payment=7"));
    QCOMPARE(said(router->current().arguments), withoutConfirmation(resultArguments("success", qlonglong(7))));
}

void TestLinkServices::withoutListener()
{
    kp::Router *router = routerWith({"/shell"});
    kp::DeepLinkService service(nullptr);
    kp::test::await(service.init());
    // A null listener is a valid setup: init() finishes normally and leaves the service not
    // following.
    QVERIFY(!service.isFollowing());
    QCOMPARE(stackOf(router), QStringList({"/shell"}));
}

void TestLinkServices::viewingMode()
{
    kp::ViewingMode mode;
    QSignalSpy changed(&mode, &kp::ViewingMode::activeChanged);
    QVERIFY(!mode.isActive());
    // Reads the flag through the meta-object as well, the way QML bindings see it, so the property
    // and isActive() are held to the same answer.
    QCOMPARE(mode.property("active").toBool(), false);

    // enter() and exit() return the state after the call, not whether it changed: repeated enters
    // below still return true though no signal follows.
    QCOMPARE(mode.enter(), true);
    QVERIFY(mode.isActive());
    QCOMPARE(mode.property("active").toBool(), true);
    QCOMPARE(changed.count(), 1);

    // No counting: one exit clears any number of enters.
    QCOMPARE(mode.enter(), true);
    QCOMPARE(mode.enter(), true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(mode.exit(), false);
    QVERIFY(!mode.isActive());
    QCOMPARE(changed.count(), 2);
    // Leaving a mode that is already off is allowed and silent; the count stays at 2.
    QCOMPARE(mode.exit(), false);
    QCOMPARE(changed.count(), 2);
}

// No GUI application is needed, but a core application is, since the flood test turns its event
// loop with processEvents().
QTEST_GUILESS_MAIN(TestLinkServices)
#include "tst_link_services.moc"
