/*
 * Routes messages by channel name to a handler and carries back at most one reply. send() puts the
 * callback into a shared State and queues deliver(), which looks up the handler and gives it the
 * reply object; answering queues the callback on the messenger's thread. The handler table has no
 * lock, so install and remove handlers on that same thread.
 */
#include "embedder/binary_messenger.h"

#include <QMetaObject>

#include <atomic>

namespace kp {

namespace {
// Copying a QByteArray only shares its buffer; building one from pointer and size allocates a new
// one.
QByteArray deepCopy(const QByteArray &data)
{
    return QByteArray(data.constData(), data.size());
}
} // namespace

struct BinaryReply::State {
    QPointer<BinaryMessenger> messenger;
    QPointer<QObject> context;
    // A null `context` alone cannot tell "none was given" from "given and since destroyed"; this
    // flag does.
    bool hasContext = false;
    BinaryReplyCallback callback;
    std::atomic_bool answered = false;

    // `reply` is this object's own: no one else refers to its buffer.
    void answer(QByteArray reply)
    {
        // Test and set are one atomic step, so when two threads answer at once only one goes on to
        // move the callback out.
        if (answered.exchange(true))
            return;
        BinaryMessenger *target = messenger.data();
        if (!target || !callback)
            return;
        // Replies may come from any thread; the callback runs on the messenger's.
        QMetaObject::invokeMethod(
            target,
            [own = std::move(reply), cb = std::move(callback), ctx = context, hasCtx = hasContext]() {
                // Checked when the queued call runs, because the context may be destroyed after
                // the answer was given.
                if (hasCtx && !ctx)
                    return;
                cb(own);
            },
            Qt::QueuedConnection);
    }

    // Runs when the last copy of the reply is dropped. After a real answer the flag is already set
    // and this does nothing.
    ~State() { answer(QByteArray()); }
};

void BinaryReply::operator()(const QByteArray &reply) const
{
    // This early look only saves a copy; answer() makes the binding decision.
    if (m_state && !m_state->answered)
        m_state->answer(deepCopy(reply));
}

void BinaryReply::operator()(QByteArray &&reply) const
{
    if (!m_state || m_state->answered)
        return;
    // Still shared (or not owned at all): the other holders keep theirs.
    m_state->answer(reply.isDetached() ? std::move(reply) : deepCopy(reply));
}

bool BinaryReply::isAnswered() const
{
    return m_state && m_state->answered;
}

BinaryMessenger::BinaryMessenger(QObject *parent) : QObject(parent)
{}

BinaryMessenger::~BinaryMessenger() = default;

quint64 BinaryMessenger::setMessageHandler(const QString &channel, BinaryMessageHandler handler)
{
    // An empty handler removes whatever is installed, whoever owns it. Tokens start at 1, so 0
    // never names a handler.
    if (!handler) {
        m_handlers.remove(channel);
        return 0;
    }
    const quint64 token = m_nextToken++;
    m_handlers.insert(channel, Entry{token, std::make_shared<BinaryMessageHandler>(std::move(handler))});
    return token;
}

void BinaryMessenger::removeMessageHandler(const QString &channel, quint64 token)
{
    auto it = m_handlers.find(channel);
    // If A installs token 1 and B replaces it with token 2, A's later removal with 1 leaves B's
    // handler in place. Token 0 removes either.
    if (it != m_handlers.end() && (token == 0 || it->token == token))
        m_handlers.erase(it);
}

bool BinaryMessenger::hasMessageHandler(const QString &channel) const
{
    return m_handlers.contains(channel);
}

void BinaryMessenger::send(const QString &channel, const QByteArray &message, BinaryReplyCallback onReply,
                           QObject *context)
{
    BinaryReply reply;
    reply.m_state = std::make_shared<BinaryReply::State>();
    reply.m_state->messenger = this;
    reply.m_state->context = context;
    reply.m_state->hasContext = context != nullptr;
    reply.m_state->callback = std::move(onReply);
    // The message is copied now, since the sender may change its buffer before the queued call
    // runs.
    QMetaObject::invokeMethod(
        this, [this, channel, copy = deepCopy(message), reply]() { deliver(channel, copy, reply); },
        Qt::QueuedConnection);
}

void BinaryMessenger::deliver(const QString &channel, const QByteArray &message, BinaryReply reply)
{
    // The lookup happens at delivery, so a handler installed after send() but before this point
    // still gets the message.
    const auto it = m_handlers.constFind(channel);
    if (it == m_handlers.constEnd()) {
        reply(QByteArray());
        return;
    }
    // Hold the handler: it may replace itself while running.
    const std::shared_ptr<BinaryMessageHandler> handler = it->handler;
    (*handler)(message, std::move(reply));
}

} // namespace kp
