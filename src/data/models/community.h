#pragma once
// Inbox conversations and their messages, the course chat, forums with their
// topics and replies, and in-app notifications. Read leniently, except the
// notification target, which must be an object with a numeric id.
#include "data/models/misc.h"
#include "data/models/user.h"

namespace kp {

// One message of a conversation or of a course chat.
struct ChatMessage {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString body READ bodyText)
    Q_PROPERTY(QString userName READ userNameText)
    Q_PROPERTY(QString userAvatar READ userAvatarText)
    Q_PROPERTY(QDateTime createdAt READ createdAtValue)
    Q_PROPERTY(bool isMe MEMBER isMe)
public:
    qint64 id = 0;
    std::optional<QString> body;
    std::optional<QString> userName;
    std::optional<QString> userAvatar;
    std::optional<QDateTime> createdAt;
    bool isMe = false;

    static ChatMessage fromJson(const Json &obj);

    QString bodyText() const { return body.value_or(QString()); }
    QString userNameText() const { return userName.value_or(QString()); }
    QString userAvatarText() const { return userAvatar.value_or(QString()); }
    QDateTime createdAtValue() const { return createdAt.value_or(QDateTime()); }
};

// One conversation of the inbox: with one person, or a course group or
// announcement thread.
struct ConversationCard {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QVariant counterpart READ counterpartVariant)
    Q_PROPERTY(QString courseTitle READ courseTitleText)
    Q_PROPERTY(int unreadCount MEMBER unreadCount)
    Q_PROPERTY(QVariant lastMessage READ lastMessageVariant)
    Q_PROPERTY(QDateTime updatedAt READ updatedAtValue)
    Q_PROPERTY(bool isGroup READ isGroup)
public:
    qint64 id = 0;
    QString type;
    QString title;
    std::optional<AppUser> counterpart;
    std::optional<QString> courseTitle;
    int unreadCount = 0;
    std::optional<ChatMessage> lastMessage;
    std::optional<QDateTime> updatedAt;

    static ConversationCard fromJson(const Json &obj);

    // Course and announcement threads are group threads; the rest are direct.
    bool isGroup() const;

    QVariant counterpartVariant() const;
    QString courseTitleText() const { return courseTitle.value_or(QString()); }
    QVariant lastMessageVariant() const;
    QDateTime updatedAtValue() const { return updatedAt.value_or(QDateTime()); }
};

// One conversation opened in full.
struct ConversationThread {
    bool canPost = false;
    ConversationCard card;
    QList<ChatMessage> messages;

    // The data object of the reply: the card's keys at the top, "can_post",
    // and "messages" as a page object whose "data" holds the messages.
    // A non-object data or "messages", or a non-array "data", throws FormatError.
    static ConversationThread fromJson(const Json &data);
};

// The learner's chat thread with the instructor of one course.
struct CourseChat {
    Q_GADGET
    Q_PROPERTY(QVariant threadId READ threadIdVariant)
    Q_PROPERTY(QString instructorName READ instructorNameText)
public:
    std::optional<qint64> threadId;
    std::optional<QString> instructorName;
    QList<ChatMessage> messages;

    static CourseChat fromJson(const Json &obj);

    QVariant threadIdVariant() const { return threadId ? QVariant(*threadId) : QVariant(); }
    QString instructorNameText() const { return instructorName.value_or(QString()); }
};

// A message just sent to a course chat, with the thread it landed in.
struct SentCourseChatMessage {
    ChatMessage message;
    // None when the server left it out or sent something other than a whole
    // number; the chat then keeps the thread id it had.
    std::optional<qint64> threadId;

    static SentCourseChatMessage fromJson(const Json &data);
};

// One forum, addressed by its slug.
struct Forum {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString slug MEMBER slug)
    Q_PROPERTY(QString description READ descriptionText)
    Q_PROPERTY(int topicsCount MEMBER topicsCount)
public:
    QString title;
    QString slug;
    std::optional<QString> description;
    int topicsCount = 0;

    static Forum fromJson(const Json &obj);

    QString descriptionText() const { return description.value_or(QString()); }
};

// One reply in a forum topic.
struct Answer {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString reply MEMBER reply)
    Q_PROPERTY(QVariant user READ userVariant)
    Q_PROPERTY(QDateTime createdAt READ createdAtValue)
    Q_PROPERTY(bool canEdit MEMBER canEdit)
public:
    qint64 id = 0;
    QString reply;
    std::optional<AppUser> user;
    std::optional<QDateTime> createdAt;
    bool canEdit = false;

    static Answer fromReply(const Json &obj);

    QVariant userVariant() const;
    QDateTime createdAtValue() const { return createdAt.value_or(QDateTime()); }
};

// One forum topic, as listed in a forum or opened in full.
struct Topic {
    Q_GADGET
    Q_PROPERTY(bool canEdit MEMBER canEdit)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString slug MEMBER slug)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QVariant user READ userVariant)
    Q_PROPERTY(int repliesCount MEMBER repliesCount)
    Q_PROPERTY(QDateTime createdAt READ createdAtValue)
    Q_PROPERTY(QString excerpt READ excerptText)
    Q_PROPERTY(QString content READ contentText)
    Q_PROPERTY(bool isClosed READ isClosed)
public:
    bool canEdit = false;
    qint64 id = 0;
    QString title;
    QString slug;
    QString status;
    std::optional<AppUser> user;
    int repliesCount = 0;
    std::optional<QDateTime> createdAt;
    std::optional<QString> excerpt;
    std::optional<QString> content;
    QList<Answer> replies;

    static Topic fromJson(const Json &obj);

    // What copyWith replaces; an absent member keeps the current value.
    struct Changes {
        std::optional<QString> content;
        std::optional<QList<Answer>> replies;
        std::optional<int> repliesCount;
        std::optional<QString> title;
    };
    // topic.copyWith({.replies = list, .repliesCount = topic.repliesCount + 1})
    Topic copyWith(const Changes &changes) const;

    // A closed topic takes no more replies.
    bool isClosed() const { return status == QLatin1String("closed"); }

    QVariant userVariant() const;
    QDateTime createdAtValue() const { return createdAt.value_or(QDateTime()); }
    QString excerptText() const { return excerpt.value_or(QString()); }
    QString contentText() const { return content.value_or(QString()); }
};

// One in-app notification. Ids are texts, not numbers.
struct AppNotification {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QString url READ urlText)
    Q_PROPERTY(QDateTime readAt READ readAtValue WRITE setReadAt)
    Q_PROPERTY(QDateTime createdAt READ createdAtValue)
    Q_PROPERTY(bool isRead READ isRead)
    Q_PROPERTY(QString targetScreen READ targetScreenText)
    Q_PROPERTY(QVariant targetId READ targetIdVariant)
public:
    QString id;
    QString type;
    QString message;
    std::optional<QString> url;
    // None while unread; the notifications screen sets it once it marks one read.
    std::optional<QDateTime> readAt;
    std::optional<QDateTime> createdAt;
    std::optional<QString> targetScreen;
    std::optional<qint64> targetId;

    // Throws FormatError when "target" is neither an object nor null, or its
    // "id" is neither a number nor null.
    static AppNotification fromJson(const Json &obj);

    bool isRead() const { return readAt.has_value(); }

    QString urlText() const { return url.value_or(QString()); }
    QDateTime readAtValue() const { return readAt.value_or(QDateTime()); }
    // An invalid time marks it unread again.
    void setReadAt(const QDateTime &at) { readAt = at.isValid() ? std::optional<QDateTime>(at) : std::nullopt; }
    QDateTime createdAtValue() const { return createdAt.value_or(QDateTime()); }
    QString targetScreenText() const { return targetScreen.value_or(QString()); }
    QVariant targetIdVariant() const { return targetId ? QVariant(*targetId) : QVariant(); }
};

} // namespace kp
