/*
 * Reads the course builder's replies: a course with its sections, lessons and readiness checklist,
 * and the choices for creating one. BuilderCourse::fromJson descends through BuilderSection to
 * BuilderLesson and separately through CourseReadiness to ChecklistItem, so a FormatError thrown
 * at any depth leaves no partly read course. Optional texts and flags use the lenient readers,
 * while ids, numbers and lists use the strict ones. Two small queries, canSubmit() and
 * lessonCount(), work on the finished course.
 */
#include "data/models/builder.h"

namespace kp {

ChecklistItem ChecklistItem::fromJson(const Json &obj)
{
    ChecklistItem c;
    c.key = strict::text(obj, "key");
    c.label = strict::text(obj, "label");
    c.hint = strict::text(obj, "hint");
    c.done = lenient::flag(obj, "done");
    c.app = strict::text(obj, "app", QStringLiteral("web"));
    // "url" is the older key; an empty "web_url" still wins over it.
    c.webUrl = lenient::optText(lenient::field(obj, "web_url", "url"));
    c.required = lenient::flag(obj, "required");
    return c;
}

CourseReadiness CourseReadiness::fromJson(const Json &obj)
{
    CourseReadiness r;
    r.ready = lenient::flag(obj, "ready");
    // The fallback of 0 covers an absent score only; a score of the wrong kind fails the reading
    // before value_or is reached.
    r.score = strict::optInteger(obj, "score").value_or(0);
    r.missingRequired = strict::optInteger(obj, "missing_required").value_or(0);
    r.items = strict::objectList(obj, "items", &ChecklistItem::fromJson);
    return r;
}

BuilderLesson BuilderLesson::fromJson(const Json &obj)
{
    BuilderLesson l;
    // The id gets no fallback, unlike duration below, where 0 stands in for an absent value.
    l.id = strict::requiredLongInteger(obj, "id");
    (void)strict::optLongInteger(obj, "section_id"); // not kept, but a wrong kind is still a broken reply
    l.title = strict::text(obj, "title");
    l.lessonType = strict::text(obj, "lesson_type", QStringLiteral("text"));
    // Source, address and content stay separate optionals whatever the lesson type is; nothing
    // here checks that they fit it.
    l.videoSource = lenient::optText(obj, "video_source");
    l.videoUrl = lenient::optText(obj, "video_url");
    l.content = lenient::optText(obj, "content");
    l.duration = strict::optInteger(obj, "duration").value_or(0);
    l.isPreview = lenient::flag(obj, "is_preview");
    l.hasFile = lenient::flag(obj, "has_file");
    l.advanced = lenient::flag(obj, "advanced");
    return l;
}

BuilderSection BuilderSection::fromJson(const Json &obj)
{
    BuilderSection s;
    s.id = strict::requiredLongInteger(obj, "id");
    s.title = strict::text(obj, "title");
    s.lessons = strict::objectList(obj, "lessons", &BuilderLesson::fromJson);
    return s;
}

BuilderCourse BuilderCourse::fromJson(const Json &obj)
{
    BuilderCourse c;
    c.id = strict::requiredLongInteger(obj, "id");
    c.title = strict::text(obj, "title");
    c.shortDescription = lenient::optText(obj, "short_description");
    c.description = lenient::optText(obj, "description");
    c.categoryId = strict::optLongInteger(obj, "category_id");
    c.levelId = strict::optLongInteger(obj, "level_id");
    c.courseType = strict::text(obj, "course_type", QStringLiteral("free"));
    // An absent price becomes 0.0, but an absent discount stays empty, so that "no discount" is
    // not mistaken for a discount price of 0.
    c.price = strict::optReal(obj, "price").value_or(0.0);
    c.discountPrice = strict::optReal(obj, "discount_price");
    c.thumbnail = lenient::optText(obj, "thumbnail");
    c.hasThumbnail = lenient::flag(obj, "has_thumbnail");
    c.outcomes = strict::texts(obj, "outcomes");
    // The fallback feeds canSubmit(): a course sent without a status counts as a draft and can be
    // submitted by its primary instructor.
    c.approvalStatus = strict::text(obj, "approval_status", QStringLiteral("draft"));
    c.isPrimaryInstructor = lenient::flagUnlessFalse(obj, "is_primary_instructor");
    c.webCurriculumUrl = strict::text(obj, "web_curriculum_url");
    c.sections = strict::objectList(obj, "sections", &BuilderSection::fromJson);
    c.readiness = CourseReadiness::fromJson(strict::object(obj, "readiness"));
    c.canPublish = lenient::flag(obj, "can_publish");
    c.publishLocked = lenient::flag(obj, "publish_locked");
    return c;
}

bool BuilderCourse::canSubmit() const
{
    // The comparison is exact, so "rejected" passes while "Rejected" or any further status does
    // not. Readiness, canPublish and publishLocked play no part; a caller that cares about them
    // must check them as well.
    return isPrimaryInstructor
           && (approvalStatus == QLatin1String("draft") || approvalStatus == QLatin1String("rejected"));
}

int BuilderCourse::lessonCount() const
{
    // Counted afresh on each call from the sections held: sections with 3, 0 and 2 lessons give 5,
    // and a course without sections gives 0.
    int n = 0;
    for (const BuilderSection &s : sections)
        n += int(s.lessons.size());
    return n;
}

IdName IdName::fromJson(const Json &obj)
{
    IdName x;
    // Only the id is read strictly, so an entry with an unusual name still loads, but one with an
    // id of the wrong kind fails the whole list and with it the BuilderOptions.
    x.id = strict::requiredLongInteger(obj, "id");
    // A missing name shows as the text "null", the text form of the value.
    x.name = textForm(lenient::field(obj, "name"));
    return x;
}

BuilderOptions BuilderOptions::fromJson(const Json &obj)
{
    BuilderOptions o;
    o.canCreate = lenient::flag(obj, "can_create");
    // Read whatever can_create says, so a reason may be present even when creating is allowed;
    // test canCreate before showing it.
    o.pendingReason = lenient::optText(obj, "pending_reason");
    o.categories = strict::objectList(obj, "categories", &IdName::fromJson);
    o.levels = strict::objectList(obj, "levels", &IdName::fromJson);
    o.currency = strict::text(obj, "currency");
    return o;
}

} // namespace kp
