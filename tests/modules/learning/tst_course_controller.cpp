// The course screen's controller over the fake academy: which slug it loads,
// where its flags come from, every branch of the primary action, buying,
// the wishlist, sharing, questions, and replies that come too late.
#include "course_fixture.h"

#include <QPointer>
#include <QtTest>

using namespace course_test;

namespace {

// Turns the log into "METHOD path" strings, so one list comparison checks which requests were
// made, how many and in what order.
QStringList requestsOf(const kp::academy::AcademyServer &server)
{
    QStringList out;
    for (const Request &r : server.requests())
        out << QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path;
    return out;
}

// The requests an action made, the bootstrap refresh left out.
QStringList actionRequests(const kp::academy::AcademyServer &server)
{
    // The refresh can reach the server after the action has finished, so leaving it in would make
    // the comparison depend on timing. primaryAction() checks for it separately.
    QStringList out = requestsOf(server);
    out.removeAll(QStringLiteral("GET /api/v1/me/bootstrap"));
    return out;
}

} // namespace

// Slots that need the app build their own Fixture, so no replies, toasts or session carry over
// between rows. QtTest runs a slot once for each row of the `_data` slot with the same name, and
// every QFETCH name must match a column there.
class TestCourseController : public QObject {
    Q_OBJECT
private slots:
    void slugPrecedence_data();
    void slugPrecedence();
    void flagsFromArgumentThenLoad();
    void laterLoadKeepsCourseAndLoadingFlag();
    void whatTheScreenOffers_data();
    void whatTheScreenOffers();
    void primaryAction_data();
    void primaryAction();
    void buyNow_data();
    void buyNow();
    void wishlistTakesServerAnswer_data();
    void wishlistTakesServerAnswer();
    void question_data();
    void question();
    void shareText();
    void quizLine_data();
    void quizLine();
    void signInReloadsForTheLearner();
    void closeWhileLoadInFlight();
};

// --- arguments

void TestCourseController::slugPrecedence_data()
{
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QVariantMap>("parameters");
    QTest::addColumn<QString>("slug");

    // This record's own slug is "intro", so a row that expects "advanced" or "intro" shows which
    // source won.
    const QVariant course = QVariant::fromValue(courseRecord());
    QTest::newRow("parameter over the course") << course << QVariantMap{{"slug", "advanced"}} << "advanced";
    QTest::newRow("the course's slug") << course << QVariantMap{} << "intro";
    QTest::newRow("a text argument") << QVariant(QStringLiteral("vat-basics")) << QVariantMap{} << "vat-basics";
    QTest::newRow("parameter over a text")
        << QVariant(QStringLiteral("vat-basics")) << QVariantMap{{"slug", "x"}} << "x";
    // The slash belongs to the slug. It has to be percent-encoded on the way out, or the server
    // would see two path segments.
    QTest::newRow("a slug needing encoding") << QVariant(QStringLiteral("محاسبة/1")) << QVariantMap{} << "محاسبة/1";
    QTest::newRow("nothing") << QVariant() << QVariantMap{} << "";
    // A QVariant holding 5 converts readily to the string "5", so this row pins that a number is
    // treated as no slug at all.
    QTest::newRow("an integer is no slug") << QVariant(qint64(5)) << QVariantMap{} << "";
}

void TestCourseController::slugPrecedence()
{
    QFETCH(QVariant, argument);
    QFETCH(QVariantMap, parameters);
    QFETCH(QString, slug);
    Fixture f;
    // Created before the screen opens so that the reply to the very first load is counted.
    kp::test::RepliesSeen replies(f.client, &f.server());
    auto *c = f.open(argument, parameters);
    QVERIFY(c);
    QCOMPARE(c->slug(), slug);
    if (slug.isEmpty()) {
        // Nothing to ask for: the error view at once, and no request.
        QVERIFY(!c->isLoading());
        QCOMPARE(c->errorText(), QStringLiteral("Course not found"));
        QVERIFY(!c->hasCourse());
        QVERIFY(c->property("notFound").toBool());
        // Gives a request queued for the next turn of the event loop the chance to go out before
        // the log is checked. The path looked for next is what an empty slug would produce.
        QCoreApplication::processEvents();
        QVERIFY(!requestsOf(f.server()).contains(QStringLiteral("GET /api/v1/courses/")));
        return;
    }
    QVERIFY(replies.waitFor(1));
    const auto asked = f.server().requests();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].path, QStringLiteral("/api/v1/courses/") + slug); // one segment, decoded by the server
    // "/api/v1/courses/" is 16 characters long, so mid(16) is the slug as it was sent. A plain
    // slash there would mean "محاسبة/1" had been split in two.
    QVERIFY(!asked[0].rawPath.mid(16).contains('/'));
    QVERIFY(!c->isLoading());
    QCOMPARE(c->errorText(), QStringLiteral("Not found"));
    QVERIFY(c->property("notFound").toBool()); // the fixture's academy answers 404
}

void TestCourseController::flagsFromArgumentThenLoad()
{
    Fixture f;
    // The card knew the learner was enrolled, with it in the cart and wishlist;
    // the server now says otherwise.
    const QVariant card =
        QVariant::fromValue(courseRecord({{"is_enrolled", true}, {"in_cart", true}, {"is_wishlisted", true}}));
    // The delay leaves time to check the flags taken from the card before the reply replaces them.
    // is_wishlisted stays true in both, so the test also covers a flag that the load must not
    // clear.
    f.server().on("GET", "/api/v1/courses/intro",
                  Reply::ok(courseJson({{"is_enrolled", false}, {"in_cart", false}, {"is_wishlisted", true}}))
                      .after(std::chrono::milliseconds(100)));
    auto *c = f.open(card, {{"slug", "intro"}}); // "/course?slug=intro": the next one differs
    QVERIFY(c);
    QVERIFY(c->isLoading() && c->isEnrolled() && c->isInCart() && c->isWishlisted());
    QCOMPARE(c->actionMode(), QString()); // nothing to offer before the course loads
    QVERIFY(Fixture::waitFor([c] { return c->hasCourse(); }));
    QVERIFY(!c->isLoading());
    QVERIFY(!c->isEnrolled());
    QVERIFY(!c->isInCart());
    QVERIFY(c->isWishlisted());
    // Not enrolled, not free, not in the cart and not in academy mode, which leaves the plain
    // sale.
    QCOMPARE(c->actionMode(), QStringLiteral("paid"));

    // A slug alone: every flag false, and nothing to share yet.
    f.server().on(
        "GET", "/api/v1/courses/other",
        Reply::ok(courseJson({{"slug", "other"}, {"is_enrolled", true}})).after(std::chrono::milliseconds(100)));
    auto *bare = f.open(QVariant(QStringLiteral("other")));
    // A different pointer shows that the second route got its own controller, so none of the
    // card's flags can leak into it.
    QVERIFY(bare && bare != c);
    QVERIFY(!bare->isEnrolled() && !bare->isInCart() && !bare->isWishlisted());
    // With a slug and no record there is no title to share yet, so the call must do nothing, not
    // send a half-built text.
    bare->share();
    QVERIFY(f.sharer->shared.isEmpty());
    QVERIFY(Fixture::waitFor([bare] { return bare->hasCourse(); }));
    QVERIFY(bare->isEnrolled());
    QCOMPARE(bare->actionMode(), QStringLiteral("learn"));
}

// A retry that fails keeps the course already shown; the loading flag
// belongs to the first load alone.
void TestCourseController::laterLoadKeepsCourseAndLoadingFlag()
{
    Fixture f;
    auto *c = f.openLoaded();
    QVERIFY(c);
    // Registering the same method and path again replaces the earlier answer, so the next load
    // gets the 503. A 503 also has to leave `notFound` false, unlike the 404 in slugPrecedence().
    f.server().on("GET", "/api/v1/courses/intro", Reply::json(refusal("Server is busy."), 503));
    // The spy is attached after the first load has finished, so the expected count of 0 covers the
    // retry alone.
    QSignalSpy loading(c, &kp::CourseController::loadingChanged);
    kp::test::await(c->load());
    QCOMPARE(c->errorText(), QStringLiteral("Server is busy."));
    QVERIFY(!c->property("notFound").toBool());
    QVERIFY(c->hasCourse());
    QCOMPARE(c->course()->title, QStringLiteral("Ledgers"));
    QCOMPARE(loading.count(), 0);
}

// The action bar's mode and the question button's four conditions.
void TestCourseController::whatTheScreenOffers_data()
{
    // Keys laid over courseJson() as JSON text, parsed in the test. "{}" means the default paid
    // course.
    QTest::addColumn<QByteArray>("course");
    QTest::addColumn<bool>("academy");
    QTest::addColumn<QByteArray>("modules");
    QTest::addColumn<qint64>("userId"); // 0: signed out
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("continues");
    QTest::addColumn<bool>("membership");
    QTest::addColumn<bool>("canAsk");

    // Asking needs the module on, an instructor on the course, a learner who is not enrolled, and
    // a learner who is not that instructor. Being signed in is not among the conditions, as the
    // guest row shows.
    const QByteArray ask = R"({"ask_instructor":true})";
    QTest::newRow("paid, a guest may ask")
        << QByteArray("{}") << false << ask << qint64(0) << "paid" << false << false << true;
    QTest::newRow("free, in a membership") << QByteArray(R"({"is_free":true,"membership_plans":[{"id":1}]})") << false
                                           << ask << qint64(5) << "free" << false << true << true;
    // Together with the next row this fixes the boundary: progress 0 still starts the course,
    // while progress 1 already continues it. The mode is "learn" in both.
    QTest::newRow("enrolled, progress 0") << QByteArray(R"({"is_enrolled":true,"progress":0})") << false << ask
                                          << qint64(5) << "learn" << false << false << false;
    QTest::newRow("enrolled, progress 1") << QByteArray(R"({"is_enrolled":true,"progress":1})") << false << ask
                                          << qint64(5) << "learn" << true << false << false;
    QTest::newRow("academy, not enrolled")
        << QByteArray("{}") << true << ask << qint64(5) << "activate" << false << false << true;
    // Enrolment wins over the academy setting: the same configuration gives "activate" in the row
    // above and "learn" here.
    QTest::newRow("academy, enrolled") << QByteArray(R"({"is_enrolled":true})") << true << ask << qint64(5) << "learn"
                                       << false << false << false;
    // User 9 is the instructor's id in courseJson(). Only the question button goes away; the mode
    // remains "paid".
    QTest::newRow("the instructor's own course")
        << QByteArray("{}") << false << ask << qint64(9) << "paid" << false << false << false;
    QTest::newRow("module off") << QByteArray("{}") << false << QByteArray("{}") << qint64(5) << "paid" << false
                                << false << false;
    QTest::newRow("no instructor") << QByteArray(R"({"instructor":null})") << false << ask << qint64(5) << "paid"
                                   << false << false << false;
}

void TestCourseController::whatTheScreenOffers()
{
    QFETCH(QByteArray, course);
    QFETCH(bool, academy);
    QFETCH(QByteArray, modules);
    QFETCH(qint64, userId);
    QFETCH(QString, mode);
    QFETCH(bool, continues);
    QFETCH(bool, membership);
    QFETCH(bool, canAsk);
    // For userId 0 the fixture is signed out and learner(0) is never stored, so the id serves only
    // as the marker.
    Fixture f(userId != 0, Json{{"academy", academy}, {"modules", Json::parse(modules)}}, learner(userId));
    auto *c = f.openLoaded(courseJson(Json::parse(course)));
    QVERIFY(c);
    QCOMPARE(c->actionMode(), mode);
    QCOMPARE(c->continues(), continues);
    QCOMPARE(c->inMembership(), membership);
    QCOMPARE(c->canAskInstructor(), canAsk);
}

// --- actions

void TestCourseController::primaryAction_data()
{
    // Each row describes one branch: the starting state, the single request expected, and what the
    // screen, cart and toast look like afterwards. Where `request` is empty, `status` plays no
    // part.
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QByteArray>("course"); // the course's own keys, as JSON
    QTest::addColumn<QString>("request");   // the one request the action makes; empty for none
    QTest::addColumn<int>("status");        // its reply's status
    QTest::addColumn<QString>("route");     // where the screen is afterwards
    QTest::addColumn<QVariant>("argument"); // that route's argument
    QTest::addColumn<QString>("toast");     // empty for none
    QTest::addColumn<bool>("toastError");
    QTest::addColumn<bool>("enrolled");
    QTest::addColumn<bool>("inCart");
    QTest::addColumn<bool>("refreshed"); // the session's counters were asked for again

    const QVariant id = QVariant::fromValue(qint64(42));
    // Enrolment is tested before sign-in: a course already marked as enrolled opens the player,
    // even for a guest, without a request.
    QTest::newRow("enrolled and signed out") << false << QByteArray(R"({"is_enrolled":true})") << "" << 200 << "/player"
                                             << id << "" << false << true << false << false;
    // A guest is sent to the login screen with a message for it to show, and the enrolment request
    // is not made.
    QTest::newRow("signed out") << false << QByteArray(R"({"is_free":true})") << "" << 200 << "/login"
                                << QVariant(QVariantMap{{"message", "Sign in to enroll"}}) << "" << false << false
                                << false << false;
    QTest::newRow("free") << true << QByteArray(R"({"is_free":true})") << "POST /api/v1/courses/42/enroll" << 200
                          << "/player" << id << "Enrolled! Start learning now." << false << true << false << false;
    // After a refusal the screen stays where it was and the enrolled flag stays false, so the
    // learner can try again.
    QTest::newRow("free failing") << true << QByteArray(R"({"is_free":true})") << "POST /api/v1/courses/42/enroll"
                                  << 422 << "/course" << QVariant() << "This course is closed for enrolment." << true
                                  << false << false << false;
    // The button now leads to the cart; a second POST for the same course would be wrong here.
    QTest::newRow("in cart") << true << QByteArray(R"({"in_cart":true})") << "" << 200 << "/cart" << QVariant() << ""
                             << false << false << true << false;
    // Adding to the cart changes a count shown elsewhere in the app, so this is the one row that
    // expects the session's counters to be fetched again.
    QTest::newRow("paid") << true << QByteArray("{}") << "POST /api/v1/cart/42" << 200 << "/course" << QVariant()
                          << "Added to cart" << false << false << true << true;
    QTest::newRow("paid failing") << true << QByteArray("{}") << "POST /api/v1/cart/42" << 422 << "/course"
                                  << QVariant() << "This course is closed for enrolment." << true << false << false
                                  << false;
}

void TestCourseController::primaryAction()
{
    QFETCH(bool, signedIn);
    QFETCH(QByteArray, course);
    QFETCH(QString, request);
    QFETCH(int, status);
    QFETCH(QString, route);
    QFETCH(QVariant, argument);
    QFETCH(QString, toast);
    QFETCH(bool, toastError);
    QFETCH(bool, enrolled);
    QFETCH(bool, inCart);
    QFETCH(bool, refreshed);
    Fixture f(signedIn);
    const Json reply = status == 200 ? Json{{"success", true}, {"data", Json::object()}}
                                     // The first field error, not the message, is what a learner reads.
                                     : refusal("The given data was invalid.", "This course is closed for enrolment.");
    // Both endpoints give the same reply, so a call to the wrong one would still succeed;
    // comparing the request log is what catches it.
    f.server().on("POST", "/api/v1/courses/42/enroll", Reply::json(reply, status));
    f.server().on("POST", "/api/v1/cart/42", Reply::json(reply, status));
    f.server().on("GET", "/api/v1/me/bootstrap", Reply::ok(Json{{"user", learner()}, {"cart_count", 1}}));
    auto *c = f.openLoaded(courseJson(Json::parse(course)));
    QVERIFY(c);
    // Drops the GET that loaded the course, leaving only what the action itself sends.
    f.server().clearRequests();
    // Several rows open another route while the action is finishing. The guarded pointer shows
    // that the controller outlives that step before its state is read below.
    QPointer<kp::CourseController> alive(c);

    kp::test::await(c->primaryAction());
    QVERIFY(alive);
    QVERIFY(!c->isBusy());
    QCOMPARE(actionRequests(f.server()), request.isEmpty() ? QStringList() : QStringList{request});
    QCOMPARE(f.router->currentPath(), route);
    // Rows with an invalid QVariant make no claim about the argument, so the comparison is skipped
    // for them.
    if (argument.isValid())
        QCOMPARE(f.router->currentArguments(), argument);
    QCOMPARE(f.overlays->toastText(), toast);
    if (!toast.isEmpty())
        QCOMPARE(f.overlays->isToastError(), toastError);
    QCOMPARE(c->isEnrolled(), enrolled);
    QCOMPARE(c->isInCart(), inCart);
    // The refresh is not part of what primaryAction() waits for, so its request may arrive a
    // little later and has to be polled for.
    if (refreshed)
        QVERIFY(Fixture::waitFor([&] { return !f.server().requests("GET", "/api/v1/me/bootstrap").isEmpty(); }));
    else
        QVERIFY(f.server().requests("GET", "/api/v1/me/bootstrap").isEmpty());
}

void TestCourseController::buyNow_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("inCart");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("toast");

    // A course already in the cart goes straight to checkout, with no request.
    QTest::newRow("in the cart already") << true << true << 200 << QStringList() << "/checkout"
                                         << "";
    QTest::newRow("put in the cart first") << true << false << 200 << QStringList{"POST /api/v1/cart/42"} << "/checkout"
                                           << "";
    // Checkout must not open when the cart refuses. The toast is the field error "Sold out", not
    // the general "Invalid.".
    QTest::newRow("the cart refuses") << true << false << 422 << QStringList{"POST /api/v1/cart/42"} << "/course"
                                      << "Sold out";
    QTest::newRow("signed out") << false << false << 200 << QStringList() << "/login"
                                << "";
}

void TestCourseController::buyNow()
{
    QFETCH(bool, signedIn);
    QFETCH(bool, inCart);
    QFETCH(int, status);
    QFETCH(QStringList, requests);
    QFETCH(QString, route);
    QFETCH(QString, toast);
    Fixture f(signedIn);
    f.server().on("POST", "/api/v1/cart/42",
                  status == 200 ? Reply::ok(Json::object()) : Reply::json(refusal("Invalid.", "Sold out"), status));
    auto *c = f.openLoaded(courseJson({{"in_cart", inCart}}));
    QVERIFY(c);
    f.server().clearRequests();
    kp::test::await(c->buyNow());
    // The unfiltered list is used on purpose: a bootstrap request here would make the comparison
    // fail.
    QCOMPARE(requestsOf(f.server()), requests); // no counter refresh either
    QCOMPARE(f.router->currentPath(), route);
    if (!signedIn)
        QCOMPARE(f.router->currentArguments(), QVariant(QVariantMap{{"message", "Sign in to buy"}}));
    QCOMPARE(f.overlays->toastText(), toast);
    // In the cart if it was there from the start, or if the POST was made and accepted. The
    // signed-out row has status 200 but sends nothing, so status alone would wrongly give true.
    QCOMPARE(c->isInCart(), inCart || (signedIn && status == 200));
    QVERIFY(!c->isBusy());
}

void TestCourseController::wishlistTakesServerAnswer_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QString>("toast");

    // The `after` column follows the "wishlisted" value in the reply. On a refusal there is no
    // such value, and the flag keeps its `before` state.
    QTest::newRow("added") << false << QByteArray(R"({"success":true,"data":{"wishlisted":true}})") << 200 << true
                           << "";
    // Removed on another device meanwhile: the server's word, not a flip.
    QTest::newRow("server says no") << false << QByteArray(R"({"success":true,"data":{"wishlisted":false}})") << 200
                                    << false << "";
    QTest::newRow("removed") << true << QByteArray(R"({"success":true,"data":{"wishlisted":false}})") << 200 << false
                             << "";
    // The reply carries both a message and a field error, and the message is the one shown.
    // Enrolling and adding to the cart do the opposite and show the field error.
    QTest::newRow("refused shows the message")
        << true << QByteArray(R"({"success":false,"message":"Wishlist is full.","errors":{"x":["Too many"]}})") << 422
        << true << "Wishlist is full.";
}

void TestCourseController::wishlistTakesServerAnswer()
{
    QFETCH(bool, before);
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    QFETCH(bool, after);
    QFETCH(QString, toast);
    Fixture f;
    f.server().on("POST", "/api/v1/wishlist/42", Reply::text(reply, status, "application/json"));
    // A count of 3 appears nowhere but in this reply, so seeing it in the auth service proves that
    // the counters were fetched and not just raised by one.
    f.server().on("GET", "/api/v1/me/bootstrap", Reply::ok(Json{{"user", learner()}, {"wishlist_count", 3}}));
    auto *c = f.openLoaded(courseJson({{"is_wishlisted", before}}));
    QVERIFY(c);
    kp::test::await(c->toggleWishlist());
    QCOMPARE(c->isWishlisted(), after);
    QCOMPARE(f.overlays->toastText(), toast);
    // A successful toggle refreshes the counters without being waited for, hence the polling. A
    // refused one is checked for its error toast instead.
    if (!toast.isEmpty())
        QVERIFY(f.overlays->isToastError());
    else
        QVERIFY(Fixture::waitFor([&] { return f.auth->wishlistCount() == 3; }));
}

void TestCourseController::question_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("instructor"); // the course's "instructor" as JSON
    QTest::addColumn<QString>("sent");          // the body sent; empty: nothing
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("toast");

    const QByteArray nora = R"({"id":9,"name":"Nora"})";
    // The length is measured after trimming: 9 characters typed, 4 left, one short of the minimum.
    // The call returns false and nothing is sent.
    QTest::newRow("four after trimming") << "  abcd \n"
                                         << nora << "" << false << "Write a little more so the instructor can help";
    // Five characters is the shortest question accepted, and the trimmed text is what goes into
    // the body.
    QTest::newRow("five after trimming") << "  abcde  " << nora << "abcde" << true
                                         << "Sent! Nora will reply in your messages.";
    // askInstructor() still sends when the course names no instructor; only the name in the toast
    // gives way to a general word. Hiding the button is left to canAskInstructor().
    QTest::newRow("without instructor") << "Is there a certificate?" << QByteArray("null") << "Is there a certificate?"
                                        << true << "Sent! The instructor will reply in your messages.";
}

void TestCourseController::question()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, instructor);
    QFETCH(QString, sent);
    QFETCH(bool, result);
    QFETCH(QString, toast);
    Fixture f;
    // Success with null data: the answer has nothing the controller needs to read.
    f.server().on("POST", "/api/v1/courses/42/ask", Reply::ok(nullptr));
    auto *c = f.openLoaded(courseJson({{"instructor", Json::parse(instructor)}}));
    QVERIFY(c);
    QSignalSpy sentSignal(c, &kp::CourseController::questionSent);
    QCOMPARE(kp::test::await(c->askInstructor(typed)), result);
    const auto posts = f.server().requests("POST", "/api/v1/courses/42/ask");
    QCOMPARE(posts.size(), sent.isEmpty() ? 0 : 1);
    if (!sent.isEmpty())
        QCOMPARE(posts[0].json(), (Json{{"body", sent.toStdString()}}));
    QCOMPARE(f.overlays->toastText(), toast);
    // Both outcomes show a toast, so the error flag is the exact inverse of the result, including
    // for a question refused as too short.
    QCOMPARE(f.overlays->isToastError(), !result);

    // A refusal: its first error, and false.
    f.server().on("POST", "/api/v1/courses/42/ask", Reply::json(refusal("Invalid.", "Questions are closed"), 422));
    // Long enough to pass the length check, so the false result comes from the server's 422 and
    // not from the controller.
    QVERIFY(!kp::test::await(c->askInstructor(QStringLiteral("Is it for me?"))));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Questions are closed"));
    QVERIFY(f.overlays->isToastError());
    QCOMPARE(sentSignal.count(), 0); // only the sheet's send announces it
}

void TestCourseController::shareText()
{
    Fixture f;
    f.server().on("GET", "/api/v1/courses/intro",
                  Reply::ok(courseJson({{"title", "Ledgers, revised"}})).after(std::chrono::milliseconds(150)));
    // Before the load, the passed course is what is shared.
    auto *c = f.open(QVariant::fromValue(courseRecord()));
    QVERIFY(c);
    c->share();
    // The text is the title, a dash and a link made of the academy address from the runtime
    // settings, "/courses/" and the slug.
    QCOMPARE(f.sharer->shared, QStringList{QStringLiteral("Ledgers — https://academy.example/courses/intro")});
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Link copied"));
    QVERIFY(Fixture::waitFor([c] { return c->hasCourse(); }));
    c->share();
    // Once loaded, the server's record takes over from the one passed in: the title is the revised
    // one, while the slug and so the link stay the same.
    QCOMPARE(f.sharer->shared.last(), QStringLiteral("Ledgers, revised — https://academy.example/courses/intro"));
}

void TestCourseController::quizLine_data()
{
    QTest::addColumn<QByteArray>("quiz");
    QTest::addColumn<QString>("line");

    // The pass mark is rounded to the nearest whole number, 72.4 to 72 here and 72.6 to 73 in the
    // next row.
    QTest::newRow("pass mark rounds down")
        << QByteArray(R"({"questions_count":10,"duration_minutes":15,"passing_score":72.4})")
        << "10 questions · 15 min · pass 72%";
    // A count of 1 takes the singular, and a missing duration leaves out its part together with
    // the separator.
    QTest::newRow("pass mark rounds up") << QByteArray(R"({"questions_count":1,"passing_score":72.6})")
                                         << "1 question · pass 73%";
    // A zero count and a zero duration are dropped, but the pass mark is printed even when the
    // quiz has none and it reads as 0.
    QTest::newRow("only the pass mark") << QByteArray(R"({"questions_count":0,"duration_minutes":0})") << "pass 0%";
    QTest::newRow("with the schedule note")
        << QByteArray(R"({"passing_score":50,"status":"ended"})") << "pass 50% · Ended";
}

void TestCourseController::quizLine()
{
    QFETCH(QByteArray, quiz);
    QFETCH(QString, line);
    // quizMeta() is static and works from the stub alone, so no fixture or server is needed.
    QCOMPARE(kp::CourseController::quizMeta(kp::QuizStub::fromJson(Json::parse(quiz))), line);
}

// Signing in from an action: the course loads again, so the flags are the
// learner's own and the screen no longer offers to sell what they have.
void TestCourseController::signInReloadsForTheLearner()
{
    Fixture f(false);
    // The single-use reply answers the guest's load. Any later load gets the one registered below
    // it, where the course is in the cart, so isInCart() tells the two apart.
    f.server().once("GET", "/api/v1/courses/intro", Reply::ok(courseJson()));
    f.server().on("GET", "/api/v1/courses/intro", Reply::ok(courseJson({{"in_cart", true}})));
    auto *c = f.open(QVariant(QStringLiteral("intro")));
    QVERIFY(Fixture::waitFor([c] { return c->hasCourse(); }));
    QCOMPARE(c->actionMode(), QStringLiteral("paid"));
    QVERIFY(c->canAskInstructor()); // a guest may ask

    // The token is stored first because updateUser() sets off the reload, and that request should
    // already belong to the signed-in learner.
    kp::test::await(f.storage->setToken(QStringLiteral("tok")));
    f.auth->updateUser(kp::AppUser::fromJson(learner(9, "Nora"))); // the instructor herself
    QVERIFY(Fixture::waitFor([c] { return c->isInCart(); }));
    // One load as a guest and one after signing in; a third would mean that the sign-in had been
    // handled twice.
    QCOMPARE(f.server().requests("GET", "/api/v1/courses/intro").size(), 2);
    QVERIFY(!c->canAskInstructor()); // her own course

    // A renewed record of the same learner asks nothing again.
    f.auth->updateUser(kp::AppUser::fromJson(learner(9, "Nora A.")));
    // Lets a reload queued by the second update go out before counting. The id is still 9 and only
    // the name changed, so the count must stay at 2.
    QCoreApplication::processEvents();
    QCOMPARE(f.server().requests("GET", "/api/v1/courses/intro").size(), 2);
}

void TestCourseController::closeWhileLoadInFlight()
{
    Fixture f;
    f.server().on("GET", "/api/v1/courses/intro", Reply::ok(courseJson()).after(std::chrono::milliseconds(200)));
    f.server().on("POST", "/api/v1/courses/42/enroll",
                  Reply::json(refusal("Closed.", "Closed"), 422).after(std::chrono::milliseconds(200)));
    // Counts over the whole test and is never reset, which is why the second half waits for 3
    // replies.
    kp::test::RepliesSeen replies(f.client);
    QPointer<kp::CourseController> c = f.open(QVariant(QStringLiteral("intro")));
    QVERIFY(c);
    QVERIFY(f.router->back());
    QVERIFY(replies.waitFor(1));
    // The reply arrives after the screen was closed. The controller has to cope with that and
    // still be destroyed, not be kept alive by its pending load.
    QVERIFY(Fixture::waitFor([&] { return c.isNull(); }));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/home"));

    // An action in flight: its refusal shows nothing over the screen below.
    auto *d = f.openLoaded(courseJson({{"is_free", true}}));
    QVERIFY(d);
    QPointer<kp::CourseController> open(d);
    // Started without waiting, unlike primaryAction() in the other tests, so the screen can be
    // closed while the enrolment is on its way. isBusy() is already true when the call returns.
    d->runPrimaryAction();
    QVERIFY(d->isBusy());
    QVERIFY(f.router->back());
    // Three replies: the first load, the second load and the refused enrolment. Checking the toast
    // any earlier would prove nothing, as the refusal would not have arrived.
    QVERIFY(replies.waitFor(3));
    QVERIFY(Fixture::waitFor([&] { return open.isNull(); }));
    QCOMPARE(f.overlays->toastText(), QString());
}

QTEST_MAIN(TestCourseController)
#include "tst_course_controller.moc"
