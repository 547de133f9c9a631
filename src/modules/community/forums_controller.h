#pragma once
// "/forums": the academy's forums; "/forum": one forum's topics, page by
// page, and the sheet that posts a new topic there.
//
// A topic posted here goes to the top of the list at once; the server's
// pages shift by one, so a later page may repeat a topic already listed,
// which is then skipped.
#include "core/models/record_list_model.h"
#include "data/models/community.h"
#include "data/models/misc.h"
#include "data/repositories/social_repository.h"
#include "framework/controller.h"
#include "framework/qml_types.h"
#include "modules/common/paged_list_controller.h"

#include <QCoroTask>
#include <QQmlEngine>

#include <optional>

namespace kp {

class ForumsController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // Forum records, in the server's order.
    Q_PROPERTY(kp::RecordListModelBase *forums READ forumsModel CONSTANT)
public:
    explicit ForumsController(QObject *parent = nullptr);

    const QList<Forum> &forums() const { return m_forums.rows(); }
    RecordListModelBase *forumsModel() { return &m_forums; }

    // "/forum" with the forum of that row.
    Q_INVOKABLE void openForum(int row);

protected:
    QCoro::Task<> readFirst(Generation::Ticket ticket) override;

private:
    SocialRepository m_repository;
    RecordListModel<Forum> m_forums{this};
};

class TopicsController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString title READ title CONSTANT)
    // Whether the route named a forum; without one the error view shows and
    // nothing is asked.
    Q_PROPERTY(bool hasForum READ hasForum CONSTANT)
    // Topic records: the pages read so far, topics posted here first.
    Q_PROPERTY(kp::RecordListModelBase *topics READ topicsModel CONSTANT)
    // A new topic is being posted.
    Q_PROPERTY(bool posting READ isPosting NOTIFY postingChanged)
public:
    explicit TopicsController(QObject *parent = nullptr);

    const std::optional<Forum> &forum() const { return m_forum; }
    bool hasForum() const { return m_forum.has_value(); }
    QString title() const { return m_forum ? m_forum->title : QString(); }
    const QList<Topic> &topics() const { return m_topics.rows(); }
    RecordListModelBase *topicsModel() { return &m_topics; }
    const Pagination &pagination() const { return m_pagination; }
    bool isPosting() const { return m_posting; }

    // The new-topic sheet.
    Q_INVOKABLE void compose();
    // "/topic" with the slug of that row.
    Q_INVOKABLE void openTopic(int row);

    // Posts a topic (texts trimmed; a blank one sends nothing); answers
    // whether the server took it. A refusal is a red toast.
    QCoro::Task<bool> create(QString title, QString content);

signals:
    void postingChanged();

protected:
    void onInit() override;
    bool canLoad() const override { return m_forum.has_value(); }

private:
    QCoro::Task<RecordPage<Topic>> readPage(int page);

    SocialRepository m_repository;
    std::optional<Forum> m_forum;
    RecordListModel<Topic> m_topics{this};
    Pagination m_pagination;
    bool m_posting = false;
};

Controller *makeForumsController(const Route &route);
Controller *makeTopicsController(const Route &route);

} // namespace kp
