#pragma once
// The steps of reserving a private session that the tutor profile and the
// bookings screen share: the note asked before, the confirmation after and
// the order's payment when the academy asks for one.
#include "data/models/misc.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <optional>

namespace kp {

// The longest note a reservation carries.
inline constexpr int kBookingNoteLimit = 2000;

// The booking-note sheet for a session with `name` at `start`: the trimmed
// note (possibly empty) when the learner books, none when the sheet is
// closed. Asked on behalf of `from`, whose route must be current.
QCoro::Task<std::optional<QString>> askBookingNote(Controller *from, QString name, QDateTime start);

// After a reservation answered `answer`: its toast and, when the academy asks
// for payment of an order, that order's payment screen. True when the payment
// screen was opened; it answers once that screen is gone, which the pay flow
// may do by replacing it, so the caller reloads when its own route is current
// again rather than at once.
QCoro::Task<bool> afterReserve(Controller *from, Json answer);

// The order's payment screen ("/pay-order"), the order fetched first; ends
// when that screen leaves the stack. Failures of the fetch are passed on.
QCoro::Task<> openBookingPayment(Controller *from, qint64 orderId);

} // namespace kp
