/*
 * Answers a paged list of instructors and a single profile from a fixed table, while their courses
 * come from the catalogue at request time. Both routes build on card(), which picks the language
 * and counts the courses; the profile then adds the biography, the website and a short course
 * list. Nothing is changed between requests, so the handlers share only the constant table and the
 * server reference.
 */
#include "demo_academy/demo_instructors.h"

#include "demo_academy/demo_catalogue.h"
#include "demo_academy/demo_common.h"

#include <algorithm>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;

// Small enough that the four people below fill two pages.
constexpr int kPageSize = 2;

// Plain pointers to string literals, which live as long as the program, so copying a Text is cheap
// and nothing needs freeing.
struct Text {
    const char *en;
    const char *ar;
};

// The avatar is a number that goes into the image file name, not an address. The student and
// review figures are fixed here, unlike the course count, which card() asks the catalogue for.
struct Person {
    qint64 id;
    Text name;
    Text title;
    Text bio;
    const char *website;
    int avatar;
    int students;
    double rating;
    int reviews;
};

// As the catalogue's courses name them; the home tab links the same ids.
const Person kPeople[] = {
    {9,
     {"Nora Al-Harbi", "نورة الحربي"},
     {"CPA, financial reporting lead", "محاسبة قانونية معتمدة، قائدة التقارير المالية"},
     {"Nora spent twelve years closing the books of listed companies in Riyadh and Dubai. She teaches financial "
      "accounting and IFRS from real ledgers, one entry at a time.",
      "أمضت نورة اثني عشر عاماً في إقفال دفاتر شركات مدرجة في الرياض ودبي. تدرّس المحاسبة المالية والمعايير "
      "الدولية IFRS من دفاتر حقيقية، قيداً بعد قيد."},
     "https://nora-alharbi.example.com",
     1,
     18400,
     4.8,
     412},
    {12,
     {"Khalid Al-Mutairi", "خالد المطيري"},
     {"Tax advisor, VAT and zakat", "مستشار ضريبي في القيمة المضافة والزكاة"},
     {"Khalid advises small and mid-sized firms on VAT, zakat and e-invoicing. His courses walk through returns "
      "exactly as the authority's portal shows them.",
      "يقدّم خالد الاستشارات للمنشآت الصغيرة والمتوسطة في ضريبة القيمة المضافة والزكاة والفوترة الإلكترونية. "
      "تشرح دوراته الإقرارات كما تظهر في بوابة الهيئة تماماً."},
     "https://khalid-tax.example.com",
     2,
     9600,
     4.6,
     238},
    {14,
     {"Reem Al-Qahtani", "ريم القحطاني"},
     {"Internal audit manager, CIA", "مديرة مراجعة داخلية، CIA"},
     {"Reem leads the internal audit of a retail group. She teaches risk-based planning, sampling and controls "
      "that auditors can test.",
      "تقود ريم المراجعة الداخلية في مجموعة تجزئة. تدرّس التخطيط على أساس المخاطر والعينات والضوابط القابلة "
      "للاختبار."},
     "https://reem-audit.example.com",
     1,
     5200,
     4.7,
     131},
    {17,
     {"Faisal Al-Dosari", "فيصل الدوسري"},
     {"Financial analyst, CFA", "محلل مالي، CFA"},
     {"Faisal builds valuation models for an investment house. He teaches Excel, financial modelling and the "
      "analysis of statements for decisions.",
      "يبني فيصل نماذج التقييم لدى شركة استثمارية. يدرّس Excel والنمذجة المالية وتحليل القوائم لاتخاذ القرار."},
     "https://faisal-dosari.example.com",
     2,
     7300,
     4.5,
     176},
};

std::string pick(const Request &r, Text t)
{
    return arabic(r) ? t.ar : t.en;
}

// arg() applies to the path literal alone, before the two are joined, so percent signs in the
// origin are left as they are. The origin is read on each request.
std::string avatar(const AcademyServer &server, int seed)
{
    return (server.origin().toString() + QStringLiteral("/demo/images/avatar-%1.png").arg(seed)).toStdString();
}

// The catalogue's courses of that instructor, the most popular first.
Json coursesOf(const AcademyServer &server, const Request &r, qint64 id)
{
    // Profile relies on this popularity order when it keeps only the front of the list.
    return catalogueCards(server, r, QStringLiteral("instructor=%1&sort=popular&per_page=50").arg(id));
}

// Shared by both routes, so a key added here appears in the list and in the profile. Each call
// queries the catalogue once for the count.
Json card(const AcademyServer &server, const Request &r, const Person &p)
{
    return Json{{"id", p.id},
                {"name", pick(r, p.name)},
                {"avatar", avatar(server, p.avatar)},
                {"title", pick(r, p.title)},
                {"courses_count", coursesOf(server, r, p.id).size()},
                {"students_count", p.students},
                {"rating", p.rating},
                {"reviews_count", p.reviews}};
}

Reply list(const AcademyServer &server, const Request &r)
{
    bool ok = false;
    // A missing or non-numeric page leaves ok false and, like 0 or a negative number, falls back
    // to page 1.
    int page = r.query.queryItemValue(QStringLiteral("page")).toInt(&ok);
    if (!ok || page < 1)
        page = 1;
    const int total = int(std::size(kPeople));
    // Rounds up: 4 people at 2 a page give (4 + 1) / 2 = 2 pages, and a fifth person would give 3.
    const int last = (total + kPageSize - 1) / kPageSize;
    Json items = Json::array();
    // Page 2 covers indexes 2 and 3. Page 3 would start at 4, so the loop does not run and the
    // reply has empty data with current_page still 3.
    for (int i = (page - 1) * kPageSize; i < std::min(total, page * kPageSize); ++i)
        items.push_back(card(server, r, kPeople[i]));
    return Reply::ok(
        Json{{"data", items},
             {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", kPageSize}, {"total", total}}}});
}

Reply profile(const AcademyServer &server, const Request &r)
{
    const long long id = demo::idAt(r, -1);
    const auto *p = std::find_if(std::begin(kPeople), std::end(kPeople), [id](const Person &p) { return p.id == id; });
    // The end pointer refers to no person, so this test has to come before p is used.
    if (p == std::end(kPeople))
        return demo::refused(404, arabic(r) ? "المدرّب غير موجود." : "Instructor not found.");
    Json whole = card(server, r, *p);
    whole["bio"] = pick(r, p->bio);
    whole["website"] = p->website;
    // The six most popular: the count above stays the server's whole count.
    Json courses = coursesOf(server, r, p->id);
    // With 8 courses, indexes 6 and 7 go. The size test matters, because begin() + 6 would lie
    // past the end of a shorter array.
    if (courses.size() > 6)
        courses.erase(courses.begin() + 6, courses.end());
    whole["courses"] = courses;
    return Reply::ok(whole);
}

} // namespace

// The handlers keep a reference to the server, not a copy, so it must still exist whenever they
// run.
void installDemoInstructors(AcademyServer &server)
{
    server.on("GET", QStringLiteral("/api/v1/instructors"), [&server](const Request &r) { return list(server, r); });
    server.on("GET", QStringLiteral("/api/v1/instructors/*"),
              [&server](const Request &r) { return profile(server, r); });
}

} // namespace kp::academy
