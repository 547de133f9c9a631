/*
 * Backs two screens, a paged grid of instructors and one instructor's profile. The grid's model
 * pulls its rows through readPage(), and opening a row passes that record's id as the route
 * argument. The profile controller turns the argument back into an id in onInit(), then load()
 * stores the reply, the instructor and the courses together before a single profileChanged.
 * Booking and the website link do nothing until that has happened.
 */
#include "modules/discovery/instructor_controller.h"

#include "core/theme/bv_context.h"
#include "core/widgets/ui.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/common/paged_list.h"
#include "services/auth_service.h"

namespace kp {

Controller *makeInstructorsController(const Route &)
{
    return new InstructorsController;
}

Controller *makeInstructorProfileController(const Route &)
{
    return new InstructorProfileController;
}

// --- the list

InstructorsController::InstructorsController(QObject *parent) : PagedListController(parent)
{
    pageList(m_instructors);
    m_instructors.setPageReader(this, [this](int page) { return readPage(page); });
}

int InstructorsController::gridColumns(qreal width)
{
    // 40 comes off the width before the columns are fitted: an area of 1000 is fitted as 960.
    return BvContext::fitColumnsIn(6, width - 40, 220);
}

QCoro::Task<RecordPage<Instructor>> InstructorsController::readPage(int page)
{
    Paged<Instructor> paged = co_await m_repository.instructors(page);
    co_return recordPage(std::move(paged), &m_pagination);
}

void InstructorsController::openInstructor(int row)
{
    // With 3 rows loaded, -1 and 3 are both ignored, so at() below only sees 0 to 2.
    if (row < 0 || row >= m_instructors.count())
        return;
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/instructors/detail"), QVariant::fromValue(m_instructors.at(row).id));
}

// --- one profile

InstructorProfileController::InstructorProfileController(QObject *parent)
    : Controller(parent), m_auth(ServiceRegistry::find<AuthService>())
{
    m_load.forward(this, &InstructorProfileController::loadingChanged, &InstructorProfileController::errorChanged);
}

void InstructorProfileController::onInit()
{
    // An id that cannot be read is 0, and still asked for: the server's
    // refusal is what shows.
    m_id = routeargs::id(route().arguments);
    launch(load());
}

QCoro::Task<> InstructorProfileController::load()
{
    const Generation::Ticket ticket = m_generation.next();
    const qint64 id = m_id;
    auto fetch = [this, ticket, id]() -> QCoro::Task<> {
        Json profile = co_await kp::guard(this, ticket, m_repository.instructor(id));
        // Read once, as it arrives: the screen draws from these.
        Instructor instructor = Instructor::fromJson(profile);
        const auto courses = profile.find("courses");
        QList<Course> list = courses == profile.end() ? QList<Course>() : Course::list(*courses);
        // Members change only once both reads are through, so a read that throws leaves the
        // earlier profile whole. `courses` is an iterator into `profile`, so the list has to be
        // built before the Json is moved away.
        m_instructor = std::move(instructor);
        m_courses = std::move(list);
        m_profile = std::move(profile);
        emit profileChanged();
    };
    co_await runLoad(m_load, ticket, std::move(fetch));
}

QVariantList InstructorProfileController::coursesVariant() const
{
    QVariantList out;
    out.reserve(m_courses.size());
    for (const Course &c : m_courses)
        out << QVariant::fromValue(c);
    return out;
}

void InstructorProfileController::bookSession()
{
    if (!m_profile)
        return;
    // A false answer from requireLogin() ends the call here; this method does not resume the
    // booking by itself.
    if (!m_auth || !m_auth->requireLogin(kp::tr(QStringLiteral("Sign in to book a session"))))
        return;
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/bookings"), QVariant::fromValue(m_id));
}

void InstructorProfileController::openWebsite()
{
    // Covers a profile not loaded yet, a record without a website and one whose website is an
    // empty text.
    if (m_instructor && m_instructor->website && !m_instructor->website->isEmpty())
        Ui::openLink(*m_instructor->website);
}

} // namespace kp
