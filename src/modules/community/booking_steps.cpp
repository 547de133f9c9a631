/*
 * Holds the steps around a private session's reservation: the note sheet before it, then the toast
 * and the payment screen after it. The reservation request itself is left to the caller. Waits go
 * through kp::guard on behalf of the calling controller, which also supplies the toasts and the
 * router.
 */
#include "modules/community/booking_steps.h"

#include "core/utils/fmt.h"
#include "data/models/commerce.h"
#include "data/repositories/commerce_repository.h"
#include "framework/lifetime.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"

#include <QUrl>

#include <cmath>

namespace kp {

namespace {

QString phrase(const char *text)
{
    return kp::tr(QString::fromUtf8(text));
}

// Accepts whole and fractional JSON numbers, dropping the fraction: 41 and 41.7 both give 41. A
// missing key, text or an answer that is no object gives none.
std::optional<qint64> orderIdOf(const Json &answer)
{
    const auto it = answer.is_object() ? answer.find("order_id") : answer.end();
    if (it == answer.end() || !it->is_number())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<qint64>();
    const double value = it->get<double>();
    // The bound lies just under 2^53, where a double still holds every whole number exactly, and
    // it keeps the conversion to qint64 in range.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e15)
        return std::nullopt;
    return qint64(std::trunc(value));
}

} // namespace

QCoro::Task<std::optional<QString>> askBookingNote(Controller *from, QString name, QDateTime start)
{
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays)
        co_return std::nullopt;
    QVariantMap properties;
    properties.insert(QStringLiteral("who"), name);
    properties.insert(QStringLiteral("when"), Fmt::dateTime(start));
    properties.insert(QStringLiteral("limit"), kBookingNoteLimit);
    properties.insert(QStringLiteral("owner"), QVariant::fromValue<QObject *>(from));
    const QUrl sheet(QStringLiteral("qrc:/KavimPlus/modules/community/BookingNoteSheet.qml"));
    const QVariant result = co_await kp::guard(from, overlays->bottomSheet(sheet, properties, from));
    // The sheet may still be sliding out; its note is no longer a draft.
    from->holdDraft(QStringLiteral("bookingNote"), false);
    // A booked sheet answers with text, even empty text; any other result means it was closed.
    // Callers must keep the two apart, since an empty note still books.
    if (result.metaType().id() != QMetaType::QString)
        co_return std::nullopt;
    // The cut comes before the trim, so 2003 characters become 2000 and then lose any outer
    // spaces; the result can't exceed the limit.
    co_return result.toString().left(kBookingNoteLimit).trimmed();
}

QCoro::Task<bool> afterReserve(Controller *from, Json answer)
{
    const std::optional<qint64> orderId = orderIdOf(answer);
    const auto paying = answer.is_object() ? answer.find("requires_payment") : answer.end();
    // Payment needs both a real boolean true and a usable order id. A 1 or "true" in
    // requires_payment counts as no payment due.
    if (paying == answer.end() || !paying->is_boolean() || !paying->get<bool>() || !orderId) {
        from->showToast(phrase("Session reserved."));
        co_return false;
    }
    from->showToast(phrase("Session reserved. Complete payment to confirm it."));
    co_await openBookingPayment(from, *orderId);
    co_return true;
}

QCoro::Task<> openBookingPayment(Controller *from, qint64 orderId)
{
    CommerceRepository commerce;
    Order order = co_await kp::guard(from, commerce.order(orderId));
    // The router is asked for only after the fetch, because the learner may have left this route
    // while the order was loading.
    Router *router = from->routerIfCurrent();
    if (!router)
        co_return;
    const QVariant argument = QVariant::fromValue(order);
    co_await kp::guard(from, router->openForResult(QStringLiteral("/pay-order"), argument));
}

} // namespace kp
