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

struct Both {
    const char *en;
    const char *ar;
};

struct PlayerLesson {
    qint64 id;
    const char *type;
    int minutes;
    Both title;
    Both html;
    const char *embedUrl = nullptr; // an "expires" parameter is added per request
    const char *videoUrl = nullptr;
    const char *fileUrl = nullptr;
    const char *mediaPath = nullptr; // on the academy's own origin, behind the token
    bool hls = false;
};

struct PlayerSection {
    Both title;
    QList<PlayerLesson> lessons;
};

bool arabic(const Request &r) { return !r.header("Accept-Language").startsWith("en"); }
std::string pick(const Request &r, const Both &t) { return arabic(r) ? t.ar : t.en; }

const QList<PlayerSection> &outline()
{
    static const QList<PlayerSection> sections = {
        {{"Cost behaviour", "سلوك التكاليف"},
         {{509, "text", 8, {"Fixed and variable costs", "التكاليف الثابتة والمتغيرة"}, {nullptr, nullptr}},
          {515, "video", 23, {"Break-even analysis", "تحليل التعادل"},
           {"<p>How many units cover the fixed costs? The contribution margin answers it, and a chart shows "
            "where the lines cross.</p>",
            "<p>كم وحدة تغطي التكاليف الثابتة؟ يجيب عن ذلك هامش المساهمة، ويُظهر الرسم البياني نقطة تقاطع "
            "الخطين.</p>"},
           "https://player.vimeo.com/video/76979871"}}},
        {{"Costing systems", "نظم التكاليف"},
         {{516, "pdf", 26, {"Job order costing", "تكاليف الأوامر"},
           {"<p>A job cost sheet for a furniture workshop: materials, labour and applied overhead per order.</p>",
            "<p>بطاقة تكاليف أمر إنتاج لورشة أثاث: المواد والأجور والتكاليف غير المباشرة المحمّلة لكل أمر.</p>"},
           nullptr, nullptr, "https://media.kavimplus.app/demo/job-order-costing.pdf"},
          {517, "video", 29, {"Activity-based costing", "التكاليف على أساس الأنشطة"},
           {"<p>Overhead follows the activities that cause it: set-ups, inspections and orders, each with its "
            "own driver.</p>",
            "<p>تتبع التكاليف غير المباشرة الأنشطة المسبّبة لها: التجهيز والفحص والطلبيات، ولكل منها مسبّب "
            "تكلفة.</p>"},
           nullptr, "https://media.kavimplus.app/demo/activity-based-costing.mp4"}}},
        {{"Variance analysis", "تحليل الانحرافات"},
         {{518, "video", 1, {"Standard costs in practice", "التكاليف المعيارية عمليًا"},
           {"<p>Standard costs set the yardstick; the variance shows how far the month strayed from it.</p>",
            "<p>تضع التكاليف المعيارية المقياس، ويُظهر الانحراف مدى ابتعاد الشهر عنه.</p>"},
           nullptr, nullptr, nullptr, "/media/demo/lesson.mp4"},
          {519, "video", 1, {"Price and quantity variances", "انحرافات السعر والكمية"},
           {"<p>Split a materials variance into what was paid and what was used.</p>",
            "<p>قسّم انحراف المواد إلى ما دُفع وما استُخدم.</p>"},
           nullptr, nullptr, nullptr, "/media/demo/hls/index.m3u8", true}}},
    };
    return sections;
}

QList<PlayerLesson> allLessons()
{
    QList<PlayerLesson> all;
    for (const PlayerSection &s : outline())
        all.append(s.lessons);
    return all;
}

Reply unauthenticated() { return Reply::json({{"success", false}, {"message", "Unauthenticated."}}, 401); }

Reply notFound(const Request &r, const Both &message)
{
    return Reply::json({{"success", false}, {"message", pick(r, message)}}, 404);
}

qint64 idAt(const Request &r, int fromEnd)
{
    return r.path.section(QLatin1Char('/'), fromEnd, fromEnd).toLongLong();
}

class DemoPlayer : public QObject {
public:
    DemoPlayer(AcademyServer &server, SignedIn signedIn) : QObject(&server), m_signedIn(std::move(signedIn))
    {
        m_completed.insert(509);
        m_notes.push_back({1, 509, {"Fixed costs stay put within the relevant range.",
                                    "تبقى التكاليف الثابتة ثابتة ضمن المدى الملائم."}});
        m_notes.push_back({2, 515, {"Break-even units = fixed costs / contribution per unit.",
                                    "وحدات التعادل = التكاليف الثابتة ÷ هامش المساهمة للوحدة."}});
        server.on("GET", QStringLiteral("/api/v1/courses/*/player"), [this](const Request &r) { return player(r); });
        server.on("GET", QStringLiteral("/api/v1/lessons/*"), [this](const Request &r) { return lesson(r); });
        server.on("POST", QStringLiteral("/api/v1/lessons/*/complete"), [this](const Request &r) { return complete(r); });
        server.on("POST", QStringLiteral("/api/v1/lessons/*/bookmark"), [this](const Request &r) { return bookmark(r); });
        server.on("POST", QStringLiteral("/api/v1/lessons/*/position"), [this](const Request &r) { return position(r); });
        server.on("GET", QStringLiteral("/api/v1/notes"), [this](const Request &r) { return notes(r); });
        server.on("POST", QStringLiteral("/api/v1/lessons/*/notes"), [this](const Request &r) { return addNote(r); });
        server.on("PUT", QStringLiteral("/api/v1/notes/*"), [this](const Request &r) { return editNote(r); });
        server.on("DELETE", QStringLiteral("/api/v1/notes/*"), [this](const Request &r) { return deleteNote(r); });
    }

private:
    struct DemoNote {
        qint64 id;
        qint64 lessonId;
        Both fixed;          // the seeded ones, in both languages
        std::string written; // the learner's own
    };

    static const PlayerLesson *find(qint64 id)
    {
        for (const PlayerSection &s : outline())
            for (const PlayerLesson &l : s.lessons)
                if (l.id == id)
                    return &l;
        return nullptr;
    }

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

    Json record(const Request &r, const PlayerLesson &l) const
    {
        Json j = l.html.en ? stub(r, l) : demoLessonRecord(l.id, arabic(r));
        if (!l.html.en) {
            const Json s = stub(r, l);
            for (auto it = s.begin(); it != s.end(); ++it)
                j[it.key()] = it.value();
        } else {
            j["content"] = pick(r, l.html);
        }
        if (l.embedUrl) {
            const qint64 expires = QDateTime::currentSecsSinceEpoch() + kEmbedLifetime;
            j["video"] = {{"url", ""}, {"kind", "embed"},
                          {"embed_url", std::string(l.embedUrl) + "?expires=" + std::to_string(expires)}};
        } else if (l.videoUrl) {
            j["video"] = {{"url", l.videoUrl}, {"kind", "video"}, {"is_direct", true}};
        } else if (l.mediaPath) {
            const std::string origin = "http://" + r.header("Host").toStdString();
            j["video"] = {{"url", origin + l.mediaPath}, {"kind", "video"}, {"is_direct", true}, {"hls", l.hls}};
        }
        if (l.fileUrl)
            j["file_url"] = l.fileUrl;
        j["is_preview"] = l.id == 509;
        const QList<PlayerLesson> all = allLessons();
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all.at(i).id != l.id)
                continue;
            j["prev_lesson_id"] = i > 0 ? Json(all.at(i - 1).id) : Json();
            j["next_lesson_id"] = i + 1 < all.size() ? Json(all.at(i + 1).id) : Json();
        }
        const auto seen = m_positions.find(l.id);
        j["last_position_seconds"] = seen == m_positions.end() ? 0 : seen->second;
        if (!j.contains("resources"))
            j["resources"] = Json::array();
        j["watermark"] = {{"enabled", true}, {"text", "demo@kavimplus.app"}, {"opacity", 0.28}, {"interval", 8}};
        return j;
    }

    int progress() const
    {
        const qsizetype total = allLessons().size();
        return total == 0 ? 0 : int(m_completed.size() * 100 / total);
    }

    Reply player(const Request &r) const
    {
        if (!m_signedIn(r))
            return unauthenticated();
        if (idAt(r, -2) != kCourseId)
            return notFound(r, {"You are not enrolled in this course.", "لست مسجّلًا في هذه الدورة."});
        Json sections = Json::array();
        for (const PlayerSection &s : outline()) {
            Json lessons = Json::array();
            for (const PlayerLesson &l : s.lessons)
                lessons.push_back(stub(r, l));
            sections.push_back({{"title", pick(r, s.title)}, {"lessons", lessons}, {"quizzes", Json::array()}});
        }
        Json quiz = {{"id", 706}, {"title", arabic(r) ? "اختبار سلوك التكاليف" : "Cost behaviour quiz"},
                     {"questions_count", 12}, {"duration_minutes", 20}, {"passing_score", 60}};
        Json assignment = {{"id", 801},
                           {"title", arabic(r) ? "احسب نقطة التعادل لمخبز" : "Work out a bakery's break-even point"},
                           {"max_marks", 20}};
        Json reply = {{"course", {{"id", kCourseId},
                                  {"title", arabic(r) ? "محاسبة التكاليف" : "Cost Accounting"},
                                  {"slug", "cost-accounting"}}},
                      {"sections", sections},
                      {"quizzes", Json::array({quiz})},
                      {"assignments", Json::array({assignment})},
                      {"enrollment", {{"progress", progress()}}},
                      {"completed_lessons", m_completed.size()},
                      {"total_lessons", allLessons().size()},
                      {"current_lesson_id", m_lastOpened}};
        if (m_completed.size() == allLessons().size())
            reply["certificate"] = {{"certificate_no", "KP-104-0001"}};
        return Reply::ok(reply);
    }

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

    Reply complete(const Request &r)
    {
        if (!m_signedIn(r))
            return unauthenticated();
        const qint64 id = idAt(r, -2);
        if (!find(id))
            return notFound(r, {"Lesson not found.", "لم يُعثر على الدرس."});
        m_completed.insert(id);
        const bool done = m_completed.size() == allLessons().size();
        return Reply::ok({{"progress", progress()}, {"completed", done}});
    }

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
        if (body.is_object() && body.value("position", Json()).is_number_integer())
            m_positions[idAt(r, -2)] = body["position"].get<qint64>();
        return Reply::ok();
    }

    Json noteRecord(const Request &r, const DemoNote &n) const
    {
        const PlayerLesson *l = find(n.lessonId);
        return Json{{"id", n.id},
                    {"note", n.fixed.en ? pick(r, n.fixed) : n.written},
                    {"created_at", "2026-12-20T09:30:00Z"},
                    {"lesson", {{"id", n.lessonId}, {"title", l ? pick(r, l->title) : std::string()}}},
                    {"course", {{"id", kCourseId}, {"title", arabic(r) ? "محاسبة التكاليف" : "Cost Accounting"}}}};
    }

    Reply notes(const Request &r) const
    {
        if (!m_signedIn(r))
            return unauthenticated();
        Json list = Json::array();
        for (auto it = m_notes.rbegin(); it != m_notes.rend(); ++it)
            list.push_back(noteRecord(r, *it));
        return Reply::ok(list);
    }

    Reply addNote(const Request &r)
    {
        if (!m_signedIn(r))
            return unauthenticated();
        const Json body = r.json();
        const std::string text = body.is_object() ? body.value("note", std::string()) : std::string();
        if (text.empty())
            return Reply::json({{"success", false}, {"message", arabic(r) ? "اكتب ملاحظة." : "Write a note."},
                                {"errors", {{"note", {arabic(r) ? "اكتب ملاحظة." : "Write a note."}}}}}, 422);
        m_notes.push_back({++m_lastNoteId, idAt(r, -2), {nullptr, nullptr}, text});
        return Reply::ok(noteRecord(r, m_notes.back()));
    }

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
        n->fixed = {nullptr, nullptr};
        return Reply::ok();
    }

    Reply deleteNote(const Request &r)
    {
        if (!m_signedIn(r))
            return unauthenticated();
        const qint64 id = idAt(r, -1);
        std::erase_if(m_notes, [id](const DemoNote &n) { return n.id == id; });
        return Reply::ok();
    }

    SignedIn m_signedIn;
    QSet<qint64> m_completed;
    QSet<qint64> m_bookmarked;
    std::map<qint64, qint64> m_positions;
    std::vector<DemoNote> m_notes;
    qint64 m_lastNoteId = 2;
    qint64 m_lastOpened = 509;
};

} // namespace

void installDemoPlayer(AcademyServer &server, SignedIn signedIn) { new DemoPlayer(server, std::move(signedIn)); }

} // namespace kp::academy
