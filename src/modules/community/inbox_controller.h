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

#include <QCoroTask>
#include <QQmlEngine>

#include <optional>

namespace kp {

class InboxController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // ConversationCard records.
    Q_PROPERTY(kp::RecordListModelBase *conversations READ conversationsModel CONSTANT)
    // AppUser records.
    Q_PROPERTY(kp::RecordListModelBase *contacts READ contactsModel CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY loadingMoreChanged)
    // A new conversation is being started.
    Q_PROPERTY(bool starting READ isStarting NOTIFY startingChanged)
public:
    explicit InboxController(QObject *parent = nullptr);

    const QList<ConversationCard> &conversations() const { return m_conversations.rows(); }
    const QList<AppUser> &contacts() const { return m_contacts.rows(); }
    RecordListModelBase *conversationsModel() { return &m_conversations; }
    RecordListModelBase *contactsModel() { return &m_contacts; }
    bool isLoading() const { return m_load.isLoading(); }
    const std::optional<QString> &error() const { return m_load.error(); }
    QString errorText() const { return m_load.errorText(); }
    bool isLoadingMore() const { return m_conversations.isLoadingMore(); }
    bool isStarting() const { return m_starting; }
    const Pagination &pagination() const { return m_pagination; }

    Q_INVOKABLE QJSValue reload();
    Q_INVOKABLE void loadNextPage() { launch(loadMore()); }
    // Opens the conversation of that row.
    Q_INVOKABLE void openConversation(int row);
    // The message dialog's Send: starts a conversation with the contact of
    // that id, unless the text is blank or one is starting (false);
    // startFinished then tells the dialog whether to close.
    Q_INVOKABLE bool startWith(qint64 contactId, const QString &body);

    QCoro::Task<> load();
    QCoro::Task<> loadMore();
    // Answers whether it started (and opened) the conversation.
    QCoro::Task<bool> start(qint64 contactId, QString body);

signals:
    void loadingChanged();
    void errorChanged();
    void loadingMoreChanged();
    void startingChanged();
    void startFinished(bool started);

protected:
    void onInit() override;

private:
    void open(const ConversationCard &card);
    QCoro::Task<RecordPage<ConversationCard>> readPage(int page);
    QCoro::Task<> reloadWhenClosed(int entryId);

    LearningRepository m_repository;
    RecordListModel<ConversationCard> m_conversations{this};
    RecordListModel<AppUser> m_contacts{this};
    Pagination m_pagination;
    LoadState m_load{LoadState::FirstLoadOnly};
    bool m_starting = false;
};

Controller *makeInboxController(const Route &route);

} // namespace kp
