/*
 * Lists submissions under a status filter and lets one be graded. choose() sets the filter and
 * launches load(); gradeRow() opens a sheet for a row, checks the typed marks with
 * grading::marksFrom and passes them to grade(), which sends them and reloads the list on success.
 * A failed send leads back to the sheet.
 */
#include "modules/assessment/submissions_controller.h"

#include "core/network/api_exception.h"
#include "core/widgets/ui.h"
#include "framework/overlays.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/assessment/marks.h"

#include <QLocale>
#include <QUrl>

#include <cmath>

namespace kp {

namespace {

QString phrase(const char *text)
{
    return kp::tr(QString::fromUtf8(text));
}

} // namespace

// A missing assignment object, or a max_marks that is absent or null, means 100. A max_marks that
// is there but is not a number gives no maximum, and gradeRow() then opens no sheet.
std::optional<double> grading::maximum(const Submission &submission)
{
    if (!submission.assignment || !submission.assignment->is_object())
        return 100.0;
    const auto found = submission.assignment->find("max_marks");
    if (found == submission.assignment->end() || found->is_null())
        return 100.0;
    if (!found->is_number())
        return std::nullopt;
    return found->get<double>();
}

// Reads in the C locale whatever the app's language, and both ends of the range count: with a
// maximum of 20, "0", "7.5" and "20" pass, while "20.5" and an empty text do not.
std::optional<double> grading::marksFrom(const QString &typed, double maximum)
{
    bool ok = false;
    const double marks = QLocale::c().toDouble(typed.trimmed(), &ok);
    // NaN passes no comparison below; it is refused by name.
    if (!ok || !std::isfinite(marks) || marks < 0 || marks > maximum)
        return std::nullopt;
    return marks;
}

QString grading::maximumText(double maximum)
{
    return QLocale::c().toString(maximum, 'g', 15);
}

Controller *makeSubmissionsController(const Route &)
{
    return new SubmissionsController;
}

SubmissionsController::SubmissionsController(QObject *parent) : Controller(parent)
{
    m_load.forward(this, &SubmissionsController::loadingChanged, &SubmissionsController::errorChanged);
    m_load.setLoading(true);
}

QString SubmissionsController::statusLabel(const QString &status)
{
    if (status.isEmpty())
        return status;
    // The recased word is the translation key, so "PENDING" and "pending" both look up "Pending".
    return kp::tr(status.left(1).toUpper() + status.mid(1).toLower());
}

void SubmissionsController::openAddress(const QString &address)
{
    if (!address.isEmpty())
        Ui::openLink(address);
}

bool SubmissionsController::acceptsMarks(const QString &typed, double maximum) const
{
    if (grading::marksFrom(typed, maximum))
        return true;
    Ui::toast(kp::tr(QStringLiteral("Enter marks between 0 and @max"),
                     {{QStringLiteral("max"), grading::maximumText(maximum)}}),
              true);
    return false;
}

void SubmissionsController::choose(const QString &status)
{
    // The status is set first because load() reads it. Choosing the current status again still
    // reloads.
    setIfChanged(m_status, status, &SubmissionsController::statusChanged);
    launch(load());
}

QCoro::Task<> SubmissionsController::load()
{
    // Each run takes a new ticket and its own copy of the status, so a choose() during the wait
    // starts a separate run and leaves this one's query as it was.
    const Generation::Ticket ticket = m_generation.next();
    const QString status = m_status;
    auto fetch = [this, ticket, status]() -> QCoro::Task<> {
        Paged<Submission> page = co_await kp::guard(this, ticket, m_repository.submissions(status));
        m_items.reset(std::move(page.items));
    };
    co_await runLoad(m_load, ticket, std::move(fetch));
}

QCoro::Task<> SubmissionsController::gradeRow(int index)
{
    if (index < 0 || index >= m_items.rows().size())
        co_return;
    // Copied, since a reload can reset m_items while the sheet is open and leave the index on
    // another row or past the end.
    const Submission submission = m_items.rows().at(index);
    const std::optional<double> maximum = grading::maximum(submission);
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!maximum || !overlays)
        co_return;
    const QUrl sheet(QStringLiteral("qrc:/KavimPlus/modules/assessment/GradeSheet.qml"));
    QVariantMap properties{
        {QStringLiteral("controller"), QVariant::fromValue<QObject *>(this)},
        {QStringLiteral("studentName"), submission.student ? submission.student->name : QString()},
        {QStringLiteral("maximum"), *maximum},
        {QStringLiteral("maximumText"), grading::maximumText(*maximum)},
    };
    // Ends when the sheet is dismissed, when the marks don't parse within the range, or when
    // grade() succeeds.
    for (;;) {
        const QVariant answer = co_await kp::guard(this, overlays->bottomSheet(sheet, properties, this));
        const QVariantMap typed = answer.toMap();
        if (typed.isEmpty())
            co_return; // dismissed
        const QString marksText = typed.value(QStringLiteral("marks")).toString();
        const QString feedbackText = typed.value(QStringLiteral("feedback")).toString();
        const std::optional<double> marks = grading::marksFrom(marksText, *maximum);
        if (!marks)
            co_return;
        // Only the trimmed text is sent, and blank feedback goes as no value; the text as typed is
        // kept for refilling the sheet.
        const QString trimmed = feedbackText.trimmed();
        const std::optional<QString> feedback = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
        const bool accepted = co_await grade(submission, feedback, *marks);
        if (accepted)
            co_return;
        // Refused: the sheet again, as it was typed.
        properties.insert(QStringLiteral("initialMarks"), marksText);
        properties.insert(QStringLiteral("initialFeedback"), feedbackText);
    }
}

QCoro::Task<bool> SubmissionsController::grade(Submission submission, std::optional<QString> feedback, double marks)
{
    const qint64 id = submission.id;
    auto send = [this, id, feedback, marks]() -> QCoro::Task<> {
        co_await kp::guard(this, m_repository.grade(id, feedback, marks));
    };
    const bool done = co_await runAction(Flag{}, std::move(send));
    if (done) {
        showToast(phrase("Graded"));
        // Launched, not awaited, so gradeRow() gets its answer without waiting for the list.
        launch(load());
    }
    co_return done;
}

} // namespace kp
