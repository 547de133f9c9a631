// Reading the cart, its lines and the delivery address, and what the client
// derives from them.
#include "data/models/commerce.h"
#include "data/view.h"
#include "framework/translation_table.h"

#include <QTest>

using namespace kp;
using view::row;

namespace {

// The getters give values derived from the four optional parts of a line, and the last four
// entries show the parts themselves. "none" stands for an absent part, so a row can tell a dropped
// part from one that was read.
const view::Fields<CartItem> itemFields = {
    VIEW_FIELD(CartItem, id),
    VIEW_FIELD(CartItem, type),
    VIEW_FIELD(CartItem, price),
    VIEW_FIELD(CartItem, quantity),
    VIEW_GETTER(CartItem, title),
    VIEW_GETTER(CartItem, thumbnail),
    VIEW_GETTER(CartItem, isStoreProduct),
    {QStringLiteral("course"), [](const CartItem &c) { return c.course ? view::of(c.course->title) : "none"; }},
    {QStringLiteral("bundle"), [](const CartItem &c) { return view::of(c.bundle); }},
    {QStringLiteral("plan"), [](const CartItem &c) { return c.membershipPlan ? c.membershipPlan->name : "none"; }},
    {QStringLiteral("product"), [](const CartItem &c) { return c.storeProduct ? c.storeProduct->title : "none"; }},
};

// Lines are reduced to their ids and the saved address to its name; their other values are covered
// by the cartItem and address rows.
const view::Fields<Cart> cartFields = {
    VIEW_FIELD(Cart, shipping),
    VIEW_FIELD(Cart, needsShipping),
    VIEW_FIELD(Cart, subtotal),
    VIEW_FIELD(Cart, discount),
    VIEW_FIELD(Cart, tax),
    VIEW_FIELD(Cart, taxName),
    VIEW_FIELD(Cart, taxRate),
    VIEW_FIELD(Cart, total),
    VIEW_FIELD(Cart, couponCode),
    {QStringLiteral("items"),
     [](const Cart &c) {
         QStringList ids;
         for (const CartItem &i : c.items)
             ids.append(QString::number(i.id));
         return ids.join(',');
     }},
    {QStringLiteral("saved"),
     [](const Cart &c) { return c.savedShippingAddress ? c.savedShippingAddress->name : QStringLiteral("none"); }},
};

// Besides the plain fields, this covers the two forms derived from an address: lines for display
// and toJson for sending. They treat blank text differently, which the rows below make explicit.
const view::Fields<ShippingAddress> addressFields = {
    VIEW_FIELD(ShippingAddress, name),
    VIEW_FIELD(ShippingAddress, phone),
    VIEW_FIELD(ShippingAddress, address),
    VIEW_FIELD(ShippingAddress, city),
    VIEW_FIELD(ShippingAddress, postcode),
    VIEW_FIELD(ShippingAddress, country),
    VIEW_FIELD(ShippingAddress, note),
    VIEW_GETTER(ShippingAddress, lines),
    {QStringLiteral("toJson"), [](const ShippingAddress &a) { return view::of(a.toJson()); }},
};

} // namespace

class TestCartModels : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every data row as well as after plain tests. The translation table
    // is one shared instance, so a language set during one run would otherwise carry over into the
    // next.
    void cleanup() { TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    void cartItem_data()
    {
        view::columns();
        // Missing, null, unreadable, zero and negative quantities all end at 1, so a line that was
        // read never has a quantity below one.
        row("quantity missing", R"({})", "quantity", "1");
        row("quantity null", R"({"quantity": null})", "quantity", "1");
        row("quantity 0 held at 1", R"({"quantity": 0})", "quantity", "1");
        row("quantity -3 held at 1", R"({"quantity": -3})", "quantity", "1");
        // Unlike the course builder's readers, this one takes a number written as text, so "4"
        // gives 4.
        row("quantity as text", R"({"quantity": "4"})", "quantity", "4");
        row("quantity not a number", R"({"quantity": "many"})", "quantity", "1");
        // The upper bound is 2^20 = 1048576, so 5000000 is cut down to it and not rejected.
        row("quantity held at 2^20", R"({"quantity": 5000000})", "quantity", "1048576");
        row("id as text", R"({"id": " 12 "})", "id", "12");
        // A price is shown as four parts joined by bars: amount, currency, a number and the
        // formatted text. A bare 12 fills the third part too and gets the text "12.00"; the object
        // form in the next row leaves the third part at 0 and keeps its own "$9.50".
        row("price bare number", R"({"price": 12})", "price", "12||12|12.00");
        row("price object", R"({"price": {"amount": 9.5, "currency": "USD", "formatted": "$9.50"}})", "price",
            "9.5|USD|0|$9.50");
        row("price missing", R"({})", "price", "0||0|");
        // The course comes before the bundle when both have a title.
        row("course and bundle: course title", R"({"course": {"id": 1, "title": "Tax"}, "bundle": {"title": "B"}})",
            "title", "Tax");
        row("bundle title", R"({"bundle": {"title": "Starter", "thumbnail": "b.png"}})", "title", "Starter");
        // A bundle that is present but has a null title does not end the search; the title is then
        // taken from the plan.
        row("bundle title null falls to plan", R"({"bundle": {"title": null}, "membership_plan": {"name": "Gold"}})",
            "title", "Gold");
        row("plan only: its name", R"({"membership_plan": {"name": "Gold"}})", "title", "Gold");
        row("plan only: no thumbnail", R"({"membership_plan": {"name": "Gold"}})", "thumbnail", "none");
        row("product title", R"({"store_product": {"title": "eBook"}})", "title", "eBook");
        row("none of the four: empty title", R"({"type": "course"})", "title", "");
        row("course thumbnail", R"({"course": {"id": 1, "thumbnail": "c.png"}, "bundle": {"thumbnail": "b.png"}})",
            "thumbnail", "c.png");
        // The thumbnail is searched for separately from the title, so a line can take its title
        // from the course and its picture from the bundle.
        row("course without thumbnail gives the bundle's", R"({"course": {"id": 1}, "bundle": {"thumbnail": "b.png"}})",
            "thumbnail", "b.png");
        row("product thumbnail", R"({"store_product": {"thumbnail": "p.png"}})", "thumbnail", "p.png");
        row("type store_product", R"({"type": "store_product"})", "isStoreProduct", "true");
        // Either sign is enough: the type "store_product" without a product, as in the row above,
        // or a product under another type, as here.
        row("course type carrying a product", R"({"type": "course", "store_product": {"id": 3}})", "isStoreProduct",
            "true");
        row("course type", R"({"type": "course"})", "isStoreProduct", "false");
        // A part of the wrong type is treated as absent and the line still reads. A part that is
        // an object with bad contents is another matter: a course with a text id fails the whole
        // cart in cartFails_data.
        row("bundle not an object", R"({"bundle": "B"})", "bundle", "none");
        row("course not an object", R"({"course": 5})", "course", "none");
        row("plan not an object", R"({"membership_plan": []})", "plan", "none");
        row("product not an object", R"({"store_product": "x"})", "product", "none");
    }
    void cartItem() { view::check(itemFields, &CartItem::fromJson); }

    void cart_data()
    {
        view::columns();
        // Shipping has a stricter form than the other amounts: a bare 50 is read as zero, and the
        // amount has to come inside an object. A bare total, by contrast, is accepted.
        row("shipping bare number is zero", R"({"shipping": 50})", "shipping", "0||0|");
        row("shipping object", R"({"shipping": {"amount": 50}})", "shipping", "50||0|");
        // The code is taken from a coupon object alone. A number is turned into text, so 10 gives
        // "10", while bare text or a null code gives "none".
        row("coupon object with code", R"({"coupon": {"code": "SAVE10"}})", "couponCode", "SAVE10");
        row("coupon code as number", R"({"coupon": {"code": 10}})", "couponCode", "10");
        row("coupon bare text", R"({"coupon": "SAVE10"})", "couponCode", "none");
        row("coupon without code", R"({"coupon": {"code": null}})", "couponCode", "none");
        row("needs_shipping true", R"({"needs_shipping": true})", "needsShipping", "true");
        row("needs_shipping text", R"({"needs_shipping": "true"})", "needsShipping", "false");
        row("saved address", R"({"saved_shipping_address": {"name": "Ann"}})", "saved", "Ann");
        row("saved address not an object", R"({"saved_shipping_address": "Ann"})", "saved", "none");
        // One cart may mix a bare number, an object and null among its amounts. The row compares
        // the total, but it also needs the other three to read without failing.
        row("totals", R"({"subtotal": 10, "discount": {"amount": 1}, "tax": null, "total": 9})", "total", "9||9|9.00");
        row("tax missing", R"({})", "tax", "0||0|");
        row("tax name", R"({"tax_name": "VAT"})", "taxName", "VAT");
        row("tax rate as text", R"({"tax_rate": "15"})", "taxRate", "15");
        row("items in order", R"({"items": [{"id": 3}, {"id": 1}]})", "items", "3,1");
        // A reply that is not an object at all gives an empty cart with zero totals and does not
        // fail. Inside an object, though, items of the wrong type do fail.
        row("not an object: empty cart", R"([1, 2])", "items", "");
        row("not an object: zero total", R"("cart")", "total", "0||0|");
    }
    void cart() { view::check(cartFields, &Cart::fromJson); }

    // Lines and amounts are strict, and one bad line fails the cart instead of being left out, so
    // the shown lines cannot silently disagree with the total.
    void cartFails_data()
    {
        view::failColumns();
        QTest::newRow("items not a list") << QByteArray(R"({"items": {"id": 1}})");
        QTest::newRow("one line not an object") << QByteArray(R"({"items": [{"id": 1}, 2]})");
        QTest::newRow("total as text") << QByteArray(R"({"total": "12"})");
        // The amount inside an object must be a number, just like a bare amount.
        QTest::newRow("subtotal amount as text") << QByteArray(R"({"subtotal": {"amount": "12"}})");
        QTest::newRow("line price as list") << QByteArray(R"({"items": [{"price": [1]}]})");
        QTest::newRow("line course id as text") << QByteArray(R"({"items": [{"course": {"id": "1"}}]})");
        QTest::newRow("line product gallery as text")
            << QByteArray(R"({"items": [{"store_product": {"gallery": "a.png"}}]})");
    }
    void cartFails() { view::checkFails(&Cart::fromJson); }

    void address_data()
    {
        view::columns();
        row("fields", R"({"name": "Ann", "phone": "1", "address": "Main St", "city": "Cairo"})", "city", "Cairo");
        row("missing text is empty", R"({})", "name", "");
        // Empty text turns into "none" for the postcode, whereas a missing name reads as empty
        // text: some fields can be absent and others cannot.
        row("empty postcode is none", R"({"postcode": ""})", "postcode", "none");
        // The check for emptiness does not trim, so two spaces survive reading; toJson is where
        // they go.
        row("spaces kept", R"({"country": "  "})", "country", "  ");
        row("number as text", R"({"postcode": 11511})", "postcode", "11511");
        // Trimming comes before the test for emptiness: " Ann " becomes "Ann", and the country of
        // two spaces becomes empty and is dropped along with the empty phone.
        row("toJson trims and drops empty keys",
            R"({"name": " Ann ", "phone": "", "address": "Main St", "city": "Cairo", "country": "  "})", "toJson",
            R"({"name":"Ann","address":"Main St","city":"Cairo"})");
        // The input keys are shuffled on purpose, so the expected text shows that the output order
        // comes from toJson and not from the input.
        row("toJson keeps the fixed order",
            R"({"note": "gate", "city": "Giza", "name": "Bo", "postcode": "12", "country": "EG", "phone": "5",
                "address": "A"})",
            "toJson",
            R"({"name":"Bo","phone":"5","address":"A","city":"Giza","postcode":"12","country":"EG","note":"gate"})");
        row("toJson of nothing", R"({})", "toJson", "{}");
        // City and postcode share one line separated by a space, empty parts leave no blank line,
        // and the note is not printed.
        row("lines without phone and country, note left out",
            R"({"name": "Ann", "phone": "", "address": "Main St", "city": "Cairo", "postcode": "11511",
                "note": "ring"})",
            "lines", "Ann\nMain St\nCairo 11511");
        row("lines: empty city gives the postcode alone", R"({"name": "Ann", "postcode": "11511"})", "lines",
            "Ann\n11511");
        row("lines: no city nor postcode", R"({"name": "Ann", "address": "Main St"})", "lines", "Ann\nMain St");
        // Unlike toJson, lines keeps a country made of spaces, so the result ends in a line
        // holding two spaces.
        row("lines trim nothing", R"({"name": "Ann", "country": "  "})", "lines", "Ann\n  ");
        row("lines: all five", R"({"name": "A", "phone": "P", "address": "S", "city": "C", "country": "EG"})", "lines",
            "A\nP\nS\nC\nEG");
    }
    void address() { view::check(addressFields, &ShippingAddress::fromJson); }

    // The rows separate three cases: a field with text, a field that is present but empty, and one
    // with no value. The phone gives "" while the country, missing from the JSON, gives "none".
    void addressIndex_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name") << "name"
                              << "Ann";
        QTest::newRow("phone (empty)") << "phone"
                                       << "";
        QTest::newRow("address") << "address"
                                 << "Main St";
        QTest::newRow("city") << "city"
                              << "Cairo";
        QTest::newRow("postcode") << "postcode"
                                  << "11511";
        QTest::newRow("country (none)") << "country"
                                        << "none";
        QTest::newRow("note") << "note"
                              << "ring";
        // Keys are matched with their case, and an unmatched key gives no value instead of an
        // error.
        QTest::newRow("capitalised key") << "Name"
                                         << "none";
        QTest::newRow("unknown key") << "zip"
                                     << "none";
    }
    void addressIndex()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // All rows share this address and vary the key alone. It leaves out the country so that a
        // known key without a value is covered too.
        const auto a = ShippingAddress::fromJson(view::parse(
            R"({"name": "Ann", "phone": "", "address": "Main St", "city": "Cairo", "postcode": "11511", "note": "ring"})"));
        QCOMPARE(view::of(a[key]), expected);
    }

    // Every field holds a different letter, so two swapped fields would change the joined text,
    // and the order of keys() is checked along with the values.
    void addressKeysMatchIndex()
    {
        // Every fixed key answers, so the checkout form can walk them.
        const auto a = ShippingAddress::fromJson(view::parse(
            R"({"name": "n", "phone": "p", "address": "a", "city": "c", "postcode": "z", "country": "k", "note": "t"})"));
        // Checking the size first means that a key added to the list fails here with a plain count
        // before the values are compared.
        QCOMPARE(ShippingAddress::keys().size(), 7);
        QStringList values;
        // A key that the index does not answer would show up as "?" at its place in the joined
        // text, which tells which key is at fault.
        for (const QString &k : ShippingAddress::keys())
            values.append(a[k].value_or(QStringLiteral("?")));
        QCOMPARE(values.join(','), QStringLiteral("n,p,a,c,z,k,t"));
    }
};

// As the class is defined in this .cpp, its moc output has to be included after it; the test runs
// without a GUI application.
QTEST_GUILESS_MAIN(TestCartModels)
#include "tst_cart_models.moc"
