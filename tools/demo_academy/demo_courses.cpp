/*
 * Serves the full course pages, enrolment, questions, the wishlist, the learner's own courses and
 * the drawn pictures. Six courses are described here in full; other slugs and ids fall back to the
 * catalogue's card, from which a page is made up by template. One DemoCourses object, owned by the
 * server, holds what the demo learner owns and has saved, and the routes read and change those
 * sets in memory. It also registers callbacks with the shop, so that a purchase there enrols the
 * learner here and the cart can refuse a course already owned.
 */
#include "demo_academy/demo_courses.h"
#include "demo_academy/demo_common.h"

#include "demo_academy/demo_catalogue.h"
#include "demo_academy/demo_shop.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;
using demo::unauthenticated;

// One text in both languages.
struct Both {
    const char *en;
    const char *ar;
};

std::string pick(const Request &r, const Both &t) { return arabic(r) ? t.ar : t.en; }

Json money(const Request &r, double amount)
{
    const QString n = QString::number(amount, 'f', 0);
    const QString formatted = arabic(r) ? n + QStringLiteral(" ر.س") : QStringLiteral("SAR ") + n;
    return {{"amount", amount}, {"currency", "SAR"}, {"formatted", formatted.toStdString()}};
}

// The picture number becomes the file name "avatar-N.png", and picture() hands it back to
// drawAvatar() as the seed.
struct Person {
    qint64 id;
    Both name;
    Both title;
    Both bio;
    int picture;
};

// Courses refer to these two people by address, and detail() compares the addresses to tell the
// lead from the rest of the team.
const Person kNora{9, {"Nora Al-Harbi", "نورة الحربي"}, {"CPA, financial reporting", "محاسبة قانونية، التقارير المالية"},
                   {"Fifteen years of audit and reporting work with Saudi firms; she teaches the standards through real "
                    "ledgers.",
                    "خمسة عشر عاماً في المراجعة وإعداد التقارير لدى شركات سعودية؛ تشرح المعايير من خلال دفاتر حقيقية."},
                   1};
const Person kKhalid{12, {"Khalid Al-Mutairi", "خالد المطيري"}, {"Tax consultant", "مستشار ضريبي"},
                     {"Advises companies on VAT and zakat filings.", "يقدّم الاستشارات للشركات في إقرارات ضريبة القيمة المضافة والزكاة."},
                     2};

struct LessonSpec {
    qint64 id;
    Both title;
    // Sent to the client unchanged as "lesson_type".
    const char *type;
    int minutes;
    bool preview;
};

struct SectionSpec {
    Both title;
    QList<LessonSpec> lessons;
};

struct QuizSpec {
    qint64 id;
    Both title;
    int questions;
    int minutes;
    double pass;
    bool isPublic;
};

struct CourseSpec {
    qint64 id;
    const char *slug;
    Both title;
    Both shortDescription;
    Both category;
    Both level;
    double price;
    double discount; // 0: none
    bool free;
    bool testSeries;
    bool featured;
    double rating;
    int reviewsCount;
    int enrollments;
    // Sent as written, not added up from the lessons; the number of lessons, in contrast, is
    // counted from the sections.
    int durationMinutes;
    int progress; // for the demo learner when enrolled at start; -1 none
    // The constructor copies this into m_enrolled once. From then on the set decides whether the
    // learner is enrolled, and this flag merely selects the progress shown.
    bool enrolledAtStart;
    // The first person is the lead. The list must not be empty, because card() takes first() and
    // reports size() - 1 co-instructors.
    QList<const Person *> team;
    // When false the page sends a null description, as course 106 does.
    bool withDescription;
    QList<SectionSpec> sections;
    QList<QuizSpec> quizzes;
    bool rich; // outcomes, requirements, audience, FAQ, reviews, related, membership, preview
};

// The quizzes as fixtures/quizzes holds them (title, questions, minutes,
// pass mark): what a course lists is what runs.
const QuizSpec kQuiz701{701, {"Accounting Basics — Practice Quiz", "أساسيات المحاسبة — اختبار تدريبي"}, 8, 2, 60, true};
const QuizSpec kQuiz702{702, {"Cost Accounting — Bilingual Quiz", "محاسبة التكاليف — اختبار بلغتين"}, 3, 0, 50, false};
const QuizSpec kQuiz703{703, {"Auditing — Proctored Exam", "المراجعة — اختبار مراقَب"}, 3, 15, 70, true};

// The catalogue has rows of its own for these six courses, matched by id and slug, so a price,
// title or rating changed here has to be changed there as well. The order matters too: the
// wishlist and the learner's courses are listed in it.
const QList<CourseSpec> &courses()
{
    static const QList<CourseSpec> list = {
        {101, "financial-accounting-101",
         {"Financial Accounting 101", "المحاسبة المالية ١٠١"},
         {"Journals, ledgers and the four statements, from the first entry to the closing balance.",
          "القيود والدفاتر والقوائم المالية الأربع، من أول قيد حتى رصيد الإقفال."},
         {"Accounting", "المحاسبة"}, {"Beginner", "مبتدئ"}, 499, 349, false, false, true, 4.6, 128, 2340, 545, -1, false,
         {&kNora, &kKhalid}, true,
         {{{"Foundations", "الأساسيات"},
           {{501, {"What accounting is for", "لماذا نحتاج إلى المحاسبة؟"}, "text", 8, true},
            {502, {"The accounting equation", "معادلة المحاسبة"}, "text", 10, true},
            {506, {"Debits and credits", "المدين والدائن"}, "text", 9, false}}},
          {{"Recording transactions", "تسجيل العمليات"},
           {{504, {"Journal entries in practice", "القيود اليومية عمليًا"}, "video", 11, false},
            {505, {"Chart of accounts template", "نموذج دليل الحسابات"}, "pdf", 6, false},
            {507, {"Preparing a trial balance", "إعداد ميزان المراجعة"}, "audio", 7, false}}},
          {{"Statements", "القوائم المالية"},
           {{503, {"Reading a balance sheet", "قراءة الميزانية العمومية"}, "video", 14, false},
            {511, {"The income statement", "قائمة الدخل"}, "video", 28, false}}}},
         {kQuiz701},
         true},
        {102, "excel-for-accountants",
         {"Excel for Accountants", "إكسل للمحاسبين"},
         {"Tables, lookups and pivot reports for month-end work.", "الجداول والبحث والتقارير المحورية لأعمال نهاية الشهر."},
         {"Tools", "أدوات"}, {"Beginner", "مبتدئ"}, 0, 0, true, false, false, 4.8, 56, 5120, 190, -1, false,
         {&kKhalid}, true,
         {{{"Getting around", "أساسيات التنقل"},
           {{510, {"A first budget", "أول موازنة"}, "text", 10, true},
            {512, {"Formulas that audit themselves", "صيغ تراجع نفسها"}, "video", 20, false}}},
          {{"Reports", "التقارير"},
           {{513, {"Pivot tables", "الجداول المحورية"}, "video", 24, false},
            {514, {"Charts for management", "رسوم بيانية للإدارة"}, "pdf", 10, false}}}},
         {}, false},
        {103, "cma-part-1-test-series",
         {"CMA Part 1 Test Series", "سلسلة اختبارات CMA الجزء الأول"},
         {"Timed mock exams with worked answers.", "اختبارات تجريبية موقوتة مع إجابات مشروحة."},
         {"Certifications", "الشهادات المهنية"}, {"Advanced", "متقدم"}, 299, 0, false, true, false, 4.4, 31, 870, 0, -1,
         false, {&kNora}, true, {},
         {kQuiz703},
         false},
        {104, "cost-accounting",
         {"Cost Accounting", "محاسبة التكاليف"},
         {"Job, process and activity-based costing.", "تكاليف الأوامر والمراحل والتكاليف على أساس الأنشطة."},
         {"Accounting", "المحاسبة"}, {"Intermediate", "متوسط"}, 399, 0, false, false, false, 4.5, 74, 1610, 155, 40, true,
         {&kNora}, true,
         // The player's outline (demo_player.cpp), lesson for lesson.
         {{{"Cost behaviour", "سلوك التكاليف"},
           {{509, {"Fixed and variable costs", "التكاليف الثابتة والمتغيرة"}, "text", 8, true},
            {515, {"Break-even analysis", "تحليل التعادل"}, "video", 23, false}}},
          {{"Costing systems", "نظم التكاليف"},
           {{516, {"Job order costing", "تكاليف الأوامر"}, "pdf", 26, false},
            {517, {"Activity-based costing", "التكاليف على أساس الأنشطة"}, "video", 29, false}}},
          {{"Budgeting and control", "الموازنات والرقابة"},
           {{541, {"The master budget", "الموازنة الشاملة"}, "text", 14, false},
            {542, {"Podcast: costs in a coffee shop", "بودكاست: التكاليف في مقهى"}, "audio", 11, false},
            {543, {"Variance analysis workshop", "ورشة تحليل الانحرافات"}, "scorm", 25, false},
            {544, {"Flexible budgets", "الموازنات المرنة"}, "video", 17, false}}},
          {{"Variance analysis", "تحليل الانحرافات"},
           {{518, {"Standard costs in practice", "التكاليف المعيارية عمليًا"}, "video", 1, false},
            {519, {"Price and quantity variances", "انحرافات السعر والكمية"}, "video", 1, false}}}},
         {kQuiz702, kQuiz701, kQuiz703}, false},
        {105, "vat-in-saudi-arabia",
         {"VAT in Saudi Arabia", "ضريبة القيمة المضافة في السعودية"},
         {"Registration, invoicing and the quarterly return.", "التسجيل والفوترة والإقرار الربع سنوي."},
         {"Tax", "الضرائب"}, {"Intermediate", "متوسط"}, 249, 0, false, false, false, 4.7, 42, 980, 240, -1, false,
         {&kKhalid}, true,
         {{{"The basics", "المبادئ"},
           {{508, {"VAT at 15%: the basics", "ضريبة القيمة المضافة 15%: الأساسيات"}, "text", 12, true},
            {518, {"Electronic invoices", "الفواتير الإلكترونية"}, "video", 21, false}}}},
         {}, false},
        {106, "ifrs-essentials",
         {"IFRS Essentials", "أساسيات المعايير الدولية IFRS"},
         {"The standards that shape a set of accounts, one at a time.", "المعايير التي تشكّل القوائم المالية، معياراً تلو الآخر."},
         {"Accounting", "المحاسبة"}, {"Advanced", "متقدم"}, 599, 599, false, false, false, 0, 0, 0, 300, -1, false,
         {&kNora}, false,
         {{{"Framework", "الإطار المفاهيمي"},
           {{519, {"Why standards", "لماذا المعايير"}, "video", 9, false},
            {520, {"Revenue (IFRS 15)", "الإيراد (المعيار ١٥)"}, "scorm", 35, false}}}},
         {}, false},
    };
    return list;
}

// The pointer stays valid because the list is static and const. Null means the course has no full
// page here, though the catalogue may still know it.
const CourseSpec *bySlug(const QString &slug)
{
    for (const CourseSpec &c : courses())
        if (QString::fromLatin1(c.slug) == slug)
            return &c;
    return nullptr;
}

// Ids from 201 on exist in the catalogue alone, so callers that accept those have to look there
// after a null.
const CourseSpec *byId(qint64 id)
{
    for (const CourseSpec &c : courses())
        if (c.id == id)
            return &c;
    return nullptr;
}

// Repeats the message under errors.course as a one-item list, the shape of a field error, which
// demo::refused() adds just when it is given errors.
Reply refused(int status, const std::string &message)
{
    return Reply::json({{"success", false}, {"message", message}, {"errors", {{"course", {message}}}}}, status);
}

// --- pictures

// A course picture: the brand navy to teal, with ledger lines and a coin
// stack, tinted per course.
QByteArray drawThumbnail(int seed)
{
    QImage image(640, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    static const QColor tints[] = {QColor(0x0F2C4C), QColor(0x0E7C7B), QColor(0x7C3AED), QColor(0xB45309),
                                   QColor(0x065F46), QColor(0x1E3A8A)};
    const QColor base = tints[seed % 6];
    QLinearGradient g(0, 0, 640, 400);
    g.setColorAt(0, base);
    g.setColorAt(1, base.lighter(160));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 60), 3));
    for (int i = 0; i < 6; ++i)
        p.drawLine(60, 90 + i * 44, 360, 90 + i * 44);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(QRectF(60, 60, 120, 18), 9, 9);
    // Coins are drawn from the bottom up, each 34 pixels higher and a little more transparent
    // (alpha 230, 210, 190, 170), so an upper coin overlaps the one below. The seed's remainder by
    // 3 raises the whole stack by 0, 6 or 12 pixels.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(0xC9, 0xA2, 0x27, 230 - i * 20));
        p.drawEllipse(QRectF(430, 250 - i * 34 - (seed % 3) * 6, 130, 44));
    }
    p.setBrush(QColor(255, 255, 255, 40));
    // Seeds six apart share a tint, but this circle still tells them apart: seed 1 gives a radius
    // of 96 and seed 7 one of 132.
    p.drawEllipse(QPointF(560, 70), 90 + seed * 6, 90 + seed * 6);
    // Painting has to be finished before the image is read for encoding.
    p.end();
    return demo::pngBytes(image);
}

// A face: a round head and shoulders on a soft colour.
QByteArray drawAvatar(int seed)
{
    QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
    // Seed 1 has its own colours; any other seed gets the second set.
    image.fill(seed == 1 ? QColor(0xFDE68A) : QColor(0xBAE6FD));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(seed == 1 ? QColor(0x7C2D12) : QColor(0x1E3A8A));
    // The ellipse reaches down to 205 in a picture 160 high, so the lower edge cuts it off and
    // what remains looks like shoulders.
    p.drawEllipse(QRectF(25, 105, 110, 100));
    p.setBrush(QColor(0xF2, 0xC9, 0xA0));
    p.drawEllipse(QRectF(52, 38, 56, 62));
    p.setBrush(seed == 1 ? QColor(0x1F2937) : QColor(0x374151));
    QPainterPath hair;
    hair.addEllipse(QRectF(48, 28, 64, 40));
    p.drawPath(hair);
    p.end();
    return demo::pngBytes(image);
}

// Being a child of the server, the object is deleted with it and needs no other owner. The state
// describes one demo learner: it is not kept per account, so whoever signs in sees and changes the
// same courses. Since its callbacks go into the single demoShop(), a second instance would replace
// those of the first.
class DemoCourses : public QObject {
public:
    DemoCourses(AcademyServer &server, SignedIn signedIn)
        : QObject(&server), m_server(server), m_signedIn(std::move(signedIn))
    {
        // At present this is course 104 alone.
        for (const CourseSpec &c : courses())
            if (c.enrolledAtStart)
                m_enrolled.insert(c.id);
        // Saved for later before the demo starts.
        for (qint64 id : {105, 103, 106, 102})
            m_wishlist.insert(id);
        demoShop().wishlistCount = [this] { return int(m_wishlist.size()); };
        // The learner's shelf beyond the course pages: catalogue courses not
        // started, finished and one the academy has taken offline for now.
        for (const ShelfEntry &e : shelf())
            m_enrolled.insert(e.id);
        // The shop's cart is the one cart: it sells these courses too, and refuses ones already owned.
        demoShop().courses = {[this](long long id) { return shopEntry(id); },
                              [this](const Request &r, long long id) { return cartRefusal(r, id); },
                              [this](long long id) { m_enrolled.insert(id); },
                              [this](long long id) { return m_enrolled.contains(id); }};

        // The star stands for different things: a slug here, a numeric id in the enrol, ask and
        // wishlist routes.
        server.on("GET", QStringLiteral("/api/v1/courses/*"), [this](const Request &r) { return detail(r); });
        server.on("POST", QStringLiteral("/api/v1/courses/*/enroll"), [this](const Request &r) { return enroll(r); });
        server.on("POST", QStringLiteral("/api/v1/courses/*/ask"), [this](const Request &r) { return ask(r); });
        server.on("POST", QStringLiteral("/api/v1/wishlist/*"), [this](const Request &r) { return toggleWishlist(r); });
        server.on("GET", QStringLiteral("/api/v1/wishlist"), [this](const Request &r) { return wishlist(r); });
        // Pictures depend on nothing but their name, so the handler captures nothing and asks for
        // no sign-in.
        server.on("GET", QStringLiteral("/demo/images/*"), [](const Request &r) { return picture(r); });
        server.on("GET", QStringLiteral("/api/v1/my-courses"), [this](const Request &r) { return myCourses(r); });
        server.on("GET", QStringLiteral("/api/v1/my-test-series"), [this](const Request &r) { return myTestSeries(r); });
    }

    // The shop's callbacks capture this object and would be left dangling, so they are cleared
    // before it goes. When the server deletes its children its own part is already destroyed, so
    // m_server must not be used here.
    ~DemoCourses() override
    {
        demoShop().courses = {};
        demoShop().wishlistCount = {};
    }

private:
    // The leading slash makes segment 0 empty: in "/api/v1/courses/103/enroll" the id is segment
    // 4, as it is in "/api/v1/wishlist/105". Text that is no number gives 0, which no course has.
    static qint64 idIn(const Request &r, int segment) { return r.path.section(QLatin1Char('/'), segment, segment).toLongLong(); }

    std::string pictureUrl(const char *name) const
    {
        return (m_server.origin().toString() + QStringLiteral("/demo/images/") + QLatin1String(name)).toStdString();
    }

    static Reply picture(const Request &r)
    {
        // The name carries the seed: "course-3.png" loses its first seven characters and the part
        // after the dot, which leaves 3. Both prefixes are seven characters long, so one offset
        // serves both. Text that is not a number draws seed 0.
        const QString name = r.path.section(QLatin1Char('/'), -1);
        QByteArray png;
        if (name.startsWith(QLatin1String("course-")))
            png = drawThumbnail(name.mid(7).section(QLatin1Char('.'), 0, 0).toInt());
        else if (name.startsWith(QLatin1String("avatar-")))
            png = drawAvatar(name.mid(7).section(QLatin1Char('.'), 0, 0).toInt());
        else
            return Reply::empty(404);
        return Reply::text(png, 200, "image/png");
    }

    Json instructor(const Request &r, const Person &person) const
    {
        const std::string avatar = "avatar-" + std::to_string(person.picture) + ".png";
        return {{"id", person.id}, {"name", pick(r, person.name)}, {"avatar", pictureUrl(avatar.c_str())}};
    }

    // The card of a course, with the asking learner's flags.
    Json card(const Request &r, const CourseSpec &c, bool signedIn) const
    {
        // Pictures are numbered from the first course, so 103 gets "course-2.png". shopEntry()
        // uses the same formula to show the same picture in the cart.
        const std::string thumb = "course-" + std::to_string(c.id - 101) + ".png";
        Json j = {{"id", c.id},
                  {"title", pick(r, c.title)},
                  {"slug", c.slug},
                  {"short_description", pick(r, c.shortDescription)},
                  {"thumbnail", pictureUrl(thumb.c_str())},
                  {"level", pick(r, c.level)},
                  {"language", arabic(r) ? "العربية" : "Arabic"},
                  {"product_type", c.testSeries ? "test_series" : "course"},
                  {"is_free", c.free},
                  {"price", money(r, c.price)},
                  {"current_price", money(r, c.discount > 0 ? c.discount : c.price)},
                  {"average_rating", c.rating},
                  {"reviews_count", c.reviewsCount},
                  {"total_enrollments", c.enrollments},
                  {"total_duration", c.durationMinutes},
                  {"is_featured", c.featured},
                  {"instructor", instructor(r, *c.team.first())},
                  {"category", {{"name", pick(r, c.category)}, {"slug", std::string(c.category.en)}}},
                  {"co_instructor_count", c.team.size() - 1}};
        // Sent for any discount, also one equal to the price: course 106 reports 599 in both.
        if (c.discount > 0)
            j["discount_price"] = money(r, c.discount);
        // Counted from the sections, so the figure on the card agrees with the outline on the
        // page. Course 103 has no sections and reports 0.
        int lessons = 0;
        for (const SectionSpec &s : c.sections)
            lessons += int(s.lessons.size());
        j["total_lessons"] = lessons;
        // For a visitor who is not signed in these keys are absent, not false. Progress likewise
        // appears just for an enrolled course: 40 for course 104, and 0 for one joined during the
        // run.
        if (signedIn) {
            const bool enrolled = m_enrolled.contains(c.id);
            j["is_enrolled"] = enrolled;
            j["in_cart"] = demoShop().hasCourse(c.id);
            j["is_wishlisted"] = m_wishlist.contains(c.id);
            if (enrolled)
                j["progress"] = c.enrolledAtStart ? c.progress : 0;
        }
        return j;
    }

    // A catalogue course without a page of its own: its page from one
    // template, the figures of its card (lessons, minutes, reviews, price).
    Json outlined(const Request &r, Json j, bool signedIn) const
    {
        static const Both parts[] = {{"Getting started", "البداية"},
                                     {"Core techniques", "الأساليب الأساسية"},
                                     {"Working through cases", "حالات عملية"},
                                     {"Review and practice", "مراجعة وتطبيق"},
                                     {"Going further", "التعمق أكثر"}};
        static const Both steps[] = {{"Overview", "نظرة عامة"},        {"Key terms", "المصطلحات الأساسية"},
                                     {"A worked example", "مثال محلول"}, {"Common mistakes", "أخطاء شائعة"},
                                     {"Practice set", "تمارين تطبيقية"}, {"Case study", "دراسة حالة"},
                                     {"Checklist", "قائمة تحقق"},       {"Summary", "الخلاصة"}};
        static const char *const types[] = {"video", "text", "pdf", "video", "audio"};
        const qint64 id = j.at("id").get<qint64>();
        const int lessons = j.value("total_lessons", 0);
        const int minutes = j.value("total_duration", 0);
        // The catalogue knows nothing of the learner, so the flags that card() sets for the six
        // full courses are added to its card here.
        if (signedIn) {
            const bool enrolled = m_enrolled.contains(id);
            j["is_enrolled"] = enrolled;
            j["in_cart"] = demoShop().hasCourse(id);
            j["is_wishlisted"] = m_wishlist.contains(id);
            if (enrolled)
                j["progress"] = 0;
        }
        const std::string title = j.value("title", std::string());
        j["description"] = arabic(r) ? "<p>دورة «" + title + "» خطوة بخطوة: المفاهيم، ثم أمثلة من شركات سعودية، ثم تمارين "
                                        "تطبيقية بعد كل درس.</p>"
                                     : "<p>" + title + ", step by step: the ideas, then examples from Saudi firms, then "
                                        "an exercise after every lesson.</p>";
        Json sections = Json::array();
        // A test series has 0 lessons, so the loop never runs and the division by the number of
        // lessons inside it is never reached. Its page gets an empty outline.
        for (int k = 0; k < lessons; ++k) {
            // A new section starts with each third lesson, so 7 lessons fall into sections of 3, 3
            // and 1. After five sections the titles start over: a course of 17 lessons ends with a
            // second "Getting started".
            if (k % 3 == 0)
                sections.push_back({{"title", pick(r, parts[(k / 3) % 5])}, {"lessons", Json::array()}});
            // The card's minutes shared out, the first lessons taking the rest.
            const int length = minutes / lessons + (k < minutes % lessons ? 1 : 0);
            // Lesson ids come from the course id, 20201 to 20207 for course 202, so they stay the
            // same between requests and differ between courses while a course has fewer than 100
            // lessons.
            sections.back()["lessons"].push_back({{"id", id * 100 + k + 1},
                                                  {"title", pick(r, steps[k % 8])},
                                                  {"lesson_type", types[k % 5]},
                                                  {"duration", length},
                                                  {"is_preview", k == 0}});
        }
        j["sections"] = sections;
        j["quizzes"] = Json::array();
        // The card names a single teacher, who is copied into the team list as its lead.
        Json lead = j.value("instructor", Json::object());
        lead["headline"] = "";
        lead["is_primary"] = true;
        j["instructors"] = Json::array({lead});
        Json reviews = Json::array();
        // An unrated course shows no reviews. Otherwise the same two samples appear whatever the
        // count says.
        if (j.value("reviews_count", 0) > 0)
            reviews = Json::array(
                {{{"rating", 5}, {"review", arabic(r) ? "أمثلة واقعية وشرح مرتّب." : "Real examples, clearly laid out."},
                  {"student", {{"id", 3003}, {"name", arabic(r) ? "سلمان" : "Salman"}}}, {"created_at", "2026-11-20T10:00:00Z"}},
                 {{"rating", 4}, {"review", arabic(r) ? "مفيدة لعملي اليومي." : "Useful for my day-to-day work."},
                  {"student", {{"id", 3004}, {"name", arabic(r) ? "هند" : "Hind"}}}, {"created_at", "2026-10-08T10:00:00Z"}}});
        j["reviews"] = reviews;
        return j;
    }

    // Open to visitors: signing in adds the learner's flags but is not required.
    Reply detail(const Request &r) const
    {
        const QString slug = r.path.section(QLatin1Char('/'), -1);
        // The full pages are tried first, because the catalogue lists their slugs too and would
        // answer with the plainer template page.
        const CourseSpec *c = bySlug(slug);
        if (!c) {
            Json listed = catalogueCard(m_server, r, slug);
            if (listed.is_object())
                return Reply::ok(outlined(r, std::move(listed), m_signedIn(r)));
            return Reply::json({{"success", false}, {"message", arabic(r) ? "الدورة غير موجودة." : "Course not found."}}, 404);
        }
        const bool signedIn = m_signedIn(r);
        Json j = card(r, *c, signedIn);
        if (c->withDescription)
            j["description"] = arabic(r)
                ? "<p>دورة عملية تبني مهاراتك خطوة بخطوة، بأمثلة من شركات سعودية وتمارين بعد كل درس.</p>"
                  "<p>ستعمل على <b>دفاتر حقيقية</b> وتحصل على ملفات قابلة للتنزيل.</p>"
                : "<p>A hands-on course that builds your skills step by step, with examples from Saudi firms and an "
                  "exercise after every lesson.</p><p>You will work on <b>real ledgers</b> and keep downloadable "
                  "workbooks.</p>";
        else
            j["description"] = nullptr;
        Json sections = Json::array();
        for (const SectionSpec &s : c->sections) {
            Json lessons = Json::array();
            for (const LessonSpec &l : s.lessons)
                lessons.push_back({{"id", l.id}, {"title", pick(r, l.title)}, {"lesson_type", l.type},
                                   {"duration", l.minutes}, {"is_preview", l.preview}});
            sections.push_back({{"title", pick(r, s.title)}, {"lessons", lessons}});
        }
        j["sections"] = sections;
        Json quizzes = Json::array();
        for (const QuizSpec &q : c->quizzes)
            quizzes.push_back({{"id", q.id}, {"title", pick(r, q.title)}, {"questions_count", q.questions},
                               {"duration_minutes", q.minutes}, {"passing_score", q.pass}, {"is_public", q.isPublic}});
        j["quizzes"] = quizzes;
        Json team = Json::array();
        for (const Person *p : c->team) {
            Json member = instructor(r, *p);
            // The lead's headline stays empty here; the title goes into the separate "instructor"
            // object below.
            member["headline"] = p == c->team.first() ? "" : pick(r, p->title);
            member["is_primary"] = p == c->team.first();
            team.push_back(member);
        }
        j["instructors"] = team;
        const Person &lead = *c->team.first();
        // Replaces the short instructor from the card with a longer one. The rating and the counts
        // are fixed sample figures, the same for both teachers.
        j["instructor"] = instructor(r, lead);
        j["instructor"]["title"] = pick(r, lead.title);
        j["instructor"]["bio"] = pick(r, lead.bio);
        j["instructor"]["rating"] = 4.8;
        j["instructor"]["reviews_count"] = 412;
        j["instructor"]["courses_count"] = 7;
        j["instructor"]["students_count"] = 12840;
        // Other courses lack these keys altogether, so a client has to treat each of them as
        // optional.
        if (c->rich) {
            j["preview_embed_url"] = "https://player.example/embed/preview-101";
            j["outcomes"] = arabic(r) ? Json::array({"تسجيل القيود اليومية بثقة", "إعداد ميزان المراجعة",
                                                     "قراءة القوائم المالية الأربع"})
                                      : Json::array({"Record journal entries with confidence", "Prepare a trial balance",
                                                     "Read the four financial statements"});
            j["requirements"] = arabic(r) ? Json::array({"حاسوب مع برنامج جداول", "لا تلزم خبرة سابقة"})
                                          : Json::array({"A computer with a spreadsheet", "No prior experience needed"});
            j["target_audience"] = arabic(r) ? Json::array({"طلاب المحاسبة", "أصحاب المشاريع الصغيرة"})
                                             : Json::array({"Accounting students", "Small business owners"});
            j["faqs"] = Json::array(
                {{{"question", arabic(r) ? "هل أحصل على شهادة؟" : "Do I get a certificate?"},
                  {"answer", arabic(r) ? "نعم، عند إكمال جميع الدروس والاختبار النهائي." : "Yes, once you finish every lesson and the final exam."}},
                 {{"question", arabic(r) ? "كم مدة الوصول؟" : "How long do I keep access?"},
                  {"answer", arabic(r) ? "وصول مدى الحياة." : "For life."}}});
            // The second review has a null text and the third names no student, so a client cannot
            // count on either.
            j["reviews"] = Json::array(
                {{{"rating", 5}, {"review", arabic(r) ? "شرح واضح جداً وتمارين مفيدة." : "Very clear, and the exercises help."},
                  {"student", {{"id", 3001}, {"name", arabic(r) ? "ريم" : "Reem"}}}, {"created_at", "2026-12-20T10:00:00Z"}},
                 {{"rating", 5}, {"review", nullptr}, {"student", {{"id", 3002}, {"name", arabic(r) ? "فهد" : "Fahad"}}},
                  {"created_at", "2026-11-02T10:00:00Z"}},
                 {{"rating", 3},
                  {"review", arabic(r) ? "جيد، لكن أتمنى أمثلة أكثر." : "Good, though I wanted more examples."},
                  {"created_at", "2026-09-15T10:00:00Z"}}});
            // The result of byId() is used unchecked, so these four ids have to stay in courses().
            // The cards carry the learner's flags under the same sign-in as the page.
            j["related"] = Json::array({card(r, *byId(104), signedIn), card(r, *byId(105), signedIn),
                                        card(r, *byId(106), signedIn), card(r, *byId(102), signedIn)});
            j["membership_plans"] = Json::array(
                {{{"id", 401},
                  {"name", arabic(r) ? "العضوية السنوية" : "Annual membership"},
                  {"slug", "annual"},
                  {"price", money(r, 499)}}});
        }
        return Reply::ok(j);
    }

    Reply enroll(const Request &r)
    {
        if (!m_signedIn(r))
            return unauthenticated();
        // Any course of the catalogue can be joined, not just the six with full pages; the
        // catalogue is searched when there is no full page.
        const qint64 id = idIn(r, 4);
        const CourseSpec *c = byId(id);
        const Json listed = c ? Json() : catalogueCard(m_server, r, QString(), id);
        if (!c && !listed.is_object())
            return refused(404, "Course not found.");
        // The price decides: 102 and 203 are free and pass, while 101 is refused with 422. Paid
        // courses enter m_enrolled through the shop's callback instead.
        if (c ? !c->free : !listed.value("is_free", false))
            return refused(422, arabic(r) ? "هذه الدورة ليست مجانية." : "This course is not free.");
        // Joining twice does no harm, as the set ignores an id it already holds and the answer is
        // the same.
        m_enrolled.insert(id);
        return Reply::json({{"success", true}, {"message", "Enrolled."}, {"data", {{"enrolled", true}}}});
    }

    Reply ask(const Request &r)
    {
        if (!m_signedIn(r))
            return unauthenticated();
        const Json body = r.json();
        // A body that is no object, or whose "body" is not text, is treated as an empty question
        // and refused below, so bad input ends in a 422 and not in an exception.
        const std::string text = body.is_object() && body.value("body", Json()).is_string() ? body["body"].get<std::string>() : "";
        // Measured as a QString because UTF-8 takes two bytes for an Arabic letter: a word of four
        // letters would pass as eight bytes. White space around the text does not count, so "  abc
        // " has length 3 and is refused.
        if (QString::fromStdString(text).trimmed().size() < 5)
            return Reply::json({{"success", false}, {"message", "The given data was invalid."},
                                {"errors", {{"body", {arabic(r) ? "السؤال قصير جداً." : "The question is too short."}}}}},
                               422);
        // The text is kept as it was typed, with its outer white space, and the course id is taken
        // from the path without looking the course up.
        m_questions.push_back({{"course_id", idIn(r, 4)}, {"body", text}});
        return Reply::ok(nullptr);
    }

    // The saved courses as course cards, in the catalogue's order.
    Reply wishlist(const Request &r) const
    {
        if (!m_signedIn(r))
            return unauthenticated();
        Json list = Json::array();
        // Walking the courses instead of the set gives a fixed order, as a QSet has none. The
        // initial wishlist therefore comes out as 102, 103, 105, 106.
        for (const CourseSpec &c : courses())
            if (m_wishlist.contains(c.id))
                list.push_back(card(r, c, true));
        return Reply::ok(list);
    }

    Reply toggleWishlist(const Request &r)
    {
        if (!m_signedIn(r))
            return unauthenticated();
        const qint64 id = idIn(r, 4);
        // Just the courses with full pages can be saved; an id known to the catalogue alone is
        // answered with 404. This keeps the shop's wishlist count equal to the number of cards
        // wishlist() returns.
        if (!byId(id))
            return refused(404, "Course not found.");
        // Read before the set changes: it is the new state, and the client gets it back as the
        // result.
        const bool now = !m_wishlist.contains(id);
        if (now)
            m_wishlist.insert(id);
        else
            m_wishlist.remove(id);
        return Reply::ok({{"wishlisted", now}});
    }

    // The course as the shop's catalogue writes one: both titles, the price it sells at, in halalas.
    Json shopEntry(qint64 id) const
    {
        // Null tells the shop that this is none of the six courses, even when the catalogue lists
        // the id.
        const CourseSpec *c = byId(id);
        if (!c)
            return nullptr;
        const std::string thumb = "course-" + std::to_string(c->id - 101) + ".png";
        const double price = c->discount > 0 ? c->discount : c->price;
        // Both titles are sent because no request is at hand to choose a language. A price of 349
        // riyals becomes 34900 halalas, rounded so that a fraction in the double cannot drop one.
        return {{"id", c->id},
                {"title", {{"ar", c->title.ar}, {"en", c->title.en}}},
                {"slug", c->slug},
                {"thumbnail", pictureUrl(thumb.c_str())},
                {"price", std::llround(price * 100)}};
    }

    // An empty text means there is no objection. Ownership is the sole test; whether the course
    // exists is not looked at here.
    std::string cartRefusal(const Request &r, qint64 id) const
    {
        if (!m_enrolled.contains(id))
            return {};
        return arabic(r) ? "أنت مسجّل في هذه الدورة بالفعل." : "You are already enrolled in this course.";
    }

    // Courses owned from the start that have no full page. The ids have to exist in the catalogue,
    // or myCourses() skips them, and the progress is shown in that list.
    struct ShelfEntry {
        qint64 id;
        int progress;
        bool available;
    };
    static const QList<ShelfEntry> &shelf()
    {
        static const QList<ShelfEntry> list = {{203, 0, true}, {205, 100, true}, {210, 60, false}};
        return list;
    }

    // The enrolled courses: the course pages' first, then the shelf, then
    // whatever was bought or enrolled in during the run.
    Reply myCourses(const Request &r) const
    {
        if (!m_signedIn(r))
            return unauthenticated();
        // "type=course" leaves out the test series; any other value, or none, keeps them.
        const bool coursesOnly = r.query.queryItemValue(QStringLiteral("type")) == QLatin1String("course");
        Json list = Json::array();
        QSet<qint64> listed;
        // Both filters sit here so that the three passes below share them. A card that is dropped
        // is not noted in listed, which records just what was really sent.
        const auto add = [&](Json card) {
            if (!card.is_object() || (coursesOnly && card.value("product_type", std::string()) == "test_series"))
                return;
            listed.insert(card.at("id").get<qint64>());
            list.push_back(std::move(card));
        };
        for (const CourseSpec &c : courses())
            if (m_enrolled.contains(c.id))
                add(card(r, c, true));
        // The shelf's own figures are laid over the catalogue card. "is_available" is sent just
        // when it is false, as for course 210, so its absence means the course is available.
        for (const ShelfEntry &e : shelf()) {
            Json j = catalogueCard(m_server, r, QString(), e.id);
            if (!j.is_object())
                continue;
            j["is_enrolled"] = true;
            j["progress"] = e.progress;
            if (!e.available)
                j["is_available"] = false;
            add(std::move(j));
        }
        // A QSet has no fixed order, so the ids are sorted to keep the answer steady from one
        // request to the next.
        QList<qint64> later(m_enrolled.cbegin(), m_enrolled.cend());
        std::sort(later.begin(), later.end());
        for (qint64 id : std::as_const(later)) {
            // What the first two passes sent is skipped, as is any course with a full page, since
            // the first pass dealt with those even if the filter dropped them. After buying 101
            // and joining 208 the list reads 101, 104, 203, 205, 210, 208.
            if (listed.contains(id) || byId(id))
                continue;
            Json j = catalogueCard(m_server, r, QString(), id);
            if (!j.is_object())
                continue;
            j["is_enrolled"] = true;
            j["progress"] = 0;
            add(std::move(j));
        }
        return Reply::ok(list);
    }

    // Two test series of the catalogue, one under way and one not begun.
    Reply myTestSeries(const Request &r) const
    {
        if (!m_signedIn(r))
            return unauthenticated();
        Json list = Json::array();
        // The figures are fixed and separate from m_enrolled, so enrolling or buying does not
        // change this list. An id the catalogue does not know is left out.
        const auto add = [&](qint64 id, int tests, int attempted, int passed, const Json &best) {
            Json j = catalogueCard(m_server, r, QString(), id);
            if (!j.is_object())
                return;
            j["is_enrolled"] = true;
            j["tests"] = tests;
            j["attempted"] = attempted;
            j["passed"] = passed;
            j["best_score"] = best;
            list.push_back(std::move(j));
        };
        // In the catalogue 230 is "CMA Part 2 Test Series" and 219 "CIA Part 1 Practice Exams".
        // Those ids come from the order of its topics, so they would point elsewhere if topics
        // were inserted before them.
        add(230, 12, 5, 3, 82.5);
        // With nothing attempted there is no best score, so it is null and not 0.
        add(219, 8, 0, 0, nullptr);
        return Reply::ok(list);
    }

    // A plain reference is enough, because the server is the parent and outlives this object.
    AcademyServer &m_server;
    // Asked afresh for each request, so signing in or out takes effect at once.
    SignedIn m_signedIn;
    // Filled from three sides: the constructor, enroll() and the shop's callback after a purchase.
    // It lives in memory alone, so a restart brings back the initial courses.
    QSet<qint64> m_enrolled;
    QSet<qint64> m_wishlist;
    Json m_questions = Json::array();
};

} // namespace

// The result of new is not kept, because the constructor hands the object to the server as its
// child. Call this once per server.
void installDemoCourses(AcademyServer &server, SignedIn signedIn) { new DemoCourses(server, std::move(signedIn)); }

} // namespace kp::academy
