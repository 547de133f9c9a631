/*
 * Covers the dashboard, payout and publishing calls, each a single request whose reply is shaped
 * by the model it is meant for. Lists go through Course::list or Paged, single records through
 * fromJson, and the summary stays a checked Json object. The two publishing steps return the reply
 * data as it came, so a caller learns of success by the await finishing normally.
 */
#include "data/repositories/instructor_repository.h"

#include "core/network/api_client.h"
#include "data/repositories/repositories.h"

namespace kp {

namespace {

// g++ 12 miscompiles brace-initialised JSON inside coroutines.
Json firstPage()
{
    Json query = Json::object();
    query["page"] = 1;
    return query;
}

// The tail brings its own leading slash and is read as Latin-1, so it should be a plain ASCII
// literal: course 12 with "/publish" gives /instructor/courses/12/publish.
QString coursePath(qint64 courseId, const char *tail)
{
    return QStringLiteral("/instructor/courses/") + repo::segment(courseId) + QLatin1String(tail);
}

} // namespace

QCoro::Task<QList<Course>> InstructorRepository::courses()
{
    const Json data = co_await repo::api().get(QStringLiteral("/instructor/courses"));
    co_return Course::list(data);
}

QCoro::Task<Json> InstructorRepository::summary()
{
    const Json data = co_await repo::api().get(QStringLiteral("/instructor/summary"));
    co_return strict::object(data);
}

QCoro::Task<Paged<Review>> InstructorRepository::reviews()
{
    // Not const, unlike the other replies here, because the next line moves it into Paged, which
    // applies Review::fromJson to the entries.
    Json data = co_await repo::api().get(QStringLiteral("/instructor/reviews"), firstPage());
    co_return Paged<Review>::from(std::move(data), &Review::fromJson);
}

QCoro::Task<InstructorEarnings> InstructorRepository::earnings()
{
    const Json data = co_await repo::api().get(QStringLiteral("/instructor/earnings"));
    co_return InstructorEarnings::fromJson(data);
}

QCoro::Task<PayoutMethods> InstructorRepository::payoutMethods()
{
    const Json data = co_await repo::api().get(QStringLiteral("/payout-methods"));
    co_return PayoutMethods::fromJson(data);
}

QCoro::Task<Payout> InstructorRepository::requestPayout(Json body)
{
    const Json data = co_await repo::api().post(QStringLiteral("/instructor/payouts"), std::move(body));
    co_return Payout::fromJson(strict::object(data));
}

QCoro::Task<CourseReadiness> InstructorRepository::readiness(qint64 courseId)
{
    const Json data = co_await repo::api().get(coursePath(courseId, "/readiness"));
    co_return CourseReadiness::fromJson(strict::object(data));
}

QCoro::Task<Json> InstructorRepository::submitForReview(qint64 courseId)
{
    co_return co_await repo::api().post(coursePath(courseId, "/submit-for-review"));
}

QCoro::Task<Json> InstructorRepository::publish(qint64 courseId)
{
    co_return co_await repo::api().post(coursePath(courseId, "/publish"));
}

} // namespace kp
