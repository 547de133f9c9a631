/*
 * Keeps a list of the instructor's courses with their review and publishing state, and answers the
 * dashboard from it: the list, a summary, reviews, readiness, submitting and publishing. The first
 * courses are written out in the constructor, while reviews and readiness come from fixtures. Each
 * route passes through one guard that checks the account before the answer is built. Submitting
 * and publishing change this list alone, not the course builder's own data. Installing returns a
 * function that adds a course to the same list, and it shares ownership of the dashboard with the
 * routes.
 */
#include "demo_academy/demo_instructor_dashboard.h"
#include "demo_academy/demo_common.h"

#include <QDateTime>
#include <QDir>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;

// Holds bare pointers and owns no text. What they point to must last as long as the value: string
// literals do, and add() keeps its own strings for this.
struct Both {
    const char *en;
    const char *ar;
};

// A time given in days from now, negative for the past, so the demo's dates stay fresh on each
// run: -0.05 days is -4320 seconds, 72 minutes ago.
std::string at(double days)
{
    const QDateTime when = QDateTime::currentDateTimeUtc().addSecs(qint64(days * 86400));
    // Whole-number division drops the seconds: 125 / 60 * 60 is 120. Answers within the same
    // minute then mostly carry the same time.
    return QDateTime::fromSecsSinceEpoch(when.toSecsSinceEpoch() / 60 * 60, Qt::UTC)
        .toString(Qt::ISODate)
        .toStdString();
}

// Built from the host the client itself asked for, so picture links work under whichever name or
// address it used to get here.
std::string originOf(const Request &request)
{
    return "http://" + request.header("Host").toStdString();
}

// The English locale is used for both languages, so the digits and separators are the same and
// only the currency text changes: 48250.5 gives "SAR 48,250.50". The bare amount goes along for
// clients that calculate.
Json money(double amount, bool ar)
{
    const QString n = QLocale(QLocale::English).toString(amount, 'f', 2);
    const QString formatted = ar ? n + QStringLiteral(" ر.س") : QStringLiteral("SAR ") + n;
    return {{"amount", amount}, {"currency", "SAR"}, {"formatted", formatted.toStdString()}};
}

// One of the instructor's courses as the academy keeps it.
struct Course {
    long long id;
    Both title;
    const char *slug;
    int picture; // the demo's drawn cover
    // One of "draft", "pending", "approved" and "rejected". submit() moves the first and the last
    // to "pending"; nothing here moves a course on from there.
    std::string status;
    bool published;
    bool primary;
    bool canEdit;
    // publish() goes by this flag alone and doesn't look at the status.
    bool canPublish;
    bool locked;
    int students;
    // Sent only while the status is "rejected"; empty texts do for the other courses.
    Both reason; // why the reviewers sent it back
};

class Dashboard {
public:
    Dashboard(QString fixtures, DemoAccountOf accountOf)
        : m_fixtures(std::move(fixtures)), m_accountOf(std::move(accountOf))
    {
        // The values are matched to Course's fields by position. After the status come five
        // booleans in a row (published, primary, canEdit, canPublish, locked), so swapping two, or
        // adding a field in the middle, can still compile and give wrong states.
        m_courses = {
            {104,
             {"Cost Accounting", "محاسبة التكاليف"},
             "cost-accounting",
             3,
             "approved",
             true,
             true,
             false,
             false,
             false,
             26,
             {"", ""}},
            {101,
             {"Financial Accounting 101", "المحاسبة المالية 101"},
             "financial-accounting-101",
             0,
             "approved",
             false,
             true,
             true,
             true,
             false,
             1,
             {"", ""}},
            {304,
             {"Auditing Basics", "أساسيات التدقيق"},
             "auditing-basics",
             8,
             "approved",
             true,
             false,
             true,
             false,
             false,
             143,
             {"", ""}},
            {301,
             {"VAT in Practice", "ضريبة القيمة المضافة عمليًا"},
             "vat-in-practice",
             5,
             "draft",
             false,
             true,
             true,
             false,
             false,
             0,
             {"", ""}},
            {302,
             {"Excel for Accountants", "إكسل للمحاسبين"},
             "excel-for-accountants",
             6,
             "pending",
             false,
             true,
             true,
             false,
             false,
             0,
             {"", ""}},
            {303,
             {"IFRS Essentials", "أساسيات المعايير الدولية"},
             "ifrs-essentials",
             7,
             "rejected",
             false,
             true,
             true,
             false,
             false,
             0,
             {"Lesson 4 still teaches revenue under IAS 18; update it to IFRS 15.",
              "الدرس الرابع ما زال يشرح الإيراد وفق المعيار 18؛ حدّثه إلى المعيار الدولي 15."}},
            {305,
             {"Zakat Accounting", "محاسبة الزكاة"},
             "zakat-accounting",
             9,
             "draft",
             false,
             true,
             true,
             false,
             true,
             12,
             {"", ""}},
            // Kept for the gradebook: a new course with nothing graded yet.
            {109,
             {"Budgeting for Small Firms", "إعداد الموازنات للمنشآت الصغيرة"},
             "budgeting-small-firms",
             4,
             "approved",
             true,
             true,
             true,
             false,
             false,
             0,
             {"", ""}},
        };
    }

    // Every route copies the shared pointer, which keeps the dashboard alive. The inner lambdas
    // may capture by reference because guarded() calls them before it returns.
    static void install(const std::shared_ptr<Dashboard> &d, AcademyServer &server)
    {
        server.on("GET", QStringLiteral("/api/v1/instructor/courses"),
                  [d](const Request &r) { return d->guarded(r, [&] { return d->courses(r); }); });
        server.on("GET", QStringLiteral("/api/v1/instructor/summary"),
                  [d](const Request &r) { return d->guarded(r, [&] { return d->summary(r); }); });
        server.on("GET", QStringLiteral("/api/v1/instructor/reviews"),
                  [d](const Request &r) { return d->guarded(r, [&] { return d->reviews(r); }); });
        server.on("GET", QStringLiteral("/api/v1/instructor/courses/*/readiness"),
                  [d](const Request &r) { return d->guarded(r, [&] { return d->readiness(r); }); });
        server.on("POST", QStringLiteral("/api/v1/instructor/courses/*/submit-for-review"),
                  [d](const Request &r) { return d->guarded(r, [&] { return d->submit(r); }); });
        server.on("POST", QStringLiteral("/api/v1/instructor/courses/*/publish"),
                  [d](const Request &r) { return d->guarded(r, [&] { return d->publish(r); }); });
    }

    // A draft the instructor made: in both languages under the title typed.
    void add(long long id, const std::string &title)
    {
        // The course keeps only pointers, so the text is stored in m_texts first. A deque doesn't
        // move its elements when it grows at the end; in a vector, growth would move short strings
        // and leave the earlier pointers dangling.
        const char *text = m_texts.emplace_back(title).c_str();
        const char *slug = m_texts.emplace_back("course-" + std::to_string(id)).c_str();
        // Starts as an unpublished draft without students that its maker leads and may edit and
        // submit, but not publish. Growing the vector can move every course, so a pointer from
        // find() must not be kept past this call.
        m_courses.push_back({id, {text, text}, slug, 1, "draft", false, true, true, false, false, 0, {"", ""}});
    }

private:
    // The answer is a callable, not a ready Reply, so that a refused request never runs submit()
    // or publish() and changes nothing.
    template <typename F> Reply guarded(const Request &r, F answer)
    {
        if (const auto refusal = demo::refuseUnlessInstructor(m_accountOf(r), r))
            return *refusal;
        return answer();
    }

    // Points into the list, so submit() and publish() change the stored course through it. Null
    // for an unknown id.
    Course *find(long long id)
    {
        for (Course &c : m_courses)
            if (c.id == id)
                return &c;
        return nullptr;
    }

    // The one shape of a course for the list, submit() and publish(), so a client can replace its
    // card with the reply to either action.
    Json card(const Request &r, const Course &c) const
    {
        const bool ar = arabic(r);
        Json j = {{"id", c.id},
                  {"title", ar ? c.title.ar : c.title.en},
                  {"slug", c.slug},
                  {"thumbnail", originOf(r) + "/demo/images/course-" + std::to_string(c.picture) + ".png"},
                  {"approval_status", c.status},
                  {"is_published", c.published},
                  {"total_enrollments", c.students},
                  {"is_primary_instructor", c.primary},
                  {"can_edit", c.canEdit},
                  {"can_publish", c.canPublish},
                  {"publish_locked", c.locked}};
        // The key is absent in any other state. Once a rejected course is submitted again it is
        // "pending", and the reason goes from its card.
        if (c.status == "rejected")
            j["rejection_reason"] = ar ? c.reason.ar : c.reason.en;
        return j;
    }

    Reply courses(const Request &r) const
    {
        Json list = Json::array();
        for (const Course &c : m_courses)
            list.push_back(card(r, c));
        return Reply::ok(list);
    }

    Reply summary(const Request &r) const
    {
        const bool ar = arabic(r);
        struct Enrolment {
            Both student;
            int avatar; // 0: none
            Both course;
            double days;
        };
        // Fixed entries, not drawn from m_courses, so courses made during the run don't show up
        // here. The last value is the age in days that at() turns into a time.
        static const Enrolment kLatest[] = {
            {{"Maha Tariq", "مها طارق"}, 2, {"Cost Accounting", "محاسبة التكاليف"}, -0.05},
            {{"Faris Salem", "فارس سالم"}, 0, {"Auditing Basics", "أساسيات التدقيق"}, -0.4},
            {{"Dana Aziz", "دانة عزيز"}, 3, {"Financial Accounting 101", "المحاسبة المالية 101"}, -1.2},
            {{"Ziad Karim", "زياد كريم"}, 0, {"Cost Accounting", "محاسبة التكاليف"}, -2.5},
            {{"Salma Nasser", "سلمى ناصر"}, 4, {"Zakat Accounting", "محاسبة الزكاة"}, -4},
        };
        Json recent = Json::array();
        for (const Enrolment &e : kLatest) {
            // An avatar of 0 is sent as null, with the key still there.
            Json student = {
                {"name", ar ? e.student.ar : e.student.en},
                {"avatar",
                 e.avatar ? Json(originOf(r) + "/demo/images/avatar-" + std::to_string(e.avatar) + ".png") : Json()}};
            recent.push_back({{"student", student}, {"course", ar ? e.course.ar : e.course.en}, {"at", at(e.days)}});
        }
        int courses = 0;
        int students = 0;
        // Counted from the live list, so a course made during the run raises the count at once.
        // The first eight courses have 26 + 1 + 143 + 12 = 182 students, which the fixed 1100
        // below brings to 1282.
        for (const Course &c : m_courses) {
            ++courses;
            students += c.students;
        }
        return Reply::ok({{"earnings_total", money(48250.5, ar)},
                          {"earnings_this_month", money(3120, ar)},
                          {"pending_payout", money(1845.75, ar)},
                          {"courses", courses},
                          {"students", students + 1100},
                          {"rating", 4.7},
                          {"to_grade", 3},
                          {"recent_enrollments", recent}});
    }

    Reply reviews(const Request &r) const
    {
        const bool ar = arabic(r);
        Json items = Json::array();
        for (const Json &review : fixture("reviews.json")) {
            // The remainder is taken before the sum, so review 412 gets student id 3012. Reviews
            // whose ids share the last two digits share a student id.
            Json student = {{"id", 3000 + review.value("id", 0) % 100},
                            {"name", demo::localized(review["student"], ar)}};
            // The const lookup needs the key in every review of the fixture, with null for no
            // picture. Unlike in the summary, the answer then has no avatar key.
            if (review["avatar"].is_number())
                student["avatar"] =
                    originOf(r) + "/demo/images/avatar-" + std::to_string(review["avatar"].get<int>()) + ".png";
            items.push_back({{"id", review["id"]},
                             {"rating", review["rating"]},
                             {"review", demo::localized(review["review"], ar)},
                             {"student", student},
                             {"course", {{"title", demo::localized(review["course"], ar)}}},
                             {"status", review["status"]},
                             {"created_at", at(review.value("days", 0.0))}});
        }
        // All reviews go out as one page, so the total is the number of items sent and the last
        // page is 1.
        const int total = int(items.size());
        return Reply::ok({{"data", items},
                          {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 20}, {"total", total}}}});
    }

    Reply readiness(const Request &r)
    {
        const bool ar = arabic(r);
        const long long id = demo::idAt(r, 5);
        // Checked before the fixture is read, so an id that isn't in the list gets 404 even if the
        // fixture has an entry for it.
        if (!find(id))
            return demo::refused(404, ar ? "الدورة غير موجودة." : "Course not found.");
        const Json all = fixture("readiness.json");
        // JSON object keys are text, so course 301 is looked up as "301".
        const std::string key = std::to_string(id);
        if (all.contains(key))
            return Reply::ok(demo::localized(all[key], ar));
        // Any other course: everything in place.
        return Reply::ok({{"ready", true}, {"score", 100}, {"missing_required", 0}, {"items", Json::array()}});
    }

    // Of the first courses, 301 and 303 pass. 304 is refused with 403 as a co-instructor's; 101,
    // 104, 109 and 302 fail on their status, and 305 is a draft but locked. The order of the
    // checks decides which message a course with several obstacles gets.
    Reply submit(const Request &r)
    {
        const bool ar = arabic(r);
        Course *c = find(demo::idAt(r, 5));
        if (!c)
            return demo::refused(404, ar ? "الدورة غير موجودة." : "Course not found.");
        if (!c->primary)
            return demo::refused(403, ar ? "يرسل المدرّب الرئيسي وحده الدورة للمراجعة."
                                         : "Only the primary instructor can submit this course.");
        if (c->status != "draft" && c->status != "rejected")
            return demo::refused(422, ar ? "هذه الدورة ليست مسودة." : "This course is not a draft.");
        if (c->locked)
            return demo::refused(422, ar ? "أوقفت الأكاديمية هذه الدورة." : "The academy has locked this course.");
        // Sending the same course again is then refused, since "pending" is neither state accepted
        // above.
        c->status = "pending";
        return Reply::ok(card(r, *c));
    }

    Reply publish(const Request &r)
    {
        const bool ar = arabic(r);
        Course *c = find(demo::idAt(r, 5));
        if (!c)
            return demo::refused(404, ar ? "الدورة غير موجودة." : "Course not found.");
        if (!c->canPublish)
            return demo::refused(422, ar ? "لا يمكن نشر هذه الدورة الآن." : "This course cannot be published now.");
        c->published = true;
        // Publishing works once: the flag is cleared with it, so a second request gets 422 and the
        // card no longer offers it. Only course 101 starts with the flag set.
        c->canPublish = false;
        return Reply::ok(card(r, *c));
    }

    Json fixture(const char *name) const
    {
        return demo::readJson(QDir(m_fixtures).filePath(QStringLiteral("instructor_dashboard/") + QLatin1String(name)));
    }

    QString m_fixtures;
    DemoAccountOf m_accountOf;
    // In the order the client sees, with new courses at the end. Their title and slug pointers
    // lead into m_texts, so its strings must stay while the courses do.
    std::vector<Course> m_courses;
    std::deque<std::string> m_texts; // the texts of courses made during the run
};

} // namespace

DemoTeachingCourseAdded installDemoInstructorDashboard(AcademyServer &server, const QString &fixtures,
                                                       DemoAccountOf accountOf)
{
    auto dashboard = std::make_shared<Dashboard>(fixtures, std::move(accountOf));
    Dashboard::install(dashboard, server);
    // The function holds its own share of the dashboard, so it stays usable apart from the routes.
    // It takes an id and a title, just as the course builder's `added` callback passes them.
    return [dashboard](long long id, const std::string &title) { dashboard->add(id, title); };
}

} // namespace kp::academy
