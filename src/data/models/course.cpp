/*
 * Builds the catalogue, course page and lesson records from JSON, mostly through the strict
 * readers that the using directive brings in. Course::readInto holds the fields shared by a course
 * card and the full page; CourseDetail::fromJson calls it first, then adds sections, which in turn
 * build lessons and quizzes, and the lists around them. Reads cast to void drop their value, so
 * they can matter only by failing on malformed input. Nothing here catches a FormatError, so one
 * thrown deep in a nested record can cost the caller the whole course.
 */
#include "data/models/course.h"

#include <algorithm>

namespace kp {

using namespace strict;

namespace {

// Money under a key: absent gives zero, a wrong kind fails.
Money moneyAt(const Json &o, std::string_view k)
{
    return Money::fromJson(lenient::field(o, k));
}

// Keeps "no amount" apart from an amount of zero, which moneyAt cannot do: a course without a
// discount price gets none, not a discount price of 0.
std::optional<Money> optMoneyAt(const Json &o, std::string_view k)
{
    const Json &v = lenient::field(o, k);
    if (lenient::missing(v))
        return std::nullopt;
    return Money::fromJson(v);
}

} // namespace

Category Category::fromJson(const Json &o)
{
    Category c;
    (void)longInteger(o, "id");
    (void)optText(o, "icon");
    c.name = text(o, "name");
    c.slug = text(o, "slug");
    c.image = optText(o, "image");
    c.coursesCount = longInteger(o, "courses_count");
    return c;
}

// Fills a record the caller owns, so that the plain course and the larger CourseDetail share one
// reading of these keys. A throw midway leaves the record partly filled; both callers pass a fresh
// local, which is then simply dropped. A key added here reaches both records.
void Course::readInto(Course &c, const Json &o)
{
    c.id = longInteger(o, "id");
    c.title = text(o, "title");
    c.slug = text(o, "slug");
    c.shortDescription = optText(o, "short_description");
    c.thumbnail = optText(o, "thumbnail");
    c.level = optText(o, "level");
    c.language = optText(o, "language");
    c.courseType = text(o, "course_type", QStringLiteral("paid"));
    c.productType = text(o, "product_type", QStringLiteral("course"));
    c.isFree = flag(o, "is_free");
    c.price = moneyAt(o, "price");
    c.discountPrice = optMoneyAt(o, "discount_price");
    c.currentPrice = moneyAt(o, "current_price");
    c.averageRating = real(o, "average_rating");
    c.reviewsCount = longInteger(o, "reviews_count");
    c.totalEnrollments = longInteger(o, "total_enrollments");
    c.totalLessons = longInteger(o, "total_lessons");
    c.totalDuration = longInteger(o, "total_duration");
    c.isFeatured = flag(o, "is_featured");
    c.instructor = AppUser::maybe(lenient::field(o, "instructor"));
    c.category = optRecord(o, "category", &Category::fromJson);
    // These flags have three states: none means the reply did not say, which is not the same as
    // false.
    c.isEnrolled = optFlag(o, "is_enrolled");
    c.isWishlisted = optFlag(o, "is_wishlisted");
    c.inCart = optFlag(o, "in_cart");
    c.progress = optLongInteger(o, "progress");
    c.approvalStatus = optText(o, "approval_status");
    c.isPublished = optFlag(o, "is_published");
    c.isAvailable = optFlag(o, "is_available");
    c.unavailableReason = optText(o, "unavailable_reason");
    c.coInstructorCount = longInteger(o, "co_instructor_count");
    // Without these keys the viewer counts as the primary instructor and may edit; an explicit
    // false is needed to take that away. The two publish flags below have no such fallback to
    // true.
    c.isPrimaryInstructor = optFlag(o, "is_primary_instructor").value_or(true);
    c.canEdit = optFlag(o, "can_edit").value_or(true);
    c.canPublish = flag(o, "can_publish");
    c.publishLocked = flag(o, "publish_locked");
}

Course Course::fromJson(const Json &o)
{
    Course c;
    readInto(c, o);
    return c;
}

// The list itself is read leniently, but every course taken from it still goes through the strict
// fromJson.
QList<Course> Course::list(const Json &value)
{
    return lenient::objectList(value, &Course::fromJson);
}

// A name "Tutor" with coInstructorCount 2 gives "Tutor +2". A count of zero or less adds nothing,
// and without a name the label is empty rather than a bare " +2".
QString Course::instructorLabel() const
{
    const QString name = instructor ? instructor->name : QString();
    if (coInstructorCount > 0 && !name.isEmpty())
        return name + QStringLiteral(" +") + QString::number(coInstructorCount);
    return name;
}

CourseInstructor CourseInstructor::fromJson(const Json &o)
{
    CourseInstructor m;
    m.id = longInteger(o, "id");
    m.name = text(o, "name");
    m.avatar = optText(o, "avatar");
    m.headline = optText(o, "headline");
    // An empty headline is turned into none, so a reader of the record needs to test only for
    // presence.
    if (m.headline && m.headline->isEmpty())
        m.headline.reset();
    m.isPrimary = flag(o, "is_primary");
    return m;
}

// A missing value gives an empty list and any other non-list throws. Within the list the reading
// is more forgiving: elements that are not objects are skipped, and so are entries whose id is
// zero or negative. An object with a malformed field is not skipped that way, because fromJson
// reads it strictly.
QList<CourseInstructor> CourseInstructor::list(const Json &value)
{
    QList<CourseInstructor> out;
    if (lenient::missing(value))
        return out;
    if (!value.is_array())
        throw FormatError(std::string("\"instructors\": expected a list, got ") + value.type_name());
    for (const Json &e : value) {
        if (!e.is_object())
            continue;
        CourseInstructor m = fromJson(e);
        if (m.id > 0)
            out.append(std::move(m));
    }
    // Moves primary instructors to the front. The stable form keeps the received order inside both
    // groups: A, B (primary), C becomes B, A, C, where std::partition could also swap A and C.
    std::stable_partition(out.begin(), out.end(), [](const CourseInstructor &m) { return m.isPrimary; });
    return out;
}

Review Review::fromJson(const Json &o)
{
    Review r;
    (void)longInteger(o, "id");
    r.rating = longInteger(o, "rating");
    r.review = optText(o, "review");
    r.student = AppUser::maybe(lenient::field(o, "student"));
    // Only the title is kept from the nested course; a course that is not an object leaves
    // courseTitle empty without failing the review.
    const Json &course = lenient::field(o, "course");
    if (course.is_object())
        r.courseTitle = optText(course, "title");
    r.createdAt = date(o, "created_at");
    // A review sent without a status counts as approved.
    r.status = text(o, "status", QStringLiteral("approved"));
    return r;
}

Faq Faq::fromJson(const Json &o)
{
    Faq f;
    f.question = text(o, "question");
    f.answer = text(o, "answer");
    return f;
}

// Reads the keys for their checks alone and returns an empty record; LessonVideo::fromJson throws
// the resulting list away.
LessonSubtitle LessonSubtitle::fromJson(const Json &o)
{
    (void)text(o, "lang", QStringLiteral("en"));
    (void)text(o, "label");
    (void)text(o, "url");
    return {};
}

LessonVideo LessonVideo::fromJson(const Json &o)
{
    LessonVideo v;
    (void)text(o, "source", QStringLiteral("external"));
    (void)flag(o, "is_youtube");
    (void)flag(o, "is_bunny");
    (void)optText(o, "bunny_id");
    (void)optText(o, "poster");
    // Not kept, but a malformed list still fails the lesson.
    (void)objectList(o, "subtitles", &LessonSubtitle::fromJson);
    v.url = text(o, "url");
    v.kind = text(o, "kind", QStringLiteral("video"));
    v.embedUrl = optText(o, "embed_url");
    v.isDirect = flag(o, "is_direct");
    v.hls = flag(o, "hls");
    v.downloadUrl = optText(o, "download_url");
    return v;
}

LessonResource LessonResource::fromJson(const Json &o)
{
    LessonResource r;
    (void)longInteger(o, "id");
    r.title = text(o, "title");
    r.fileType = optText(o, "file_type");
    r.fileSize = longInteger(o, "file_size");
    r.url = optText(o, "url");
    return r;
}

LessonWatermark LessonWatermark::fromJson(const Json &o)
{
    LessonWatermark w;
    w.enabled = flag(o, "enabled");
    // The qualifier is needed: inside this class the plain name text finds the data member, which
    // hides the strict reader.
    w.text = strict::text(o, "text");
    w.opacity = real(o, "opacity", 0.28);
    w.interval = longInteger(o, "interval", 8);
    return w;
}

Lesson Lesson::fromJson(const Json &o)
{
    Lesson l;
    (void)longInteger(o, "section_id");
    (void)flag(o, "is_downloadable");
    // Nothing from the nested course is stored. Its fields are checked only when it is an object;
    // any other kind is passed over.
    const Json &course = lenient::field(o, "course");
    if (course.is_object()) {
        (void)longInteger(course, "id");
        (void)optText(course, "title");
    }
    l.id = longInteger(o, "id");
    l.title = text(o, "title");
    l.lessonType = text(o, "lesson_type", QStringLiteral("video"));
    l.duration = longInteger(o, "duration");
    l.isPreview = flag(o, "is_preview");
    l.unlocked = flag(o, "unlocked");
    l.isCompleted = flag(o, "is_completed");
    l.isBookmarked = flag(o, "is_bookmarked");
    l.content = optText(o, "content");
    l.video = optRecord(o, "video", &LessonVideo::fromJson);
    l.fileUrl = optText(o, "file_url");
    l.resources = objectList(o, "resources", &LessonResource::fromJson);
    // Optional, so a lesson with no neighbour is not confused with one whose neighbour has id 0.
    l.prevLessonId = optLongInteger(o, "prev_lesson_id");
    l.nextLessonId = optLongInteger(o, "next_lesson_id");
    l.scormLaunchUrl = optText(o, "scorm_launch_url");
    l.lastPositionSeconds = longInteger(o, "last_position_seconds");
    l.watchTimeSeconds = longInteger(o, "watch_time_seconds");
    l.watermark = optRecord(o, "watermark", &LessonWatermark::fromJson);
    return l;
}

QuizStub QuizStub::fromJson(const Json &o)
{
    QuizStub q;
    (void)longInteger(o, "lesson_id");
    (void)flag(o, "merit_list");
    q.id = longInteger(o, "id");
    q.title = text(o, "title");
    q.durationMinutes = longInteger(o, "duration_minutes");
    q.passingScore = real(o, "passing_score");
    q.maxAttempts = longInteger(o, "max_attempts");
    q.attemptsUsed = longInteger(o, "attempts_used");
    // None means no best result was given, which differs from a best result of 0.
    q.bestPercentage = optReal(o, "best_percentage");
    q.passed = flag(o, "passed");
    q.canAttempt = flagUnlessFalse(o, "can_attempt");
    q.questionsCount = longInteger(o, "questions_count");
    q.isPublic = flag(o, "is_public");
    q.status = text(o, "status", QStringLiteral("open"));
    q.availableFrom = date(o, "available_from");
    q.availableUntil = date(o, "available_until");
    q.resultPublishAt = date(o, "result_publish_at");
    q.resultsPublished = flagUnlessFalse(o, "results_published");
    q.lastAttemptId = optLongInteger(o, "last_attempt_id");
    return q;
}

AssignmentStub AssignmentStub::fromJson(const Json &o)
{
    AssignmentStub a;
    (void)longInteger(o, "lesson_id");
    a.id = longInteger(o, "id");
    a.title = text(o, "title");
    a.maxMarks = longInteger(o, "max_marks");
    a.dueDate = date(o, "due_date");
    // The nested submission is flattened into two optional fields. If it is missing or not an
    // object, both stay none, while marks of 0 remain a real value.
    const Json &sub = lenient::field(o, "submission");
    if (sub.is_object()) {
        a.submissionStatus = optText(sub, "status");
        a.marksObtained = optReal(sub, "marks_obtained");
    }
    return a;
}

Section Section::fromJson(const Json &o)
{
    Section s;
    (void)longInteger(o, "id");
    (void)optText(o, "description");
    s.title = text(o, "title");
    s.lessons = objectList(o, "lessons", &Lesson::fromJson);
    s.quizzes = objectList(o, "quizzes", &QuizStub::fromJson);
    return s;
}

MembershipPlan MembershipPlan::fromJson(const Json &o)
{
    MembershipPlan p;
    (void)text(o, "billing_cycle", QStringLiteral("monthly"));
    p.id = longInteger(o, "id");
    p.name = text(o, "name");
    p.slug = text(o, "slug");
    p.description = optText(o, "description");
    // A plan without a price reads as zero, since moneyAt has no empty result.
    p.price = moneyAt(o, "price");
    p.cycleLabel = text(o, "cycle_label");
    p.allCourses = flag(o, "all_courses");
    p.features = texts(o, "features");
    p.isFeatured = flag(o, "is_featured");
    p.coursesCount = longInteger(o, "courses_count");
    p.allowAutoRenew = flag(o, "allow_auto_renew");
    return p;
}

CourseDetail CourseDetail::fromJson(const Json &o)
{
    CourseDetail c;
    // Fills the part shared with Course, so instructorLabel and the other course methods work on
    // the full page too.
    Course::readInto(c, o);
    (void)optText(o, "preview_video_url");
    c.description = optText(o, "description");
    c.requirements = texts(o, "requirements", true);
    c.outcomes = texts(o, "outcomes", true);
    c.targetAudience = texts(o, "target_audience", true);
    c.previewEmbedUrl = optText(o, "preview_embed_url");
    c.sections = strict::objectList(o, "sections", &Section::fromJson);
    c.quizzes = strict::objectList(o, "quizzes", &QuizStub::fromJson);
    // The same "instructor" key was already read by readInto as an AppUser, which instructorLabel
    // uses; this second reading keeps the fuller profile beside it.
    c.instructorProfile = optRecord(o, "instructor", &Instructor::fromJson);
    c.instructors = CourseInstructor::list(lenient::field(o, "instructors"));
    c.faqs = strict::objectList(o, "faqs", &Faq::fromJson);
    c.membershipPlans = strict::objectList(o, "membership_plans", &MembershipPlan::fromJson);
    c.reviews = strict::objectList(o, "reviews", &Review::fromJson);
    // Related entries are plain courses, and Course::fromJson does not read "related", so the
    // nesting ends after one level.
    c.related = Course::list(lenient::field(o, "related"));
    return c;
}

} // namespace kp
