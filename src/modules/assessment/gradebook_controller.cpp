/*
 * Runs the gradebook of one chosen course. start() loads the course list, settles on a course and
 * then calls the inherited load(); pick() and a submitted search go to load() directly. Pages are
 * read through readPage(), whose result carries a callback that stores the class figures and
 * announces them.
 */
#include "modules/assessment/gradebook_controller.h"

#include "framework/route_args.h"
#include "framework/router.h"
#include "modules/common/paged_list.h"

namespace kp {

Controller *makeInstructorGradebookController(const Route &)
{
    return new InstructorGradebookController;
}

InstructorGradebookController::InstructorGradebookController(QObject *parent)
    : PagedListController(parent, LoadState::EveryLoad)
{
    pageList(m_rows);
    m_rows.setPageReader(this, [this](int page) { return readPage(page); });
}

void InstructorGradebookController::onInit()
{
    // Set before start() runs, so that start() keeps this course instead of taking the first of
    // the list.
    if (auto handed = routeargs::record<Course>(arguments()))
        m_course = std::move(*handed);
    launch(start());
}

QVariantList InstructorGradebookController::courseChoices() const
{
    QVariantList out;
    for (const Course &c : m_courses)
        out << QVariantMap{{QStringLiteral("id"), c.id}, {QStringLiteral("title"), c.title}};
    return out;
}

QVariantList InstructorGradebookController::columnsVariant() const
{
    QVariantList out;
    for (const GradeColumn &c : columns())
        out << QVariant::fromValue(c);
    return out;
}

int InstructorGradebookController::courseIndex() const
{
    // The result is also -1 when the route handed over a course that is not in the list, or while
    // the list is still empty.
    if (!m_course)
        return -1;
    for (int i = 0; i < m_courses.size(); ++i)
        if (m_courses.at(i).id == m_course->id)
            return i;
    return -1;
}

void InstructorGradebookController::setSearch(const QString &text)
{
    setIfChanged(m_search, text, &InstructorGradebookController::searchChanged);
}

QCoro::Task<> InstructorGradebookController::start()
{
    auto fetch = [this]() -> QCoro::Task<> {
        QList<Course> courses = co_await kp::guard(this, m_repository.courses());
        m_courses = std::move(courses);
        emit coursesChanged();
        // A repeated start() keeps the course already chosen. An empty list leaves none, and
        // canLoad() then stays false.
        if (!m_course && !m_courses.isEmpty())
            m_course = m_courses.first();
        // Emitted even if the course is the same: courseIndex() depends on the list too, and its
        // place there may have moved.
        emit courseChanged();
    };
    m_coursesFailed = !co_await runLoad(loadState(), std::move(fetch));
    // Runs even when the courses failed, as a course handed over by the route is enough for
    // canLoad().
    co_await load();
}

QJSValue InstructorGradebookController::reload()
{
    // Without the course list no course can be shown: ask for it again.
    if (m_coursesFailed || !m_course)
        return launchForQml(this, start());
    return launchForQml(this, load());
}

void InstructorGradebookController::pick(int index)
{
    if (index < 0 || index >= m_courses.size())
        return;
    m_course = m_courses.at(index);
    emit courseChanged();
    launch(load());
}

void InstructorGradebookController::openToGrade()
{
    // toGrade() is also 0 before a gradebook has arrived.
    if (toGrade() < 1)
        return;
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/instructor/submissions"));
}

QCoro::Task<RecordPage<GradeRow>> InstructorGradebookController::readPage(int page)
{
    // The course and the search as they stand when the page is asked.
    const qint64 courseId = m_course ? m_course->id : 0;
    CourseGradebook book = co_await m_repository.gradebook(courseId, m_search.trimmed(), page);
    Paged<GradeRow> paged;
    paged.items = book.rows;
    paged.pagination = book.pagination;
    // The rows travel in the page, so the kept gradebook holds only the columns and figures.
    book.rows.clear();
    RecordPage<GradeRow> out = recordPage(std::move(paged), &m_pagination);
    // A next page brings its position only: the columns and the class
    // figures stay those of the first.
    out.taken = [this, page, taken = std::move(out.taken), book = std::move(book)] {
        taken();
        if (page == 1)
            m_gradebook = book;
        // Needed after later pages too, since total() reads m_pagination and has this as its
        // notify signal.
        emit gradebookChanged();
    };
    co_return out;
}

} // namespace kp
