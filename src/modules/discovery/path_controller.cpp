/*
 * Reads the learning paths with one request for the list, and a single path by its slug for the
 * detail screen. The slug travels as the route argument and is trimmed in onInit() before load()
 * uses it. Step flags, count and ratio are not stored: they are worked out from m_path on each
 * call, so pathChanged covers them all.
 */
#include "modules/discovery/path_controller.h"

#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/translation_table.h"

#include <algorithm>

namespace kp {

Controller *makePathsController(const Route &)
{
    return new PathsController;
}

Controller *makePathDetailController(const Route &)
{
    return new PathDetailController;
}

// --- the list

PathsController::PathsController(QObject *parent) : PagedListController(parent)
{
    pageList(m_paths);
}

QCoro::Task<> PathsController::readFirst(Generation::Ticket ticket)
{
    // A retry meanwhile supersedes this reply.
    Paged<LearningPath> paged = co_await kp::guard(this, ticket, m_repository.paths());
    m_paths.reset(std::move(paged.items));
}

void PathsController::openPath(int row)
{
    if (row < 0 || row >= m_paths.count())
        return;
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/path"), m_paths.at(row).slug);
}

// --- one path

PathDetailController::PathDetailController(QObject *parent) : Controller(parent)
{
    m_load.forward(this, &PathDetailController::loadingChanged, &PathDetailController::errorChanged);
}

void PathDetailController::onInit()
{
    // No argument at all names no path (its text form would be "null").
    const QVariant &argument = route().arguments;
    if (argument.isValid() && !argument.isNull())
        m_slug = routeargs::textForm(argument).trimmed();
    // A slug of spaces alone ends here too. No load runs in this case, so the error and the end of
    // loading are set by hand.
    if (m_slug.isEmpty()) {
        m_load.setError(kp::tr(QStringLiteral("This learning path could not be opened.")));
        m_load.setLoading(false);
        return;
    }
    launch(load());
}

QCoro::Task<> PathDetailController::load()
{
    // reload() also comes through here; leaving before runLoad() keeps the error set in onInit().
    if (m_slug.isEmpty())
        co_return;
    const Generation::Ticket ticket = m_generation.next();
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        LearningPath path = co_await kp::guard(this, ticket, m_repository.path(m_slug));
        // Replaced only after the reply is in, so a failed reload keeps the path already shown.
        m_path = std::move(path);
        emit pathChanged();
    };
    co_await runLoad(m_load, ticket, std::move(fetch));
}

QList<bool> PathDetailController::doneSteps() const
{
    QList<bool> out;
    if (m_path)
        for (const Course &c : m_path->courses)
            out << isDone(c);
    return out;
}

int PathDetailController::doneCount() const
{
    // Courses at 100, 99 and no progress count as 1, since isDone() wants more than 99.
    return m_path ? int(std::count_if(m_path->courses.cbegin(), m_path->courses.cend(), &isDone)) : 0;
}

double PathDetailController::progress() const
{
    const int total = totalCount();
    // 3 done of 4 gives 0.75; without the cast the integer division would give 0.
    return total > 0 ? double(doneCount()) / total : 0.0;
}

} // namespace kp
