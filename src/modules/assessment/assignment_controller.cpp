/*
 * Runs the screen of one assignment: onInit() reads the id and starts load(), which fills the form
 * from the latest submission, and submit() sends the form and then loads again, so badge, grade
 * and labels follow the server's reply. The labels are worked out at each read from m_assignment
 * and m_pickedPath, so code that changes either must emit the signals of the properties that
 * depend on it. A load that lands overwrites answer and link but leaves the picked file alone.
 */
#include "modules/assessment/assignment_controller.h"

#include "core/utils/file_name.h"
#include "core/widgets/ui.h"
#include "embedder/engine.h"
#include "framework/route_args.h"
#include "framework/translation_table.h"
#include "modules/assessment/marks.h"
#include "platform/file_selector.h"
#include "platform/platform.h"

#include <QUrl>

namespace kp {

namespace {

// Translates at the moment of the call. The getters below call it at each read, so they need only
// their change signal to follow a new language.
QString phrase(const char *text)
{
    return kp::tr(QString::fromUtf8(text));
}

// Turns an empty text into "not given", so the repository is handed no value instead of an empty
// one.
std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

assignmentView::Badge assignmentView::submissionBadge(const Submission &submission)
{
    // The status decides before the attempt count: a reviewed second attempt reads "Graded", not
    // "Resubmitted".
    if (submission.status == QLatin1String("reviewed"))
        return {phrase("Graded"), QStringLiteral("success")};
    if (submission.status == QLatin1String("rejected"))
        return {phrase("Returned"), QStringLiteral("danger")};
    return {submission.attempt < 2 ? phrase("Submitted") : phrase("Resubmitted"), QStringLiteral("warning")};
}

bool assignmentView::submitEnabled(const Assignment &assignment)
{
    // Overdue work with late submission off can still be sent again once it was returned; with any
    // other status, or no submission, the answer is then false.
    return !assignment.isOverdue || assignment.allowLateSubmission
           || (assignment.submission && assignment.submission->status == QLatin1String("rejected"));
}

QString assignmentView::gradedLine(const Assignment &assignment)
{
    // No submission and a submission without marks look the same here: with a maximum of 10 both
    // give "Graded: - / 10".
    const std::optional<double> marks = assignment.submission ? assignment.submission->marksObtained : std::nullopt;
    return kp::tr(QStringLiteral("Graded: @marks / @max"),
                  {{QStringLiteral("marks"), marks ? marks::whole(*marks) : QStringLiteral("-")},
                   {QStringLiteral("max"), QString::number(assignment.maxMarks)}});
}

bool assignmentView::isSubmittableLink(const QString &link)
{
    // Strict mode refuses malformed text that QUrl's default mode would quietly repair. A host
    // typed without a scheme fails too, since scheme() is then empty.
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty() && !url.hasFragment();
}

Controller *makeAssignmentController(const Route &)
{
    return new AssignmentController;
}

void AssignmentController::onInit()
{
    // Wired before the load starts, so its first change of the loading flag already reaches the
    // screen.
    m_load.forward(this, &AssignmentController::loadingChanged, &AssignmentController::errorChanged);
    // The texts are translated inside the getters, so announcing a change makes the screen read
    // them again without a new request.
    connect(TranslationTable::instance(), &TranslationTable::changed, this, [this] {
        emit assignmentChanged();
        emit formTextsChanged();
    });
    // Must be set before load() runs, which asks the repository for m_id.
    m_id = routeargs::id(arguments());
    launch(load());
}

QJSValue AssignmentController::reload()
{
    return launchForQml(this, load());
}

QCoro::Task<> AssignmentController::load()
{
    // Each load draws its own ticket and hands it to guard(), which ties the reply to this load
    // and not to a later one.
    const Generation::Ticket ticket = m_generation.next();
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        Assignment assignment = co_await kp::guard(this, ticket, m_repository.assignment(m_id));
        const std::optional<Submission> &sent = assignment.submission;
        // Both fields are set while `sent` still refers into `assignment`; the move below empties
        // that source. From here on they equal the submission, so leaveQuestion() finds nothing
        // typed.
        setAnswer(sent ? sent->submissionText.value_or(QString()) : QString());
        setLink(sent ? sent->submissionUrl.value_or(QString()) : QString());
        m_assignment = std::move(assignment);
        emit assignmentChanged();
        emit formTextsChanged();
    };
    // The error shown stays until a load fails with another: a reload after
    // a submission keeps the screen as it is while it runs.
    const ErrorText failure{&m_loadFailure, [this] {
                                if (m_loadFailure)
                                    m_load.setError(m_loadFailure);
                            }};
    co_await runLoad(m_load.loadingFlag(), failure, std::move(fetch));
}

QCoro::Task<> AssignmentController::pickFile()
{
    // Without a file selector on the platform the press does nothing, and a file picked earlier
    // stays.
    auto *selector = platform::find<FileSelector>(Engine::current());
    if (!selector)
        co_return;
    const QString path = co_await kp::guard(this, selector->pickFile(phrase("Choose a file to submit")));
    // A cancelled pick drops the file chosen before.
    setPickedPath(unlessEmpty(path));
}

void AssignmentController::setPickedPath(std::optional<QString> path)
{
    // fileLabel() shows the picked name, so the label is announced together with the path, and
    // only when the path really changed.
    if (setIfChanged(m_pickedPath, path, &AssignmentController::pickedPathChanged))
        emit formTextsChanged();
}

QCoro::Task<> AssignmentController::submit()
{
    // A second press is dropped while the first runs. The flag passed to runAction() below covers
    // the whole of `send`, the closing reload included. Without a loaded assignment there is
    // nothing to submit to.
    if (m_submitting || !m_assignment)
        co_return;
    // Only the copies are trimmed, the fields stay as typed. An answer of nothing but spaces
    // therefore counts as empty.
    const QString answer = m_answer.trimmed();
    const QString link = m_link.trimmed();
    if (answer.isEmpty() && !m_pickedPath && link.isEmpty()) {
        showToast(phrase("Write an answer, attach a file or paste a link"), true);
        co_return;
    }
    // An empty link is fine as long as there is an answer or a file.
    if (!link.isEmpty() && !assignmentView::isSubmittableLink(link)) {
        showToast(phrase("Enter a full link starting with https://"), true);
        co_return;
    }
    // Copied before the first wait, so edits made while the request runs do not alter what is
    // sent.
    const std::optional<QString> file = m_pickedPath;
    const std::optional<QString> typedAnswer = unlessEmpty(answer);
    const std::optional<QString> typedLink = unlessEmpty(link);
    // The steps after the request run only if it succeeds; if it throws, the form and the picked
    // file stay for another try. The captures live in the closure, so it is moved into runAction()
    // and not left to this frame.
    auto send = [this, file, typedAnswer, typedLink]() -> QCoro::Task<> {
        co_await kp::guard(this, m_repository.submitAssignment(m_id, file, typedAnswer, typedLink));
        showToast(phrase("Assignment submitted"));
        // Dropped once sent: otherwise fileLabel() would go on naming the file and leaveQuestion()
        // would still warn about it.
        setPickedPath(std::nullopt);
        co_await load();
    };
    co_await runAction(flag(m_submitting, &AssignmentController::submittingChanged), std::move(send));
}

std::optional<LeaveQuestion> AssignmentController::leaveQuestion() const
{
    const std::optional<Submission> sent = m_assignment ? m_assignment->submission : std::nullopt;
    // Compares with the same fallbacks that load() fills the fields with; if the two differed, an
    // untouched form would ask. The comparison is untrimmed, so one added space counts as typed.
    const bool typed = m_pickedPath || m_answer != (sent ? sent->submissionText.value_or(QString()) : QString())
                       || m_link != (sent ? sent->submissionUrl.value_or(QString()) : QString());
    if (typed)
        return LeaveQuestion{{}, phrase("Leave this screen? What you typed will be lost.")};
    return Controller::leaveQuestion();
}

QString AssignmentController::fileLabel() const
{
    if (m_pickedPath)
        return fileBaseName(*m_pickedPath);
    const bool hasFile = m_assignment && m_assignment->submission && m_assignment->submission->fileUrl
                         && !m_assignment->submission->fileUrl->isEmpty();
    return hasFile ? phrase("Replace file") : phrase("Attach file");
}

QVariant AssignmentController::badgeVariant() const
{
    if (!m_assignment || !m_assignment->submission)
        return {};
    const assignmentView::Badge badge = assignmentView::submissionBadge(*m_assignment->submission);
    return QVariantMap{{QStringLiteral("text"), badge.text}, {QStringLiteral("tone"), badge.tone}};
}

QString AssignmentController::gradedLine() const
{
    return m_assignment ? assignmentView::gradedLine(*m_assignment) : QString();
}

QString AssignmentController::formHeading() const
{
    // The heading tells a returned submission from others, while submitLabel() asks only whether
    // there is one: a reviewed submission gives "Update your submission" above a button that reads
    // "Resubmit".
    const std::optional<Submission> sent = m_assignment ? m_assignment->submission : std::nullopt;
    if (!sent)
        return phrase("Your submission");
    return sent->status == QLatin1String("rejected") ? phrase("Resubmit your work") : phrase("Update your submission");
}

QString AssignmentController::submitLabel() const
{
    return m_assignment && m_assignment->submission ? phrase("Resubmit") : phrase("Submit assignment");
}

void AssignmentController::openAttachment()
{
    if (m_assignment && m_assignment->fileUrl && !m_assignment->fileUrl->isEmpty())
        Ui::openLink(*m_assignment->fileUrl);
}

void AssignmentController::openSubmittedFile()
{
    if (m_assignment && m_assignment->submission && m_assignment->submission->fileUrl)
        Ui::openLink(*m_assignment->submission->fileUrl);
}

} // namespace kp
