/*
 * Turns JSON objects into inbox, course chat, forum and notification records. Each factory starts
 * from a default record and fills it key by key, and larger records reuse the smaller factories: a
 * thread reads its card from its own object, and a card builds its last message with the reader
 * the chat uses. Parts that fail a strict check leave as FormatError, which nothing here catches.
 */
#include "data/models/community.h"

#include <algorithm>
#include <limits>

namespace kp {

namespace {

// An empty optional becomes an invalid QVariant, which QML sees as undefined, so a binding can
// test for a missing user.
QVariant optionalUser(const std::optional<AppUser> &user)
{
    return user ? QVariant::fromValue(*user) : QVariant();
}

// A whole number in decimal digits, as the text form of the value; "5.0" is not one.
std::optional<int> integerText(const Json &value)
{
    if (lenient::missing(value))
        return std::nullopt;
    // toInt returns 0 on failure, so ok is what tells a real 0 from text such as "abc", which
    // gives none.
    bool ok = false;
    const int number = textForm(value).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

ChatMessage ChatMessage::fromJson(const Json &obj)
{
    ChatMessage m;
    m.id = lenient::longInteger(obj, "id");
    m.body = lenient::optText(obj, "body");
    const Json &user = lenient::field(obj, "user");
    m.userName = lenient::optText(user, "name");
    m.userAvatar = lenient::optText(user, "avatar");
    m.createdAt = lenient::date(obj, "created_at");
    m.isMe = lenient::flag(obj, "is_me");
    return m;
}

ConversationCard ConversationCard::fromJson(const Json &obj)
{
    ConversationCard c;
    c.id = lenient::longInteger(obj, "id");
    c.type = lenient::text(obj, "type");
    c.title = lenient::text(obj, "title");
    c.counterpart = AppUser::maybe(lenient::field(obj, "counterpart"));
    c.courseTitle = lenient::optText(lenient::field(obj, "course"), "title");
    c.unreadCount = lenient::integer(obj, "unread_count");
    // ChatMessage::fromJson has no empty result, so the object check is what keeps a conversation
    // without a last message at none.
    const Json &last = lenient::field(obj, "last_message");
    if (last.is_object())
        c.lastMessage = ChatMessage::fromJson(last);
    c.updatedAt = lenient::date(obj, "updated_at");
    return c;
}

// The match is exact and case-sensitive: "Course" or an unknown type counts as direct.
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
    const Json &obj = strict::object(data);
    ConversationThread t;
    t.canPost = lenient::flag(obj, "can_post");
    // The card's keys sit beside can_post and messages, so the same object is read again as a
    // card.
    t.card = ConversationCard::fromJson(obj);
    // "messages" is a page object; only its "data" array counts.
    const Json &messages = strict::object(obj, "messages");
    t.messages = strict::objectList(lenient::field(messages, "data"), ChatMessage::fromJson);
    return t;
}

CourseChat CourseChat::fromJson(const Json &obj)
{
    CourseChat c;
    c.threadId = lenient::optLongInteger(obj, "thread_id");
    c.instructorName = lenient::optText(lenient::field(obj, "instructor"), "name");
    // Here messages is itself the list, not the page object that ConversationThread expects.
    c.messages = lenient::objectList(obj, "messages", ChatMessage::fromJson);
    return c;
}

SentCourseChatMessage SentCourseChatMessage::fromJson(const Json &data)
{
    const Json &obj = strict::object(data);
    SentCourseChatMessage sent;
    sent.message = ChatMessage::fromJson(strict::object(obj, "message"));
    // The message is required but the id is not: an unusable thread_id becomes none instead of
    // failing the whole reply.
    sent.threadId = integerText(lenient::field(obj, "thread_id"));
    return sent;
}

Forum Forum::fromJson(const Json &obj)
{
    Forum f;
    f.title = lenient::text(obj, "title");
    f.slug = lenient::text(obj, "slug");
    f.description = lenient::optText(obj, "description");
    f.topicsCount = lenient::integer(obj, "topics_count");
    return f;
}

Answer Answer::fromReply(const Json &obj)
{
    Answer a;
    a.id = lenient::longInteger(obj, "id");
    a.reply = lenient::text(obj, "reply");
    a.user = AppUser::maybe(lenient::field(obj, "user"));
    a.createdAt = lenient::date(obj, "created_at");
    a.canEdit = lenient::flag(obj, "can_edit");
    return a;
}

QVariant Answer::userVariant() const
{
    return optionalUser(user);
}

Topic Topic::fromJson(const Json &obj)
{
    Topic t;
    t.canEdit = lenient::flag(obj, "can_edit");
    t.id = lenient::longInteger(obj, "id");
    t.title = lenient::text(obj, "title");
    t.slug = lenient::text(obj, "slug");
    t.status = lenient::text(obj, "status");
    t.user = AppUser::maybe(lenient::field(obj, "user"));
    t.repliesCount = lenient::integer(obj, "replies_count");
    t.createdAt = lenient::date(obj, "created_at");
    t.excerpt = lenient::optText(obj, "excerpt");
    t.content = lenient::optText(obj, "content");
    // Independent of repliesCount, which comes from replies_count and is not recomputed from this
    // list.
    t.replies = lenient::objectList(obj, "replies", Answer::fromReply);
    return t;
}

// Works on a copy, so the current topic stays as it is. A present but empty value still replaces,
// so an empty list clears the replies. Count and list are not linked: adding one answer to a topic
// with 4 means passing both the longer list and 5.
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
    n.id = lenient::text(obj, "id");
    n.type = lenient::text(obj, "type");
    n.message = lenient::text(obj, "message");
    n.url = lenient::optText(obj, "url");
    n.readAt = lenient::date(obj, "read_at");
    n.createdAt = lenient::date(obj, "created_at");

    const Json &target = lenient::field(obj, "target");
    // Missing or null passes and leaves both target fields empty; a target such as "home" throws
    // with "got string" and fails the whole notification.
    if (!lenient::missing(target) && !target.is_object())
        throw FormatError(std::string("notification target must be an object, got ") + target.type_name());
    n.targetScreen = lenient::optText(target, "screen");
    const Json &targetId = lenient::field(target, "id");
    if (!lenient::missing(targetId)) {
        // A text id such as "12" throws too. The check must stay ahead of the dereference below,
        // which needs a number to be there.
        if (!targetId.is_number())
            throw FormatError(std::string("notification target id must be a number, got ") + targetId.type_name());
        n.targetId = lenient::number(targetId)->toInt64();
    }
    return n;
}

} // namespace kp
