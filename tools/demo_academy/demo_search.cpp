/*
 * Suggests courses, instructors and categories for a typed text. The table of courses below links
 * each course to a category and an instructor, and these two are found by walking it; the course
 * cards come from the catalogue, asked with the same text. Names are matched in both languages but
 * sent in the request's one.
 */
#include "demo_academy/demo_search.h"
#include "demo_academy/demo_catalogue.h"

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;

struct Both {
    const char *en;
    const char *ar;
};

// Arabic unless the header starts with "en", so a request without the header gets Arabic.
bool arabic(const Request &r) { return !r.header("Accept-Language").startsWith("en"); }
QString pick(const Request &r, const Both &t) { return QString::fromUtf8(arabic(r) ? t.ar : t.en); }

// `picture` is the number in the avatar's file name: 1 gives avatar-1.png.
struct PersonSpec {
    qint64 id;
    Both name;
    Both title; // found by it too
    int picture;
};
// Courses point at these objects and the search compares the pointers, so each person must exist
// once.
const PersonSpec kNora{9, {"Nora Al-Harbi", "نورة الحربي"}, {"CPA, financial reporting", "محاسبة قانونية، التقارير المالية"}, 1};
const PersonSpec kKhalid{12, {"Khalid Al-Mutairi", "خالد المطيري"}, {"Tax consultant", "مستشار ضريبي"}, 2};

struct CategorySpec {
    const char *slug;
    Both name;
    // Written by hand and sent as it is, so it must follow the table of courses: Accounting has 3,
    // for 101, 104 and 106.
    int courses;
};
const CategorySpec kAccounting{"accounting", {"Accounting", "المحاسبة"}, 3};
const CategorySpec kTax{"tax", {"Tax", "الضرائب"}, 1};
const CategorySpec kTools{"tools", {"Tools", "أدوات"}, 1};
const CategorySpec kCertifications{"certifications", {"Certifications", "الشهادات المهنية"}, 1};

// The course pages' own ids and slugs, so a result opens its real page.
struct CourseSpec {
    qint64 id;
    const char *slug;
    Both title;
    const CategorySpec *category;
    const PersonSpec *instructor;
    double price;
    double discount;
    bool free;
    double rating;
    int reviews;
    int enrollments;
};
const QList<CourseSpec> &courses()
{
    // Built at the first call and kept for the program's life, so the reference stays valid.
    static const QList<CourseSpec> list = {
        {101, "financial-accounting-101", {"Financial Accounting 101", "المحاسبة المالية ١٠١"}, &kAccounting, &kNora, 499,
         349, false, 4.6, 128, 2340},
        {102, "excel-for-accountants", {"Excel for Accountants", "إكسل للمحاسبين"}, &kTools, &kKhalid, 0, 0, true, 4.8, 56, 5120},
        {103, "cma-part-1-test-series", {"CMA Part 1 Test Series", "سلسلة اختبارات CMA الجزء الأول"}, &kCertifications,
         &kNora, 299, 0, false, 4.4, 31, 870},
        {104, "cost-accounting", {"Cost Accounting", "محاسبة التكاليف"}, &kAccounting, &kNora, 399, 0, false, 4.5, 74, 1610},
        {105, "vat-in-saudi-arabia", {"VAT in Saudi Arabia", "ضريبة القيمة المضافة في السعودية"}, &kTax, &kKhalid, 249, 0,
         false, 4.7, 42, 980},
        {106, "ifrs-essentials", {"IFRS Essentials", "أساسيات المعايير الدولية IFRS"}, &kAccounting, &kNora, 599, 599,
         false, 0, 0, 0},
    };
    return list;
}

// A match in either language, so a mixed query still finds its course.
bool matches(const Both &text, const QString &q)
{
    return QString::fromUtf8(text.en).contains(q, Qt::CaseInsensitive)
           || QString::fromUtf8(text.ar).contains(q, Qt::CaseInsensitive);
}

// Holds the server by reference and must not outlive it.
class DemoSearch {
public:
    explicit DemoSearch(AcademyServer &server) : m_server(server) {}

    Reply search(const Request &r) const
    {
        const QString q = r.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded).trimmed();
        Json found = {{"courses", Json::array()}, {"instructors", Json::array()}, {"categories", Json::array()}};
        // Needed before the matching: every string contains the empty one, so a blank query would
        // suggest everything.
        if (q.isEmpty())
            return Reply::ok(found);
        QList<const CategorySpec *> categories;
        QList<const PersonSpec *> people;
        // People and categories are reached through their courses, so one without a course is not
        // suggested. The checks on `contains` prevent repeats: "nora" matches through four courses
        // but lists her once, at the place of the first.
        for (const CourseSpec &c : courses()) {
            const bool byCategory = matches(c.category->name, q);
            const bool byPerson = matches(c.instructor->name, q) || matches(c.instructor->title, q);
            if (byCategory && !categories.contains(c.category))
                categories.append(c.category);
            if (byPerson && !people.contains(c.instructor))
                people.append(c.instructor);
        }
        // The courses are those the catalogue lists once the text is submitted.
        QUrlQuery asked;
        // The text was decoded above and is encoded again here, so that an "&" or Arabic letters
        // in it survive as part of the value.
        asked.addQueryItem(QStringLiteral("q"), q);
        asked.addQueryItem(QStringLiteral("per_page"), QStringLiteral("100"));
        found["courses"] = catalogueCards(m_server, r, asked.toString(QUrl::FullyEncoded));
        for (const PersonSpec *p : people)
            found["instructors"].push_back(person(r, *p));
        for (const CategorySpec *c : categories)
            found["categories"].push_back({{"name", pick(r, c->name).toStdString()},
                                           {"slug", c->slug},
                                           {"image", nullptr},
                                           {"courses_count", c->courses}});
        return Reply::ok(found);
    }

private:
    std::string picture(const std::string &name) const
    {
        // A full address on this server's origin, so the client can load the picture without
        // knowing the host.
        return (m_server.origin().toString() + QStringLiteral("/demo/images/")).toStdString() + name;
    }
    Json person(const Request &r, const PersonSpec &p) const
    {
        return {{"id", p.id},
                {"name", pick(r, p.name).toStdString()},
                {"avatar", picture("avatar-" + std::to_string(p.picture) + ".png")}};
    }
    AcademyServer &m_server;
};

} // namespace

void installDemoSearch(AcademyServer &server)
{
    // The handler shares ownership, which keeps the object alive as long as the route. A
    // std::function needs a copyable closure, so a unique_ptr would not do.
    auto demo = std::make_shared<DemoSearch>(server);
    server.on("GET", QStringLiteral("/api/v1/search"), [demo](const Request &r) { return demo->search(r); });
}

} // namespace kp::academy
