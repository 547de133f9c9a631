#pragma once
// "/conversation": one thread of the inbox with its composer. The thread is
// read again on every tick of the poll and replaced when its message count
// or its last message's id changed; the composer shows only where the user
// may post.
#include "modules/community/chat_controller.h"

#include <QSet>

#include <optional>

namespace kp {

class ConversationController : public kp::ChatController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool canPost READ canPost NOTIFY canPostChanged)
public:
    explicit ConversationController(QObject *parent = nullptr);

    qint64 conversationId() const { return m_conversationId; }
    QString title() const { return m_title; }
    bool isLoading() const { return m_load.isLoading(); }
    const std::optional<QString> &error() const { return m_load.error(); }
    QString errorText() const { return m_load.errorText(); }
    bool canPost() const { return m_canPost; }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    QCoro::Task<> load();

signals:
    void titleChanged();
    void loadingChanged();
    void errorChanged();
    void canPostChanged();

protected:
    void onInit() override;
    QCoro::Task<ChatMessage> post(QString text) override;
    QCoro::Task<> poll() override;

private:
    qint64 m_conversationId = 0;
    QString m_title;
    LoadState m_load{LoadState::FirstLoadOnly};
    bool m_canPost = true;
    // Messages the user sent while the poll in flight was under way: its
    // answer may have been read before they were stored.
    QSet<qint64> m_sentDuringPoll;
};

Controller *makeConversationController(const Route &route);

} // namespace kp
