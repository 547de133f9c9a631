#include "modules/community/course_chat_controller.h"

#include "framework/qml_types.h"
#include "framework/route_args.h"

#include <QSet>

namespace kp {

Controller *makeCourseChatController(const Route &)
{
    return new CourseChatController;
}

CourseChatController::CourseChatController(QObject *parent) : ChatController(parent)
{
    m_load.forward(this, &CourseChatController::loadingChanged, &CourseChatController::errorChanged);
}

void CourseChatController::onInit()
{
    m_courseId = routeargs::id(arguments());
    launch(load());
    startPolling();
}

QCoro::Task<> CourseChatController::load()
{
    const Generation::Ticket ticket = m_messages.nextLoad();
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        CourseChat chat = co_await kp::guard(this, ticket, m_repository.courseChat(m_courseId));
        m_threadId = chat.threadId;
        if (m_instructorName != chat.instructorName) {
            m_instructorName = chat.instructorName;
            emit instructorNameChanged();
        }
        m_messages.reset(std::move(chat.messages));
        m_listed = m_messages.count();
    };
    co_await runLoad(m_load, ticket, std::move(fetch));
}

QCoro::Task<> CourseChatController::poll()
{
    if (!m_threadId || m_messages.isEmpty() || m_load.isLoading())
        co_return;
    const Generation::Ticket ticket = m_messages.generation().current();
    // Nothing listed yet (an empty thread, then the first send): what the
    // learner sent is all there is to ask after.
    if (m_listed == 0)
        m_listed = m_messages.count();
    const qint64 after = m_messages.at(m_listed - 1).id;
    const QList<ChatMessage> received =
        co_await kp::guard(this, ticket, m_repository.courseChatUpdates(m_courseId, after));
    mergeListed(received);
}

void CourseChatController::mergeListed(const QList<ChatMessage> &received)
{
    QSet<qint64> listed;
    for (qsizetype i = 0; i < m_listed; ++i)
        listed.insert(m_messages.at(i).id);
    // The server's order; a send that landed meanwhile may be among them.
    QList<ChatMessage> tail;
    QSet<qint64> inTail;
    for (const ChatMessage &m : received) {
        if (listed.contains(m.id) || inTail.contains(m.id))
            continue;
        inTail.insert(m.id);
        tail.append(m);
    }
    const qsizetype newlyListed = tail.size();
    // Then the sends it has not listed yet, as they were.
    QList<qint64> heldTail;
    for (qsizetype i = m_listed; i < m_messages.count(); ++i) {
        const ChatMessage &m = m_messages.at(i);
        heldTail.append(m.id);
        if (!inTail.contains(m.id))
            tail.append(m);
    }
    m_listed += newlyListed;
    QList<qint64> tailIds;
    for (const ChatMessage &m : tail)
        tailIds.append(m.id);
    if (tailIds == heldTail)
        return;
    // Appended when nothing unlisted is held; else the unlisted go and come
    // back after what the server listed.
    for (qsizetype i = m_messages.count() - 1; i >= m_listed - newlyListed; --i)
        m_messages.remove(i);
    m_messages.appendPage(std::move(tail), false);
}

QCoro::Task<ChatMessage> CourseChatController::post(QString text)
{
    SentCourseChatMessage sent = co_await kp::guard(this, m_repository.sendCourseChat(m_courseId, std::move(text)));
    if (sent.threadId)
        m_threadId = sent.threadId;
    co_return sent.message;
}

} // namespace kp
