/*
 * Shows one tutor and reserves one of the tutor's open times. The route hands over either a whole
 * Tutor, shown at once, or just an id; load() fetches the tutor in both cases. Booking goes from
 * bookSlot() to book(), which checks the account, asks for a note, reserves and loads again so the
 * times are fresh. m_bookingSlotId marks the reservation under way and keeps a second one from
 * starting.
 */
#include "modules/community/tutor_detail_controller.h"

#include "core/network/api_exception.h"
#include "core/utils/fmt.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/community/booking_steps.h"
#include "modules/community/tutors_controller.h"
#include "services/auth_service.h"

namespace kp {

namespace {

QString phrase(const char *text)
{
    return kp::tr(QString::fromUtf8(text));
}

constexpr char kStudentsOnly[] = "Only student accounts can book sessions. Sign in with a student account to book.";

} // namespace

Controller *makeTutorDetailController(const Route &)
{
    return new TutorDetailController;
}

TutorDetailController::TutorDetailController(QObject *parent)
    : Controller(parent), m_auth(ServiceRegistry::find<AuthService>())
{
    m_load.forward(this, &TutorDetailController::loadingChanged, &TutorDetailController::errorChanged);
    // slotsKnown() also depends on loading: when the first fetch fails, m_loaded stays false and
    // the value turns true only because loading ended. Without this link QML would not hear of it.
    connect(this, &TutorDetailController::loadingChanged, this, &TutorDetailController::slotsKnownChanged);
}

void TutorDetailController::onInit()
{
    if (std::optional<Tutor> handed = routeargs::record<Tutor>(arguments())) {
        // The id is read before the record is moved into m_tutor.
        m_id = handed->id;
        m_tutor = std::move(handed);
        emit tutorChanged();
    } else {
        m_id = routeargs::id(arguments());
    }
    launch(load());
}

QString TutorDetailController::about() const
{
    if (!m_tutor)
        return {};
    const QString intro = Fmt::stripHtml(m_tutor->introText()).trimmed();
    // An intro that holds markup but no text is empty once stripped, and the bio takes its place.
    if (!intro.isEmpty())
        return intro;
    return Fmt::stripHtml(m_tutor->bioText()).trimmed();
}

QString TutorDetailController::modeText() const
{
    return m_tutor ? tutorModeText(*m_tutor) : QString();
}

QVariantList TutorDetailController::openSlots() const
{
    QVariantList out;
    if (m_tutor)
        for (const TutorSlot &slot : m_tutor->slotList)
            out << QVariant::fromValue(slot);
    return out;
}

bool TutorDetailController::isMe() const
{
    return m_auth && m_auth->user() && m_auth->user()->id == m_id;
}

QCoro::Task<> TutorDetailController::load()
{
    const Generation::Ticket ticket = m_generation.next();
    auto step = [this, ticket]() -> QCoro::Task<> {
        try {
            Tutor fetched = co_await kp::guard(this, ticket, m_tutors.tutor(m_id));
            m_tutor = std::move(fetched);
        } catch (const ApiException &e) {
            // Only a 404 gets this wording; other failures go on to runLoad unchanged.
            if (e.statusCode() == 404)
                throw ApiException(phrase("This tutor is not available."), 404);
            throw;
        }
        // Read before m_loaded is set. From the first success on slotsKnown() stays true, so later
        // loads need not announce it.
        const bool first = !m_loaded;
        m_loaded = true;
        emit tutorChanged();
        if (first)
            emit slotsKnownChanged();
    };
    co_await runLoad(m_load, ticket, std::move(step));
}

void TutorDetailController::bookSlot(qint64 slotId)
{
    if (!m_tutor)
        return;
    for (const TutorSlot &slot : m_tutor->slotList) {
        if (slot.id == slotId) {
            // book() takes the slot by value: it outlives this loop, and load() may replace
            // m_tutor and its slot list while it waits.
            launch(book(slot));
            return;
        }
    }
}

void TutorDetailController::setBookingSlotId(std::optional<qint64> id)
{
    setIfChanged(m_bookingSlotId, id, &TutorDetailController::bookingSlotIdChanged);
}

QCoro::Task<> TutorDetailController::book(TutorSlot slot)
{
    if (!m_auth || !m_auth->requireLogin(phrase("Sign in to book a session")))
        co_return;
    if (!m_auth->user() || !m_auth->user()->roles.contains(QLatin1String("student"))) {
        showToast(phrase(kStudentsOnly), true);
        co_return;
    }
    if (!m_tutor || m_bookingSlotId)
        co_return;
    // Copied before the wait, as a reload may replace m_tutor while the sheet is open.
    const QString name = m_tutor->name;
    const std::optional<QString> note = co_await askBookingNote(this, name, slot.startTimeValue());
    // The sheet may have stayed up while another reservation began.
    if (!note || m_bookingSlotId)
        co_return;
    setBookingSlotId(slot.id);
    try {
        // No note at all ended the booking above; an empty one means book without a note, and is
        // sent as none.
        const std::optional<QString> sent = note->isEmpty() ? std::nullopt : note;
        Json answer = co_await kp::guard(this, m_bookings.reserve(slot.id, sent));
        // The slot stays marked through the reload and afterReserve(), so no other booking starts
        // before both are done.
        co_await load();
        co_await afterReserve(this, std::move(answer));
    } catch (const ApiException &e) {
        showToast(e.statusCode() == 403 ? phrase(kStudentsOnly) : e.firstError(), true);
        // A conflict means the listed times no longer match the server's, so they are fetched
        // again. The load is launched because C++ allows no co_await inside a catch block.
        if (e.statusCode() == 409)
            launch(load());
    } catch (const std::exception &) {
        // Clears the mark before passing the exception on; left set, it would make book() turn
        // down later bookings.
        setBookingSlotId(std::nullopt);
        throw;
    }
    setBookingSlotId(std::nullopt);
}

void TutorDetailController::openFullProfile()
{
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/instructors/detail"), m_id);
}

void TutorDetailController::postRequest()
{
    openTutorMarketplace();
}

} // namespace kp
