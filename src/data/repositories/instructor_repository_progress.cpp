/*
 * Lists student progress page by page and opens one enrolment's detail, passing both replies
 * straight to their models' fromJson.
 */
#include "core/network/api_client.h"
#include "data/repositories/instructor_repository.h"
#include "data/repositories/repositories.h"

namespace kp {

QCoro::Task<ProgressPage> InstructorRepository::progress(std::optional<qint64> courseId, int page, QString search,
                                                         std::optional<QString> status)
{
    // Filters go out only when set; "page" always, last.
    Json query = Json::object();
    if (courseId)
        query["course_id"] = *courseId;
    // Tested for presence only, so an empty status would still be sent, unlike an empty search.
    // Course 4, no status, search "ann" and page 2 give course_id=4, q=ann, page=2.
    if (status)
        query["status"] = status->toStdString();
    if (!search.isEmpty())
        query["q"] = search.toStdString();
    query["page"] = page;
    const Json data = co_await repo::api().get(QStringLiteral("/instructor/progress"), query);
    co_return ProgressPage::fromJson(data);
}

QCoro::Task<ProgressDetail> InstructorRepository::progressDetail(qint64 enrolmentId)
{
    const Json data = co_await repo::api().get(QStringLiteral("/instructor/progress/") + repo::segment(enrolmentId));
    co_return ProgressDetail::fromJson(data);
}

} // namespace kp
