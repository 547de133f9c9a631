#pragma once
// Carries encoded messages between the app and the platform side, by channel
// name. Delivery and replies always go through the event loop, so a sender
// never sees its reply before send() returns, and every message is copied
// unless its sender gave it up: neither side keeps a reference into the
// other's buffer.
#include "embedder/export.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace kp {

// Answers one message. Only the first call counts; a reply object dropped
// without an answer sends the empty (not-implemented) reply, so a caller
// never waits for ever.
class KP_EMBEDDER_EXPORT BinaryReply {
public:
    BinaryReply() = default;
    void operator()(const QByteArray &reply) const;
    // A reply the caller gives up (no other reference to it left) is handed
    // over as it is: a large one is not copied.
    void operator()(QByteArray &&reply) const;
    bool isAnswered() const;
    explicit operator bool() const { return bool(m_state); }

private:
    friend class BinaryMessenger;
    struct State;
    std::shared_ptr<State> m_state;
};

using BinaryMessageHandler = std::function<void(const QByteArray &message, BinaryReply reply)>;
using BinaryReplyCallback = std::function<void(const QByteArray &reply)>;

class KP_EMBEDDER_EXPORT BinaryMessenger : public QObject {
    Q_OBJECT
public:
    explicit BinaryMessenger(QObject *parent = nullptr);
    ~BinaryMessenger() override;

    // Installs the handler of a channel, replacing any earlier one. Returns a
    // token that removeMessageHandler() takes, so an owner can remove only
    // the handler it installed itself.
    quint64 setMessageHandler(const QString &channel, BinaryMessageHandler handler);
    void removeMessageHandler(const QString &channel, quint64 token = 0);
    bool hasMessageHandler(const QString &channel) const;

    // Sends a copy of the message. The callback gets the reply (empty when
    // no handler is installed) unless `context` is given and gone by then.
    void send(const QString &channel, const QByteArray &message, BinaryReplyCallback onReply = {},
              QObject *context = nullptr);

private:
    void deliver(const QString &channel, const QByteArray &message, BinaryReply reply);

    struct Entry {
        quint64 token = 0;
        std::shared_ptr<BinaryMessageHandler> handler;
    };
    QHash<QString, Entry> m_handlers;
    quint64 m_nextToken = 1;
};

} // namespace kp
