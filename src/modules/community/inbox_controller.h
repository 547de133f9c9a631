#pragma once
// "/messages": the user's conversations page by page and the contacts a new
// conversation may go to. A conversation opened from here reloads the first
// page when it closes, so unread counts stay true.
#include "core/models/record_list_model.h"
#include "data/models/community.h"
#include "data/models/misc.h"
#include "data/models/user.h"
#include "data/repositories/learning_repository.h"
#include "framework/controller.h"
#include "modules/common/paged_list_controller.h"

#include <QCoroTask>
#include <QQmlEngine>

#include <optional>

namespace kp {

class InboxController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // ConversationCard records.
    Q_PROPERTY(kp::RecordListModelBase *conversations READ conversationsModel CONSTANT)
    // AppUser records.
    Q_PROPERTY(kp::RecordListModelBase *contacts READ contactsModel CONSTANT)
    // A new conversation is being started.
    Q_PROPERTY(bool starting READ isStarting NOTIFY startingChanged)
public:
    explicit InboxController(QObject *parent = nullptr);

    const QList<ConversationCard> &conversations() const { return m_conversations.rows(); }
    const QList<AppUser> &contacts() const { return m_contacts.rows(); }
    RecordListModelBase *conversationsModel() { return &m_conversations; }
    RecordListModelBase *contactsModel() { return &m_contacts; }
    bool isStarting() const { return m_starting; }
    const Pagination &pagination() const { return m_pagination; }

    // Opens the conversation of that row.
    Q_INVOKABLE void openConversation(int row);
    // The message dialog's Send: starts a conversation with the contact of
    // that id, unless the text is blank or one is starting (false);
    // startFinished then tells the dialog whether to close.
    Q_INVOKABLE bool startWith(qint64 contactId, const QString &body);

    // Answers whether it started (and opened) the conversation.
    QCoro::Task<bool> start(qint64 contactId, QString body);

signals:
    void startingChanged();
    void startFinished(bool started);

protected:
    // The contacts come with the first page.
    QCoro::Task<> readFirst(Generation::Ticket ticket) override;

private:
    void open(const ConversationCard &card);
    QCoro::Task<RecordPage<ConversationCard>> readPage(int page);
    QCoro::Task<> reloadWhenClosed(int entryId);

    LearningRepository m_repository;
    RecordListModel<ConversationCard> m_conversations{this};
    RecordListModel<AppUser> m_contacts{this};
    Pagination m_pagination;
    bool m_starting = false;
};

Controller *makeInboxController(const Route &route);

} // namespace kp
