/*
 * Answers the list of learning paths and the single path from a fixed table, building the JSON
 * afresh for each request. A handler goes through the table, pathJson words one row in the
 * request's language, and courses adds a catalogue card for each step. Sign-in is asked per
 * request and only decides whether the cards get enrolment and progress. Nothing is stored here
 * between requests.
 */
#include "demo_academy/demo_paths.h"

#include "demo_academy/demo_catalogue.h"
#include "demo_academy/demo_common.h"

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;

struct Text {
    const char *en;
    const char *ar;
};

// A course of a path and the demo user's progress in it; -1: not enrolled.
struct Step {
    // Null marks the end of a path's steps.
    const char *slug;
    int progress;
};

struct PathSpec {
    // Also numbers the picture: thumbnail gets id - 1, so path 1 shows path-0.png.
    int id;
    const char *slug;
    Text title;
    Text description;
    // Six is the length of the longest path. A seventh step does not compile until this bound is
    // raised.
    Step steps[6];
};

// Fills the unused places of a shorter path. The loop in courses stops at its null slug, so a step
// written after it would not be listed.
constexpr Step kEnd{nullptr, -1};

// As the home tab lists them, with its thumbnails.
const PathSpec kPaths[] = {
    {1,
     "certified-accountant",
     {"Become a certified accountant", "طريقك إلى محاسب معتمد"},
     {"<p>From your first journal entry to SOCPA exam day: six courses in the order the profession "
      "builds on them, with worked cases from Saudi firms.</p>",
      "<p>من أول قيد يومية إلى يوم اختبار زمالة SOCPA: ست دورات بالترتيب الذي تُبنى عليه المهنة، مع "
      "حالات محلولة من منشآت سعودية.</p>"},
     {{"financial-accounting-101", 100},
      {"cost-accounting", 100},
      {"ifrs-essentials", 99},
      {"fixed-assets-and-depreciation", 0},
      {"consolidated-statements", -1},
      {"socpa-exam-preparation", -1}}},
    {2,
     "tax-specialist",
     {"Tax specialist in 90 days", "أخصائي ضرائب في 90 يوماً"},
     {"<p>VAT, zakat, withholding tax and e-invoicing, as the authority's returns ask for them.</p>",
      "<p>ضريبة القيمة المضافة والزكاة وضريبة الاستقطاع والفوترة الإلكترونية، كما تطلبها إقرارات الهيئة.</p>"},
     {{"vat-in-saudi-arabia", 100},
      {"zakat-calculation-for-companies", 99},
      {"withholding-tax-explained", -1},
      {"e-invoicing-with-zatca", 0},
      kEnd,
      kEnd}},
    {3,
     "financial-analyst",
     {"Financial analyst essentials", "أساسيات المحلل المالي"},
     {"<p>Read statements, build a model in Excel and defend a valuation.</p>",
      "<p>اقرأ القوائم المالية، وابنِ نموذجاً في Excel، ودافع عن تقييمك.</p>"},
     {{"excel-for-accountants", -1},
      {"financial-statement-analysis", -1},
      {"financial-modelling", -1},
      {"capital-budgeting-decisions", -1},
      {"valuation-for-beginners", -1},
      kEnd}},
};

std::string pick(const Request &r, Text t)
{
    return arabic(r) ? t.ar : t.en;
}

std::string thumbnail(const AcademyServer &server, int seed)
{
    return (server.origin().toString() + QStringLiteral("/demo/home/path-%1.png").arg(seed)).toStdString();
}

Json courses(const AcademyServer &server, const Request &r, const PathSpec &p, bool signedIn)
{
    Json list = Json::array();
    for (const Step &s : p.steps) {
        if (!s.slug)
            break;
        Json c = catalogueCard(server, r, QString::fromLatin1(s.slug));
        // A null card drops the step without an error, and courses_count falls with it.
        if (c.is_null())
            continue;
        if (signedIn) {
            // 0 means enrolled but not begun and still sends a progress; -1 sends is_enrolled as
            // false and sets no progress.
            c["is_enrolled"] = s.progress >= 0;
            if (s.progress >= 0)
                c["progress"] = s.progress;
        }
        list.push_back(c);
    }
    return list;
}

Json pathJson(const AcademyServer &server, const Request &r, const PathSpec &p, bool signedIn)
{
    const Json list = courses(server, r, p, signedIn);
    // The count comes from the cards built, not from the table: path 2 has four steps and says 4,
    // or 3 if one has no card.
    return Json{{"id", p.id},
                {"title", pick(r, p.title)},
                {"slug", p.slug},
                {"description", pick(r, p.description)},
                {"thumbnail", thumbnail(server, p.id - 1)},
                {"courses_count", list.size()},
                {"courses", list}};
}

} // namespace

void installDemoPaths(AcademyServer &server, std::function<bool(const Request &)> signedIn)
{
    // The server is captured by reference and must outlive its handlers; signedIn is copied into
    // each of them.
    server.on("GET", QStringLiteral("/api/v1/learning-paths"), [&server, signedIn](const Request &r) {
        Json items = Json::array();
        for (const PathSpec &p : kPaths)
            items.push_back(pathJson(server, r, p, signedIn(r)));
        const int total = int(items.size());
        return Reply::ok(
            Json{{"data", items},
                 {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 10}, {"total", total}}}});
    });
    server.on("GET", QStringLiteral("/api/v1/learning-paths/*"), [&server, signedIn](const Request &r) {
        // The last segment is the slug: "/api/v1/learning-paths/tax-specialist" gives
        // "tax-specialist".
        const std::string slug = r.path.section(QLatin1Char('/'), -1).toStdString();
        for (const PathSpec &p : kPaths)
            if (slug == p.slug)
                return Reply::ok(pathJson(server, r, p, signedIn(r)));
        return demo::refused(404, arabic(r) ? "المسار غير موجود." : "Learning path not found.");
    });
}

} // namespace kp::academy
