// Reading store products, the add-to-cart answer, library items and download
// links, and the product's derived picture list and price label.
#include "data/models/store.h"
#include "data/view.h"
#include "framework/translation_table.h"

#include <QTest>

using namespace kp;
using view::row;

namespace {

// A row's third argument picks its reader here by name, so a new row on another field needs its
// entry added first. Plain members use the field macro; images and priceLabel are computed by
// methods, so they use the getter macro.
const view::Fields<StoreProduct> productFields = {
    VIEW_FIELD(StoreProduct, id),
    VIEW_FIELD(StoreProduct, slug),
    VIEW_FIELD(StoreProduct, title),
    VIEW_FIELD(StoreProduct, type),
    VIEW_FIELD(StoreProduct, typeLabel),
    VIEW_FIELD(StoreProduct, shortDescription),
    VIEW_FIELD(StoreProduct, author),
    VIEW_FIELD(StoreProduct, thumbnail),
    VIEW_FIELD(StoreProduct, price),
    VIEW_FIELD(StoreProduct, currentPrice),
    VIEW_FIELD(StoreProduct, isFree),
    VIEW_FIELD(StoreProduct, inStock),
    VIEW_FIELD(StoreProduct, maxQuantity),
    VIEW_FIELD(StoreProduct, shippingFee),
    VIEW_FIELD(StoreProduct, salesCount),
    VIEW_FIELD(StoreProduct, pages),
    VIEW_FIELD(StoreProduct, fileSize),
    VIEW_FIELD(StoreProduct, gallery),
    VIEW_FIELD(StoreProduct, downloadLimit),
    VIEW_FIELD(StoreProduct, stock),
    VIEW_FIELD(StoreProduct, owned),
    VIEW_GETTER(StoreProduct, images),
    VIEW_GETTER(StoreProduct, priceLabel),
};

// The product entry is written by hand because the nested product may be absent: it shows the
// product's title, or "none" when there is no product.
const view::Fields<LibraryItem> libraryFields = {
    VIEW_FIELD(LibraryItem, id),
    VIEW_FIELD(LibraryItem, orderNo),
    VIEW_FIELD(LibraryItem, quantity),
    VIEW_FIELD(LibraryItem, fulfillmentStatus),
    VIEW_FIELD(LibraryItem, downloadCount),
    VIEW_FIELD(LibraryItem, downloadsLeft),
    VIEW_FIELD(LibraryItem, canDownload),
    VIEW_FIELD(LibraryItem, problem),
    VIEW_FIELD(LibraryItem, purchasedAt),
    {QStringLiteral("product"), [](const LibraryItem &l) { return l.product ? l.product->title : "none"; }},
};

} // namespace

// Mostly table tests: a _data slot fills rows of JSON, field name and expected text, and the slot
// of the same name runs once per row, reading the JSON with fromJson and comparing one field as
// text. Inputs that must be refused have slots of their own, because they have no field to
// compare.
class TestStoreModels : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and data row, even a failed one. The
    // translation table is one shared instance, so a language left at "ar" would turn later "Free"
    // labels into Arabic.
    void cleanup() { TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    void product_data()
    {
        // Qt Test needs the columns declared before the first row is added.
        view::columns();
        row("type missing is other", R"({})", "type", "other");
        row("type null is other", R"({"type": null})", "type", "other");
        // An empty type is a given value and stays empty; the "other" default is for a missing or
        // null one.
        row("empty type kept", R"({"type": ""})", "type", "");
        row("id as text", R"({"id": "7"})", "id", "7");
        row("empty author is none", R"({"author": ""})", "author", "none");
        row("author spaces kept", R"({"author": " "})", "author", " ");
        // Money is shown as parts split by bars, amount first and formatted text last. The input
        // gives just those two, so the middle parts stay empty and 0.
        row("price object", R"({"price": {"amount": 20, "formatted": "$20"}})", "price", "20||0|$20");
        row("current price falls back to price", R"({"price": {"amount": 20, "formatted": "$20"}})", "currentPrice",
            "20||0|$20");
        row("current price", R"({"price": {"amount": 20}, "current_price": {"amount": 15}})", "currentPrice", "15||0|");
        row("bare number price not read", R"({"price": 20})", "price", "0||0|");
        // A current price that is not an object counts as not given, so the fallback applies: the
        // result is the 20 of price, not 15.
        row("bare number current price not read", R"({"price": {"amount": 20}, "current_price": 15})", "currentPrice",
            "20||0|");
        row("no prices", R"({})", "currentPrice", "0||0|");
        // A null does not mark the product as sold out; the flag defaults to true.
        row("in stock unless false", R"({"in_stock": null})", "inStock", "true");
        row("out of stock", R"({"in_stock": false})", "inStock", "false");
        row("max quantity missing", R"({})", "maxQuantity", "1");
        // The quantity is held between 1 and 1048576, so both 0 and a missing value give 1.
        row("max quantity 0", R"({"max_quantity": 0})", "maxQuantity", "1");
        row("max quantity 3", R"({"max_quantity": 3})", "maxQuantity", "3");
        row("max quantity held at 2^20", R"({"max_quantity": 5000000})", "maxQuantity", "1048576");
        row("shipping fee object", R"({"shipping_fee": {"amount": 4}})", "shippingFee", "4||0|");
        // The fee is optional, so a bare number gives none, while a bare number for price gives
        // zero money.
        row("shipping fee number is none", R"({"shipping_fee": 4})", "shippingFee", "none");
        row("pages as text", R"({"pages": "120"})", "pages", "120");
        row("pages unreadable", R"({"pages": "many"})", "pages", "none");
        // Elements are turned into text, so 5 becomes "5" and null becomes the word "null"; just
        // the empty text is dropped, which leaves four of the five.
        row("gallery texts, numbers, nulls; empties dropped", R"({"gallery": ["a", "b", "", 5, null]})", "gallery",
            "a,b,5,null");
        row("gallery null", R"({"gallery": null})", "gallery", "");
        // The thumbnail goes first and repeats are skipped: t.png, then t.png again (skipped),
        // o.png, and o.png again (skipped).
        row("images: thumbnail first, each once", R"({"thumbnail": "t.png", "gallery": ["t.png", "o.png", "o.png"]})",
            "images", "t.png,o.png");
        row("images without thumbnail", R"({"gallery": ["a", "b", "a"]})", "images", "a,b");
        row("images: empty thumbnail left out", R"({"thumbnail": "", "gallery": ["a"]})", "images", "a");
        // The flag is looked at before the price, so the label is "Free" although the current
        // price is $5.
        row("price label: free flag wins", R"({"is_free": true, "current_price": {"amount": 5, "formatted": "$5"}})",
            "priceLabel", "Free");
        // A zero amount gives the word "Free", not its formatted "$0". With no prices at all the
        // amount is also zero, hence the same label in the next row.
        row("price label: zero amount", R"({"current_price": {"amount": 0, "formatted": "$0"}})", "priceLabel", "Free");
        row("price label: no prices", R"({})", "priceLabel", "Free");
        row("price label: current price text", R"({"current_price": {"amount": 5, "formatted": "$5.00"}})",
            "priceLabel", "$5.00");
        row("owned only for true", R"({"owned": "yes"})", "owned", "false");
    }
    void product() { view::check(productFields, &StoreProduct::fromJson); }

    void productFails_data()
    {
        // These rows hold nothing but the JSON, since a failed read leaves no field to compare.
        view::failColumns();
        // A null gallery reads as an empty list, but a value of another kind is refused.
        QTest::newRow("gallery a single text") << QByteArray(R"({"gallery": "a.png"})");
        QTest::newRow("gallery an object") << QByteArray(R"({"gallery": {"a": 1}})");
        // Once price is an object its parts are checked strictly: a text amount fails the whole
        // product, whereas a price that is a bare number is merely ignored.
        QTest::newRow("price object with text amount") << QByteArray(R"({"price": {"amount": "5"}})");
        QTest::newRow("shipping fee with text converted") << QByteArray(R"({"shipping_fee": {"converted": "5"}})");
    }
    void productFails() { view::checkFails(&StoreProduct::fromJson); }

    void priceLabelTranslated()
    {
        auto *t = TranslationTable::instance();
        // The label is looked up by its English text, so "Free" is the key here. The language
        // switch is undone by cleanup().
        t->setTable(QStringLiteral("ar"), {{QStringLiteral("Free"), QStringLiteral("مجاني")}});
        t->setLanguage(QStringLiteral("ar"));
        QCOMPARE(StoreProduct::fromJson(view::parse(R"({"is_free": true})")).priceLabel(), QStringLiteral("مجاني"));
    }

    void cartResult_data()
    {
        QTest::addColumn<QByteArray>("data");
        // The message travels beside the data, not inside it, and has its own column. The empty
        // text is a case of its own, so "-" has to stand for no message.
        QTest::addColumn<QString>("message");  // "-" for none
        QTest::addColumn<QString>("expected"); // count|claimed|message
        QTest::newRow("added") << QByteArray(R"({"count": 3})") << "Added"
                               << "3|false|Added";
        QTest::newRow("claimed") << QByteArray(R"({"count": "2", "claimed": true})") << "In your library"
                                 << "2|true|In your library";
        QTest::newRow("empty message is none") << QByteArray(R"({"count": 1})") << ""
                                               << "1|false|none";
        QTest::newRow("no message") << QByteArray(R"({"count": 1})") << "-"
                                    << "1|false|none";
        // Data of the wrong shape does not throw here; the result keeps its defaults, count 0 and
        // not claimed.
        QTest::newRow("data not an object") << QByteArray(R"([1])") << "-"
                                            << "0|false|none";
        QTest::newRow("claimed as text") << QByteArray(R"({"claimed": "true"})") << "-"
                                         << "0|false|none";
    }
    void cartResult()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        // Turns the "-" marker back into a missing value; an empty column stays a present but
        // empty message.
        const auto msg = message == QLatin1String("-") ? std::nullopt : std::optional<QString>(message);
        const auto r = StoreCartResult::fromJson(Json::parse(data.constData()), msg);
        // Claimed and message are filled in by one arg() call, so a percent sign in the claimed
        // text could not be taken for the message's place.
        QCOMPARE(QStringLiteral("%1|%2|%3").arg(r.count).arg(view::of(r.claimed), view::of(r.message)), expected);
    }

    void libraryItem_data()
    {
        view::columns();
        row("quantity missing", R"({})", "quantity", "1");
        // Zero is kept here, unlike the product's maxQuantity, which lifts 0 to 1. Just a missing
        // quantity becomes 1.
        row("quantity 0 kept", R"({"quantity": 0})", "quantity", "0");
        row("quantity as text", R"({"quantity": "2"})", "quantity", "2");
        row("order no", R"({"order_no": 1001})", "orderNo", "1001");
        row("order no missing", R"({})", "orderNo", "none");
        row("product", R"({"product": {"title": "Guide"}})", "product", "Guide");
        // A product that is no object is left out and the item still loads.
        row("product not an object", R"({"product": "Guide"})", "product", "none");
        row("downloads left", R"({"downloads_left": 2})", "downloadsLeft", "2");
        row("downloads left missing", R"({})", "downloadsLeft", "none");
        row("empty problem is none", R"({"problem": ""})", "problem", "none");
        // The time is shown in UTC: 04:05:06 at two hours ahead becomes 02:05:06.
        row("purchased at", R"({"purchased_at": "2026-02-03T04:05:06+02:00"})", "purchasedAt",
            "2026-02-03T02:05:06.000Z");
        row("can download only for true", R"({"can_download": 1})", "canDownload", "false");
    }
    void libraryItem() { view::check(libraryFields, &LibraryItem::fromJson); }

    void libraryItemFails()
    {
        // The nested product is read as strictly as one on its own: its gallery is a number, so
        // the whole library item fails instead of losing its product.
        QVERIFY_THROWS_EXCEPTION(FormatError, LibraryItem::fromJson(view::parse(R"({"product": {"gallery": 1}})")));
    }

    void download_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("url");
        // The raw literal keeps the backslashes, so the parser really receives the JSON escape for
        // a slash and has to undo it.
        QTest::newRow("url") << QByteArray(R"({"url": "https:\/\/files.example/a.pdf", "external": true})")
                             << "https://files.example/a.pdf";
        // A missing url, a null one and data that is no object all give an empty url without an
        // exception, so callers have to test for empty.
        QTest::newRow("no url") << QByteArray(R"({"file_name": "a.pdf"})") << "";
        QTest::newRow("null url") << QByteArray(R"({"url": null})") << "";
        QTest::newRow("not an object") << QByteArray(R"("https:\/\/x")") << "";
    }
    void download()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, url);
        QCOMPARE(LibraryDownload::fromJson(Json::parse(data.constData())).url, url);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The class is declared in a
// source file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestStoreModels)
#include "tst_store_models.moc"
