#pragma once
// What the conversation and the course chat share: the messages (newest
// last), the sending flag, the composer's send and the poll timer.
//
// The timer belongs to the controller and stops when the route closes. A
// tick starts a poll only when none is in flight, so two answers never race
// for the same list; messages are merged by id, so a poll and a send that
// overlap add each message once.
#include "core/models/record_list_model.h"
#include "data/models/community.h"
#include "data/repositories/learning_repository.h"
#include "framework/controller.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QTimer>

#include <chrono>

namespace kp {

class ChatController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the chat screens' controllers")
    // ChatMessage records, the newest last.
    Q_PROPERTY(kp::RecordListModelBase *messages READ messagesModel CONSTANT)
    Q_PROPERTY(bool sending READ isSending NOTIFY sendingChanged)
public:
    static constexpr std::chrono::milliseconds kPollInterval{8000};

    explicit ChatController(QObject *parent = nullptr);

    const QList<ChatMessage> &messages() const { return m_messages.rows(); }
    RecordListModelBase *messagesModel() { return &m_messages; }
    bool isSending() const { return m_sending; }

    bool isPolling() const { return m_timer.isActive(); }
    // Tests poll faster; the running timer restarts with the new interval.
    void setPollInterval(std::chrono::milliseconds interval) { m_timer.setInterval(interval); }

    // The composer's send: the trimmed text goes out unless it is empty or a
    // send runs; answers whether it went (the composer then clears its
    // field). A failed send hands the text back through sendFailed.
    Q_INVOKABLE bool submit(const QString &text);
    // Answers whether the message was stored.
    QCoro::Task<bool> send(QString text);
    // One poll now, unless one is in flight (what each tick runs).
    QCoro::Task<> pollNow();

signals:
    void sendingChanged();
    // The text of a send the server did not take, for the composer to put back.
    void sendFailed(const QString &text);

protected:
    void startPolling();
    void onClose() override;

    // The server call of a send: the stored message. May adopt what else the
    // answer carries (a thread id).
    virtual QCoro::Task<ChatMessage> post(QString text) = 0;
    // One poll's request and what it does with the answer.
    virtual QCoro::Task<> poll() = 0;

    // Appends the messages not held yet, by id, in their order.
    void appendNew(const QList<ChatMessage> &received);
    bool holds(qint64 id) const;
    bool isPollInFlight() const { return m_pollInFlight; }

    LearningRepository m_repository;
    RecordListModel<ChatMessage> m_messages{this};

private:
    QTimer m_timer;
    bool m_sending = false;
    bool m_pollInFlight = false;
};

} // namespace kp
