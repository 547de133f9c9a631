#include "data/models/catalog.h"

namespace kp {

HomeSection HomeSection::fromJson(const Json &o)
{
    HomeSection h;
    (void)rd::optS(o, "button_url");
    (void)rd::optS(o, "image");
    h.type = rd::s(o, "type");
    h.title = rd::optS(o, "title");
    h.subtitle = rd::optS(o, "subtitle");
    h.buttonText = rd::optS(o, "button_text");
    h.settings = rd::m(o, "settings");
    h.items = rd::lm(o, "items");
    h.raw = o;
    return h;
}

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
    (void)rd::i(o, "id");
    p.title = rd::s(o, "title");
    p.slug = rd::s(o, "slug");
    p.thumbnail = rd::optS(o, "thumbnail");
    p.excerpt = rd::optS(o, "excerpt");
    p.content = rd::optS(o, "content");
    p.author = AppUser::maybe(rd::get(o, "author"));
    const Json &category = rd::get(o, "category");
    if (category.is_object())
        p.categoryName = rd::optS(category, "name");
    p.publishedAt = rd::dt(o, "published_at");
    p.related = rd::lmap(o, "related", &BlogPost::fromJson);
    return p;
}

EventItem EventItem::fromJson(const Json &o)
{
    EventItem e;
    e.id = rd::i(o, "id");
    e.title = rd::s(o, "title");
    e.slug = rd::s(o, "slug");
    e.description = rd::optS(o, "description");
    e.eventType = rd::optS(o, "event_type");
    e.image = rd::optS(o, "image");
    e.location = rd::optS(o, "location");
    e.meetingUrl = rd::optS(o, "meeting_url");
    e.startTime = rd::dt(o, "start_time");
    e.endTime = rd::dt(o, "end_time");
    e.price = Money::fromJson(rd::get(o, "price"));
    e.isFree = rd::notFalse(o, "is_free");
    e.maxParticipants = rd::i(o, "max_participants");
    e.registrationsCount = rd::i(o, "registrations_count");
    e.isRegistered = strict::optFlag(o, "is_registered");
    return e;
}

Bundle Bundle::fromJson(const Json &o)
{
    Bundle b;
    b.id = rd::i(o, "id");
    b.title = rd::s(o, "title");
    b.slug = rd::s(o, "slug");
    b.description = rd::optS(o, "description");
    b.thumbnail = rd::optS(o, "thumbnail");
    b.price = Money::fromJson(rd::get(o, "price"));
    b.listTotal = Money::fromJson(rd::get(o, "list_total"));
    b.savingPercent = rd::i(o, "saving_percent");
    b.coursesCount = rd::i(o, "courses_count");
    b.courses = Course::list(rd::get(o, "courses"));
    const Json &owned = rd::get(o, "owned_course_ids");
    if (!rd::missing(owned)) {
        if (!owned.is_array())
            throw FormatError(std::string("\"owned_course_ids\": expected a list, got ") + owned.type_name());
        b.ownedCourseIds.reserve(qsizetype(owned.size()));
        for (const Json &id : owned)
            b.ownedCourseIds.append(rd::i(id));
    }
    b.inCart = rd::isTrue(o, "in_cart");
    return b;
}

LearningPath LearningPath::fromJson(const Json &o)
{
    LearningPath p;
    (void)rd::i(o, "id");
    p.title = rd::s(o, "title");
    p.slug = rd::s(o, "slug");
    p.description = rd::optS(o, "description");
    p.thumbnail = rd::optS(o, "thumbnail");
    p.coursesCount = rd::i(o, "courses_count");
    p.courses = Course::list(rd::get(o, "courses"));
    return p;
}

Testimonial Testimonial::fromJson(const Json &o)
{
    Testimonial t;
    t.name = rd::s(o, "name");
    t.designation = rd::optS(o, "designation");
    t.company = rd::optS(o, "company");
    t.rating = rd::i(o, "rating");
    t.message = rd::s(o, "message");
    t.image = rd::optS(o, "image");
    return t;
}

} // namespace kp
