#pragma once
// "/blog": the academy's posts, page by page; "/blog/post": one post with its
// body, its related posts and a share action. Guests read both.
#include "core/models/record_list_model.h"
#include "data/models/catalog.h"
#include "data/models/misc.h"
#include "data/repositories/catalog_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"
#include "modules/common/paged_list_controller.h"
#include "modules/common/slug_record_controller.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace kp {

class BlogController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // BlogPost records, every loaded page in order.
    Q_PROPERTY(kp::RecordListModelBase *posts READ postsModel CONSTANT)
public:
    explicit BlogController(QObject *parent = nullptr);

    const QList<BlogPost> &posts() const { return m_posts.rows(); }
    RecordListModelBase *postsModel() { return &m_posts; }
    const Pagination &pagination() const { return m_pagination; }

    // "/blog/post" with the slug of that row.
    Q_INVOKABLE void openPost(int row);

private:
    QCoro::Task<RecordPage<BlogPost>> readPage(int page);

    CatalogRepository m_repository;
    RecordListModel<BlogPost> m_posts{this};
    Pagination m_pagination;
};

class BlogPostController : public kp::SlugRecordController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The BlogPost loaded, or undefined.
    Q_PROPERTY(QVariant post READ postVariant NOTIFY postChanged)
    Q_PROPERTY(bool hasPost READ hasPost NOTIFY postChanged)
public:
    explicit BlogPostController(QObject *parent = nullptr);

    const std::optional<BlogPost> &post() const { return m_post; }
    QVariant postVariant() const { return m_post ? QVariant::fromValue(*m_post) : QVariant(); }
    bool hasPost() const { return m_post.has_value(); }

    // "title — https://<academy host>/blog/<slug>"; empty before the post.
    QString shareText() const;

    Q_INVOKABLE void share();
    // This screen gives way to the related post of that row, so back leaves
    // the posts altogether.
    Q_INVOKABLE void openRelated(int row);

signals:
    void postChanged();

protected:
    QCoro::Task<> fetch(Generation::Ticket ticket) override;

private:
    CatalogRepository m_repository;
    std::optional<BlogPost> m_post;
};

Controller *makeBlogController(const Route &route);
Controller *makeBlogPostController(const Route &route);

} // namespace kp
