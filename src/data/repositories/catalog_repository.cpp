/*
 * Fetches the public catalogue and maps replies to typed records. Three reply shapes occur: paged
 * lists go through Paged<T>::from, plain lists through strict::objectList, and single items
 * through strict::object followed by the type's fromJson. Search, membership plans, event
 * registration and the single instructor hand back the checked JSON object instead, leaving its
 * keys to the caller. Nothing is cached, so a repeated call makes a new request.
 */
#include "data/repositories/catalog_repository.h"

#include "core/network/api_client.h"

namespace kp {

namespace {
// The page number is sent unchecked; the defaults in the header start at 1.
Json pageQuery(int page)
{
    Json q = Json::object();
    q["page"] = page;
    return q;
}
} // namespace

QCoro::Task<QList<HomeSection>> CatalogRepository::home() const
{
    const Json data = co_await repo::api().get(QStringLiteral("/home"));
    // The list sits under "sections" inside an object, unlike categories and bundles, whose data
    // is the list itself.
    co_return strict::objectList(strict::object(data), "sections", &HomeSection::fromJson);
}

QCoro::Task<Paged<Course>> CatalogRepository::courses(Json query) const
{
    // Not const, unlike in the methods for single items, so that Paged can take the JSON over by
    // move. A const value would silently be copied instead.
    Json data = co_await repo::api().get(QStringLiteral("/courses"), std::move(query));
    co_return Paged<Course>::from(std::move(data), &Course::fromJson);
}

QCoro::Task<QList<Category>> CatalogRepository::categories() const
{
    const Json data = co_await repo::api().get(QStringLiteral("/categories"));
    co_return strict::objectList(data, &Category::fromJson);
}

// Takes the text by value, as the other coroutines here do, so it lives in the coroutine frame and
// a caller's temporary cannot vanish while the request is pending.
QCoro::Task<Json> CatalogRepository::search(QString text) const
{
    Json q = Json::object();
    q["q"] = text.toStdString();
    const Json data = co_await repo::api().get(QStringLiteral("/search"), std::move(q));
    co_return strict::object(data);
}

QCoro::Task<CourseDetail> CatalogRepository::course(QString slug) const
{
    const Json data = co_await repo::api().get(QStringLiteral("/courses/") + repo::segment(slug));
    co_return CourseDetail::fromJson(strict::object(data));
}

QCoro::Task<Paged<BlogPost>> CatalogRepository::blog(int page) const
{
    Json data = co_await repo::api().get(QStringLiteral("/blog"), pageQuery(page));
    co_return Paged<BlogPost>::from(std::move(data), &BlogPost::fromJson);
}

// Fetches one blog article by slug with a GET; the name refers to the article, not to the HTTP
// method.
QCoro::Task<BlogPost> CatalogRepository::post(QString slug) const
{
    const Json data = co_await repo::api().get(QStringLiteral("/blog/") + repo::segment(slug));
    co_return BlogPost::fromJson(strict::object(data));
}

QCoro::Task<QList<Bundle>> CatalogRepository::bundles() const
{
    const Json data = co_await repo::api().get(QStringLiteral("/bundles"));
    co_return strict::objectList(data, &Bundle::fromJson);
}

QCoro::Task<Bundle> CatalogRepository::bundle(QString slug) const
{
    const Json data = co_await repo::api().get(QStringLiteral("/bundles/") + repo::segment(slug));
    co_return Bundle::fromJson(strict::object(data));
}

QCoro::Task<Paged<EventItem>> CatalogRepository::events(bool upcoming) const
{
    Json q = Json::object();
    // Only the first page can be asked for; the caller chooses just between the two values of
    // "upcoming", sent as a JSON truth value.
    q["page"] = 1;
    q["upcoming"] = upcoming;
    Json data = co_await repo::api().get(QStringLiteral("/events"), std::move(q));
    co_return Paged<EventItem>::from(std::move(data), &EventItem::fromJson);
}

QCoro::Task<EventItem> CatalogRepository::event(QString slug) const
{
    const Json data = co_await repo::api().get(QStringLiteral("/events/") + repo::segment(slug));
    co_return EventItem::fromJson(strict::object(data));
}

QCoro::Task<Json> CatalogRepository::registerEvent(qint64 id) const
{
    // Has no body: the event id in the path says it all. Errors from the request pass straight to
    // the caller, who needs them to notice that payment is required.
    const Json data =
        co_await repo::api().post(QStringLiteral("/events/") + repo::segment(id) + QStringLiteral("/register"));
    co_return strict::object(data);
}

QCoro::Task<Paged<Instructor>> CatalogRepository::instructors(int page) const
{
    Json data = co_await repo::api().get(QStringLiteral("/instructors"), pageQuery(page));
    co_return Paged<Instructor>::from(std::move(data), &Instructor::fromJson);
}

QCoro::Task<Json> CatalogRepository::instructor(qint64 id) const
{
    const Json data = co_await repo::api().get(QStringLiteral("/instructors/") + repo::segment(id));
    // Returned as JSON because the reply also holds "courses", which the Instructor record has no
    // field for.
    co_return strict::object(data);
}

QCoro::Task<Json> CatalogRepository::membershipPlans() const
{
    const Json data = co_await repo::api().get(QStringLiteral("/membership-plans"));
    co_return strict::object(data);
}

QCoro::Task<Paged<LearningPath>> CatalogRepository::paths() const
{
    // Fixed to page 1, so further pages cannot be reached through this method even though the
    // result is a Paged.
    Json data = co_await repo::api().get(QStringLiteral("/learning-paths"), pageQuery(1));
    co_return Paged<LearningPath>::from(std::move(data), &LearningPath::fromJson);
}

QCoro::Task<LearningPath> CatalogRepository::path(QString slug) const
{
    const Json data = co_await repo::api().get(QStringLiteral("/learning-paths/") + repo::segment(slug));
    co_return LearningPath::fromJson(strict::object(data));
}

} // namespace kp
