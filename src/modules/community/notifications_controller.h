#pragma once
// "/notifications": the user's in-app notifications in the server's order,
// paged in as the list scrolls. Opening one marks it read and follows its
// target; a row can be deleted; "Mark all read" marks every one.
//
// The shell's bell counts unread notifications from the session's bootstrap
// record, so every accepted change of the unread state (a read, all read, an
// unread one deleted) refreshes that record, even when this screen has
// closed by the time the server answers. A refused change puts the row, or
// its unread state, back.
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

class NotificationsController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // AppNotification records, keyed by id.
    Q_PROPERTY(kp::RecordListModelBase *notifications READ notificationsModel CONSTANT)
public:
    explicit NotificationsController(QObject *parent = nullptr);

    // What opening a notification leads to.
    enum class Target { Result, Conversation, Link, Nothing };
    static Target targetOf(const AppNotification &notification);
    // The icon (a Material Symbols ligature) of a notification type.
    Q_INVOKABLE static QString iconFor(const QString &type);

    const QList<AppNotification> &notifications() const { return m_notifications.rows(); }
    RecordListModelBase *notificationsModel() { return &m_notifications; }
    const Pagination &pagination() const { return m_pagination; }

    Q_INVOKABLE void open(const QString &id);
    Q_INVOKABLE void remove(const QString &id) { launch(removeNotification(id)); }
    Q_INVOKABLE void markAllRead() { launch(readAll()); }

    QCoro::Task<> removeNotification(QString id);
    QCoro::Task<> readAll();

private:
    qsizetype indexOf(const QString &id) const;
    QCoro::Task<RecordPage<AppNotification>> readPage(int page);
    QCoro::Task<> markRead(QString id);

    SocialRepository m_repository;
    RecordListModel<AppNotification> m_notifications{this};
    Pagination m_pagination;
};

Controller *makeNotificationsController(const Route &route);

} // namespace kp
