/*
 * Builds the live-class, tutor and booking records from JSON and works out a tutor's price label.
 * Tutor and BookingsOverview pass the elements of their lists to a reader for the element type, so
 * one bad element can fail the whole record. The finished records are plain values that hold
 * copies and do not point back into the JSON.
 */
#include "data/models/live_tutoring.h"

#include "data/models/user.h"
#include "framework/translation_table.h"

namespace kp {

LiveClass LiveClass::fromJson(const Json &obj)
{
    LiveClass c;
    c.id = lenient::longInteger(obj, "id");
    c.title = lenient::text(obj, "title");
    c.provider = lenient::optText(obj, "provider");
    c.startTime = lenient::date(obj, "start_time");
    c.endTime = lenient::date(obj, "end_time");
    c.recordingUrl = lenient::optText(obj, "recording_url");
    // Null or any other kind leaves course empty, and courseVariant() then gives an invalid
    // variant.
    if (const Json &course = lenient::field(obj, "course"); course.is_object())
        c.course = course;
    c.isLive = lenient::flag(obj, "is_live");
    // Read but not kept; the instructor still has to be a readable person.
    (void)lenient::optText(obj, "description");
    (void)lenient::text(obj, "status");
    (void)AppUser::maybe(lenient::field(obj, "instructor"));
    return c;
}

TutorSlot TutorSlot::fromJson(const Json &obj)
{
    TutorSlot t;
    t.id = lenient::longInteger(obj, "id");
    t.startTime = lenient::date(obj, "start_time");
    t.endTime = lenient::date(obj, "end_time");
    // No price becomes Money::zero() here, whereas Tutor keeps its two rates optional because
    // priceLabel() has to tell no price from a free one.
    t.price = lenient::optRecord(obj, "price", &Money::fromJson).value_or(Money::zero());
    return t;
}

Tutor Tutor::fromJson(const Json &obj)
{
    Tutor t;
    t.id = lenient::longInteger(obj, "id");
    t.name = lenient::text(obj, "name");
    t.avatar = lenient::optText(obj, "avatar");
    t.title = lenient::nonEmptyText(obj, "title");
    // Not an array fails; null elements read as "null"; empty texts are dropped.
    t.subjects = strict::texts(obj, "subjects", /*dropEmpty=*/true);
    // The member's own initial value, "online", goes in as the default, so it is set in one place
    // only, the header.
    t.mode = lenient::text(obj, "mode", t.mode);
    t.modeLabel = lenient::text(obj, "mode_label");
    t.location = lenient::nonEmptyText(obj, "location");
    t.hourlyRate = lenient::optRecord(obj, "hourly_rate", &Money::fromJson);
    t.fromPrice = lenient::optRecord(obj, "from_price", &Money::fromJson);
    t.rating = lenient::real(obj, "rating");
    t.students = lenient::integer(obj, "students");
    t.nextSlotAt = lenient::date(obj, "next_slot_at");
    t.bio = lenient::optText(obj, "bio");
    t.intro = lenient::optText(obj, "intro");
    t.slotList = lenient::objectList(obj, "slots", &TutorSlot::fromJson);
    return t;
}

// A positive hourly rate wins, then the starting price decides. An hourly rate of 0 with a
// fromPrice of 20 gives the "From" text; 0 with a fromPrice of 0 gives "Free"; 0 without any
// fromPrice gives no label at all.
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
    // The id and name inside this nested object are flattened into the slot, next to the slot's
    // own id.
    const Json &instructor = lenient::object(obj, "instructor");
    b.id = lenient::longInteger(obj, "id");
    b.instructorId = lenient::longInteger(instructor, "id");
    b.instructorName = lenient::text(instructor, "name");
    b.startTime = lenient::date(obj, "start_time");
    b.endTime = lenient::date(obj, "end_time");
    b.price = lenient::real(obj, "price");
    b.currency = lenient::text(obj, "currency");
    b.isReserved = lenient::flag(obj, "is_reserved");
    return b;
}

Booking Booking::fromJson(const Json &obj)
{
    Booking b;
    // Both people are flattened too: the instructor leaves only a name, the student an id and a
    // name.
    const Json &instructor = lenient::object(obj, "instructor");
    const Json &student = lenient::object(obj, "student");
    b.id = lenient::longInteger(obj, "id");
    b.title = lenient::text(obj, "title");
    b.status = lenient::text(obj, "status");
    b.statusLabel = lenient::text(obj, "status_label");
    b.statusMessage = lenient::text(obj, "status_message");
    b.startTime = lenient::date(obj, "start_time");
    b.endTime = lenient::date(obj, "end_time");
    b.instructorName = lenient::text(instructor, "name");
    b.studentId = lenient::longInteger(student, "id");
    b.studentName = lenient::text(student, "name");
    // Stays optional, so that a booking without an order is not taken for order 0.
    b.orderId = lenient::optLongInteger(obj, "order_id");
    b.requiresPayment = lenient::flag(obj, "requires_payment");
    b.canComplete = lenient::flag(obj, "can_complete");
    b.canJoin = lenient::flag(obj, "can_join");
    b.canCancel = lenient::flag(obj, "can_cancel");
    return b;
}

BookingsOverview BookingsOverview::fromJson(const Json &data)
{
    // The reads below must use obj and not data: that is how data of another kind ends in empty
    // lists and false flags.
    const Json &obj = lenient::object(data);
    BookingsOverview o;
    o.slotList = lenient::objectList(obj, "slots", &BookingSlot::fromJson);
    o.bookings = lenient::objectList(obj, "bookings", &Booking::fromJson);
    // BookingInstructor has no reader of its own and is filled by position, so the two values must
    // follow its member order, id and then name.
    o.instructors = lenient::objectList(obj, "instructors", [](const Json &item) {
        return BookingInstructor{lenient::longInteger(item, "id"), lenient::text(item, "name")};
    });
    o.isStudent = lenient::flag(obj, "is_student");
    o.isInstructor = lenient::flag(obj, "is_instructor");
    return o;
}

} // namespace kp
