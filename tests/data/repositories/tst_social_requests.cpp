// Each repository call of messages, forums, notifications, achievements,
// student progress and the getting-started checklist against the fake
// academy: the one request it makes (method, path as sent, query in order,
// body bytes in key order, or no body at all) and what it read from the reply.
#include "data/repositories/getting_started_repository.h"
#include "data/repositories/instructor_repository.h"
#include "data/repositories/learning_repository.h"
#include "data/repositories/social_repository.h"
#include "support/request_shape.h"

#include <QtTest>

#include <functional>

using kp::Json;
using kp::academy::Reply;
using reqshape::Case;

namespace {

// The auto parameter makes this a template, so it serves topics, conversations, messages and
// progress rows alike. It needs items whose id is a number; notifications have text ids and are
// joined by hand in their row.
QString ids(const auto &list)
{
    QStringList out;
    for (const auto &item : list)
        out << QString::number(item.id);
    return out.join(QLatin1Char(','));
}

// Shows a page as current/last/total. A reply without pagination reads as "1/1/0": page 1 of 1
// with nothing in it.
QString pageText(const kp::Pagination &p)
{
    return QStringLiteral("%1/%2/%3").arg(p.currentPage).arg(p.lastPage).arg(p.total);
}

// Gives the compact JSON text with numbers as they were parsed, so 7.0 in the leaderboard row
// stays 7.0.
QString dump(const Json &j)
{
    return QString::fromStdString(j.dump());
}

// Rows hold name, call, method, path, query, body, reply and expected text. Replies are written as
// JSON text here, so "null" stands for a JSON null and not for a word. The function hands out a
// reference to one shared table.
const QList<Case> &cases()
{
    using kp::GettingStartedRepository;
    using kp::InstructorRepository;
    using kp::LearningRepository;
    using kp::SocialRepository;
    // Being static, the table is built at the first call and then kept for the whole run. The
    // lambdas capture nothing and create their repository inside the call, so no row depends on
    // state left by another.
    static const QList<Case> all{
        // ---- forums ----
        {"forums",
         []() -> QCoro::Task<QString> {
             const auto forums = co_await SocialRepository().forums();
             // first() must not be called on an empty list, so that case is handled before. Two
             // forums with "general" in front give "general|2". The second forum has no title and
             // is still accepted.
             co_return forums.isEmpty() ? QString()
                                        : forums.first().slug + QLatin1Char('|') + QString::number(forums.size());
         },
         "GET", "/forums", "", std::nullopt, R"([{"title":"General","slug":"general"},{"slug":"tax"}])", "general|2"},
        {"forums null data",
         []() -> QCoro::Task<QString> { co_return QString::number((co_await SocialRepository().forums()).size()); },
         "GET", "/forums", "", std::nullopt, "null", "0"},
        {"topics",
         []() -> QCoro::Task<QString> {
             // The slug goes into the path and the page number into the query. Ids 4 and 3 keep
             // the order of the reply, which gives "4,3|2/3/21".
             const auto page = co_await SocialRepository().topics(QStringLiteral("general"), 2);
             co_return ids(page.items) + QLatin1Char('|') + pageText(page.pagination);
         },
         "GET", "/forums/general/topics", "page=2", std::nullopt,
         R"({"data":[{"id":4},{"id":3}],"pagination":{"current_page":2,"last_page":3,"total":21}})", "4,3|2/3/21"},
        {"topics first page by default",
         []() -> QCoro::Task<QString> {
             // Two defaults are pinned at once: the missing argument sends page=1, and the missing
             // pagination reads as 1/1/0.
             co_return pageText((co_await SocialRepository().topics(QStringLiteral("general"))).pagination);
         },
         "GET", "/forums/general/topics", "page=1", std::nullopt, R"({"data":[]})", "1/1/0"},
        {"forum slug is one segment",
         []() -> QCoro::Task<QString> {
             // The slug contains characters that mean something in a URL. Encoded, "/" becomes
             // %2F, "?" %3F, the space %20 and "#" %23, so the request keeps its three path
             // segments and no stray query or fragment arises.
             co_return QString::number((co_await SocialRepository().topics(QStringLiteral("a/b?c d#e"))).items.size());
         },
         "GET", "/forums/a%2Fb%3Fc%20d%23e/topics", "page=1", std::nullopt, R"({"data":[]})", "0"},
        {"topic",
         []() -> QCoro::Task<QString> {
             // The topic carries its replies in the same answer, so one request is enough for the
             // whole page. One reply gives "VAT|1".
             const auto t = co_await SocialRepository().topic(QStringLiteral("intro-to-vat"));
             co_return t.title + QLatin1Char('|') + QString::number(t.replies.size());
         },
         "GET", "/topics/intro-to-vat", "", std::nullopt, R"({"id":1,"title":"VAT","replies":[{"id":1,"reply":"a"}]})",
         "VAT|1"},
        {"topic slug cannot climb the path",
         []() -> QCoro::Task<QString> { co_return (co_await SocialRepository().topic(QStringLiteral(".."))).title; },
         "GET", "/topics/%252E%252E", "", std::nullopt, R"({"title":"x"})", "x"},
        {"topic slug with a slash",
         []() -> QCoro::Task<QString> {
             // Here the slash is encoded and the dots stay, because "..%2Fadmin" is one segment
             // and not a step upwards. The row before it has a slug of dots alone, which would be
             // such a step, so there the dots are encoded and the percent signs encoded again:
             // %252E%252E.
             co_return (co_await SocialRepository().topic(QStringLiteral("../admin"))).title;
         },
         "GET", "/topics/..%2Fadmin", "", std::nullopt, R"({"title":"x"})", "x"},
        {"arabic topic slug",
         []() -> QCoro::Task<QString> { co_return (co_await SocialRepository().topic(QStringLiteral("مقدمة"))).title; },
         "GET", "/topics/%D9%85%D9%82%D8%AF%D9%85%D8%A9", "", std::nullopt, R"({"title":"x"})", "x"},
        {"create topic",
         []() -> QCoro::Task<QString> {
             // The spaces around the title and the markup in the content must reach the server
             // untouched; the expected body has " Hello " with both spaces. The slug is then read
             // from the reply.
             const auto t = co_await SocialRepository().createTopic(
                 QStringLiteral("general"), QStringLiteral(" Hello "), QStringLiteral("<p>Hi</p>"));
             co_return t.slug;
         },
         "POST", "/forums/general/topics", "", QByteArray(R"({"title":" Hello ","content":"<p>Hi</p>"})"),
         R"({"id":8,"slug":"hello"})", "hello"},
        {"update topic",
         []() -> QCoro::Task<QString> {
             // The title and content are sent in full, in that order. The reply holds "C2" where
             // "C" was sent, so the result can only come from the answer.
             const auto t = co_await SocialRepository().updateTopic(QStringLiteral("hello"), QStringLiteral("T"),
                                                                    QStringLiteral("C"));
             co_return t.contentText();
         },
         "PUT", "/topics/hello", "", QByteArray(R"({"title":"T","content":"C"})"), R"({"content":"C2"})", "C2"},
        {"reply",
         []() -> QCoro::Task<QString> {
             // The text ends in a real line break. In the expected body, a raw string, it is the
             // two characters \n, which is how JSON escapes it. The reply comes without it, so
             // "31|thanks" shows the server's version.
             const auto a = co_await SocialRepository().reply(QStringLiteral("hello"), QStringLiteral("thanks\n"));
             co_return QString::number(a.id) + QLatin1Char('|') + a.reply;
         },
         "POST", "/topics/hello/replies", "", QByteArray(R"({"reply":"thanks\n"})"), R"({"id":31,"reply":"thanks"})",
         "31|thanks"},
        {"update reply",
         []() -> QCoro::Task<QString> {
             // A reply is edited through its own id, without the topic's slug. The answer holds no
             // id, and the text is read all the same.
             co_return (co_await SocialRepository().updateReply(31, QStringLiteral("edited"))).reply;
         },
         "PUT", "/replies/31", "", QByteArray(R"({"reply":"edited"})"), R"({"reply":"edited"})", "edited"},

        // ---- notifications ----
        {"notifications",
         []() -> QCoro::Task<QString> {
             // Ids are joined directly because they are text. The reply mixes the number 5 with
             // the text "c1", and both must be accepted, giving "5,c1".
             const auto page = co_await SocialRepository().notifications(3);
             QStringList out;
             for (const auto &n : page.items)
                 out << n.id;
             co_return out.join(QLatin1Char(',')) + QLatin1Char('|') + pageText(page.pagination);
         },
         "GET", "/notifications", "page=3", std::nullopt,
         R"({"data":[{"id":5},{"id":"c1"}],"pagination":{"current_page":3,"last_page":3,"total":22}})", "5,c1|3/3/22"},
        {"notifications first page by default",
         []() -> QCoro::Task<QString> {
             // Leaving out the page must still send page=1.
             co_return QString::number((co_await SocialRepository().notifications()).items.size());
         },
         "GET", "/notifications", "page=1", std::nullopt, R"({"data":[]})", "0"},
        {"mark read",
         []() -> QCoro::Task<QString> { co_return dump(co_await SocialRepository().markRead(QStringLiteral("5"))); },
         "POST", "/notifications/5/read", "", std::nullopt, R"({"read":true})", R"({"read":true})"},
        {"mark read with an odd id",
         []() -> QCoro::Task<QString> {
             // Since ids are text, they are encoded like slugs: "a/b#c" must remain one segment
             // between "notifications" and "read".
             co_return dump(co_await SocialRepository().markRead(QStringLiteral("a/b#c")));
         },
         "POST", "/notifications/a%2Fb%23c/read", "", std::nullopt, "null", "null"},
        {"read all", []() -> QCoro::Task<QString> { co_return dump(co_await SocialRepository().readAll()); }, "POST",
         "/notifications/read-all", "", std::nullopt, R"({"count":4})", R"({"count":4})"},
        {"delete notification",
         []() -> QCoro::Task<QString> {
             // An id with letters and a hyphen needs no encoding and appears unchanged in the
             // path.
             co_return dump(co_await SocialRepository().deleteNotification(QStringLiteral("9b2f-11")));
         },
         "DELETE", "/notifications/9b2f-11", "", std::nullopt, "null", "null"},

        // ---- achievements, leaderboard, affiliate ----
        {"achievements",
         []() -> QCoro::Task<QString> {
             // The total and the earned count are worked out from the badges. The second badge has
             // no "earned" key and counts as not earned, so 120 points with two badges give
             // "120|2|1".
             const auto a = co_await SocialRepository().achievements();
             co_return QStringLiteral("%1|%2|%3").arg(a.points).arg(a.total()).arg(a.earned());
         },
         "GET", "/achievements", "", std::nullopt, R"({"points":120,"badges":[{"id":1,"earned":true},{"id":2}]})",
         "120|2|1"},
        {"achievements of a list",
         []() -> QCoro::Task<QString> {
             // A list in place of the object is not an error for this call: it reads as zero
             // points and no badges. A bad entry inside "badges" does fail, as the table in
             // broken() shows.
             const auto a = co_await SocialRepository().achievements();
             co_return QStringLiteral("%1|%2").arg(a.points).arg(a.total());
         },
         "GET", "/achievements", "", std::nullopt, "[1]", "0|0"},
        {"leaderboard", []() -> QCoro::Task<QString> { co_return dump(co_await SocialRepository().leaderboard()); },
         "GET", "/leaderboard", "", std::nullopt, R"({"leaders":[{"rank":1}],"me":{"points":7.0}})",
         R"({"leaders":[{"rank":1}],"me":{"points":7.0}})"},
        {"leaderboard null",
         []() -> QCoro::Task<QString> { co_return dump(co_await SocialRepository().leaderboard()); }, "GET",
         "/leaderboard", "", std::nullopt, "null", "{}"},
        {"affiliate", []() -> QCoro::Task<QString> { co_return dump(co_await SocialRepository().affiliate()); }, "GET",
         "/affiliate", "", std::nullopt, R"({"joined":true,"code":"AB12"})", R"({"joined":true,"code":"AB12"})"},
        {"join affiliate",
         []() -> QCoro::Task<QString> { co_return dump(co_await SocialRepository().joinAffiliate()); }, "POST",
         "/affiliate/join", "", std::nullopt, R"({"joined":true})", R"({"joined":true})"},

        // ---- messages and course chat ----
        {"conversations",
         []() -> QCoro::Task<QString> {
             // Conversations live under /messages and are paged like topics, with the items in
             // "data" beside "pagination".
             const auto page = co_await LearningRepository().conversations(2);
             co_return ids(page.items) + QLatin1Char('|') + pageText(page.pagination);
         },
         "GET", "/messages", "page=2", std::nullopt,
         R"({"data":[{"id":7,"type":"direct"}],"pagination":{"current_page":2,"last_page":2,"total":11}})", "7|2/2/11"},
        {"conversations first page by default",
         []() -> QCoro::Task<QString> {
             // Even a reply of null gives an empty first page and not a failure.
             co_return pageText((co_await LearningRepository().conversations()).pagination);
         },
         "GET", "/messages", "page=1", std::nullopt, "null", "1/1/0"},
        {"conversation",
         []() -> QCoro::Task<QString> {
             // Here the page sits inside "messages", next to the fields of the conversation
             // itself. arg() writes the boolean canPost as 1, so the result is "7|1|1,2". The ids
             // go in last and hold no % marker that could be replaced.
             const auto t = co_await LearningRepository().conversation(7);
             co_return QStringLiteral("%1|%2|%3").arg(t.card.id).arg(t.canPost).arg(ids(t.messages));
         },
         "GET", "/messages/7", "", std::nullopt,
         R"({"id":7,"can_post":true,"messages":{"data":[{"id":1},{"id":2}],"pagination":{}}})", "7|1|1,2"},
        {"send conversation message",
         []() -> QCoro::Task<QString> {
             // Spaces at both ends are kept on the way out and on the way back; trimming in either
             // direction would break the row.
             const auto m = co_await LearningRepository().sendConversationMessage(7, QStringLiteral("  hi  "));
             co_return QString::number(m.id) + QLatin1Char('|') + m.bodyText();
         },
         "POST", "/messages/7", "", QByteArray(R"({"body":"  hi  "})"), R"({"id":3,"body":"  hi  "})", "3|  hi  "},
        {"start conversation",
         []() -> QCoro::Task<QString> {
             // The recipient is named in the body as user_id, ahead of the text, because the
             // conversation has no id yet. That id, 12, is first learned from the reply.
             co_return QString::number(
                 (co_await LearningRepository().startConversation(4, QStringLiteral("hello"))).id);
         },
         "POST", "/messages/start", "", QByteArray(R"({"user_id":4,"body":"hello"})"), R"({"id":12})", "12"},
        {"message contacts",
         []() -> QCoro::Task<QString> {
             // Names are listed in the order of the reply, Sara before Omar, so any sorting would
             // show.
             const auto people = co_await LearningRepository().messageContacts();
             QStringList names;
             for (const auto &p : people)
                 names << p.name;
             co_return names.join(QLatin1Char(','));
         },
         "GET", "/messages/contacts", "", std::nullopt, R"([{"id":1,"name":"Sara"},{"id":2,"name":"Omar"}])",
         "Sara,Omar"},
        {"course chat",
         []() -> QCoro::Task<QString> {
             // Unlike a conversation, the course chat has its messages as a plain list and not as
             // a page. The instructor's name is read from a nested object.
             const auto c = co_await LearningRepository().courseChat(12);
             co_return c.instructorNameText() + QLatin1Char('|') + ids(c.messages);
         },
         "GET", "/courses/12/chat", "", std::nullopt,
         R"({"thread_id":3,"instructor":{"name":"Noor"},"messages":[{"id":40}]})", "Noor|40"},
        {"course chat updates",
         []() -> QCoro::Task<QString> { co_return ids(co_await LearningRepository().courseChatUpdates(12, 40)); },
         "GET", "/courses/12/chat/messages", "after=40", std::nullopt, R"({"messages":[{"id":41}]})", "41"},
        {"course chat updates without messages",
         []() -> QCoro::Task<QString> {
             // An id of 0 is still sent as after=0 and not left out. A reply without "messages"
             // counts as no news and gives an empty list.
             co_return QString::number((co_await LearningRepository().courseChatUpdates(12, 0)).size());
         },
         "GET", "/courses/12/chat/messages", "after=0", std::nullopt, R"({})", "0"},
        {"send course chat",
         []() -> QCoro::Task<QString> {
             // The thread id arrives as the text "3" and is read as a number. The fallback of -1
             // would give "42|-1" if the id had been missed, so the two outcomes cannot be
             // confused.
             const auto sent = co_await LearningRepository().sendCourseChat(12, QStringLiteral("question"));
             co_return QStringLiteral("%1|%2").arg(sent.message.id).arg(sent.threadId.value_or(-1));
         },
         "POST", "/courses/12/chat", "", QByteArray(R"({"body":"question"})"),
         R"({"message":{"id":42},"thread_id":"3"})", "42|3"},

        // ---- student progress ----
        {"progress, only the page",
         []() -> QCoro::Task<QString> {
             // An absent course, an empty search and an absent status must leave no trace in the
             // query, not even an empty key. Just the page remains.
             const auto p = co_await InstructorRepository().progress(std::nullopt, 3, QString(), std::nullopt);
             co_return ids(p.rows) + QLatin1Char('|') + pageText(p.pagination);
         },
         "GET", "/instructor/progress", "page=3", std::nullopt,
         R"({"data":[{"id":5}],"pagination":{"current_page":3,"last_page":4,"total":31}})", "5|3/4/31"},
        {"progress, every filter in order",
         []() -> QCoro::Task<QString> {
             // The order of the arguments is not the order on the wire: the call takes course,
             // page, search and status, and the query has course_id, status, q and page. Search
             // and status both accept a QString, so swapping them would compile; this row would
             // catch it.
             const auto p =
                 co_await InstructorRepository().progress(12, 1, QStringLiteral("ali"), QStringLiteral("completed"));
             // The reply has a summary and no rows, which is accepted.
             co_return QString::number(p.summary.total);
         },
         "GET", "/instructor/progress", "course_id=12&status=completed&q=ali&page=1", std::nullopt,
         R"({"summary":{"total":2}})", "2"},
        {"progress of a list",
         []() -> QCoro::Task<QString> {
             // A bare list instead of the page object reads as no rows and default pagination,
             // while a bad row inside "data" is an error in broken().
             const auto p = co_await InstructorRepository().progress(std::nullopt, 1, QString(), std::nullopt);
             co_return QString::number(p.rows.size()) + QLatin1Char('|') + pageText(p.pagination);
         },
         "GET", "/instructor/progress", "page=1", std::nullopt, "[]", "0|1/1/0"},
        {"progress detail",
         []() -> QCoro::Task<QString> {
             // Both counts are taken over the lessons inside the sections. The second lesson is an
             // empty object: it adds to the total but not to the done count, hence 1/2.
             const auto d = co_await InstructorRepository().progressDetail(44);
             co_return QStringLiteral("%1|%2/%3").arg(d.row.id).arg(d.lessonsDone()).arg(d.lessonsTotal());
         },
         "GET", "/instructor/progress/44", "", std::nullopt,
         R"({"id":44,"sections":[{"lessons":[{"completed":true},{}]}]})", "44|1/2"},

        // ---- getting started ----
        {"getting started",
         []() -> QCoro::Task<QString> {
             // fetch() may come back with nothing, so the result is tested before its members are
             // read.
             const auto list = co_await GettingStartedRepository().fetch();
             // The reply gives neither "done" nor "total", so both are counted from the items: two
             // items, one marked done, make "Start|1/2".
             co_return list ? QStringLiteral("%1|%2/%3").arg(list->title).arg(list->done).arg(list->total)
                            : QStringLiteral("none");
         },
         "GET", "/getting-started", "", std::nullopt,
         R"({"title":"Start","items":[{"key":"profile","done":true},{"key":"explore"}]})", "Start|1/2"},
        {"getting started, none",
         []() -> QCoro::Task<QString> {
             // A title is present but the item list is empty, and that alone makes the checklist
             // count as none.
             const auto list = co_await GettingStartedRepository().fetch();
             co_return list ? list->title : QStringLiteral("none");
         },
         "GET", "/getting-started", "", std::nullopt, R"({"title":"Start","items":[]})", "none"},
        {"dismiss getting started",
         []() -> QCoro::Task<QString> { co_return dump(co_await GettingStartedRepository().dismiss()); }, "POST",
         "/getting-started/dismiss", "", std::nullopt, "null", "null"},
    };
    return all;
}

// Calls whose reply has the wrong shape: they fail with FormatError.
const QList<reqshape::BadReply> &broken()
{
    using kp::GettingStartedRepository;
    using kp::InstructorRepository;
    using kp::LearningRepository;
    using kp::SocialRepository;
    // Each row has a name, a call and a reply of the wrong shape. A single bad entry is enough to
    // fail a whole list, as with the forum "b" after a good one. Text is not taken for a number
    // either: a target id of "9" or a done count of "1" fails, although some other fields, such as
    // thread_id, do accept text.
    static const QList<reqshape::BadReply> all{
        {"forums as object", []() -> QCoro::Task<> { co_await SocialRepository().forums(); }, R"({"data":[]})"},
        {"forum not an object", []() -> QCoro::Task<> { co_await SocialRepository().forums(); },
         R"([{"slug":"a"},"b"])"},
        {"topic as list", []() -> QCoro::Task<> { co_await SocialRepository().topic(QStringLiteral("a")); }, "[]"},
        {"created topic as text",
         []() -> QCoro::Task<> {
             // The server answers with a JSON text where a topic object is needed. The arguments
             // are placeholders, since just the reading of the reply matters here.
             co_await SocialRepository().createTopic(QStringLiteral("a"), QStringLiteral("t"), QStringLiteral("c"));
         },
         R"("ok")"},
        {"reply as number",
         []() -> QCoro::Task<> { co_await SocialRepository().reply(QStringLiteral("a"), QStringLiteral("t")); }, "5"},
        {"notification page with a bad target", []() -> QCoro::Task<> { co_await SocialRepository().notifications(); },
         R"({"data":[{"id":"1"},{"id":"2","target":{"id":"9"}}]})"},
        {"achievements with a bad badge", []() -> QCoro::Task<> { co_await SocialRepository().achievements(); },
         R"({"badges":[1]})"},
        {"leaderboard as list", []() -> QCoro::Task<> { co_await SocialRepository().leaderboard(); },
         R"([{"rank":1}])"},
        {"affiliate as text", []() -> QCoro::Task<> { co_await SocialRepository().affiliate(); }, R"("joined")"},
        {"join affiliate as number", []() -> QCoro::Task<> { co_await SocialRepository().joinAffiliate(); }, "1"},
        {"conversation messages as list", []() -> QCoro::Task<> { co_await LearningRepository().conversation(1); },
         R"({"messages":[{"id":1}]})"},
        {"sent message as list",
         []() -> QCoro::Task<> { co_await LearningRepository().sendConversationMessage(1, QStringLiteral("x")); },
         "[]"},
        {"contacts as object", []() -> QCoro::Task<> { co_await LearningRepository().messageContacts(); },
         R"({"id":1})"},
        {"course chat as list", []() -> QCoro::Task<> { co_await LearningRepository().courseChat(1); }, "[]"},
        {"chat updates as page", []() -> QCoro::Task<> { co_await LearningRepository().courseChatUpdates(1, 2); },
         R"({"messages":{"data":[]}})"},
        {"sent chat message as text",
         []() -> QCoro::Task<> { co_await LearningRepository().sendCourseChat(1, QStringLiteral("x")); },
         R"({"message":"x"})"},
        {"progress row not an object",
         []() -> QCoro::Task<> { co_await InstructorRepository().progress(std::nullopt, 1, QString(), std::nullopt); },
         R"({"data":[7]})"},
        {"progress detail lessons as object",
         []() -> QCoro::Task<> { co_await InstructorRepository().progressDetail(1); },
         R"({"sections":[{"lessons":{}}]})"},
        {"checklist done as text", []() -> QCoro::Task<> { co_await GettingStartedRepository().fetch(); },
         R"({"items":[{"key":"a"}],"done":"1"})"},
    };
    return all;
}

} // namespace

class TestSocialRequests : public reqshape::Suite {
    Q_OBJECT
private slots:
    // The data slot and the test slot receive the same static table, so a row name always stands
    // for the same case.
    void requestShape_data() { reqshape::addRows(cases()); }
    void requestShape() { runRow(cases()); }

    // Runs the calls of broken() one row at a time, so a reply that is wrongly accepted is
    // reported under its own name.
    void malformedReplyIsAFormatError_data() { reqshape::addRows(broken()); }
    void malformedReplyIsAFormatError() { runRow(broken()); }

    // Server failures reach the caller unchanged, and nothing is retried.
    void serverFailurePassesThrough_data()
    {
        // One refused request (422) and one server fault (500) are tried, because a caller might
        // be tempted to treat the second kind as worth another attempt.
        QTest::addColumn<int>("status");
        QTest::newRow("422") << 422;
        QTest::newRow("500") << 500;
    }
    void serverFailurePassesThrough()
    {
        QFETCH(int, status);
        // Braced pairs that start with a text build a JSON object, here the usual error form with
        // "success" and "message".
        academy->answerError(status, Json{{"success", false}, {"message", "Topic is closed"}});
        const auto e = kp::test::awaitFailure<kp::ApiException>(
            kp::SocialRepository().reply(QStringLiteral("closed-topic"), QStringLiteral("late")));
        QCOMPARE(e.statusCode(), std::optional<int>(status));
        // A single recorded request proves that the failed reply was not sent again, which for a
        // POST could have created it twice.
        QCOMPARE(academy->server().requests().size(), 1);

        // The second half repeats the check with a call from another repository that sends no
        // body. The failure is set up anew before it.
        academy->answerError(status, Json{{"success", false}, {"message", "No"}});
        const auto e2 = kp::test::awaitFailure<kp::ApiException>(kp::GettingStartedRepository().dismiss());
        QCOMPARE(e2.statusCode(), std::optional<int>(status));
        // The count must be 1 again and not 2, so this line relies on answerError() starting the
        // record of requests afresh.
        QCOMPARE(academy->server().requests().size(), 1);
    }
};

// No widget is used, so the main function sets up a core application, and the .moc include
// supplies the meta-object code that finds the slots.
QTEST_GUILESS_MAIN(TestSocialRequests)
#include "tst_social_requests.moc"
