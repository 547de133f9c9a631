/*
 * Holds the assessed side of LearningRepository: live classes, quizzes and their attempts,
 * assignments and certificates. A quiz runs across several calls: quiz() brings the questions and
 * the attempt, reportViolation() and result() use the attempt's id, and submitQuiz() sends the
 * answers under the quiz's id with the attempt in the body. The models are included here because
 * the header only forward-declares them, and their fromJson needs the full types.
 */
#include "data/repositories/learning_repository.h"

#include "core/network/api_client.h"
#include "data/models/assignment.h"
#include "data/models/live_tutoring.h"
#include "data/models/quiz.h"
#include "data/repositories/repositories.h"

namespace kp {

namespace {

// Unlike the other path helpers, the head is passed in too and must end with a slash: "/quizzes/",
// 8 and "/merit" give /quizzes/8/merit. The default tail leaves just the id at the end.
QString idPath(const char *head, qint64 id, const char *tail = "")
{
    return QLatin1String(head) + repo::segment(id) + QLatin1String(tail);
}

} // namespace

QCoro::Task<QList<LiveClass>> LearningRepository::liveClasses(QString scope) const
{
    Json query = Json::object();
    query["scope"] = scope.toStdString();
    const Json data = co_await repo::api().get(QStringLiteral("/live-classes"), std::move(query));
    co_return strict::objectList(data, &LiveClass::fromJson);
}

QCoro::Task<Json> LearningRepository::joinLiveClass(qint64 id) const
{
    const Json data = co_await repo::api().post(idPath("/live-classes/", id, "/join"));
    co_return strict::object(data);
}

QCoro::Task<Quiz> LearningRepository::quiz(qint64 quizId) const
{
    const Json data = co_await repo::api().get(idPath("/quizzes/", quizId));
    co_return Quiz::fromJson(strict::object(data));
}

QCoro::Task<QuizResult> LearningRepository::submitQuiz(qint64 quizId, QMap<qint64, Json> answers,
                                                       std::optional<qint64> attemptId, bool autoSubmitted) const
{
    Json body = Json::object();
    // Assigning an object first makes an unanswered quiz send {} and not null. The reference
    // points into body, so it is used up before more keys are added, which could move the stored
    // values.
    Json &sent = body["answers"] = Json::object();
    // JSON keys must be text, so question 31 goes out as "31". QMap walks its keys in ascending
    // number order, so 9 is added before 10.
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        sent[std::to_string(it.key())] = it.value();
    // Left out when there is no attempt, rather than sent as null; "auto_submitted" below goes out
    // in both cases.
    if (attemptId)
        body["attempt_id"] = *attemptId;
    body["auto_submitted"] = autoSubmitted;
    const Json data = co_await repo::api().post(idPath("/quizzes/", quizId, "/submit"), std::move(body));
    co_return QuizResult::fromJson(data);
}

QCoro::Task<ViolationOutcome> LearningRepository::reportViolation(qint64 attemptId) const
{
    // Fixed English texts for the server's log, whatever the user's language.
    Json body = Json::object();
    body["type"] = "app_backgrounded";
    body["detail"] = "The app left the foreground during the quiz";
    const Json data = co_await repo::api().post(idPath("/quiz-attempts/", attemptId, "/violation"), std::move(body));
    co_return ViolationOutcome::fromJson(strict::object(data));
}

QCoro::Task<QuizResult> LearningRepository::result(qint64 attemptId) const
{
    const Json data = co_await repo::api().get(idPath("/quiz-attempts/", attemptId));
    co_return QuizResult::fromJson(data);
}

QCoro::Task<MeritBoard> LearningRepository::merit(qint64 quizId) const
{
    const Json data = co_await repo::api().get(idPath("/quizzes/", quizId, "/merit"));
    co_return MeritBoard::fromJson(data);
}

QCoro::Task<ExamCalendar> LearningRepository::examCalendar() const
{
    const Json data = co_await repo::api().get(QStringLiteral("/exams/calendar"));
    co_return ExamCalendar::fromJson(strict::object(data));
}

QCoro::Task<Assignment> LearningRepository::assignment(qint64 assignmentId) const
{
    const Json data = co_await repo::api().get(idPath("/assignments/", assignmentId));
    co_return Assignment::fromJson(data);
}

// Text, link and file are independent, and any mix is accepted, even none, which uploads an empty
// form. A caller that requires an answer has to check for one before calling.
QCoro::Task<Submission> LearningRepository::submitAssignment(qint64 assignmentId, std::optional<QString> filePath,
                                                             std::optional<QString> answerText,
                                                             std::optional<QString> link) const
{
    Json fields = Json::object();
    if (answerText)
        fields["submission_text"] = answerText->toStdString();
    if (link)
        fields["submission_url"] = link->toStdString();
    ApiClient::Files files;
    if (filePath)
        files.append({QStringLiteral("file"), *filePath});
    const Json data = co_await repo::api().upload(idPath("/assignments/", assignmentId, "/submit"), std::move(fields),
                                                  std::move(files));
    co_return Submission::fromJson(strict::object(data));
}

QCoro::Task<QList<Certificate>> LearningRepository::certificates() const
{
    const Json data = co_await repo::api().get(QStringLiteral("/certificates"));
    co_return strict::objectList(data, &Certificate::fromJson);
}

QCoro::Task<QString> LearningRepository::certificateHtml(qint64 certificateId) const
{
    // getRaw is used because the reply is an HTML document and not JSON; the text is returned
    // without any parsing.
    co_return co_await repo::api().getRaw(idPath("/certificates/", certificateId, "/html"));
}

} // namespace kp
