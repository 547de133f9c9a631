#include "data/models/builder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kp {

namespace {

[[noreturn]] void fail(std::string_view key, const char *expected, const Json &v)
{
    throw FormatError(std::string("builder: \"") + std::string(key) + "\" must be " + expected + ", got "
                      + v.type_name());
}

int truncated(const Json &v)
{
    if (v.is_number_integer()) {
        // Saturate instead of wrapping: ids this large are no real ids anyway.
        if (v.is_number_unsigned())
            return int(std::min<quint64>(v.get<quint64>(), quint64(std::numeric_limits<int>::max())));
        return int(std::clamp<qint64>(v.get<qint64>(), std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
    }
    const double t = std::trunc(v.get<double>());
    return int(std::clamp(t, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// A JSON number, required.
int strictId(const Json &o, std::string_view key)
{
    const Json &v = rd::get(o, key);
    if (!v.is_number())
        fail(key, "a number", v);
    return truncated(v);
}

// A JSON number or null.
std::optional<int> optInt(const Json &o, std::string_view key)
{
    const Json &v = rd::get(o, key);
    if (rd::missing(v))
        return std::nullopt;
    if (!v.is_number())
        fail(key, "a number or null", v);
    return truncated(v);
}

std::optional<double> optDouble(const Json &o, std::string_view key)
{
    const Json &v = rd::get(o, key);
    if (rd::missing(v))
        return std::nullopt;
    if (!v.is_number())
        fail(key, "a number or null", v);
    return v.get<double>();
}

QString text(const Json &o, std::string_view key, const QString &fallback = QString())
{
    const Json &v = rd::get(o, key);
    return rd::missing(v) ? fallback : textForm(v);
}

QStringList textList(const Json &o, std::string_view key)
{
    const Json &v = rd::get(o, key);
    QStringList out;
    if (rd::missing(v))
        return out;
    if (!v.is_array())
        fail(key, "an array or null", v);
    for (const Json &e : v)
        out.append(textForm(e));
    return out;
}

// The builder's _maps: an array of objects or null, each read by `reader`.
template <typename F> auto maps(const Json &o, std::string_view key, F &&reader)
{
    const Json &v = rd::get(o, key);
    if (!rd::missing(v) && !v.is_array())
        fail(key, "an array or null", v);
    return rd::lmap(v, std::forward<F>(reader));
}

} // namespace

ChecklistItem ChecklistItem::fromJson(const Json &obj)
{
    ChecklistItem c;
    c.key = text(obj, "key");
    c.label = text(obj, "label");
    c.hint = text(obj, "hint");
    c.done = rd::isTrue(obj, "done");
    c.app = text(obj, "app", QStringLiteral("web"));
    // "url" is the older key; an empty "web_url" still wins over it.
    const Json &web = rd::get(obj, "web_url");
    const Json &url = rd::missing(web) ? rd::get(obj, "url") : web;
    if (!rd::missing(url))
        c.webUrl = textForm(url);
    c.required = rd::isTrue(obj, "required");
    return c;
}

CourseReadiness CourseReadiness::fromJson(const Json &obj)
{
    CourseReadiness r;
    r.ready = rd::isTrue(obj, "ready");
    r.score = optInt(obj, "score").value_or(0);
    r.missingRequired = optInt(obj, "missing_required").value_or(0);
    r.items = maps(obj, "items", &ChecklistItem::fromJson);
    return r;
}

BuilderLesson BuilderLesson::fromJson(const Json &obj)
{
    BuilderLesson l;
    l.id = strictId(obj, "id");
    (void)optInt(obj, "section_id"); // not kept, but a wrong kind is still a broken reply
    l.title = text(obj, "title");
    l.lessonType = text(obj, "lesson_type", QStringLiteral("text"));
    l.videoSource = rd::optS(obj, "video_source");
    l.videoUrl = rd::optS(obj, "video_url");
    l.content = rd::optS(obj, "content");
    l.duration = optInt(obj, "duration").value_or(0);
    l.isPreview = rd::isTrue(obj, "is_preview");
    l.hasFile = rd::isTrue(obj, "has_file");
    l.advanced = rd::isTrue(obj, "advanced");
    return l;
}

BuilderSection BuilderSection::fromJson(const Json &obj)
{
    BuilderSection s;
    s.id = strictId(obj, "id");
    s.title = text(obj, "title");
    s.lessons = maps(obj, "lessons", &BuilderLesson::fromJson);
    return s;
}

BuilderCourse BuilderCourse::fromJson(const Json &obj)
{
    BuilderCourse c;
    c.id = strictId(obj, "id");
    c.title = text(obj, "title");
    c.shortDescription = rd::optS(obj, "short_description");
    c.description = rd::optS(obj, "description");
    c.categoryId = optInt(obj, "category_id");
    c.levelId = optInt(obj, "level_id");
    c.courseType = text(obj, "course_type", QStringLiteral("free"));
    c.price = optDouble(obj, "price").value_or(0.0);
    c.discountPrice = optDouble(obj, "discount_price");
    c.thumbnail = rd::optS(obj, "thumbnail");
    c.hasThumbnail = rd::isTrue(obj, "has_thumbnail");
    c.outcomes = textList(obj, "outcomes");
    c.approvalStatus = text(obj, "approval_status", QStringLiteral("draft"));
    c.isPrimaryInstructor = rd::notFalse(obj, "is_primary_instructor");
    c.webCurriculumUrl = text(obj, "web_curriculum_url");
    c.sections = maps(obj, "sections", &BuilderSection::fromJson);
    const Json &readiness = rd::get(obj, "readiness");
    if (!rd::missing(readiness) && !readiness.is_object())
        fail("readiness", "an object or null", readiness);
    c.readiness = CourseReadiness::fromJson(rd::m(readiness));
    c.canPublish = rd::isTrue(obj, "can_publish");
    c.publishLocked = rd::isTrue(obj, "publish_locked");
    return c;
}

bool BuilderCourse::canSubmit() const
{
    return isPrimaryInstructor
           && (approvalStatus == QLatin1String("draft") || approvalStatus == QLatin1String("rejected"));
}

int BuilderCourse::lessonCount() const
{
    int n = 0;
    for (const BuilderSection &s : sections)
        n += int(s.lessons.size());
    return n;
}

IdName IdName::fromJson(const Json &obj)
{
    IdName x;
    x.id = strictId(obj, "id");
    // A missing name shows as the text "null", the text form of the value.
    x.name = textForm(rd::get(obj, "name"));
    return x;
}

BuilderOptions BuilderOptions::fromJson(const Json &obj)
{
    BuilderOptions o;
    o.canCreate = rd::isTrue(obj, "can_create");
    o.pendingReason = rd::optS(obj, "pending_reason");
    o.categories = maps(obj, "categories", &IdName::fromJson);
    o.levels = maps(obj, "levels", &IdName::fromJson);
    o.currency = text(obj, "currency");
    return o;
}

} // namespace kp
