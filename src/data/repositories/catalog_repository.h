#pragma once
// The public catalogue: home screen, courses, categories, search, blog,
// bundles, events, instructors, membership plans and learning paths.
#include "data/models/catalog.h"
#include "data/repositories/repositories.h"

#include <QCoroTask>

namespace kp {

class CatalogRepository {
public:
    CatalogRepository() = default;

    QCoro::Task<QList<HomeSection>> home() const;
    // `query` (a text-keyed object) is sent as given: "page", "per_page",
    // "sort", "category", "price", "type", "level", "rating", "featured", "q".
    QCoro::Task<Paged<Course>> courses(Json query = Json::object()) const;
    QCoro::Task<QList<Category>> categories() const;
    // The data object: "courses", "instructors", "categories".
    QCoro::Task<Json> search(QString text) const;
    // Slugs are sent as one path segment.
    QCoro::Task<CourseDetail> course(QString slug) const;
    QCoro::Task<Paged<BlogPost>> blog(int page = 1) const;
    QCoro::Task<BlogPost> post(QString slug) const;
    QCoro::Task<QList<Bundle>> bundles() const;
    QCoro::Task<Bundle> bundle(QString slug) const;
    QCoro::Task<Paged<EventItem>> events(bool upcoming) const;
    QCoro::Task<EventItem> event(QString slug) const;
    // A registration that needs payment fails with status 402 (see the error's data).
    QCoro::Task<Json> registerEvent(qint64 id) const;
    QCoro::Task<Paged<Instructor>> instructors(int page = 1) const;
    // The profile keys of Instructor and "courses".
    QCoro::Task<Json> instructor(qint64 id) const;
    // "plans" and "current".
    QCoro::Task<Json> membershipPlans() const;
    QCoro::Task<Paged<LearningPath>> paths() const;
    QCoro::Task<LearningPath> path(QString slug) const;
};

} // namespace kp
