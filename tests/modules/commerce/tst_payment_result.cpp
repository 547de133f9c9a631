// The payment result over the fake academy: where each start leads after the
// server was asked (a return link proves nothing), how often it is asked,
// the manual check and its refusals, the ways out, and pollers that end with
// their screen.
#include "payment_fixture.h"

#include "core/models/record_list_model.h"
#include "data/models/payment_return.h"
#include "framework/route_args.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>

using namespace payment_test;

namespace {

// The id defaults to payment 9, the one most scripted replies here serve, so a test without a
// payment has to pass std::nullopt explicitly. confirmed stands for a result the app saw itself,
// which is trusted differently from the same status in a link.
QVariant args(const QString &status, std::optional<qint64> id = 9, bool confirmed = false,
              const std::optional<kp::Order> &order = std::nullopt)
{
    return kp::PaymentReturn{.status = status, .paymentId = id, .order = order, .confirmedInApp = confirmed}
        .toArgument();
}

// One scripted answer of GET /payments/9: a status word, or "error".
Reply answer(const QString &word)
{
    // A 502 carries no payment at all, so the poll fails as a request instead of reporting a
    // state.
    if (word == QLatin1String("error"))
        return Reply::json({{"success", false}, {"message", "Gateway unreachable"}}, 502);
    // The server has no status word of its own for this case in the script: it says "paid" with a
    // flag set, and the controller has to turn the pair into the refund_due view.
    if (word == QLatin1String("refund"))
        return Reply::ok(payment("paid", true));
    // The word is passed on unchecked, which lets a row send a status such as "expired". The
    // temporary byte array lives until the end of the full expression, so the pointer stays valid
    // during the call.
    return Reply::ok(payment(word.toUtf8().constData()));
}

} // namespace

// Qt Test calls the private slots by name and runs a test once for each row of the slot with the
// same name plus _data. Tests that talk to the server build their own Fixture, so scripted
// replies, request counts and routes do not carry over from one run to the next.
class TestPaymentResult : public QObject {
    Q_OBJECT
private slots:
    void polling_data();
    void polling();
    void manualCheck();
    void manualCheckWithoutPayment();
    void waysOut_data();
    void waysOut();
    void summary();
    void linesWithoutTitles_data();
    void linesWithoutTitles();
    void pollerEndsWithItsScreen();
    void pollWaitsAsLongAsTheServerAsks();
    void secondLinkLeavesOnePoller();
    void handOff();
    void handOffLaunchFails();
};

void TestPaymentResult::polling_data()
{
    // QFETCH in polling() looks the columns up by these names and types, so a renamed or retyped
    // column must be changed in both places.
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("withId");
    QTest::addColumn<QStringList>("answers"); // then "pending" for ever
    // The view straight after opening, before a server answer has changed it; finalView is the one
    // left when polling has ended.
    QTest::addColumn<QString>("firstView");
    QTest::addColumn<int>("polls");
    QTest::addColumn<QString>("finalView");

    const QStringList none;
    // Six pending answers do not take back a success the app saw itself, yet the server is still
    // asked the full six times.
    QTest::newRow("in-app success stays paid through pending")
        << "success" << true << true << none << "paid" << 6 << "paid";
    // The same status word without the in-app confirmation starts as confirming, and six pending
    // answers end in awaiting rather than paid.
    QTest::newRow("link success, then pending: awaiting")
        << "success" << false << true << none << "confirming" << 6 << "awaiting";
    // A final answer stops the polling at once: one poll, although five more attempts were left.
    QTest::newRow("link success, server failed")
        << "success" << false << true << QStringList{"failed"} << "confirming" << 1 << "failed";
    // Pending keeps the poller going and paid ends it, so two scripted answers make exactly two
    // polls.
    QTest::newRow("pending, then paid") << "pending" << false << true << QStringList{"pending", "paid"} << "confirming"
                                        << 2 << "paid";
    // Failed requests use up attempts like pending ones do. Six errors say nothing about the
    // money, so the result is awaiting and not failed.
    QTest::newRow("every attempt failing")
        << "pending" << false << true << QStringList{"error", "error", "error", "error", "error", "error"}
        << "confirming" << 6 << "awaiting";
    // With no scripted answers the single poll gets the standing pending reply, which leaves the
    // cancelled view as it was.
    QTest::newRow("cancelled is asked once") << "cancelled" << false << true << none << "cancelled" << 1 << "cancelled";
    // The one question matters: a payment that went through after all replaces the cancelled view.
    QTest::newRow("cancelled, server reports paid")
        << "cancelled" << false << true << QStringList{"paid"} << "cancelled" << 1 << "paid";
    QTest::newRow("failure of a cancelled start: once")
        << "cancelled" << false << true << QStringList{"error"} << "cancelled" << 1 << "cancelled";
    // A link cannot claim a refund either. The word starts as confirming, like a success from a
    // link, and pending answers lead to awaiting.
    QTest::newRow("link refund_due proves nothing")
        << "refund_due" << false << true << none << "confirming" << 6 << "awaiting";
    // Here the server itself reports the refund, so a single poll is enough to settle the view.
    QTest::newRow("paid needing a refund")
        << "pending" << false << true << QStringList{"refund"} << "confirming" << 1 << "refund_due";
    // A start word the controller does not know is verified like pending, and the server's
    // "expired" is shown as failed.
    QTest::newRow("unknown word") << "weird" << false << true << QStringList{"expired"} << "confirming" << 1
                                  << "failed";
    // Without an id there is nothing to ask about, so the first view is also the last: an unproven
    // success goes straight to awaiting with zero polls.
    QTest::newRow("link success without id") << "success" << false << false << none << "awaiting" << 0 << "awaiting";
    QTest::newRow("in-app success without id") << "success" << true << false << none << "paid" << 0 << "paid";
    QTest::newRow("cancelled without id") << "cancelled" << false << false << none << "cancelled" << 0 << "cancelled";
}

void TestPaymentResult::polling()
{
    QFETCH(QString, status);
    QFETCH(bool, confirmed);
    QFETCH(bool, withId);
    QFETCH(QStringList, answers);
    QFETCH(QString, firstView);
    QFETCH(int, polls);
    QFETCH(QString, finalView);

    Fixture f;
    // One-off replies are used up in order, one a poll, before the standing pending reply
    // registered below takes over. For "pending", "paid" the standing one is never reached.
    for (const QString &word : answers)
        f.server().once("GET", "/api/v1/payments/9", answer(word));
    f.server().on("GET", "/api/v1/payments/9", answer(QStringLiteral("pending")));

    // The missing id is passed as an explicit nullopt, because leaving the argument out would fall
    // back to payment 9.
    const std::optional<qint64> id = withId ? std::optional<qint64>(9) : std::nullopt;
    kp::PaymentResultController *c = f.openResult(args(status, id, confirmed));
    QVERIFY(c);
    // Read before the wait below, so it shows what the start alone leads to. Moved after the wait
    // it would compare the settled view.
    QCOMPARE(c->view(), firstView);
    QCOMPARE(c->action().isEmpty(), firstView == QLatin1String("confirming")); // no button while confirming
    // Polling is over when isVerifying() turns false; rows without an id have nothing to wait for.
    // The counts below are exact only after this point.
    QVERIFY(Fixture::waitFor([&] { return !c->isVerifying(); }));
    QCOMPARE(c->view(), finalView);
    QCOMPARE(f.polls(), polls);
    QCOMPARE(c->isAwaiting(), finalView == QLatin1String("awaiting"));
    // One refresh follows the polling whatever its outcome, even after six errors or a plain
    // cancel. It may arrive after isVerifying() has turned false, hence the second wait.
    if (withId)
        QVERIFY(Fixture::waitFor([&] { return f.bootstraps() == 1; })); // the counters follow
    else
        QCOMPARE(f.bootstraps(), 0);
}

void TestPaymentResult::manualCheck()
{
    Fixture f;
    // The polls all see pending, which brings the screen to awaiting. The four check replies below
    // are then served in the order they are registered: pending, 429, 422 and paid, one for each
    // accepted checkNow().
    f.server().on("GET", "/api/v1/payments/9", answer(QStringLiteral("pending")));
    f.server().once("POST", "/api/v1/payments/9/check",
                    Reply::ok({{"status", "pending"}, {"check", "unsupported"}, {"order", orderJson()}}));
    f.server().once("POST", "/api/v1/payments/9/check",
                    Reply::json({{"success", false}, {"message", "Too Many Attempts."}}, 429));
    // This reply has both a general message and a field error. The toast expected further down is
    // the field error, "Payment is locked.", not "Bad".
    f.server().once(
        "POST", "/api/v1/payments/9/check",
        Reply::json({{"success", false}, {"message", "Bad"}, {"errors", {{"payment", {"Payment is locked."}}}}}, 422));
    f.server().once("POST", "/api/v1/payments/9/check", Reply::ok({{"status", "paid"}, {"check", "paid"}}));
    kp::PaymentResultController *c = f.openResult(args("pending"));
    QVERIFY(Fixture::waitFor([&] { return c->isAwaiting(); }));
    // The refresh that follows the polling must have arrived before the checks start; if it came
    // later it would be counted as if a check had caused it.
    QVERIFY(Fixture::waitFor([&] { return f.bootstraps() == 1; })); // after the polling
    const int refreshes = 1;

    // The first answer: still pending, and only staff can confirm it.
    c->checkNow();
    // The flag is up as soon as checkNow() returns, without waiting for the reply. That is what
    // lets the next call be dropped.
    QVERIFY(c->isChecking());
    c->checkNow(); // ignored while one runs
    QVERIFY(Fixture::waitFor([&] { return !c->isChecking(); }));
    // Two calls, one request. Had the second gone out, it would also have consumed the 429 meant
    // for the next step.
    QCOMPARE(f.server().requests("POST", "/api/v1/payments/9/check").size(), 1);
    QCOMPARE(c->lastCheckText(), QStringLiteral("unsupported"));
    QVERIFY(c->lastCheckedAt().has_value());
    QVERIFY(c->hasOrder()); // the answer's order is shown
    QVERIFY(c->isAwaiting());
    // Kept as a copy, to show that a refused check leaves the time of the last successful one
    // alone.
    const QDateTime checkedAt = *c->lastCheckedAt();

    // Refused: the toast, nothing else changes.
    c->checkNow();
    // Both conditions are awaited together, so the test does not depend on whether the toast
    // appears before or after the check is marked as finished.
    QVERIFY(Fixture::waitFor([&] { return !c->isChecking() && f.overlays->isToastVisible(); }));
    // A 429 gets the app's own wording instead of the server's "Too Many Attempts."
    QCOMPARE(f.overlays->toastText(),
             QStringLiteral("You have checked several times already. Please try again in a minute."));
    QVERIFY(f.overlays->isToastError());
    QCOMPARE(*c->lastCheckedAt(), checkedAt);
    QCOMPARE(c->lastCheckText(), QStringLiteral("unsupported"));

    c->checkNow();
    // The wait is on the text, because the toast of the previous refusal may still be visible and
    // visibility alone would not tell the two apart.
    QVERIFY(Fixture::waitFor(
        [&] { return !c->isChecking() && f.overlays->toastText() == QStringLiteral("Payment is locked."); }));
    QCOMPARE(c->view(), QStringLiteral("awaiting"));
    QCOMPARE(f.bootstraps(), refreshes); // no refresh for a pending or refused check

    c->checkNow();
    // A paid answer to a manual check changes the view and sets off one more refresh, bringing the
    // total to two.
    QVERIFY(Fixture::waitFor([&] { return c->view() == QStringLiteral("paid"); }));
    QVERIFY(Fixture::waitFor([&] { return f.bootstraps() == refreshes + 1; }));
}

void TestPaymentResult::manualCheckWithoutPayment()
{
    Fixture f;
    kp::PaymentResultController *c = f.openResult(args("pending", std::nullopt));
    // No wait is needed: without an id there is no polling, and the pending start is awaiting from
    // the beginning.
    QVERIFY(c->isAwaiting());
    QVERIFY(!c->hasPaymentId());
    QCOMPARE(c->action(), QStringLiteral("orders"));
    c->checkNow();
    QVERIFY(!c->isChecking());
    // The count covers requests of every kind, so neither a poll, a check nor a refresh was sent.
    QCOMPARE(f.server().requests().size(), 0);
}

void TestPaymentResult::waysOut_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("serverSays"); // applied after the start; empty for none
    QTest::addColumn<QString>("order");      // "", "course" or "private"
    QTest::addColumn<QString>("action");
    // The expected routes from the bottom up, after proceed() has run. The result page is in none
    // of them: leaving it also removes it.
    QTest::addColumn<QStringList>("stack");

    const QStringList shell{"/shell"};
    QTest::newRow("awaiting: orders") << "pending" << false << ""
                                      << ""
                                      << "orders" << QStringList{"/shell", "/orders"};
    // My Learning is a tab of the shell and not a route, so the stack shrinks to the shell and the
    // tab switch is checked separately.
    QTest::newRow("paid: my learning") << "success" << true << ""
                                       << "course"
                                       << "learning" << shell;
    QTest::newRow("cancelled: cart") << "cancelled" << false << ""
                                     << ""
                                     << "cart" << QStringList{"/shell", "/cart"};
    // Paying again needs an order to pay for. Without one, a failed payment leads back to the
    // cart.
    QTest::newRow("failed without order: cart") << "pending" << false << "failed"
                                                << ""
                                                << "cart" << QStringList{"/shell", "/cart"};
    QTest::newRow("failed with order: pay again") << "pending" << false << "failed"
                                                  << "course"
                                                  << "pay_again" << QStringList{"/shell", "/pay-order"};
    // Having an order is not enough for pay_again: when a refund is due the way out is the cart.
    // The in-app flag makes the start count as refund_due without asking the server.
    QTest::newRow("refund due with order: cart") << "refund_due" << true << ""
                                                 << "course"
                                                 << "cart" << QStringList{"/shell", "/cart"};
    // A private session is not paid again through /pay-order, so even a failed one with an order
    // leads to the bookings.
    QTest::newRow("private session failed: bookings") << "pending" << false << "failed"
                                                      << "private"
                                                      << "bookings" << QStringList{"/shell", "/bookings"};
    QTest::newRow("private session paid: bookings") << "success" << true << ""
                                                    << "private"
                                                    << "bookings" << QStringList{"/shell", "/bookings"};
}

void TestPaymentResult::waysOut()
{
    QFETCH(QString, status);
    QFETCH(bool, confirmed);
    QFETCH(QString, serverSays);
    QFETCH(QString, order);
    QFETCH(QString, action);
    QFETCH(QStringList, stack);

    Fixture f;
    // Stays 0 unless the switcher calls the lambda, which is how the rows without a tab change are
    // told from the learning row.
    int tab = 0;
    QObject shell;
    f.switcher->attach(&shell, [&tab](int t) { tab = t; });
    std::optional<kp::Order> given;
    if (order == QLatin1String("course"))
        given = kp::Order::fromJson(orderJson());
    else if (order == QLatin1String("private"))
        given = kp::Order::fromJson(orderJson(Json::array({Json{{"tutor_bid_id", 3}, {"total", 80}}})));
    // The id is left out so that no poller runs. The server's word is then handed in through
    // apply(), which takes effect at once and needs no waiting.
    kp::PaymentResultController *c = f.openResult(args(status, std::nullopt, confirmed, given));
    if (!serverSays.isEmpty())
        c->apply(kp::PaymentCheck::fromJson(payment(serverSays.toUtf8().constData())));
    QCOMPARE(c->action(), action);
    c->proceed();
    QStringList paths;
    for (const kp::Route &r : f.router->routes())
        paths << r.path;
    QCOMPARE(paths, stack);
    QCOMPARE(tab, action == QLatin1String("learning") ? kp::ShellTabSwitcher::kLearningTab : 0);
    if (action == QLatin1String("pay_again")) {
        // The order has to travel with the route as a record, since the pay page works from its
        // argument. 41 is the id orderJson() gives.
        const auto handed = kp::routeargs::record<kp::Order>(f.router->currentArguments());
        QVERIFY(handed);
        QCOMPARE(handed->id, 41);
    }
    // The lambda holds a reference to the local tab, and the fixture with its switcher is
    // destroyed after tab, so the link is cut here first.
    f.switcher->detach(&shell);
}

void TestPaymentResult::summary()
{
    Fixture f;
    // One line of each kind. The last has both a bid id and a titled course: the bid id wins, so
    // it is expected as a private session without a title.
    const Json items = Json::array({Json{{"course", {{"title", "Cost Accounting"}}}, {"total", 100}},
                                    Json{{"store_product", {{"title", "Printed ledger"}}}, {"total", 52.35}},
                                    Json{{"membership_plan_id", 2}, {"total", 10}},
                                    Json{{"tutor_bid_id", 3}, {"course", {{"title", "Tax"}}}, {"total", 0.1}}});
    Json raw = orderJson(items);
    // The lines come to 100 + 52.35 + 10 + 0.10 = 162.45. Adding 15 shipping, taking off 20
    // discount and adding 8.50 tax gives the total of 165.95.
    raw["shipping_total"] = 15;
    raw["discount"] = 20;
    raw["tax"] = 8.5;
    raw["tax_name"] = "VAT";
    raw["total"] = 165.95;
    raw["paid_total"] = 44.25;
    raw["paid_currency"] = "USD";
    kp::PaymentResultController *c = f.openResult(args("success", std::nullopt, true, kp::Order::fromJson(raw)));
    // Qt's tester checks the model against the item model contract, now and on later change
    // signals.
    QAbstractItemModelTester tester(c->lines());
    auto *lines = c->lines();
    // Roles are found by name, the way QML delegates use them, so the test does not depend on role
    // numbers.
    const auto cell = [&](int row, const char *role) {
        return lines->data(lines->index(row), lines->roleNames().key(role)).toString();
    };
    struct Row {
        const char *kind;
        const char *title;
        const char *total;
    };
    // Items keep the order they have in the order record; shipping, discount and tax follow. The
    // discount has a true minus sign (U+2212) in front of the currency, and the tax row takes its
    // title from tax_name.
    const QList<Row> expected = {{"course", "Cost Accounting", "SAR 100.00"},
                                 {"product", "Printed ledger", "SAR 52.35"},
                                 {"membership", "", "SAR 10.00"},
                                 {"private_session", "", "SAR 0.10"},
                                 {"shipping", "", "SAR 15.00"},
                                 {"discount", "", "\u2212SAR 20.00"},
                                 {"tax", "VAT", "SAR 8.50"}};
    QCOMPARE(lines->rowCount(), expected.size());
    // The sum is compared as text with two decimals, because amounts such as 0.10 and 52.35 have
    // no exact binary form.
    double sum = 0;
    for (int row = 0; row < expected.size(); ++row) {
        QCOMPARE(cell(row, "kind"), QString::fromUtf8(expected[row].kind));
        QCOMPARE(cell(row, "title"), QString::fromUtf8(expected[row].title));
        QCOMPARE(cell(row, "total"), QString::fromUtf8(expected[row].total));
        const QString total = cell(row, "total");
        // Takes what follows the first space, so "SAR 8.50" gives 8.50 and the discount gives
        // 20.00. The minus stands before the currency and is lost here, so the next line reads it
        // from the full text.
        const double amount = total.section(QLatin1Char(' '), 1).toDouble();
        sum += total.startsWith(QChar(0x2212)) ? -amount : amount;
    }
    // The rows add up to the order's total, written as they are.
    QCOMPARE(QString::number(sum, 'f', 2), QStringLiteral("165.95"));
    QCOMPARE(c->totalText(), QStringLiteral("SAR 165.95"));
    // True because paid_currency differs from the SAR of the order. The paid amount is shown as
    // received, 44.25, and not converted.
    QVERIFY(c->paidInOtherCurrency());
    QCOMPARE(c->paidCurrency(), QStringLiteral("USD"));
    QCOMPARE(c->paidText(), QStringLiteral("USD 44.25"));
    QCOMPARE(c->orderNo(), QStringLiteral("KP-41"));

    // Nothing added or taken off, paid in the base currency: the lines alone.
    f.router->clearAndOpen(QStringLiteral("/shell"));
    raw = orderJson();
    raw["paid_currency"] = "SAR";
    // From here c is a new controller. The local lines still points to the model of the closed one
    // and must not be used again, so the next check goes through c->lines().
    c = f.openResult(args("success", std::nullopt, true, kp::Order::fromJson(raw)));
    QCOMPARE(c->lines()->rowCount(), 1);
    QCOMPARE(c->totalText(), QStringLiteral("SAR 2.68"));
    QVERIFY(!c->paidInOtherCurrency());
}

// A line whose course or product has no title, or holds something else:
// read as what else it is, never by indexing a map that lacks the key.
void TestPaymentResult::linesWithoutTitles_data()
{
    // Kept as raw JSON text, so that a null title, a missing key and a value of the wrong type
    // each reach the parser as they are.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");

    QTest::newRow("course without title") << QByteArray(R"({"course":{"id":5},"total":3})") << "item" << QString();
    QTest::newRow("course title null") << QByteArray(R"({"course":{"title":null},"total":3})") << "item" << QString();
    QTest::newRow("course not a map") << QByteArray(R"({"course":"Tax","total":3})") << "item" << QString();
    // The untitled course is passed over and the plan id decides the kind; without a plan id the
    // same course is a plain item.
    QTest::newRow("untitled course of a plan")
        << QByteArray(R"({"course":{"id":5},"membership_plan_id":2})") << "membership" << QString();
    QTest::newRow("product without title")
        << QByteArray(R"({"store_product":{"id":2},"total":3})") << "item" << QString();
    // An untitled course must not hide the product next to it: the first part that has a title
    // gives both kind and title.
    QTest::newRow("untitled course, titled product")
        << QByteArray(R"({"course":{"id":5},"store_product":{"title":"Printed ledger"}})") << "product"
        << "Printed ledger";
}

void TestPaymentResult::linesWithoutTitles()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, kind);
    QFETCH(QString, title);
    // Parsing and row building need neither server nor controller, so this test runs without a
    // Fixture.
    const kp::OrderItem item = kp::OrderItem::fromJson(Json::parse(line.toStdString()));
    const kp::PaymentResultLine row = kp::PaymentResultLine::fromItem(item, QStringLiteral("SAR"));
    QCOMPARE(row.kind, kind);
    QCOMPARE(row.title, title);
}

void TestPaymentResult::pollerEndsWithItsScreen()
{
    Fixture f;
    // The delay of 40 ms keeps the first reply outstanding while the screen is closed, so the
    // controller goes away with a request still open.
    f.server().on("GET", "/api/v1/payments/9", answer(QStringLiteral("pending")).after(std::chrono::milliseconds(40)));
    // A QPointer turns null when its object is destroyed, which lets the test see the controller's
    // end without touching freed memory.
    QPointer<kp::PaymentResultController> c = f.openResult(args("pending"));
    QVERIFY(Fixture::waitFor([&] { return f.polls() == 1; })); // in flight
    f.router->clearAndOpen(QStringLiteral("/shell"));
    QVERIFY(Fixture::waitFor([&] { return c.isNull(); }));
    // Another result polls six times meanwhile: the closed one would have
    // asked again by then.
    f.server().on("GET", "/api/v1/payments/10", Reply::ok(Json{{"id", 10}, {"status", "pending"}}));
    // The second poller serves as the clock: its six rounds give the closed one time to ask again,
    // with no fixed sleep. Payment 9 must still stand at the one poll sent before closing.
    kp::PaymentResultController *other = f.openResult(args("pending", 10));
    QVERIFY(Fixture::waitFor([&] { return !other->isVerifying(); }));
    QCOMPARE(f.polls(10), 6);
    QCOMPARE(f.polls(9), 1);
}

// A 429 with Retry-After: the next poll comes no sooner than it asked,
// however short the poller's own interval.
void TestPaymentResult::pollWaitsAsLongAsTheServerAsks()
{
    Fixture f;
    QElapsedTimer clock;
    clock.start();
    // Filled by the reply handler with the arrival time of each poll; its size also tells the
    // handler whether this is the first request.
    QList<qint64> asked;
    f.server().on("GET", "/api/v1/payments/9", [&](const Request &) {
        asked.append(clock.elapsed());
        if (asked.size() == 1)
            return Reply::json({{"success", false}, {"message", "Too Many Attempts."}}, 429)
                .withHeader("Retry-After", "1");
        return answer(QStringLiteral("paid"));
    });
    kp::PaymentResultController *c = f.openResult(args("pending"));
    QVERIFY(c);
    QVERIFY(Fixture::waitFor([&] { return !c->isVerifying(); }));
    QCOMPARE(c->view(), QStringLiteral("paid"));
    // The 429 does not end the polling. It is followed by exactly one more request, which gets
    // paid.
    QCOMPARE(asked.size(), 2);
    // Retry-After counts in seconds, so 1 asks for 1000 ms. The limit of 950 leaves 50 ms for
    // timer inaccuracy, and a failure prints the measured gap.
    QVERIFY2(asked.at(1) - asked.at(0) >= 950, qPrintable(QString::number(asked.at(1) - asked.at(0))));
}

void TestPaymentResult::secondLinkLeavesOnePoller()
{
    Fixture f;
    f.server().on("GET", "/api/v1/payments/9", answer(QStringLiteral("pending")));
    f.server().on("GET", "/api/v1/payments/10", Reply::ok(Json{{"id", 10}, {"status", "pending"}}));
    kp::PaymentResultController *first = f.openResult(args("success"));
    // Waiting for two polls shows that the first poller is repeating, so its silence later means
    // that it was stopped.
    QVERIFY(Fixture::waitFor([&] { return f.polls(9) >= 2; }));
    // What the deep-link service does with a second link.
    f.router->openUntil(QStringLiteral("/payment-result"), QStringLiteral("/shell"), args("success", 10));
    // Taken after the route change, so it includes the requests the first poller had made until
    // then.
    const int before = f.polls(9);
    auto *second = qobject_cast<kp::PaymentResultController *>(f.router->currentController());
    // first is compared as an address and not dereferenced, since its page has left the stack.
    QVERIFY(second && second != first);
    QVERIFY(Fixture::waitFor([&] { return !second->isVerifying(); }));
    QCOMPARE(f.polls(10), 6);
    QVERIFY(f.polls(9) <= before + 1); // at most the one already in flight
    // The shell and one result: the second link replaced the first page instead of being stacked
    // on it.
    QCOMPARE(f.router->depth(), 2);
}

void TestPaymentResult::handOff()
{
    Fixture f;
    // With the shell alone at the bottom, the hand-off page makes the depth 2, and a later depth
    // of 2 shows that it was replaced.
    f.router->clearAndOpen(QStringLiteral("/shell"));
    QVariantMap a;
    a.insert(QStringLiteral("url"), QStringLiteral("https://pay.example.com/session/77"));
    a.insert(QStringLiteral("payment_id"), qlonglong(9));
    f.router->open(QStringLiteral("/payment-web"), a);
    auto *web = qobject_cast<kp::PaymentWebController *>(f.router->currentController());
    QVERIFY(web);
    // The address goes to the launcher as part of opening the route, without a further call.
    QCOMPARE(f.launcher->asked, QStringList{"https://pay.example.com/session/77"});
    QVERIFY(!web->launchFailed());
    // Saying that the payment is completed is no proof, so the result starts as pending and
    // unconfirmed with the id passed on, and the server is asked.
    web->completed();
    QCOMPARE(f.router->currentPath(), QStringLiteral("/payment-result"));
    QCOMPARE(f.router->depth(), 2); // replaced itself
    const auto result = kp::routeargs::record<kp::PaymentReturn>(f.router->currentArguments());
    QVERIFY(result);
    QCOMPARE(result->status, QStringLiteral("pending"));
    QCOMPARE(result->paymentId, std::optional<qint64>(9));
    QVERIFY(!result->confirmedInApp);

    // The close icon asks as cancelled.
    f.router->replace(QStringLiteral("/payment-web"), a);
    // The controller is fetched from the router again, because web belongs to the page that was
    // left by completed().
    qobject_cast<kp::PaymentWebController *>(f.router->currentController())->cancel();
    QCOMPARE(kp::PaymentReturn::fromArgument(f.router->currentArguments()).status, QStringLiteral("cancelled"));
}

void TestPaymentResult::handOffLaunchFails()
{
    Fixture f;
    // Has to be set before the route is opened, since the first launch happens while it opens.
    f.launcher->refuses = true;
    f.router->clearAndOpen(QStringLiteral("/shell"));
    QVariantMap a;
    a.insert(QStringLiteral("url"), QStringLiteral("https://pay.example.com/s/1"));
    f.router->open(QStringLiteral("/payment-web"), a);
    auto *web = qobject_cast<kp::PaymentWebController *>(f.router->currentController());
    QVERIFY(web->launchFailed());
    f.launcher->refuses = false;
    web->openAgain();
    QVERIFY(!web->launchFailed());
    // The launcher records refused attempts as well, so the failed one and the repeated one make
    // two.
    QCOMPARE(f.launcher->asked.size(), 2);

    // Not a web address: never handed over.
    a.insert(QStringLiteral("url"), QStringLiteral("file:///etc/passwd"));
    // The launcher's refusal was switched off above, so the failure reported here comes from the
    // address itself.
    f.router->replace(QStringLiteral("/payment-web"), a);
    QVERIFY(qobject_cast<kp::PaymentWebController *>(f.router->currentController())->launchFailed());
}

// The class with Q_OBJECT is defined in this source file, so the moc file has to be included after
// it; without that the meta-object code would be missing at link time.
QTEST_MAIN(TestPaymentResult)
#include "tst_payment_result.moc"
