/*
 * Runs the bookings screen: it loads one overview holding bookings, open slots and instructors,
 * and lets the user act on them. QML passes ids, which are looked up in the current overview and
 * copied into a coroutine. Most actions go through run, which admits one at a time and publishes
 * its key, and changes to a slot or booking are followed by a fresh load. Payment instead sets a
 * flag that reloads the screen once its route is current again.
 */
#include "modules/community/bookings_controller.h"

#include "core/network/api_exception.h"
#include "framework/overlays.h"
#include "framework/route_args.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/community/booking_steps.h"
#include "modules/community/live_room.h"
#include "services/auth_service.h"

#include <QUrl>

#include <memory>

namespace kp {

namespace {

QString phrase(const char *text)
{
    return kp::tr(QString::fromUtf8(text));
}

// The verb keeps ids of different kinds apart: slot 7 being booked is "book-7", while booking 7
// being cancelled is "cancel-7".
QString keyOf(const char *verb, qint64 id)
{
    return QString::fromLatin1(verb) + QLatin1Char('-') + QString::number(id);
}

} // namespace

Controller *makeBookingsController(const Route &)
{
    return new BookingsController;
}

BookingsController::BookingsController(QObject *parent)
    : Controller(parent), m_auth(ServiceRegistry::find<AuthService>())
{
    m_load.forward(this, &BookingsController::loadingChanged, &BookingsController::errorChanged);
    // Completes a reload that was put off while another screen covered this one; without a pending
    // flag the slot does nothing.
    connect(this, &Controller::currentRouteChanged, this, &BookingsController::reloadWhenCurrent);
}

void BookingsController::onInit()
{
    // The instructor must be set before the load starts, since the load sends it as its filter.
    m_instructorId = routeargs::optionalId(arguments());
    launch(load());
}

QVariantList BookingsController::bookings() const
{
    QVariantList out;
    if (m_overview)
        for (const Booking &booking : m_overview->bookings)
            out << QVariant::fromValue(booking);
    return out;
}

QVariantList BookingsController::openSlots() const
{
    QVariantList out;
    if (m_overview)
        for (const BookingSlot &slot : m_overview->slotList)
            out << QVariant::fromValue(slot);
    return out;
}

QVariantList BookingsController::instructors() const
{
    QVariantList out;
    if (m_overview)
        for (const BookingInstructor &instructor : m_overview->instructors)
            out << QVariantMap{{QStringLiteral("id"), instructor.id}, {QStringLiteral("name"), instructor.name}};
    return out;
}

// Index 0 stands for no instructor filter, so list positions shift by one: the second instructor
// gives 2. An instructor missing from the loaded list also gives 0.
int BookingsController::instructorIndex() const
{
    if (m_overview && m_instructorId)
        for (qsizetype i = 0; i < m_overview->instructors.size(); ++i)
            if (m_overview->instructors.at(i).id == *m_instructorId)
                return int(i) + 1;
    return 0;
}

void BookingsController::filter(const QVariant &instructorId)
{
    // A null or invalid value from QML clears the filter instead of being parsed as an id.
    m_instructorId =
        instructorId.isValid() && !instructorId.isNull() ? routeargs::optionalId(instructorId) : std::nullopt;
    emit instructorIdChanged();
    // Raised here by hand so that the loading view covers the list of the previous filter while
    // the new one is fetched.
    m_load.setLoading(true);
    launch(load());
}

// False when nobody is signed in, so no user id can match then.
bool BookingsController::isMe(qint64 userId) const
{
    return m_auth && m_auth->user() && m_auth->user()->id == userId;
}

QCoro::Task<> BookingsController::load()
{
    const Generation::Ticket ticket = m_generation.next();
    // The overview is assigned only after the guarded request has returned. If the request throws,
    // the earlier overview stays in place and overviewChanged is not sent.
    auto step = [this, ticket]() -> QCoro::Task<> {
        BookingsOverview fetched = co_await kp::guard(this, ticket, m_repository.overview(m_instructorId));
        m_overview = std::move(fetched);
        emit overviewChanged();
    };
    co_await runLoad(m_load, ticket, std::move(step));
}

// Returns a copy because a load replaces the overview, and the actions keep using their booking
// across waits that may include one.
std::optional<Booking> BookingsController::bookingOf(qint64 id) const
{
    if (m_overview)
        for (const Booking &booking : m_overview->bookings)
            if (booking.id == id)
                return booking;
    return std::nullopt;
}

// A second action started while one is running is dropped, not queued. The key tells which entry
// the running action belongs to.
QCoro::Task<> BookingsController::run(QString key, std::function<QCoro::Task<>()> action)
{
    if (m_busy)
        co_return;
    m_busyKey = key;
    // The key goes with the flag, on every path out of the action.
    Flag busy{&m_busy, [this] {
                  if (!m_busy)
                      m_busyKey.clear();
                  emit busyKeyChanged();
              }};
    // Wrapping the action in a coroutine keeps the std::function, and with it the captured values,
    // in this closure while the action is suspended.
    auto body = [action = std::move(action)]() -> QCoro::Task<> { co_await action(); };
    co_await runAction(std::move(busy), std::move(body));
}

QCoro::Task<bool> BookingsController::confirm(QString message, QString action)
{
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays)
        co_return false;
    const QStringList buttons = {phrase("Close"), action};
    QCoro::Task<int> asking = overlays->dialog(QString(), message, buttons, this);
    const int choice = co_await kp::guard(this, std::move(asking));
    // The answer is the button's position: 0 is "Close" and 1 is the action. Anything other than 1
    // counts as a no.
    co_return choice == 1;
}

// An id that is not in the current overview is ignored, which covers a slot that disappeared in a
// reload before the tap arrived. The slot is passed by value, since the overview may change while
// the sheet is open.
void BookingsController::bookSlot(qint64 slotId)
{
    if (m_overview)
        for (const BookingSlot &slot : m_overview->slotList)
            if (slot.id == slotId) {
                launch(book(slot));
                return;
            }
}

void BookingsController::removeSlotById(qint64 slotId)
{
    if (m_overview)
        for (const BookingSlot &slot : m_overview->slotList)
            if (slot.id == slotId) {
                launch(removeSlot(slot));
                return;
            }
}

void BookingsController::cancelBooking(qint64 bookingId)
{
    if (std::optional<Booking> booking = bookingOf(bookingId))
        launch(cancel(*booking));
}

void BookingsController::completeBooking(qint64 bookingId)
{
    if (std::optional<Booking> booking = bookingOf(bookingId))
        launch(complete(*booking));
}

void BookingsController::joinBooking(qint64 bookingId)
{
    if (std::optional<Booking> booking = bookingOf(bookingId))
        launch(join(*booking));
}

void BookingsController::payBooking(qint64 bookingId)
{
    if (std::optional<Booking> booking = bookingOf(bookingId))
        launch(pay(*booking));
}

QCoro::Task<> BookingsController::book(BookingSlot slot)
{
    // Asked before run, so the busy flag is not held while the learner is still writing. Closing
    // the sheet ends here with nothing sent.
    const std::optional<QString> note = co_await askBookingNote(this, slot.instructorName, slot.startTimeValue());
    if (!note)
        co_return;
    const qint64 id = slot.id;
    auto reserve = [this, id, note]() -> QCoro::Task<> {
        // An empty note means booking without one and goes to the repository as no value instead
        // of empty text.
        const std::optional<QString> sent = note->isEmpty() ? std::nullopt : note;
        Json answer = co_await kp::guard(this, m_repository.reserve(id, sent));
        // Refreshes the list before the payment step, so the reservation already shows behind the
        // toast or the payment screen.
        co_await load();
        // Set before the payment wait, because this route may become current again while that wait
        // is still going on; the route signal must then find the flag.
        m_reloadWhenCurrent = true;
        bool paying = false;
        try {
            paying = co_await afterReserve(this, std::move(answer));
        } catch (const std::exception &) {
            // A failed payment step withdraws the pending reload, otherwise a later return to this
            // route would trigger it.
            m_reloadWhenCurrent = false;
            throw;
        }
        // Without a payment the load above is already fresh, so the flag is cleared and the call
        // below does nothing. After a payment that call reloads at once if this route is current;
        // if not, the flag waits for the route signal.
        if (!paying)
            m_reloadWhenCurrent = false;
        reloadWhenCurrent();
    };
    co_await run(keyOf("book", id), std::move(reserve));
}

QCoro::Task<> BookingsController::removeSlot(BookingSlot slot)
{
    // The question stays outside run, so declining it never marks the screen busy.
    const bool sure = co_await confirm(phrase("Remove this slot?"), phrase("Remove slot"));
    if (!sure)
        co_return;
    const qint64 id = slot.id;
    auto send = [this, id]() -> QCoro::Task<> {
        co_await kp::guard(this, m_repository.removeSlot(id));
        showToast(phrase("Slot removed."));
        co_await load();
    };
    co_await run(keyOf("remove", id), std::move(send));
}

SlotForm *BookingsController::newSlotForm()
{
    // The send belongs to this controller: a sheet closed meanwhile drops
    // only the answer.
    auto kept = std::make_shared<QPointer<SlotForm>>();
    // The callback is built before the form exists, so it captures a shared holder that is filled
    // just after. The holder has a QPointer, which turns null when the form is deleted and does
    // not keep it alive.
    auto *form = new SlotForm([this, kept](SlotRequest slot) { launch(publishFor(*kept, std::move(slot))); }, this);
    *kept = form;
    return form;
}

void BookingsController::openPublishSheet()
{
    launch(showPublishSheet(newSlotForm()));
}

QCoro::Task<> BookingsController::showPublishSheet(SlotForm *form)
{
    // A guarded pointer, because the form may be deleted while the sheet is awaited.
    const QPointer<SlotForm> kept(form);
    if (auto *overlays = ServiceRegistry::find<Overlays>()) {
        QVariantMap properties;
        properties.insert(QStringLiteral("form"), QVariant::fromValue<QObject *>(form));
        const QUrl sheet(QStringLiteral("qrc:/KavimPlus/modules/community/PublishSlotSheet.qml"));
        co_await kp::guard(this, overlays->bottomSheet(sheet, properties, this));
    }
    holdDraft(QStringLiteral("publishSlot"), false);
    // The sheet may still be sliding out, showing the form: it goes when
    // the next sheet opens, or with this controller.
    if (m_shownForm && m_shownForm != kept)
        m_shownForm->deleteLater();
    m_shownForm = kept;
}

// Sends the slot and reports the outcome to the form that asked, if it still exists. No value
// means published, text is the refusal to show, and empty text ends the attempt after some other
// failure.
QCoro::Task<> BookingsController::publishFor(QPointer<SlotForm> form, SlotRequest slot)
{
    std::optional<QString> refusal;
    try {
        refusal = co_await publish(std::move(slot));
    } catch (const std::exception &) {
        // Reported by the launch root; the sheet becomes editable again.
        if (form)
            form->finish(QString());
        // Passed on after the form is released, so the failure still reaches the launch that
        // started this.
        throw;
    }
    if (form)
        form->finish(refusal);
}

// Turns an ApiException into its first error text for the form, while other exceptions go on to
// the caller. Only the request is inside the try, so trouble in the toast or the reload can't be
// taken for a refused slot.
QCoro::Task<std::optional<QString>> BookingsController::publish(SlotRequest slot)
{
    try {
        // The form's start and end both go through bookingUtc before they are sent.
        co_await kp::guard(this, m_repository.publishSlot(bookingUtc(slot.start), bookingUtc(slot.end), slot.provider,
                                                          slot.joinUrl, slot.price));
    } catch (const ApiException &e) {
        co_return e.firstError();
    }
    showToast(phrase("Slot published."));
    co_await load();
    co_return std::nullopt;
}

QCoro::Task<> BookingsController::cancel(Booking booking)
{
    // Cancelling may start a refund review, so it asks first; marking a session completed goes
    // straight to the request.
    const bool sure = co_await confirm(
        phrase("Cancel this session? Paid bookings will be submitted for refund review."), phrase("Cancel booking"));
    if (!sure)
        co_return;
    const qint64 id = booking.id;
    auto send = [this, id]() -> QCoro::Task<> {
        co_await kp::guard(this, m_repository.cancel(id));
        showToast(phrase("Booking cancelled. Paid bookings are submitted for refund review."));
        // The reload runs inside the action, so the busy key stays on this booking until the list
        // has been asked for again.
        co_await load();
    };
    co_await run(keyOf("cancel", id), std::move(send));
}

QCoro::Task<> BookingsController::complete(Booking booking)
{
    const qint64 id = booking.id;
    auto send = [this, id]() -> QCoro::Task<> {
        co_await kp::guard(this, m_repository.complete(id));
        showToast(phrase("Session marked completed."));
        co_await load();
    };
    co_await run(keyOf("complete", id), std::move(send));
}

QCoro::Task<> BookingsController::join(Booking booking)
{
    const qint64 id = booking.id;
    // Copied out with the id so that the coroutine depends on neither the booking nor the
    // overview.
    const QString title = booking.title;
    auto open = [this, id, title]() -> QCoro::Task<> {
        const std::optional<QString> link = co_await kp::guard(this, m_repository.join(id));
        if (!link || link->isEmpty())
            co_return;
        if (!openClassroom(*link, title))
            showToast(phrase("Could not open the meeting link."), true);
    };
    co_await run(keyOf("join", id), std::move(open));
}

QCoro::Task<> BookingsController::pay(Booking booking)
{
    // A booking without an order has nothing to pay, so the action ends before it takes the busy
    // flag.
    if (!booking.orderId)
        co_return;
    const qint64 orderId = *booking.orderId;
    auto open = [this, orderId]() -> QCoro::Task<> { co_await openPayment(orderId); };
    co_await run(keyOf("pay", booking.id), std::move(open));
}

QCoro::Task<> BookingsController::openPayment(qint64 orderId)
{
    // The pay flow may replace the payment screen, ending this wait before
    // the payment does: the reload waits for this screen to be current.
    m_reloadWhenCurrent = true;
    try {
        co_await openBookingPayment(this, orderId);
    } catch (const std::exception &) {
        m_reloadWhenCurrent = false;
        throw;
    }
    // If the route signal already reloaded during the wait, the flag is down and this does
    // nothing. If another screen is on top, the flag stays up for the next route change.
    reloadWhenCurrent();
}

void BookingsController::reloadWhenCurrent()
{
    // All three conditions must hold: a reload is owed, the controller is still open and its route
    // is current. A signal sent while the route is being covered therefore leaves the flag set.
    if (!m_reloadWhenCurrent || isClosed() || !isCurrentRoute())
        return;
    // Cleared before the launch, so the route signal and the end of the payment wait together
    // cause one reload, not two.
    m_reloadWhenCurrent = false;
    launch(load());
}

} // namespace kp
