/*
 * Holds the grading side of InstructorRepository: finding students' marks and submissions, and
 * sending a grade back. The two reads put their filters in a query object, while grade puts its
 * values in a JSON body under the submission's own path.
 */
#include "data/repositories/instructor_repository.h"

#include "core/network/api_client.h"
#include "data/repositories/repositories.h"

namespace kp {

QCoro::Task<CourseGradebook> InstructorRepository::gradebook(qint64 courseId, QString search, int page)
{
    Json query = Json::object();
    query["page"] = page;
    // Only a truly empty text is left out; a search of spaces is still sent as it stands, so
    // trimming is up to the caller.
    if (!search.isEmpty())
        query["q"] = search.toStdString();
    const Json data = co_await repo::api().get(QStringLiteral("/instructor/courses/") + repo::segment(courseId)
                                                   + QStringLiteral("/gradebook"),
                                               std::move(query));
    co_return CourseGradebook::fromJson(strict::object(data));
}

QCoro::Task<Paged<Submission>> InstructorRepository::submissions(QString status)
{
    Json query = Json::object();
    query["status"] = status.toStdString();
    query["page"] = 1;
    // Kept non-const so the reply can be moved into Paged on the next line.
    Json data = co_await repo::api().get(QStringLiteral("/instructor/submissions"), std::move(query));
    co_return Paged<Submission>::from(std::move(data), &Submission::fromJson);
}

QCoro::Task<Json> InstructorRepository::grade(qint64 submissionId, std::optional<QString> feedback, double marks)
{
    Json body = Json::object();
    // A JSON float, so whole marks still go with a fraction part.
    body["marks_obtained"] = marks;
    // Empty feedback is still sent, as ""; only nullopt leaves the key out of the body.
    if (feedback)
        body["feedback"] = feedback->toStdString();
    co_return co_await repo::api().post(QStringLiteral("/instructor/submissions/") + repo::segment(submissionId)
                                            + QStringLiteral("/grade"),
                                        std::move(body));
}

} // namespace kp
