/*
 * Builds the requests for private sessions and reads their replies. Two kinds of id are in play:
 * slot ids go to reserve and removeSlot, booking ids to cancel, complete and join. No state is
 * kept between calls, so callers carry the ids themselves.
 */
#include "data/repositories/booking_repository.h"

#include "core/network/api_client.h"
#include "data/repositories/repositories.h"

namespace kp {

namespace {

// Joins the parts as they are: id 7 with "cancel" gives "/bookings/7/cancel". The action does not
// pass through segment, so it must already be fit for a path.
QString bookingPath(qint64 id, const char *action)
{
    return QStringLiteral("/bookings/") + repo::segment(id) + QLatin1Char('/') + QLatin1String(action);
}

} // namespace

QCoro::Task<BookingsOverview> BookingRepository::overview(std::optional<qint64> instructorId)
{
    Json query = Json::object();
    // Leaving the key out, rather than sending null or 0, is what requests the unfiltered
    // overview.
    if (instructorId)
        query["instructor_id"] = *instructorId;
    const Json data = co_await repo::api().get(QStringLiteral("/bookings"), std::move(query));
    co_return BookingsOverview::fromJson(data);
}

QCoro::Task<BookingSlot> BookingRepository::publishSlot(QString start, QString end, QString provider,
                                                        std::optional<QString> joinUrl, double price)
{
    Json body = Json::object();
    body["start_time"] = start.toStdString();
    body["end_time"] = end.toStdString();
    // A fixed label: nothing here converts the times, so the caller must pass start and end
    // already in UTC.
    body["timezone"] = "UTC";
    body["price"] = price;
    body["provider"] = provider.toStdString();
    if (joinUrl)
        body["join_url"] = joinUrl->toStdString();
    const Json data = co_await repo::api().post(QStringLiteral("/instructor/slots"), std::move(body));
    co_return BookingSlot::fromJson(strict::object(data));
}

QCoro::Task<Json> BookingRepository::reserve(qint64 slotId, std::optional<QString> note)
{
    // Without a note the body is an empty object, never an absent body.
    Json body = Json::object();
    // The note travels under the key "description". An empty but given note is still sent.
    if (note)
        body["description"] = note->toStdString();
    const Json data =
        co_await repo::api().post(QStringLiteral("/bookings/slots/") + repo::segment(slotId), std::move(body));
    co_return strict::object(data);
}

QCoro::Task<Json> BookingRepository::removeSlot(qint64 slotId)
{
    co_return co_await repo::api().del(QStringLiteral("/instructor/slots/") + repo::segment(slotId));
}

QCoro::Task<Json> BookingRepository::cancel(qint64 bookingId)
{
    co_return co_await repo::api().post(bookingPath(bookingId, "cancel"));
}

QCoro::Task<Json> BookingRepository::complete(qint64 bookingId)
{
    co_return co_await repo::api().post(bookingPath(bookingId, "complete"));
}

QCoro::Task<std::optional<QString>> BookingRepository::join(qint64 bookingId)
{
    const Json data = co_await repo::api().post(bookingPath(bookingId, "join"));
    // The reply must be an object, but its link may be absent; callers need to handle none as well
    // as an exception.
    co_return lenient::optText(strict::object(data), "join_url");
}

} // namespace kp
