// The cart, checkout, order, membership and store calls on the wire: one
// request each, its method, path, query and body (key order included), and
// what the call read from the answer.
#include "data/repositories/commerce_repository.h"
#include "data/repositories/store_repository.h"
#include "data/view.h"
#include "support/request_shape.h"

#include <QTemporaryDir>

using namespace kp;
using reqshape::Case;

namespace {

// Flattens a cart to its item ids and the formatted total, as in "3,4|$9". An empty cart without a
// total gives just "|", which is what the row with a list as its answer expects.
QString cartText(const Cart &c)
{
    QStringList ids;
    for (const CartItem &i : c.items)
        ids.append(QString::number(i.id));
    // Takes the server's formatted text and not the amount, so the "$9" in the result shows that
    // this text was carried over as sent.
    return ids.join(',') + QLatin1Char('|') + c.total.formatted;
}

// Gives "1:A1" for id 1 and number A1. An order read from null data has id 0 and an empty number,
// so it shows as "0:".
QString orderText(const Order &o)
{
    return QStringLiteral("%1:%2").arg(o.id).arg(o.orderNo);
}

// Joins the status, payment id and redirect address. A missing id or address shows as "none",
// while a missing status shows as nothing: a reply that is not an object ends up as "|none|none".
QString checkoutText(const CheckoutResult &r)
{
    return r.status + QLatin1Char('|') + view::of(r.paymentId) + QLatin1Char('|') + view::of(r.redirectUrl);
}

// Keeps "no membership" apart from a membership whose renewal is off: the first gives "none", the
// second "4:false".
QString membershipText(const std::optional<MyMembership> &m)
{
    // The optional is tested before it is dereferenced, as reading an empty one is undefined
    // behaviour.
    return m ? QStringLiteral("%1:%2").arg(m->id).arg(view::of(m->autoRenew)) : QStringLiteral("none");
}

// One cart reply serves every successful cart row, since adding, removing and coupon calls all
// return the cart as the server now has it. The expected text for them is therefore the same,
// "3,4|$9", whatever id was sent.
Json cartReply()
{
    // The items carry nothing but ids, so these rows also depend on the other item fields being
    // optional.
    return view::parse(R"({"items": [{"id": 3}, {"id": 4}], "total": {"amount": 9, "formatted": "$9"}})");
}

// Rows for CommerceRepository. The lambdas capture nothing; each makes its own repository, and
// such a temporary inside a co_await expression lives in the coroutine frame until that full
// expression ends, so it outlasts the call.
QList<Case> commerceCases()
{
    const Json cart = cartReply();
    // Paths are written without the /api/v1 prefix that the raw requests further down show.
    // Expected bodies are given as text because the order of keys counts, and std::nullopt means
    // that no body is expected.
    return {
        {"cart", []() -> QCoro::Task<QString> { co_return cartText(co_await CommerceRepository().cart()); }, "GET",
         "/cart", "", std::nullopt, cart, "3,4|$9"},
        {"applyCoupon",
         []() -> QCoro::Task<QString> {
             // The space in the code must survive into the JSON body; nothing is trimmed or
             // percent-encoded there.
             co_return cartText(co_await CommerceRepository().applyCoupon(QStringLiteral("SAVE 10")));
         },
         "POST", "/cart/coupon", "", R"({"code":"SAVE 10"})", cart, "3,4|$9"},
        {"removeCoupon",
         []() -> QCoro::Task<QString> { co_return cartText(co_await CommerceRepository().removeCoupon()); }, "DELETE",
         "/cart/coupon", "", std::nullopt, cart, "3,4|$9"},
        {"removeItem",
         []() -> QCoro::Task<QString> { co_return cartText(co_await CommerceRepository().removeItem(5)); }, "DELETE",
         "/cart/items/5", "", std::nullopt, cart, "3,4|$9"},
        {"addCourse", []() -> QCoro::Task<QString> { co_return cartText(co_await CommerceRepository().addCourse(7)); },
         "POST", "/cart/7", "", std::nullopt, cart, "3,4|$9"},
        {"addBundle", []() -> QCoro::Task<QString> { co_return cartText(co_await CommerceRepository().addBundle(3)); },
         "POST", "/cart/bundles/3", "", std::nullopt, cart, "3,4|$9"},
        {"addMembership",
         []() -> QCoro::Task<QString> {
             // A membership is added by slug, while courses and bundles go by number. Courses sit
             // directly under /cart, and the other two have a segment of their own in front.
             co_return cartText(co_await CommerceRepository().addMembership(QStringLiteral("gold-plan")));
         },
         "POST", "/cart/memberships/gold-plan", "", std::nullopt, cart, "3,4|$9"},
        {"addMembership: outside slug is one segment",
         []() -> QCoro::Task<QString> {
             // Escaping turns each slash into %2F, the question mark into %3F, the equals sign
             // into %3D and the hash into %23. Without it the request would reach another path and
             // gain a query.
             co_return cartText(co_await CommerceRepository().addMembership(QStringLiteral("gold/../x?y=1#z")));
         },
         "POST", "/cart/memberships/gold%2F..%2Fx%3Fy%3D1%23z", "", std::nullopt, cart, "3,4|$9"},
        {"cart answer not an object: empty cart",
         []() -> QCoro::Task<QString> { co_return cartText(co_await CommerceRepository().cart()); }, "GET", "/cart", "",
         std::nullopt, Json::array(), "|"},
        {"gateways",
         []() -> QCoro::Task<QString> {
             // The codes are listed in the order of the reply. The wallet's numeric balance must
             // not upset the reading, whereas a number in balance_formatted makes the whole call
             // fail, as badCases() shows.
             QStringList codes;
             for (const Gateway &g : co_await CommerceRepository().gateways())
                 codes.append(g.code);
             co_return codes.join(',');
         },
         "GET", "/checkout/gateways", "", std::nullopt,
         view::parse(R"([{"code": "stripe"}, {"code": "wallet", "balance": 3}])"), "stripe,wallet"},
        {"gateways: null data",
         []() -> QCoro::Task<QString> { co_return QString::number((co_await CommerceRepository().gateways()).size()); },
         "GET", "/checkout/gateways", "", std::nullopt, Json(), "0"},
        {"checkout: JSON with every part",
         []() -> QCoro::Task<QString> {
             // Fills every option to show which of them the JSON form uses. For "stripe" the
             // expected body holds payment_method, auto_renew and shipping, and nothing of the
             // note or the proof.
             CheckoutOptions o;
             // Three states are covered by this row and the next two: true and false are both
             // sent, and an unset value leaves the key out.
             o.autoRenew = true;
             o.note = QStringLiteral("not sent");
             // The test creates no file at this path; for a method other than "manual" the path
             // must have no effect on the request.
             o.proofPath = QStringLiteral("/not/sent.png");
             // The shipping object is nested as given, with name before city. Sorted keys would
             // swap the two and break the body comparison.
             co_return checkoutText(co_await CommerceRepository().checkout(
                 QStringLiteral("stripe"), view::parse(R"({"name": "Ann", "city": "Giza"})"), o));
         },
         "POST", "/checkout", "",
         R"({"payment_method":"stripe","auto_renew":true,"shipping":{"name":"Ann","city":"Giza"}})",
         view::parse(R"({"status": "redirect", "payment_id": 12, "redirect_url": "https:\/\/pay.example/12"})"),
         "redirect|12|https://pay.example/12"},
        {"checkout: JSON, auto renew off",
         []() -> QCoro::Task<QString> {
             CheckoutOptions o;
             // An explicit false has to reach the server. Code that tested the value instead of
             // whether it was set would drop the key and send the same body as the row after this
             // one.
             o.autoRenew = false;
             co_return checkoutText(co_await CommerceRepository().checkout(QStringLiteral("wallet"), std::nullopt, o));
         },
         "POST", "/checkout", "", R"({"payment_method":"wallet","auto_renew":false})",
         view::parse(R"({"status": "completed"})"), "completed|none|none"},
        {"checkout: JSON, method only",
         []() -> QCoro::Task<QString> {
             // Without options or shipping the body is the method alone. The reply is a JSON text
             // where an object is expected, and checkout reads it as an empty result instead of
             // failing.
             co_return checkoutText(co_await CommerceRepository().checkout(QStringLiteral("paypal"), std::nullopt));
         },
         "POST", "/checkout", "", R"({"payment_method":"paypal"})", Json("odd"), "|none|none"},
        {"payOrder: JSON",
         []() -> QCoro::Task<QString> {
             // The order id travels in the path, so the body is left with the method. The note is
             // dropped here just as in the JSON checkout.
             PayOrderOptions o;
             o.note = QStringLiteral("not sent");
             co_return checkoutText(co_await CommerceRepository().payOrder(12, QStringLiteral("stripe"), o));
         },
         "POST", "/orders/12/pay", "", R"({"payment_method":"stripe"})",
         view::parse(R"({"status": "pending", "payment_id": 3})"), "pending|3|none"},
        {"orders: first page only",
         []() -> QCoro::Task<QString> {
             // The call takes no page number, yet page=1 is sent. The reply announces three pages,
             // and the result must report 1/3 without the other two being fetched.
             const auto page = co_await CommerceRepository().orders();
             QStringList s;
             for (const Order &o : page.items)
                 s.append(orderText(o));
             co_return s.join(',')
                 + QStringLiteral("|%1/%2").arg(page.pagination.currentPage).arg(page.pagination.lastPage);
         },
         "GET", "/orders", "page=1", std::nullopt,
         view::parse(R"({"data": [{"id": 1, "order_no": "A1"}, {"id": 2, "order_no": "A2"}],
                         "pagination": {"current_page": 1, "last_page": 3, "total": 30}})"),
         "1:A1,2:A2|1/3"},
        {"order", []() -> QCoro::Task<QString> { co_return orderText(co_await CommerceRepository().order(9)); }, "GET",
         "/orders/9", "", std::nullopt, view::parse(R"({"id": 9, "order_no": "A9"})"), "9:A9"},
        {"order: null data",
         []() -> QCoro::Task<QString> { co_return orderText(co_await CommerceRepository().order(9)); }, "GET",
         "/orders/9", "", std::nullopt, Json(), "0:"},
        {"payment: raw data",
         []() -> QCoro::Task<QString> {
             // payment() hands back the raw JSON, so the row turns it into a PaymentCheck itself.
             // A text in place of the object is still refused, as badCases() shows.
             const Json data = co_await CommerceRepository().payment(4);
             // The first half shows the outcome, the second that the data came through with its
             // keys in order. In the checkPayment row that follows, a status of "pending" with a
             // check of "failed" must give "failed", so the check result outweighs the pending
             // status.
             co_return PaymentCheck::fromJson(data).outcome() + QLatin1Char('|') + view::of(data);
         },
         "GET", "/payments/4", "", std::nullopt, view::parse(R"({"status": "paid", "payment_id": 4})"),
         R"(paid|{"status":"paid","payment_id":4})"},
        {"checkPayment",
         []() -> QCoro::Task<QString> { co_return (co_await CommerceRepository().checkPayment(4)).outcome(); }, "POST",
         "/payments/4/check", "", std::nullopt, view::parse(R"({"status": "pending", "check": "failed"})"), "failed"},
        {"wishlist",
         []() -> QCoro::Task<QString> {
             // Titles are joined in reply order. The toggle rows after this one are strict about
             // type without failing: a real true gives "true", but the text "true" is read as
             // false.
             QStringList s;
             for (const Course &c : co_await CommerceRepository().wishlist())
                 s.append(c.title);
             co_return s.join(',');
         },
         "GET", "/wishlist", "", std::nullopt,
         view::parse(R"([{"id": 1, "title": "Tax"}, {"id": 2, "title": "IFRS"}])"), "Tax,IFRS"},
        {"toggleWishlist: on",
         []() -> QCoro::Task<QString> { co_return view::of(co_await CommerceRepository().toggleWishlist(7)); }, "POST",
         "/wishlist/7", "", std::nullopt, view::parse(R"({"wishlisted": true})"), "true"},
        {"toggleWishlist: text true is off",
         []() -> QCoro::Task<QString> { co_return view::of(co_await CommerceRepository().toggleWishlist(7)); }, "POST",
         "/wishlist/7", "", std::nullopt, view::parse(R"({"wishlisted": "true"})"), "false"},
        {"membership",
         []() -> QCoro::Task<QString> { co_return membershipText(co_await CommerceRepository().membership()); }, "GET",
         "/membership", "", std::nullopt, view::parse(R"({"membership": {"id": 4, "auto_renew": true}})"), "4:true"},
        {"membership: none",
         []() -> QCoro::Task<QString> { co_return membershipText(co_await CommerceRepository().membership()); }, "GET",
         "/membership", "", std::nullopt, view::parse(R"({"membership": null})"), "none"},
        {"setMembershipAutoRenew",
         []() -> QCoro::Task<QString> {
             // The id goes into the path and the flag into the body under "enabled". The answer is
             // wrapped in a "membership" object, the same shape that membership() reads.
             co_return membershipText(co_await CommerceRepository().setMembershipAutoRenew(4, false));
         },
         "POST", "/memberships/4/auto-renew", "", R"({"enabled":false})",
         view::parse(R"({"membership": {"id": 4, "auto_renew": false}})"), "4:false"},
    };
}

// Shows the slugs of a page followed by the product types the server sent with it, as in
// "a,b|[...]".
QString productsText(const Paged<StoreProduct> &page)
{
    QStringList s;
    for (const StoreProduct &p : page.items)
        s.append(p.slug);
    // The types stand beside the data and pagination in the reply, so they are taken from the raw
    // JSON kept with the page and not from its items.
    return s.join(',') + QLatin1Char('|') + view::of(lenient::field(page.raw, "types"));
}

// Rows for StoreRepository, built on the same pattern as commerceCases().
QList<Case> storeCases()
{
    // The pagination has a current page but no last page or total, so these rows also need that
    // gap to be accepted.
    const Json products = view::parse(R"({"data": [{"slug": "a"}, {"slug": "b"}], "pagination": {"current_page": 1},
                                          "types": [{"key": "ebook", "label": "eBooks"}]})");
    return {
        {"products: page only",
         []() -> QCoro::Task<QString> { co_return productsText(co_await StoreRepository().products(1)); }, "GET",
         "/store/products", "page=1", std::nullopt, products, R"(a,b|[{"key":"ebook","label":"eBooks"}])"},
        {"products: type, no sort nor price",
         []() -> QCoro::Task<QString> {
             // The second argument is the search text. A null QString leaves q out of the query
             // altogether, and the sort and price that are not passed are absent too, which leaves
             // "page=1&type=ebook".
             co_return productsText(co_await StoreRepository().products(1, QString(), QStringLiteral("ebook")));
         },
         "GET", "/store/products", "page=1&type=ebook", std::nullopt, products,
         R"(a,b|[{"key":"ebook","label":"eBooks"}])"},
        {"products: everything, in order",
         []() -> QCoro::Task<QString> {
             // The arguments and the query differ in order. The call takes page, search text,
             // type, sort and price, while the query puts type before q: page=2, type=book, q=tax
             // law, sort=newest, price=free. Swapping the two middle texts in a caller would
             // compile without complaint, as both are strings.
             co_return productsText(
                 co_await StoreRepository().products(2, QStringLiteral("tax law"), QStringLiteral("book"),
                                                     QStringLiteral("newest"), QStringLiteral("free")));
         },
         "GET", "/store/products", "page=2&type=book&q=tax law&sort=newest&price=free", std::nullopt, products,
         R"(a,b|[{"key":"ebook","label":"eBooks"}])"},
        {"product",
         []() -> QCoro::Task<QString> {
             co_return (co_await StoreRepository().product(QStringLiteral("vat-guide"))).title;
         },
         "GET", "/store/products/vat-guide", "", std::nullopt, view::parse(R"({"title": "VAT guide"})"), "VAT guide"},
        {"product: outside slug is one segment",
         []() -> QCoro::Task<QString> {
             // Just the slash needs escaping here, giving "..%2Forders". The two dots are no
             // segment by themselves, so they stay plain.
             co_return (co_await StoreRepository().product(QStringLiteral("../orders"))).title;
         },
         "GET", "/store/products/..%2Forders", "", std::nullopt, view::parse(R"({"title": "x"})"), "x"},
        // QUrl would turn an encoded dot back into "..", so the percent sign is escaped too.
        {"product: a bare .. segment",
         []() -> QCoro::Task<QString> { co_return (co_await StoreRepository().product(QStringLiteral(".."))).title; },
         "GET", "/store/products/%252E%252E", "", std::nullopt, view::parse(R"({"title": "x"})"), "x"},
        {"addToCart: no quantity sends {}",
         []() -> QCoro::Task<QString> {
             // With no quantity the body is an empty object, not a missing body as in the other
             // cart calls. The message comes from the text given at the end of the row, outside
             // the reply data, and an absent claimed flag reads as false.
             const auto r = co_await StoreRepository().addToCart(5);
             // The two-string form of arg() fills %2 and %3 in one pass, so a percent sign in the
             // first text can't be mistaken for a marker of the second.
             co_return QStringLiteral("%1|%2|%3").arg(r.count).arg(view::of(r.claimed), view::of(r.message));
         },
         "POST", "/cart/store/5", "", "{}", view::parse(R"({"count": 2})"), "2|false|Added to cart",
         QStringLiteral("Added to cart")},
        {"addToCart: quantity",
         []() -> QCoro::Task<QString> {
             // The reply's count is 3 although the quantity sent is 2, so the result must come
             // from the server and not from the argument.
             const auto r = co_await StoreRepository().addToCart(5, 2);
             co_return QStringLiteral("%1|%2|%3").arg(r.count).arg(view::of(r.claimed), view::of(r.message));
         },
         "POST", "/cart/store/5", "", R"({"quantity":2})", view::parse(R"({"count": 3, "claimed": true})"),
         "3|true|none", QStringLiteral("")},
        {"library",
         []() -> QCoro::Task<QString> {
             // Ids are enough to show that both entries were read and kept in order. The download
             // rows after this one accept a list as the answer and give an empty address.
             QStringList s;
             for (const LibraryItem &i : co_await StoreRepository().library())
                 s.append(QString::number(i.id));
             co_return s.join(',');
         },
         "GET", "/library", "", std::nullopt, view::parse(R"([{"id": 4}, {"id": 6}])"), "4,6"},
        {"download", []() -> QCoro::Task<QString> { co_return (co_await StoreRepository().download(4)).url; }, "POST",
         "/library/4/download", "", std::nullopt, view::parse(R"({"url": "https:\/\/f.example/a.pdf"})"),
         "https://f.example/a.pdf"},
        {"download: answer not an object",
         []() -> QCoro::Task<QString> { co_return (co_await StoreRepository().download(4)).url; }, "POST",
         "/library/4/download", "", std::nullopt, Json::array(), ""},
    };
}

// Calls whose answer has the wrong shape.
QList<reqshape::BadReply> badCases()
{
    // These rows state how far tolerance goes. An order with null data is a default order, but a
    // list fails; a cart whose data is a list is empty, but one bad line among its items fails the
    // whole cart. Results are cast to void because the failure itself is the point, and no method
    // or path is given.
    return {
        {"order: a list", []() -> QCoro::Task<void> { (void)co_await CommerceRepository().order(1); }, Json::array()},
        {"payment: a text", []() -> QCoro::Task<void> { (void)co_await CommerceRepository().payment(1); }, Json("x")},
        {"toggleWishlist: a list", []() -> QCoro::Task<void> { (void)co_await CommerceRepository().toggleWishlist(1); },
         Json::array()},
        {"gateways: an object", []() -> QCoro::Task<void> { (void)co_await CommerceRepository().gateways(); },
         Json::object()},
        {"gateways: a bad balance text", []() -> QCoro::Task<void> { (void)co_await CommerceRepository().gateways(); },
         view::parse(R"([{"code": "wallet", "balance_formatted": 5}])")},
        {"cart: one bad line", []() -> QCoro::Task<void> { (void)co_await CommerceRepository().cart(); },
         view::parse(R"({"items": [{"id": 1}, "two"]})")},
        {"orders: a bad order", []() -> QCoro::Task<void> { (void)co_await CommerceRepository().orders(); },
         view::parse(R"({"data": [{"items": 3}]})")},
        {"wishlist: a bad course", []() -> QCoro::Task<void> { (void)co_await CommerceRepository().wishlist(); },
         view::parse(R"([{"id": "1"}])")},
        {"product: a number", []() -> QCoro::Task<void> { (void)co_await StoreRepository().product("a"); }, Json(5)},
        {"library: an object", []() -> QCoro::Task<void> { (void)co_await StoreRepository().library(); },
         Json::object()},
        {"products: a bad gallery", []() -> QCoro::Task<void> { (void)co_await StoreRepository().products(1); },
         view::parse(R"({"data": [{"gallery": "a.png"}]})")},
    };
}

} // namespace

// Runs three tables and then single cases for the server's error reply and for the manual payment
// forms, whose multipart bodies do not fit the JSON body column of the tables.
class TestCommerceRequests : public reqshape::Suite {
    Q_OBJECT
private slots:
    // The slot names must keep their pairing: Qt Test calls commerce_data() first and then
    // commerce() once for each row it added.
    void commerce_data() { reqshape::addRows(commerceCases()); }
    void commerce() { runRow(commerceCases()); }

    void store_data() { reqshape::addRows(storeCases()); }
    void store() { runRow(storeCases()); }

    void badAnswers_data() { reqshape::addRows(badCases()); }
    // Uses the same runRow() name with a list of BadReply, so the element type of the list selects
    // how the row is judged.
    void badAnswers() { runRow(badCases()); }

    void serverFailurePassesThrough()
    {
        // The error must be set up before the call below, since the request goes out while
        // awaitFailure() is waiting.
        academy->answerError(422, view::parse(R"({"success": false, "message": "Invalid coupon",
                                                  "errors": {"code": ["The coupon has expired."]}})"));
        const auto e = kp::test::awaitFailure<ApiException>(CommerceRepository().applyCoupon(QStringLiteral("OLD")));
        QCOMPARE(e.message(), QStringLiteral("Invalid coupon"));
        QCOMPARE(e.statusCode(), std::optional<int>(422));
        // The field errors are kept as a whole object, so a form can show each text next to its
        // field; the general message is checked separately.
        QCOMPARE(view::of(e.errors()), QStringLiteral(R"({"code":["The coupon has expired."]})"));
        QCOMPARE(academy->server().requests().size(), 1); // no retry
    }

    // ---- the manual-payment forms ----

    void manualCheckout()
    {
        // The directory is deleted with this object, so it must stay in scope until the upload has
        // read the proof file. Declaring it in the inner block would remove the file too early.
        QTemporaryDir dir;
        // The file name matters as well as the content: it is sent along with the file part and
        // shows up in the expected text as receipt.png.
        const QString proof = dir.filePath(QStringLiteral("receipt.png"));
        {
            // The inner block closes the file before the call. Otherwise the bytes could still be
            // in QFile's write buffer and the upload might find an empty file.
            QFile f(proof);
            // On failure QVERIFY returns from this method, so the checkout isn't attempted without
            // its proof file.
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("PNGDATA");
        }
        academy->answer(view::parse(R"({"status": "pending", "order": {"id": 5}})"));
        CheckoutOptions o;
        o.reference = QStringLiteral("TX-77");
        o.note = QStringLiteral("paid at branch");
        o.proofPath = proof;
        o.autoRenew = true; // not part of this form
        // The method name "manual" is what switches checkout from JSON to a multipart form. The
        // same options that the JSON rows drop, the note and the proof, are sent here.
        const auto r = kp::test::await(CommerceRepository().checkout(
            QStringLiteral("manual"), view::parse(R"({"name": "Ann", "city": "Giza", "postcode": "12"})"), o));
        QCOMPARE(r.status, QStringLiteral("pending"));
        // Dereferences the order, so the prepared answer has to contain one.
        QCOMPARE(r.order->id, 5);
        const auto req = academy->only();
        QCOMPARE(req.method, QByteArray("POST"));
        // The raw path includes the API prefix and would show any escaping just as it was sent.
        QCOMPARE(req.rawPath, QByteArray("/api/v1/checkout"));
        // Compares the start alone, because a multipart content type goes on with a boundary
        // parameter.
        QVERIFY(req.header("Content-Type").startsWith("multipart/form-data"));
        // The order of the parts is checked too: method, reference, note, shipping fields, then
        // the file. Each shipping key becomes a part of its own in bracket form, so city arrives
        // as shipping[city]=Giza. The renewal flag set above must be absent.
        QCOMPARE(reqshape::partsText(req),
                 QStringLiteral("payment_method=manual&payer_reference=TX-77&payer_note=paid at "
                                "branch&shipping[name]=Ann&shipping[city]=Giza&shipping[postcode]="
                                "12&proof<receipt.png>=PNGDATA"));
    }

    void manualCheckoutMinimal()
    {
        // With just a reference set, the form must have two parts. Unset options leave no empty
        // parts behind, so the server can tell a missing note from a blank one.
        academy->answer(view::parse(R"({"status": "pending"})"));
        CheckoutOptions o;
        o.reference = QStringLiteral("TX-1");
        (void)kp::test::await(CommerceRepository().checkout(QStringLiteral("manual"), std::nullopt, o));
        QCOMPARE(reqshape::partsText(academy->only()), QStringLiteral("payment_method=manual&payer_reference=TX-1"));
    }

    void manualOrderPayment()
    {
        // As in manualCheckout(), the directory has to outlive the upload and the file has to be
        // closed before it starts.
        QTemporaryDir dir;
        const QString proof = dir.filePath(QStringLiteral("slip.pdf"));
        {
            QFile f(proof);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF");
        }
        academy->answer(view::parse(R"({"status": "pending"})"));
        // These options have the reference, note and proof in common with a checkout, and the form
        // sends them under the same part names.
        PayOrderOptions o;
        o.reference = QStringLiteral("REF 9");
        o.note = QStringLiteral("second try");
        o.proofPath = proof;
        (void)kp::test::await(CommerceRepository().payOrder(31, QStringLiteral("manual"), o));
        const auto req = academy->only();
        // The order is identified by the path alone; the parts compared next contain no order id.
        QCOMPARE(req.rawPath, QByteArray("/api/v1/orders/31/pay"));
        // The file part again comes last and carries its own name, here slip.pdf with the four
        // bytes written above.
        QCOMPARE(reqshape::partsText(req),
                 QStringLiteral("payment_method=manual&payer_reference=REF 9&payer_note=second "
                                "try&proof<slip.pdf>=%PDF"));
    }

    void manualOrderPaymentWithoutExtras()
    {
        // The counterpart of manualCheckoutMinimal() for an existing order: without a note and a
        // proof, the method and the reference are the whole form.
        academy->answer(view::parse(R"({"status": "pending"})"));
        PayOrderOptions o;
        o.reference = QStringLiteral("R");
        (void)kp::test::await(CommerceRepository().payOrder(31, QStringLiteral("manual"), o));
        QCOMPARE(reqshape::partsText(academy->only()), QStringLiteral("payment_method=manual&payer_reference=R"));
    }
};

QTEST_GUILESS_MAIN(TestCommerceRequests)
#include "tst_commerce_requests.moc"
