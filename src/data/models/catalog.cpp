/*
 * Turns decoded JSON into the records that the catalogue calls hand out. Each static fromJson
 * starts from a default-constructed record, fills it key by key and returns it by value, so calls
 * share no state. A nested record is built by its own type's reader, and an exception from there
 * ends the whole call without a result. Home sections work in two stages: their items stay JSON
 * until courses(), categories() or itemsVariant() is called for one particular view.
 */
#include "data/models/catalog.h"

namespace kp {

HomeSection HomeSection::fromJson(const Json &o)
{
    HomeSection h;
    (void)lenient::optText(o, "button_url");
    (void)lenient::optText(o, "image");
    h.type = lenient::text(o, "type");
    h.title = lenient::optText(o, "title");
    h.subtitle = lenient::optText(o, "subtitle");
    h.buttonText = lenient::optText(o, "button_text");
    h.settings = lenient::object(o, "settings");
    h.items = lenient::objectList(o, "items");
    h.raw = o;
    return h;
}

// Parses afresh on each call and keeps nothing, so hold on to the result if it is needed twice.
// The section's type is not checked; the caller must know that the items are courses.
QList<Course> HomeSection::courses() const
{
    QList<Course> out;
    out.reserve(items.size());
    for (const Json &item : items)
        out.append(Course::fromJson(item));
    return out;
}

QList<Category> HomeSection::categories() const
{
    QList<Category> out;
    out.reserve(items.size());
    for (const Json &item : items)
        out.append(Category::fromJson(item));
    return out;
}

// Passes the items on as generic values without running a record reader, so it also suits section
// kinds that have no typed accessor.
QVariantList HomeSection::itemsVariant() const
{
    QVariantList out;
    out.reserve(items.size());
    for (const Json &item : items)
        out.append(toVariant(item));
    return out;
}

BlogPost BlogPost::fromJson(const Json &o)
{
    BlogPost p;
    (void)lenient::longInteger(o, "id");
    p.title = lenient::text(o, "title");
    p.slug = lenient::text(o, "slug");
    p.thumbnail = lenient::optText(o, "thumbnail");
    p.excerpt = lenient::optText(o, "excerpt");
    p.content = lenient::optText(o, "content");
    p.author = AppUser::maybe(lenient::field(o, "author"));
    const Json &category = lenient::field(o, "category");
    // Only an object is searched for a name; a null or a bare text leaves categoryName empty.
    if (category.is_object())
        p.categoryName = lenient::optText(category, "name");
    p.publishedAt = lenient::date(o, "published_at");
    // Recurses through this same reader, so a related post may bring related posts of its own, as
    // deep as the JSON nests them.
    p.related = lenient::objectList(o, "related", &BlogPost::fromJson);
    return p;
}

EventItem EventItem::fromJson(const Json &o)
{
    EventItem e;
    e.id = lenient::longInteger(o, "id");
    e.title = lenient::text(o, "title");
    e.slug = lenient::text(o, "slug");
    e.description = lenient::optText(o, "description");
    e.eventType = lenient::optText(o, "event_type");
    e.image = lenient::optText(o, "image");
    e.location = lenient::optText(o, "location");
    e.meetingUrl = lenient::optText(o, "meeting_url");
    e.startTime = lenient::date(o, "start_time");
    e.endTime = lenient::date(o, "end_time");
    e.price = Money::fromJson(lenient::field(o, "price"));
    e.isFree = lenient::flagUnlessFalse(o, "is_free");
    e.maxParticipants = lenient::integer(o, "max_participants");
    e.registrationsCount = lenient::integer(o, "registrations_count");
    // Read through strict, unlike the other flag here, and kept optional so that "not stated"
    // stays distinct from false.
    e.isRegistered = strict::optFlag(o, "is_registered");
    return e;
}

Bundle Bundle::fromJson(const Json &o)
{
    Bundle b;
    b.id = lenient::longInteger(o, "id");
    b.title = lenient::text(o, "title");
    b.slug = lenient::text(o, "slug");
    b.description = lenient::optText(o, "description");
    b.thumbnail = lenient::optText(o, "thumbnail");
    b.price = Money::fromJson(lenient::field(o, "price"));
    b.listTotal = Money::fromJson(lenient::field(o, "list_total"));
    b.savingPercent = lenient::integer(o, "saving_percent");
    // Read from its own key and not derived from the list below, so it may differ from
    // courses.size().
    b.coursesCount = lenient::integer(o, "courses_count");
    b.courses = Course::list(lenient::field(o, "courses"));
    const Json &owned = lenient::field(o, "owned_course_ids");
    // A missing value leaves the list empty, but a present value of another shape raises
    // FormatError, so that it cannot pass for "owns nothing".
    if (!lenient::missing(owned)) {
        if (!owned.is_array())
            throw FormatError(std::string("\"owned_course_ids\": expected a list, got ") + owned.type_name());
        b.ownedCourseIds.reserve(qsizetype(owned.size()));
        // Order and duplicates are kept: [7, 7, 9] gives three entries.
        for (const Json &id : owned)
            b.ownedCourseIds.append(lenient::longInteger(id));
    }
    b.inCart = lenient::flag(o, "in_cart");
    return b;
}

LearningPath LearningPath::fromJson(const Json &o)
{
    LearningPath p;
    (void)lenient::longInteger(o, "id");
    p.title = lenient::text(o, "title");
    p.slug = lenient::text(o, "slug");
    p.description = lenient::optText(o, "description");
    p.thumbnail = lenient::optText(o, "thumbnail");
    p.coursesCount = lenient::integer(o, "courses_count");
    p.courses = Course::list(lenient::field(o, "courses"));
    return p;
}

// HomeSection has typed views for courses and categories only, so a caller runs this on each entry
// of HomeSection::items itself.
Testimonial Testimonial::fromJson(const Json &o)
{
    Testimonial t;
    t.name = lenient::text(o, "name");
    t.designation = lenient::optText(o, "designation");
    t.company = lenient::optText(o, "company");
    t.rating = lenient::integer(o, "rating");
    t.message = lenient::text(o, "message");
    t.image = lenient::optText(o, "image");
    return t;
}

} // namespace kp
