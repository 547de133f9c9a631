/*
 * Turns a loss of the foreground during a watched quiz into a report to the server and acts on the
 * reply. leftForeground() decides whether to report and launches reportViolation(), which takes
 * over the new count, then either hands on to forceSubmit or opens a warning. setRules() has to
 * supply the rules and an attempt id first, since nothing is sent without them.
 */
#include "modules/assessment/quiz_proctor.h"

#include "framework/controller.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"

#include <QLoggingCategory>

namespace kp {

namespace {
Q_LOGGING_CATEGORY(lcProctor, "kp.quiz")
} // namespace

QuizProctor::QuizProctor(Controller *owner, LearningRepository *repository) : m_owner(owner), m_repository(repository)
{}

void QuizProctor::setRules(const QuizProctoring &rules, std::optional<qint64> attemptId)
{
    m_rules = rules;
    m_attemptId = attemptId;
}

void QuizProctor::leftForeground()
{
    if (m_rules.enabled && m_rules.detectTabSwitch && !submitting())
        m_owner->launch(reportViolation());
}

QCoro::Task<> QuizProctor::reportViolation()
{
    // Tested again because this method is public and can be entered without leftForeground(); the
    // id is dereferenced below.
    if (!m_attemptId || submitting())
        co_return;
    ViolationOutcome outcome;
    try {
        outcome = co_await guard(m_owner, m_repository->reportViolation(*m_attemptId));
    } catch (const std::exception &e) {
        // A lost report changes nothing for the learner.
        qCInfo(lcProctor) << "violation report failed:" << e.what();
        co_return;
    }
    // The server's total replaces the local one instead of adding to it; an unchanged total emits
    // nothing.
    if (m_violations != outcome.violations) {
        m_violations = outcome.violations;
        emit violationsChanged();
    }
    // Once the answers are on their way, the count is all that changes.
    if (submitting())
        co_return;
    if (outcome.forceSubmit) {
        m_owner->showToast(kp::tr(QStringLiteral("Too many integrity violations — submitting your quiz.")), true);
        if (forceSubmit)
            co_await forceSubmit();
        co_return;
    }
    if (m_warningOpen)
        co_return;
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays)
        co_return;
    const QString detail = kp::tr(QStringLiteral("The app left the foreground during the quiz"));
    const QString text = outcome.remaining
                             ? kp::tr(QStringLiteral("@detail. Remaining warnings: @n."),
                                      {{QStringLiteral("detail"), detail}, {QStringLiteral("n"), *outcome.remaining}})
                             : detail;
    // Reports can overlap while one awaits its dialog. Nothing suspends between the test above and
    // this line, so a second report finds the flag set and opens no second dialog.
    m_warningOpen = true;
    const QStringList buttons{kp::tr(QStringLiteral("Resume quiz"))};
    co_await guard(m_owner, overlays->dialog(kp::tr(QStringLiteral("Integrity warning")), text, buttons, m_owner));
    m_warningOpen = false;
}

} // namespace kp
