/*
 * Turns direct-message and course-chat calls into HTTP requests and builds typed models from the
 * replies. A member forms its path with coursePath() or repo::segment(), puts its arguments into a
 * JSON query or body, awaits the ApiClient and hands the data to a model's reader. Nothing is kept
 * between calls and nothing is caught here, so a failed request or an unreadable reply reaches
 * whoever awaits the task.
 */
#include "core/network/api_client.h"
#include "data/models/community.h"
#include "data/repositories/learning_repository.h"
#include "data/repositories/repositories.h"

namespace kp {

namespace {

// `rest` is appended as it is, so it must bring its own leading slash: course 7 with "/chat" gives
// "/courses/7/chat".
QString coursePath(qint64 courseId, const char *rest)
{
    return QStringLiteral("/courses/") + repo::segment(courseId) + QLatin1String(rest);
}

// Shared by the two calls that send only a text. The key is present even for an empty text, which
// goes out as "".
Json bodyOf(const QString &text)
{
    Json body = Json::object();
    body["body"] = text.toStdString();
    return body;
}

} // namespace

QCoro::Task<Paged<ConversationCard>> LearningRepository::conversations(int page) const
{
    Json query = Json::object();
    query["page"] = page;
    // Not const, so that the page can take over the JSON by move; std::move on a const value would
    // copy it.
    Json data = co_await repo::api().get(QStringLiteral("/messages"), query);
    co_return Paged<ConversationCard>::from(std::move(data), ConversationCard::fromJson);
}

QCoro::Task<ConversationThread> LearningRepository::conversation(qint64 conversationId) const
{
    const Json data = co_await repo::api().get(QStringLiteral("/messages/") + repo::segment(conversationId));
    co_return ConversationThread::fromJson(data);
}

QCoro::Task<ChatMessage> LearningRepository::sendConversationMessage(qint64 conversationId, QString body) const
{
    const Json data =
        co_await repo::api().post(QStringLiteral("/messages/") + repo::segment(conversationId), bodyOf(body));
    co_return ChatMessage::fromJson(strict::object(data));
}

// The recipient goes in the body, not in the path, because no conversation id is known yet; the
// card in the reply describes the conversation.
QCoro::Task<ConversationCard> LearningRepository::startConversation(qint64 userId, QString body) const
{
    Json request = Json::object();
    request["user_id"] = userId;
    request["body"] = body.toStdString();
    const Json data = co_await repo::api().post(QStringLiteral("/messages/start"), request);
    co_return ConversationCard::fromJson(strict::object(data));
}

QCoro::Task<QList<AppUser>> LearningRepository::messageContacts() const
{
    const Json data = co_await repo::api().get(QStringLiteral("/messages/contacts"));
    co_return strict::objectList(data, AppUser::fromJson);
}

QCoro::Task<CourseChat> LearningRepository::courseChat(qint64 courseId) const
{
    const Json data = co_await repo::api().get(coursePath(courseId, "/chat"));
    co_return CourseChat::fromJson(strict::object(data));
}

// The caller supplies the position: `afterId` goes out as "after" and is not remembered here, so a
// polling caller has to pass a new id itself each time.
QCoro::Task<QList<ChatMessage>> LearningRepository::courseChatUpdates(qint64 courseId, qint64 afterId) const
{
    Json query = Json::object();
    query["after"] = afterId;
    const Json data = co_await repo::api().get(coursePath(courseId, "/chat/messages"), query);
    // A flat array here, unlike the paged messages of a conversation.
    co_return strict::objectList(strict::object(data), "messages", ChatMessage::fromJson);
}

QCoro::Task<SentCourseChatMessage> LearningRepository::sendCourseChat(qint64 courseId, QString body) const
{
    const Json data = co_await repo::api().post(coursePath(courseId, "/chat"), bodyOf(body));
    co_return SentCourseChatMessage::fromJson(data);
}

} // namespace kp
