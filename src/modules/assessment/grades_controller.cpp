/*
 * Words grades for the screens that show them and loads the learner's grades, published results
 * and single result. The gradeView functions turn a cell's state into a chip and an item line, and
 * GradeRulesQml opens the same rules to QML by unpacking variants. Both list controllers fetch in
 * readFirst() and replace their rows in one go. openResult() passes a whole record to the detail
 * route, where ResultDetailController keeps it as its result and then loads it again by id.
 */
#include "modules/assessment/grades_controller.h"

#include "core/widgets/ui.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/translation_table.h"
#include "modules/assessment/marks.h"

namespace kp {

namespace {

QString phrase(const char *text)
{
    return kp::tr(QString::fromUtf8(text));
}

template <typename T> std::optional<T> gadgetOf(const QVariant &value)
{
    // The type must match exactly; nothing is converted. An undefined value or another type gives
    // nullopt, which the callers replace with a default record.
    return value.metaType() == QMetaType::fromType<T>() ? std::optional<T>(value.value<T>()) : std::nullopt;
}

} // namespace

gradeView::Chip gradeView::chipOf(const GradeCell &cell)
{
    // The cell's own score text comes before the percent, and a graded cell with neither shows 0
    // percent. A cell that does not say whether it passed gets the "danger" tone.
    if (cell.state == QLatin1String("graded"))
        return {cell.score ? *cell.score : marks::pct(cell.percent.value_or(0.0)),
                cell.passed.value_or(false) ? QStringLiteral("success") : QStringLiteral("danger")};
    if (cell.state == QLatin1String("pending"))
        return {phrase("To grade"), QStringLiteral("warning")};
    if (cell.state == QLatin1String("hidden"))
        return {phrase("Later"), QStringLiteral("muted")};
    if (cell.state == QLatin1String("overdue"))
        return {phrase("Missed"), QStringLiteral("blueGrey")};
    // Any other state, an empty one included, ends here as a dash.
    return {QStringLiteral("—"), QStringLiteral("muted")};
}

QString gradeView::itemLine(const GradeColumn &column, const GradeCell &cell)
{
    // Every type other than "quiz" is worded as an assignment.
    QString line = column.type == QLatin1String("quiz") ? phrase("Quiz") : phrase("Assignment");
    // The count appears from the second attempt on: 1 gives "Quiz", 3 gives "Quiz · 3 attempts".
    if (cell.attempts > 1)
        line += QStringLiteral(" · ")
                + kp::trPlural(cell.attempts, QStringLiteral("@n attempt"), QStringLiteral("@n attempts"),
                               {{QStringLiteral("n"), cell.attempts}});
    return line;
}

GradeCell gradeView::cellOf(const ResultMark &mark)
{
    GradeCell cell;
    // The percent alone decides the state. A mark without one becomes "overdue", which chipOf()
    // words as "Missed" without looking at the score. The "0" below is therefore seen only when
    // there is a percent but no score text.
    cell.state = mark.percent ? QStringLiteral("graded") : QStringLiteral("overdue");
    cell.score = mark.score ? *mark.score : QStringLiteral("0");
    cell.percent = mark.percent;
    cell.passed = mark.passed;
    return cell;
}

QVariantMap GradeRulesQml::chip(const QVariant &cell) const
{
    // QML gets a map with both keys even for a value that is no GradeCell.
    const gradeView::Chip c = gradeView::chipOf(gadgetOf<GradeCell>(cell).value_or(GradeCell()));
    return {{QStringLiteral("text"), c.text}, {QStringLiteral("tone"), c.tone}};
}

QString GradeRulesQml::itemLine(const QVariant &column, const QVariant &cell) const
{
    return gradeView::itemLine(gadgetOf<GradeColumn>(column).value_or(GradeColumn()),
                               gadgetOf<GradeCell>(cell).value_or(GradeCell()));
}

QVariant GradeRulesQml::markCell(const QVariant &mark) const
{
    // The result is a GradeCell, so QML can pass it on to chip() and have a published mark follow
    // the same rules as a gradebook cell.
    return QVariant::fromValue(gradeView::cellOf(gadgetOf<ResultMark>(mark).value_or(ResultMark())));
}

// --- the learner's grades

Controller *makeMyGradesController(const Route &)
{
    return new MyGradesController;
}

MyGradesController::MyGradesController(QObject *parent) : PagedListController(parent)
{
    pageList(m_items);
}

QCoro::Task<> MyGradesController::readFirst(Generation::Ticket ticket)
{
    QList<MyCourseGrades> courses = co_await kp::guard(this, ticket, m_repository.mine());
    // Reached only once the reply is in: if the await throws, the rows already shown stay.
    m_items.reset(std::move(courses));
}

// --- the published results

Controller *makeMyResultsController(const Route &)
{
    return new MyResultsController;
}

MyResultsController::MyResultsController(QObject *parent) : PagedListController(parent)
{
    pageList(m_items);
}

QCoro::Task<> MyResultsController::readFirst(Generation::Ticket ticket)
{
    QList<MyResult> results = co_await kp::guard(this, ticket, m_repository.results());
    m_items.reset(std::move(results));
}

void MyResultsController::openResult(int index)
{
    // The index comes from QML, and at() must not be given one outside the rows.
    if (index < 0 || index >= m_items.rows().size())
        return;
    // The record itself goes along as the argument, so the detail page has its result before its
    // own request is answered.
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/my-results/detail"), QVariant::fromValue(m_items.rows().at(index)));
}

// --- one result

Controller *makeResultDetailController(const Route &)
{
    return new ResultDetailController;
}

ResultDetailController::ResultDetailController(QObject *parent) : Controller(parent)
{
    m_load.forward(this, &ResultDetailController::loadingChanged, &ResultDetailController::errorChanged);
}

void ResultDetailController::onInit()
{
    // standingLine() is translated when it is read, so a new translation table counts as a change
    // of the result.
    connect(TranslationTable::instance(), &TranslationTable::changed, this, &ResultDetailController::resultChanged);
    if (auto handed = routeargs::record<MyResult>(arguments())) {
        // The id has to be copied before the next line moves the record away; load() asks for the
        // result by it.
        m_id = handed->id;
        m_result = std::move(handed);
    } else {
        // A notification's link names it as the parameter "id", a screen as the argument.
        const QString named = parameter(QStringLiteral("id"));
        // A non-empty parameter wins over the argument, even if it is no number: "42" gives 42,
        // while unreadable text gives 0 and the argument is not tried.
        m_id = !named.isEmpty() ? routeargs::parseInteger(named).value_or(0) : routeargs::id(arguments());
    }
    // Runs for a record that was handed over as well, which is then replaced by the fetched one.
    launch(load());
}

QCoro::Task<> ResultDetailController::load()
{
    // Each load takes a new ticket and gives the same one to guard() and runLoad(), so the reply
    // and the load state are tied to the same run.
    const Generation::Ticket ticket = m_generation.next();
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        MyResult result = co_await kp::guard(this, ticket, m_repository.result(m_id));
        m_result = std::move(result);
        emit resultChanged();
    };
    co_await runLoad(m_load, ticket, std::move(fetch));
}

QString ResultDetailController::standingLine() const
{
    if (!m_result)
        return {};
    QString line = m_result->passed ? phrase("Passed") : phrase("Not passed");
    // Position 3 in a class of 40 reads "Passed · Position 3 of 40". An unknown class size shows
    // as "?", and without a position the line ends after the first word or two.
    if (m_result->position)
        line += QStringLiteral(" · ")
                + kp::tr(QStringLiteral("Position @p of @n"),
                         {{QStringLiteral("p"), *m_result->position},
                          {QStringLiteral("n"),
                           m_result->classSize ? QString::number(*m_result->classSize) : QStringLiteral("?")}});
    return line;
}

void ResultDetailController::openMarksheet()
{
    // Without a result or a marksheet address there is nothing to open, and no toast appears
    // either.
    if (!m_result || m_result->marksheetUrl.isEmpty())
        return;
    if (!Ui::openLink(m_result->marksheetUrl))
        showToast(phrase("Could not open the marksheet"), true);
}

} // namespace kp
