#pragma once
// Private sessions: an instructor publishes time slots, a learner reserves
// one, pays when asked, and both join, complete or cancel.
#include "data/models/live_tutoring.h"

#include <QCoroTask>

namespace kp {

class BookingRepository {
public:
    BookingRepository() = default;

    // GET "/bookings", filtered by an instructor when one is given.
    QCoro::Task<BookingsOverview> overview(std::optional<qint64> instructorId = std::nullopt);
    // POST "/instructor/slots". Start and end are UTC texts such as
    // "2025-03-07T09:30", always sent beside "timezone" "UTC"; the provider is
    // "builtin" or "custom" (whose address is the join link).
    QCoro::Task<BookingSlot> publishSlot(QString start, QString end, QString provider, std::optional<QString> joinUrl,
                                         double price);
    // POST "/bookings/slots/{id}"; the caller reads "order_id" and "requires_payment".
    QCoro::Task<Json> reserve(qint64 slotId, std::optional<QString> note = std::nullopt);
    // DELETE "/instructor/slots/{id}".
    QCoro::Task<Json> removeSlot(qint64 slotId);
    // POST "/bookings/{id}/cancel".
    QCoro::Task<Json> cancel(qint64 bookingId);
    // POST "/bookings/{id}/complete".
    QCoro::Task<Json> complete(qint64 bookingId);
    // POST "/bookings/{id}/join": the meeting link, none when the reply has none.
    QCoro::Task<std::optional<QString>> join(qint64 bookingId);
};

} // namespace kp
