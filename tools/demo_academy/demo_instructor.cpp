/*
 * Holds the instructor's courses as JSON trees in memory, course over sections over lessons, and
 * answers the course builder's reads and edits on them. The trees come from the builder fixture
 * once, when the object is made. The instructor routes first check the account, then a handler
 * takes an id from the path, finds the node and answers in the request's language. Saving a course
 * or lesson fills a JSON value outside the tree, which is stored only when the reply has status
 * 200. Uploaded bytes stay beside the trees, keyed by id, and the registered routes together keep
 * the object alive.
 */
#include "demo_academy/demo_instructor.h"

#include "demo_academy/demo_common.h"

#include <QDir>
#include <QHash>

#include <map>
#include <memory>
#include <vector>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;

// The text fields of a multipart request, and its files, by name.
struct Form {
    QHash<QString, QString> fields;
    QHash<QString, QByteArray> files;

    // A part with a filename becomes a file and any other part a text field. When a name comes
    // twice, the later part replaces the earlier one, as QHash::insert does.
    explicit Form(const Request &r)
    {
        for (const MultipartPart &part : r.parts()) {
            if (part.filename)
                files.insert(part.name, part.content);
            else
                fields.insert(part.name, QString::fromUtf8(part.content));
        }
    }
    // Tells a field sent empty from one not sent at all; text() gives an empty string for both.
    // The save methods use this to leave a stored value alone when the form doesn't mention it.
    bool has(const char *name) const { return fields.contains(QLatin1String(name)); }
    std::string text(const char *name) const { return fields.value(QLatin1String(name)).trimmed().toStdString(); }
    // Text that isn't a whole number gives 0, just like a missing field: "12" gives 12, "12.5" and
    // "abc" give 0. Callers that need to know the difference must ask has().
    long long number(const char *name) const { return fields.value(QLatin1String(name)).trimmed().toLongLong(); }
};

class DemoInstructor {
public:
    // The server is kept by reference and asked for its origin on later requests, so it must
    // outlive this object.
    DemoInstructor(AcademyServer &server, const QString &fixtures, DemoAccountOf accountOf,
                   std::function<void(long long, const std::string &)> added)
        : m_server(server), m_accountOf(std::move(accountOf)), m_added(std::move(added))
    {
        // value() throws on anything but a JSON object, so the fixture's top level must be one.
        // Its "options" and "courses" may each be left out.
        const Json data = demo::readJson(QDir(fixtures).filePath(QStringLiteral("instructor/builder.json")));
        m_options = data.value("options", Json::object());
        for (const Json &course : data.value("courses", Json::array())) {
            // A course without an id lands under 0, and of two courses with the same id the later
            // one stays.
            const long long id = course.value("id", 0LL);
            m_courses[id] = course;
        }
    }

    // `self` must be the pointer that owns this object. Each route's lambda copies it, so the
    // object lives as long as a route does, though the caller lets go of its own pointer.
    void install(const std::shared_ptr<DemoInstructor> &self)
    {
        const auto route = [this, &self](const char *method, const char *path,
                                         Reply (DemoInstructor::*handler)(const Request &)) {
            m_server.on(method, QString::fromLatin1(path), [self, handler](const Request &r) {
                // Asked again on every request, before the handler runs, so no handler below
                // checks the account itself.
                if (const auto refusal = demo::refuseUnlessInstructor(self->m_accountOf(r), r))
                    return *refusal;
                return ((*self).*handler)(r);
            });
        };
        // Handlers find the id by its place between the slashes. Counting the empty piece before
        // the first slash as 0, the path /api/v1/instructor/courses/301/builder has 301 at 5;
        // where the id comes last, they ask for -1. A longer or shorter prefix would break each 5.
        route("GET", "/api/v1/instructor/builder/options", &DemoInstructor::options);
        route("GET", "/api/v1/instructor/courses/*/builder", &DemoInstructor::builder);
        route("POST", "/api/v1/instructor/courses", &DemoInstructor::createCourse);
        route("POST", "/api/v1/instructor/courses/*", &DemoInstructor::updateCourse);
        route("POST", "/api/v1/instructor/courses/*/sections", &DemoInstructor::addSection);
        route("PUT", "/api/v1/instructor/sections/*", &DemoInstructor::renameSection);
        route("DELETE", "/api/v1/instructor/sections/*", &DemoInstructor::deleteSection);
        route("POST", "/api/v1/instructor/sections/*/lessons", &DemoInstructor::addLesson);
        route("POST", "/api/v1/instructor/lessons/*", &DemoInstructor::updateLesson);
        route("DELETE", "/api/v1/instructor/lessons/*", &DemoInstructor::deleteLesson);
        route("POST", "/api/v1/instructor/courses/*/curriculum/reorder", &DemoInstructor::reorder);
        // Pictures carry no token: the image loader asks without one.
        m_server.on("GET", QStringLiteral("/demo/instructor/covers/*"), [self](const Request &r) {
            // From "306-2.png" the first cut at "-" leaves 306. The version after the dash isn't
            // looked at, so an older address gets the newest cover.
            const long long id = r.path.section(QLatin1Char('/'), -1).section(QLatin1Char('-'), 0, 0).toLongLong();
            const auto it = self->m_covers.find(id);
            if (it == self->m_covers.end())
                return Reply::empty(404);
            // The address ends in .png whatever was uploaded, so the type is read from the bytes:
            // a JPEG begins with FF D8, and anything else is sent as PNG.
            const bool jpeg = it->second.startsWith("\xFF\xD8");
            return Reply::text(it->second, 200, jpeg ? "image/jpeg" : "image/png");
        });
    }

private:
    std::string origin() const { return m_server.origin().toString().toStdString(); }

    // The pointer goes straight into the map, so writing through it changes the stored course. It
    // stays valid while other courses are added, since std::map doesn't move its entries.
    Json *course(long long id)
    {
        const auto it = m_courses.find(id);
        return it == m_courses.end() ? nullptr : &it->second;
    }

    // The section and, when `lessonId` is given, the lesson's place in it.
    struct Place {
        Json *course = nullptr;
        // Null when nothing was found, which is what callers test. Both pointers reach into the
        // stored arrays, so they must not be used after the array that holds their target is
        // changed.
        Json *section = nullptr;
        int lesson = -1;
    };
    // Looks through every course, because the path names the section alone. Section ids must
    // therefore be unique across courses; with a repeat, the course with the lower id wins.
    Place sectionOf(long long sectionId)
    {
        // Indexing a JSON object that isn't const creates a missing key as null, and a loop over
        // null runs zero times, so a course without sections is simply passed over.
        for (auto &[id, c] : m_courses)
            for (Json &s : c["sections"])
                if (s.value("id", 0LL) == sectionId)
                    return {&c, &s, -1};
        return {};
    }
    // Lesson ids too must be unique across all courses, as the first match is taken. The index it
    // returns counts within that section's "lessons" only.
    Place lessonOf(long long lessonId)
    {
        for (auto &[id, c] : m_courses)
            for (Json &s : c["sections"])
                for (int i = 0; i < int(s["lessons"].size()); ++i)
                    if (s["lessons"][i].value("id", 0LL) == lessonId)
                        return {&c, &s, i};
        return {};
    }

    // Worked out afresh from the course for each answer. With a cover, a description and two
    // lessons, two of four items are done: the score is 2 * 100 / 4 = 50, missing_required is 1
    // and ready is false. Only required items count towards ready, while the score counts all
    // four.
    Json readiness(const Json &c, bool ar) const
    {
        int lessons = 0;
        for (const Json &s : c.value("sections", Json::array()))
            lessons += int(s.value("lessons", Json::array()).size());
        // Either the fixture's picture number or an uploaded file will do. The upload isn't part
        // of the course's JSON, so it has to be looked up by id.
        const bool hasCover = c.contains("cover") || m_covers.count(c.value("id", 0LL)) > 0;
        const std::string description = demo::localized(c.value("description", Json("")), ar).get<std::string>();
        const auto item = [ar](const char *key, const char *en, const char *arText, bool done, bool required) {
            return Json{{"key", key},   {"label", ar ? arText : en}, {"hint", ""},
                        {"done", done}, {"app", "builder"},          {"required", required}};
        };
        Json items = Json::array({item("cover", "A cover image", "صورة غلاف", hasCover, true),
                                  item("description", "A description", "وصف للدورة", !description.empty(), true),
                                  item("lessons", "At least three lessons", "ثلاثة دروس على الأقل", lessons >= 3, true),
                                  item("preview", "A free preview lesson", "درس معاينة مجاني", false, false)});
        int done = 0;
        int missing = 0;
        for (const Json &i : items) {
            done += i["done"].get<bool>() ? 1 : 0;
            missing += !i["done"].get<bool>() && i["required"].get<bool>() ? 1 : 0;
        }
        return {{"ready", missing == 0},
                {"score", done * 100 / int(items.size())},
                {"missing_required", missing},
                {"items", items}};
    }

    // The section's id is added to the answer and not stored in the lesson, so moving a lesson to
    // another section leaves no stale id behind.
    Json lessonOut(const Json &l, long long sectionId, bool ar) const
    {
        Json out = demo::localized(l, ar);
        out["section_id"] = sectionId;
        return out;
    }

    Json courseOut(const Json &c, bool ar) const
    {
        const long long id = c.value("id", 0LL);
        Json out = {{"id", id}};
        // Only these keys are copied, and one the course lacks is left out of the answer. A new
        // field in the fixture stays unseen by the client until its key is listed here.
        for (const char *key : {"title", "short_description", "description", "category_id", "level_id", "course_type",
                                "price", "discount_price", "outcomes", "approval_status", "is_primary_instructor",
                                "can_publish", "publish_locked", "rejection_reason"})
            if (c.contains(key))
                out[key] = demo::localized(c[key], ar);
        // An uploaded cover wins over the fixture's picture. Its version is part of the address,
        // so a new upload changes the address and a client that caches by address loads the new
        // picture: the second upload for course 306 gives "306-2.png".
        if (const auto cover = m_covers.find(id); cover != m_covers.end()) {
            out["thumbnail"] = origin() + "/demo/instructor/covers/" + std::to_string(id) + "-"
                               + std::to_string(m_coverVersion.at(id)) + ".png";
            out["has_thumbnail"] = true;
        } else if (c.contains("cover")) {
            out["thumbnail"] = origin() + "/demo/images/course-" + std::to_string(c["cover"].get<int>()) + ".png";
            out["has_thumbnail"] = true;
        } else {
            out["thumbnail"] = nullptr;
            out["has_thumbnail"] = false;
        }
        out["web_curriculum_url"] = origin() + "/instructor/courses/" + std::to_string(id) + "/edit";
        Json sections = Json::array();
        for (const Json &s : c.value("sections", Json::array())) {
            Json lessons = Json::array();
            for (const Json &l : s.value("lessons", Json::array()))
                lessons.push_back(lessonOut(l, s.value("id", 0LL), ar));
            // The title is read from a const object, where a missing key is undefined behaviour in
            // nlohmann::json, so every section in the fixture needs a title.
            sections.push_back(
                {{"id", s.value("id", 0LL)}, {"title", demo::localized(s["title"], ar)}, {"lessons", lessons}});
        }
        out["sections"] = sections;
        out["readiness"] = readiness(c, ar);
        return out;
    }

    Reply options(const Request &r) { return Reply::ok(demo::localized(m_options, arabic(r))); }

    Reply builder(const Request &r)
    {
        const Json *c = course(demo::idAt(r, 5));
        if (!c)
            return demo::refused(404, arabic(r) ? "الدورة غير موجودة." : "Course not found.");
        return Reply::ok(courseOut(*c, arabic(r)));
    }

    // The form's fields into the course; a co-instructor's pricing is left.
    Reply saveCourse(const Request &r, Json &c)
    {
        // Works on the caller's JSON and leaves storing it to the caller. Its one refusal, the
        // missing title, comes before the first write.
        const Form form(r);
        const bool ar = arabic(r);
        if (form.text("title").empty())
            return demo::refused(422, ar ? "البيانات غير صالحة." : "The given data was invalid.",
                                 {{"title", Json::array({ar ? "عنوان الدورة مطلوب." : "The title is required."})}});
        // These three are replaced on every save, so a description that isn't sent becomes empty.
        // They are stored as plain strings, in place of any text kept per language, and
        // createCourse relies on that when it reads the title back.
        c["title"] = form.text("title");
        c["short_description"] = form.text("short_description");
        c["description"] = form.text("description");
        // A missing or unreadable number is 0, which keeps the category and level the course
        // already has.
        if (form.number("category_id") > 0)
            c["category_id"] = form.number("category_id");
        if (form.number("level_id") > 0)
            c["level_id"] = form.number("level_id");
        // One outcome a line, trimmed, with blank lines dropped: "Read a ledger", an empty line
        // and " Post entries " give two outcomes. The list is built anew, so a form without the
        // field clears it.
        Json outcomes = Json::array();
        for (const QString &line : form.fields.value(QStringLiteral("outcomes")).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                outcomes.push_back(line.trimmed().toStdString());
        c["outcomes"] = outcomes;
        // A course that doesn't say who leads it counts as the primary instructor's. Price and
        // sale price are looked at only when course_type was sent too.
        if (c.value("is_primary_instructor", true) && form.has("course_type")) {
            c["course_type"] = form.text("course_type") == "paid" ? "paid" : "free";
            c["price"] = form.fields.value(QStringLiteral("price")).trimmed().toDouble();
            // An emptied sale price removes the key, and courseOut then leaves it out; storing the
            // number would turn "no sale" into a sale at 0.
            const QString sale = form.fields.value(QStringLiteral("discount_price")).trimmed();
            if (sale.isEmpty())
                c.erase("discount_price");
            else
                c["discount_price"] = sale.toDouble();
        }
        const long long id = c.value("id", 0LL);
        if (form.files.contains(QStringLiteral("thumbnail"))) {
            // Goes straight into the member map, not through the caller's copy, so it can't be
            // undone by dropping that copy. A new check that can refuse must stand above it.
            m_covers[id] = form.files.value(QStringLiteral("thumbnail"));
            // A missing entry starts at 0, so the first upload is version 1. courseOut looks the
            // version up with at(), which throws if a cover has none, so the two maps must be
            // written together.
            ++m_coverVersion[id];
        }
        return Reply::ok(courseOut(c, ar));
    }

    Reply createCourse(const Request &r)
    {
        // The id has to be in the JSON before saveCourse runs, because a cover is filed under it.
        Json c = {{"id", m_nextCourse},
                  {"approval_status", "draft"},
                  {"is_primary_instructor", true},
                  {"course_type", "free"},
                  {"price", 0},
                  {"sections", Json::array()}};
        Reply reply = saveCourse(r, c);
        if (reply.status == 200) {
            m_courses[m_nextCourse] = c;
            // The callback may be empty, and calling an empty std::function throws.
            if (m_added)
                m_added(m_nextCourse, c.value("title", std::string()));
            // The number moves on only after a successful save and after its last use above, so a
            // refused form uses up no id.
            ++m_nextCourse;
        }
        return reply;
    }

    Reply updateCourse(const Request &r)
    {
        Json *c = course(demo::idAt(r, -1));
        if (!c)
            return demo::refused(404, arabic(r) ? "الدورة غير موجودة." : "Course not found.");
        // Edited apart from the stored course, which is replaced only on status 200; a refusal
        // changes nothing in the tree.
        Json copy = *c;
        Reply reply = saveCourse(r, copy);
        if (reply.status == 200)
            *c = copy;
        return reply;
    }

    Reply addSection(const Request &r)
    {
        Json *c = course(demo::idAt(r, 5));
        if (!c)
            return demo::refused(404, arabic(r) ? "الدورة غير موجودة." : "Course not found.");
        const std::string title = demo::trimmed(demo::textOf(r.json(), "title"));
        if (title.empty())
            return demo::refused(422, arabic(r) ? "عنوان القسم مطلوب." : "The section needs a title.");
        // The number is taken after the title check, so a refused request doesn't use one up.
        Json s = {{"id", m_nextSection++}, {"title", title}, {"lessons", Json::array()}};
        (*c)["sections"].push_back(s);
        return Reply::ok(s);
    }

    Reply renameSection(const Request &r)
    {
        Place p = sectionOf(demo::idAt(r, -1));
        if (!p.section)
            return demo::refused(404, arabic(r) ? "القسم غير موجود." : "Section not found.");
        const std::string title = demo::trimmed(demo::textOf(r.json(), "title"));
        // A blank title isn't refused: the old one stays and the answer carries the section as it
        // is.
        if (!title.empty())
            (*p.section)["title"] = title;
        return Reply::ok(demo::localized(*p.section, arabic(r)));
    }

    Reply deleteSection(const Request &r)
    {
        const long long id = demo::idAt(r, -1);
        Place p = sectionOf(id);
        if (!p.section)
            return demo::refused(404, arabic(r) ? "القسم غير موجود." : "Section not found.");
        // The sections that stay are copied in order into a new list, and the removed one takes
        // its lessons along. Replacing the list leaves p.section dangling, which is why the id was
        // read into a variable first.
        Json kept = Json::array();
        for (const Json &s : (*p.course)["sections"])
            if (s.value("id", 0LL) != id)
                kept.push_back(s);
        (*p.course)["sections"] = kept;
        return Reply::ok(nullptr);
    }

    // The form's fields into the lesson; a file is kept in memory.
    Reply saveLesson(const Request &r, Json &l)
    {
        const Form form(r);
        const bool ar = arabic(r);
        // Faults are gathered so that the client can mark every field at once. Nothing is written
        // to the lesson until all the checks have passed.
        Json errors = Json::object();
        if (form.text("title").empty())
            errors["title"] = Json::array({ar ? "عنوان الدرس مطلوب." : "The lesson needs a title."});
        // The type falls back to the lesson's own, then to "video", and the checks below use the
        // result.
        const std::string type = form.has("lesson_type") ? form.text("lesson_type") : l.value("lesson_type", "video");
        const std::string source = form.text("video_source");
        const bool file = form.files.contains(QStringLiteral("video_file"));
        // Editing a lesson whose file was uploaded earlier needs no new upload, as has_file
        // remembers it.
        if (source == "local" && !file && !l.value("has_file", false))
            errors["video_file"] = Json::array({ar ? "اختر ملفًا لرفعه." : "Choose a file to upload."});
        // Any source but "local", a missing one included, counts as a link. So a video with
        // neither source nor link is refused, while a type other than video or audio needs no
        // link.
        if ((type == "video" || type == "audio") && source != "local" && form.text("video_url").empty())
            errors["video_url"] = Json::array({ar ? "الرابط مطلوب." : "The link is required."});
        if (!errors.empty())
            return demo::refused(422, ar ? "البيانات غير صالحة." : "The given data was invalid.", errors);
        l["title"] = form.text("title");
        l["lesson_type"] = type;
        // Title, type, duration and preview are set on each save: no duration means 0, and only
        // "1" turns preview on. The fields after them change only when the form has them.
        l["duration"] = form.number("duration");
        l["is_preview"] = form.text("is_preview") == "1";
        if (form.has("content"))
            l["content"] = form.text("content");
        if (form.has("video_source"))
            l["video_source"] = source;
        if (form.has("video_url"))
            l["video_url"] = form.text("video_url");
        if (file) {
            // Filed under the lesson's id, so the id must already be in the JSON when this runs.
            m_files[l.value("id", 0LL)] = form.files.value(QStringLiteral("video_file"));
            l["has_file"] = true;
        }
        return Reply::ok(demo::localized(l, ar));
    }

    Reply addLesson(const Request &r)
    {
        Place p = sectionOf(demo::idAt(r, 5));
        if (!p.section)
            return demo::refused(404, arabic(r) ? "القسم غير موجود." : "Section not found.");
        // As with a new course, the id goes in first and the counter moves on only once the lesson
        // is saved. saveLesson doesn't touch the course tree, so p.section is still good
        // afterwards.
        Json l = {{"id", m_nextLesson}};
        Reply reply = saveLesson(r, l);
        if (reply.status == 200) {
            ++m_nextLesson;
            (*p.section)["lessons"].push_back(l);
        }
        return reply;
    }

    Reply updateLesson(const Request &r)
    {
        Place p = lessonOf(demo::idAt(r, -1));
        if (!p.section)
            return demo::refused(404, arabic(r) ? "الدرس غير موجود." : "Lesson not found.");
        // A copy, so a refused form leaves the stored lesson whole.
        Json copy = (*p.section)["lessons"][p.lesson];
        Reply reply = saveLesson(r, copy);
        if (reply.status == 200)
            (*p.section)["lessons"][p.lesson] = copy;
        return reply;
    }

    Reply deleteLesson(const Request &r)
    {
        const long long id = demo::idAt(r, -1);
        Place p = lessonOf(id);
        if (!p.section)
            return demo::refused(404, arabic(r) ? "الدرس غير موجود." : "Lesson not found.");
        (*p.section)["lessons"].erase((*p.section)["lessons"].begin() + p.lesson);
        // Does nothing for a lesson that has no file.
        m_files.erase(id);
        return Reply::ok(nullptr);
    }

    // Every section in the order sent, each with the lessons sent under it.
    Reply reorder(const Request &r)
    {
        Json *c = course(demo::idAt(r, 5));
        if (!c)
            return demo::refused(404, arabic(r) ? "الدورة غير موجودة." : "Course not found.");
        const Json body = r.json();
        // A body that isn't an object is read as an empty list, which the count check below
        // refuses for a course that has sections.
        const Json wanted = body.is_object() ? body.value("sections", Json::array()) : Json::array();
        // Copies of the stored nodes by id. The lessons of all sections go into one pool, which is
        // what lets a lesson move from one section to another; a lesson from another course isn't
        // found in it.
        std::map<long long, Json> sections;
        std::map<long long, Json> lessons;
        for (const Json &s : (*c)["sections"]) {
            sections[s.value("id", 0LL)] = s;
            for (const Json &l : s["lessons"])
                lessons[l.value("id", 0LL)] = l;
        }
        if (!wanted.is_array() || wanted.size() != sections.size())
            return demo::refused(422, arabic(r) ? "أرسل كل الأقسام." : "Send every section.");
        // The new order is built to the side, so a refusal halfway through leaves the stored
        // course as it was.
        Json arranged = Json::array();
        size_t placed = 0;
        for (const Json &entry : wanted) {
            const auto s = sections.find(entry.value("id", 0LL));
            if (s == sections.end())
                return demo::refused(422, arabic(r) ? "قسم غير معروف." : "Unknown section.");
            // Title and other fields come from the stored section; only its lessons are emptied
            // and filled again from the request. The client sends ids, never content.
            Json section = s->second;
            section["lessons"] = Json::array();
            for (const Json &lessonId : entry.value("lessons", Json::array())) {
                // An id that isn't a whole number is looked up as 0, and is refused as unknown as
                // long as no lesson has that id.
                const auto l = lessons.find(lessonId.is_number_integer() ? lessonId.get<long long>() : 0);
                if (l == lessons.end())
                    return demo::refused(422, arabic(r) ? "درس غير معروف." : "Unknown lesson.");
                section["lessons"].push_back(l->second);
                ++placed;
            }
            arranged.push_back(section);
        }
        // Guards against losing lessons: if the course holds 11 and 12 and only 11 was placed, 1
        // differs from 2 and the request is refused.
        if (placed != lessons.size())
            return demo::refused(422, arabic(r) ? "أرسل كل الدروس." : "Send every lesson.");
        (*c)["sections"] = arranged;
        return Reply::ok(courseOut(*c, arabic(r)));
    }

    AcademyServer &m_server;
    DemoAccountOf m_accountOf;
    Json m_options;
    std::map<long long, Json> m_courses;
    std::function<void(long long, const std::string &)> m_added;
    std::map<long long, QByteArray> m_covers;
    std::map<long long, int> m_coverVersion;
    std::map<long long, QByteArray> m_files;
    // The three counters must start above every id in the fixture. A new course under a taken id
    // would overwrite the old one, and a repeated section or lesson id would make edits reach the
    // wrong node.
    long long m_nextCourse = 306;
    long long m_nextSection = 9001;
    long long m_nextLesson = 90001;
};

} // namespace

// The local pointer ends with this function; the copies held by the routes keep the object.
void installDemoInstructor(AcademyServer &server, const QString &fixtures, DemoAccountOf accountOf,
                           std::function<void(long long id, const std::string &title)> added)
{
    auto demo = std::make_shared<DemoInstructor>(server, fixtures, std::move(accountOf), std::move(added));
    demo->install(demo);
}

} // namespace kp::academy
