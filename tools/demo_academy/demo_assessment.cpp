/*
 * Plays both sides of coursework: a learner reads assignments, submits work and sees grades and
 * results, while an instructor grades submissions and looks through a gradebook and learners'
 * progress. One shared object answers these routes. Its changing state is two stores of
 * submissions, which submitting and grading write and which the assignment view, the learner's
 * grades and the grading list read. The gradebook and the progress pages are worked out from
 * constants and row numbers instead, so grading does not alter them. Apart from the two PDF
 * routes, each handler checks the account before doing anything else.
 */
#include "demo_academy/demo_assessment.h"
#include "demo_academy/demo_common.h"

#include <QBuffer>
#include <QDateTime>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;

// Both pointers are borrowed, so they must point at string literals or other text that outlives
// the value; one taken from a temporary string would dangle.
struct Both {
    const char *en;
    const char *ar;
};

// The origin the client used, for addresses it can load back.
std::string originOf(const Request &request)
{
    return "http://" + request.header("Host").toStdString();
}

// Days are counted from the moment of the call: a negative number lies in the past and fractions
// work, so -0.5 is 43,200 seconds ago. Seconds are dropped to give whole minutes. The result is
// UTC text of a fixed width, so comparing two of them as strings also compares the times, which
// submissions() relies on.
std::string at(double days)
{
    const QDateTime when = QDateTime::currentDateTimeUtc().addSecs(qint64(days * 86400));
    return QDateTime::fromSecsSinceEpoch(when.toSecsSinceEpoch() / 60 * 60, Qt::UTC)
        .toString(Qt::ISODate)
        .toStdString();
}

// One assignment as the academy keeps it; texts in both languages.
struct Task {
    // Also the key of the learner's stored submission, and the number that other learners' entries
    // carry as "task".
    long long id;
    Both title;
    Both description;
    // Percentages divide by this, so it must be above zero. It is also the highest mark grade()
    // accepts.
    int maxMarks;
    // Counted from each request and not from the start of the run, so an assignment does not pass
    // from open to overdue while the server is up. A negative number means the deadline is already
    // behind.
    double dueInDays; // 0: no due date
    // Matters only once the deadline has passed: submit() then still takes the work, and an unsent
    // assignment shows as "missing" instead of "overdue".
    bool allowLate;
    Json types; // empty: every kind
    bool hasAttachment;
    bool final; // graded for good: no more submissions
};

// Together with the submissions seeded in the constructor, these rows cover the states a client
// meets: 801 is graded for good, 803 waits for grading, 804 is open and unsent, 806 was returned,
// 807 is late but still accepted, 808 was missed, and 810 is on its second attempt. The seeds
// refer to rows by id, so an id changed here must be changed there too.
const Task kTasks[] = {
    {801,
     {"Work out a bakery's break-even point", "احسب نقطة التعادل لمخبز"},
     {"<p>A bakery sells loaves at <b>SAR 6</b>; each costs SAR 2.50 in flour and energy, and rent and wages come to "
      "SAR 14,000 a month.</p><ol><li>Find the break-even volume.</li><li>Find the margin of safety at 5,000 "
      "loaves.</li></ol>",
      "<p>يبيع مخبز الرغيف بسعر <b>6 ريالات</b>، وتكلفته 2.50 ريال من الدقيق والطاقة، والإيجار والأجور 14,000 ريال "
      "شهريًا.</p><ol><li>احسب حجم التعادل.</li><li>احسب هامش الأمان عند 5,000 رغيف.</li></ol>"},
     20,
     -12,
     false,
     Json::array(),
     true,
     true},
    {802,
     {"Classify a workshop's costs", "صنّف تكاليف ورشة"},
     {"<p>Sort the workshop's twelve costs into fixed, variable and mixed, and say why for each.</p>",
      "<p>صنّف تكاليف الورشة الاثنتي عشرة إلى ثابتة ومتغيرة ومختلطة، مع ذكر السبب لكل منها.</p>"},
     10,
     -5,
     false,
     Json::array(),
     false,
     false},
    {803,
     {"A job cost sheet for order 17", "بطاقة تكاليف الأمر 17"},
     {"<p>Fill in the job cost sheet for order 17 from the materials requisitions and time tickets attached.</p>",
      "<p>املأ بطاقة تكاليف الأمر 17 من طلبات صرف المواد وبطاقات الوقت المرفقة.</p>"},
     15,
     3,
     false,
     Json::array(),
     true,
     false},
    {804,
     {"Activity drivers for a clinic", "مسببات التكلفة لعيادة"},
     {"<p>Choose a cost driver for each of the clinic's five activities and work out each activity's rate.</p>",
      "<p>اختر مسبب تكلفة لكل نشاط من أنشطة العيادة الخمسة واحسب معدل كل نشاط.</p>"},
     20,
     9,
     false,
     Json::array(),
     false,
     false},
    {805,
     {"Reflection: costing in your workplace", "تأمل: التكاليف في مكان عملك"},
     {"<p>In a few paragraphs, describe how your workplace costs what it sells.</p>",
      "<p>صف في فقرات قليلة كيف يحسب مكان عملك تكلفة ما يبيعه.</p>"},
     5,
     0,
     false,
     Json::array({"text"}),
     false,
     false},
    {806,
     {"Overhead absorption rates", "معدلات تحميل التكاليف غير المباشرة"},
     {"<p>Work out a machine-hour rate and a labour-hour rate for the two departments.</p>",
      "<p>احسب معدل ساعة الآلة ومعدل ساعة العمل للقسمين.</p>"},
     10,
     -2,
     false,
     Json::array(),
     false,
     false},
    {807,
     {"Variance report for March", "تقرير انحرافات شهر مارس"},
     {"<p>Write the material and labour variances for March and explain the two largest.</p>",
      "<p>اكتب انحرافات المواد والأجور لشهر مارس وفسّر أكبر انحرافين.</p>"},
     10,
     -1,
     true,
     Json::array(),
     false,
     false},
    {808,
     {"Standard costing memo", "مذكرة التكاليف المعيارية"},
     {"<p>A one-page memo to the plant manager on setting standard costs.</p>",
      "<p>مذكرة من صفحة واحدة لمدير المصنع عن وضع التكاليف المعيارية.</p>"},
     10,
     -3,
     false,
     Json::array(),
     false,
     false},
    {809,
     {"Cost spreadsheet", "جدول التكاليف"},
     {"<p>Upload your spreadsheet of the product costs.</p>", "<p>ارفع جدول تكاليف المنتجات الذي أعددته.</p>"},
     10,
     14,
     false,
     Json::array({"file"}),
     false,
     false},
    {810,
     {"Process costing: equivalent units", "تكاليف المراحل: الوحدات المعادلة"},
     {"<p>Work out the equivalent units for the mixing department.</p>", "<p>احسب الوحدات المعادلة لقسم الخلط.</p>"},
     10,
     6,
     false,
     Json::array(),
     false,
     false},
};

// A one-page PDF with a heading and lines of text: the files the demo hands
// out (briefs, marksheets) are real documents a viewer opens.
QByteArray pdfOf(const QString &heading, const QStringList &lines)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and the painter have a scope of their own because the document is finished
        // when they are destroyed, the painter first. Reading the buffer before the closing brace
        // would give an incomplete PDF.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // At 72 dots an inch one unit is one point, so an A4 page is about 595 units wide and the
        // 515-unit text boxes fit across it.
        writer.setResolution(72);
        writer.setTitle(heading);
        QPainter painter(&writer);
        QFont font(QStringLiteral("Sans"));
        font.setPixelSize(22);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(40, 40, 515, 40), Qt::AlignLeft | Qt::AlignVCenter, heading);
        font.setPixelSize(13);
        font.setBold(false);
        // The painter keeps its own copy of the font, so the smaller, lighter settings take effect
        // only once the font is set again.
        painter.setFont(font);
        int y = 100;
        // Lines go down in steps of 26 units from 100 and nothing starts a new page, so the page
        // holds fewer than thirty lines; text beyond that would fall off the bottom.
        for (const QString &line : lines) {
            painter.drawText(QRect(40, y, 515, 24), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += 26;
        }
    }
    return buffer.data();
}

// The handlers read and write the stores without a lock, so they have to be called one at a time.
class Demo {
public:
    // Seeds both stores. A seeded submission of the learner has the id 9000 plus its assignment's
    // id, the same rule submit() follows, so work sent again keeps its id. The dates are fixed
    // here, once, while the due dates move along with each request. Texts are held as language
    // pairs and one is picked when a reply is built.
    explicit Demo(DemoAccountOf accountOf) : m_accountOf(std::move(accountOf))
    {
        // The learner's earlier work.
        m_sent[801] = {{"id", 9801},
                       {"status", "reviewed"},
                       {"attempt", 1},
                       {"submission_text",
                        {{"en", "Break-even: 14,000 / 3.50 = 4,000 loaves. Margin of safety at "
                                "5,000: 1,000 loaves, 20 %."},
                         {"ar", "التعادل: 14,000 / 3.50 = 4,000 رغيف. هامش الأمان عند 5,000: "
                                "1,000 رغيف، أي 20 %."}}},
                       {"marks_obtained", 17.0},
                       {"feedback",
                        {{"en", "Right method and figures; show the contribution margin first."},
                         {"ar", "الطريقة والأرقام صحيحة؛ ابدأ بهامش المساهمة."}}},
                       {"submitted_at", at(-14)},
                       {"reviewed_at", at(-11)}};
        m_sent[802] = {{"id", 9802},
                       {"status", "reviewed"},
                       {"attempt", 1},
                       {"submission_text",
                        {{"en", "Fixed: rent, insurance. Variable: parts, power. Mixed: phone."},
                         {"ar", "ثابتة: الإيجار والتأمين. متغيرة: القطع والطاقة. مختلطة: الهاتف."}}},
                       {"marks_obtained", 7.6},
                       {"feedback",
                        {{"en", "Good; the supervisor's salary is fixed, not mixed."},
                         {"ar", "جيد؛ راتب المشرف تكلفة ثابتة وليست مختلطة."}}},
                       {"submitted_at", at(-6)},
                       {"reviewed_at", at(-4)}};
        m_sent[803] = {{"id", 9803},
                       {"status", "submitted"},
                       {"attempt", 1},
                       {"submission_text", {{"en", "The sheet is attached."}, {"ar", "البطاقة مرفقة."}}},
                       {"file_url", "https://files.kavimplus.app/demo/job-17.xlsx"},
                       {"submitted_at", at(-1)}};
        // Its assignment's deadline passed two days ago, but the "rejected" status is what lets
        // submit() accept another attempt.
        m_sent[806] = {{"id", 9806},
                       {"status", "rejected"},
                       {"attempt", 1},
                       {"submission_text",
                        {{"en", "Machine hours: SAR 12; labour hours: SAR 9."},
                         {"ar", "ساعة الآلة: 12 ريالًا؛ ساعة العمل: 9 ريالات."}}},
                       {"feedback",
                        {{"en", "Show how you apportioned the canteen's costs, then send it again."},
                         {"ar", "وضّح كيف وزّعت تكاليف المقصف ثم أرسلها مرة أخرى."}}},
                       {"submitted_at", at(-5)},
                       {"reviewed_at", at(-3)}};
        m_sent[810] = {{"id", 9810},
                       {"status", "submitted"},
                       {"attempt", 2},
                       {"submission_url", "https://docs.example.com/equivalent-units"},
                       {"submitted_at", at(-0.5)}};
        // Other learners' work, as the instructor sees it.
        const auto other = [](long long id, long long task, const Both &name, int avatar, Json fields) {
            fields["id"] = id;
            // Links the entry to its assignment, because this store is a plain list and not a map
            // keyed by assignment. The grading list removes the field before sending.
            fields["task"] = task;
            // Submission 9701 gives student 3001. The avatar stays a number here, since the origin
            // needed for its address is known only when a request arrives.
            fields["student"] = {
                {"id", 3000 + id % 100}, {"name", {{"en", name.en}, {"ar", name.ar}}}, {"avatar", avatar}};
            return fields;
        };
        // The ids must differ from 9000 plus any assignment's id, as grade() looks for an id in
        // both stores. At the start two of these four, 9701 and 9702, are waiting to be graded.
        m_others = Json::array(
            {other(9701, 803, {"Omar Haddad", "عمر حداد"}, 2,
                   {{"status", "submitted"},
                    {"attempt", 1},
                    {"submission_text",
                     {{"en", "Direct materials SAR 4,200; labour SAR 2,900; overheads at 120 % of labour."},
                      {"ar", "المواد المباشرة 4,200 ريال؛ الأجور 2,900 ريال؛ التكاليف غير المباشرة 120 % من الأجور."}}},
                    {"file_url", "https://files.kavimplus.app/demo/omar-job-17.xlsx"},
                    {"submitted_at", at(-0.2)}}),
             other(9702, 804, {"Lina Nasser", "لينا ناصر"}, 3,
                   {{"status", "submitted"},
                    {"attempt", 1},
                    {"submission_url", "https://docs.example.com/lina/clinic-drivers"},
                    {"submitted_at", at(-0.6)}}),
             other(9703, 802, {"Yousef Karim", "يوسف كريم"}, 4,
                   {{"status", "reviewed"},
                    {"attempt", 1},
                    {"submission_text",
                     {{"en", "Fixed: rent. Variable: parts."}, {"ar", "ثابتة: الإيجار. متغيرة: القطع."}}},
                    {"marks_obtained", 6.0},
                    {"feedback", "—"},
                    {"submitted_at", at(-7)},
                    {"reviewed_at", at(-6)}}),
             other(9704, 806, {"Huda Salem", "هدى سالم"}, 5,
                   {{"status", "rejected"},
                    {"attempt", 1},
                    {"submission_text", {{"en", "One rate for the whole plant."}, {"ar", "معدل واحد للمصنع كله."}}},
                    {"submitted_at", at(-4)},
                    {"reviewed_at", at(-3)}})});
    }

    // Each handler that needs the object captures its own copy of the shared pointer, so the
    // object lives as long as the handlers do and the caller need not keep it.
    static void install(const std::shared_ptr<Demo> &demo, AcademyServer &server)
    {
        server.on("GET", QStringLiteral("/api/v1/assignments/*"), [demo](const Request &r) { return demo->show(r); });
        server.on("POST", QStringLiteral("/api/v1/assignments/*/submit"),
                  [demo](const Request &r) { return demo->submit(r); });
        server.on("GET", QStringLiteral("/api/v1/instructor/submissions"),
                  [demo](const Request &r) { return demo->submissions(r); });
        server.on("POST", QStringLiteral("/api/v1/instructor/submissions/*/grade"),
                  [demo](const Request &r) { return demo->grade(r); });
        server.on("GET", QStringLiteral("/api/v1/instructor/courses/*/gradebook"),
                  [demo](const Request &r) { return demo->gradebook(r); });
        server.on("GET", QStringLiteral("/api/v1/instructor/progress"),
                  [demo](const Request &r) { return demo->progress(r); });
        server.on("GET", QStringLiteral("/api/v1/instructor/progress/*"),
                  [demo](const Request &r) { return demo->progressDetail(r); });
        server.on("GET", QStringLiteral("/api/v1/my-grades"), [demo](const Request &r) { return demo->grades(r); });
        server.on("GET", QStringLiteral("/api/v1/my-results"), [demo](const Request &r) { return demo->results(r); });
        server.on("GET", QStringLiteral("/api/v1/my-results/*"), [demo](const Request &r) { return demo->result(r); });
        // Without sign-in: the system's viewer that opens them carries no token.
        server.on("GET", QStringLiteral("/demo-files/marksheets/*"), [](const Request &r) {
            // The last path segment is a file name such as "3101.pdf"; dropping its last four
            // characters leaves the number printed on the sheet. The figures below it are the same
            // whatever the number is.
            const QString name = r.path.section(QLatin1Char('/'), -1);
            return Reply::text(pdfOf(QStringLiteral("Marksheet"),
                                     {QStringLiteral("Kavim Plus academy - ") + name.chopped(4),
                                      QStringLiteral("Cost Accounting: 84.5 %, grade B+, position 3 of 28"),
                                      QStringLiteral("Financial Accounting 101: 91 %, grade A")}),
                               200, "application/pdf");
        });
        server.on("GET", QStringLiteral("/demo-files/assignment-brief.pdf"), [](const Request &) {
            return Reply::text(pdfOf(QStringLiteral("Assignment brief"),
                                     {QStringLiteral("Cost Accounting - course 104"),
                                      QStringLiteral("Read the case, show your working, state your assumptions.")}),
                               200, "application/pdf");
        });
    }

private:
    // The pointer leads into the constant table, so it stays valid for the whole run; an unknown
    // id gives null, which callers must test.
    static const Task *task(long long id)
    {
        for (const Task &t : kTasks)
            if (t.id == id)
                return &t;
        return nullptr;
    }

    // The flag can_submit follows only the final mark. The deadline is told separately, through
    // is_overdue and allow_late_submission, and it is submit() that weighs them together.
    Json assignment(const Task &t, bool ar, const std::string &origin) const
    {
        const bool overdue = t.dueInDays < 0;
        Json a = {{"id", t.id},
                  {"course_id", 104},
                  {"title", ar ? t.title.ar : t.title.en},
                  {"description", ar ? t.description.ar : t.description.en},
                  {"max_marks", t.maxMarks},
                  {"due_date", t.dueInDays == 0 ? Json() : Json(at(t.dueInDays))},
                  {"allow_late_submission", t.allowLate},
                  {"file_url", t.hasAttachment ? Json(origin + "/demo-files/assignment-brief.pdf") : Json()},
                  {"is_overdue", overdue},
                  {"submission_types", t.types},
                  {"can_submit", !t.final}};
        // The submission is null until something has been sent. Looking it up with find() also
        // keeps the map unchanged, where operator[] would add an empty entry and is not available
        // in a const method.
        const auto sent = m_sent.find(t.id);
        a["submission"] = sent == m_sent.end() ? Json() : demo::localized(sent->second, ar);
        return a;
    }

    Reply show(const Request &r)
    {
        if (m_accountOf(r).is_null())
            return demo::unauthenticated();
        const Task *t = task(demo::idAt(r, -1));
        if (!t)
            return demo::refused(404, arabic(r) ? "الواجب غير موجود." : "Assignment not found.");
        return Reply::ok(assignment(*t, arabic(r), originOf(r)));
    }

    // The checks run in order: account, assignment, final mark, deadline, and at last the content.
    // The store is written only after all of them have passed, so a refused request leaves the
    // earlier submission as it was.
    Reply submit(const Request &r)
    {
        if (m_accountOf(r).is_null())
            return demo::unauthenticated();
        const bool ar = arabic(r);
        // Splitting "/api/v1/assignments/803/submit" at the slashes gives an empty piece at index
        // 0, which puts the id at index 4.
        const Task *t = task(demo::idAt(r, 4));
        if (!t)
            return demo::refused(404, ar ? "الواجب غير موجود." : "Assignment not found.");
        const auto earlier = m_sent.find(t->id);
        // Returned work may be sent again after the deadline. Assignment 806, two days late and
        // rejected, passes the deadline check below, while 802, five days late and already
        // reviewed, is refused.
        const bool returned = earlier != m_sent.end() && earlier->second.value("status", "") == "rejected";
        if (t->final)
            return demo::refused(422, ar ? "صُحّح هذا الواجب ودرجته نهائية." : "This assignment is graded and final.");
        if (t->dueInDays < 0 && !t->allowLate && !returned)
            return demo::refused(422, ar ? "انتهى الموعد النهائي لهذا الواجب."
                                         : "The deadline for this assignment has passed.");
        // A new record is built instead of changing the old one, so earlier marks, feedback and
        // review date disappear and the work waits for grading again. The attempt number carries
        // on from the old record: a first submission gets 1, and sending 806 again gets 2.
        Json s = {{"id", 9000 + t->id},
                  {"status", "submitted"},
                  {"attempt", earlier == m_sent.end() ? 1 : earlier->second.value("attempt", 1) + 1},
                  {"submitted_at", at(0)}};
        // A part with a file name counts as the file, whatever its field is called, and only that
        // name is kept, as part of the address. Of the other parts, just the two known names are
        // taken and the rest are ignored. If a name comes twice, the later part wins.
        for (const MultipartPart &part : r.parts()) {
            if (part.filename)
                s["file_url"] = originOf(r) + "/demo-files/submissions/" + part.filename->toStdString();
            else if (part.name == QLatin1String("submission_text") || part.name == QLatin1String("submission_url"))
                s[part.name.toStdString()] = part.content.toStdString();
        }
        if (!s.contains("submission_text") && !s.contains("submission_url") && !s.contains("file_url"))
            return demo::refused(422, ar ? "أرسل إجابة أو رابطًا أو ملفًا." : "Send an answer, a link or a file.");
        // This replaces the latest submission, so the learner's grades and the instructor's list
        // show the new one from the next request on.
        m_sent[t->id] = s;
        return Reply::ok(s);
    }

    DemoAccountOf m_accountOf;
    // Per assignment of the course, the learner's cell: graded from a
    // reviewed submission, waiting while submitted, missed past the deadline.
    Json cellOf(const Task &t) const
    {
        const auto sent = m_sent.find(t.id);
        // Nothing has been sent: 808, three days late, is overdue, while 807, late but still
        // accepted, and 804, not yet due, are missing.
        if (sent == m_sent.end())
            return t.dueInDays < 0 && !t.allowLate ? Json{{"state", "overdue"}} : Json{{"state", "missing"}};
        const Json &s = sent->second;
        const std::string status = s.value("status", "");
        if (status == "reviewed" && s.contains("marks_obtained")) {
            // For 801, 17 marks out of 20 give 17 * 100 / 20 = 85 percent.
            const double pct = s["marks_obtained"].get<double>() * 100.0 / t.maxMarks;
            char score[32];
            // The %g format drops needless zeros, so 17.0 is written as "17/20" while 7.6 stays
            // "7.6/10".
            std::snprintf(score, sizeof score, "%g/%d", s["marks_obtained"].get<double>(), t.maxMarks);
            return {{"state", "graded"},
                    {"percent", pct},
                    {"score", score},
                    {"passed", pct >= 50},
                    {"attempts", s.value("attempt", 1)}};
        }
        // Whatever is not reviewed with marks ends here, so returned work such as 806 shows as
        // pending just like 803, which is still waiting.
        return {{"state", "pending"}, {"attempts", s.value("attempt", 1)}};
    }

    Reply grades(const Request &r)
    {
        if (m_accountOf(r).is_null())
            return demo::unauthenticated();
        const bool ar = arabic(r);
        // Cells are matched to columns by position alone, so every column added needs exactly one
        // cell at the same index. The loop below adds one to each list on every pass.
        Json columns = Json::array(
            {{{"id", 721}, {"type", "quiz"}, {"title", ar ? "اختبار سلوك التكاليف" : "Cost behaviour quiz"}},
             {{"id", 722}, {"type", "quiz"}, {"title", ar ? "اختبار تكاليف الأوامر" : "Job costing quiz"}}});
        Json cells = Json::array({{{"state", "graded"}, {"percent", 80.0}, {"passed", true}, {"attempts", 2}},
                                  {{"state", "graded"}, {"percent", 42.5}, {"passed", false}, {"attempts", 1}}});
        // The count and the sum start with the two fixed quizzes above and must change along with
        // them. Starting at 2 also keeps the division for the average away from zero.
        int graded = 2;
        double sum = 80.0 + 42.5;
        for (const Task &t : kTasks) {
            columns.push_back({{"id", t.id}, {"type", "assignment"}, {"title", ar ? t.title.ar : t.title.en}});
            const Json cell = cellOf(t);
            if (cell["state"] == "graded") {
                ++graded;
                sum += cell["percent"].get<double>();
            }
            cells.push_back(cell);
        }
        // With the seeded work, 801 adds 85 and 802 adds 76 to the quizzes' 122.5, so 283.5 / 4 =
        // 70.875, which earns a C+. Ungraded cells do not pull the average down. Once the
        // instructor grades 803 or the learner resubmits, the next reply changes accordingly.
        const double average = sum / graded;
        const Json cost = {{"course", {{"id", 104}, {"title", ar ? "محاسبة التكاليف" : "Cost Accounting"}}},
                           {"columns", columns},
                           {"cells", cells},
                           {"average", average},
                           {"grade", average >= 80   ? "B+"
                                     : average >= 65 ? "C+"
                                                     : "D"},
                           {"graded", graded},
                           {"total", columns.size()}};
        // The average covers the two graded cells, (95 + 90) / 2 = 92.5. The hidden one counts
        // towards the total but not towards the graded number.
        const Json financial = {
            {"course", {{"id", 101}, {"title", ar ? "المحاسبة المالية 101" : "Financial Accounting 101"}}},
            {"columns",
             Json::array({{{"id", 711}, {"type", "quiz"}, {"title", ar ? "اختبار القيد المزدوج" : "Double entry quiz"}},
                          {{"id", 712}, {"type", "quiz"}, {"title", ar ? "الاختبار النهائي" : "Final exam"}},
                          {{"id", 713}, {"type", "assignment"}, {"title", ar ? "ميزان المراجعة" : "Trial balance"}}})},
            {"cells", Json::array({{{"state", "graded"}, {"percent", 95.0}, {"passed", true}, {"attempts", 1}},
                                   {{"state", "hidden"}},
                                   {{"state", "graded"}, {"score", "9/10"}, {"percent", 90.0}, {"passed", true}}})},
            {"average", 92.5},
            {"grade", "A"},
            {"graded", 2},
            {"total", 3}};
        // With nothing graded there is no average to give, so both it and the grade are null
        // instead of zero.
        const Json starter = {{"course", {{"id", 102}, {"title", ar ? "مبادئ الضرائب" : "Tax basics"}}},
                              {"columns", Json::array({{{"id", 731},
                                                        {"type", "quiz"},
                                                        {"title", ar ? "اختبار ضريبة القيمة المضافة" : "VAT quiz"}}})},
                              {"cells", Json::array({{{"state", "missing"}}})},
                              {"average", nullptr},
                              {"grade", nullptr},
                              {"graded", 0},
                              {"total", 1}};
        return Reply::ok(Json::array({cost, financial, starter}));
    }

    // An unknown id gives null, which result() turns into a 404. The list and the single view both
    // build their records here, so they agree. The records do not all have the same fields, and a
    // client has to cope with ones that are null or left out.
    static Json resultOf(long long id, bool ar, const std::string &origin)
    {
        const std::string sheet = origin + "/demo-files/marksheets/" + std::to_string(id) + ".pdf";
        if (id == 3101)
            return {
                {"id", 3101},
                {"title", ar ? "نتيجة الفصل الأول" : "First term result"},
                {"course", {{"id", 104}, {"title", ar ? "محاسبة التكاليف" : "Cost Accounting"}}},
                {"total_percent", 84.5},
                {"passed", true},
                {"marksheet_url", sheet},
                {"grade", "B+"},
                {"position", 3},
                {"class_size", 28},
                {"marks",
                 Json::array({{{"title", ar ? "اختبار سلوك التكاليف" : "Cost behaviour quiz"},
                               {"type", "quiz"},
                               {"score", "16/20"},
                               {"percent", 80.0},
                               {"passed", true}},
                              {{"title", ar ? "احسب نقطة التعادل لمخبز" : "Work out a bakery's break-even point"},
                               {"type", "assignment"},
                               {"score", "17/20"},
                               {"percent", 85.0},
                               {"passed", true}},
                              {{"title", ar ? "تأمل: التكاليف في مكان عملك" : "Reflection: costing in your workplace"},
                               {"type", "assignment"},
                               {"passed", false}}})},
                {"note", ar ? "أداء جيد؛ راجع تحليل التعادل قبل الاختبار النهائي."
                            : "Good work; revise break-even analysis before the final."}};
        if (id == 3102)
            return {{"id", 3102},
                    {"title", ar ? "النتيجة النهائية" : "Final result"},
                    {"course", {{"id", 101}, {"title", ar ? "المحاسبة المالية 101" : "Financial Accounting 101"}}},
                    {"total_percent", 91.0},
                    {"passed", true},
                    {"marksheet_url", sheet},
                    {"grade", "A"},
                    {"position", 2},
                    {"class_size", nullptr},
                    {"marks", Json::array({{{"title", ar ? "الاختبار النهائي" : "Final exam"},
                                            {"type", "quiz"},
                                            {"score", "46/50"},
                                            {"percent", 92.0},
                                            {"passed", true}}})}};
        // This failed result carries no grade, position or class size at all, and its one mark has
        // a percentage but no score.
        if (id == 3103)
            return {{"id", 3103},
                    {"title", ar ? "اختبار منتصف الفصل" : "Midterm"},
                    {"course", {{"id", 102}, {"title", ar ? "مبادئ الضرائب" : "Tax basics"}}},
                    {"total_percent", 44.25},
                    {"passed", false},
                    {"marksheet_url", ""},
                    {"marks", Json::array({{{"title", ar ? "اختبار ضريبة القيمة المضافة" : "VAT quiz"},
                                            {"type", "quiz"},
                                            {"percent", 0.0},
                                            {"passed", false}}})}};
        return nullptr;
    }

    Reply results(const Request &r)
    {
        if (m_accountOf(r).is_null())
            return demo::unauthenticated();
        Json list = Json::array();
        for (long long id : {3101, 3102, 3103})
            list.push_back(resultOf(id, arabic(r), originOf(r)));
        return Reply::ok(list);
    }

    Reply result(const Request &r)
    {
        if (m_accountOf(r).is_null())
            return demo::unauthenticated();
        const Json found = resultOf(demo::idAt(r, -1), arabic(r), originOf(r));
        if (found.is_null())
            return demo::refused(404, arabic(r) ? "النتيجة غير موجودة." : "Result not found.");
        return Reply::ok(found);
    }

    // A submission as the grading screen reads it: who sent it and for what.
    static Json forInstructor(const Json &s, const Task &t, bool ar, const Json &student)
    {
        // Works on a localized copy, so the stored submission keeps both languages and its link to
        // the assignment.
        Json out = demo::localized(s, ar);
        out.erase("task");
        // The student comes as an argument because the learner's own submissions hold none, and
        // because the caller has already turned the avatar number of the others into an address.
        // It replaces whatever the record itself had.
        out["student"] = demo::localized(student, ar);
        out["assignment"] = {{"id", t.id},
                             {"title", ar ? t.title.ar : t.title.en},
                             {"course", ar ? "محاسبة التكاليف" : "Cost Accounting"},
                             {"max_marks", t.maxMarks}};
        return out;
    }

    // Joins the two stores into one list for grading. Both go through the same status filter and
    // the same shaping, and are then sorted together.
    Reply submissions(const Request &r)
    {
        if (const auto refusal = demo::refuseUnlessInstructor(m_accountOf(r), r))
            return *refusal;
        const bool ar = arabic(r);
        // The filter has to match exactly: "submitted" finds 803, 810, 9701 and 9702 at the start.
        // "all" has to be asked for by name, since without the parameter the text is empty and
        // matches no stored status.
        const std::string status = r.query.queryItemValue(QStringLiteral("status")).toStdString();
        const Json learner = {{"id", 1001}, {"name", ar ? "سارة المحاسبة" : "Sara Al-Muhasiba"}, {"avatar", nullptr}};
        Json list = Json::array();
        const auto keep = [&](const Json &s, const Task &t, const Json &student) {
            const std::string st = s.value("status", "");
            if (status == "all" || st == status)
                list.push_back(forInstructor(s, t, ar, student));
        };
        for (const auto &[id, s] : m_sent)
            if (const Task *t = task(id))
                keep(s, *t, learner);
        for (const Json &s : m_others) {
            // This must be a copy. Writing the address into the store would leave text where the
            // next request expects a number, and get<int>() would then throw.
            Json student = s["student"];
            student["avatar"] = originOf(r) + "/media/avatars/" + std::to_string(student["avatar"].get<int>()) + ".png";
            if (const Task *t = task(s["task"].get<long long>()))
                keep(s, *t, student);
        }
        // Newest first. The times are UTC text of equal width, so the greater string is the later
        // time. Entries from the same minute may come in either order, because std::sort does not
        // keep equal items in place.
        std::sort(list.begin(), list.end(), [](const Json &a, const Json &b) {
            return a.value("submitted_at", "") > b.value("submitted_at", "");
        });
        const auto total = list.size();
        // The whole list is sent as a single page, however long it is, so the paging figures other
        // than the total are constant.
        return Reply::ok({{"data", list},
                          {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 20}, {"total", total}}}});
    }

    // Marks a submission from either store. The record is changed in place, so when it is the
    // learner's own, the next grades() call shows the result: 12 marks for 803 turn its cell from
    // pending into 12 * 100 / 15 = 80 percent.
    Reply grade(const Request &r)
    {
        if (const auto refusal = demo::refuseUnlessInstructor(m_accountOf(r), r))
            return *refusal;
        const bool ar = arabic(r);
        // In "/api/v1/instructor/submissions/9803/grade" the id is at index 5, counting the empty
        // piece before the first slash as 0. It is the submission's id and not the assignment's.
        const long long id = demo::idAt(r, 5);
        // Points into one of the stores and not at a copy, which is what makes the changes below
        // last.
        Json *found = nullptr;
        const Task *t = nullptr;
        for (auto &[taskId, s] : m_sent)
            if (s.value("id", 0LL) == id) {
                found = &s;
                t = task(taskId);
            }
        for (Json &s : m_others)
            if (s.value("id", 0LL) == id) {
                found = &s;
                t = task(s["task"].get<long long>());
            }
        if (!found || !t)
            return demo::refused(404, ar ? "التسليم غير موجود." : "Submission not found.");
        const Json body = r.json();
        // A body that is not an object, or one without marks, gives null here, and the number test
        // below then refuses it.
        const Json marks = body.is_object() ? body.value("marks_obtained", Json()) : Json();
        // The type is tested first because get<double>() throws on anything but a number, so marks
        // sent as the text "7" are refused as well. Both ends are allowed: out of 10, the marks 0
        // and 10 pass and 10.5 does not.
        if (!marks.is_number() || marks.get<double>() < 0 || marks.get<double>() > t->maxMarks) {
            const std::string message = ar ? "الدرجة بين 0 و" + std::to_string(t->maxMarks) + "."
                                           : "The marks must be between 0 and " + std::to_string(t->maxMarks) + ".";
            // The message goes out twice, once for the reply as a whole and once under the field's
            // name, so a form can show it beside the input.
            return demo::refused(422, message, {{"marks_obtained", {message}}});
        }
        (*found)["status"] = "reviewed";
        (*found)["marks_obtained"] = marks.get<double>();
        // The body is certain to be an object here, since marks were found in it. When no feedback
        // text comes along, the old one is erased so that it does not stand beside new marks it
        // was not written for.
        if (body.contains("feedback") && body["feedback"].is_string())
            (*found)["feedback"] = body["feedback"];
        else
            found->erase("feedback");
        (*found)["reviewed_at"] = at(0);
        // The reply is the stored record with one language picked, without the student and
        // assignment details that the list adds.
        return Reply::ok(demo::localized(*found, ar));
    }

    // Every name, state and mark follows from the row and column numbers, so the same class comes
    // back on each call and the pages of one search fit together without anything being stored.
    Reply gradebook(const Request &r)
    {
        if (const auto refusal = demo::refuseUnlessInstructor(m_accountOf(r), r))
            return *refusal;
        const bool ar = arabic(r);
        const long long courseId = demo::idAt(r, 5);
        static const Both kFirst[] = {{"Omar", "عمر"},   {"Lina", "لينا"},   {"Yousef", "يوسف"}, {"Huda", "هدى"},
                                      {"Sami", "سامي"},  {"Reem", "ريم"},    {"Khalid", "خالد"}, {"Nour", "نور"},
                                      {"Faris", "فارس"}, {"Maha", "مها"},    {"Tariq", "طارق"},  {"Dana", "دانة"},
                                      {"Ziad", "زياد"},  {"Salma", "سلمى"}};
        static const Both kLast[] = {{"Haddad", "حداد"}, {"Nasser", "ناصر"}, {"Karim", "كريم"},
                                     {"Salem", "سالم"},  {"Aziz", "عزيز"}};
        Json columns = Json::array();
        int students = 0;
        if (courseId == 104) {
            columns = Json::array({{{"type", "quiz"}, {"title", ar ? "اختبار التكاليف المباشرة" : "Direct costs quiz"}},
                                   {{"type", "assignment"}, {"title", ar ? "نقطة التعادل لمخبز" : "Bakery break-even"}},
                                   {{"type", "quiz"}, {"title", ar ? "اختبار توزيع التكاليف" : "Overheads quiz"}},
                                   {{"type", "assignment"}, {"title", ar ? "تكاليف الأوامر" : "Job costing"}}});
            students = 26;
        } else if (courseId == 101) {
            columns = Json::array({{{"type", "quiz"}, {"title", ar ? "اختبار القيد المزدوج" : "Double entry quiz"}},
                                   {{"type", "assignment"}, {"title", ar ? "ميزان المراجعة" : "Trial balance"}}});
            students = 6;
        } else if (courseId != 109 && (courseId < 301 || courseId > 305)) {
            // Courses 109 and 301 to 305 do not come here. They keep the empty columns and the
            // zero students set above, and so answer with an empty gradebook instead of a 404.
            return demo::refused(404, ar ? "الدورة غير موجودة." : "Course not found.");
        }
        const QString q = r.query.queryItemValue(QStringLiteral("q")).trimmed();
        const auto letter = [](double pct) {
            // Each limit belongs to the better grade, so exactly 80 is a B+. The first test that
            // holds decides, so the limits must stay in falling order.
            return pct >= 90 ? "A" : pct >= 80 ? "B+" : pct >= 70 ? "B" : pct >= 60 ? "C" : pct >= 50 ? "D" : "F";
        };
        Json rows = Json::array();
        for (int i = 0; i < students; ++i) {
            const Both &first = kFirst[i % 14];
            // First names repeat after 14 rows, and the i / 3 term shifts the last name so that
            // the pair does not: row 0 is Omar Haddad and row 14, with (4 + 14) % 5 = 3, is Omar
            // Salem. The 14 and the 5 are the lengths of the two lists and must follow them.
            const Both &last = kLast[(i / 3 + i) % 5];
            const std::string name = std::string(ar ? first.ar : first.en) + " " + (ar ? last.ar : last.en);
            // Only the name in the request's language is searched. A row that is skipped does not
            // disturb the others, because their values depend on i and not on their place in the
            // result.
            if (!q.isEmpty() && !QString::fromStdString(name).contains(q, Qt::CaseInsensitive))
                continue;
            Json cells = Json::array();
            double sum = 0;
            int graded = 0;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                // A number from 0 to 10 that decides the cell's state: 0 is missing, 1 is waiting
                // in an assignment column, and the rest are graded. In row 0 the four columns give
                // 0, 3, 6 and 9, so the first cell is missing and the other three are graded.
                const int turn = int((i * 7 + int(c) * 3) % 11);
                if (turn == 0) {
                    cells.push_back({{"state", "missing"}, {"attempts", 0}});
                    continue;
                }
                // Quizzes are left out of this state, so a quiz whose number is 1 goes on to be
                // graded.
                if (turn == 1 && columns[c]["type"] == "assignment") {
                    cells.push_back({{"state", "pending"}, {"attempts", 1}});
                    continue;
                }
                // The remainder is 0 to 57, so marks run from 42 to 99 and some fall below the
                // pass mark of 50. Row 0 gets 59, 76 and 93 in its last three columns.
                const double pct = 42 + (i * 13 + int(c) * 17) % 58;
                const bool quiz = columns[c]["type"] == "quiz";
                char score[32];
                std::snprintf(score, sizeof score, "%.1f/10", pct / 10);
                cells.push_back({{"state", "graded"},
                                 {"percent", pct},
                                 {"score", score},
                                 {"passed", pct >= 50},
                                 {"attempts", quiz ? 1 + turn % 3 : 1}});
                sum += pct;
                ++graded;
            }
            Json row = {{"student",
                         {{"id", 4000 + i},
                          {"name", name},
                          {"avatar", i % 4 == 0 ? Json(originOf(r) + "/media/avatars/" + std::to_string(2 + i % 4) + ".png")
                                                : Json()}}},
                        {"progress", (i * 29 + 15) % 101},
                        {"cells", cells},
                        {"graded", graded},
                        {"total", int(columns.size())}};
            // A learner with no graded cell gets neither an average nor a grade field, which also
            // avoids dividing by zero.
            if (graded > 0) {
                // Rounded to one decimal before the letter is chosen, so the letter always agrees
                // with the average that is shown. Row 0 has (59 + 76 + 93) / 3 = 76, a B.
                const double average = std::round(sum / graded * 10) / 10;
                row["average"] = average;
                row["grade"] = letter(average);
            }
            rows.push_back(row);
        }
        const int perPage = 20;
        const int total = int(rows.size());
        // Rounds up: 26 rows give (26 + 19) / 20 = 2 pages. No rows still give one page, which
        // also keeps the upper bound of the clamp below from falling under its lower one.
        const int last = std::max(1, (total + perPage - 1) / perPage);
        // A page that is absent or not a number reads as 0 and becomes 1, and one past the end
        // becomes the last. The reply names the page actually sent.
        const int page = std::clamp(r.query.queryItemValue(QStringLiteral("page")).toInt(), 1, last);
        Json slice = Json::array();
        // The second page of 26 rows runs from index 20 to 25, where the total and not the page
        // size ends the loop.
        for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i)
            slice.push_back(rows[std::size_t(i)]);
        // These are constants for each course and are not worked out from the rows, so they stay
        // the same under a search. The class average is left out for a course without columns.
        Json stats = {{"to_grade", courseId == 104 ? 3 : 0}};
        if (!columns.empty())
            stats["class_average"] = courseId == 104 ? 71.4 : 83.25;
        return Reply::ok({{"columns", columns},
                          {"data", slice},
                          {"pagination",
                           {{"current_page", page}, {"last_page", last}, {"per_page", perPage}, {"total", total}}},
                          {"stats", stats}});
    }

    // One learner's enrolment in one of the instructor's courses.
    struct Enrolment {
        // Identifies the enrolment and not the learner; progressDetail() looks it up by this
        // number.
        long long id;
        Both first;
        Both last;
        long long courseId;
        int progress;
        double enrolledDaysAgo;
        // Where the progress is zero this is -1, and enrolmentRow() then sends null for the last
        // activity.
        double activeDaysAgo; // -1: never active
    };

    // The list is built on the first call and is not changed afterwards, so references and
    // iterators into it stay valid for the whole run and an id means the same enrolment in the
    // list and in the detail view.
    static const std::vector<Enrolment> &enrolments()
    {
        static const std::vector<Enrolment> all = [] {
            static const Both kFirst[] = {{"Omar", "عمر"},   {"Lina", "لينا"},   {"Yousef", "يوسف"}, {"Huda", "هدى"},
                                          {"Sami", "سامي"},  {"Reem", "ريم"},    {"Khalid", "خالد"}, {"Nour", "نور"},
                                          {"Faris", "فارس"}, {"Maha", "مها"},    {"Tariq", "طارق"},  {"Dana", "دانة"},
                                          {"Ziad", "زياد"},  {"Salma", "سلمى"}};
            static const Both kLast[] = {{"Haddad", "حداد"}, {"Nasser", "ناصر"}, {"Karim", "كريم"},
                                         {"Salem", "سالم"},  {"Aziz", "عزيز"},   {"Mansour", "منصور"}};
            static const long long kCourses[] = {104, 101, 109};
            static const int kProgress[] = {100, 64, 0, 37, 12, 100, 81, 0, 45, 23, 92, 58, 6, 100, 71, 30};
            std::vector<Enrolment> out;
            for (int i = 0; i < 28; ++i) {
                // Stepping by 5 through 16 entries visits each of them once before repeating,
                // because 5 and 16 share no factor. Row 0 takes index 3, which is 37, and row 1
                // takes index 8, which is 45. The 16 must follow the length of the table.
                const int progress = kProgress[(i * 5 + 3) % 16];
                // The i / 7 term keeps the 28 names distinct, and with them the e-mail addresses
                // made from them: row 0 is Omar Haddad and row 14, with 16 % 6 = 4, is Omar Aziz.
                // Row 0 is in course 104, enrolled 8 days ago and last active 0.1 days ago.
                out.push_back({7001 + i, kFirst[i % 14], kLast[(i + i / 7) % 6], kCourses[i % 3], progress,
                               double(8 + (i * 11) % 90), progress == 0 ? -1 : 0.1 + (i * 7) % 19});
            }
            return out;
        }();
        return all;
    }

    static const char *statusOf(int progress)
    {
        // The counters in progress() test the same limits by themselves, so a limit changed here
        // has to be changed there as well.
        return progress >= 100 ? "completed" : progress > 0 ? "in_progress" : "not_started";
    }

    static Both courseTitle(long long courseId)
    {
        if (courseId == 104)
            return {"Cost Accounting", "محاسبة التكاليف"};
        if (courseId == 101)
            return {"Financial Accounting 101", "المحاسبة المالية 101"};
        // Any other id gets this title too, so callers must pass one of the three courses that the
        // enrolments use.
        return {"Budgeting for Small Firms", "إعداد الموازنات للمنشآت الصغيرة"};
    }

    // Both the list and the detail view start from this row, so they show the same figures for an
    // enrolment.
    static Json enrolmentRow(const Enrolment &e, bool ar, const std::string &origin)
    {
        const std::string name = std::string(ar ? e.first.ar : e.first.en) + " " + (ar ? e.last.ar : e.last.en);
        // Built from the English names in either language, so a learner keeps one address and a
        // search for it works in both.
        std::string email = std::string(e.first.en) + "." + e.last.en + "@example.com";
        // The parameter is an unsigned char because std::tolower is undefined for negative values,
        // which a plain char may hold.
        std::transform(email.begin(), email.end(), email.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        const Both course = courseTitle(e.courseId);
        // A finished course is dated one day before the last activity. That is sound because
        // progress of 100 implies an activity time, so the -1 that marks "never active" does not
        // enter the sum.
        Json row = {{"id", e.id},
                    {"student",
                     {{"id", 5000 + e.id % 100},
                      {"name", name},
                      {"email", email},
                      {"avatar", e.id % 3 == 0 ? Json(origin + "/media/avatars/" + std::to_string(2 + e.id % 4) + ".png")
                                               : Json()}}},
                    {"course", {{"id", e.courseId}, {"title", ar ? course.ar : course.en}}},
                    {"progress", e.progress},
                    {"status", statusOf(e.progress)},
                    {"enrolled_at", at(-e.enrolledDaysAgo)},
                    {"last_activity_at", e.activeDaysAgo < 0 ? Json() : Json(at(-e.activeDaysAgo))},
                    {"completed_at", e.progress >= 100 ? Json(at(-e.activeDaysAgo - 1)) : Json()}};
        return row;
    }

    // The instructor's learners, 15 a page: filtered by course, status and
    // a search over the name (in either language) and the e-mail; the totals
    // count the course and the search, not the status.
    Reply progress(const Request &r)
    {
        if (const auto refusal = demo::refuseUnlessInstructor(m_accountOf(r), r))
            return *refusal;
        const bool ar = arabic(r);
        const QString course = r.query.queryItemValue(QStringLiteral("course_id"));
        const std::string status = r.query.queryItemValue(QStringLiteral("status")).toStdString();
        // The search text has to be plain characters before it is compared with names and
        // addresses, and the default decoding can leave some percent sequences in place.
        const QString q = r.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded).trimmed();
        Json rows = Json::array();
        int counts[3] = {0, 0, 0}; // not started, in progress, completed
        double sum = 0;
        int matched = 0;
        for (const Enrolment &e : enrolments()) {
            // An id that is not a number reads as 0, which no enrolment has, so it gives an empty
            // list and not the full one.
            if (!course.isEmpty() && course.toLongLong() != e.courseId)
                continue;
            const Json row = enrolmentRow(e, ar, originOf(r));
            const QString name = QString::fromStdString(row["student"]["name"].get<std::string>());
            // The name in the language the request did not ask for, so that a learner shown in
            // Arabic can also be found by the English spelling and the other way round.
            const QString other = QString::fromUtf8(ar ? e.first.en : e.first.ar) + QLatin1Char(' ')
                                  + QString::fromUtf8(ar ? e.last.en : e.last.ar);
            const QString email = QString::fromStdString(row["student"]["email"].get<std::string>());
            if (!q.isEmpty() && !name.contains(q, Qt::CaseInsensitive) && !other.contains(q, Qt::CaseInsensitive)
                && !email.contains(q, Qt::CaseInsensitive))
                continue;
            // Counting comes before the status test on purpose of the order: moved below it, the
            // summary would shrink to the chosen status.
            ++matched;
            sum += e.progress;
            ++counts[e.progress >= 100 ? 2 : e.progress > 0 ? 1 : 0];
            if (status.empty() || status == statusOf(e.progress))
                rows.push_back(row);
        }
        // Gives a percentage with one decimal. Without filters 4 of the 28 have not started: 4000
        // / 28 = 142.86 rounds to 143, which gives 14.3. When nothing matches it gives 0 instead
        // of dividing by zero. The three shares are rounded separately, so they need not add up to
        // exactly 100.
        const auto share = [matched](int n) { return matched ? std::round(n * 1000.0 / matched) / 10 : 0.0; };
        const int perPage = 15;
        // Paging counts the rows left after the status filter, while the summary's total is the
        // number matched before it, so the two may differ.
        const int total = int(rows.size());
        const int last = std::max(1, (total + perPage - 1) / perPage);
        // All 28 rows make (28 + 14) / 15 = 2 pages, with 13 rows on the second.
        const int page = std::clamp(r.query.queryItemValue(QStringLiteral("page")).toInt(), 1, last);
        Json slice = Json::array();
        for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i)
            slice.push_back(rows[std::size_t(i)]);
        Json courses = Json::array();
        // All three courses are listed even when course_id narrows the rows, so the client can
        // still offer the others.
        for (long long id : {104LL, 101LL, 109LL}) {
            const Both title = courseTitle(id);
            courses.push_back({{"id", id}, {"title", ar ? title.ar : title.en}});
        }
        return Reply::ok({{"summary",
                           {{"total", matched},
                            {"not_started", counts[0]},
                            {"in_progress", counts[1]},
                            {"completed", counts[2]},
                            {"not_started_pct", share(counts[0])},
                            {"in_progress_pct", share(counts[1])},
                            {"completed_pct", share(counts[2])},
                            {"average_progress", matched ? std::round(sum * 100 / matched) / 100 : 0.0}}},
                          {"courses", courses},
                          {"data", slice},
                          {"pagination",
                           {{"current_page", page}, {"last_page", last}, {"per_page", perPage}, {"total", total}}}});
    }

    // One enrolment: the course's lessons by section, done as far as the
    // learner's progress goes, and the course's quizzes and assignments.
    Reply progressDetail(const Request &r)
    {
        if (const auto refusal = demo::refuseUnlessInstructor(m_accountOf(r), r))
            return *refusal;
        const bool ar = arabic(r);
        const long long id = demo::idAt(r, -1);
        const auto found = std::find_if(enrolments().begin(), enrolments().end(),
                                        [id](const Enrolment &e) { return e.id == id; });
        if (found == enrolments().end())
            return demo::refused(404, ar ? "التسجيل غير موجود." : "Enrolment not found.");
        const Enrolment &e = *found;
        // Begins with the row from the list and adds the sections, quizzes and assignments to it.
        Json out = enrolmentRow(e, ar, originOf(r));
        struct Outline {
            Both title;
            std::vector<Both> lessons;
        };
        // Course 109 has no outline, so it answers with empty sections, and further down with no
        // quizzes or assignments either. The last section of the other courses has a title but no
        // lessons, and it is still sent.
        const std::vector<Outline> outline =
            e.courseId == 109
                ? std::vector<Outline>{}
                : std::vector<Outline>{
                      {{"Costs and their behaviour", "التكاليف وسلوكها"},
                       {{"What a cost is", "ما التكلفة"},
                        {"Fixed, variable and mixed costs", "التكاليف الثابتة والمتغيرة والمختلطة"},
                        {"Break-even analysis", "تحليل نقطة التعادل"}}},
                      {{"Costing systems", "أنظمة التكاليف"},
                       {{"Job costing", "تكاليف الأوامر"},
                        {"Process costing and equivalent units", "تكاليف المراحل والوحدات المكافئة"},
                        {"Apportioning overheads", "توزيع التكاليف غير المباشرة"},
                        {"Activity-based costing", "التكاليف على أساس الأنشطة"}}},
                      {{"Wrap-up", "الختام"}, {}}};
        int lessonCount = 0;
        for (const Outline &o : outline)
            lessonCount += int(o.lessons.size());
        // Rounds to the nearest whole lesson: of seven lessons, 37 percent gives 2.59 and so 3
        // done, while 6 percent gives 0.42 and so none.
        const int done = int(std::round(lessonCount * e.progress / 100.0));
        Json sections = Json::array();
        // Counts lessons across all the sections and is not reset between them, since the number
        // done refers to the course as a whole.
        int n = 0;
        for (const Outline &o : outline) {
            Json lessons = Json::array();
            for (const Both &l : o.lessons) {
                // Lessons are finished strictly in order. With 3 done, numbers 0 to 2 are
                // complete, number 3 shows 12 minutes watched, and the later ones show none.
                const bool complete = n < done;
                // The lesson after the last completed one was started.
                const int minutes = complete ? 9 + (n * 7) % 14 : n == done && e.progress > 0 ? 12 : 0;
                // The first lesson is dated two days after enrolment and each further one a day
                // later. The shortest enrolment is 8 days old and the seventh lesson has n = 6, so
                // its date is -8 + 2 + 6 = 0, which is now. An eighth lesson would be dated in the
                // future.
                lessons.push_back({{"title", ar ? l.ar : l.en},
                                   {"completed", complete},
                                   {"completed_at", complete ? Json(at(-e.enrolledDaysAgo + 2 + n)) : Json()},
                                   {"watch_minutes", minutes}});
                ++n;
            }
            sections.push_back({{"title", ar ? o.title.ar : o.title.en}, {"lessons", lessons}});
        }
        out["sections"] = sections;
        Json quizzes = Json::array();
        Json assignments = Json::array();
        if (e.courseId != 109) {
            // Progress alone decides the outcomes below, not the stored submissions. At 64 the
            // first quiz is passed, the second has three attempts and a best of 44.4 without a
            // pass, the bakery assignment is reviewed, and the job order has to be sent again.
            const bool started = e.progress > 0;
            quizzes.push_back({{"title", ar ? "اختبار التكاليف المباشرة" : "Direct costs quiz"},
                               {"attempts", started ? 1 : 0},
                               {"best_percent", started ? 72.5 : 0},
                               {"passed", started}});
            quizzes.push_back({{"title", ar ? "اختبار توزيع التكاليف" : "Overheads quiz"},
                               {"attempts", e.progress >= 40 ? 3 : 0},
                               {"best_percent", e.progress >= 90 ? 86.25 : 44.4},
                               {"passed", e.progress >= 90}});
            assignments.push_back({{"title", ar ? "احسب نقطة التعادل لمخبز" : "Work out a bakery's break-even point"},
                                   {"status", e.progress >= 60 ? "reviewed" : started ? "submitted" : "not_submitted"},
                                   {"marks", e.progress >= 60 ? Json(7.5) : Json()}});
            Json job = {{"title", ar ? "تكاليف أمر تشغيل" : "Cost a print shop's job order"},
                        {"status", e.progress >= 100 ? "reviewed" : e.progress >= 40 ? "resubmit" : "not_submitted"}};
            // These marks are text, and the field is missing below 100, while the assignment above
            // sends a number or null. A client has to accept each of these forms.
            if (e.progress >= 100)
                job["marks"] = "9";
            assignments.push_back(job);
        }
        out["quizzes"] = quizzes;
        out["assignments"] = assignments;
        return Reply::ok(out);
    }

    // Has one entry per assignment and is not divided by account, so every signed-in account sees
    // and replaces the same work.
    std::map<long long, Json> m_sent; // the learner's latest submission by assignment
    // Filled in the constructor and not added to later; grade() changes its entries in place.
    Json m_others;                    // other learners' submissions
};

} // namespace

void installDemoAssessment(AcademyServer &server, DemoAccountOf accountOf)
{
    // The handlers keep the object alive from here on, so nothing is returned to the caller. A
    // second installation would start with stores of its own.
    Demo::install(std::make_shared<Demo>(std::move(accountOf)), server);
}

} // namespace kp::academy
