/*
 * Maps forum, notification, achievement and affiliate actions onto request paths and reads the
 * answers. Slugs and ids from the caller enter a path through segment(), while titles, texts and
 * page numbers travel as JSON. Forum calls and the notification list come back as models, whereas
 * the leaderboard and affiliate calls hand out the data object after strict::object, and the calls
 * that change notifications return the reply untouched.
 */
#include "data/repositories/social_repository.h"

#include "core/network/api_client.h"
#include "data/repositories/repositories.h"

namespace kp {

using repo::api;
using repo::segment;

QCoro::Task<QList<Forum>> SocialRepository::forums()
{
    const Json data = co_await api().get(QStringLiteral("/forums"));
    co_return strict::objectList(data, Forum::fromJson);
}

// The slug is encoded before it is joined to the path: "c++" requests "/forums/c%2B%2B/topics".
// The page number goes out as given, with no range check here.
QCoro::Task<Paged<Topic>> SocialRepository::topics(QString forumSlug, int page)
{
    Json query = Json::object();
    query["page"] = page;
    Json data = co_await api().get(QStringLiteral("/forums/") + segment(forumSlug) + QStringLiteral("/topics"), query);
    co_return Paged<Topic>::from(std::move(data), Topic::fromJson);
}

QCoro::Task<Topic> SocialRepository::topic(QString topicSlug)
{
    const Json data = co_await api().get(QStringLiteral("/topics/") + segment(topicSlug));
    co_return Topic::fromJson(strict::object(data));
}

// The result is read from the server's reply, not assembled from the arguments, so use the
// returned topic for any later call that needs its slug.
QCoro::Task<Topic> SocialRepository::createTopic(QString forumSlug, QString title, QString content)
{
    Json body = Json::object();
    body["title"] = title.toStdString();
    body["content"] = content.toStdString();
    const Json data =
        co_await api().post(QStringLiteral("/forums/") + segment(forumSlug) + QStringLiteral("/topics"), body);
    co_return Topic::fromJson(strict::object(data));
}

// Both fields are sent on every call. A caller changing only the title must pass the current
// content too, since an empty string goes out as "" and is not left out.
QCoro::Task<Topic> SocialRepository::updateTopic(QString topicSlug, QString title, QString content)
{
    Json body = Json::object();
    body["title"] = title.toStdString();
    body["content"] = content.toStdString();
    const Json data = co_await api().put(QStringLiteral("/topics/") + segment(topicSlug), body);
    co_return Topic::fromJson(strict::object(data));
}

// A new reply is addressed by its topic's slug, a later edit by the reply's own numeric id. Both
// read the answer with Answer::fromReply, so a change to that reader affects the two together.
QCoro::Task<Answer> SocialRepository::reply(QString topicSlug, QString text)
{
    Json body = Json::object();
    body["reply"] = text.toStdString();
    const Json data =
        co_await api().post(QStringLiteral("/topics/") + segment(topicSlug) + QStringLiteral("/replies"), body);
    co_return Answer::fromReply(strict::object(data));
}

QCoro::Task<Answer> SocialRepository::updateReply(qint64 replyId, QString text)
{
    Json body = Json::object();
    body["reply"] = text.toStdString();
    const Json data = co_await api().put(QStringLiteral("/replies/") + segment(replyId), body);
    co_return Answer::fromReply(strict::object(data));
}

QCoro::Task<Paged<AppNotification>> SocialRepository::notifications(int page)
{
    Json query = Json::object();
    query["page"] = page;
    Json data = co_await api().get(QStringLiteral("/notifications"), query);
    co_return Paged<AppNotification>::from(std::move(data), AppNotification::fromJson);
}

// The id is a text, so the encoding overload of segment() is chosen, not the decimal one. The
// reply skips the strict::object step, so its shape is not checked here.
QCoro::Task<Json> SocialRepository::markRead(QString notificationId)
{
    co_return co_await api().post(QStringLiteral("/notifications/") + segment(notificationId)
                                  + QStringLiteral("/read"));
}

// Takes no ids: one request stands in for a markRead() call per notification.
QCoro::Task<Json> SocialRepository::readAll()
{
    co_return co_await api().post(QStringLiteral("/notifications/read-all"));
}

QCoro::Task<Json> SocialRepository::deleteNotification(QString notificationId)
{
    co_return co_await api().del(QStringLiteral("/notifications/") + segment(notificationId));
}

QCoro::Task<Achievements> SocialRepository::achievements()
{
    const Json data = co_await api().get(QStringLiteral("/achievements"));
    co_return Achievements::fromJson(data);
}

// Only the outer object is checked here; reading the rows inside it, and coping with bad ones, is
// left to the caller.
QCoro::Task<Json> SocialRepository::leaderboard()
{
    const Json data = co_await api().get(QStringLiteral("/leaderboard"));
    co_return strict::object(data);
}

QCoro::Task<Json> SocialRepository::affiliate()
{
    const Json data = co_await api().get(QStringLiteral("/affiliate"));
    co_return strict::object(data);
}

// Posts without a body and reads the reply just as affiliate() does, so a caller can pass either
// result to the same code.
QCoro::Task<Json> SocialRepository::joinAffiliate()
{
    const Json data = co_await api().post(QStringLiteral("/affiliate/join"));
    co_return strict::object(data);
}

} // namespace kp
