/*
 * Answers the lesson player's HTTP calls with JSON for one sample course, in Arabic or English by
 * request. The course itself is the constant outline(); what the learner changes (completions,
 * bookmarks, positions, notes) lives in the members of a single DemoPlayer, in memory, with no key
 * per account. Each handler but lesson() first asks m_signedIn and answers 401 when it says no.
 * Handlers then take the id out of the path with idAt(), and the read handlers rebuild their reply
 * from the outline plus the current state, so a POST shows in the next GET. The constructor seeds
 * that state and registers the routes; installDemoPlayer() ties the object's life to the server's.
 */
#include "demo_academy/demo_player.h"

#include "demo_academy/demo_lessons.h"

#include <QDateTime>
#include <QSet>

#include <map>
#include <vector>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;

constexpr qint64 kCourseId = 104;
constexpr int kEmbedLifetime = 900; // seconds an embedded address stays valid

// One text in two languages. Code that allows a missing text tests only en, so set both pointers
// or leave both null.
struct Both {
    const char *en;
    const char *ar;
};

// The url may be a full address or a path starting with "/"; onOrigin() tells them apart when the
// record is built.
struct PlayerResource {
    Both title;
    const char *fileType;
    qint64 bytes;
    const char *url;
};

// Entries in outline() are filled by position, so a new field belongs at the end, with a default;
// inserted earlier it would shift the values after it. The pointers double as switches: record()
// writes a part of the reply only when its pointer is set.
struct PlayerLesson {
    qint64 id;
    const char *type;
    int minutes;
    Both title;
    Both html;
    const char *embedUrl = nullptr; // an "expires" parameter is added per request
    const char *videoUrl = nullptr;
    const char *fileUrl = nullptr; // a path: on the academy's own origin
    QList<PlayerResource> resources = {};
    const char *scormUrl = nullptr;
    const char *steadyEmbedUrl = nullptr; // an embedded address that never expires
    const char *mediaPath = nullptr;      // on the academy's own origin, behind the token
    bool hls = false;
    const char *downloadPath = nullptr; // the lesson file to save, on the academy's own origin
};

struct PlayerSection {
    Both title;
    QList<PlayerLesson> lessons;
};

// Arabic is the default: a missing header, "ar" or "fr" gives Arabic, and only a value that begins
// with "en", such as "en-GB", gives English. Later entries in the header are not looked at, so
// "ar, en" stays Arabic.
bool arabic(const Request &r)
{
    return !r.header("Accept-Language").startsWith("en");
}
// Builds a std::string from the pointer, so the chosen text must not be null. Callers with
// optional texts, record() and noteRecord(), test en first.
std::string pick(const Request &r, const Both &t)
{
    return arabic(r) ? t.ar : t.en;
}

// Built once on the first call and then constant, which lets find() hand out pointers into it. Its
// order has meaning: it sets the previous and next lesson, the order of bookmarks, and which
// quizzes player() puts in which section. Lesson ids must stay unique but need not ascend; 544 is
// followed by 518.
const QList<PlayerSection> &outline()
{
    static const QList<PlayerSection> sections = {
        {{"Cost behaviour", "سلوك التكاليف"},
         {{509, "text", 8, {"Fixed and variable costs", "التكاليف الثابتة والمتغيرة"}, {nullptr, nullptr}},
          {515,
           "video",
           23,
           {"Break-even analysis", "تحليل التعادل"},
           {"<p>How many units cover the fixed costs? The contribution margin answers it, and a chart shows "
            "where the lines cross.</p>",
            "<p>كم وحدة تغطي التكاليف الثابتة؟ يجيب عن ذلك هامش المساهمة، ويُظهر الرسم البياني نقطة تقاطع "
            "الخطين.</p>"},
           "https://player.vimeo.com/video/76979871", nullptr, nullptr, {}, nullptr, nullptr, nullptr, false,
           "/media/download/lesson.mp4"}}},
        {{"Costing systems", "نظم التكاليف"},
         {{516,
           "pdf",
           26,
           {"Job order costing", "تكاليف الأوامر"},
           {"<p>A job cost sheet for a furniture workshop: materials, labour and applied overhead per order.</p>",
            "<p>بطاقة تكاليف أمر إنتاج لورشة أثاث: المواد والأجور والتكاليف غير المباشرة المحمّلة لكل أمر.</p>"},
           nullptr,
           nullptr,
           "/media/demo/handout.pdf"},
          {517,
           "video",
           29,
           {"Activity-based costing", "التكاليف على أساس الأنشطة"},
           {"<p>Overhead follows the activities that cause it: set-ups, inspections and orders, each with its "
            "own driver.</p>",
            "<p>تتبع التكاليف غير المباشرة الأنشطة المسبّبة لها: التجهيز والفحص والطلبيات، ولكل منها مسبّب "
            "تكلفة.</p>"},
           nullptr,
           "https://media.kavimplus.app/demo/activity-based-costing.mp4"}}},
        {{"Budgeting and control", "الموازنات والرقابة"},
         {{541,
           "text",
           14,
           {"The master budget", "الموازنة الشاملة"},
           {"<p>A master budget ties the sales forecast to production, purchases, cash and the budgeted "
            "statements. Start from the <b>sales budget</b>: every other schedule follows from it.</p>"
            "<ul><li>Sales budget</li><li>Production budget</li><li>Cash budget</li></ul>"
            "<p>Work through the template below before the next lesson.</p>",
            "<p>تربط الموازنة الشاملة توقعات المبيعات بالإنتاج والمشتريات والنقدية والقوائم التقديرية. "
            "ابدأ من <b>موازنة المبيعات</b>: تُبنى عليها الجداول الأخرى كلها.</p>"
            "<ul><li>موازنة المبيعات</li><li>موازنة الإنتاج</li><li>الموازنة النقدية</li></ul>"
            "<p>أكمل النموذج المرفق قبل الدرس التالي.</p>"},
           nullptr,
           nullptr,
           nullptr,
           {{{"Master budget template", "نموذج الموازنة الشاملة"},
             "XLSX",
             48 * 1024,
             "https://media.kavimplus.app/demo/master-budget.xlsx"},
            {{"Lecture slides", "شرائح المحاضرة"}, "PDF", 1258291, "/media/demo/handout.pdf"}}},
          {542,
           "audio",
           11,
           {"Podcast: costs in a coffee shop", "بودكاست: التكاليف في مقهى"},
           {"<p>A café owner walks through her monthly costs: rent, beans, milk and the barista's hours.</p>",
            "<p>صاحبة مقهى تستعرض تكاليفها الشهرية: الإيجار والبن والحليب وساعات عمل الباريستا.</p>"},
           nullptr, nullptr, nullptr, {}, nullptr, nullptr, nullptr, false, "/media/download/lesson.mp4"},
          {543, "scorm", 25, {"Variance analysis workshop", "ورشة تحليل الانحرافات"},
           {nullptr, nullptr}, nullptr, nullptr, nullptr, {},
           "https://media.kavimplus.app/demo/scorm/variance-workshop/index.html"},
          {544,
           "video",
           17,
           {"Flexible budgets", "الموازنات المرنة"},
           {"<p>A flexible budget is redrawn at the activity level actually reached, so a variance compares "
            "like with like.</p>",
            "<p>تُعاد الموازنة المرنة عند مستوى النشاط الفعلي، فيُقارن الانحراف بين أرقام متماثلة.</p>"},
           nullptr,
           nullptr,
           nullptr,
           {},
           nullptr,
           "https://player.vimeo.com/video/148751763"}}},
        {{"Variance analysis", "تحليل الانحرافات"},
         {{518,
           "video",
           1,
           {"Standard costs in practice", "التكاليف المعيارية عمليًا"},
           {"<p>Standard costs set the yardstick; the variance shows how far the month strayed from it.</p>",
            "<p>تضع التكاليف المعيارية المقياس، ويُظهر الانحراف مدى ابتعاد الشهر عنه.</p>"},
           nullptr,
           nullptr,
           nullptr,
           {},
           nullptr,
           nullptr,
           "/media/demo/lesson.mp4"},
          {519,
           "video",
           1,
           {"Price and quantity variances", "انحرافات السعر والكمية"},
           {"<p>Split a materials variance into what was paid and what was used.</p>",
            "<p>قسّم انحراف المواد إلى ما دُفع وما استُخدم.</p>"},
           nullptr,
           nullptr,
           nullptr,
           {},
           nullptr,
           nullptr,
           "/media/demo/hls/index.m3u8",
           true}}},
    };
    return sections;
}

// Flattens the sections into one list in outline order, ten lessons in all. The result is a fresh
// copy, so don't keep pointers into it; use find() for a pointer that lasts.
QList<PlayerLesson> allLessons()
{
    QList<PlayerLesson> all;
    for (const PlayerSection &s : outline())
        all.append(s.lessons);
    return all;
}

// A path is served by this academy; an address stays as it is.
std::string onOrigin(const Request &r, const char *address)
{
    // The first character is read at once, so address must not be null. For a path, the Host
    // header supplies the name and port the client itself used, which keeps the link reachable
    // from there.
    if (address[0] != '/')
        return address;
    return "http://" + r.header("Host").toStdString() + address;
}

Reply unauthenticated()
{
    return Reply::json({{"success", false}, {"message", "Unauthenticated."}}, 401);
}

Reply notFound(const Request &r, const Both &message)
{
    return Reply::json({{"success", false}, {"message", pick(r, message)}}, 404);
}

// Counts path segments from the right: in "/api/v1/lessons/515/complete", -2 gives 515 and -1
// would give "complete". Text that is not a number becomes 0, an id that no lesson in the outline
// has.
qint64 idAt(const Request &r, int fromEnd)
{
    return r.path.section(QLatin1Char('/'), fromEnd, fromEnd).toLongLong();
}

class DemoPlayer : public QObject {
public:
    // Being a QObject child of the server, the object is deleted with it. The handlers below
    // capture this, so it must live as long as the server can call them.
    DemoPlayer(AcademyServer &server, SignedIn signedIn)
        : QObject(&server), m_server(server), m_signedIn(std::move(signedIn))
    {
        // One finished lesson out of ten makes the course open at 10 percent.
        m_completed.insert(509);
        m_bookmarked.insert(516);
        m_bookmarked.insert(544);
        m_bookmarked.insert(502); // a lesson of the first course page
        // Oldest first: "/notes" lists the newest first, so this course's two
        // notes stand around another course's, and a note of no course last.
        m_notes.push_back({3, 0, {"Ask about the exam dates before the month ends.",
                                  "اسأل عن مواعيد الاختبارات قبل نهاية الشهر."}, {}, inDays(-30), 0});
        // The date and course are left to the defaults in DemoNote: twelve days ago and this
        // course.
        m_notes.push_back({1, 509, {"Fixed costs stay put within the relevant range.",
                                    "تبقى التكاليف الثابتة ثابتة ضمن المدى الملائم."}});
        m_notes.push_back({4, 502, {"Assets = liabilities + equity, after every entry.",
                                    "الأصول = الخصوم + حقوق الملكية، بعد كل قيد."}, {}, inDays(-5), 101});
        m_notes.push_back({2, 515, {"Break-even units = fixed costs / contribution per unit.",
                                    "وحدات التعادل = التكاليف الثابتة ÷ هامش المساهمة للوحدة."}});
        server.on("GET", QStringLiteral("/api/v1/courses/*/player"), [this](const Request &r) { return player(r); });
        server.on("GET", QStringLiteral("/api/v1/lessons/*"), [this](const Request &r) { return lesson(r); });
        server.on("POST", QStringLiteral("/api/v1/lessons/*/complete"),
                  [this](const Request &r) { return complete(r); });
        server.on("POST", QStringLiteral("/api/v1/lessons/*/bookmark"),
                  [this](const Request &r) { return bookmark(r); });
        server.on("POST", QStringLiteral("/api/v1/lessons/*/position"),
                  [this](const Request &r) { return position(r); });
        server.on("GET", QStringLiteral("/api/v1/notes"), [this](const Request &r) { return notes(r); });
        server.on("GET", QStringLiteral("/api/v1/bookmarks"), [this](const Request &r) { return bookmarks(r); });
        server.on("POST", QStringLiteral("/api/v1/courses/*/reviews"), [this](const Request &r) { return review(r); });
        server.on("POST", QStringLiteral("/api/v1/lessons/*/notes"), [this](const Request &r) { return addNote(r); });
        server.on("PUT", QStringLiteral("/api/v1/notes/*"), [this](const Request &r) { return editNote(r); });
        server.on("DELETE", QStringLiteral("/api/v1/notes/*"), [this](const Request &r) { return deleteNote(r); });
    }

private:
    // The text comes from fixed while fixed.en is set, otherwise from written. A lessonId or
    // courseId of 0 is sent as null by noteRecord().
    struct DemoNote {
        qint64 id;
        qint64 lessonId;
        Both fixed;                          // the seeded ones, in both languages
        std::string written;                 // the learner's own
        std::string createdAt = inDays(-12); // the learner's own: when written
        qint64 courseId = kCourseId;         // 0: a note of no course
    };

    // Also serves as the test for whether a lesson belongs to this course: null means it does not.
    // The pointer leads into the static outline and stays valid.
    static const PlayerLesson *find(qint64 id)
    {
        for (const PlayerSection &s : outline())
            for (const PlayerLesson &l : s.lessons)
                if (l.id == id)
                    return &l;
        return nullptr;
    }

    // The short form used in the course's section lists, and the base of the full record. The two
    // flags are read from the live sets on each call.
    Json stub(const Request &r, const PlayerLesson &l) const
    {
        return Json{{"id", l.id},
                    {"title", pick(r, l.title)},
                    {"lesson_type", l.type},
                    {"duration", l.minutes},
                    {"unlocked", true},
                    {"is_completed", m_completed.contains(l.id)},
                    {"is_bookmarked", m_bookmarked.contains(l.id)}};
    }

    // Builds the full lesson: a base, then the media, files, neighbours and saved position. Later
    // steps add to or replace keys of earlier ones, so their order matters.
    Json record(const Request &r, const PlayerLesson &l) const
    {
        // Only lesson 509, which has no html here, starts from demoLessonRecord(). Lesson 543 has
        // no html either but starts from the stub, and so gets no "content".
        Json j = l.html.en || l.id != 509 ? stub(r, l) : demoLessonRecord(l.id, arabic(r));
        // Lays the stub's keys over the ready-made record, so that title, completion and bookmark
        // follow this object's state and not the fixture's.
        if (!l.html.en && l.id == 509) {
            const Json s = stub(r, l);
            for (auto it = s.begin(); it != s.end(); ++it)
                j[it.key()] = it.value();
        } else if (l.html.en) {
            j["content"] = pick(r, l.html);
        }
        // The first address that is set wins, so a lesson should carry one of these four. The
        // expiry is worked out per request: asked at second 1000, the address ends in
        // "?expires=1900", and opening the lesson again yields a later one. As "?" is appended,
        // embedUrl must have no query of its own.
        if (l.embedUrl) {
            const qint64 expires = QDateTime::currentSecsSinceEpoch() + kEmbedLifetime;
            j["video"] = {{"url", ""},
                          {"kind", "embed"},
                          {"embed_url", std::string(l.embedUrl) + "?expires=" + std::to_string(expires)}};
        } else if (l.steadyEmbedUrl) {
            j["video"] = {{"url", ""}, {"kind", "embed"}, {"embed_url", l.steadyEmbedUrl}};
        } else if (l.videoUrl) {
            j["video"] = {{"url", l.videoUrl}, {"kind", "video"}, {"is_direct", true}};
        } else if (l.mediaPath) {
            const std::string origin = "http://" + r.header("Host").toStdString();
            j["video"] = {{"url", origin + l.mediaPath}, {"kind", "video"}, {"is_direct", true}, {"hls", l.hls}};
        }
        // Must come after the choice above, which assigns "video" as a whole and would drop the
        // download address. Lesson 515 already has an embedded video and just gains the key; audio
        // lesson 542 has none, so an entry with an empty url is made first to give it the usual
        // "url" and "kind".
        if (l.downloadPath) {
            if (!j.contains("video"))
                j["video"] = {{"url", ""}, {"kind", "video"}};
            j["video"]["download_url"] = "http://" + r.header("Host").toStdString() + l.downloadPath;
        }
        if (l.scormUrl)
            j["scorm_launch_url"] = l.scormUrl;
        if (!l.resources.isEmpty()) {
            Json list = Json::array();
            for (const PlayerResource &res : l.resources)
                list.push_back({{"title", pick(r, res.title)},
                                {"file_type", res.fileType},
                                {"file_size", res.bytes},
                                {"url", onOrigin(r, res.url)}});
            j["resources"] = list;
        }
        if (l.fileUrl)
            j["file_url"] = onOrigin(r, l.fileUrl);
        j["is_preview"] = l.id == 509;
        const QList<PlayerLesson> all = allLessons();
        // Neighbours are taken across section borders: 544 leads to 518 in the next section. The
        // first lesson gets a null previous id and the last a null next id, so both keys are
        // present at either end.
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all.at(i).id != l.id)
                continue;
            j["prev_lesson_id"] = i > 0 ? Json(all.at(i - 1).id) : Json();
            j["next_lesson_id"] = i + 1 < all.size() ? Json(all.at(i + 1).id) : Json();
        }
        // Looked up with find(), since operator[] would insert an entry and can't be used in a
        // const method. A lesson without a saved position reports 0.
        const auto seen = m_positions.find(l.id);
        j["last_position_seconds"] = seen == m_positions.end() ? 0 : seen->second;
        // Gives clients an array even for a lesson without resources, while leaving a list that is
        // already in the record untouched.
        if (!j.contains("resources"))
            j["resources"] = Json::array();
        j["watermark"] = {{"enabled", true}, {"text", "demo@kavimplus.app"}, {"opacity", 0.28}, {"interval", 8}};
        return j;
    }

    // Whole percent, rounded down. Multiplying before dividing matters with integers: 3 * 100 / 10
    // is 30, while 3 / 10 * 100 would be 0. It can't pass 100 because complete() admits only
    // lessons of the outline.
    int progress() const
    {
        const qsizetype total = allLessons().size();
        return total == 0 ? 0 : int(m_completed.size() * 100 / total);
    }

    // Gathers the whole course page in one reply: sections with lesson stubs, quizzes, assignments
    // and progress. Lesson bodies are left to lesson().
    Reply player(const Request &r) const
    {
        if (!m_signedIn(r))
            return unauthenticated();
        if (idAt(r, -2) != kCourseId)
            return notFound(r, {"You are not enrolled in this course.", "لست مسجّلًا في هذه الدورة."});
        // The course's quizzes (fixtures/quizzes), with this learner's attempts.
        const Json behaviourQuiz =
            quiz(r, 702, {"Cost Accounting — Bilingual Quiz", "محاسبة التكاليف — اختبار بلغتين"}, 3, 0, 50,
                 {{"attempts_used", 3}, {"max_attempts", 0}, {"best_percentage", 85.4}, {"passed", true}});
        const Json costingQuiz = quiz(r, 701, {"Accounting Basics — Practice Quiz", "أساسيات المحاسبة — اختبار تدريبي"},
                                      8, 2, 60, {{"attempts_used", 3}, {"max_attempts", 5}, {"best_percentage", 55.0}});
        // The opening time is counted from the moment of the request, so this quiz stays three
        // days away however long the demo runs.
        const Json budgetQuiz = quiz(r, 703, {"Auditing — Proctored Exam", "المراجعة — اختبار مراقَب"}, 3, 15, 70,
                                     {{"status", "upcoming"}, {"can_attempt", false}, {"available_from", inDays(3)}});
        // Matched to the outline by index: entry 0 goes to the first section, and the fourth
        // section, index 3, is past the end and gets an empty array. Reordering sections in
        // outline() moves the quizzes to other sections.
        const QList<Json> sectionQuizzes = {Json::array({behaviourQuiz}), Json::array({costingQuiz}),
                                            Json::array({budgetQuiz})};
        Json sections = Json::array();
        const QList<PlayerSection> &all = outline();
        for (qsizetype i = 0; i < all.size(); ++i) {
            const PlayerSection &s = all.at(i);
            Json lessons = Json::array();
            for (const PlayerLesson &l : s.lessons)
                lessons.push_back(stub(r, l));
            sections.push_back({{"title", pick(r, s.title)},
                                {"lessons", lessons},
                                {"quizzes", i < sectionQuizzes.size() ? sectionQuizzes.at(i) : Json::array()}});
        }
        // Copies the keys of extra over the common ones, so an assignment can add a submission or
        // a due date; an empty object adds nothing. It holds r by reference and must not outlive
        // this call.
        const auto task = [&r](qint64 id, const Both &title, qint64 maxMarks, const Json &extra) {
            Json a = {{"id", id}, {"title", pick(r, title)}, {"max_marks", maxMarks}};
            for (auto it = extra.begin(); it != extra.end(); ++it)
                a[it.key()] = it.value();
            return a;
        };
        // The five entries cover different states: reviewed with marks, reviewed without marks,
        // submitted, not submitted but with a due date, and neither.
        const Json assignments = Json::array(
            {task(801, {"Work out a bakery's break-even point", "احسب نقطة التعادل لمخبز"}, 20,
                  {{"submission", {{"status", "reviewed"}, {"marks_obtained", 17.0}}}}),
             task(802, {"Classify a workshop's costs", "صنّف تكاليف ورشة"}, 10,
                  {{"submission", {{"status", "reviewed"}}}}),
             task(803, {"A job cost sheet for order 17", "بطاقة تكاليف الأمر 17"}, 15,
                  {{"submission", {{"status", "submitted"}}}}),
             task(804, {"Activity drivers for a clinic", "مسببات التكلفة لعيادة"}, 20, {{"due_date", inDays(9)}}),
             task(805, {"Reflection: costing in your workplace", "تأمل: التكاليف في مكان عملك"}, 5, Json::object())});
        // The quizzes appear twice, inside their sections and in one flat list, built from the
        // same values so the two agree.
        Json reply = {{"course",
                       {{"id", kCourseId},
                        {"title", arabic(r) ? "محاسبة التكاليف" : "Cost Accounting"},
                        {"slug", "cost-accounting"}}},
                      {"sections", sections},
                      {"quizzes", Json::array({behaviourQuiz, costingQuiz, budgetQuiz})},
                      {"assignments", assignments},
                      {"enrollment", {{"progress", progress()}}},
                      {"completed_lessons", m_completed.size()},
                      {"total_lessons", allLessons().size()},
                      {"current_lesson_id", m_lastOpened}};
        // Comparing sizes is enough, as m_completed holds only outline ids and a set has no
        // duplicates. The certificate appears at ten of ten.
        if (m_completed.size() == allLessons().size())
            reply["certificate"] = {{"certificate_no", "KP-104-0001"}};
        return Reply::ok(reply);
    }

    // Current UTC time moved by whole days, as ISO text; negative values lie in the past and 0
    // means now.
    static std::string inDays(int days)
    {
        return QDateTime::currentDateTimeUtc().addDays(days).toString(Qt::ISODate).toStdString();
    }

    // The keys in extra are written last, so they add to the common fields or replace them.
    static Json quiz(const Request &r, qint64 id, const Both &title, int questions, int minutes, int pass,
                     const Json &extra)
    {
        Json q = {{"id", id},
                  {"title", pick(r, title)},
                  {"questions_count", questions},
                  {"duration_minutes", minutes},
                  {"passing_score", pass}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            q[it.key()] = it.value();
        return q;
    }

    // Reviews wait for the instructor's approval.
    Reply review(const Request &r) const
    {
        // Nothing is stored: the reply echoes the input under a fixed id, and a later call on the
        // course shows no trace of the review.
        if (!m_signedIn(r))
            return unauthenticated();
        if (idAt(r, -2) != kCourseId)
            return notFound(r, {"You are not enrolled in this course.", "لست مسجّلًا في هذه الدورة."});
        const Json body = r.json();
        // value() throws on JSON that is not an object, hence the test first. A body of another
        // kind leaves rating null and ends in the 422 below.
        const Json rating = body.is_object() ? body.value("rating", Json()) : Json();
        // The type is tested before get<int>() reads the value. 1 and 5 pass; 0, 6, 4.5 and the
        // string "5" are refused.
        if (!rating.is_number_integer() || rating.get<int>() < 1 || rating.get<int>() > 5)
            return Reply::json({{"success", false},
                                {"message", arabic(r) ? "اختر تقييمًا." : "Choose a rating."},
                                {"errors", {{"rating", {arabic(r) ? "اختر تقييمًا." : "Choose a rating."}}}}},
                               422);
        return Reply::ok({{"id", 9001},
                          {"rating", rating},
                          {"review", body.value("review", std::string())},
                          {"status", "pending"},
                          {"created_at", inDays(0)}});
    }

    // Answers with or without a sign-in, but only a signed-in request moves m_lastOpened, which
    // player() reports as the current lesson.
    Reply lesson(const Request &r)
    {
        const qint64 id = idAt(r, -1);
        if (const PlayerLesson *l = find(id)) {
            if (m_signedIn(r))
                m_lastOpened = id;
            return Reply::ok(record(r, *l));
        }
        // The other courses' previews, as before.
        const Json preview = demoLessonRecord(id, arabic(r));
        if (preview.is_null())
            return notFound(r, {"Lesson not found.", "لم يُعثر على الدرس."});
        return Reply::ok(preview);
    }

    // Completing a lesson twice changes nothing, because the ids are in a set. The "completed" in
    // the reply speaks of the whole course: after nine of ten lessons it is false, with progress
    // at 90.
    Reply complete(const Request &r)
    {
        if (!m_signedIn(r))
            return unauthenticated();
        const qint64 id = idAt(r, -2);
        // This check keeps foreign ids out of m_completed; progress() and the certificate rely on
        // that.
        if (!find(id))
            return notFound(r, {"Lesson not found.", "لم يُعثر على الدرس."});
        m_completed.insert(id);
        const bool done = m_completed.size() == allLessons().size();
        return Reply::ok({{"progress", progress()}, {"completed", done}});
    }

    // A toggle: the same call sets and clears the bookmark, so a repeated request undoes the
    // first. The reply carries the resulting state. The id is not checked against the outline, so
    // 502 from the other course works too.
    Reply bookmark(const Request &r)
    {
        if (!m_signedIn(r))
            return unauthenticated();
        const qint64 id = idAt(r, -2);
        if (m_bookmarked.contains(id))
            m_bookmarked.remove(id);
        else
            m_bookmarked.insert(id);
        return Reply::ok({{"bookmarked", m_bookmarked.contains(id)}});
    }

    Reply position(const Request &r)
    {
        if (!m_signedIn(r))
            return unauthenticated();
        const Json body = r.json();
        // A missing or non-integer position is ignored and still answered with success, leaving
        // the old value in place. Sending 95 for lesson 518 makes its next record report 95 as
        // last_position_seconds.
        if (body.is_object() && body.value("position", Json()).is_number_integer())
            m_positions[idAt(r, -2)] = body["position"].get<qint64>();
        return Reply::ok();
    }

    // The courses notes and bookmarks name: this one and the first course page's.
    Json courseRecord(const Request &r, qint64 id) const
    {
        // Uses the server's own origin, unlike onOrigin(), which follows the request's Host
        // header.
        const auto picture = [this](const char *name) {
            return (m_server.origin().toString() + QStringLiteral("/demo/images/") + QLatin1String(name)).toStdString();
        };
        if (id == kCourseId)
            return {{"id", kCourseId}, {"title", arabic(r) ? "محاسبة التكاليف" : "Cost Accounting"},
                    {"thumbnail", picture("course-3.png")}};
        // Every id other than kCourseId ends here and is reported as course 101, so a third course
        // would need its own branch above.
        return {{"id", 101}, {"title", arabic(r) ? "المحاسبة المالية ١٠١" : "Financial Accounting 101"},
                {"thumbnail", picture("course-0.png")}};
    }

    // A lesson's title: this course's own, or the one other course's lesson notes name.
    static std::string lessonTitle(const Request &r, qint64 id)
    {
        if (const PlayerLesson *l = find(id))
            return pick(r, l->title);
        // An id that is neither in the outline nor 502 gets an empty title.
        return id == 502 ? pick(r, {"The accounting equation", "معادلة المحاسبة"}) : std::string();
    }

    Json noteRecord(const Request &r, const DemoNote &n) const
    {
        Json j = {{"id", n.id}, {"note", n.fixed.en ? pick(r, n.fixed) : n.written}, {"created_at", n.createdAt}};
        j["lesson"] = n.lessonId ? Json{{"id", n.lessonId}, {"title", lessonTitle(r, n.lessonId)}} : Json();
        j["course"] = n.courseId ? courseRecord(r, n.courseId) : Json();
        return j;
    }

    Reply notes(const Request &r) const
    {
        if (!m_signedIn(r))
            return unauthenticated();
        // Without course_id all notes are listed. With 104 the seeded list is notes 2 and 1; with
        // 0, or text that is not a number, it is the note of no course.
        const QString course = r.query.queryItemValue(QStringLiteral("course_id"));
        Json list = Json::array();
        // Walks the vector backwards, so the note added last comes first. Dates are not compared:
        // the seeded notes come out as 2, 4, 1, 3.
        for (auto it = m_notes.rbegin(); it != m_notes.rend(); ++it)
            if (course.isEmpty() || course.toLongLong() == it->courseId)
                list.push_back(noteRecord(r, *it));
        return Reply::ok(list);
    }

    // This course's bookmarked lessons in outline order, then the other
    // course's lesson.
    Reply bookmarks(const Request &r) const
    {
        if (!m_signedIn(r))
            return unauthenticated();
        Json list = Json::array();
        // Goes through the outline and not the set, because a QSet has no dependable order. The
        // seeded bookmarks come out as 516, 544 and then 502.
        for (const PlayerLesson &l : allLessons())
            if (m_bookmarked.contains(l.id))
                list.push_back({{"id", l.id},
                                {"lesson", {{"id", l.id}, {"title", pick(r, l.title)}}},
                                {"course", courseRecord(r, kCourseId)}});
        if (m_bookmarked.contains(502))
            list.push_back({{"id", 502},
                            {"lesson", {{"id", 502}, {"title", lessonTitle(r, 502)}}},
                            {"course", courseRecord(r, 101)}});
        return Reply::ok(list);
    }

    Reply addNote(const Request &r)
    {
        if (!m_signedIn(r))
            return unauthenticated();
        const Json body = r.json();
        const std::string text = body.is_object() ? body.value("note", std::string()) : std::string();
        // A body that is not an object counts as an empty note and gets the same 422.
        if (text.empty())
            return Reply::json({{"success", false},
                                {"message", arabic(r) ? "اكتب ملاحظة." : "Write a note."},
                                {"errors", {{"note", {arabic(r) ? "اكتب ملاحظة." : "Write a note."}}}}},
                               422);
        // The null pair makes noteRecord() show the written text. The course is not passed, so it
        // falls to the default, kCourseId. The first note added gets id 5.
        m_notes.push_back({++m_lastNoteId, idAt(r, -2), {nullptr, nullptr}, text, inDays(0)});
        return Reply::ok(noteRecord(r, m_notes.back()));
    }

    // The pointer leads into m_notes, so use it before anything is added or erased; either can
    // move the elements.
    DemoNote *note(qint64 id)
    {
        for (DemoNote &n : m_notes)
            if (n.id == id)
                return &n;
        return nullptr;
    }

    Reply editNote(const Request &r)
    {
        if (!m_signedIn(r))
            return unauthenticated();
        DemoNote *n = note(idAt(r, -1));
        if (!n)
            return notFound(r, {"Note not found.", "لم يُعثر على الملاحظة."});
        const Json body = r.json();
        n->written = body.is_object() ? body.value("note", std::string()) : std::string();
        // Without this, a seeded note would go on showing its fixed text, as noteRecord() prefers
        // that one. Once edited, a note reads the same in both languages. Its date and place in
        // the list stay.
        n->fixed = {nullptr, nullptr};
        return Reply::ok();
    }

    // Deleting an id that is not there removes nothing and is still a success, so a repeated
    // request gets the same answer.
    Reply deleteNote(const Request &r)
    {
        if (!m_signedIn(r))
            return unauthenticated();
        const qint64 id = idAt(r, -1);
        std::erase_if(m_notes, [id](const DemoNote &n) { return n.id == id; });
        return Reply::ok();
    }

    AcademyServer &m_server;
    SignedIn m_signedIn;
    // Lesson ids of the outline only; complete() is the one handler that adds to it, and none
    // removes.
    QSet<qint64> m_completed;
    QSet<qint64> m_bookmarked;
    // Lesson id to the last position sent for it.
    std::map<qint64, qint64> m_positions;
    std::vector<DemoNote> m_notes;
    // Has to start at the highest seeded id, or a new note would share an id with a seeded one. It
    // only grows, so the id of a deleted note is not given out again.
    qint64 m_lastNoteId = 4;
    // Starts at the first lesson, so a learner who has opened nothing yet is sent there.
    qint64 m_lastOpened = 509;
};

} // namespace

void installDemoPlayer(AcademyServer &server, SignedIn signedIn)
{
    // No delete is missing here: the constructor makes the server the parent, and the parent
    // deletes its children. Each call creates a separate DemoPlayer with its own state, so call it
    // once per server.
    new DemoPlayer(server, std::move(signedIn));
}

} // namespace kp::academy
