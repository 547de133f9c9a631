/*
 * Builds the academy's home page as one JSON list of typed sections and draws the pictures that
 * page points to. For each request home() fills the sections in display order, with texts picked
 * by language, course cards taken from catalogue queries and dates counted from today. Picture
 * addresses made by picture() carry a kind and a seed, which the second route takes apart again
 * and hands to drawPicture(). No state is kept between requests.
 */
#include "demo_academy/demo_home.h"

#include "demo_academy/demo_bundles.h"
#include "demo_academy/demo_catalogue.h"
#include "demo_academy/demo_common.h"

#include <QDateTime>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;

struct Text {
    const char *en;
    const char *ar;
};

// Both texts must be set, since a std::string cannot be built from a null pointer; section() tests
// for null before it calls this.
std::string pick(const Request &r, Text t) { return arabic(r) ? t.ar : t.en; }

// --- pictures

// A home picture: a brand gradient with a motif for its kind (ledger lines
// for the banner, a chart for the blog, a calendar for events, stacked books
// for bundles, a path of stops for learning paths).
QByteArray drawPicture(const QString &kind, int seed)
{
    // Only "banner" gets the wide 1600 by 200 canvas; other kinds get 640 by 360, and the
    // coordinates below are fixed for those sizes.
    const bool wide = kind == QLatin1String("banner");
    QImage image(wide ? 1600 : 640, wide ? 200 : 360, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    static const QColor tints[] = {QColor(0x0F2C4C), QColor(0x0E7C7B), QColor(0x7C3AED), QColor(0xB45309),
                                   QColor(0x065F46), QColor(0x1E3A8A)};
    // The seed picks the tint by remainder, so seeds 0 and 6 look alike in colour. The 6 is the
    // length of the array and must change with it.
    const QColor base = tints[seed % 6];
    QLinearGradient g(0, 0, image.width(), image.height());
    g.setColorAt(0, base);
    g.setColorAt(1, base.lighter(165));
    // A new QImage holds undefined pixels, so this opaque fill over the whole area has to come
    // before the half-transparent shapes.
    p.fillRect(image.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 36));
    p.drawEllipse(QPointF(image.width() - 80, 40), 120, 120);
    const QColor ink(255, 255, 255, 215);
    const QColor gold(0xC9, 0xA2, 0x27, 235);
    if (kind == QLatin1String("blog")) {
        for (int i = 0; i < 5; ++i) {
            // Spreads the bars without a random source, so a seed gives the same chart each time.
            // With seed 0 the remainders are 0, 2, 4, 1, 3 and the heights 50, 110, 170, 80, 140.
            // The top is 300 - h, so the bars share a base line at 300.
            const int h = 50 + ((seed + i * 37) % 5) * 30;
            p.setBrush(i == 3 ? gold : ink);
            p.drawRoundedRect(QRectF(90 + i * 80, 300 - h, 48, h), 6, 6);
        }
    } else if (kind == QLatin1String("event")) {
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(200, 70, 240, 220), 18, 18);
        p.setBrush(gold);
        p.drawRoundedRect(QRectF(200, 70, 240, 56), 18, 18);
        p.setBrush(base);
        // Three rows of four day dots, from 226 to 404 across and 148 to 258 down, which keeps
        // them inside the card and below its gold band.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                p.drawEllipse(QRectF(226 + col * 52, 148 + row * 44, 22, 22));
    } else if (kind == QLatin1String("bundle")) {
        for (int i = 0; i < 4; ++i) {
            p.setBrush(i % 2 ? gold : ink);
            // Each book is 16 narrower than the one below and starts 8 further right, so the stack
            // stays centred on 320: the lowest spans 170 to 470, the top one 194 to 446.
            p.drawRoundedRect(QRectF(170 + i * 8, 250 - i * 50, 300 - i * 16, 40), 8, 8);
        }
    } else if (kind == QLatin1String("path")) {
        QPainterPath road;
        road.moveTo(80, 290);
        road.cubicTo(220, 120, 400, 330, 560, 90);
        // With a brush still set, drawPath() would also fill the area under the curve.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 8, Qt::DashLine, Qt::RoundCap));
        p.drawPath(road);
        // The pen is switched off again so that the stops get no dashed outline.
        p.setPen(Qt::NoPen);
        for (const QPointF &stop : {QPointF(80, 290), QPointF(250, 215), QPointF(400, 230), QPointF(560, 90)}) {
            p.setBrush(gold);
            p.drawEllipse(stop, 18, 18);
        }
    } else {
        // A long strip: receipts fanned out on the left, a coin stack and a
        // rising line on the right.
        for (int i = 0; i < 4; ++i) {
            p.setBrush(i % 2 ? gold : ink);
            p.drawRoundedRect(QRectF(120 + i * 70, 40 + (i % 2) * 14, 56, 120), 8, 8);
        }
        for (int i = 0; i < 4; ++i) {
            // The coins rise by 26 but are 34 high, so each overlaps the one before by 8. The
            // opacity falls from 235 to 175 towards the top.
            p.setBrush(QColor(0xC9, 0xA2, 0x27, 235 - i * 20));
            p.drawEllipse(QRectF(1120, 130 - i * 26, 120, 34));
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(1300, 160), QPointF(1360, 120), QPointF(1410, 135), QPointF(1480, 60)}));
    }
    // Painting has to be finished before the image is encoded.
    p.end();
    return demo::pngBytes(image);
}

std::string picture(const AcademyServer &server, const char *kind, int seed)
{
    return (server.origin().toString() + QStringLiteral("/demo/home/%1-%2.png").arg(QLatin1String(kind)).arg(seed))
        .toStdString();
}

// These addresses lie outside /demo/home/, so drawPicture() does not answer them.
std::string avatar(const AcademyServer &server, int seed)
{
    return (server.origin().toString() + QStringLiteral("/demo/images/avatar-%1.png").arg(seed)).toStdString();
}

// The formatted text is rounded to whole riyals while amount keeps its fraction, so 149 reads "SAR
// 149" in English, and in Arabic the currency follows the number.
Json money(const Request &r, double amount)
{
    const QString n = QString::number(amount, 'f', 0);
    const QString formatted = arabic(r) ? n + QStringLiteral(" ر.س") : QStringLiteral("SAR ") + n;
    return {{"amount", amount}, {"currency", "SAR"}, {"formatted", formatted.toStdString()}};
}

// Only the English pointer is tested, so a text must be given in both languages or in neither. A
// null pair leaves its key out of the section altogether.
Json section(const Request &r, const char *type, Text title, Text subtitle = {nullptr, nullptr})
{
    Json s = {{"type", type}};
    if (title.en)
        s["title"] = pick(r, title);
    if (subtitle.en)
        s["subtitle"] = pick(r, subtitle);
    return s;
}

// The query uses the catalogue's own filter, sort and per_page parameters, so a home row is filled
// by the same code as the catalogue.
Json courses(const AcademyServer &server, const Request &r, const char *type, Text title, const char *query)
{
    Json s = section(r, type, title);
    s["items"] = catalogueCards(server, r, QLatin1String(query));
    return s;
}

// Gives a full hour in UTC, a number of days from today; negative days lie in the past. isoIn(-3,
// 9) is 09:00 three days ago.
std::string isoIn(int days, int hour)
{
    const QDateTime at(QDate::currentDate().addDays(days), QTime(hour, 0), Qt::UTC);
    return at.toString(Qt::ISODate).toStdString();
}

// The order of the push_back calls is the order of the sections in the response. Each call copies
// its section, so fields must be set before it; one set afterwards would not be sent.
Json home(const AcademyServer &server, const Request &r)
{
    Json sections = Json::array();

    Json hero = section(r, "hero", {"Master accounting, one ledger at a time", "أتقن المحاسبة خطوة بخطوة"},
                        {"Practical courses in accounting, tax and finance, taught by practising professionals.",
                         "دورات عملية في المحاسبة والضرائب والتمويل يقدّمها مختصون ممارسون."});
    hero["settings"] = {{"badge", pick(r, {"New: IFRS 17 track", "جديد: مسار المعيار الدولي 17"})}};
    hero["stats"] = {{"courses", 42}, {"learners", 18500}, {"instructors", 24}};
    // Asks for a single card. The result may be empty, and front() must not be called on an empty
    // array, so in that case the hero simply has no "featured" key.
    const Json featured = catalogueCards(server, r, QStringLiteral("featured=1&sort=popular&per_page=1"));
    if (!featured.empty())
        hero["featured"] = featured.front();
    sections.push_back(hero);

    Json categories = section(r, "categories", {nullptr, nullptr}, {"Browse", "تصفّح"});
    categories["items"] = catalogueCategories(server, r);
    sections.push_back(categories);

    sections.push_back(courses(server, r, "featured_courses", {"Featured courses", "دورات مميّزة"},
                               "featured=1&sort=newest&per_page=4"));
    sections.push_back(courses(server, r, "popular_courses", {"Most popular", "الأكثر شعبية"},
                               "sort=popular&per_page=4"));

    Json stats = section(r, "stats", {nullptr, nullptr});
    // The first three numbers repeat those in the hero and are typed in both places, so change
    // them together.
    stats["stats"] = {{"courses", 42}, {"learners", 18500}, {"instructors", 24}, {"certificates", 6300}};
    sections.push_back(stats);

    sections.push_back(courses(server, r, "new_courses", {"New this month", "جديد هذا الشهر"}, "sort=newest&per_page=4"));

    // Null titles, here and in several sections below, mean that no "title" key is sent; this
    // section carries just its subtitle.
    Json paths = section(r, "learning_paths", {nullptr, nullptr}, {"Step by step", "خطوة بخطوة"});
    paths["items"] = Json::array({
        {{"id", 1}, {"title", pick(r, {"Become a certified accountant", "طريقك إلى محاسب معتمد"})},
         {"slug", "certified-accountant"}, {"thumbnail", picture(server, "path", 0)}, {"courses_count", 6}},
        {{"id", 2}, {"title", pick(r, {"Tax specialist in 90 days", "أخصائي ضرائب في 90 يوماً"})},
         {"slug", "tax-specialist"}, {"thumbnail", picture(server, "path", 1)}, {"courses_count", 4}},
        {{"id", 3}, {"title", pick(r, {"Financial analyst essentials", "أساسيات المحلل المالي"})},
         {"slug", "financial-analyst"}, {"thumbnail", picture(server, "path", 2)}, {"courses_count", 5}},
    });
    sections.push_back(paths);

    Json features = section(r, "features", {"Why learn with us", "لماذا تتعلّم معنا"});
    features["items"] = Json::array({
        {{"title", pick(r, {"Real cases from Saudi firms", "حالات واقعية من شركات سعودية"})},
         {"text", pick(r, {"Every course works through real ledgers, returns and audits.",
                           "كل دورة تتناول دفاتر وإقرارات ومراجعات حقيقية."})}},
        {{"title", pick(r, {"Ready for ZATCA and IFRS", "متوافق مع الزكاة والضريبة والمعايير الدولية"})},
         {"text", pick(r, {"Content kept current with the latest regulations.", "محتوى محدّث وفق أحدث الأنظمة."})}},
        {{"title", pick(r, {"Certificates employers know", "شهادات يعرفها أصحاب العمل"})},
         {"text", pick(r, {"Finish a course and share a verified certificate.", "أنهِ الدورة وشارك شهادة موثّقة."})}},
    });
    sections.push_back(features);

    // The same kind of query as the rows above, narrowed to free courses; all the course rows ask
    // for at most four cards.
    sections.push_back(courses(server, r, "free_courses", {"Start for free", "ابدأ مجاناً"},
                               "price=free&sort=newest&per_page=4"));

    Json instructors = section(r, "instructors", {"Meet the instructors", "تعرّف على المدرّسين"});
    instructors["items"] = Json::array({
        {{"id", 9}, {"name", pick(r, {"Nora Al-Harbi", "نورة الحربي"})}, {"avatar", avatar(server, 1)}, {"courses_count", 12}},
        {{"id", 12}, {"name", pick(r, {"Khalid Al-Mutairi", "خالد المطيري"})}, {"avatar", avatar(server, 2)}, {"courses_count", 9}},
        {{"id", 14}, {"name", pick(r, {"Reem Al-Qahtani", "ريم القحطاني"})}, {"avatar", avatar(server, 1)}, {"courses_count", 1}},
        {{"id", 17}, {"name", pick(r, {"Faisal Al-Dosari", "فيصل الدوسري"})}, {"avatar", avatar(server, 2)}, {"courses_count", 7}},
    });
    sections.push_back(instructors);

    Json steps = section(r, "how_it_works", {"How it works", "كيف تبدأ"});
    steps["items"] = Json::array({
        {{"title", pick(r, {"Pick a course", "اختر دورة"})},
         {"text", pick(r, {"Browse by topic or search for a skill.", "تصفّح حسب الموضوع أو ابحث عن مهارة."})}},
        {{"title", pick(r, {"Learn at your pace", "تعلّم بالسرعة التي تناسبك"})},
         {"text", pick(r, {"Short lessons, worksheets and quizzes.", "دروس قصيرة وأوراق عمل واختبارات."})}},
        {{"title", pick(r, {"Earn your certificate", "احصل على شهادتك"})},
         {"text", pick(r, {"Pass the final exam and download it.", "اجتز الاختبار النهائي ونزّلها."})}},
    });
    sections.push_back(steps);

    Json bundles = section(r, "bundles", {nullptr, nullptr});
    bundles["items"] = demoBundleCards(server, r);
    sections.push_back(bundles);

    Json testimonials = section(r, "testimonials", {nullptr, nullptr});
    // The entries do not all have the same keys: the second has no company, and the third has no
    // designation, company or image. Code that shows them must treat these as optional.
    testimonials["items"] = Json::array({
        {{"name", pick(r, {"Sara Al-Otaibi", "سارة العتيبي"})},
         {"designation", pick(r, {"Senior accountant", "محاسبة أولى"})}, {"company", pick(r, {"Riyadh Holding", "الرياض القابضة"})},
         {"rating", 5}, {"message", pick(r, {"The VAT course saved me hours every month-end close.",
                                             "وفّرت عليّ دورة ضريبة القيمة المضافة ساعات في كل إقفال شهري."})},
         {"image", avatar(server, 1)}},
        {{"name", pick(r, {"Omar Haddad", "عمر حداد"})}, {"designation", pick(r, {"Auditor", "مراجع حسابات"})},
         {"rating", 4}, {"message", pick(r, {"Clear explanations and real audit files to practise on.",
                                             "شرح واضح وملفات مراجعة حقيقية للتدريب."})},
         {"image", avatar(server, 2)}},
        {{"name", pick(r, {"Lama Saleh", "لمى صالح"})}, {"rating", 5},
         {"message", pick(r, {"I passed my certification exam on the first try.", "اجتزت اختبار الشهادة من المحاولة الأولى."})}},
    });
    sections.push_back(testimonials);

    Json blog = section(r, "blog", {nullptr, nullptr}, {"Insights", "مقالات"});
    // Publication dates are worked out per request, so the posts stay 3, 10 and 21 days old
    // however long the server runs.
    blog["items"] = Json::array({
        {{"id", 1}, {"title", pick(r, {"Five VAT mistakes small firms make", "خمسة أخطاء شائعة في ضريبة القيمة المضافة"})},
         {"slug", "vat-mistakes"}, {"thumbnail", picture(server, "blog", 0)}, {"published_at", isoIn(-3, 9)}},
        {{"id", 2}, {"title", pick(r, {"Reading a cash flow statement", "كيف تقرأ قائمة التدفقات النقدية"})},
         {"slug", "cash-flow"}, {"thumbnail", picture(server, "blog", 1)}, {"published_at", isoIn(-10, 9)}},
        {{"id", 3}, {"title", pick(r, {"E-invoicing phase two explained", "المرحلة الثانية من الفوترة الإلكترونية"})},
         {"slug", "e-invoicing"}, {"thumbnail", picture(server, "blog", 2)}, {"published_at", isoIn(-21, 9)}},
    });
    sections.push_back(blog);

    Json events = section(r, "events", {nullptr, nullptr});
    // Start times move with today's date as well, so the events are always 5, 12 and 20 days
    // ahead. The free event still has a price object, with amount 0, so the key is present in each
    // entry. For events the seed changes only the tint, not the drawing.
    events["items"] = Json::array({
        {{"id", 1}, {"title", pick(r, {"Live Q&A: closing the year", "جلسة مباشرة: إقفال السنة المالية"})},
         {"slug", "year-end-qa"}, {"image", picture(server, "event", 1)}, {"start_time", isoIn(5, 17)},
         {"is_free", true}, {"price", money(r, 0)}},
        {{"id", 2}, {"title", pick(r, {"Workshop: Zakat calculation", "ورشة: حساب الزكاة"})}, {"slug", "zakat-workshop"},
         {"image", picture(server, "event", 2)}, {"start_time", isoIn(12, 16)}, {"is_free", false},
         {"price", money(r, 149)}},
        {{"id", 3}, {"title", pick(r, {"Webinar: IFRS 16 leases in practice", "ندوة: عقود الإيجار وفق المعيار 16"})},
         {"slug", "ifrs16-webinar"}, {"image", picture(server, "event", 4)}, {"start_time", isoIn(20, 18)},
         {"is_free", false}, {"price", money(r, 99)}},
    });
    sections.push_back(events);

    Json membership = section(r, "membership", {nullptr, nullptr}, {"Plans", "الخطط"});
    // The yearly plan has all_courses set, so its count of 42 has to match the number of courses
    // in the stats.
    membership["items"] = Json::array({
        {{"id", 402}, {"name", pick(r, {"Monthly", "شهري"})}, {"slug", "monthly"}, {"price", money(r, 99)},
         {"cycle_label", pick(r, {"/ month", "/ شهريًا"})}, {"all_courses", false}, {"is_featured", false},
         {"courses_count", 10}},
        {{"id", 403}, {"name", pick(r, {"Yearly", "سنوي"})}, {"slug", "yearly"}, {"price", money(r, 899)},
         {"cycle_label", pick(r, {"/ year", "/ سنويًا"})}, {"all_courses", true}, {"is_featured", true},
         {"courses_count", 42}},
    });
    sections.push_back(membership);

    Json faq = section(r, "faq", {nullptr, nullptr});
    faq["items"] = Json::array({
        {{"question", pick(r, {"Are the certificates accredited?", "هل الشهادات معتمدة؟"})},
         {"answer", pick(r, {"Each certificate carries a verification code that employers can check online.",
                             "تحمل كل شهادة رمز تحقق يمكن لأصحاب العمل التأكد منه عبر الإنترنت."})}},
        {{"question", pick(r, {"Can I study on my phone?", "هل أستطيع الدراسة من هاتفي؟"})},
         {"answer", pick(r, {"Yes, your progress follows you on every device.", "نعم، يتابعك تقدّمك على كل الأجهزة."})}},
        {{"question", pick(r, {"Is there a refund policy?", "هل توجد سياسة استرداد؟"})},
         {"answer", pick(r, {"Ask for a refund within 14 days if you have watched less than a quarter.",
                             "يمكنك طلب الاسترداد خلال 14 يوماً إذا شاهدت أقل من ربع الدورة."})}},
    });
    sections.push_back(faq);

    Json banner = section(r, "banner", {nullptr, nullptr});
    banner["banner"] = {{"image", picture(server, "banner", 0)}, {"url", "https://kavimplus.app/offers"}};
    sections.push_back(banner);

    Json video = section(r, "video", {"A tour of the academy", "جولة في الأكاديمية"},
                         {"Two minutes on how the courses work", "دقيقتان عن طريقة عمل الدورات"});
    video["video_url"] = "https://kavimplus.app/tour";
    sections.push_back(video);

    Json cta = section(r, "cta", {"Ready to start your career in finance?", "مستعد لبدء مسيرتك في المالية؟"},
                       {"Create a free account and get your first course today.",
                        "أنشئ حساباً مجانياً واحصل على دورتك الأولى اليوم."});
    cta["button_text"] = pick(r, {"Create a free account", "أنشئ حساباً مجانياً"});
    sections.push_back(cta);

    // The double braces make an object with one key, "sections", and not a bare array.
    return {{"sections", sections}};
}

} // namespace

// The home handler keeps a reference to the server, so the server must outlive the route. Neither
// route asks for a sign-in, unlike the forum routes.
void installDemoHome(AcademyServer &server)
{
    server.on("GET", QStringLiteral("/api/v1/home"), [&server](const Request &r) { return Reply::ok(home(server, r)); });
    server.on("GET", QStringLiteral("/demo/home/*"), [](const Request &r) {
        // Undoes what picture() built: "blog-2.png" loses its extension, then splits at the hyphen
        // into kind "blog" and seed 2. A seed that is not a number becomes 0.
        const QString name = r.path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
        return Reply::text(drawPicture(name.section(QLatin1Char('-'), 0, 0), name.section(QLatin1Char('-'), 1).toInt()),
                           200, "image/png");
    });
}

} // namespace kp::academy
