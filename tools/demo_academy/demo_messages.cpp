/*
 * Keeps an inbox for each language in memory and answers the message and course-chat routes from
 * it. The handlers begin with inbox(), which loads the fixture on first use and then delivers the
 * answers that have come due; there is no timer, so an answer appears with the first request after
 * its time. Sending stores the user's message and queues an answer in pending, which deliverDue()
 * later moves to its conversation or course chat. Message ids come from one rising counter, and
 * polling for updates depends on that order.
 */
#include "demo_academy/demo_messages.h"
#include "demo_academy/demo_common.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::idAt;
using demo::readJson;
using demo::refused;
using demo::unauthenticated;

// How long the other side takes to answer, and the inbox's page size.
constexpr qint64 kReplyDelayMs = 4000;
constexpr int kPerPage = 8;

std::string bodyText(const Request &request)
{
    // A missing body, one that is not text and an empty one all come out as the empty string,
    // which the handlers refuse with 422. Blanks are not trimmed, so a single space passes.
    const Json body = request.json();
    return body.is_object() && body.contains("body") && body["body"].is_string() ? body["body"].get<std::string>()
                                                                                : std::string();
}

struct Message {
    qint64 id = 0;
    std::string body;
    bool mine = false;
    // Stays null for the user's own message; json() puts the user's record there.
    Json user = nullptr;
    QDateTime at;
};

struct Conversation {
    qint64 id = 0;
    std::string type;
    std::string title;
    // Null when the conversation names no known contact; post() then signs the answer with the
    // title.
    Json counterpart = nullptr;
    std::string course;
    int unread = 0;
    bool canPost = true;
    QDateTime updated;
    std::vector<Message> messages;
};

// A message someone will send at `due`.
struct Pending {
    QDateTime due;
    Message message;
    // deliverDue() chooses by this value, so a real conversation must not have the id 0.
    qint64 conversation = 0; // or 0 for a course chat
    qint64 course = 0;
};

struct CourseChatState {
    // Empty while the course has no thread; it comes from the fixture or from the first message
    // sent.
    std::optional<qint64> threadId;
    std::string instructor;
    std::vector<Message> messages;
};

// One language's inbox; made from its fixture on first use.
struct Inbox {
    Json contacts = Json::array();
    Json replies = Json::array();
    std::vector<Conversation> conversations;
    std::map<qint64, CourseChatState> chats;
    std::string defaultInstructor;
    std::vector<Pending> pending;
    // Counts the answers queued so far, in conversations and course chats alike.
    size_t nextReply = 0;
};

class DemoMessages {
public:
    explicit DemoMessages(QString folder) : m_folder(std::move(folder)) {}

    // The reference stays good when another language is loaded later, since a map does not move
    // its elements. Only the inbox asked for gets its due answers.
    Inbox &inbox(const Request &request)
    {
        const std::string language = demo::language(request);
        auto it = m_inboxes.find(language);
        if (it == m_inboxes.end())
            it = m_inboxes.emplace(language, load(language)).first;
        // Runs before the handler looks, so lists, unread counts and updates already include what
        // has come due.
        deliverDue(it->second);
        return it->second;
    }

    Reply list(const Request &request)
    {
        Inbox &in = inbox(request);
        std::vector<const Conversation *> sorted;
        for (const Conversation &c : in.conversations)
            sorted.push_back(&c);
        // Sorts pointers, so the stored conversations stay where they are. Those with equal times
        // keep their stored order.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Conversation *a, const Conversation *b) { return a->updated > b->updated; });
        const int total = int(sorted.size());
        // Rounds up: 17 conversations give (17 + 7) / 8 = 3 pages. The floor of 1 keeps the bounds
        // of clamp() in order for an empty inbox. A missing or unreadable page number reads as 0
        // and becomes 1, and 99 becomes the last page.
        const int last = std::max(1, (total + kPerPage - 1) / kPerPage);
        const int page = std::clamp(request.query.queryItemValue(QStringLiteral("page")).toInt(), 1, last);
        Json data = Json::array();
        for (int i = (page - 1) * kPerPage; i < std::min(total, page * kPerPage); ++i)
            data.push_back(card(*sorted[size_t(i)]));
        return Reply::ok({{"data", data},
                          {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", kPerPage}, {"total", total}}}});
    }

    Reply contacts(const Request &request) { return Reply::ok(inbox(request).contacts); }

    Reply thread(const Request &request)
    {
        Inbox &in = inbox(request);
        Conversation *c = find(in, idAt(request, -1));
        if (!c)
            return refused(404, "Conversation not found.");
        // Cleared before the card is made, so this reply already shows 0; an answer delivered
        // later counts up from there.
        c->unread = 0; // read now
        Json data = card(*c);
        data["can_post"] = c->canPost;
        Json messages = Json::array();
        for (const Message &m : c->messages)
            messages.push_back(json(m));
        data["messages"] = {{"data", messages}};
        return Reply::ok(data);
    }

    Reply send(const Request &request)
    {
        Inbox &in = inbox(request);
        Conversation *c = find(in, idAt(request, -1));
        if (!c)
            return refused(404, "Conversation not found.");
        if (!c->canPost)
            return refused(403, "Only the instructor can post in this thread.");
        const std::string body = bodyText(request);
        if (body.empty())
            return refused(422, "The body field is required.");
        const Message stored = post(in, *c, body);
        return Reply::ok(json(stored));
    }

    Reply start(const Request &request)
    {
        Inbox &in = inbox(request);
        const Json body = request.json();
        // 0 stands for a missing or non-integer user_id, so no contact may have it as an id.
        const qint64 userId = body.is_object() && body.contains("user_id") && body["user_id"].is_number_integer()
                                  ? body["user_id"].get<qint64>()
                                  : 0;
        const std::string text = bodyText(request);
        const Json *contact = nullptr;
        for (const Json &person : in.contacts)
            if (person.value("id", qint64(0)) == userId)
                contact = &person;
        if (!contact)
            return refused(422, "You cannot message this person.");
        if (text.empty())
            return refused(422, "The body field is required.");
        Conversation *c = nullptr;
        // Keeps to one direct conversation with a contact: starting again adds to the one there
        // is. Other types are passed over even with the same counterpart.
        for (Conversation &existing : in.conversations)
            if (existing.type == "direct" && existing.counterpart.is_object()
                && existing.counterpart.value("id", qint64(0)) == userId)
                c = &existing;
        if (!c) {
            Conversation fresh;
            // inbox() has loaded the fixture by now and raised the counter to its highest id at
            // least, so the next number is free.
            fresh.id = ++m_lastConversation;
            fresh.type = "direct";
            fresh.title = contact->value("name", std::string());
            fresh.counterpart = *contact;
            fresh.updated = QDateTime::currentDateTimeUtc();
            in.conversations.push_back(std::move(fresh));
            // Taken after the push, because a growing vector can move its elements and leave
            // earlier pointers behind.
            c = &in.conversations.back();
        }
        post(in, *c, text);
        return Reply::ok(card(*c));
    }

    Reply courseChat(const Request &request)
    {
        Inbox &in = inbox(request);
        // An unknown course is not refused: chatOf() makes it an empty chat with the default
        // instructor.
        const CourseChatState &chat = chatOf(in, courseOf(request));
        Json messages = Json::array();
        for (const Message &m : chat.messages)
            messages.push_back(json(m));
        Json data = {{"thread_id", chat.threadId ? Json(*chat.threadId) : Json(nullptr)},
                     {"instructor", {{"name", chat.instructor}}},
                     {"messages", messages}};
        return Reply::ok(data);
    }

    Reply courseChatUpdates(const Request &request)
    {
        Inbox &in = inbox(request);
        // Missing or unreadable reads as 0, which gives the whole chat. The test below is strict,
        // so a client passes the last id it holds and does not get that message twice.
        const qint64 after = request.query.queryItemValue(QStringLiteral("after")).toLongLong();
        const CourseChatState &chat = chatOf(in, courseOf(request));
        Json messages = Json::array();
        for (const Message &m : chat.messages)
            if (m.id > after)
                messages.push_back(json(m));
        return Reply::ok({{"messages", messages}});
    }

    Reply sendCourseChat(const Request &request)
    {
        Inbox &in = inbox(request);
        const qint64 course = courseOf(request);
        CourseChatState &chat = chatOf(in, course);
        const std::string body = bodyText(request);
        if (body.empty())
            return refused(422, "The body field is required.");
        // Set only once the body is accepted, so a refused message leaves the chat without a
        // thread. Course 104 gets 5104 and keeps it.
        if (!chat.threadId)
            chat.threadId = 5000 + course;
        Message m = mine(body);
        chat.messages.push_back(m);
        Pending answer;
        answer.due = QDateTime::currentDateTimeUtc().addMSecs(kReplyDelayMs);
        answer.message = theirs(replyText(in), Json{{"name", chat.instructor}, {"avatar", nullptr}});
        // conversation stays 0, which sends the answer to this course's chat.
        answer.course = course;
        in.pending.push_back(std::move(answer));
        // The thread id as text, as the academy sends it.
        return Reply::ok({{"message", json(m)}, {"thread_id", std::to_string(*chat.threadId)}});
    }

private:
    Inbox load(const std::string &language)
    {
        const Json f = readJson(QDir(m_folder).filePath(
            QStringLiteral("messages/inbox_%1.json").arg(QString::fromStdString(language))));
        Inbox in;
        in.contacts = f.value("contacts", Json::array());
        in.replies = f.value("replies", Json::array());
        std::map<qint64, Json> people;
        for (const Json &person : in.contacts)
            people[person.value("id", qint64(0))] = person;
        const auto messagesOf = [&](const Json &list) {
            std::vector<Message> out;
            for (const Json &m : list) {
                Message message;
                // Ids follow the order of the fixture, so its messages have to stand oldest first;
                // card() takes the last one as the latest.
                message.id = ++m_lastMessage;
                message.body = m.value("body", std::string());
                // Reckoned from the moment the inbox is loaded: 90 minutes ago is 5400 seconds
                // back.
                message.at = QDateTime::currentDateTimeUtc().addSecs(-60 * m.value("minutes_ago", qint64(0)));
                // Text in "from" marks the user's own message, a number refers to a contact. A
                // number that no contact has, or no "from" at all, falls back to the name given
                // with the message.
                if (m.value("from", Json()).is_string()) {
                    message.mine = true;
                } else {
                    const qint64 from = m.value("from", qint64(0));
                    const auto person = people.find(from);
                    message.user = person != people.end()
                                       ? Json{{"name", person->second.value("name", std::string())}, {"avatar", nullptr}}
                                       : Json{{"name", m.value("name", std::string())}, {"avatar", nullptr}};
                }
                out.push_back(std::move(message));
            }
            return out;
        };
        for (const Json &c : f.value("conversations", Json::array())) {
            Conversation conversation;
            conversation.id = c.value("id", qint64(0));
            // Keeps the counter at or above the ids of each inbox loaded, as start() counts on
            // from it.
            m_lastConversation = std::max(m_lastConversation, conversation.id);
            conversation.type = c.value("type", std::string("direct"));
            conversation.title = c.value("title", std::string());
            // count() comes first because [] would add an empty person for an unknown id. A
            // conversation without a counterpart has to leave the key out, since get() throws on
            // null.
            if (c.contains("counterpart") && people.count(c["counterpart"].get<qint64>()))
                conversation.counterpart = people[c["counterpart"].get<qint64>()];
            conversation.course = c.value("course", std::string());
            conversation.unread = c.value("unread_count", 0);
            conversation.canPost = c.value("can_post", true);
            conversation.updated = QDateTime::currentDateTimeUtc().addSecs(-60 * c.value("minutes_ago", qint64(0)));
            conversation.messages = messagesOf(c.value("messages", Json::array()));
            in.conversations.push_back(std::move(conversation));
        }
        const Json chats = f.value("course_chats", Json::object());
        in.defaultInstructor = chats.value("default_instructor", std::string());
        for (const char *key : {"with_thread", "without_thread"}) {
            const Json chat = chats.value(key, Json::object());
            CourseChatState state;
            // The presence of the key decides, so a chat without it starts with no thread and gets
            // one in sendCourseChat().
            if (chat.contains("thread_id"))
                state.threadId = chat["thread_id"].get<qint64>();
            state.instructor = chat.value("instructor", in.defaultInstructor);
            state.messages = messagesOf(chat.value("messages", Json::array()));
            in.chats[chat.value("course_id", qint64(0))] = std::move(state);
        }
        return in;
    }

    static qint64 courseOf(const Request &request)
    {
        // /api/v1/courses/<id>/chat[/messages]
        return request.path.section(QLatin1Char('/'), 4, 4).toLongLong();
    }

    CourseChatState &chatOf(Inbox &in, qint64 course)
    {
        auto it = in.chats.find(course);
        if (it == in.chats.end()) {
            CourseChatState fresh;
            fresh.instructor = in.defaultInstructor;
            it = in.chats.emplace(course, std::move(fresh)).first;
        }
        return it->second;
    }

    static Conversation *find(Inbox &in, qint64 id)
    {
        for (Conversation &c : in.conversations)
            if (c.id == id)
                return &c;
        return nullptr;
    }

    Message mine(const std::string &body)
    {
        Message m;
        m.id = ++m_lastMessage;
        m.body = body;
        m.mine = true;
        m.at = QDateTime::currentDateTimeUtc();
        return m;
    }

    // Leaves the id and the time unset; deliverDue() gives both when the answer arrives.
    Message theirs(const std::string &body, Json user)
    {
        Message m;
        m.body = body;
        m.user = std::move(user);
        return m;
    }

    std::string replyText(Inbox &in)
    {
        if (in.replies.empty())
            return "👍";
        // Takes the replies in turn: with three of them, 0, 1, 2 and then 0 again. The test above
        // also keeps the remainder from dividing by zero.
        return in.replies[in.nextReply++ % in.replies.size()].get<std::string>();
    }

    // Stores the user's message and lines up the other side's answer.
    Message post(Inbox &in, Conversation &c, const std::string &body)
    {
        Message m = mine(body);
        c.messages.push_back(m);
        // Brings the conversation forward in list(), which puts the latest time first.
        c.updated = m.at;
        Json who = c.counterpart.is_object() ? Json{{"name", c.counterpart.value("name", std::string())}, {"avatar", nullptr}}
                                             : Json{{"name", c.title}, {"avatar", nullptr}};
        Pending answer;
        answer.due = QDateTime::currentDateTimeUtc().addMSecs(kReplyDelayMs);
        // The text is chosen now, not on delivery, so the replies rotate in the order of the
        // user's messages.
        answer.message = theirs(replyText(in), std::move(who));
        answer.conversation = c.id;
        in.pending.push_back(std::move(answer));
        return m;
    }

    void deliverDue(Inbox &in)
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        std::vector<Pending> waiting;
        for (Pending &p : in.pending) {
            if (p.due > now) {
                // Answers not yet due keep their order and go back into the queue after the loop.
                waiting.push_back(std::move(p));
                continue;
            }
            Message m = std::move(p.message);
            // Numbered on arrival, not when queued. If the user sends 90010 and 90011 before the
            // answer comes, it becomes 90012 and a client asking for what came after 90011 gets
            // it; a number taken earlier would be skipped.
            m.id = ++m_lastMessage;
            // The time it was due, not the time of this request, so an answer stays four seconds
            // behind its question however late the client asks.
            m.at = p.due;
            if (p.conversation) {
                // An answer whose conversation cannot be found is dropped.
                if (Conversation *c = find(in, p.conversation)) {
                    c->messages.push_back(m);
                    c->updated = m.at;
                    ++c->unread;
                }
            } else {
                chatOf(in, p.course).messages.push_back(m);
            }
        }
        in.pending = std::move(waiting);
    }

    Json json(const Message &m) const
    {
        Json out = {{"id", m.id}, {"body", m.body}, {"is_me", m.mine}, {"created_at", m.at.toString(Qt::ISODate).toStdString()}};
        out["user"] = m.mine ? Json{{"id", 1001}, {"name", "Sara"}, {"avatar", nullptr}} : m.user;
        return out;
    }

    Json card(const Conversation &c) const
    {
        Json out = {{"id", c.id}, {"type", c.type}, {"title", c.title}};
        out["counterpart"] = c.counterpart;
        out["course"] = c.course.empty() ? Json(nullptr) : Json{{"title", c.course}};
        out["unread_count"] = c.unread;
        // Null for a conversation without messages, with the key still there.
        out["last_message"] = c.messages.empty() ? Json(nullptr) : json(c.messages.back());
        out["updated_at"] = c.updated.toString(Qt::ISODate).toStdString();
        return out;
    }

    QString m_folder;
    // Filled as languages are first asked for; what is sent in one does not show in another.
    std::map<std::string, Inbox> m_inboxes;
    // One counter for every inbox and both kinds of chat, so the first message loaded gets 90001.
    qint64 m_lastMessage = 90000;
    qint64 m_lastConversation = 0;
};

} // namespace

void installDemoMessages(AcademyServer &server, std::function<bool(const Request &)> signedIn, const QString &fixtures)
{
    auto demo = std::make_shared<DemoMessages>(fixtures);
    // Wraps a handler so that the sign-in test comes first: a refused request neither loads an
    // inbox nor delivers answers. Each route holds a copy of the shared pointer, which keeps the
    // DemoMessages object alive.
    const auto route = [demo, signedIn](Reply (DemoMessages::*handler)(const Request &)) {
        return [demo, signedIn, handler](const Request &r) {
            return signedIn(r) ? ((*demo).*handler)(r) : unauthenticated();
        };
    };
    // Later routes win: the named paths after the one with an id.
    server.on("GET", QStringLiteral("/api/v1/messages"), route(&DemoMessages::list));
    server.on("GET", QStringLiteral("/api/v1/messages/*"), route(&DemoMessages::thread));
    server.on("POST", QStringLiteral("/api/v1/messages/*"), route(&DemoMessages::send));
    // The pattern with an id matches this path too; were this route set before it, thread() would
    // take "contacts" for an id.
    server.on("GET", QStringLiteral("/api/v1/messages/contacts"), route(&DemoMessages::contacts));
    server.on("POST", QStringLiteral("/api/v1/messages/start"), route(&DemoMessages::start));
    server.on("GET", QStringLiteral("/api/v1/courses/*/chat"), route(&DemoMessages::courseChat));
    server.on("GET", QStringLiteral("/api/v1/courses/*/chat/messages"), route(&DemoMessages::courseChatUpdates));
    server.on("POST", QStringLiteral("/api/v1/courses/*/chat"), route(&DemoMessages::sendCourseChat));
}

} // namespace kp::academy
