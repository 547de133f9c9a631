/*
 * Answers the library routes from one map of entries, keyed by item id and shared by them. The
 * constructor fills the map from the fixtures; followOrders() adds or refreshes the lines of paid
 * shop orders, and has to run before a listing or a download looks at the map. list() shows the
 * entries through view(), download() spends one use of the allowance and answers a link, and
 * file() turns that link into a drawn PDF or an HTML page. Opening a link changes no entry: the
 * allowance is spent when the link is handed out.
 */
#include "demo_academy/demo_library.h"
#include "demo_academy/demo_common.h"

#include "demo_academy/demo_shop.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;
using demo::localized;
using demo::refused;

// What an item's download gives and what is left of its allowance.
struct Entry {
    Json item;        // the item as the library shows it, both languages
    std::string file; // a PDF drawn for the demo, or
    std::string link; // the page of an online tool
    // Counts the title page too. An order's line keeps this default.
    int pages = 4;
    // Tested as >= 0, since 0 is a drawn cover as well; -1 leaves the product's own thumbnail as
    // it is.
    int cover = -1; // the drawn cover of a product of the academy's own
    int downloads = 0;
    // Empty means no limit, 0 means used up. The two must stay apart: view() and download() let
    // the first through and stop the second.
    std::optional<int> left;
};

// drawBook() picks the row with a fixed % 5, so adding or dropping a row means changing that
// number too. The first column is read as Latin-1 and has to stay within it, the second as UTF-8.
const char *const kChapters[][2] = {
    {"Scope and key terms", "النطاق والمصطلحات الأساسية"},
    {"Recording the transactions", "تسجيل العمليات"},
    {"Worked example", "مثال محلول"},
    {"Adjustments at period end", "تسويات نهاية الفترة"},
    {"Review questions", "أسئلة المراجعة"},
};

// A small bilingual book: a title page, then a chapter a page with a
// paragraph in each language and a table of figures.
QByteArray drawBook(const QString &english, const QString &arabicTitle, int pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and the painter live in this inner block so that both are gone, the painter
        // first, before the buffer is read: the closing parts of a PDF are written only when
        // painting ends.
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // At 72 dots an inch one painter unit is one point. A4 is about 595 points wide, so a text
        // area that starts at 56 and is 483 wide leaves 56 on the right as well.
        pdf.setResolution(72);
        pdf.setTitle(english);
        // Opened after the page size and resolution are set, because opening the painter starts
        // the first page.
        QPainter p(&pdf);
        const QRectF area(56, 56, 483, 730);
        QTextOption rtl(Qt::AlignRight | Qt::AlignTop);
        rtl.setTextDirection(Qt::RightToLeft);
        rtl.setWrapMode(QTextOption::WordWrap);
        QTextOption ltr(Qt::AlignLeft | Qt::AlignTop);
        ltr.setWrapMode(QTextOption::WordWrap);
        QFont font(QStringLiteral("DejaVu Sans"));

        p.fillRect(QRectF(0, 0, 595, 250), QColor(0x1f, 0x3a, 0x5f));
        p.setPen(Qt::white);
        font.setPixelSize(26);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(area.left(), 90, area.width(), 40), english, ltr);
        p.drawText(QRectF(area.left(), 140, area.width(), 40), arabicTitle, rtl);
        p.setPen(QColor(0x33, 0x41, 0x55));
        font.setPixelSize(13);
        font.setBold(false);
        p.setFont(font);
        p.drawText(QRectF(area.left(), 300, area.width(), 30), QStringLiteral("Kavim Plus Academy"), ltr);
        p.drawText(QRectF(area.left(), 330, area.width(), 30), QStringLiteral("أكاديمية كافيم بلس"), rtl);

        // The title page counts as page one, so the loop draws pages - 1 chapters. With pages = 4
        // that is chapters 1 to 3, with footers from 2 / 4 to 4 / 4; with 1 or less the book is
        // its title page alone.
        for (int page = 1; page < pages; ++page) {
            pdf.newPage();
            // The names repeat after five while the printed number runs on: page 6 shows the first
            // name again, as chapter 6.
            const auto &chapter = kChapters[(page - 1) % 5];
            p.setPen(QColor(0x1f, 0x3a, 0x5f));
            font.setPixelSize(18);
            font.setBold(true);
            p.setFont(font);
            p.drawText(QRectF(area.left(), area.top(), area.width(), 30),
                       QStringLiteral("%1. %2").arg(page).arg(QString::fromLatin1(chapter[0])), ltr);
            p.drawText(QRectF(area.left(), area.top() + 30, area.width(), 30),
                       QStringLiteral("%1. %2").arg(page).arg(QString::fromUtf8(chapter[1])), rtl);
            p.setPen(Qt::black);
            font.setPixelSize(11);
            font.setBold(false);
            p.setFont(font);
            // The % after 15 has no digit behind it, so arg() fills %1 and leaves that sign alone.
            p.drawText(QRectF(area.left(), area.top() + 80, area.width(), 80),
                       QStringLiteral("A trading company records sales of %1 SAR with 15 % VAT: output tax is "
                                      "credited to the VAT payable account and settled with the quarterly return.")
                           .arg(12000 + 1500 * page),
                       ltr);
            p.drawText(QRectF(area.left(), area.top() + 170, area.width(), 80),
                       QStringLiteral("تسجّل شركة تجارية مبيعات بقيمة %1 ريال مع ضريبة القيمة المضافة 15٪: تُقيّد "
                                      "ضريبة المخرجات في حساب الضريبة المستحقة وتُسدّد مع الإقرار الربعي.")
                           .arg(12000 + 1500 * page),
                       rtl);
            const double sales = 12000 + 1500 * page;
            // For page 1: 13500.00, 2025.00 and 15525.00. The order has to match the labels in
            // rows, which share the index r.
            const double values[] = {sales, sales * 0.15, sales * 1.15};
            const char *const rows[][2] = {
                {"Net sales", "صافي المبيعات"}, {"Output VAT", "ضريبة المخرجات"}, {"Amount billed", "المبلغ المفوتر"}};
            for (int r = 0; r < 3; ++r) {
                const QRectF row(area.left(), area.top() + 280 + r * 26, area.width(), 26);
                p.setPen(QColor(0xb0, 0xb8, 0xc4));
                p.drawRect(row);
                p.setPen(Qt::black);
                p.drawText(row.adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromLatin1(rows[r][0]));
                p.drawText(row.adjusted(0, 0, -8, 0), Qt::AlignVCenter | Qt::AlignRight, QString::fromUtf8(rows[r][1]));
                p.drawText(row, Qt::AlignCenter, QString::number(values[r], 'f', 2));
            }
            p.drawText(QRectF(area.left(), area.bottom() - 20, area.width(), 20), Qt::AlignCenter,
                       QStringLiteral("%1 / %2").arg(page + 1).arg(pages));
        }
    }
    return buffer.data();
}

QByteArray toolPage(const Json &title)
{
    // Both titles go in through one arg() call, which fills the places in a single pass, so a
    // title that happens to contain %2 is not filled a second time. The title has to be an object:
    // value() throws on any other JSON type.
    return QStringLiteral(
               "<!doctype html><html lang=\"ar\" dir=\"rtl\"><head><meta charset=\"utf-8\"><title>%1</title>"
               "<style>body{font-family:sans-serif;max-width:640px;margin:48px auto;padding:0 16px;color:#0f172a}"
               "table{border-collapse:collapse;width:100%}td,th{border:1px solid #cbd5e1;padding:8px}"
               "</style></head><body><h1>%2</h1><p dir=\"ltr\">%1</p>"
               "<table><tr><th>الشهر</th><th>التدفقات الداخلة</th><th>التدفقات الخارجة</th><th>الصافي</th></tr>"
               "<tr><td>يناير</td><td>84,000</td><td>61,500</td><td>22,500</td></tr>"
               "<tr><td>فبراير</td><td>79,200</td><td>66,300</td><td>12,900</td></tr>"
               "<tr><td>مارس</td><td>91,750</td><td>70,100</td><td>21,650</td></tr></table></body></html>")
        .arg(QString::fromStdString(title.value("en", "")), QString::fromStdString(title.value("ar", "")))
        .toUtf8();
}

Json typeLabel(const std::string &type)
{
    if (type == "book")
        return Json{{"ar", "كتاب مطبوع"}, {"en", "Printed book"}};
    if (type == "template")
        return Json{{"ar", "قوالب"}, {"en", "Templates"}};
    if (type == "ebook")
        return Json{{"ar", "كتاب إلكتروني"}, {"en", "eBook"}};
    // Takes any other type, including the "other" that followOrders() passes for a product without
    // one.
    return Json{{"ar", "منتج رقمي"}, {"en", "Digital product"}};
}

class DemoLibrary {
public:
    DemoLibrary(AcademyServer &server, std::function<bool(const Request &)> signedIn, const QString &fixtures)
        : m_server(server), m_signedIn(std::move(signedIn))
    {
        const Json read = demo::readJson(QDir(fixtures).filePath(QStringLiteral("library/items.json")));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const Json &raw : read.value("items", Json::array())) {
            Entry e;
            e.item = raw;
            // These keys steer the demo and are no part of what a client sees, so they leave the
            // item; their values go into purchased_at and the fields of Entry.
            e.item.erase("days_ago");
            e.item.erase("file");
            e.item.erase("link");
            // Counted back from the time of installation, not from each request: days_ago 3 gives
            // the moment three days before it, and a missing one counts as 1.
            e.item["purchased_at"] = now.addDays(-raw.value("days_ago", 1)).toString(Qt::ISODate).toStdString();
            // A product may be null, and then the cover stays -1. The key itself has to be in the
            // fixture, since [] on a const value cannot add a missing one.
            if (raw["product"].is_object()) {
                e.item["product"].erase("cover");
                e.cover = raw["product"].value("cover", 0);
            }
            if (raw.contains("file")) {
                e.file = raw["file"].value("name", "");
                e.pages = raw["file"].value("pages", 4);
            }
            e.link = raw.value("link", "");
            e.downloads = raw.value("download_count", 0);
            // The presence of the key decides: without it left stays empty and the item has no
            // limit.
            if (raw.contains("downloads_left"))
                e.left = raw.value("downloads_left", 0);
            // A repeated id in the fixture replaces the earlier item.
            m_entries[raw.value("id", 0LL)] = std::move(e);
        }
        // The sign-in test comes before the handler, so a refused request neither follows the
        // orders nor uses up a download. The handlers hold this, so the object must not move or go
        // away while the server can still call them.
        server.on("GET", QStringLiteral("/api/v1/library"),
                  [this](const Request &r) { return m_signedIn(r) ? list(r) : refused(401, "Unauthenticated."); });
        server.on("POST", QStringLiteral("/api/v1/library/*/download"),
                  [this](const Request &r) { return m_signedIn(r) ? download(r) : refused(401, "Unauthenticated."); });
        // What the signed links lead to, opened by the system browser (no session).
        server.on("GET", QStringLiteral("/demo/library/*/*"), [this](const Request &r) { return file(r); });
    }

private:
    // The items of the paid orders' store lines, then the academy's own.
    void followOrders()
    {
        for (const Json &order : demoShop().orders) {
            if (order.value("payment_status", "") != "paid")
                continue;
            // One branch is a temporary, so the result is a copy; binding it to a const reference
            // keeps it, and the lines read from it, alive to the end of this round.
            const Json &items = order.contains("items") ? order["items"] : Json::array();
            for (size_t i = 0; i < items.size(); ++i) {
                const Json &line = items[i];
                if (!line.contains("store_product") || !line["store_product"].is_object())
                    continue;
                const long long id = order.value("id", 0LL) * 10 + static_cast<long long>(i);
                const Json &product = line["store_product"];
                const bool physical = product.value("is_physical", false);
                // Finds the entry of an earlier call or makes a new one. The item is rebuilt below
                // to follow the order, while downloads and left survive.
                Entry &e = m_entries[id];
                Json shown = product;
                if (!shown.contains("type_label"))
                    shown["type_label"] = typeLabel(shown.value("type", "other"));
                e.item = Json{{"id", id},
                              {"order_no", order.value("order_no", "")},
                              {"product", shown},
                              {"quantity", line.value("quantity", 1)},
                              {"purchased_at", order.value("created_at", Json(nullptr))}};
                if (physical) {
                    e.item["fulfillment_status"] = line.value("fulfillment_status", Json(nullptr));
                    e.item["tracking_number"] = line.value("tracking_number", Json(nullptr));
                } else if (e.file.empty()) {
                    e.file = shown.value("slug", "item-" + std::to_string(id)) + ".pdf";
                    e.left = 5;
                }
            }
        }
    }

    Json view(const Entry &e, bool ar) const
    {
        Json j = localized(e.item, ar);
        // Addresses on the origin the academy listens on now.
        if (e.cover >= 0 && j["product"].is_object())
            j["product"]["thumbnail"] =
                (m_server.origin().toString() + QStringLiteral("/demo/store/cover-%1.png").arg(e.cover)).toStdString();
        // An item whose product is null counts as digital and gets the download fields; a printed
        // product goes out without them.
        const bool digital = !(j["product"].is_object() && j["product"].value("is_physical", false));
        if (!digital)
            return j;
        j["has_file"] = !e.file.empty();
        j["has_link"] = !e.link.empty();
        j["download_count"] = e.downloads;
        j["downloads_left"] = e.left ? Json(*e.left) : Json(nullptr);
        // There must be something to fetch and something left: with a file, an empty left or 2
        // gives true, 0 gives false. download() makes the same two tests, so change them together.
        j["can_download"] = (!e.file.empty() || !e.link.empty()) && (!e.left || *e.left > 0);
        return j;
    }

    Reply list(const Request &r)
    {
        followOrders();
        const bool ar = arabic(r);
        Json out = Json::array();
        // The newest purchases first: the orders' lines, then the fixtures.
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
            if (it->first >= 1000)
                out.push_back(view(it->second, ar));
        for (const auto &[id, e] : m_entries)
            if (id < 1000)
                out.push_back(view(e, ar));
        return Reply::ok(out);
    }

    Reply download(const Request &r)
    {
        // Needed here as well, since a client can ask for a download without listing first, and a
        // newly paid line would not be found.
        followOrders();
        const bool ar = arabic(r);
        // Segment 4 of /api/v1/library/1202/download, with the empty piece before the first slash
        // as 0, is the id.
        const auto found = m_entries.find(demo::idAt(r, 4));
        if (found == m_entries.end())
            return refused(404, ar ? "العنصر غير موجود في مكتبتك." : "This item is not in your library.");
        Entry &e = found->second;
        if (e.file.empty() && e.link.empty())
            return refused(404, ar ? "لا يوجد ملف لهذا العنصر." : "This item has no file.");
        // Stops a limited item at 0, so the decrement below cannot take it under.
        if (e.left && *e.left <= 0)
            return refused(403, ar ? "استنفدت مرات التنزيل المسموح بها لهذا العنصر."
                                   : "You have used all the downloads allowed for this item.");
        ++e.downloads;
        if (e.left)
            --*e.left;
        // The file wins when an entry has both. The name "link" is what file() looks for to answer
        // the tool's page.
        const QString name = QString::fromStdString(e.file.empty() ? std::string("link") : e.file);
        const QString id = QString::number(found->first);
        // The count just raised is part of the hashed text, so the link changes from one download
        // to the next.
        const QByteArray signature =
            QCryptographicHash::hash((id + name + QString::number(e.downloads)).toUtf8(), QCryptographicHash::Sha1)
                .toHex()
                .left(16);
        const QString url =
            m_server.origin().toString()
            + QStringLiteral("/demo/library/%1/%2?signature=%3").arg(id, name, QString::fromLatin1(signature));
        return Reply::ok({{"url", url.toStdString()}});
    }

    // Reads what is already stored and counts nothing, so one link can be opened again without
    // costing a download.
    Reply file(const Request &r) const
    {
        const auto found = m_entries.find(demo::idAt(r, 3));
        if (found == m_entries.end() || r.query.queryItemValue(QStringLiteral("signature")).isEmpty())
            return Reply::empty(404);
        const Entry &e = found->second;
        // The last segment picks the answer: "link" for the tool's page, the exact stored file
        // name for the PDF, and a 404 for anything else.
        const QString name = r.path.section(QLatin1Char('/'), -1);
        const Json &product = e.item["product"];
        const Json title = product.is_object() ? product.value("title", Json::object()) : Json::object();
        if (!e.link.empty() && name == QLatin1String("link"))
            return Reply::text(toolPage(title), 200, "text/html; charset=utf-8");
        if (e.file.empty() || name != QString::fromStdString(e.file))
            return Reply::empty(404);
        // A title is either one plain string, used for both languages, or an object with a text
        // for each; a language missing there gives an empty line.
        const auto text = [&title](const char *language) {
            return title.is_string() ? QString::fromStdString(title.get<std::string>())
                                     : QString::fromStdString(title.value(language, ""));
        };
        return Reply::text(drawBook(text("en"), text("ar"), e.pages), 200, "application/pdf")
            .withHeader("Content-Disposition", "inline; filename=\"" + name.toUtf8() + "\"");
    }

    AcademyServer &m_server;
    std::function<bool(const Request &)> m_signedIn;
    // Sorted by id, which list() relies on for its order.
    std::map<long long, Entry> m_entries;
};

} // namespace

void installDemoLibrary(AcademyServer &server, std::function<bool(const Request &)> signedIn, const QString &fixtures)
{
    // Lives as long as the routes that capture it: for the run.
    static std::vector<std::unique_ptr<DemoLibrary>> libraries;
    // Held by pointer, so a further installation can make the vector grow without moving the
    // objects that the routes point to.
    libraries.push_back(std::make_unique<DemoLibrary>(server, std::move(signedIn), fixtures));
}

} // namespace kp::academy
