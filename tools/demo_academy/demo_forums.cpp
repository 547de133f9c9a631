/*
 * Answers the forum and notification routes from JSON fixtures and holds changes in memory.
 * installDemoForums() makes one shared Demo; its route wrapper checks the sign-in, finds the Board
 * for the request's language and passes it to the handler method. A Board is loaded from its
 * fixtures on the first request in that language and changed in place afterwards, so a topic
 * posted in one language does not appear in the other. The unread counter handed back to the
 * caller reads the same boards.
 */
#include "demo_academy/demo_forums.h"
#include "demo_academy/demo_common.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <map>
#include <memory>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::language;
using demo::refused;
using demo::textOf;
using demo::trimmed;
using demo::unauthenticated;

// Counts back from the moment of the call, in UTC and to the second: at 12:00 UTC, 90 minutes ago
// gives 10:30 with a trailing Z.
std::string isoMinutesAgo(qint64 minutes)
{
    return QDateTime::currentDateTimeUtc().addSecs(-60 * minutes).toString(Qt::ISODate).toStdString();
}

std::string now()
{
    return isoMinutesAgo(0);
}

Reply notFound()
{
    return refused(404, "Not found.");
}

// The last path segment, decoded.
std::string lastSegment(const Request &request, int fromEnd = 0)
{
    // Negative section numbers count from the end: for /api/v1/forums/tax/topics, a fromEnd of 0
    // picks "topics" and 1 picks "tax".
    return request.path.section(QLatin1Char('/'), -1 - fromEnd, -1 - fromEnd).toStdString();
}

// A page that is missing, not a number, zero or negative counts as page 1.
int pageOf(const Request &request)
{
    bool ok = false;
    const int page = request.query.queryItemValue(QStringLiteral("page")).toInt(&ok);
    return ok && page > 0 ? page : 1;
}

// Needs a page and a size of at least 1, which pageOf() and load() see to. The last page is a
// division rounded up: 9 items at 8 a page give (9 + 7) / 8 = 2, and page 2 then holds just index
// 8. An empty list still reports one page, and a page past the end gives empty data, not an error.
Json pageOfList(const Json &items, int page, int size)
{
    const int total = int(items.size());
    const int last = std::max(1, (total + size - 1) / size);
    Json data = Json::array();
    for (int i = (page - 1) * size; i < std::min(total, page * size); ++i)
        data.push_back(items[size_t(i)]);
    return {{"data", data},
            {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", size}, {"total", total}}}};
}

// One language's forums and notifications, made from its fixtures on first use.
struct Board {
    // load() keeps both page sizes at 1 or more, since pageOfList() divides by them.
    int topicPageSize = 8;
    int notificationPageSize = 10;
    // This array keeps the fixture's order of forums, which the map below, sorted by slug, does
    // not.
    Json forums = Json::array();               // {slug, title, description}
    std::map<std::string, Json> topicsByForum; // slug -> topics, newest first, each whole
    Json notifications = Json::array();
    // Raised before use, so the first topic or reply posted gets 9001. Topics and replies draw on
    // the same counter.
    qint64 nextId = 9000;
};

// The route handlers take their Board as an argument and do not look it up, so the choice of
// language stays in one place, the wrapper in install().
class Demo {
public:
    // m_me must be filled before a board is loaded, because load() copies it into the topics and
    // replies written by "me".
    Demo(std::function<bool(const Request &)> signedIn, QString fixtures)
        : m_signedIn(std::move(signedIn)), m_fixtures(std::move(fixtures))
    {
        const Json user = read(QStringLiteral("user.json"));
        m_me = {
            {"id", user.value("id", 1001)}, {"name", user.value("name", "")}, {"avatar", user.value("avatar", Json())}};
    }

    // The routes hold the demo: it lives as long as the server's routes.
    static void install(const std::shared_ptr<Demo> &demo, AcademyServer &server)
    {
        // The inner lambda copies the shared pointer, though the outer one holds only a reference,
        // so the handlers stay valid after install() returns. The sign-in check comes before
        // board(), so a refused request loads no fixtures.
        const auto on = [&demo, &server](const char *method, const char *path,
                                         Reply (Demo::*handler)(Board &, const Request &)) {
            server.on(method, QString::fromLatin1(path), [demo, handler](const Request &r) {
                if (!demo->m_signedIn(r))
                    return unauthenticated();
                return (demo.get()->*handler)(demo->board(r), r);
            });
        };
        // Where the star is not the last segment of a path, its handler calls lastSegment() with
        // 1, so a change of path here may need a change there.
        on("GET", "/api/v1/forums", &Demo::forums);
        on("GET", "/api/v1/forums/*/topics", &Demo::topics);
        on("POST", "/api/v1/forums/*/topics", &Demo::createTopic);
        on("GET", "/api/v1/topics/*", &Demo::topic);
        on("PUT", "/api/v1/topics/*", &Demo::updateTopic);
        on("POST", "/api/v1/topics/*/replies", &Demo::reply);
        on("PUT", "/api/v1/replies/*", &Demo::updateReply);
        on("GET", "/api/v1/notifications", &Demo::notifications);
        on("POST", "/api/v1/notifications/read-all", &Demo::readAll);
        on("POST", "/api/v1/notifications/*/read", &Demo::markRead);
        on("DELETE", "/api/v1/notifications/*", &Demo::deleteNotification);
    }

    // A null read_at is what marks a notification as unread, so reads and deletions lower this
    // count with no separate counter to keep in step. This call may be the one that loads the
    // board.
    int unread(const Request &request)
    {
        int count = 0;
        for (const Json &n : board(request).notifications)
            if (n["read_at"].is_null())
                ++count;
        return count;
    }

private:
    Json read(const QString &name) const
    {
        return demo::readJson(QDir(m_fixtures).filePath(name));
    }

    // Inserting another language into the map does not move the boards already there, so the
    // returned reference stays valid. Changes to a fixture file after the first load are not
    // picked up.
    Board &board(const Request &request)
    {
        const std::string lang = language(request);
        auto it = m_boards.find(lang);
        if (it == m_boards.end())
            it = m_boards.emplace(lang, load(lang)).first;
        return it->second;
    }

    // Turns the fixtures' ages in minutes into times counted back from the load. Missing fields
    // get defaults, so the handlers can count on keys such as can_edit, replies and read_at.
    Board load(const std::string &lang) const
    {
        Board b;
        const QString suffix = QString::fromStdString(lang) + QStringLiteral(".json");
        const Json forums = read(QStringLiteral("forums/forums_") + suffix);
        b.topicPageSize = std::max(1, forums.value("page_size", 8));
        const Json people = forums.value("people", Json::object());
        // "me" stands for the demo user; other keys are looked up in the fixture's people, and an
        // unknown one gives null. contains() has to come first, since operator[] on a const object
        // must not be given a missing key.
        const auto person = [&](const std::string &key) -> Json {
            if (key == "me")
                return m_me;
            return people.contains(key) ? people[key] : Json();
        };
        for (const Json &f : forums.value("forums", Json::array())) {
            const std::string slug = f.value("slug", "");
            Json topics = Json::array();
            for (const Json &t : f.value("topics", Json::array())) {
                const std::string by = t.value("by", "");
                Json replies = Json::array();
                for (const Json &r : t.value("replies", Json::array())) {
                    const std::string rby = r.value("by", "");
                    replies.push_back({{"id", r.value("id", 0)},
                                       {"reply", r.value("reply", "")},
                                       {"user", person(rby)},
                                       {"created_at", isoMinutesAgo(r.value("minutes_ago", qint64(0)))},
                                       {"can_edit", rby == "me"}});
                }
                // replies_count is stored beside the replies, so code that adds a reply must
                // refresh it too, as reply() does.
                topics.push_back({{"id", t.value("id", 0)},
                                  {"title", t.value("title", "")},
                                  {"slug", t.value("slug", "")},
                                  {"status", t.value("status", "open")},
                                  {"user", person(by)},
                                  {"replies_count", replies.size()},
                                  {"created_at", isoMinutesAgo(t.value("minutes_ago", qint64(0)))},
                                  {"excerpt", t.value("excerpt", "")},
                                  {"content", t.value("content", "")},
                                  {"can_edit", by == "me"},
                                  {"replies", replies}});
            }
            b.forums.push_back(
                {{"title", f.value("title", "")}, {"slug", slug}, {"description", f.value("description", "")}});
            b.topicsByForum[slug] = std::move(topics);
        }
        const Json notes = read(QStringLiteral("notifications/notifications_") + suffix);
        b.notificationPageSize = std::max(1, notes.value("page_size", 10));
        for (const Json &n : notes.value("notifications", Json::array())) {
            const qint64 ago = n.value("minutes_ago", qint64(0));
            // A notification already read gets a read time halfway between its creation and now:
            // one made 60 minutes ago was read 30 minutes ago.
            b.notifications.push_back({{"id", n.value("id", "")},
                                       {"type", n.value("type", "")},
                                       {"message", n.value("message", "")},
                                       {"url", n.value("url", Json())},
                                       {"read_at", n.value("unread", false) ? Json() : Json(isoMinutesAgo(ago / 2))},
                                       {"created_at", isoMinutesAgo(ago)},
                                       {"target", n.value("target", Json())}});
        }
        return b;
    }

    // A topic as a forum's list shows it: no content, no replies.
    static Json listed(const Json &topic)
    {
        // Works on a copy, so the stored topic keeps its content and replies.
        Json t = topic;
        t.erase("content");
        t.erase("replies");
        return t;
    }

    // Searches every forum, since a topic's path does not name one. The pointer leads into the
    // stored topic, so writes through it last. Do not keep it beyond the request: inserting a
    // topic can move the others in the array.
    static Json *findTopic(Board &b, const std::string &slug)
    {
        for (auto &[forum, topics] : b.topicsByForum)
            for (Json &t : topics)
                if (t.value("slug", "") == slug)
                    return &t;
        return nullptr;
    }

    Reply forums(Board &b, const Request &)
    {
        // The counts go on a copy made for this request, so a topic just posted is included and
        // the board stores no count that could go stale.
        Json list = b.forums;
        for (Json &f : list)
            f["topics_count"] = b.topicsByForum[f.value("slug", "")].size();
        return Reply::ok(list);
    }

    Reply topics(Board &b, const Request &r)
    {
        const auto it = b.topicsByForum.find(lastSegment(r, 1));
        if (it == b.topicsByForum.end())
            return notFound();
        Json items = Json::array();
        for (const Json &t : it->second)
            items.push_back(listed(t));
        // A moment's wait, so the next page's spinner shows as it would.
        return Reply::ok(pageOfList(items, pageOf(r), b.topicPageSize)).after(std::chrono::milliseconds(350));
    }

    Reply createTopic(Board &b, const Request &r)
    {
        const auto it = b.topicsByForum.find(lastSegment(r, 1));
        if (it == b.topicsByForum.end())
            return notFound();
        const Json body = r.json();
        const std::string title = trimmed(textOf(body, "title"));
        const std::string content = trimmed(textOf(body, "content"));
        if (title.size() < 5)
            return refused(422, "The given data was invalid.",
                           {{"title", {"The title must be at least 5 characters."}}});
        if (content.empty())
            return refused(422, "The given data was invalid.", {{"content", {"The content field is required."}}});
        const qint64 id = ++b.nextId;
        // Cutting as a QString counts UTF-16 units, so the limit of 120 cannot split a two-byte
        // Arabic letter, as a cut in the UTF-8 string could.
        const std::string excerpt = QString::fromStdString(content).left(120).toStdString();
        // The slug comes from the id, such as "topic-9001", so two topics with the same title
        // still have different addresses.
        Json topic = {{"id", id},
                      {"title", title},
                      {"slug", "topic-" + std::to_string(id)},
                      {"status", "open"},
                      {"user", m_me},
                      {"replies_count", 0},
                      {"created_at", now()},
                      {"excerpt", excerpt},
                      {"content", "<p>" + content + "</p>"},
                      {"can_edit", true},
                      {"replies", Json::array()}};
        // Going in at the front keeps the list newest first, so the topic shows on page 1.
        it->second.insert(it->second.begin(), topic);
        return Reply::ok(topic).after(std::chrono::milliseconds(500));
    }

    Reply topic(Board &b, const Request &r)
    {
        const Json *t = findTopic(b, lastSegment(r));
        return t ? Reply::ok(*t) : notFound();
    }

    Reply updateTopic(Board &b, const Request &r)
    {
        Json *t = findTopic(b, lastSegment(r));
        if (!t)
            return notFound();
        // Ownership is checked before the body is read, so an edit of someone else's topic gets
        // 403 whatever it contains.
        if (!(*t)["can_edit"].get<bool>())
            return refused(403, "You can only edit your own topics.");
        const Json body = r.json();
        // A new title leaves the slug as it was, so the topic keeps its address.
        const std::string title = trimmed(textOf(body, "title"));
        if (title.size() < 5)
            return refused(422, "The given data was invalid.",
                           {{"title", {"The title must be at least 5 characters."}}});
        (*t)["title"] = title;
        (*t)["content"] = trimmed(textOf(body, "content"));
        (*t)["excerpt"] = QString::fromStdString(textOf(body, "content")).left(120).toStdString();
        // The saved topic as the server sends it back: no replies.
        return Reply::ok(listed(*t)).after(std::chrono::milliseconds(500));
    }

    Reply reply(Board &b, const Request &r)
    {
        Json *t = findTopic(b, lastSegment(r, 1));
        if (!t)
            return notFound();
        // The closed check comes before the text is looked at, so even an empty reply gets the
        // closed message.
        if (t->value("status", "") == "closed")
            return refused(422, "This topic is closed.", {{"reply", {"This topic is closed."}}});
        const std::string typed = trimmed(textOf(r.json(), "reply"));
        if (typed.empty())
            return refused(422, "The given data was invalid.", {{"reply", {"The reply field is required."}}});
        // New replies go at the end, unlike new topics. The count is then taken from the array
        // instead of being raised by one, so the two cannot drift apart.
        const Json answer = {
            {"id", ++b.nextId}, {"reply", typed}, {"user", m_me}, {"created_at", now()}, {"can_edit", true}};
        (*t)["replies"].push_back(answer);
        (*t)["replies_count"] = (*t)["replies"].size();
        return Reply::ok(answer).after(std::chrono::milliseconds(400));
    }

    Reply updateReply(Board &b, const Request &r)
    {
        const qint64 id = QString::fromStdString(lastSegment(r)).toLongLong();
        // The text is read early but judged last: an unknown id gives 404, someone else's reply
        // 403, and only then does empty text give 422.
        const std::string typed = trimmed(textOf(r.json(), "reply"));
        // The path carries just the reply's id, so the topics of every forum are searched.
        for (auto &[forum, topics] : b.topicsByForum)
            for (Json &t : topics)
                for (Json &answer : t["replies"]) {
                    if (answer.value("id", qint64(0)) != id)
                        continue;
                    if (!answer.value("can_edit", false))
                        return refused(403, "You can only edit your own replies.");
                    if (typed.empty())
                        return refused(422, "The given data was invalid.",
                                       {{"reply", {"The reply field is required."}}});
                    answer["reply"] = typed;
                    return Reply::ok(answer).after(std::chrono::milliseconds(400));
                }
        return notFound();
    }

    Reply notifications(Board &b, const Request &r)
    {
        return Reply::ok(pageOfList(b.notifications, pageOf(r), b.notificationPageSize))
            .after(std::chrono::milliseconds(300));
    }

    Reply markRead(Board &b, const Request &r)
    {
        const std::string id = lastSegment(r, 1);
        for (Json &n : b.notifications)
            if (n.value("id", "") == id) {
                // Marking it read again keeps the first read time and still answers ok.
                if (n["read_at"].is_null())
                    n["read_at"] = now();
                return Reply::ok(nullptr);
            }
        return notFound();
    }

    Reply readAll(Board &b, const Request &)
    {
        for (Json &n : b.notifications)
            if (n["read_at"].is_null())
                n["read_at"] = now();
        return Reply::ok(nullptr).after(std::chrono::milliseconds(300));
    }

    Reply deleteNotification(Board &b, const Request &r)
    {
        const std::string id = lastSegment(r);
        for (auto it = b.notifications.begin(); it != b.notifications.end(); ++it)
            if (it->value("id", "") == id) {
                // erase() invalidates the iterator, so the method has to return before the loop
                // advances it.
                b.notifications.erase(it);
                return Reply::ok(nullptr);
            }
        return notFound();
    }

    std::function<bool(const Request &)> m_signedIn;
    QString m_fixtures;
    Json m_me;
    // Keyed by the result of language(), and filled only by board().
    std::map<std::string, Board> m_boards;
};

} // namespace

// The routes and the returned function share one Demo, so the counter follows reads and deletions
// made through the routes, and the Demo lives until the last of them is gone.
std::function<int(const Request &)>
installDemoForums(AcademyServer &server, std::function<bool(const Request &)> signedIn, const QString &fixtures)
{
    auto demo = std::make_shared<Demo>(std::move(signedIn), fixtures);
    Demo::install(demo, server);
    return [demo](const Request &request) { return demo->unread(request); };
}

} // namespace kp::academy
