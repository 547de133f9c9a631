/*
 * Reads the learner's grades and results. The two lists run each entry through the model's
 * fromJson by way of strict::objectList, and result() parses a single object with the same
 * MyResult::fromJson, so a change to that parser affects both the list and the detail.
 */
#include "data/repositories/learning_grades_repository.h"

#include "core/network/api_client.h"
#include "data/repositories/repositories.h"

namespace kp {

QCoro::Task<QList<MyCourseGrades>> LearningGradesRepository::mine()
{
    const Json data = co_await repo::api().get(QStringLiteral("/my-grades"));
    co_return strict::objectList(data, &MyCourseGrades::fromJson);
}

QCoro::Task<QList<MyResult>> LearningGradesRepository::results()
{
    const Json data = co_await repo::api().get(QStringLiteral("/my-results"));
    co_return strict::objectList(data, &MyResult::fromJson);
}

QCoro::Task<MyResult> LearningGradesRepository::result(qint64 id)
{
    const Json data = co_await repo::api().get(QStringLiteral("/my-results/") + repo::segment(id));
    co_return MyResult::fromJson(strict::object(data));
}

} // namespace kp
