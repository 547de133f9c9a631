/*
 * Serves the demo academy's store from one JSON catalogue: a filtered, sorted and paged product
 * list, single products, adding to the cart, and pictures and PDF samples drawn on request. The
 * installing function at the end builds one shared object and hands it to five routes; the
 * catalogue is read once at that point and then stays unchanged, so pointers into it remain
 * usable. Cart lines go into the state returned by demoShop(), which the checkout also uses, while
 * the set of owned items is kept here. Prices are whole hundredths until they are formatted for a
 * reply.
 */
#include "demo_academy/demo_store.h"
#include "demo_academy/demo_common.h"
#include "demo_academy/demo_shop.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;
using demo::idAt;
using demo::localized;
using demo::refused;

// Products on one page of the list; the page count, the slice and the reported "per_page" all
// derive from it.
const int kPerPage = 15;

// Turns hundredths into the price object sent to clients. The text is built with integer division
// and remainder, so it carries no rounding: 1905 gives 19 and 05, hence "SAR 19.05". The zero
// padding in the format keeps that 05 from becoming 5.
Json money(long long cents, bool ar)
{
    char amount[32];
    std::snprintf(amount, sizeof amount, "%lld.%02lld", cents / 100, cents % 100);
    return Json{{"amount", double(cents) / 100.0},
                {"currency", "SAR"},
                {"converted", double(cents) / 100.0},
                {"formatted", ar ? std::string(amount) + " ر.س" : std::string("SAR ") + amount}};
}

// A product picture: a cover (0) or one of two gallery views, in the
// product's own colours and a shape for its type.
QByteArray drawPicture(long long id, const std::string &type, int view)
{
    static const QColor boards[] = {QColor(0x1E3A8A), QColor(0x065F46), QColor(0x7C2D12),
                                    QColor(0x4C1D95), QColor(0x0F766E), QColor(0x9D174D)};
    // The id picks the colours, so a product looks the same in all its views and on each request:
    // 310 % 6 is 4, the fifth entry. Ids must not be negative, as the remainder is used as an
    // index.
    const QColor board = boards[id % 6];
    QImage image(600, 800, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 600, 800);
    g.setColorAt(0, view == 0 ? board : board.lighter(170));
    g.setColorAt(1, view == 0 ? board.lighter(150) : board.lighter(120));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::NoPen);
    const QColor ink(255, 255, 255, 225);
    const QColor gold(0xC9, 0xA2, 0x27);
    if (view == 0) {
        if (type == "book" || type == "ebook")
            p.fillRect(QRect(0, 0, 44, 800), board.darker(140)); // the spine
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(100, 130, 400, 30), 15, 15);
        p.drawRoundedRect(QRectF(100, 185, 290, 30), 15, 15);
        p.setBrush(gold);
        if (type == "template") {
            // Three columns and four rows of tiles: the left edges are 130, 250 and 370, so the
            // last tile ends at 470 of the 600 pixels.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 3; ++c)
                    p.drawRoundedRect(QRectF(130 + c * 120, 330 + r * 80, 100, 56), 8, 8);
        } else if (type == "design_asset") {
            // Five discs 70 apart with a radius of 46, so neighbours overlap; the odd ones sit 60
            // lower, which gives a zigzag.
            for (int i = 0; i < 5; ++i)
                p.drawEllipse(QPointF(160 + i * 70, 480 + (i % 2) * 60), 46, 46);
        } else {
            // The smaller disc in the board colour is painted over the gold one and leaves a ring.
            p.drawEllipse(QPointF(300, 520), 120, 120);
            p.setBrush(board);
            p.drawEllipse(QPointF(300, 520), 60, 60);
        }
    } else {
        // An open spread (1) or a close look at a page (2).
        p.setBrush(QColor(255, 255, 255, 245));
        const QRectF sheet = view == 1 ? QRectF(60, 140, 480, 520) : QRectF(110, 90, 380, 620);
        p.drawRoundedRect(sheet, 18, 18);
        p.setBrush(board.lighter(130));
        // Bars stand in for text, each third one shorter like the end of a paragraph. On the open
        // spread the sheet is 480 wide, so the bars are 340 or 220 wide.
        for (int line = 0; line < (view == 1 ? 9 : 13); ++line) {
            const qreal width = (line % 3 == 2 ? 0.55 : 0.85) * (sheet.width() - 80);
            p.drawRoundedRect(QRectF(sheet.left() + 40, sheet.top() + 50 + line * 40, width, 14), 7, 7);
        }
        p.setBrush(gold);
        p.drawRoundedRect(QRectF(sheet.left() + 40, sheet.bottom() - 110, 150, 70), 10, 10);
    }
    // Painting has to be finished before the image is encoded.
    p.end();
    return demo::pngBytes(image);
}

// A product's free sample: a few pages of its opening.
QByteArray drawSample(const Json &product)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block matters: at its end the painter is destroyed first and the writer after
        // it, which completes the PDF in the buffer. Reading the buffer before that would return
        // an unfinished document.
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A5));
        // Fixes the unit of the coordinates below. At 96 dots per inch an A5 sheet is about 559 by
        // 794 units, and the layout reaches 520 across and 680 down. Set before the painter starts
        // on the writer.
        pdf.setResolution(96);
        pdf.setTitle(QString::fromStdString(localized(product["title"], false).get<std::string>()));
        QPainter p(&pdf);
        for (int page = 0; page < 3; ++page) {
            // The writer begins with a page already open, so a new one is needed just between
            // pages; calling this for page 0 would leave a blank first sheet.
            if (page > 0)
                pdf.newPage();
            QFont font = p.font();
            font.setPixelSize(page == 0 ? 26 : 18);
            font.setBold(true);
            p.setFont(font);
            const QRect area(40, 50, 480, 80);
            // Title and body take opposite languages: an Arabic title over English text on the
            // first and third page, the reverse on the second.
            p.drawText(area, Qt::TextWordWrap,
                       QString::fromStdString(localized(product["title"], page != 1).get<std::string>()));
            font.setPixelSize(13);
            font.setBold(false);
            p.setFont(font);
            const QString body =
                QString::fromStdString(localized(product["description"], page == 1).get<std::string>());
            for (int paragraph = 0; paragraph < 6; ++paragraph)
                p.drawText(QRect(40, 150 + paragraph * 90, 480, 80), Qt::TextWordWrap, body);
        }
    }
    return buffer.data();
}

// Holds the catalogue and the owned items behind the five routes. The handlers look products up as
// pointers into the catalogue and build replies through shown(), so a list entry and a single
// product have the same fields.
class Store {
public:
    Store(AcademyServer &server, std::function<bool(const Request &)> signedIn, const QString &fixtures)
        : m_server(server),
          m_signedIn(std::move(signedIn)),
          m_data(demo::readJson(QDir(fixtures).filePath(QStringLiteral("store/products.json"))))
    {
        m_owned.insert(310); // the invoice templates, bought before
    }

    // Returns a reference, so lookups can hand out pointers to the entries. The empty array is
    // static for the same reason, and makes a catalogue without "products" behave as an empty
    // store.
    const Json &products() const
    {
        static const Json none = Json::array();
        return m_data.contains("products") ? m_data["products"] : none;
    }
    // Null when no product has the id; otherwise a pointer into m_data, valid as long as the store
    // lives.
    const Json *find(long long id) const
    {
        for (const Json &p : products())
            if (p.value("id", 0LL) == id)
                return &p;
        return nullptr;
    }
    const Json *bySlug(const QString &slug) const
    {
        for (const Json &p : products())
            if (QString::fromStdString(p.value("slug", "")) == slug)
                return &p;
        return nullptr;
    }

    static bool physical(const Json &p) { return p.value("is_physical", false); }
    // Digital items never run out. A physical one with no "stock" entry counts as sold out.
    static bool inStock(const Json &p) { return !physical(p) || p.value("stock", 0) > 0; }
    static int maxQuantity(const Json &p)
    {
        // The smaller of the per-order limit and the stock, but at least 1: a limit of 5 with 3 in
        // stock gives 3, and a stock of 0 still gives 1. Refusing sold-out items is therefore the
        // job of inStock(), which add() asks first. Digital items are limited to one.
        return physical(p) ? std::max(1, std::min(p.value("max_quantity", 1), p.value("stock", 1))) : 1;
    }
    static bool inCart(long long id)
    {
        // Cart lines of other types can carry the same number as their item_id, so the type is
        // compared as well.
        for (const Json &line : demoShop().lines)
            if (line.value("type", "") == "store_product" && line.value("item_id", 0LL) == id)
                return true;
        return false;
    }

    // Builds the public form of a product in one language. The fields read with p["..."] must
    // exist in each catalogue entry; those read with value() have a fallback.
    Json shown(const Json &p, bool ar, bool signedIn) const
    {
        const long long id = p["id"].get<long long>();
        const std::string origin = m_server.origin().toString().toStdString();
        const auto picture = [&](int view) {
            return origin + "/demo/store-items/" + std::to_string(id) + "-" + std::to_string(view) + ".png";
        };
        const long long cents = p.value("price", 0LL);
        Json gallery = Json::array();
        // More than one picture gives all three views, the range picture() can draw; otherwise the
        // gallery stays empty and the thumbnail stands alone.
        if (p.value("pictures", 1) > 1)
            gallery = Json::array({picture(0), picture(1), picture(2)}); // the cover again, as the academy sends it
        // "price" is the price before a discount and "current_price" the one charged. With
        // list_price 12000 and price 9000 they show 120.00 and 90.00; without a list_price both
        // are equal and has_discount is false. The cart and the owned items are shared by the
        // whole run, so "owned" and "in_cart" are false for signed-out visitors.
        Json out{{"id", id},
                 {"slug", p["slug"]},
                 {"title", localized(p["title"], ar)},
                 {"type", p["type"]},
                 {"type_label", localized(p["type_label"], ar)},
                 {"short_description", localized(p["short_description"], ar)},
                 {"description", localized(p["description"], ar)},
                 {"author", localized(p["author"], ar)},
                 {"format", localized(p.value("format", Json("")), ar)},
                 {"thumbnail", picture(0)},
                 {"price", money(p.value("list_price", cents), ar)},
                 {"current_price", money(cents, ar)},
                 {"is_free", p.value("is_free", false)},
                 {"has_discount", p.contains("list_price")},
                 {"is_physical", physical(p)},
                 {"in_stock", inStock(p)},
                 {"max_quantity", maxQuantity(p)},
                 {"is_featured", p.value("is_featured", false)},
                 {"sales_count", p.value("sales_count", 0)},
                 {"gallery", gallery},
                 {"owned", signedIn && m_owned.count(id) > 0},
                 {"in_cart", signedIn && inCart(id)}};
        // Stock and shipping are sent for physical items, the download limit for digital ones, so
        // clients must not expect both.
        if (physical(p)) {
            out["stock"] = p.value("stock", 0);
            out["shipping_fee"] = money(p.value("shipping_fee", 0LL), ar);
        } else {
            out["download_limit"] = p.value("download_limit", 3);
        }
        if (p.contains("pages"))
            out["pages"] = p["pages"];
        if (p.contains("file_size"))
            out["file_size"] = p["file_size"];
        // The link is offered under the same flag that sample() checks before it draws the PDF.
        if (p.value("preview", false))
            out["preview_url"] = origin + "/demo/store-samples/" + p.value("slug", "") + ".pdf";
        return out;
    }

    // An empty search matches everything. Otherwise the text may occur in the title or author in
    // either language, whatever language the reply uses, ignoring case.
    static bool matches(const Json &p, const QString &q)
    {
        if (q.isEmpty())
            return true;
        for (const char *key : {"title", "author"})
            for (const char *language : {"ar", "en"})
                if (QString::fromStdString(p[key].value(language, "")).contains(q, Qt::CaseInsensitive))
                    return true;
        return false;
    }

public:
    Reply list(const Request &r) const
    {
        const bool ar = arabic(r);
        const QString type = r.query.queryItemValue(QStringLiteral("type"));
        const QString q = r.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded).trimmed();
        const QString sort = r.query.queryItemValue(QStringLiteral("sort"));
        const QString price = r.query.queryItemValue(QStringLiteral("price"));
        std::vector<const Json *> chosen;
        for (const Json &p : products()) {
            // The free and paid filters go by the price itself, not by the "is_free" flag; any
            // other value of the filter lets all products through.
            const bool free = p.value("price", 0LL) == 0;
            if ((!type.isEmpty() && QString::fromStdString(p.value("type", "")) != type) || !matches(p, q)
                || (price == QLatin1String("free") && !free) || (price == QLatin1String("paid") && free))
                continue;
            chosen.push_back(&p);
        }
        // Gives each product a number to sort upwards by; values that should come largest first
        // are negated, so sales of 50 and 20 become -50 and -20. An unknown or missing sort falls
        // through to featured first.
        const auto key = [&sort](const Json *p) -> long long {
            if (sort == QLatin1String("newest"))
                return -p->value("id", 0LL);
            if (sort == QLatin1String("popular"))
                return -p->value("sales_count", 0LL);
            if (sort == QLatin1String("price_low"))
                return p->value("price", 0LL);
            if (sort == QLatin1String("price_high"))
                return -p->value("price", 0LL);
            return p->value("is_featured", false) ? 0 : 1; // featured first
        };
        // Stability keeps products with equal keys in catalogue order, so an item does not move
        // between pages from one request to the next.
        std::stable_sort(chosen.begin(), chosen.end(),
                         [&key](const Json *a, const Json *b) { return key(a) < key(b); });
        const int total = int(chosen.size());
        // Rounds up: 31 products give (31 + 14) / 15 = 3 pages. An empty result still counts as
        // one page, which also keeps the lower bound of the clamp below from exceeding the upper
        // one.
        const int last = std::max(1, (total + kPerPage - 1) / kPerPage);
        // A missing or non-numeric page converts to 0 and becomes 1; a page past the end becomes
        // the last one.
        const int page = std::clamp(r.query.queryItemValue(QStringLiteral("page")).toInt(), 1, last);
        Json items = Json::array();
        // Page 2 of 31 products covers indexes 15 to 29, page 3 just index 30.
        for (int i = (page - 1) * kPerPage; i < std::min(total, page * kPerPage); ++i)
            items.push_back(shown(*chosen[std::size_t(i)], ar, m_signedIn(r)));
        return Reply::ok(
            {{"data", items},
             {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", kPerPage}, {"total", total}}},
             {"types", localized(m_data.value("types", Json::array()), ar)}});
    }

    Reply one(const Request &r) const
    {
        const Json *p = bySlug(r.path.section(QLatin1Char('/'), -1));
        if (!p)
            return refused(404, arabic(r) ? "لم نجد هذا المنتج." : "We could not find this item.");
        return Reply::ok(shown(*p, arabic(r), m_signedIn(r)));
    }

    // Puts a product in the shared cart, or hands over a free digital one at once. The checks run
    // from unknown product to stock to quantity, and nothing is changed until they have passed.
    // The route makes sure of the sign-in before calling this.
    Reply add(const Request &r)
    {
        const bool ar = arabic(r);
        const Json *p = find(idAt(r, -1));
        if (!p)
            return refused(404, ar ? "لم نجد هذا المنتج." : "We could not find this item.");
        const long long id = (*p)["id"].get<long long>();
        DemoShopState &shop = demoShop();
        if (!inStock(*p))
            return refused(409, ar ? "نفدت كمية هذا المنتج." : "This item is out of stock.",
                           {{"product", {ar ? "نفدت كمية هذا المنتج." : "This item is out of stock."}}});
        int quantity = 1;
        if (physical(*p)) {
            const Json body = r.json();
            // A missing quantity, or one that is not a whole number such as 2.5 or "2", counts as
            // 1. Digital items skip the body altogether and stay at 1.
            quantity = body.is_object() && body.contains("quantity") && body["quantity"].is_number_integer()
                           ? body["quantity"].get<int>()
                           : 1;
            if (quantity < 1 || quantity > maxQuantity(*p)) {
                const std::string why = ar ? "الكمية المتاحة " + std::to_string(maxQuantity(*p)) + " فقط."
                                           : "Only " + std::to_string(maxQuantity(*p)) + " left in stock.";
                return refused(422, why, {{"quantity", {why}}});
            }
        }
        // Comes before the cart is touched, so a claimed item leaves no line there. A free
        // physical item goes on to the cart because it has to be delivered.
        if (!physical(*p) && p->value("price", 0LL) == 0) {
            // A free digital item needs no checkout: it is the learner's now.
            m_owned.insert(id);
            return Reply::json({{"success", true},
                                {"message", ar ? "أصبح في مكتبتك — استمتع به!" : "It is in your library now — enjoy!"},
                                {"data", {{"count", shop.cartCount()}, {"claimed", true}}}});
        }
        bool found = false;
        // Adding a product again replaces its quantity rather than summing: 2 and then 3 leaves 3.
        // This keeps one line per product and means the limit checked above holds for the whole
        // line.
        for (Json &line : shop.lines) {
            if (line.value("type", "") == "store_product" && line.value("item_id", 0LL) == id) {
                line["quantity"] = quantity;
                found = true;
            }
        }
        if (!found) {
            // As the shop keeps its lines: the price in halalas, the product as the cart shows it.
            shop.lines.push_back({{"id", shop.nextLine++},
                                  {"type", "store_product"},
                                  {"item_id", id},
                                  {"cents", p->value("price", 0LL)},
                                  {"quantity", quantity},
                                  {"store_product",
                                   {{"id", id},
                                    {"slug", (*p)["slug"]},
                                    {"title", (*p)["title"]},
                                    {"type", (*p)["type"]},
                                    {"type_label", (*p)["type_label"]},
                                    {"is_physical", physical(*p)},
                                    {"thumbnail", m_server.origin().toString().toStdString() + "/demo/store-items/"
                                                      + std::to_string(id) + "-0.png"},
                                    {"shipping_fee", p->value("shipping_fee", 0LL)}}}});
        }
        // The count is the number of cart lines, not of pieces: one book with quantity 3 counts as
        // 1.
        return Reply::json({{"success", true},
                            {"message", ar ? "أُضيف إلى السلة." : "Added to your cart."},
                            {"data", {{"count", shop.cartCount()}, {"claimed", false}}}});
    }

    // "<id>-<view>.png"
    Reply picture(const Request &r) const
    {
        // Cuts the path down step by step: "310-2.png" becomes "310-2", then id 310 and view 2.
        const QString name = r.path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
        const Json *product = find(name.section(QLatin1Char('-'), 0, 0).toLongLong());
        if (!product)
            return Reply::empty(404);
        // A missing or unreadable view gives the cover, and anything above 2 gives view 2, so the
        // drawing code receives just 0, 1 or 2.
        const int view = std::clamp(name.section(QLatin1Char('-'), 1, 1).toInt(), 0, 2);
        return Reply::text(drawPicture((*product)["id"].get<long long>(), product->value("type", ""), view), 200,
                           "image/png");
    }

    Reply sample(const Request &r) const
    {
        // The name is cut at its first dot, so a slug containing a dot would not be found here. An
        // unknown product and one without a preview get the same 404.
        const Json *product = bySlug(r.path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0));
        if (!product || !product->value("preview", false))
            return Reply::empty(404);
        return Reply::text(drawSample(*product), 200, "application/pdf");
    }

    bool signedIn(const Request &r) const { return m_signedIn(r); }

private:
    // Held by reference, so the server must outlive the store; its origin is asked for whenever
    // links are built.
    AcademyServer &m_server;
    std::function<bool(const Request &)> m_signedIn;
    Json m_data;
    // Ids of items in the learner's library, filled here by the constructor and by claiming free
    // items. A set, so claiming twice changes nothing.
    std::set<long long> m_owned;
};

} // namespace

// Registers the store's routes. Each handler holds a share of the same store, so an item claimed
// through one shows as owned in the others.
void installDemoStore(AcademyServer &server, std::function<bool(const Request &)> signedIn, const QString &fixtures)
{
    // Lives as long as the routes that capture it.
    auto store = std::make_shared<Store>(server, std::move(signedIn), fixtures);
    server.on("GET", QStringLiteral("/api/v1/store/products"), [store](const Request &r) { return store->list(r); });
    server.on("GET", QStringLiteral("/api/v1/store/products/*"), [store](const Request &r) { return store->one(r); });
    // Installed after the shop, whose own route for it this one replaces.
    server.on("POST", QStringLiteral("/api/v1/cart/store/*"),
              [store](const Request &r) { return store->signedIn(r) ? store->add(r) : demo::unauthenticated(); });
    server.on("GET", QStringLiteral("/demo/store-items/*"), [store](const Request &r) { return store->picture(r); });
    server.on("GET", QStringLiteral("/demo/store-samples/*"), [store](const Request &r) { return store->sample(r); });
}

} // namespace kp::academy
