/*
 * Translates the tutor search filters into a query, leaving out those that do not narrow or
 * reorder the result, and reads the replies into tutor models. The search gives a page and the
 * profile call a single tutor.
 */
#include "data/repositories/tutor_repository.h"

#include "core/network/api_client.h"
#include "data/repositories/repositories.h"

namespace kp {

QCoro::Task<Paged<Tutor>> TutorRepository::tutors(QString location, std::optional<double> maxRate,
                                                  std::optional<QString> mode, std::optional<QString> q, QString sort,
                                                  int page)
{
    Json query = Json::object();
    query["page"] = page;
    // A missing and an empty search text are treated alike, whereas `mode` below is dropped only
    // when missing.
    if (q && !q->isEmpty())
        query["q"] = q->toStdString();
    if (!location.isEmpty())
        query["location"] = location.toStdString();
    if (mode)
        query["mode"] = mode->toStdString();
    // As a decimal text: 500 goes as 500.0.
    if (maxRate)
        query["max_rate"] = textForm(Json(*maxRate)).toStdString();
    // The comparison is exact and case-sensitive, so any other text is sent as it stands.
    if (sort != QLatin1String("recommended"))
        query["sort"] = sort.toStdString();
    Json data = co_await repo::api().get(QStringLiteral("/tutors"), std::move(query));
    co_return Paged<Tutor>::from(std::move(data), &Tutor::fromJson);
}

QCoro::Task<Tutor> TutorRepository::tutor(qint64 id)
{
    const Json data = co_await repo::api().get(QStringLiteral("/tutors/") + repo::segment(id));
    co_return Tutor::fromJson(strict::object(data));
}

} // namespace kp
