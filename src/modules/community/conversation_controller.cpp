/*
 * Shows one thread by replacing the whole message list, on load and on a poll that finds a
 * difference, while the base class appends what is sent. Loads and polls carry a ticket from the
 * list's generation, so a reply overtaken by a newer load is not applied. post() records ids in
 * m_sentDuringPoll for poll() to keep.
 */
#include "modules/community/conversation_controller.h"

#include "framework/qml_types.h"
#include "framework/route_args.h"

namespace kp {

Controller *makeConversationController(const Route &)
{
    return new ConversationController;
}

ConversationController::ConversationController(QObject *parent) : ChatController(parent)
{
    m_load.forward(this, &ConversationController::loadingChanged, &ConversationController::errorChanged);
}

void ConversationController::onInit()
{
    // A card gives the title before the first reply; a bare id leaves it empty until load() brings
    // one.
    if (const auto card = routeargs::record<ConversationCard>(arguments())) {
        m_conversationId = card->id;
        setIfChanged(m_title, card->title, &ConversationController::titleChanged);
    } else {
        m_conversationId = routeargs::id(arguments());
    }
    launch(load());
    startPolling();
}

QCoro::Task<> ConversationController::load()
{
    const Generation::Ticket ticket = m_messages.nextLoad();
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        ConversationThread thread = co_await kp::guard(this, ticket, m_repository.conversation(m_conversationId));
        if (!thread.card.title.isEmpty())
            setIfChanged(m_title, thread.card.title, &ConversationController::titleChanged);
        setIfChanged(m_canPost, thread.canPost, &ConversationController::canPostChanged);
        m_messages.reset(std::move(thread.messages));
    };
    co_await runLoad(m_load, ticket, std::move(fetch));
}

QCoro::Task<> ConversationController::poll()
{
    if (m_load.isLoading())
        co_return;
    // A load that starts meanwhile has the newer word.
    const Generation::Ticket ticket = m_messages.generation().current();
    // Drops ids left by a poll that ended early at the guard.
    m_sentDuringPoll.clear();
    ConversationThread thread = co_await kp::guard(this, ticket, m_repository.conversation(m_conversationId));
    // What was sent while this poll was under way stays, after the thread.
    QList<ChatMessage> received = std::move(thread.messages);
    QSet<qint64> ids;
    for (const ChatMessage &m : received)
        ids.insert(m.id);
    // With 1 and 2 held, a send that stores 3 and a reply of 1, 2, received becomes 1, 2, 3, which
    // matches the held list, so nothing is replaced.
    for (const ChatMessage &m : m_messages.rows())
        if (m_sentDuringPoll.contains(m.id) && !ids.contains(m.id))
            received.append(m);
    m_sentDuringPoll.clear();
    const QList<ChatMessage> &held = m_messages.rows();
    const bool changed = received.size() != held.size()
                         || (!received.isEmpty() && !held.isEmpty() && received.last().id != held.last().id);
    if (!changed)
        co_return;
    setIfChanged(m_canPost, thread.canPost, &ConversationController::canPostChanged);
    m_messages.reset(std::move(received));
}

QCoro::Task<ChatMessage> ConversationController::post(QString text)
{
    ChatMessage stored =
        co_await kp::guard(this, m_repository.sendConversationMessage(m_conversationId, std::move(text)));
    // Noted before send() appends the message, so a row that poll() finds already has its id here.
    if (isPollInFlight())
        m_sentDuringPoll.insert(stored.id);
    co_return stored;
}

} // namespace kp
