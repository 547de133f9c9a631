/*
 * Feeds one message list from two directions: a repeating timer that runs the subclass's poll(),
 * and a send that runs the subclass's post() and merges the stored message by id. m_pollInFlight
 * and m_sending each admit one run at a time, yet a poll and a send may overlap. A subclass starts
 * the timer itself with startPolling(); closing stops it.
 */
#include "modules/community/chat_controller.h"

#include <QSet>

namespace kp {

ChatController::ChatController(QObject *parent) : Controller(parent)
{
    m_timer.setInterval(kPollInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { launch(pollNow()); });
}

void ChatController::startPolling()
{
    m_timer.start();
}

void ChatController::onClose()
{
    m_timer.stop();
}

QCoro::Task<> ChatController::pollNow()
{
    if (m_pollInFlight || isClosed())
        co_return;
    m_pollInFlight = true;
    // A failed poll changes nothing and says nothing; the next tick asks
    // again. One a load superseded just ends; a closed screen's ends
    // touching nothing.
    auto once = [this]() -> QCoro::Task<> { co_await poll(); };
    const ErrorWording quiet = ErrorWording::quietly();
    co_await runAction(Flag{}, m_messages.generation().current(), std::move(once), quiet);
    m_pollInFlight = false;
}

bool ChatController::submit(const QString &text)
{
    if (text.trimmed().isEmpty() || m_sending)
        return false;
    launch(send(text));
    return true;
}

QCoro::Task<bool> ChatController::send(QString text)
{
    const QString body = text.trimmed();
    // Tested again because send() is public and can be reached without submit().
    if (body.isEmpty() || m_sending)
        co_return false;
    auto post_ = [this, body]() -> QCoro::Task<> {
        const ChatMessage stored = co_await post(body);
        // A poll may have brought it already.
        appendNew({stored});
    };
    const bool sent = co_await runAction(flag(m_sending, &ChatController::sendingChanged), std::move(post_));
    // Hands back the trimmed text, without the blanks typed around it.
    if (!sent)
        emit sendFailed(body);
    co_return sent;
}

bool ChatController::holds(qint64 id) const
{
    return m_messages.indexWhere([id](const ChatMessage &m) { return m.id == id; }) >= 0;
}

void ChatController::appendNew(const QList<ChatMessage> &received)
{
    QSet<qint64> seen;
    for (const ChatMessage &m : m_messages.rows())
        seen.insert(m.id);
    QList<ChatMessage> fresh;
    for (const ChatMessage &m : received) {
        if (seen.contains(m.id))
            continue;
        // Marking the id here also drops repeats inside one batch: with 1 and 2 held, receiving 2,
        // 3, 3 appends 3 once.
        seen.insert(m.id);
        fresh.append(m);
    }
    m_messages.appendPage(std::move(fresh), false);
}

} // namespace kp
