// The store over the fake academy: the catalogue's query, its type chips,
// a late page of the old filters, the load failures; the product shown at
// once, the quantity clamp, the one call behind both buttons by product kind
// and answer; and both screens in a real window.
#include "payment_fixture.h"

#include "core/theme/app_theme.h"
#include "core/widgets/theme.h"
#include "demo_academy/demo_academy.h"
#include "framework/translation_table.h"
#include "modules/commerce/store_controller.h"
#include "modules/commerce/store_product_controller.h"
#include "modules/commerce/store_text.h"
#include "services/auth_service.h"
#include "support/model_checks.h"
#include "support/screen_harness.h"

// Lets Json values travel in a QVariant, which addColumn<Json> and QFETCH(Json, ...) need for the
// data tables below. The macro belongs outside any namespace.
Q_DECLARE_METATYPE(kp::Json)

using namespace payment_test;
using Screen = kp::test::ScreenHarness;

namespace {

// The text drops decimals, so 49 gives "SAR 49" and 49.9 would give the same. The tests below keep
// to whole amounts.
Json price(double amount)
{
    return Json{{"amount", amount}, {"currency", "SAR"}, {"formatted", "SAR " + std::to_string(int(amount))}};
}

// Slug and title follow the id: 7 gives "item-7" and "Item 7", which is the slug the product
// routes answer to. Equal price and current price mean no reduction, and the empty type label
// leaves the name to be made from the type. Tests override single keys from there.
Json productJson(qint64 id, const char *type = "ebook", double amount = 49)
{
    return Json{{"id", id},
                {"slug", "item-" + std::to_string(id)},
                {"title", "Item " + std::to_string(id)},
                {"type", type},
                {"type_label", ""},
                {"price", price(amount)},
                {"current_price", price(amount)}};
}

// The id is fixed at 7 to match the "item-7" route and the "/cart/store/7" call. One number serves
// as both the quantity limit and the stock.
Json printedJson(int maxQuantity)
{
    Json p = productJson(7, "book", 89);
    p["is_physical"] = true;
    p["max_quantity"] = maxQuantity;
    p["stock"] = maxQuantity;
    p["shipping_fee"] = price(25);
    return p;
}

// With null types the key is left out of the answer altogether, which is different from sending an
// empty list. The total agrees with the pages: two a page, so last = 2 gives 4.
Json listPage(Json items, int page, int last, Json types = nullptr)
{
    Json data{{"data", std::move(items)},
              {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", 2}, {"total", 2 * last}}}};
    if (!types.is_null())
        data["types"] = std::move(types);
    return data;
}

// Adds the store's two routes and its default answers to the base fixture. A test replaces an
// answer by calling on() again for the same path before the request it is meant for.
struct StoreFixture : Fixture {
    StoreFixture()
    {
        // No page exists at this address. The router is needed only to create the controllers;
        // tests that want a screen load the real page themselves and give it the controller.
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/store"), none, &kp::makeStoreController);
        router->addRoute(QStringLiteral("/store/product"), none, &kp::makeStoreProductController);
        // Destinations the two controllers lead to. They need no controller, as the tests read
        // only the path and the arguments from the router.
        for (const char *stand : {"/library", "/webview", "/login"})
            router->addRoute(QLatin1String(stand), none);
        // Page n of the type asked for: ids 10n+1 and 10n+2, 100 more for "book".
        server().on("GET", "/api/v1/store/products", [](const Request &r) {
            // An id therefore tells which request it came from: 12 is from page 1 without a type,
            // 121 from page 2 of "book". Types other than "book" get the same ids as no type at
            // all.
            const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
            const qint64 base = (r.query.queryItemValue(QStringLiteral("type")) == QLatin1String("book") ? 100 : 0);
            return Reply::ok(
                listPage(Json::array({productJson(base + 10 * page + 1), productJson(base + 10 * page + 2)}), page, 2));
        });
        server().on("GET", "/api/v1/store/products/item-7", Reply::ok(printedJson(5)));
    }
    // The cast gives null when the current controller is of another class, so the model checks are
    // attached only to a real one and the caller can test the result.
    kp::StoreController *openStore(const QVariant &argument = {})
    {
        router->open(QStringLiteral("/store"), argument);
        auto *c = qobject_cast<kp::StoreController *>(router->currentController());
        if (c)
            kp::test::checkModels(c);
        return c;
    }
    // The argument is either a slug as text or a whole StoreProduct; the tests below use both.
    kp::StoreProductController *openProduct(const QVariant &argument)
    {
        router->open(QStringLiteral("/store/product"), argument);
        return qobject_cast<kp::StoreProductController *>(router->currentController());
    }
    // How many there are is how the tests see whether an action sent a load, and their positions
    // show in which order the loads went out.
    QList<Request> lists() const { return net->server->requests("GET", QStringLiteral("/api/v1/store/products")); }
    // Cast to int so that QCOMPARE can set the count against plain integer literals; it needs the
    // same type on both sides.
    int asked(const char *method, const QString &path) const { return int(net->server->requests(method, path).size()); }
    // A list request's query as sent, in order: the last one, or the one
    // of that index.
    QString lastQuery(int index = -1) const
    {
        const QList<Request> asked = lists();
        // The size is cast to int so that the default index of -1 compares as a negative number.
        // Unsigned, it would look larger than any size.
        if (index >= int(asked.size()) || asked.isEmpty())
            return QStringLiteral("(none)");
        // Joined in the order sent and fully decoded, so "tax%20law" reads "tax law" and a
        // comparison also catches keys sent in another order.
        QStringList parts;
        for (const auto &[key, value] :
             asked.at(index < 0 ? asked.size() - 1 : index).query.queryItems(QUrl::FullyDecoded))
            parts << key + QLatin1Char('=') + value;
        return parts.join(QLatin1Char('&'));
    }
    static QList<qint64> ids(const kp::StoreController *c)
    {
        QList<qint64> out;
        for (const kp::StoreProduct &p : c->products())
            out << p.id;
        return out;
    }
};

// The sign-in screen's message argument.
QString messageOf(const QVariant &argument)
{
    // An argument that is not a map turns into an empty one, so the message is then simply an
    // empty string.
    return argument.toMap().value(QStringLiteral("message")).toString();
}

} // namespace

// Some tests drive the controllers alone, others put a page on top in a window. In either case the
// controller comes from the router, as it would in the application.
class TestStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // Goes before each row, so the language and theme that looks() leaves behind do not reach the
    // next one.
    void init() { kp::test::resetLook(); }

    void catalogueQuery_data();
    void catalogueQuery();
    void typesKeptWhenAnswerHasNone();
    void oldFiltersLatePageDropped();
    void loadFailures_data();
    void loadFailures();
    void productShownAtOnce();
    void emptySlugSendsNothing_data();
    void emptySlugSendsNothing();
    void quantityClampedAlsoAfterReload();
    void add_data();
    void add();
    void refusedAdd_data();
    void refusedAdd();
    void secondTapWhileAddingSendsNothing();
    void guestIsSentToSignIn();
    void typeTexts_data();
    void typeTexts();
    void catalogueScreen();
    void sortSheetKeepsPendingChoices();
    void productScreen_data();
    void productScreen();
    void looks_data();
    void looks();
};

// The keys in their fixed order; "featured" and a blank box send nothing.
void TestStore::catalogueQuery_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("query");
    // Counts the sort and the price only. The row with all four keys expects 2, and the row with a
    // search and a type beside the "featured" sort expects 0.
    QTest::addColumn<int>("activeFilters");
    QTest::newRow("defaults") << ""
                              << ""
                              << "featured"
                              << ""
                              << "page=1" << 0;
    // The spaces around the search are trimmed before it is sent, while the one between the words
    // stays.
    QTest::newRow("every key, in order") << "  tax law "
                                         << "book"
                                         << "newest"
                                         << "paid"
                                         << "page=1&type=book&q=tax law&sort=newest&price=paid" << 2;
    QTest::newRow("blank search") << "   "
                                  << ""
                                  << "price_low"
                                  << "free"
                                  << "page=1&sort=price_low&price=free" << 2;
    QTest::newRow("featured is not sent") << "excel"
                                          << "template"
                                          << "featured"
                                          << ""
                                          << "page=1&type=template&q=excel" << 0;
    // An empty sort behaves like "featured": it is neither sent nor counted, which leaves the
    // price as the one active filter.
    QTest::newRow("price alone") << ""
                                 << ""
                                 << ""
                                 << "paid"
                                 << "page=1&price=paid" << 1;
}

// Three loads are expected in each row: one from opening, one from applyFilters() and one from
// pickType(). The last carries all the choices, so that is the query compared.
void TestStore::catalogueQuery()
{
    QFETCH(QString, search);
    QFETCH(QString, type);
    QFETCH(QString, sort);
    QFETCH(QString, price);
    QFETCH(QString, query);
    QFETCH(int, activeFilters);
    StoreFixture f;
    kp::StoreController *c = f.openStore();
    QVERIFY(c);
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(f.lastQuery(), QStringLiteral("page=1"));
    c->setSearch(search); // typed, not submitted: it goes with the next load
    // Still the opening load alone: setting the search sends nothing by itself.
    QCOMPARE(int(f.lists().size()), 1);
    c->applyFilters(sort, price);
    c->pickType(type);
    // Waiting for the third request matters, since lastQuery() would otherwise read the one from
    // applyFilters(), sent before the type was picked. Even the row of defaults gets there, so
    // both calls load without a change.
    QVERIFY(Fixture::waitFor([&] { return f.lists().size() == 3 && !c->isLoading(); }));
    QCOMPARE(f.lastQuery(), query);
    QCOMPARE(c->activeFilters(), activeFilters);
}

// Only an answer with at least one usable type may replace the list. Otherwise the chips would
// vanish after a reload that brought none.
void TestStore::typesKeptWhenAnswerHasNone()
{
    StoreFixture f;
    // Two good entries with an empty key and a bare string between them. The bad ones are skipped
    // one by one, without losing the good one that follows.
    const Json first = Json::array({{{"key", "ebook"}, {"label", "eBooks"}},
                                    {{"key", ""}, {"label", "Nameless"}},
                                    "junk",
                                    {{"key", "book"}, {"label", "Printed"}}});
    // After the good list come the three ways to bring none: no "types" key at all, a list whose
    // single entry has an empty key, and a value that is not a list.
    const QList<Json> answers = {first, nullptr, Json::array({{{"key", ""}, {"label", "x"}}}), "not a list"};
    int served = 0;
    f.server().on("GET", "/api/v1/store/products", [&](const Request &) {
        // Each request takes the next answer, and std::min repeats the last one if more arrive, so
        // an extra request cannot read past the list.
        const Json types = answers.at(std::min(served++, int(answers.size()) - 1));
        return Reply::ok(listPage(Json::array({productJson(1)}), 1, 1, types));
    });
    kp::StoreController *c = f.openStore();
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    const QList<kp::StoreTypeOption> kept = {{"ebook", "eBooks"}, {"book", "Printed"}};
    QCOMPARE(c->types(), kept);
    for (int i = 1; i < int(answers.size()); ++i) {
        kp::test::await(c->load());
        // Shows that this round really reached the server. Without it, a load that sent nothing
        // would also leave the types unchanged.
        QCOMPARE(served, i + 1);
        QCOMPARE(c->types(), kept);
    }
}

// A next page of the old filter landing after the new filter's first page
// adds nothing to the new list.
void TestStore::oldFiltersLatePageDropped()
{
    StoreFixture f;
    kp::StoreController *c = f.openStore();
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(f.ids(c), (QList<qint64>{11, 12}));
    // From here the answers wait on the server, so the old filter's second page and the new
    // filter's first page are under way together.
    f.server().hold();
    c->nextPage();
    // The old page's request has to arrive before the chip is picked. That fixes the order: index
    // 1 is the old page, index 2 the new filter's list.
    QVERIFY(Fixture::waitFor([&] { return f.lists().size() == 2; }));
    c->pickType(QStringLiteral("book"));
    QVERIFY(Fixture::waitFor([&] { return f.lists().size() == 3; }));
    f.server().release();
    // The held count is part of the condition because the new list may be ready while the old page
    // is still out. Checking then would miss the very case this test is about.
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading() && !c->isLoadingMore() && f.server().heldCount() == 0; }));
    // Confirms that the overlap took place: the request in between asked for page 2 of the
    // unfiltered list.
    QCOMPARE(f.lists().at(1).query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    // Page 1 of "book" gives 100 + 10 + 1 and 100 + 10 + 2. Had the late page been added, 21 and
    // 22 would follow.
    QCOMPARE(f.ids(c), (QList<qint64>{111, 112}));
    // The late answer carried current_page 2. Taken over, it would make the next request skip the
    // new filter's second page.
    QCOMPARE(c->pagination().currentPage, 1);
    // The next page now is the new filter's.
    c->nextPage();
    QVERIFY(Fixture::waitFor([&] { return c->products().size() == 4; }));
    QCOMPARE(f.lastQuery(), QStringLiteral("page=2&type=book"));
}

// The answer's message is the same in all four rows. A 404 is replaced by each screen's own
// sentence, while a 500 shows what the server said.
void TestStore::loadFailures_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    QTest::newRow("store 404") << "/store"
                               << "/api/v1/store/products" << 404 << "The store is not available right now.";
    QTest::newRow("store 500") << "/store"
                               << "/api/v1/store/products" << 500 << "Server is resting.";
    QTest::newRow("product 404") << "/store/product"
                                 << "/api/v1/store/products/item-7" << 404 << "This item is not available.";
    QTest::newRow("product 500") << "/store/product"
                                 << "/api/v1/store/products/item-7" << 500 << "Server is resting.";
}

void TestStore::loadFailures()
{
    QFETCH(QString, route);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, error);
    StoreFixture f;
    // Replaces the fixture's answer before the route is opened, because opening it starts the
    // load.
    f.server().on("GET", path, Reply::json({{"success", false}, {"message", "Server is resting."}}, status));
    f.router->open(route, QStringLiteral("item-7"));
    // Read through the "loading" and "error" properties, which both controllers offer, so one body
    // serves the list and the product.
    QObject *c = f.router->currentController();
    QVERIFY(c);
    QVERIFY(Fixture::waitFor([&] { return !c->property("loading").toBool(); }));
    QCOMPARE(c->property("error").toString(), error);
}

// A product handed in shows before its reply, and a failed reload leaves it.
void TestStore::productShownAtOnce()
{
    StoreFixture f;
    f.server().on("GET", "/api/v1/store/products/item-7",
                  Reply::json({{"success", false}, {"message", "Server is resting."}}, 500));
    // With the answer held, whatever the controller shows next can only come from the product
    // handed in.
    f.server().hold();
    kp::StoreProductController *c = f.openProduct(QVariant::fromValue(kp::StoreProduct::fromJson(printedJson(5))));
    QVERIFY(c);
    // No wait comes before this: the product has to be there as soon as the route is open.
    QVERIFY(c->hasProduct());
    // The slug comes out of the product handed in, and the request awaited next is made with it.
    QCOMPARE(c->slug(), QStringLiteral("item-7"));
    QVERIFY(Fixture::waitFor([&] { return f.asked("GET", "/api/v1/store/products/item-7") == 1; }));
    f.server().release();
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QVERIFY(c->hasProduct());
    QCOMPARE(c->product()->id, 7);
    // Product and error are present together. The failed load reports its message without clearing
    // what is already on screen.
    QCOMPARE(c->errorText(), QStringLiteral("Server is resting."));
}

void TestStore::emptySlugSendsNothing_data()
{
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<bool>("handed");
    QTest::newRow("nothing") << QVariant() << false;
    QTest::newRow("empty text") << QVariant(QString()) << false;
    QTest::newRow("blank text") << QVariant(QStringLiteral("  ")) << false;
    // What was handed in still shows; there is just nothing to ask.
    QTest::newRow("a product without a slug") << QVariant::fromValue(kp::StoreProduct()) << true;
}

void TestStore::emptySlugSendsNothing()
{
    QFETCH(QVariant, argument);
    QFETCH(bool, handed);
    StoreFixture f;
    kp::StoreProductController *c = f.openProduct(argument);
    QVERIFY(c);
    // Checked without a wait, so the controller must not even begin to load when there is no slug
    // to ask for.
    QVERIFY(!c->isLoading());
    QCOMPARE(c->hasProduct(), handed);
    // The sentence appears only when there is nothing to show. A product handed in without a slug
    // stays up with no error.
    QCOMPARE(c->errorText(), handed ? QString() : QStringLiteral("This item is not available."));
    kp::test::await(c->load());                                      // a retry asks nothing either
    kp::test::await(f.client->get(QStringLiteral("/me/bootstrap"))); // a later request has been seen
    // The prefix covers the list as well as the single product, so neither may have been asked
    // for.
    for (const Request &r : f.net->server->requests())
        QVERIFY2(!r.path.startsWith(QLatin1String("/api/v1/store")), qPrintable(r.path));
}

// The quantity runs from 1 to the product's max_quantity, and a reload that lowers the limit has
// to pull a chosen quantity down with it.
void TestStore::quantityClampedAlsoAfterReload()
{
    StoreFixture f;
    kp::StoreProductController *c = f.openProduct(QStringLiteral("item-7"));
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading() && c->hasProduct(); }));
    QCOMPARE(c->quantity(), 1);
    c->step(-1);
    QCOMPARE(c->quantity(), 1);
    // Six steps from 1 would reach 7; the limit of 5 stops them.
    for (int i = 0; i < 6; ++i)
        c->step(1);
    QCOMPARE(c->quantity(), 5);
    // The item now allows 3, so the reload takes the chosen 5 down to 3, and the step after it
    // changes nothing.
    f.server().on("GET", "/api/v1/store/products/item-7", Reply::ok(printedJson(3)));
    kp::test::await(c->load());
    QCOMPARE(c->quantity(), 3);
    c->step(1);
    QCOMPARE(c->quantity(), 3);
}

// One call behind both buttons: the body by product kind, then where the
// answer leads.
void TestStore::add_data()
{
    QTest::addColumn<Json>("product");
    // Steps start from a quantity of 1, so two of them ask for 3.
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("buy");
    QTest::addColumn<Json>("answer");
    // Printed items send their quantity, even when it is 1. Digital ones send an empty object, and
    // the steps made on them leave no trace in it.
    QTest::addColumn<Json>("body");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("cartCount");
    const Json digital = productJson(7);
    Json free = productJson(7, "ebook", 0);
    free["is_free"] = true;
    // The count in the answer becomes the cart count, which is why the rows using this answer
    // expect 3.
    const Json plain = {{"success", true}, {"data", {{"count", 3}}}};
    QTest::newRow("digital to the cart") << digital << 2 << false << plain << Json::object() << "/store/product"
                                         << "Added to cart" << 3;
    QTest::newRow("printed to the cart") << printedJson(5) << 2 << false << plain << Json{{"quantity", 3}}
                                         << "/store/product"
                                         << "Added to cart" << 3;
    // The limit of 1 holds against two steps, so the body says 1. Buying sets no toast, as the
    // checkout opens at once.
    QTest::newRow("printed of one") << printedJson(1) << 2 << true << plain << Json{{"quantity", 1}} << "/checkout"
                                    << "" << 3;
    QTest::newRow("buy now") << digital << 0 << true << plain << Json::object() << "/checkout"
                             << "" << 3;
    // Being free does not decide where the user goes. Unless the answer says "claimed", a free
    // item goes through the checkout like any other.
    QTest::newRow("free, not claimed") << free << 0 << true << plain << Json::object() << "/checkout"
                                       << "" << 3;
    // A claimed item leads to the library, with the server's message as the toast. The next row
    // sends an empty message and gets the app's own sentence.
    QTest::newRow("claimed with a message")
        << free << 0 << true
        << Json{{"success", true}, {"message", "Enjoy your eBook."}, {"data", {{"count", 0}, {"claimed", true}}}}
        << Json::object() << "/library"
        << "Enjoy your eBook." << 0;
    QTest::newRow("claimed without one") << free << 0 << true
                                         << Json{{"success", true},
                                                 {"message", ""},
                                                 {"data", {{"count", 1}, {"claimed", true}}}}
                                         << Json::object() << "/library"
                                         << "Added to your library." << 1;
}

// Follows one add from the call to the route, body, toast and cart count, then returns to the
// product and waits for it to be reloaded.
void TestStore::add()
{
    QFETCH(Json, product);
    QFETCH(int, steps);
    QFETCH(bool, buy);
    QFETCH(Json, answer);
    QFETCH(Json, body);
    QFETCH(QString, route);
    QFETCH(QString, toast);
    QFETCH(int, cartCount);
    StoreFixture f;
    f.server().on("GET", "/api/v1/store/products/item-7", Reply::ok(product));
    f.server().on("POST", "/api/v1/cart/store/7", Reply::json(answer));
    auto *auth = kp::ServiceRegistry::find<kp::AuthService>();
    // No row expects 9, so reaching the expected count proves that it was taken from the answer.
    auth->setCartCount(9);
    kp::StoreProductController *c = f.openProduct(QStringLiteral("item-7"));
    QVERIFY(Fixture::waitFor([&] { return c->hasProduct(); }));
    for (int i = 0; i < steps; ++i)
        c->step(1);
    // Taken before the add, so that the later wait sees only loads the add itself brought about.
    const int loads = f.asked("GET", "/api/v1/store/products/item-7");
    c->add(buy);
    // Set within add() itself, before any answer can arrive, and it names the button that was
    // pressed.
    QCOMPARE(c->busy(), buy ? QStringLiteral("buy") : QStringLiteral("cart"));
    const int bootstraps = f.bootstraps();
    // For the cart rows the path is right from the start, so the cart count is what shows that the
    // answer has landed.
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == route && auth->cartCount() == cartCount; }));
    const QList<Request> sent = f.net->server->requests("POST", QStringLiteral("/api/v1/cart/store/7"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().json(), body);
    QCOMPARE(f.overlays->toastText(), toast);
    if (route != QLatin1String("/store/product")) {
        f.router->back(); // the user comes back: the product again
        // The wait follows back() because an add that opened another screen may stay busy until
        // the user returns from it.
        QVERIFY(Fixture::waitFor([&] { return c->busy().isEmpty(); }));
    }
    if (route == QLatin1String("/checkout")) // back from paying: the counters follow
        QVERIFY(Fixture::waitFor([&] { return f.bootstraps() > bootstraps; }));
    // Holds for all rows: the product is asked for again after an add, whether or not another
    // screen was opened in between.
    QVERIFY(Fixture::waitFor([&] { return f.asked("GET", "/api/v1/store/products/item-7") > loads; }));
    QVERIFY(Fixture::waitFor([&] { return c->busy().isEmpty() && !c->isLoading(); }));
}

// After a 409 or a 422 the product on screen may be out of date, so it is asked for again. A 403
// leaves it as it is.
void TestStore::refusedAdd_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("409 reloads") << 409 << true;
    QTest::newRow("422 reloads") << 422 << true;
    QTest::newRow("403 does not") << 403 << false;
}

void TestStore::refusedAdd()
{
    QFETCH(int, status);
    QFETCH(bool, reloads);
    StoreFixture f;
    // The answer has a general message and one for a field. The toast below must show the field's,
    // which tells the buyer more than "Refused."
    f.server().on(
        "POST", "/api/v1/cart/store/7",
        Reply::json({{"success", false}, {"message", "Refused."}, {"errors", {{"product", {"Only 2 left in stock."}}}}},
                    status));
    kp::StoreProductController *c = f.openProduct(QStringLiteral("item-7"));
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    // runAdd() is awaited directly, so the toast and the busy flag are settled on return and need
    // no polling.
    kp::test::await(c->runAdd(false));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Only 2 left in stock."));
    QVERIFY(f.overlays->isToastError());
    QVERIFY(c->busy().isEmpty());
    QCOMPARE(f.router->currentPath(), QStringLiteral("/store/product"));
    // A load of our own, sent after any reload the refusal started.
    kp::test::await(c->load());
    // The opening load and the one just above make 2. A reload after the refusal makes 3, and sent
    // last, our own load ensures that it has been counted.
    QCOMPARE(f.asked("GET", "/api/v1/store/products/item-7"), reloads ? 3 : 2);
}

void TestStore::secondTapWhileAddingSendsNothing()
{
    StoreFixture f;
    f.server().on("POST", "/api/v1/cart/store/7", Reply::ok({{"count", 1}}));
    kp::StoreProductController *c = f.openProduct(QStringLiteral("item-7"));
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    // Keeps the first call unanswered, so the next two taps fall while it is still under way.
    f.server().hold();
    c->add(false);
    c->add(true);
    c->add(false);
    QVERIFY(Fixture::waitFor([&] { return f.asked("POST", "/api/v1/cart/store/7") == 1; }));
    // Still "cart", although the second tap was on buying: an ignored tap must not change which
    // button shows as busy.
    QCOMPARE(c->busy(), QStringLiteral("cart"));
    f.server().release();
    QVERIFY(Fixture::waitFor([&] { return c->busy().isEmpty(); }));
    // Counted again after the release, since taps that were queued instead of dropped would send
    // their calls only now.
    QCOMPARE(f.asked("POST", "/api/v1/cart/store/7"), 1);
    QCOMPARE(f.router->currentPath(), QStringLiteral("/store/product"));
}

// A guest's taps open the sign-in screen and ask the academy nothing.
void TestStore::guestIsSentToSignIn()
{
    StoreFixture f;
    auto *auth = kp::ServiceRegistry::find<kp::AuthService>();
    // Signed out before the store is opened, so both controllers begin with a guest.
    kp::test::await(auth->signOut(false));
    kp::StoreController *store = f.openStore();
    QVERIFY(Fixture::waitFor([&] { return !store->isLoading(); }));
    // Both methods have the same signature, so they run through one loop. back() returns to the
    // store between them, so each starts from the same place.
    for (const auto open : {&kp::StoreController::openLibrary, &kp::StoreController::openCart}) {
        (store->*open)();
        QCOMPARE(f.router->currentPath(), QStringLiteral("/login"));
        QCOMPARE(messageOf(f.router->currentArguments()), QStringLiteral("Sign in to continue"));
        f.router->back();
    }
    kp::StoreProductController *c = f.openProduct(QStringLiteral("item-7"));
    // The product itself loads for a guest; only adding it asks for a sign-in, and with a message
    // of its own.
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    kp::test::await(c->runAdd(true));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/login"));
    QCOMPARE(messageOf(f.router->currentArguments()), QStringLiteral("Sign in to buy this item"));
    QVERIFY(c->busy().isEmpty());
    QCOMPARE(f.asked("POST", "/api/v1/cart/store/7"), 0);
}

// A label from the server is used as it is. Without one, the type is put in small letters with a
// capital first, so "TEMPLATE" becomes "Template", and an underscore is kept. An unknown type such
// as "bundle" gets the same icon as a template.
void TestStore::typeTexts_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    QTest::newRow("label as sent") << "ebook"
                                   << "eBook"
                                   << "eBook"
                                   << "menu_book";
    QTest::newRow("printed") << "book"
                             << ""
                             << "Book"
                             << "auto_stories";
    QTest::newRow("template") << "TEMPLATE"
                              << ""
                              << "Template"
                              << "inventory_2";
    QTest::newRow("underscore kept") << "design_asset"
                                     << ""
                                     << "Design_asset"
                                     << "palette";
    QTest::newRow("other") << "bundle"
                           << ""
                           << "Bundle"
                           << "inventory_2";
}

void TestStore::typeTexts()
{
    QFETCH(QString, type);
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QString, icon);
    QCOMPARE(kp::storeTypeText(type, label), text);
    QCOMPARE(kp::storeTypeIcon(type), icon);
}

// The chips, the cards' badge, price and stock band, the columns, a card's
// tap.
void TestStore::catalogueScreen()
{
    StoreFixture f;
    // Free, marked as reduced and out of stock all at once. The card must show "Free" and the
    // stock band, and no list price beside it.
    Json free = productJson(1, "design_asset", 0);
    free["is_free"] = true;
    free["has_discount"] = true;
    free["in_stock"] = false;
    // A true reduction: 30 now against a list price of 45, so this card alone shows the second
    // price.
    Json discounted = productJson(2, "template", 30);
    discounted["has_discount"] = true;
    discounted["price"] = price(45);
    // Marked as reduced, but with a list price of 0, which is nothing to compare with, so the
    // second price stays hidden.
    Json zeroList = productJson(3, "template", 30);
    zeroList["has_discount"] = true;
    zeroList["price"] = price(0);
    zeroList["type_label"] = "Templates";
    // Read by the handler at each request, so turning it on later makes the next load bring types
    // while the products stay the same.
    bool withTypes = false;
    f.server().on("GET", "/api/v1/store/products", [&](const Request &) {
        return Reply::ok(listPage(Json::array({free, discounted, zeroList}), 1, 1,
                                  withTypes ? Json::array({{{"key", "template"}, {"label", "Templates"}}}) : Json()));
    });
    kp::test::holdReplies(f.server());
    kp::StoreController *c = f.openStore();
    Screen s(QStringLiteral("commerce/StorePage.qml"), c, {1000, 900});
    QVERIFY(s.shows("storeCard2"));
    QVERIFY(!s.shows("storeTypeChips")); // no answer brought types
    // Each cell is a card and a gap of 12.
    QCOMPARE(s.item("storeGrid")->property("cellWidth").toReal(),
             s.item("storeCard0")->width() + 12); // 4 columns at 1000 wide
    // Four cells fill 972 of the 1000 pixels, so a cell is 243 wide and its card 231. Another
    // number of columns would break the sum.
    QCOMPARE(qRound(s.item("storeGrid")->property("cellWidth").toReal() * 4), 972);
    QQuickItem *card = s.item("storeCard0");
    QCOMPARE(kp::test::findItem(card, "storeCardType")->property("label").toString(), QStringLiteral("Design_asset"));
    QVERIFY(kp::test::findItem(card, "storeCardOutOfStock")->isVisible());
    QQuickItem *freePrice = kp::test::findItem(card, "storePriceMain");
    QCOMPARE(freePrice->property("text").toString(), QStringLiteral("Free"));
    // The colour is taken from the theme and not written out here, so a change of palette does not
    // break the check.
    QCOMPARE(freePrice->property("color").value<QColor>(), kp::Theme().successColor());
    QVERIFY(!kp::test::findItem(card, "storePriceList")->isVisible());
    QVERIFY(kp::test::findItem(s.item("storeCard1"), "storePriceList")->isVisible());
    QCOMPARE(kp::test::findItem(s.item("storeCard1"), "storePriceList")->property("text").toString(),
             QStringLiteral("SAR 45"));
    QVERIFY(!kp::test::findItem(s.item("storeCard2"), "storePriceList")->isVisible());
    QVERIFY(!kp::test::findItem(s.item("storeCard1"), "storeCardOutOfStock")->isVisible());

    withTypes = true;
    kp::test::await(c->load());
    QVERIFY(Fixture::waitFor([&] { return s.shows("storeTypeChip1"); }));
    // The first chip, "All", is the screen's own, which puts the single type that was sent at
    // index 1.
    QCOMPARE(s.item("storeTypeChip0")->property("text").toString(), QStringLiteral("All"));
    QVERIFY(s.item("storeTypeChip0")->property("selected").toBool());
    const int before = int(f.lists().size());
    s.click(s.item("storeTypeChip1"));
    QVERIFY(Fixture::waitFor([&] { return int(f.lists().size()) == before + 1 && !c->isLoading(); }));
    // Chips are looked up by name after each load and no pointer is kept, because a load may build
    // them anew.
    QVERIFY(Fixture::waitFor([&] { return s.shows("storeTypeChip1"); }));
    QVERIFY(s.item("storeTypeChip1")->property("selected").toBool());
    s.click(s.item("storeTypeChip1")); // the chosen chip again reloads
    QVERIFY(Fixture::waitFor([&] { return int(f.lists().size()) == before + 2 && !c->isLoading(); }));
    // Picking the chosen chip again keeps its type in the query. It reloads and does not go back
    // to "All".
    QCOMPARE(f.lastQuery(), QStringLiteral("page=1&type=template"));

    QVERIFY(Fixture::waitFor([&] { return s.shows("storeCard1"); }));
    s.click(s.item("storeCard1"));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/store/product"));
    // Index 1 is the product with id 2. The card passes the whole product along, which lets the
    // next screen show it before its own load is done.
    QCOMPARE(f.router->currentArguments().value<kp::StoreProduct>().id, 2);
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// The sheet edits copies: Apply sends them, closing otherwise changes nothing.
void TestStore::sortSheetKeepsPendingChoices()
{
    StoreFixture f;
    kp::test::holdReplies(f.server());
    kp::StoreController *c = f.openStore();
    Screen s(QStringLiteral("commerce/StorePage.qml"), c);
    QVERIFY(!s.shows("storeFiltersBadge"));
    s.click(s.item("storeFiltersButton"));
    // The sheet has to come to rest before its rows are pressed, since a click aimed at a moving
    // row could miss it.
    QVERIFY(s.settled(QStringLiteral("storeSortSheet")));
    s.click(s.item("storeSort_newest"));
    s.click(s.item("storePrice_paid"));
    QVERIFY(s.item("storeSort_newest")->property("selected").toBool());
    // The rows are marked in the sheet, while the controller still has no active filter.
    QCOMPARE(c->activeFilters(), 0);
    QTest::keyClick(&s.scene->window, Qt::Key_Escape); // closed without Apply
    QVERIFY(Fixture::waitFor([&] { return !s.shows("storeSortSheet"); }));
    // Closing with Escape threw the marked choices away; the controller kept its sort.
    QCOMPARE(c->sort(), QStringLiteral("featured"));

    s.click(s.item("storeFiltersButton"));
    QVERIFY(s.settled(QStringLiteral("storeSortSheet")));
    QVERIFY(s.item("storeSort_featured")->property("selected").toBool()); // copied afresh
    QVERIFY(s.item("storePrice_any")->property("selected").toBool());
    s.click(s.item("storeSort_newest"));
    s.click(s.item("storePrice_paid"));
    // Both pages fit the window: the grid has asked for the second.
    QVERIFY(Fixture::waitFor([&] { return c->products().size() == 4 && !c->isLoadingMore(); }));
    // The wait above leaves no page request under way, so the request at this index can only be
    // the one Apply sends.
    const int before = int(f.lists().size());
    s.click(s.item("storeSortApply"));
    QVERIFY(Fixture::waitFor([&] { return int(f.lists().size()) > before && !c->isLoading(); }));
    QVERIFY(Fixture::waitFor([&] { return !s.shows("storeSortSheet"); }));
    // Asked for by index and not as the last one: the grid may already have requested page 2 of
    // the new list by now.
    QCOMPARE(f.lastQuery(before), QStringLiteral("page=1&sort=newest&price=paid"));
    QVERIFY(Fixture::waitFor([&] { return s.shows("storeFiltersBadge"); }));
    QCOMPARE(c->activeFilters(), 2);

    // "featured" and an empty price count as no filter, so applying them takes the badge away
    // again.
    c->applyFilters(QStringLiteral("featured"), QString());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading() && !s.shows("storeFiltersBadge"); }));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// What the buy box, the dots and the details show for each kind of product.
void TestStore::productScreen_data()
{
    QTest::addColumn<Json>("product");
    // Names of items that have to be visible or hidden. They also decide which of the extra steps
    // in productScreen() run for the row.
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QString>("buyLabel");
    // Two pictures bring the dots, and a limit of 5 leaves room for the quantity steps made below.
    Json printed = printedJson(5);
    printed["gallery"] = Json::array({"https://cdn.example/a.png", "https://cdn.example/b.png"});
    printed["author"] = "Huda Salem";
    printed["pages"] = 320;
    printed["download_limit"] = 3; // not for a shipped item
    QTest::newRow("printed") << printed
                             << QStringList{"storeQuantity",        "storeBuyButton",      "storeCartButton",
                                            "storeGalleryDots",     "storeProductPrinted", "storeProductStock",
                                            "storeProductShipping", "detailAuthor",        "detailPages"}
                             << QStringList{"storeOutOfStock", "storeProductOwned", "detailDownloads", "detailFormat"}
                             << "Buy now";
    // A free item has a single button, without the one for the cart. Its one picture needs no
    // dots, and the download limit shown here is the key left out for the printed book.
    Json free = productJson(7, "ebook", 0);
    free["is_free"] = true;
    free["thumbnail"] = "https://cdn.example/a.png";
    free["download_limit"] = 3;
    free["file_size"] = "4.2 MB";
    free["preview_url"] = "https://cdn.example/sample.pdf";
    QTest::newRow("free eBook") << free
                                << QStringList{"storeBuyButton", "detailDownloads", "detailFileSize",
                                               "storeSampleButton"}
                                << QStringList{"storeCartButton", "storeQuantity", "storeGalleryDots",
                                               "storeProductPrinted", "storeProductShipping"}
                                << "Get it free";
    // Owned wins over out of stock: the owned notice stands alone, and both the buttons and the
    // stock notice are hidden.
    Json owned = productJson(7, "template", 49);
    owned["owned"] = true;
    owned["in_stock"] = false;
    QTest::newRow("owned, out of stock") << owned << QStringList{"storeProductOwned"}
                                         << QStringList{"storeProductActions", "storeOutOfStock", "storeDetails"}
                                         << "Buy now";
    Json gone = productJson(7, "template", 49);
    gone["in_stock"] = false;
    QTest::newRow("out of stock") << gone << QStringList{"storeOutOfStock"}
                                  << QStringList{"storeProductActions", "storeProductOwned"} << "Buy now";
}

void TestStore::productScreen()
{
    QFETCH(Json, product);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(QString, buyLabel);
    StoreFixture f;
    f.server().on("GET", "/api/v1/store/products/item-7", Reply::ok(product));
    kp::test::holdReplies(f.server());
    kp::StoreProductController *c = f.openProduct(QStringLiteral("item-7"));
    Screen s(QStringLiteral("commerce/StoreProductPage.qml"), c, {900, 2000});
    QVERIFY(s.shows("storeProductTitle"));
    for (const QString &name : shown)
        QVERIFY2(s.shows(name), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(!s.shows(name), qPrintable(name));
    // Read in all rows, also where the buttons are hidden: the item still exists then and keeps
    // its default label.
    QCOMPARE(s.item("storeBuyButton")->property("label").toString(), buyLabel);
    if (shown.contains(QStringLiteral("storeQuantity"))) {
        QQuickItem *minus = s.item("qty-minus");
        QQuickItem *plus = s.item("qty-plus");
        // The quantity starts at its minimum of 1, so there is nothing to take off yet.
        QVERIFY(!minus->isEnabled());
        // Four presses go from 1 to 5, the product's limit, where the plus button has to switch
        // itself off.
        for (int i = 0; i < 4; ++i)
            s.click(plus);
        QCOMPARE(s.item("qty-value")->property("text").toString(), QStringLiteral("5"));
        QVERIFY(!plus->isEnabled());
        QVERIFY(minus->isEnabled());
        s.click(minus);
        // One press on minus from 5 gives 4, read from the controller to show that the buttons and
        // the controller share one value.
        QCOMPARE(c->quantity(), 4);
    }
    if (shown.contains(QStringLiteral("storeGalleryDots"))) {
        // The dot of the current picture is 18 wide and the other 7.
        QCOMPARE(s.item("storeGalleryDot0")->width(), 18.0);
        QCOMPARE(s.item("storeGalleryDot1")->width(), 7.0);
        c->setImageIndex(1);
        // Waits for the full width, since the dot need not jump to it at once. The index was set
        // on the controller, and the gallery has to follow.
        QVERIFY(Fixture::waitFor([&] { return s.item("storeGalleryDot1")->width() == 18.0; }));
        QCOMPARE(s.item("storeGallery")->property("currentIndex").toInt(), 1);
    }
    if (product.contains("preview_url")) {
        s.click(s.item("storeSampleButton"));
        QCOMPARE(f.router->currentPath(), QStringLiteral("/webview"));
        // The web view gets the sample's address together with the product's title for its
        // heading.
        const QVariantMap page = f.router->currentArguments().toMap();
        QCOMPARE(page.value("url").toString(), QStringLiteral("https://cdn.example/sample.pdf"));
        QCOMPARE(page.value("title").toString(), QStringLiteral("Item 7"));
        f.router->back();
    }
    QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestStore::looks_data()
{
    kp::test::addLookRows();
}

// Both screens over the demo academy, each look, saved as PNGs when
// KP_SHOT_DIR is set: the grid, then a printed book and a free eBook whole.
void TestStore::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    StoreFixture f;
    kp::test::await(f.storage->setLocale(language)); // the content's language
    // The fixture's own answers are cleared before the demo academy sets up its routes, so none of
    // them can answer in its place.
    f.server().clearRoutes();
    kp::academy::DemoAcademy demo(f.server());
    // True once at least one picture exists and each visible one is ready. Hidden ones are passed
    // over, as they may never load, and an empty list counts as not yet.
    const auto picturesLanded = [](Screen &s, const char *name) {
        return Fixture::waitFor([&] {
            const QList<QQuickItem *> pictures = s.all(QLatin1String(name));
            return !pictures.isEmpty() && std::all_of(pictures.cbegin(), pictures.cend(), [](QQuickItem *i) {
                return !i->isVisible() || i->property("display").toString() == QLatin1String("ready");
            });
        });
    };
    const QString look = language + QLatin1Char('_') + theme;
    {
        // The block ends the store's window before the product windows open, so only one of these
        // screens is up at a time.
        kp::StoreController *c = f.openStore();
        Screen s(QStringLiteral("commerce/StorePage.qml"), c, {1000, 1100});
        // The eighth card and the fifth chip are awaited, so the shot is not taken of a
        // half-filled grid.
        QVERIFY(Fixture::waitFor([&] { return s.shows("storeCard7") && s.shows("storeTypeChip4"); }));
        QVERIFY(picturesLanded(s, "storeCardImage"));
        QCOMPARE(c->pagination().total, 30);
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("store_") + look);
        s.click(s.item("storeFiltersButton"));
        QVERIFY(s.settled(QStringLiteral("storeSortSheet")));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("store_sheet_") + look);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
    for (const char *slug : {"accounting-principles-print", "vat-quick-guide"}) {
        // Starts each product from a single screen. Otherwise the second one would be opened on
        // top of the first.
        f.router->clearAndOpen(QStringLiteral("/shell"));
        kp::StoreProductController *c = f.openProduct(QLatin1String(slug));
        // The slug given as text is known as soon as the route is open, before the demo academy
        // has answered.
        QCOMPARE(c->slug(), QLatin1String(slug));
        Screen s(QStringLiteral("commerce/StoreProductPage.qml"), c, {900, 1700});
        QVERIFY(Fixture::waitFor([&] { return s.shows("storeDetails"); }));
        // The details can be visible while pictures are still on their way, so these are awaited
        // separately before the shot.
        QVERIFY(picturesLanded(s, "storeGalleryImage"));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("store_product_") + QLatin1String(slug) + QLatin1Char('_') + look);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
}

QTEST_MAIN(TestStore)
#include "tst_store.moc"
