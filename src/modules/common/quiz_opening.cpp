/*
 * Turns a quiz entry's status, dates and attempt fields into a schedule note or a tap action. Both
 * public functions share the dated phrases, and the tap action ends in exactly one toast or one
 * navigation.
 */
#include "modules/common/quiz_opening.h"

#include "core/utils/fmt.h"
#include "framework/controller.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/toast.h"
#include "framework/translation_table.h"

namespace kp {

namespace {

// An absent date is formatted as an invalid QDateTime, so callers that need a real date in the
// text check it first, as the schedule note does.
QString dated(const char *phrase, const std::optional<QDateTime> &date)
{
    return kp::tr(QString::fromLatin1(phrase), {{QStringLiteral("date"), Fmt::dateTime(date.value_or(QDateTime()))}});
}

void toast(Controller *caller, const QString &text)
{
    if (caller)
        caller->showToast(text);
    else
        kp::showToast(text);
}

void open(Controller *caller, const QString &route, qint64 argument)
{
    // A caller whose route is no longer current yields no router, and the navigation is dropped
    // without a message.
    Router *router = caller ? caller->routerIfCurrent() : ServiceRegistry::find<Router>();
    if (router)
        router->open(route, QVariant::fromValue(argument));
}

} // namespace

std::optional<QString> quizScheduleNote(const QuizStub &quiz)
{
    QStringList parts;
    if (quiz.status == QLatin1String("upcoming") && quiz.availableFrom)
        parts << dated("Opens @date", quiz.availableFrom);
    if (quiz.status == QLatin1String("live") && quiz.availableUntil)
        parts << dated("Closes @date", quiz.availableUntil);
    if (quiz.status == QLatin1String("ended"))
        parts << kp::tr(QStringLiteral("Ended"));
    // The parts are independent and keep this order: a live quiz with an end date, one used
    // attempt and unpublished results due on a date gives "Closes … · Result pending · Results …".
    if (!quiz.resultsPublished && quiz.attemptsUsed > 0)
        parts << kp::tr(QStringLiteral("Result pending"));
    if (!quiz.resultsPublished && quiz.resultPublishAt)
        parts << dated("Results @date", quiz.resultPublishAt);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" · "));
}

void openQuiz(Controller *caller, const QuizStub &quiz)
{
    const bool ended = quiz.status == QLatin1String("ended");
    if (quiz.status == QLatin1String("upcoming")) {
        toast(caller, dated("Opens @date", quiz.availableFrom));
        return;
    }
    // With canAttempt false and lastAttemptId 88, a live quiz opens "/quiz-result" with 88;
    // without that id it falls through to "/quiz" with the quiz's own id.
    if ((ended || !quiz.canAttempt) && quiz.lastAttemptId) {
        open(caller, QStringLiteral("/quiz-result"), *quiz.lastAttemptId);
        return;
    }
    if (ended) {
        toast(caller, kp::tr(QStringLiteral("This exam is not open right now.")));
        return;
    }
    // Also when the stub says no attempt is left but names none: the server decides.
    open(caller, QStringLiteral("/quiz"), quiz.id);
}

} // namespace kp
