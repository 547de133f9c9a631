// Reading the builder's course, sections, lessons, options and readiness:
// strict readers, so the failure tables matter as much as the values.
#include "data/models/builder.h"
#include "data/view.h"

#include <QTest>

using namespace kp;
using view::row;

namespace {

// Each entry pairs a name with a function that turns one part of a BuilderCourse into text. The
// third argument of a row must be one of these names, and the fourth is the text expected from it.
// Scalars and getters go through the macros; readiness and curriculum are written by hand because
// they flatten nested values into a single text.
const view::Fields<BuilderCourse> courseFields = {
    VIEW_FIELD(BuilderCourse, id),
    VIEW_FIELD(BuilderCourse, title),
    VIEW_FIELD(BuilderCourse, shortDescription),
    VIEW_FIELD(BuilderCourse, description),
    VIEW_FIELD(BuilderCourse, categoryId),
    VIEW_FIELD(BuilderCourse, levelId),
    VIEW_FIELD(BuilderCourse, courseType),
    VIEW_FIELD(BuilderCourse, price),
    VIEW_FIELD(BuilderCourse, discountPrice),
    VIEW_FIELD(BuilderCourse, thumbnail),
    VIEW_FIELD(BuilderCourse, hasThumbnail),
    VIEW_FIELD(BuilderCourse, outcomes),
    VIEW_FIELD(BuilderCourse, approvalStatus),
    VIEW_FIELD(BuilderCourse, isPrimaryInstructor),
    VIEW_FIELD(BuilderCourse, webCurriculumUrl),
    VIEW_FIELD(BuilderCourse, canPublish),
    VIEW_FIELD(BuilderCourse, publishLocked),
    VIEW_GETTER(BuilderCourse, canSubmit),
    VIEW_GETTER(BuilderCourse, lessonCount),
    {QStringLiteral("readiness"),
     [](const BuilderCourse &c) {
         // The parts are ready, score, missingRequired and the number of items, so a ready course
         // with score 80, one missing requirement and two items reads "true|80|1|2". What the
         // items hold is not compared here; the checklist item rows do that.
         return QStringLiteral("%1|%2|%3|%4")
             .arg(view::of(c.readiness.ready))
             .arg(c.readiness.score)
             .arg(c.readiness.missingRequired)
             .arg(c.readiness.items.size());
     }},
    {QStringLiteral("curriculum"),
     [](const BuilderCourse &c) {
         // Sections become id:title[lesson ids], joined by semicolons, so one comparison covers
         // the nesting and the order at both levels. Section 3 "S" with lessons 7 and 8, followed
         // by a bare section 4, reads "3:S[7,8];4:[]".
         QStringList s;
         for (const BuilderSection &sec : c.sections) {
             QStringList l;
             for (const BuilderLesson &x : sec.lessons)
                 l.append(QString::number(x.id));
             // Title and lesson list go in through one two-argument arg call. Chained calls would
             // let a title containing something like "%3" be taken for a placeholder.
             s.append(QStringLiteral("%1:%2[%3]").arg(sec.id).arg(sec.title, l.join(',')));
         }
         return s.join(';');
     }},
};

// There is no entry for the section id, so rows about section_id can only show that the lesson
// still reads.
const view::Fields<BuilderLesson> lessonFields = {
    VIEW_FIELD(BuilderLesson, id),          VIEW_FIELD(BuilderLesson, title),     VIEW_FIELD(BuilderLesson, lessonType),
    VIEW_FIELD(BuilderLesson, videoSource), VIEW_FIELD(BuilderLesson, videoUrl),  VIEW_FIELD(BuilderLesson, content),
    VIEW_FIELD(BuilderLesson, duration),    VIEW_FIELD(BuilderLesson, isPreview), VIEW_FIELD(BuilderLesson, hasFile),
    VIEW_FIELD(BuilderLesson, advanced),
};

// Categories are spelled out as id=name, while levels are reduced to their count, so a level's own
// values are not compared through this table.
const view::Fields<BuilderOptions> optionsFields = {
    VIEW_FIELD(BuilderOptions, canCreate),
    VIEW_FIELD(BuilderOptions, pendingReason),
    VIEW_FIELD(BuilderOptions, currency),
    {QStringLiteral("categories"),
     [](const BuilderOptions &o) {
         QStringList s;
         // No placeholder is added here for a nameless category: the "null" expected in "3=null"
         // is the text the reader itself stored as the name.
         for (const IdName &x : o.categories)
             s.append(QStringLiteral("%1=%2").arg(x.id).arg(x.name));
         return s.join(',');
     }},
    {QStringLiteral("levels"), [](const BuilderOptions &o) { return QString::number(o.levels.size()); }},
};

// The webUrl entry covers a value fed by two JSON keys, web_url and url; the rows in
// checklistItem_data fix which one wins.
const view::Fields<ChecklistItem> itemFields = {
    VIEW_FIELD(ChecklistItem, key),      VIEW_FIELD(ChecklistItem, label), VIEW_FIELD(ChecklistItem, hint),
    VIEW_FIELD(ChecklistItem, done),     VIEW_FIELD(ChecklistItem, app),   VIEW_FIELD(ChecklistItem, webUrl),
    VIEW_FIELD(ChecklistItem, required),
};

// Items are shown by key alone, joined by commas, which is enough to check that they were all read
// and kept their order.
const view::Fields<CourseReadiness> readinessFields = {
    VIEW_FIELD(CourseReadiness, ready),
    VIEW_FIELD(CourseReadiness, score),
    VIEW_FIELD(CourseReadiness, missingRequired),
    {QStringLiteral("items"),
     [](const CourseReadiness &r) {
         QStringList s;
         for (const ChecklistItem &i : r.items)
             s.append(i.key);
         return s.join(',');
     }},
};

} // namespace

// Qt Test links a slot to its rows by name: course runs once for each row made by course_data, so
// both must be renamed together. Value tests hand a field table and a fromJson reader to
// view::check, failure tests hand just the reader to view::checkFails, and canSubmit fetches its
// columns itself because it compares a bool.
class TestBuilderModels : public QObject {
    Q_OBJECT
private slots:
    void course_data()
    {
        // The columns have to be declared before the first row, since Qt Test does not accept rows
        // in a table without columns.
        view::columns();
        row("defaults", R"({"id": 1})", "courseType", "free");
        row("status default draft", R"({"id": 1})", "approvalStatus", "draft");
        // A missing or null flag counts as primary, and an explicit false turns it off. This is
        // the reverse of can_publish, which stays false unless given a real true, and it matters
        // for canSubmit, which depends on this flag.
        row("primary by default", R"({"id": 1})", "isPrimaryInstructor", "true");
        row("primary when null", R"({"id": 1, "is_primary_instructor": null})", "isPrimaryInstructor", "true");
        row("co-instructor", R"({"id": 1, "is_primary_instructor": false})", "isPrimaryInstructor", "false");
        // A fractional id is cut, not rounded: 12.9 gives 12, where rounding would give 13.
        row("id truncated", R"({"id": 12.9})", "id", "12");
        row("title number as text", R"({"id": 1, "title": 42})", "title", "42");
        row("title missing", R"({"id": 1})", "title", "");
        row("price number", R"({"id": 1, "price": 10})", "price", "10");
        row("price null", R"({"id": 1, "price": null})", "price", "0");
        // A missing price becomes 0, but a missing discount price becomes "none", so having no
        // discount stays distinct from a discount price of zero.
        row("price missing", R"({"id": 1})", "price", "0");
        row("discount price", R"({"id": 1, "discount_price": 7.5})", "discountPrice", "7.5");
        row("discount price missing", R"({"id": 1})", "discountPrice", "none");
        row("category id", R"({"id": 1, "category_id": 4})", "categoryId", "4");
        row("level id null", R"({"id": 1, "level_id": null})", "levelId", "none");
        // Entries are turned into text one by one. A null entry becomes the word "null" instead of
        // being dropped, so three entries in give three out.
        row("outcomes texts, numbers and null", R"({"id": 1, "outcomes": ["A", 5, null]})", "outcomes", "A,5,null");
        row("outcomes null", R"({"id": 1, "outcomes": null})", "outcomes", "");
        // Missing and null readiness both give the same blank value, so a caller can read its
        // members without first testing for presence.
        row("no readiness", R"({"id": 1})", "readiness", "false|0|0|0");
        row("readiness null", R"({"id": 1, "readiness": null})", "readiness", "false|0|0|0");
        row("readiness", R"({"id": 1, "readiness": {"ready": true, "score": 80, "missing_required": 1,
                                                     "items": [{"key": "a"}, {"key": "b"}]}})",
            "readiness", "true|80|1|2");
        row("curriculum in order", R"({"id": 1, "sections": [{"id": 3, "title": "S", "lessons": [{"id": 7}, {"id": 8}]},
                                                           {"id": 4}]})",
            "curriculum", "3:S[7,8];4:[]");
        // The count is summed over all sections: two lessons in the first and three in the second
        // give 5.
        row("lesson count", R"({"id": 1, "sections": [{"id": 1, "lessons": [{"id": 1}, {"id": 2}]},
                                                    {"id": 2, "lessons": [{"id": 3}, {"id": 4}, {"id": 5}]}]})",
            "lessonCount", "5");
        row("lesson count without sections", R"({"id": 1})", "lessonCount", "0");
        row("web curriculum url", R"({"id": 1, "web_curriculum_url": null})", "webCurriculumUrl", "");
        // The text "true" is not converted to a boolean, so a loosely typed reply cannot switch
        // publishing on.
        row("can publish only for true", R"({"id": 1, "can_publish": "true"})", "canPublish", "false");
        row("publish locked", R"({"id": 1, "publish_locked": true})", "publishLocked", "true");
        row("thumbnail", R"({"id": 1, "thumbnail": "t.png", "has_thumbnail": true})", "hasThumbnail", "true");
    }
    void course() { view::check(courseFields, &BuilderCourse::fromJson); }

    // Two things decide the result: the instructor must be primary and the status must be draft or
    // rejected. Pending and approved courses are refused even for the primary instructor.
    void canSubmit_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("expected");
        QTest::newRow("primary, draft") << QByteArray(R"({"id": 1, "approval_status": "draft"})") << true;
        QTest::newRow("primary, rejected") << QByteArray(R"({"id": 1, "approval_status": "rejected"})") << true;
        // This passes because the reader fills in "draft" for a missing status and true for a
        // missing primary flag.
        QTest::newRow("primary, no status (draft)") << QByteArray(R"({"id": 1})") << true;
        QTest::newRow("primary, pending") << QByteArray(R"({"id": 1, "approval_status": "pending"})") << false;
        QTest::newRow("primary, approved") << QByteArray(R"({"id": 1, "approval_status": "approved"})") << false;
        // The status is compared with its case, so "Draft" is not "draft" and blocks submission.
        QTest::newRow("primary, Draft") << QByteArray(R"({"id": 1, "approval_status": "Draft"})") << false;
        // The status is the same as in the first row and the primary flag alone differs, which
        // pins the refusal on the flag.
        QTest::newRow("co-instructor, draft")
            << QByteArray(R"({"id": 1, "approval_status": "draft", "is_primary_instructor": false})") << false;
    }
    void canSubmit()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, expected);
        QCOMPARE(BuilderCourse::fromJson(Json::parse(json.constData())).canSubmit(), expected);
    }

    // A wrongly typed value fails the whole course, however deep it sits; there is no partly
    // filled result. Null is not treated alike everywhere: it is an error for id, but is accepted
    // for price, level_id, outcomes and readiness in course_data.
    void courseFails_data()
    {
        view::failColumns();
        const auto add = [](const char *name, const char *json) { QTest::newRow(name) << QByteArray(json); };
        add("id missing", R"({"title": "T"})");
        add("id null", R"({"id": null})");
        add("id as text", R"({"id": "1"})");
        add("price as text", R"({"id": 1, "price": "10"})");
        add("discount price as text", R"({"id": 1, "discount_price": "5"})");
        add("category id as text", R"({"id": 1, "category_id": "4"})");
        add("level id true", R"({"id": 1, "level_id": true})");
        add("outcomes a text", R"({"id": 1, "outcomes": "A"})");
        add("sections an object", R"({"id": 1, "sections": {"id": 2}})");
        add("a section not an object", R"({"id": 1, "sections": [3]})");
        add("section without id", R"({"id": 1, "sections": [{"title": "S"}]})");
        // The first lesson is valid and the second has a text id. Expecting failure here rules out
        // a reader that skips bad lessons and keeps the rest.
        add("one bad lesson", R"({"id": 1, "sections": [{"id": 2, "lessons": [{"id": 1}, {"id": "2"}]}]})");
        // section_id is type-checked although no field table shows it: text fails here, while null
        // and a number pass in lesson_data.
        add("lesson section_id as text",
            R"({"id": 1, "sections": [{"id": 2, "lessons": [{"id": 1, "section_id": "2"}]}]})");
        add("lesson duration as text",
            R"({"id": 1, "sections": [{"id": 2, "lessons": [{"id": 1, "duration": "5"}]}]})");
        // Null means no readiness, but an empty list is the wrong type and fails.
        add("readiness a list", R"({"id": 1, "readiness": []})");
        add("readiness score as text", R"({"id": 1, "readiness": {"score": "80"}})");
        add("readiness items not a list", R"({"id": 1, "readiness": {"items": {}}})");
        add("readiness item not an object", R"({"id": 1, "readiness": {"items": ["a"]}})");
    }
    void courseFails() { view::checkFails(&BuilderCourse::fromJson); }

    void lesson_data()
    {
        view::columns();
        row("type default text", R"({"id": 1})", "lessonType", "text");
        row("type kept", R"({"id": 1, "lesson_type": "video"})", "lessonType", "video");
        row("duration", R"({"id": 1, "duration": 12})", "duration", "12");
        row("duration null", R"({"id": 1, "duration": null})", "duration", "0");
        row("video source", R"({"id": 1, "video_source": "youtube"})", "videoSource", "youtube");
        // A missing video url reads as "none" and not as empty text, so absence can be told from
        // an empty value.
        row("video url missing", R"({"id": 1})", "videoUrl", "none");
        row("content", R"({"id": 1, "content": "<p>x</p>"})", "content", "<p>x</p>");
        // The number 1 does not count as true; the flag needs a JSON boolean.
        row("preview only for true", R"({"id": 1, "is_preview": 1})", "isPreview", "false");
        row("advanced", R"({"id": 1, "advanced": true})", "advanced", "true");
        // This row and the next read back the id merely to show that the lesson was accepted. The
        // next one also carries text in is_downloadable, which does not make the reader fail.
        row("section id null is fine", R"({"id": 1, "section_id": null})", "id", "1");
        row("section id number is fine", R"({"id": 1, "section_id": 4, "is_downloadable": "x"})", "id", "1");
    }
    void lesson() { view::check(lessonFields, &BuilderLesson::fromJson); }

    void options_data()
    {
        view::columns();
        // The second category tests two conversions at once: id 2.7 is cut to 2 and the number 5
        // becomes the name "5", giving "2=5".
        row("categories", R"({"categories": [{"id": 1, "name": "Tax"}, {"id": 2.7, "name": 5}]})", "categories",
            "1=Tax,2=5");
        // A category may lack a name but not an id; the missing id is listed among the failures in
        // optionsFails_data.
        row("category without name", R"({"categories": [{"id": 3}]})", "categories", "3=null");
        row("category with null name", R"({"categories": [{"id": 3, "name": null}]})", "categories", "3=null");
        row("levels", R"({"levels": [{"id": 1}, {"id": 2}]})", "levels", "2");
        row("can create only for true", R"({"can_create": "yes"})", "canCreate", "false");
        row("pending reason", R"({"pending_reason": "Verify your profile"})", "pendingReason", "Verify your profile");
        row("currency missing", R"({})", "currency", "");
        row("currency", R"({"currency": "EGP"})", "currency", "EGP");
    }
    void options() { view::check(optionsFields, &BuilderOptions::fromJson); }

    void optionsFails_data()
    {
        view::failColumns();
        QTest::newRow("category id as text") << QByteArray(R"({"categories": [{"id": "3"}]})");
        QTest::newRow("category without id") << QByteArray(R"({"categories": [{"name": "Tax"}]})");
        QTest::newRow("levels a text") << QByteArray(R"({"levels": "all"})");
        // Although levels are compared by count alone, their entries must still be objects.
        QTest::newRow("a level not an object") << QByteArray(R"({"levels": [1]})");
    }
    void optionsFails() { view::checkFails(&BuilderOptions::fromJson); }

    void checklistItem_data()
    {
        view::columns();
        row("app default web", R"({})", "app", "web");
        row("app kept", R"({"app": "edit_profile"})", "app", "edit_profile");
        // The raw string leaves the backslashes in place, so the parser receives the JSON escape
        // \/ and must turn it into a plain slash.
        row("web url", R"({"web_url": "https:\/\/a"})", "webUrl", "https://a");
        row("empty web url wins over url", R"({"web_url": "", "url": "https:\/\/b"})", "webUrl", "");
        row("null web url gives url", R"({"web_url": null, "url": "https:\/\/b"})", "webUrl", "https://b");
        row("url only", R"({"url": "https:\/\/b"})", "webUrl", "https://b");
        row("neither", R"({})", "webUrl", "none");
        row("done only for true", R"({"done": "true"})", "done", "false");
        row("required", R"({"required": true})", "required", "true");
        row("texts default empty", R"({})", "hint", "");
        row("label number as text", R"({"label": 3})", "label", "3");
    }
    void checklistItem() { view::check(itemFields, &ChecklistItem::fromJson); }

    void readiness_data()
    {
        view::columns();
        row("empty", R"({})", "ready", "false");
        // The score is a whole number and its fraction is cut: 55.9 gives 55, not 56.
        row("score", R"({"score": 55.9})", "score", "55");
        row("missing required null", R"({"missing_required": null})", "missingRequired", "0");
        row("items in order", R"({"items": [{"key": "title"}, {"key": "price"}]})", "items", "title,price");
        row("items null", R"({"items": null})", "items", "");
    }
    void readiness() { view::check(readinessFields, &CourseReadiness::fromJson); }
};

// The generated main runs without a GUI application object. The moc file is included after the
// class because a Q_OBJECT class defined in a .cpp needs its meta-object code compiled in the same
// file.
QTEST_GUILESS_MAIN(TestBuilderModels)
#include "tst_builder_models.moc"
