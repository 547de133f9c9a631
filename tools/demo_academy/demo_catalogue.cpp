/*
 * Answers the course list and the category list from a table held in memory. A request is matched
 * against each entry, the survivors are sorted and cut to one page, and card() turns that page
 * into JSON in the request's language. The table joins six written-out courses with 36 generated
 * from a list of topics, whose ids and figures follow from the topic's position. Other demo pages
 * reach the same code through the functions after the anonymous namespace. The table never changes
 * once built, so requests share no mutable state.
 */
#include "demo_academy/demo_catalogue.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;

struct Both {
    const char *en;
    const char *ar;
};

// A missing or empty header counts as Arabic, since just a value that begins with "en" ("en",
// "en-US") selects English.
bool arabic(const Request &r)
{
    return !r.header("Accept-Language").startsWith("en");
}
std::string pick(const Request &r, const Both &t)
{
    return arabic(r) ? t.ar : t.en;
}

struct CategorySpec {
    const char *slug;
    Both name;
};

// The position in this list is a key: Entry::category indexes it, and categoryJson() derives the
// category's id and picture from it. Inserting a row in the middle would move courses to other
// categories, so new ones belong at the end.
const QList<CategorySpec> &categories()
{
    static const QList<CategorySpec> list = {
        {"accounting", {"Accounting", "المحاسبة"}},
        {"tax", {"Tax", "الضرائب"}},
        {"audit", {"Audit", "المراجعة"}},
        {"finance", {"Corporate finance", "التمويل"}},
        {"tools", {"Tools", "أدوات"}},
        {"certifications", {"Certifications", "الشهادات المهنية"}},
    };
    return list;
}

struct Teacher {
    qint64 id;
    Both name;
    int picture;
};

// Entry::teacher is an index into this array, while the "instructor" filter compares the id. The
// generated courses take n % 4, so that divisor has to match the number of rows.
const Teacher kTeachers[] = {{9, {"Nora Al-Harbi", "نورة الحربي"}, 1},
                             {12, {"Khalid Al-Mutairi", "خالد المطيري"}, 2},
                             {14, {"Reem Al-Qahtani", "ريم القحطاني"}, 1},
                             {17, {"Faisal Al-Dosari", "فيصل الدوسري"}, 2}};

// Rows are written by position, both in the table and in the append() call for the topics, so a
// new or moved field means changing each of them.
struct Entry {
    qint64 id;
    std::string slug;
    Both title;
    int category; // into categories()
    const char *level;
    double price;
    double discount; // 0: none
    bool testSeries;
    bool featured;
    double rating;
    int reviews;
    int enrollments;
    int minutes;
    int lessons;
    int teacher;
};

// The two arrays run in parallel: the key at an index is what the "level" filter compares, and the
// name at the same index is what a card shows.
const char *const kLevels[] = {"beginner", "intermediate", "advanced"};
const Both kLevelNames[] = {{"Beginner", "مبتدئ"}, {"Intermediate", "متوسط"}, {"Advanced", "متقدم"}};

// The six courses with full pages first (their slugs open them; minutes and
// lessons as those pages count them), then the rest of the catalogue.
const QList<Entry> &entries()
{
    // Built once, on the first call. coursePage() keeps pointers into this list while it sorts,
    // which holds because the list is const and lives as long as the program.
    static const QList<Entry> list = [] {
        QList<Entry> out = {
            {101,
             "financial-accounting-101",
             {"Financial Accounting 101", "المحاسبة المالية ١٠١"},
             0,
             "beginner",
             499,
             349,
             false,
             true,
             4.6,
             128,
             2340,
             545,
             8,
             0},
            {102,
             "excel-for-accountants",
             {"Excel for Accountants", "إكسل للمحاسبين"},
             4,
             "beginner",
             0,
             0,
             false,
             false,
             4.8,
             56,
             5120,
             190,
             4,
             1},
            {103,
             "cma-part-1-test-series",
             {"CMA Part 1 Test Series", "سلسلة اختبارات CMA الجزء الأول"},
             5,
             "advanced",
             299,
             0,
             true,
             false,
             4.4,
             31,
             870,
             0,
             0,
             0},
            {104,
             "cost-accounting",
             {"Cost Accounting", "محاسبة التكاليف"},
             0,
             "intermediate",
             399,
             0,
             false,
             false,
             4.5,
             74,
             1610,
             155,
             10,
             0},
            {105,
             "vat-in-saudi-arabia",
             {"VAT in Saudi Arabia", "ضريبة القيمة المضافة في السعودية"},
             1,
             "intermediate",
             249,
             0,
             false,
             false,
             4.7,
             42,
             980,
             240,
             2,
             1},
            {106,
             "ifrs-essentials",
             {"IFRS Essentials", "أساسيات المعايير الدولية IFRS"},
             0,
             "advanced",
             599,
             599,
             false,
             false,
             0,
             0,
             0,
             300,
             2,
             0},
        };
        static const Both topics[] = {
            {"Zakat Calculation for Companies", "حساب الزكاة للشركات"},
            {"Internal Audit Fundamentals", "أساسيات المراجعة الداخلية"},
            {"Budgeting and Forecasting", "الموازنات والتنبؤ المالي"},
            {"Payroll Accounting", "محاسبة الرواتب والأجور"},
            {"Financial Statement Analysis", "تحليل القوائم المالية"},
            {"Power BI for Finance Teams", "Power BI لفرق المالية"},
            {"SOCPA Exam Preparation", "التحضير لاختبار زمالة SOCPA"},
            {"Accounts Payable in Practice", "الحسابات الدائنة عمليًا"},
            {"E-Invoicing with ZATCA", "الفوترة الإلكترونية مع هيئة الزكاة"},
            {"Fixed Assets and Depreciation", "الأصول الثابتة والإهلاك"},
            {"Risk-Based Audit Planning", "تخطيط المراجعة على أساس المخاطر"},
            {"Working Capital Management", "إدارة رأس المال العامل"},
            {"Bookkeeping for Small Shops", "مسك الدفاتر للمتاجر الصغيرة"},
            {"Withholding Tax Explained", "ضريبة الاستقطاع بالتفصيل"},
            {"Inventory Costing Methods", "طرق تقييم المخزون"},
            {"Consolidated Statements", "القوائم المالية الموحدة"},
            {"Bank Reconciliation Workshop", "ورشة التسويات البنكية"},
            {"Excel Dashboards", "لوحات المعلومات في إكسل"},
            {"CIA Part 1 Practice Exams", "اختبارات تدريبية CIA الجزء الأول"},
            {"Revenue Recognition (IFRS 15)", "الاعتراف بالإيراد (IFRS 15)"},
            {"Leases under IFRS 16", "عقود الإيجار وفق IFRS 16"},
            {"Capital Budgeting Decisions", "قرارات الموازنة الرأسمالية"},
            {"Forensic Accounting Basics", "أساسيات المحاسبة الجنائية"},
            {"Month-End Close Checklist", "قائمة إقفال نهاية الشهر"},
            {"Transfer Pricing Essentials", "أساسيات أسعار التحويل"},
            {"Cash Flow Statements", "قائمة التدفقات النقدية"},
            {"Audit Sampling", "العينات الإحصائية في المراجعة"},
            {"Valuation for Beginners", "التقييم للمبتدئين"},
            {"QuickBooks Step by Step", "كويك بوكس خطوة بخطوة"},
            {"CMA Part 2 Test Series", "سلسلة اختبارات CMA الجزء الثاني"},
            {"Government Accounting", "المحاسبة الحكومية"},
            {"Excise Tax in the Gulf", "الضريبة الانتقائية في الخليج"},
            {"Internal Controls Design", "تصميم الرقابة الداخلية"},
            {"Financial Modelling", "النمذجة المالية"},
            {"Accounting Ethics", "أخلاقيات مهنة المحاسبة"},
            {"Islamic Finance Contracts", "عقود التمويل الإسلامي"},
        };
        // One category index per topic, in the order of the topics above. A topic added without
        // its number here would read past the end.
        static const int topicCategory[] = {1, 2, 3, 0, 3, 4, 5, 0, 1, 0, 2, 3, 0, 1, 0, 0, 0, 4,
                                            5, 0, 0, 3, 2, 0, 1, 0, 2, 3, 4, 5, 0, 1, 2, 3, 0, 3};
        // Since n sets the id and the figures below, reordering topics changes the ids other demo
        // files refer to by number, such as 203, 219 or 230. New topics belong at the end.
        int n = 0;
        for (const Both &t : topics) {
            const qint64 id = 201 + n;
            std::string slug;
            // Runs of other characters become a single dash, and a dash left at the end is removed
            // below: "Revenue Recognition (IFRS 15)" gives "revenue-recognition-ifrs-15". The
            // character is unsigned because std::isalnum is undefined for negative values.
            for (const unsigned char ch : std::string(t.en)) {
                if (std::isalnum(ch))
                    slug += char(std::tolower(ch));
                else if (!slug.empty() && slug.back() != '-')
                    slug += '-';
            }
            while (!slug.empty() && slug.back() == '-')
                slug.pop_back();
            const bool free = n % 5 == 2;
            const bool series = std::string(t.en).find("Test Series") != std::string::npos
                                || std::string(t.en).find("Practice Exams") != std::string::npos;
            const double price = free ? 0 : 149 + (n * 37) % 450;
            // For n = 1, "Internal Audit Fundamentals", this gives id 202, level intermediate,
            // price 149 + 37 = 186, discount floor(130.2) = 130, rating 3.1 + 0.7 = 3.8, 5 + 13 =
            // 18 reviews, 107 minutes and 7 lessons. Rating and review count are both 0 when n % 9
            // is 8, so an unrated course has no reviews, and a test series has neither minutes nor
            // lessons.
            out.append({id, slug, t, topicCategory[n], kLevels[n % 3], price,
                        !free && n % 4 == 1 ? std::floor(price * 0.7) : 0, series, n % 6 == 0,
                        n % 9 == 8 ? 0 : 3.1 + (n * 7 % 19) / 10.0, n % 9 == 8 ? 0 : 5 + n * 13 % 160,
                        60 + n * 211 % 4000, series ? 0 : 90 + n * 17 % 400, series ? 0 : 6 + n % 12, n % 4});
            ++n;
        }
        return out;
    }();
    return list;
}

// What the learner pays, and what both price sorts compare. A discount equal to the price counts
// too, as for course 106 with 599 in both fields.
double currentPrice(const Entry &e)
{
    return e.discount > 0 ? e.discount : e.price;
}

// The text is rounded to whole riyals while "amount" keeps the number as given: 349 reads "SAR
// 349" in English.
Json money(const Request &r, double amount)
{
    const QString n = QString::number(amount, 'f', 0);
    const QString formatted = arabic(r) ? n + QStringLiteral(" ر.س") : QStringLiteral("SAR ") + n;
    return {{"amount", amount}, {"currency", "SAR"}, {"formatted", formatted.toStdString()}};
}

std::string image(const AcademyServer &server, const std::string &name)
{
    return (server.origin().toString() + QStringLiteral("/demo/images/")).toStdString() + name;
}

Json card(const AcademyServer &server, const Request &r, const Entry &e)
{
    const Teacher &t = kTeachers[e.teacher];
    const CategorySpec &c = categories().at(e.category);
    // The search has no bound, so an entry's level must be one of the texts in kLevels. The index
    // found picks the translated name.
    int level = 0;
    while (std::string(kLevels[level]) != e.level)
        ++level;
    Json j = {{"id", e.id},
              {"title", pick(r, e.title)},
              {"slug", e.slug},
              {"thumbnail", image(server, "course-" + std::to_string(e.id % 97) + ".png")},
              {"level", pick(r, kLevelNames[level])},
              {"language", arabic(r) ? "العربية" : "Arabic"},
              {"product_type", e.testSeries ? "test_series" : "course"},
              {"is_free", e.price == 0},
              {"price", money(r, e.price)},
              {"current_price", money(r, currentPrice(e))},
              {"average_rating", e.rating},
              {"reviews_count", e.reviews},
              {"total_enrollments", e.enrollments},
              {"total_duration", e.minutes},
              {"total_lessons", e.lessons},
              {"is_featured", e.featured},
              {"instructor",
               {{"id", t.id},
                {"name", pick(r, t.name)},
                {"avatar", image(server, "avatar-" + std::to_string(t.picture) + ".png")}}},
              {"category", {{"name", pick(r, c.name)}, {"slug", c.slug}}},
              {"co_instructor_count", 0}};
    // Sent when it really lowers the price, so course 106 (599 against 599) gets no
    // "discount_price" although its current price is computed from the discount.
    if (e.discount > 0 && e.discount < e.price)
        j["discount_price"] = money(r, e.discount);
    return j;
}

// Filters combine with "and", and an absent or empty one lets the entry through. Values are fully
// decoded first, so a percent-encoded Arabic search compares as plain text.
bool matches(const Request &r, const Entry &e)
{
    const auto value = [&r](const char *key) { return r.query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); };
    if (const QString c = value("category"); !c.isEmpty() && c != QLatin1String(categories().at(e.category).slug))
        return false;
    // The conditional picks which test rejects: "free" drops courses with a price, "paid" drops
    // those without, and another value rejects nothing.
    if (const QString p = value("price");
        p == QLatin1String("free") ? e.price != 0 : p == QLatin1String("paid") && e.price == 0)
        return false;
    if (const QString t = value("type"); !t.isEmpty() && t != QLatin1String(e.testSeries ? "test_series" : "course"))
        return false;
    if (const QString l = value("level"); !l.isEmpty() && l != QLatin1String(e.level))
        return false;
    // Text that is not a number reads as 0, which is no teacher's id, so such a filter leaves an
    // empty list.
    if (const QString t = value("instructor"); !t.isEmpty() && t.toLongLong() != kTeachers[e.teacher].id)
        return false;
    // A minimum: "4.5" keeps course 104 at exactly 4.5. Unreadable text reads as 0 and keeps
    // everything.
    if (const QString m = value("rating"); !m.isEmpty() && e.rating < m.toDouble())
        return false;
    if (value("featured") == QLatin1String("1") && !e.featured)
        return false;
    // Both titles are searched whatever the request's language, so an English word finds its
    // course on an Arabic page too.
    if (const QString q = value("q").trimmed(); !q.isEmpty()) {
        const bool found = QString::fromUtf8(e.title.en).contains(q, Qt::CaseInsensitive)
                           || QString::fromUtf8(e.title.ar).contains(q, Qt::CaseInsensitive);
        if (!found)
            return false;
    }
    return true;
}

Json coursePage(const AcademyServer &server, const Request &r)
{
    QList<const Entry *> found;
    for (const Entry &e : entries())
        if (matches(r, e))
            found << &e;
    const QString sort = r.query.queryItemValue(QStringLiteral("sort"));
    // A stable sort keeps ties in table order, so equal courses do not move between one page and
    // the next.
    const auto by = [&found](auto less) { std::stable_sort(found.begin(), found.end(), less); };
    if (sort == QLatin1String("popular"))
        by([](const Entry *a, const Entry *b) { return a->enrollments > b->enrollments; });
    else if (sort == QLatin1String("rating"))
        by([](const Entry *a, const Entry *b) { return a->rating > b->rating; });
    else if (sort == QLatin1String("price_low"))
        by([](const Entry *a, const Entry *b) { return currentPrice(*a) < currentPrice(*b); });
    else if (sort == QLatin1String("price_high"))
        by([](const Entry *a, const Entry *b) { return currentPrice(*a) > currentPrice(*b); });
    else
        by([](const Entry *a, const Entry *b) { return a->id > b->id; });
    // A missing "per_page" reads as 0 and is raised to 1, so a caller that wants more than one
    // card has to give a size. Sizes above 50 are cut to 50.
    const int perPage = std::clamp(r.query.queryItemValue(QStringLiteral("per_page")).toInt(), 1, 50);
    const int total = int(found.size());
    // Rounds up: 42 courses at 12 a page give (42 + 11) / 12 = 4 pages. The minimum of 1 keeps the
    // clamp below valid when nothing matched. Page 9 then becomes page 4, which runs from index 36
    // to 41 and holds six cards.
    const int last = std::max(1, (total + perPage - 1) / perPage);
    const int page = std::clamp(r.query.queryItemValue(QStringLiteral("page")).toInt(), 1, last);
    Json items = Json::array();
    for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i)
        items.push_back(card(server, r, *found.at(i)));
    return {{"data", items},
            {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", perPage}, {"total", total}}}};
}

Reply courses(const AcademyServer &server, const Request &r) { return Reply::ok(coursePage(server, r)); }

Json categoryJson(const AcademyServer &server, const Request &r)
{
    Json list = Json::array();
    int seed = 0;
    for (const CategorySpec &c : categories()) {
        const int index = seed++;
        // Counts over the whole catalogue, regardless of the request's filters. Tools, at index 4,
        // gets id 5 and a count of 4: course 102 and three generated ones.
        const auto count =
            std::count_if(entries().begin(), entries().end(), [index](const Entry &e) { return e.category == index; });
        list.push_back({{"id", index + 1},
                        {"name", pick(r, c.name)},
                        {"slug", c.slug},
                        {"image", image(server, "course-" + std::to_string(index) + ".png")},
                        {"courses_count", count}});
    }
    return list;
}

Reply categoryList(const AcademyServer &server, const Request &r) { return Reply::ok(categoryJson(server, r)); }

} // namespace

Json catalogueCards(const AcademyServer &server, const Request &request, const QString &query)
{
    // The copy keeps the headers, and with them the language, while the caller's query replaces
    // the one the visitor sent.
    Request r = request;
    r.query = QUrlQuery(query);
    return coursePage(server, r)["data"];
}

Json catalogueCard(const AcademyServer &server, const Request &request, const QString &slug, qint64 id)
{
    // Either key is enough, and the first entry that fits wins. The default id 0 fits no entry, as
    // ids start at 101, and an empty slug is skipped so that the id alone decides.
    for (const Entry &e : entries())
        if (e.id == id || (!slug.isEmpty() && QString::fromStdString(e.slug) == slug))
            return card(server, request, e);
    return nullptr;
}

Json catalogueCategories(const AcademyServer &server, const Request &request)
{
    return categoryJson(server, request);
}

// The handlers hold the server by reference, so it has to outlive them.
void installDemoCatalogue(AcademyServer &server)
{
    server.on("GET", QStringLiteral("/api/v1/courses"), [&server](const Request &r) { return courses(server, r); });
    server.on("GET", QStringLiteral("/api/v1/categories"),
              [&server](const Request &r) { return categoryList(server, r); });
}

} // namespace kp::academy
