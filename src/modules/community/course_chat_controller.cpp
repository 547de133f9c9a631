#include "modules/community/course_chat_controller.h"

#include "framework/qml_types.h"
#include "framework/route_args.h"

namespace kp {

Controller *makeCourseChatController(const Route &) { return new CourseChatController; }

void CourseChatController::onInit()
{
    m_courseId = routeargs::id(arguments());
    launch(load());
    startPolling();
}

QCoro::Task<> CourseChatController::load()
{
    const Generation::Ticket ticket = m_messages.nextLoad();
    const Flag loading = m_loading ? flag(m_loading, &CourseChatController::loadingChanged) : Flag{};
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        CourseChat chat = co_await kp::guard(this, ticket, m_repository.courseChat(m_courseId));
        m_threadId = chat.threadId;
        if (m_instructorName != chat.instructorName) {
            m_instructorName = chat.instructorName;
            emit instructorNameChanged();
        }
        m_messages.reset(std::move(chat.messages));
    };
    co_await runLoad(loading, errorField(m_error, &CourseChatController::errorChanged), std::move(fetch));
}

QCoro::Task<> CourseChatController::poll()
{
    if (!m_threadId || m_messages.isEmpty() || m_loading)
        co_return;
    const Generation::Ticket ticket = m_messages.generation().current();
    const qint64 after = m_messages.rows().last().id;
    const QList<ChatMessage> received =
        co_await kp::guard(this, ticket, m_repository.courseChatUpdates(m_courseId, after));
    // A send that landed meanwhile may be among them: each id once.
    appendNew(received);
}

QCoro::Task<ChatMessage> CourseChatController::post(QString text)
{
    SentCourseChatMessage sent = co_await kp::guard(this, m_repository.sendCourseChat(m_courseId, std::move(text)));
    if (sent.threadId)
        m_threadId = sent.threadId;
    co_return sent.message;
}

} // namespace kp
