#include "data/models/live_tutoring.h"

#include "data/models/user.h"
#include "framework/translation_table.h"

namespace kp {

namespace {

// An optional text that is also none when empty.
std::optional<QString> nonEmpty(const Json &obj, std::string_view key)
{
    auto text = rd::optS(obj, key);
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

LiveClass LiveClass::fromJson(const Json &obj)
{
    LiveClass c;
    c.id = rd::i(obj, "id");
    c.title = rd::s(obj, "title");
    c.provider = rd::optS(obj, "provider");
    c.startTime = rd::dt(obj, "start_time");
    c.endTime = rd::dt(obj, "end_time");
    c.recordingUrl = rd::optS(obj, "recording_url");
    if (const Json &course = rd::get(obj, "course"); course.is_object())
        c.course = course;
    c.isLive = rd::isTrue(obj, "is_live");
    // Read but not kept; the instructor still has to be a readable person.
    (void)rd::optS(obj, "description");
    (void)rd::s(obj, "status");
    (void)AppUser::maybe(rd::get(obj, "instructor"));
    return c;
}

TutorSlot TutorSlot::fromJson(const Json &obj)
{
    TutorSlot t;
    t.id = rd::i(obj, "id");
    t.startTime = rd::dt(obj, "start_time");
    t.endTime = rd::dt(obj, "end_time");
    t.price = rd::money(obj, "price").value_or(Money::zero());
    return t;
}

Tutor Tutor::fromJson(const Json &obj)
{
    Tutor t;
    t.id = rd::i(obj, "id");
    t.name = rd::s(obj, "name");
    t.avatar = rd::optS(obj, "avatar");
    t.title = nonEmpty(obj, "title");
    // Not an array fails; null elements read as "null"; empty texts are dropped.
    t.subjects = strict::texts(obj, "subjects", /*dropEmpty=*/true);
    if (const Json &mode = rd::get(obj, "mode"); !rd::missing(mode))
        t.mode = rd::s(mode);
    t.modeLabel = rd::s(obj, "mode_label");
    t.location = nonEmpty(obj, "location");
    t.hourlyRate = rd::money(obj, "hourly_rate");
    t.fromPrice = rd::money(obj, "from_price");
    t.rating = rd::d(obj, "rating");
    t.students = rd::i(obj, "students");
    t.nextSlotAt = rd::dt(obj, "next_slot_at");
    t.bio = rd::optS(obj, "bio");
    t.intro = rd::optS(obj, "intro");
    t.slotList = rd::lmap(obj, "slots", &TutorSlot::fromJson);
    return t;
}

std::optional<QString> Tutor::priceLabel() const
{
    if (hourlyRate && hourlyRate->amount > 0)
        return kp::tr(QStringLiteral("@price / hour"), {{QStringLiteral("price"), hourlyRate->formatted}});
    if (!fromPrice)
        return std::nullopt;
    if (fromPrice->amount > 0)
        return kp::tr(QStringLiteral("From @price"), {{QStringLiteral("price"), fromPrice->formatted}});
    return kp::tr(QStringLiteral("Free"));
}

BookingSlot BookingSlot::fromJson(const Json &obj)
{
    BookingSlot b;
    const Json &instructor = rd::m(obj, "instructor");
    b.id = rd::i(obj, "id");
    b.instructorId = rd::i(instructor, "id");
    b.instructorName = rd::s(instructor, "name");
    b.startTime = rd::dt(obj, "start_time");
    b.endTime = rd::dt(obj, "end_time");
    b.price = rd::d(obj, "price");
    b.currency = rd::s(obj, "currency");
    b.isReserved = rd::isTrue(obj, "is_reserved");
    return b;
}

Booking Booking::fromJson(const Json &obj)
{
    Booking b;
    const Json &instructor = rd::m(obj, "instructor");
    const Json &student = rd::m(obj, "student");
    b.id = rd::i(obj, "id");
    b.title = rd::s(obj, "title");
    b.status = rd::s(obj, "status");
    b.statusLabel = rd::s(obj, "status_label");
    b.statusMessage = rd::s(obj, "status_message");
    b.startTime = rd::dt(obj, "start_time");
    b.endTime = rd::dt(obj, "end_time");
    b.instructorName = rd::s(instructor, "name");
    b.studentId = rd::i(student, "id");
    b.studentName = rd::s(student, "name");
    b.orderId = rd::optI(obj, "order_id");
    b.requiresPayment = rd::isTrue(obj, "requires_payment");
    b.canComplete = rd::isTrue(obj, "can_complete");
    b.canJoin = rd::isTrue(obj, "can_join");
    b.canCancel = rd::isTrue(obj, "can_cancel");
    return b;
}

BookingsOverview BookingsOverview::fromJson(const Json &data)
{
    const Json &obj = rd::m(data);
    BookingsOverview o;
    o.slotList = rd::lmap(obj, "slots", &BookingSlot::fromJson);
    o.bookings = rd::lmap(obj, "bookings", &Booking::fromJson);
    o.instructors = rd::lmap(obj, "instructors", [](const Json &item) {
        return BookingInstructor{rd::i(item, "id"), rd::s(item, "name")};
    });
    o.isStudent = rd::isTrue(obj, "is_student");
    o.isInstructor = rd::isTrue(obj, "is_instructor");
    return o;
}

} // namespace kp
