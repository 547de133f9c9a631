/*
 * Drives the instructor's paged list of learner progress and the detail of one enrolment, and maps
 * status keys to labels and tones. In the list, the course, status and search filters are members
 * that readPage reads when it asks for a page, so each filter change stores its value first and
 * then starts a load. Opening a row passes the whole record to the detail controller, which takes
 * the enrolment id from it and fetches the rest.
 */
#include "modules/assessment/progress_controllers.h"

#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/translation_table.h"
#include "modules/common/paged_list.h"

#include <cmath>

namespace kp {

namespace progress {

QString statusLabel(const QString &status)
{
    if (status == QLatin1String("completed"))
        return kp::tr(QStringLiteral("Completed"));
    if (status == QLatin1String("in_progress"))
        return kp::tr(QStringLiteral("In progress"));
    return kp::tr(QStringLiteral("Not started"));
}

QString statusTone(const QString &status)
{
    if (status == QLatin1String("completed"))
        return QStringLiteral("success");
    if (status == QLatin1String("in_progress"))
        return QStringLiteral("warning");
    return QStringLiteral("blueGrey");
}

QString assignmentLabel(const QString &status)
{
    if (status == QLatin1String("not_submitted"))
        return kp::tr(QStringLiteral("Not submitted"));
    if (status == QLatin1String("submitted"))
        return kp::tr(QStringLiteral("Submitted"));
    if (status == QLatin1String("reviewed"))
        return kp::tr(QStringLiteral("Graded"));
    // "rejected" reads as the phrase "Rejected", "needs_work" as "Needs work".
    QString words = status;
    words.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Lower-cased before the first letter is raised, so "NEEDS_WORK" also ends as "Needs work".
    words = words.toLower();
    // An empty status has no first character to raise.
    if (!words.isEmpty())
        words[0] = words.at(0).toUpper();
    return kp::tr(words);
}

QString assignmentTone(const QString &status)
{
    if (status == QLatin1String("not_submitted"))
        return QStringLiteral("blueGrey");
    if (status == QLatin1String("reviewed"))
        return QStringLiteral("success");
    if (status == QLatin1String("rejected") || status == QLatin1String("resubmit"))
        return QStringLiteral("danger");
    // Covers "submitted" and also any status not named above, such as "needs_work".
    return QStringLiteral("warning");
}

} // namespace progress

Controller *makeStudentProgressController(const Route &)
{
    return new StudentProgressController;
}

Controller *makeStudentProgressDetailController(const Route &)
{
    return new StudentProgressDetailController;
}

StudentProgressController::StudentProgressController(QObject *parent) : PagedListController(parent)
{
    pageList(m_rows);
    m_rows.setPageReader(this, [this](int page) { return readPage(page); });
    showNextPageFailures();
    // onSearch calls start() on each edit, which restarts a running timer. Edits at 0, 200 and 500
    // ms therefore lead to one load, at 900 ms.
    m_searchDelay.setSingleShot(true);
    m_searchDelay.setInterval(kSearchDelayMs);
    connect(&m_searchDelay, &QTimer::timeout, this, [this] { launch(load()); });
}

QVariantList StudentProgressController::courseChoices() const
{
    QVariantList out;
    for (const ProgressCourse &c : m_courses)
        out << QVariantMap{{QStringLiteral("id"), c.id}, {QStringLiteral("title"), c.title}};
    return out;
}

int StudentProgressController::courseIndex() const
{
    if (!m_courseId)
        return 0;
    // Place 0 stands for all courses, so choices are shifted by one: with ids 7 and 12 offered, a
    // filter on 12 gives 2.
    for (int i = 0; i < m_courses.size(); ++i)
        if (m_courses.at(i).id == *m_courseId)
            return i + 1;
    return 0;
}

void StudentProgressController::pickCourse(int index)
{
    // An index equal to the size is valid because choices count from 1: two courses accept 0, 1
    // and 2.
    if (index < 0 || index > m_courses.size())
        return;
    filterCourse(index == 0 ? std::nullopt : std::optional<qint64>(m_courses.at(index - 1).id));
}

void StudentProgressController::filterCourse(std::optional<qint64> id)
{
    m_courseId = id;
    // The list itself has not changed, but courseIndex notifies through this signal too.
    emit coursesChanged();
    launch(load());
}

void StudentProgressController::filterStatus(const QString &key)
{
    const std::optional<QString> status = key.isEmpty() ? std::nullopt : std::optional<QString>(key);
    if (status != m_status) {
        m_status = status;
        emit statusChanged();
    }
    // Outside the check above, so choosing the same status again still reloads.
    launch(load());
}

void StudentProgressController::onSearch(const QString &text)
{
    // The text is stored at once and only the load waits, so a load started meanwhile by another
    // filter already uses the new text.
    setIfChanged(m_search, text, &StudentProgressController::searchChanged);
    m_searchDelay.start();
}

void StudentProgressController::open(int row)
{
    // The index comes from QML and may not match a row, for instance after the list has shrunk.
    if (row < 0 || row >= m_rows.rows().size())
        return;
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/instructor/progress/detail"), QVariant::fromValue(m_rows.at(row)));
}

void StudentProgressController::setRefreshing(bool on)
{
    setIfChanged(m_refreshing, on, &StudentProgressController::refreshingChanged);
}

QCoro::Task<> StudentProgressController::readFirst(Generation::Ticket ticket)
{
    // Once the first load has ended, a reload runs above the list it replaces.
    if (!isLoading())
        setRefreshing(true);
    // The failure is held so that the refreshing flag is cleared on success and on error alike,
    // and is rethrown afterwards for the caller to handle.
    std::exception_ptr failure;
    try {
        co_await PagedListController::readFirst(ticket);
    } catch (const Abandoned &) {
        throw; // a newer load owns the bar
    } catch (...) {
        failure = std::current_exception();
    }
    setRefreshing(false);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<RecordPage<ProgressRow>> StudentProgressController::readPage(int page)
{
    // The filters as they stand when the page is asked.
    ProgressPage got = co_await m_repository.progress(m_courseId, page, m_search.trimmed(), m_status);
    Paged<ProgressRow> paged;
    paged.items = std::move(got.rows);
    paged.pagination = got.pagination;
    RecordPage<ProgressRow> out = recordPage(std::move(paged), &m_pagination);
    // Later pages keep the callback recordPage gave them and leave the summary and courses alone.
    if (page != 1)
        co_return out;
    // A first page brings the totals and the course choices; a page without
    // choices leaves the ones offered.
    out.taken = [this, taken = std::move(out.taken), summary = got.summary, courses = std::move(got.courses)] {
        m_summary = summary;
        emit summaryChanged();
        if (!courses.isEmpty() || m_courses.isEmpty()) {
            m_courses = courses;
            emit coursesChanged();
        }
        taken();
    };
    co_return out;
}

StudentProgressDetailController::StudentProgressDetailController(QObject *parent) : Controller(parent)
{
    // Connected in the constructor, before onInit starts the first load, so that load's changes
    // reach QML.
    m_load.forward(this, &StudentProgressDetailController::loadingChanged,
                   &StudentProgressDetailController::errorChanged);
}

void StudentProgressDetailController::onInit()
{
    const QVariant &a = arguments();
    // The argument may be a whole row, a decimal number or another form of id. Only a row fills
    // m_initial, and with it the name shown before the detail arrives.
    if (auto row = routeargs::record<ProgressRow>(a)) {
        m_id = row->id;
        // The id is read first, because this moves the row away.
        m_initial = std::move(row);
    } else if (a.metaType().id() == QMetaType::Double) {
        // A decimal is cut to its integer; one past an integer's range is no id.
        const double d = a.toDouble();
        // The limit lies just under 2^53, below which a double holds every integer exactly. 12.9
        // gives 12, while NaN and 1e16 give 0; the check comes before the cast, which is undefined
        // for such values.
        m_id = std::isfinite(d) && std::fabs(d) < 9.0e15 ? qint64(std::trunc(d)) : 0;
    } else {
        m_id = routeargs::id(a);
    }
    launch(load());
}

QString StudentProgressDetailController::initialName() const
{
    // Both the row and its student can be absent, so each is tested before use.
    return m_initial && m_initial->student ? m_initial->student->name : QString();
}

QVariantList StudentProgressDetailController::sections() const
{
    QVariantList out;
    // Before the first detail arrives the list is empty, not undefined, so QML can bind to it at
    // once.
    if (m_detail)
        for (const ProgressSection &s : m_detail->sections) {
            QVariantList lessons;
            for (const ProgressLesson &l : s.lessons)
                lessons << QVariant::fromValue(l);
            out << QVariantMap{{QStringLiteral("title"), s.title},
                               {QStringLiteral("done"), s.done()},
                               {QStringLiteral("total"), int(s.lessons.size())},
                               {QStringLiteral("lessons"), lessons}};
        }
    return out;
}

QVariantList StudentProgressDetailController::quizzes() const
{
    QVariantList out;
    if (m_detail)
        for (const ProgressQuiz &q : m_detail->quizzes)
            out << QVariant::fromValue(q);
    return out;
}

QVariantList StudentProgressDetailController::assignments() const
{
    QVariantList out;
    if (m_detail)
        for (const ProgressAssignment &a : m_detail->assignments)
            out << QVariant::fromValue(a);
    return out;
}

QCoro::Task<> StudentProgressDetailController::load()
{
    // Each load takes its own ticket before it waits on anything, and the same ticket goes to the
    // guard and to runLoad, so both judge the reply by the same load.
    const Generation::Ticket ticket = m_generation.next();
    // The captures live in the closure, not in the coroutine's frame, so the closure must last
    // until the fetch ends.
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        ProgressDetail detail = co_await kp::guard(this, ticket, m_repository.progressDetail(m_id));
        // Reached only when the request succeeded, so a failed reload keeps the detail already
        // shown.
        m_detail = std::move(detail);
        emit detailChanged();
    };
    co_await runLoad(m_load, ticket, std::move(fetch));
}

} // namespace kp
