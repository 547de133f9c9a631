#include "data/models/community.h"

#include <algorithm>
#include <limits>

namespace kp {

namespace {

QVariant optionalUser(const std::optional<AppUser> &user)
{
    return user ? QVariant::fromValue(*user) : QVariant();
}

// A whole number in decimal digits, as the text form of the value; "5.0" is not one.
std::optional<int> integerText(const Json &value)
{
    if (rd::missing(value))
        return std::nullopt;
    bool ok = false;
    const int number = textForm(value).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

ChatMessage ChatMessage::fromJson(const Json &obj)
{
    ChatMessage m;
    m.id = rd::i(obj, "id");
    m.body = rd::optS(obj, "body");
    const Json &user = rd::get(obj, "user");
    m.userName = rd::optS(user, "name");
    m.userAvatar = rd::optS(user, "avatar");
    m.createdAt = rd::dt(obj, "created_at");
    m.isMe = rd::isTrue(obj, "is_me");
    return m;
}

ConversationCard ConversationCard::fromJson(const Json &obj)
{
    ConversationCard c;
    c.id = rd::i(obj, "id");
    c.type = rd::s(obj, "type");
    c.title = rd::s(obj, "title");
    c.counterpart = AppUser::maybe(rd::get(obj, "counterpart"));
    c.courseTitle = rd::optS(rd::get(obj, "course"), "title");
    c.unreadCount = rd::i(obj, "unread_count");
    const Json &last = rd::get(obj, "last_message");
    if (last.is_object())
        c.lastMessage = ChatMessage::fromJson(last);
    c.updatedAt = rd::dt(obj, "updated_at");
    return c;
}

bool ConversationCard::isGroup() const
{
    return type == QLatin1String("course") || type == QLatin1String("announcement");
}

QVariant ConversationCard::counterpartVariant() const
{
    return optionalUser(counterpart);
}

QVariant ConversationCard::lastMessageVariant() const
{
    return lastMessage ? QVariant::fromValue(*lastMessage) : QVariant();
}

ConversationThread ConversationThread::fromJson(const Json &data)
{
    const Json &obj = repo::m(data);
    ConversationThread t;
    t.canPost = rd::isTrue(obj, "can_post");
    t.card = ConversationCard::fromJson(obj);
    // "messages" is a page object; only its "data" array counts.
    const Json &messages = repo::m(obj, "messages");
    t.messages = rd::lmap(rd::get(messages, "data"), ChatMessage::fromJson);
    return t;
}

CourseChat CourseChat::fromJson(const Json &obj)
{
    CourseChat c;
    c.threadId = rd::optI(obj, "thread_id");
    c.instructorName = rd::optS(rd::get(obj, "instructor"), "name");
    c.messages = rd::lmap(obj, "messages", ChatMessage::fromJson);
    return c;
}

SentCourseChatMessage SentCourseChatMessage::fromJson(const Json &data)
{
    const Json &obj = repo::m(data);
    SentCourseChatMessage sent;
    sent.message = ChatMessage::fromJson(repo::m(obj, "message"));
    sent.threadId = integerText(rd::get(obj, "thread_id"));
    return sent;
}

Forum Forum::fromJson(const Json &obj)
{
    Forum f;
    f.title = rd::s(obj, "title");
    f.slug = rd::s(obj, "slug");
    f.description = rd::optS(obj, "description");
    f.topicsCount = rd::i(obj, "topics_count");
    return f;
}

Answer Answer::fromReply(const Json &obj)
{
    Answer a;
    a.id = rd::i(obj, "id");
    a.reply = rd::s(obj, "reply");
    a.user = AppUser::maybe(rd::get(obj, "user"));
    a.createdAt = rd::dt(obj, "created_at");
    a.canEdit = rd::isTrue(obj, "can_edit");
    return a;
}

QVariant Answer::userVariant() const
{
    return optionalUser(user);
}

Topic Topic::fromJson(const Json &obj)
{
    Topic t;
    t.canEdit = rd::isTrue(obj, "can_edit");
    t.id = rd::i(obj, "id");
    t.title = rd::s(obj, "title");
    t.slug = rd::s(obj, "slug");
    t.status = rd::s(obj, "status");
    t.user = AppUser::maybe(rd::get(obj, "user"));
    t.repliesCount = rd::i(obj, "replies_count");
    t.createdAt = rd::dt(obj, "created_at");
    t.excerpt = rd::optS(obj, "excerpt");
    t.content = rd::optS(obj, "content");
    t.replies = rd::lmap(obj, "replies", Answer::fromReply);
    return t;
}

Topic Topic::copyWith(const Changes &changes) const
{
    Topic t = *this;
    if (changes.content)
        t.content = *changes.content;
    if (changes.replies)
        t.replies = *changes.replies;
    if (changes.repliesCount)
        t.repliesCount = *changes.repliesCount;
    if (changes.title)
        t.title = *changes.title;
    return t;
}

QVariant Topic::userVariant() const
{
    return optionalUser(user);
}

AppNotification AppNotification::fromJson(const Json &obj)
{
    AppNotification n;
    n.id = rd::s(obj, "id");
    n.type = rd::s(obj, "type");
    n.message = rd::s(obj, "message");
    n.url = rd::optS(obj, "url");
    n.readAt = rd::dt(obj, "read_at");
    n.createdAt = rd::dt(obj, "created_at");

    const Json &target = rd::get(obj, "target");
    if (!rd::missing(target) && !target.is_object())
        throw FormatError(std::string("notification target must be an object, got ") + target.type_name());
    n.targetScreen = rd::optS(target, "screen");
    const Json &targetId = rd::get(target, "id");
    if (!rd::missing(targetId)) {
        if (!targetId.is_number())
            throw FormatError(std::string("notification target id must be a number, got ") + targetId.type_name());
        const qint64 id = rd::n(targetId)->toInt64();
        n.targetId = int(std::clamp<qint64>(id, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    return n;
}

} // namespace kp
