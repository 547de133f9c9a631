// Reading the community, gamification, student-progress and getting-started
// records: one table per record family, a JSON value in and one field out.
#include "data/models/achievements.h"
#include "data/models/community.h"
#include "data/models/getting_started.h"
#include "data/models/student_progress.h"

#include <QtTest>

#include <functional>

using kp::Json;

namespace {

// Turns an absent optional into an invalid QVariant, which is how the tables below spell "none". A
// present value keeps its own type, so an optional holding an empty string stays valid and is not
// mistaken for none.
template <typename T> QVariant opt(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Builds the expected moments in UTC, so that the results do not depend on the time zone of the
// machine running the test.
QDateTime utc(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

using Field = std::function<QVariant(const Json &)>;

// Rows name a field of a record family; each family lists how to read it.
QVariant readField(const QHash<QString, Field> &fields, const QString &field, const Json &value)
{
    const auto it = fields.constFind(field);
    // A misspelt field must not come back as an invalid value, because that would satisfy each row
    // expecting none. Ending the run makes the typing error visible at once.
    if (it == fields.constEnd())
        qFatal("unknown field %s", qPrintable(field));
    return (*it)(value);
}

// The shared column layout for the tables read by compareField. Names and types must match its
// QFETCH lines, and the columns have to be added before the first newRow.
void addColumns()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");
}

// The body shared by the table tests: parse the row's JSON, read one field of the record through
// the family's table, and compare. Rows that should throw do not belong here; readingFails handles
// those.
void compareField(const QHash<QString, Field> &fields)
{
    QFETCH(QByteArray, json);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    const QVariant actual = readField(fields, field, Json::parse(json.toStdString()));
    // An invalid expected value means the field must be absent. QVariant(QString()) is valid, so
    // rows expecting empty text skip this branch and are compared below; that keeps "empty" and
    // "none" apart.
    if (!expected.isValid()) {
        QVERIFY2(!actual.isValid(), qPrintable(QStringLiteral("expected none, got ") + actual.toString()));
        return;
    }
    QCOMPARE(actual, expected);
}

// Readers for conversations, messages and course chat. The part before the first dot picks the
// record type, and the JSON of a row is always that whole record, so a fault anywhere in it can
// surface whichever field is asked for.
const QHash<QString, Field> &messageFields()
{
    using kp::ChatMessage;
    using kp::ConversationCard;
    using kp::ConversationThread;
    using kp::CourseChat;
    using kp::SentCourseChatMessage;
    // Built on the first call and kept until the program ends. readingFails stores the address of
    // this table, so it must stay a static and not become a value returned by copy.
    static const QHash<QString, Field> fields{
        {"card.id", [](const Json &j) { return QVariant(ConversationCard::fromJson(j).id); }},
        {"card.type", [](const Json &j) { return QVariant(ConversationCard::fromJson(j).type); }},
        {"card.title", [](const Json &j) { return QVariant(ConversationCard::fromJson(j).title); }},
        {"card.isGroup", [](const Json &j) { return QVariant(ConversationCard::fromJson(j).isGroup()); }},
        {"card.unreadCount", [](const Json &j) { return QVariant(ConversationCard::fromJson(j).unreadCount); }},
        {"card.counterpart.name",
         [](const Json &j) {
             // The counterpart is taken into a local first, since the card it came from is a
             // temporary that is gone after this statement.
             const auto c = ConversationCard::fromJson(j).counterpart;
             return c ? QVariant(c->name) : QVariant();
         }},
        {"card.courseTitle", [](const Json &j) { return opt(ConversationCard::fromJson(j).courseTitle); }},
        {"card.lastMessage.body",
         [](const Json &j) {
             // Two things can be missing, the message and its body, and both come out as an
             // invalid value. A row expecting none here does not tell which of the two it was.
             const auto m = ConversationCard::fromJson(j).lastMessage;
             return m ? opt(m->body) : QVariant();
         }},
        {"card.updatedAt", [](const Json &j) { return opt(ConversationCard::fromJson(j).updatedAt); }},
        {"message.id", [](const Json &j) { return QVariant(ChatMessage::fromJson(j).id); }},
        {"message.body", [](const Json &j) { return opt(ChatMessage::fromJson(j).body); }},
        {"message.userName", [](const Json &j) { return opt(ChatMessage::fromJson(j).userName); }},
        {"message.userAvatar", [](const Json &j) { return opt(ChatMessage::fromJson(j).userAvatar); }},
        {"message.isMe", [](const Json &j) { return QVariant(ChatMessage::fromJson(j).isMe); }},
        {"chat.threadId", [](const Json &j) { return opt(CourseChat::fromJson(j).threadId); }},
        {"chat.instructorName", [](const Json &j) { return opt(CourseChat::fromJson(j).instructorName); }},
        {"chat.messageIds",
         [](const Json &j) {
             QVariantList ids;
             // The loop binds to a data member of the temporary chat, which keeps the chat alive
             // until the loop ends. A function returning a reference to that member would not do
             // so before C++23.
             for (const auto &m : CourseChat::fromJson(j).messages)
                 ids << m.id;
             return QVariant(ids);
         }},
        {"thread.canPost", [](const Json &j) { return QVariant(ConversationThread::fromJson(j).canPost); }},
        {"thread.card.id", [](const Json &j) { return QVariant(ConversationThread::fromJson(j).card.id); }},
        {"thread.messageIds",
         [](const Json &j) {
             // Collects just the ids, in the order the thread holds them, so a row can check
             // content and order with one short list.
             QVariantList ids;
             for (const auto &m : ConversationThread::fromJson(j).messages)
                 ids << m.id;
             return QVariant(ids);
         }},
        {"sent.threadId", [](const Json &j) { return opt(SentCourseChatMessage::fromJson(j).threadId); }},
        {"sent.message.id", [](const Json &j) { return QVariant(SentCourseChatMessage::fromJson(j).message.id); }},
    };
    return fields;
}

// Readers for forums, topics and answers. Answers are built with fromReply and not fromJson, the
// same call topicCopyWith uses to make a second reply.
const QHash<QString, Field> &forumFields()
{
    using kp::Answer;
    using kp::Forum;
    using kp::Topic;
    static const QHash<QString, Field> fields{
        {"forum.title", [](const Json &j) { return QVariant(Forum::fromJson(j).title); }},
        {"forum.slug", [](const Json &j) { return QVariant(Forum::fromJson(j).slug); }},
        {"forum.description", [](const Json &j) { return opt(Forum::fromJson(j).description); }},
        {"forum.topicsCount", [](const Json &j) { return QVariant(Forum::fromJson(j).topicsCount); }},
        {"topic.canEdit", [](const Json &j) { return QVariant(Topic::fromJson(j).canEdit); }},
        {"topic.slug", [](const Json &j) { return QVariant(Topic::fromJson(j).slug); }},
        {"topic.status", [](const Json &j) { return QVariant(Topic::fromJson(j).status); }},
        {"topic.user.name",
         [](const Json &j) {
             const auto u = Topic::fromJson(j).user;
             return u ? QVariant(u->name) : QVariant();
         }},
        {"topic.repliesCount", [](const Json &j) { return QVariant(Topic::fromJson(j).repliesCount); }},
        {"topic.excerpt", [](const Json &j) { return opt(Topic::fromJson(j).excerpt); }},
        {"topic.content", [](const Json &j) { return opt(Topic::fromJson(j).content); }},
        {"topic.createdAt", [](const Json &j) { return opt(Topic::fromJson(j).createdAt); }},
        {"topic.replies",
         [](const Json &j) {
             // The reply texts stand for the answers here, so a row checks their order and text
             // together. An answer's other fields have rows of their own under the "answer."
             // names.
             QVariantList replies;
             for (const auto &a : Topic::fromJson(j).replies)
                 replies << a.reply;
             return QVariant(replies);
         }},
        {"answer.id", [](const Json &j) { return QVariant(Answer::fromReply(j).id); }},
        {"answer.reply", [](const Json &j) { return QVariant(Answer::fromReply(j).reply); }},
        {"answer.canEdit", [](const Json &j) { return QVariant(Answer::fromReply(j).canEdit); }},
        {"answer.user.name",
         [](const Json &j) {
             const auto u = Answer::fromReply(j).user;
             return u ? QVariant(u->name) : QVariant();
         }},
    };
    return fields;
}

const QHash<QString, Field> &notificationFields()
{
    using kp::AppNotification;
    // One record type only, so the names carry no prefix. isRead is a method on the record while
    // the others are stored fields.
    static const QHash<QString, Field> fields{
        {"id", [](const Json &j) { return QVariant(AppNotification::fromJson(j).id); }},
        {"type", [](const Json &j) { return QVariant(AppNotification::fromJson(j).type); }},
        {"message", [](const Json &j) { return QVariant(AppNotification::fromJson(j).message); }},
        {"url", [](const Json &j) { return opt(AppNotification::fromJson(j).url); }},
        {"readAt", [](const Json &j) { return opt(AppNotification::fromJson(j).readAt); }},
        {"isRead", [](const Json &j) { return QVariant(AppNotification::fromJson(j).isRead()); }},
        {"targetScreen", [](const Json &j) { return opt(AppNotification::fromJson(j).targetScreen); }},
        {"targetId", [](const Json &j) { return opt(AppNotification::fromJson(j).targetId); }},
    };
    return fields;
}

// Readers for the achievements page and for its parts. Badges, progress, groups and leader entries
// can be read on their own, which lets a row give a small JSON value instead of a whole page.
const QHash<QString, Field> &achievementFields()
{
    using kp::Achievements;
    using kp::BadgeGroup;
    using kp::BadgeItem;
    using kp::BadgeProgress;
    using kp::LeaderEntry;
    static const QHash<QString, Field> fields{
        {"points", [](const Json &j) { return QVariant(Achievements::fromJson(j).points); }},
        {"rank", [](const Json &j) { return QVariant(Achievements::fromJson(j).rank); }},
        {"groupKeys",
         [](const Json &j) {
             // Keys of the groups that survived reading, which is how a dropped group becomes
             // visible.
             QVariantList keys;
             for (const auto &g : Achievements::fromJson(j).groups)
                 keys << g.key;
             return QVariant(keys);
         }},
        {"allBadgeIds",
         [](const Json &j) {
             // Goes through allBadges() and not the stored lists, so the rows see which source of
             // badges the record settles on when the reply has both groups and a flat list.
             QVariantList ids;
             for (const auto &b : Achievements::fromJson(j).allBadges())
                 ids << b.id;
             return QVariant(ids);
         }},
        {"total", [](const Json &j) { return QVariant(Achievements::fromJson(j).total()); }},
        {"earned", [](const Json &j) { return QVariant(Achievements::fromJson(j).earned()); }},
        {"recentPoints", [](const Json &j) { return QVariant(int(Achievements::fromJson(j).recentPoints.size())); }},
        {"nextBadge.name",
         [](const Json &j) {
             const auto b = Achievements::fromJson(j).nextBadge;
             return b ? QVariant(b->name) : QVariant();
         }},
        {"loginStreak", [](const Json &j) { return QVariant(Achievements::fromJson(j).loginStreak); }},
        {"bestLoginStreak", [](const Json &j) { return QVariant(Achievements::fromJson(j).bestLoginStreak); }},
        {"activeDays", [](const Json &j) { return QVariant(Achievements::fromJson(j).activeDays); }},
        {"badge.icon", [](const Json &j) { return opt(BadgeItem::fromJson(j).icon); }},
        {"badge.earned", [](const Json &j) { return QVariant(BadgeItem::fromJson(j).earned); }},
        {"badge.earnedAt", [](const Json &j) { return opt(BadgeItem::fromJson(j).earnedAt); }},
        {"badge.conditionValue", [](const Json &j) { return QVariant(BadgeItem::fromJson(j).conditionValue); }},
        {"badge.tierLabel", [](const Json &j) { return opt(BadgeItem::fromJson(j).tierLabel); }},
        {"badge.progress.percent",
         [](const Json &j) {
             const auto p = BadgeItem::fromJson(j).progress;
             return p ? QVariant(p->percent) : QVariant();
         }},
        {"progress.percent", [](const Json &j) { return QVariant(BadgeProgress::fromJson(j).percent); }},
        {"progress.fraction", [](const Json &j) { return QVariant(BadgeProgress::fromJson(j).fraction()); }},
        {"progress.target", [](const Json &j) { return QVariant(BadgeProgress::fromJson(j).target); }},
        {"group.earnedCount", [](const Json &j) { return QVariant(BadgeGroup::fromJson(j).earnedCount()); }},
        {"group.label", [](const Json &j) { return QVariant(BadgeGroup::fromJson(j).label); }},
        {"leader.rank", [](const Json &j) { return QVariant(LeaderEntry::fromJson(j).rank); }},
        {"leader.points", [](const Json &j) { return QVariant(LeaderEntry::fromJson(j).points); }},
        {"leader.isMe", [](const Json &j) { return QVariant(LeaderEntry::fromJson(j).isMe); }},
        {"leader.user.name",
         [](const Json &j) {
             const auto u = LeaderEntry::fromJson(j).user;
             return u ? QVariant(u->name) : QVariant();
         }},
    };
    return fields;
}

// Readers for the student-progress page, its rows, and the detail of a single student. Several of
// them fold a few values into one string so that one row can check them together.
const QHash<QString, Field> &progressFields()
{
    using kp::ProgressAssignment;
    using kp::ProgressDetail;
    using kp::ProgressPage;
    using kp::ProgressRow;
    static const QHash<QString, Field> fields{
        {"row.id", [](const Json &j) { return QVariant(ProgressRow::fromJson(j).id); }},
        {"row.progress", [](const Json &j) { return QVariant(ProgressRow::fromJson(j).progress); }},
        {"row.status", [](const Json &j) { return QVariant(ProgressRow::fromJson(j).status); }},
        {"row.courseTitle", [](const Json &j) { return QVariant(ProgressRow::fromJson(j).courseTitle); }},
        {"row.student.name",
         [](const Json &j) {
             const auto s = ProgressRow::fromJson(j).student;
             return s ? QVariant(s->name) : QVariant();
         }},
        {"row.lastActivityAt", [](const Json &j) { return opt(ProgressRow::fromJson(j).lastActivityAt); }},
        {"page.summary.total", [](const Json &j) { return QVariant(ProgressPage::fromJson(j).summary.total); }},
        {"page.summary.completedPct",
         [](const Json &j) { return QVariant(ProgressPage::fromJson(j).summary.completedPct); }},
        {"page.summary.averageProgress",
         [](const Json &j) { return QVariant(ProgressPage::fromJson(j).summary.averageProgress); }},
        {"page.courses",
         [](const Json &j) {
             QVariantList courses;
             // Joins id and title as "3:Audit". The number is filled in first and the title last,
             // so text in the title cannot be taken for a marker.
             for (const auto &c : ProgressPage::fromJson(j).courses)
                 courses << QStringLiteral("%1:%2").arg(c.id).arg(c.title);
             return QVariant(courses);
         }},
        {"page.rowIds",
         [](const Json &j) {
             QVariantList ids;
             for (const auto &r : ProgressPage::fromJson(j).rows)
                 ids << r.id;
             return QVariant(ids);
         }},
        {"page.pagination",
         [](const Json &j) {
             // Written as current page, last page, total: "2/4/40" is page 2 of 4 with 40 rows in
             // all.
             const auto p = ProgressPage::fromJson(j).pagination;
             return QVariant(QStringLiteral("%1/%2/%3").arg(p.currentPage).arg(p.lastPage).arg(p.total));
         }},
        {"assignment.marks", [](const Json &j) { return opt(ProgressAssignment::fromJson(j).marks); }},
        {"assignment.status", [](const Json &j) { return QVariant(ProgressAssignment::fromJson(j).status); }},
        {"detail.row.id", [](const Json &j) { return QVariant(ProgressDetail::fromJson(j).row.id); }},
        {"detail.lessons",
         [](const Json &j) {
             // Lessons done over lessons in total, as counted by the record across its sections.
             const auto d = ProgressDetail::fromJson(j);
             return QVariant(QStringLiteral("%1/%2").arg(d.lessonsDone()).arg(d.lessonsTotal()));
         }},
        {"detail.quiz",
         [](const Json &j) {
             const auto d = ProgressDetail::fromJson(j);
             // Without this check first() would be called on an empty list, which Qt does not
             // allow. A reply without quizzes reads as none.
             if (d.quizzes.isEmpty())
                 return QVariant();
             const auto &q = d.quizzes.first();
             // Title, attempts, best percent and result in one string, such as "Q1|2|87.5|passed".
             // The title goes in first, and each later arg() fills the lowest marker left, so test
             // titles must not contain a percent sign followed by a digit.
             return QVariant(QStringLiteral("%1|%2|%3|%4")
                                 .arg(q.title)
                                 .arg(q.attempts)
                                 .arg(q.bestPercent)
                                 .arg(q.passed ? "passed" : "failed"));
         }},
        {"detail.lesson.watchMinutes",
         [](const Json &j) {
             const auto d = ProgressDetail::fromJson(j);
             // Both levels are checked before first() is used, since a section may exist and still
             // hold no lessons.
             return d.sections.isEmpty() || d.sections.first().lessons.isEmpty()
                        ? QVariant()
                        : QVariant(d.sections.first().lessons.first().watchMinutes);
         }},
    };
    return fields;
}

const QHash<QString, Field> &gettingStartedFields()
{
    using kp::GettingStartedList;
    // Reading gives an optional list. Only "present" may be asked when there is none; the other
    // readers call value(), which throws std::bad_optional_access on an empty optional, so their
    // rows need JSON with at least one item.
    static const QHash<QString, Field> fields{
        {"present", [](const Json &j) { return QVariant(GettingStartedList::fromJson(j).has_value()); }},
        {"title", [](const Json &j) { return QVariant(GettingStartedList::fromJson(j).value().title); }},
        {"done", [](const Json &j) { return QVariant(GettingStartedList::fromJson(j).value().done); }},
        {"total", [](const Json &j) { return QVariant(GettingStartedList::fromJson(j).value().total); }},
        {"items",
         [](const Json &j) {
             QVariantList keys;
             // Kept as a named copy so that the loop below does not run over a part of the
             // temporary optional.
             const GettingStartedList list = GettingStartedList::fromJson(j).value();
             for (const auto &item : list.items)
                 keys << item.key;
             return QVariant(keys);
         }},
        {"next.key",
         [](const Json &j) {
             // The step to do next, or none when there is nothing left. Only its key is reported.
             const auto next = GettingStartedList::fromJson(j).value().next();
             return next ? QVariant(next->key) : QVariant();
         }},
    };
    return fields;
}

} // namespace

// Qt Test runs each slot named with a _data ending first and then calls its partner once per row.
// The table tests differ only in the field table they hand to compareField; copying a topic,
// failing replies and the page of notifications have bodies of their own.
class TestSocialModels : public QObject {
    Q_OBJECT
private slots:
    void messages_data()
    {
        addColumns();
        QTest::newRow("course thread is a group")
            << QByteArray(R"({"type":"course"})") << "card.isGroup" << QVariant(true);
        QTest::newRow("announcement is a group")
            << QByteArray(R"({"type":"announcement"})") << "card.isGroup" << QVariant(true);
        // The type is matched by exact case: "course" makes a group, "Course" does not and falls
        // to the direct side together with a missing type.
        QTest::newRow("capitalised Course is direct")
            << QByteArray(R"({"type":"Course"})") << "card.isGroup" << QVariant(false);
        QTest::newRow("no type is direct") << QByteArray(R"({})") << "card.isGroup" << QVariant(false);
        QTest::newRow("direct type") << QByteArray(R"({"type":"direct"})") << "card.isGroup" << QVariant(false);
        // Ids sent as text are accepted, and the spaces around the digit are dropped: " 7 "
        // becomes 7.
        QTest::newRow("numeric text id") << QByteArray(R"({"id":" 7 "})") << "card.id" << QVariant(7);
        // The card's title is plain text and not an optional, so null becomes an empty string. The
        // course title further down is optional, and there null stays none.
        QTest::newRow("title null is empty") << QByteArray(R"({"title":null})") << "card.title" << QVariant(QString());
        // A number in a text field keeps the form it had in the JSON: 12.0 reads as "12.0" and not
        // as "12".
        QTest::newRow("title number in text form")
            << QByteArray(R"({"title":12.0})") << "card.title" << QVariant("12.0");
        QTest::newRow("unread count text")
            << QByteArray(R"({"unread_count":"3"})") << "card.unreadCount" << QVariant(3);
        // Counts fall back to zero when the key is missing.
        QTest::newRow("unread count missing") << QByteArray(R"({})") << "card.unreadCount" << QVariant(0);
        QTest::newRow("counterpart object")
            << QByteArray(R"({"counterpart":{"id":4,"name":"Sara"}})") << "card.counterpart.name" << QVariant("Sara");
        // A counterpart that is not an object is ignored without an error. One that is an object
        // but has a text id does fail, as readingFails shows.
        QTest::newRow("counterpart text")
            << QByteArray(R"({"counterpart":"Sara"})") << "card.counterpart.name" << QVariant();
        QTest::newRow("course title") << QByteArray(R"({"course":{"title":"Algebra"}})") << "card.courseTitle"
                                      << QVariant("Algebra");
        QTest::newRow("course title number")
            << QByteArray(R"({"course":{"title":101}})") << "card.courseTitle" << QVariant("101");
        // Null inside a course object and a course that is not an object both end as no title, so
        // the screen cannot tell them apart.
        QTest::newRow("course title null")
            << QByteArray(R"({"course":{"title":null}})") << "card.courseTitle" << QVariant();
        QTest::newRow("course as text") << QByteArray(R"({"course":"Algebra"})") << "card.courseTitle" << QVariant();
        QTest::newRow("last message object")
            << QByteArray(R"({"last_message":{"id":3,"body":"hi"}})") << "card.lastMessage.body" << QVariant("hi");
        // A list is not unwrapped, even when its first entry looks like a message.
        QTest::newRow("last message list")
            << QByteArray(R"({"last_message":[{"body":"hi"}]})") << "card.lastMessage.body" << QVariant();
        QTest::newRow("updated at UTC") << QByteArray(R"({"updated_at":"2024-05-01T10:30:00Z"})") << "card.updatedAt"
                                        << QVariant(utc(2024, 5, 1, 10, 30));
        // An unreadable time costs only that field; the card itself is still read.
        QTest::newRow("updated at garbage") << QByteArray(R"({"updated_at":"soon"})") << "card.updatedAt" << QVariant();

        QTest::newRow("sender name") << QByteArray(R"({"user":{"name":"Ali","avatar":"a.png"}})") << "message.userName"
                                     << QVariant("Ali");
        QTest::newRow("sender avatar") << QByteArray(R"({"user":{"name":"Ali","avatar":"a.png"}})")
                                       << "message.userAvatar" << QVariant("a.png");
        QTest::newRow("sender as text") << QByteArray(R"({"user":"Ali"})") << "message.userName" << QVariant();
        // The next two rows belong together: a null body is absent, while an empty one is present
        // and empty. Code that merges the two would fail one of them.
        QTest::newRow("body null is none") << QByteArray(R"({"body":null})") << "message.body" << QVariant();
        QTest::newRow("body empty stays empty")
            << QByteArray(R"({"body":""})") << "message.body" << QVariant(QString(""));
        // Flags are strict: the text "true" and the number 1 both read as false, and just the JSON
        // value true sets them. The same holds for the other flags tested in this class.
        QTest::newRow("is_me text true") << QByteArray(R"({"is_me":"true"})") << "message.isMe" << QVariant(false);
        QTest::newRow("is_me 1") << QByteArray(R"({"is_me":1})") << "message.isMe" << QVariant(false);
        QTest::newRow("is_me true") << QByteArray(R"({"is_me":true})") << "message.isMe" << QVariant(true);

        QTest::newRow("chat thread id text") << QByteArray(R"({"thread_id":"12"})") << "chat.threadId" << QVariant(12);
        // Text that is not a number gives no thread id, the same result as leaving the key out,
        // and raises no error.
        QTest::newRow("chat thread id word") << QByteArray(R"({"thread_id":"x"})") << "chat.threadId" << QVariant();
        QTest::newRow("chat thread id missing") << QByteArray(R"({})") << "chat.threadId" << QVariant();
        QTest::newRow("chat instructor") << QByteArray(R"({"instructor":{"name":"Dr. Noor"}})") << "chat.instructorName"
                                         << QVariant("Dr. Noor");
        // Ids run 2 then 1, so a reader that sorted the messages would be caught.
        QTest::newRow("chat messages in order")
            << QByteArray(R"({"messages":[{"id":2},{"id":1}]})") << "chat.messageIds" << QVariant(QVariantList{2, 1});

        // A conversation thread holds its messages as a page, under messages.data, whereas a
        // course chat holds a plain list. Each shape fails in the other record; see the rows in
        // readingFails.
        QTest::newRow("thread messages under data")
            << QByteArray(R"({"id":9,"can_post":true,"messages":{"data":[{"id":1},{"id":2}],"pagination":{}}})")
            << "thread.messageIds" << QVariant(QVariantList{1, 2});
        // The card's fields lie beside the messages in the same object and not in a nested one, so
        // the thread hands its whole JSON on to the card.
        QTest::newRow("thread card from the same object")
            << QByteArray(R"({"id":9,"messages":{"data":[]}})") << "thread.card.id" << QVariant(9);
        QTest::newRow("thread can post") << QByteArray(R"({"can_post":true})") << "thread.canPost" << QVariant(true);
        QTest::newRow("thread can post text")
            << QByteArray(R"({"can_post":"true"})") << "thread.canPost" << QVariant(false);
        QTest::newRow("thread without can_post") << QByteArray(R"({})") << "thread.canPost" << QVariant(false);
        // No messages key, a page without data, and null in place of the thread all give an empty
        // list. Other wrong shapes throw.
        QTest::newRow("thread without messages")
            << QByteArray(R"({"id":1})") << "thread.messageIds" << QVariant(QVariantList{});
        QTest::newRow("thread messages without data")
            << QByteArray(R"({"messages":{"current_page":1}})") << "thread.messageIds" << QVariant(QVariantList{});
        QTest::newRow("thread data null") << QByteArray("null") << "thread.messageIds" << QVariant(QVariantList{});

        QTest::newRow("sent thread id number")
            << QByteArray(R"({"message":{"id":5},"thread_id":12})") << "sent.threadId" << QVariant(12);
        QTest::newRow("sent thread id text")
            << QByteArray(R"({"message":{"id":5},"thread_id":"12"})") << "sent.threadId" << QVariant(12);
        // The thread id of a sent message is none for a word, for null and for a missing key, so a
        // caller has to handle its absence even though the message was read.
        QTest::newRow("sent thread id word") << QByteArray(R"({"thread_id":"abc"})") << "sent.threadId" << QVariant();
        QTest::newRow("sent thread id null") << QByteArray(R"({"thread_id":null})") << "sent.threadId" << QVariant();
        QTest::newRow("sent thread id missing") << QByteArray(R"({})") << "sent.threadId" << QVariant();
        // A decimal is refused even when its fraction is zero: 5.0 gives none, though 12 and the
        // text "12" are both accepted. Counts behave differently and cut the fraction off.
        QTest::newRow("sent thread id 5.0") << QByteArray(R"({"thread_id":5.0})") << "sent.threadId" << QVariant();
        QTest::newRow("sent message") << QByteArray(R"({"message":{"id":5,"body":"x"}})") << "sent.message.id"
                                      << QVariant(5);
        // Without a message the reader still returns one, filled with defaults, so its id is 0 and
        // not absent.
        QTest::newRow("sent without message") << QByteArray(R"({})") << "sent.message.id" << QVariant(0);
    }
    void messages() { compareField(messageFields()); }

    void forums_data()
    {
        addColumns();
        // One forum shared by the next four rows. Its count is sent as text and its description is
        // null, so a single value covers both the normal and the odd forms.
        const QByteArray forum(R"({"id":3,"title":"General","slug":"general","description":null,"topics_count":"4"})");
        QTest::newRow("forum title") << forum << "forum.title" << QVariant("General");
        QTest::newRow("forum slug") << forum << "forum.slug" << QVariant("general");
        QTest::newRow("forum description null") << forum << "forum.description" << QVariant();
        QTest::newRow("forum topics count text") << forum << "forum.topicsCount" << QVariant(4);
        QTest::newRow("forum description")
            << QByteArray(R"({"description":"Ask here"})") << "forum.description" << QVariant("Ask here");

        QTest::newRow("topic can edit") << QByteArray(R"({"can_edit":true})") << "topic.canEdit" << QVariant(true);
        // "yes" is text, so editing stays off.
        QTest::newRow("topic can edit text")
            << QByteArray(R"({"can_edit":"yes"})") << "topic.canEdit" << QVariant(false);
        QTest::newRow("topic status") << QByteArray(R"({"status":"closed"})") << "topic.status" << QVariant("closed");
        QTest::newRow("topic author") << QByteArray(R"({"user":{"id":1,"name":"Huda"}})") << "topic.user.name"
                                      << QVariant("Huda");
        // As with a conversation's counterpart, an author that is not an object is dropped and the
        // topic is still read.
        QTest::newRow("topic author text") << QByteArray(R"({"user":"Huda"})") << "topic.user.name" << QVariant();
        QTest::newRow("topic excerpt") << QByteArray(R"({"excerpt":"First lines"})") << "topic.excerpt"
                                       << QVariant("First lines");
        QTest::newRow("topic content null") << QByteArray(R"({"content":null})") << "topic.content" << QVariant();
        // The offset is applied: 10:30 at +03:00 is 07:30 in UTC.
        QTest::newRow("topic created at") << QByteArray(R"({"created_at":"2024-05-01T10:30:00+03:00"})")
                                          << "topic.createdAt" << QVariant(utc(2024, 5, 1, 7, 30));
        // Both the texts and their order matter: "b" comes before "a", which sorting by text would
        // swap.
        QTest::newRow("topic replies in order")
            << QByteArray(R"({"replies":[{"id":1,"reply":"b"},{"id":2,"reply":"a"}]})") << "topic.replies"
            << QVariant(QVariantList{"b", "a"});
        // Null replies mean an empty list. An object in their place is an error, checked in
        // readingFails.
        QTest::newRow("topic replies null")
            << QByteArray(R"({"replies":null})") << "topic.replies" << QVariant(QVariantList{});
        // Counts given as decimals are cut and not rounded: 2.9 becomes 2.
        QTest::newRow("topic replies count")
            << QByteArray(R"({"replies_count":2.9})") << "topic.repliesCount" << QVariant(2);

        // An answer without text still exists and holds an empty string, and one whose text is a
        // number shows it as "42".
        QTest::newRow("reply without text") << QByteArray(R"({"id":1})") << "answer.reply" << QVariant(QString());
        QTest::newRow("reply number text") << QByteArray(R"({"reply":42})") << "answer.reply" << QVariant("42");
        QTest::newRow("reply can edit 1") << QByteArray(R"({"can_edit":1})") << "answer.canEdit" << QVariant(false);
        QTest::newRow("reply author") << QByteArray(R"({"user":{"id":2,"name":"Omar"}})") << "answer.user.name"
                                      << QVariant("Omar");
        QTest::newRow("reply id text") << QByteArray(R"({"id":"8"})") << "answer.id" << QVariant(8);
    }
    void forums() { compareField(forumFields()); }

    // Copying a topic changes only the fields named in the call. The named fields have to follow
    // their order of declaration, as C++ requires for designated initialisers, so replies stands
    // before repliesCount and content before title.
    void topicCopyWith()
    {
        const kp::Topic topic = kp::Topic::fromJson(Json::parse(
            R"({"id":1,"title":"Old","slug":"old","content":"<p>x</p>","replies_count":1,"replies":[{"id":10,"reply":"first"}]})"));

        // The count goes from 1 to 5 while the list keeps its single reply. The two are
        // independent, so a caller that changes one has to see to the other itself.
        const kp::Topic counted = topic.copyWith({.repliesCount = 5});
        QCOMPARE(counted.repliesCount, 5);
        QCOMPARE(counted.replies.size(), 1);
        QCOMPARE(counted.replies.first().reply, QStringLiteral("first"));
        QCOMPARE(counted.content, std::optional<QString>(QStringLiteral("<p>x</p>")));
        QCOMPARE(counted.title, QStringLiteral("Old"));
        QCOMPARE(counted.slug, QStringLiteral("old"));

        // A copy of the list: QList shares its data until written to, so the append below detaches
        // it and the topic's own list keeps one entry.
        QList<kp::Answer> replies = topic.replies;
        replies.append(kp::Answer::fromReply(Json::parse(R"({"id":11,"reply":"second"})")));
        // Adding a reply takes both values together: two entries in the list and a count of 1 + 1
        // = 2.
        const kp::Topic appended = topic.copyWith({.replies = replies, .repliesCount = topic.repliesCount + 1});
        QCOMPARE(appended.replies.size(), 2);
        QCOMPARE(appended.repliesCount, 2);
        QCOMPARE(topic.replies.size(), 1); // the original is untouched

        // Editing the text must leave the reply count and the id alone, which the last two checks
        // of this test confirm.
        const kp::Topic edited =
            topic.copyWith({.content = QStringLiteral("<p>y</p>"), .title = QStringLiteral("New")});
        QCOMPARE(edited.title, QStringLiteral("New"));
        QCOMPARE(edited.content, std::optional<QString>(QStringLiteral("<p>y</p>")));
        QCOMPARE(edited.repliesCount, 1);
        QCOMPARE(edited.id, 1);
    }

    void notifications_data()
    {
        addColumns();
        // Notification ids are text, because they may be numbers or longer identifiers. The number
        // 5 is stored as "5", unlike the ids of cards and messages, which are integers.
        QTest::newRow("numeric id as text") << QByteArray(R"({"id":5})") << "id" << QVariant("5");
        QTest::newRow("uuid id") << QByteArray(R"({"id":"9b2f-11"})") << "id" << QVariant("9b2f-11");
        QTest::newRow("type") << QByteArray(R"({"type":"assignment_graded"})") << "type"
                              << QVariant("assignment_graded");
        QTest::newRow("message") << QByteArray(R"({"message":"Graded"})") << "message" << QVariant("Graded");
        QTest::newRow("url null") << QByteArray(R"({"url":null})") << "url" << QVariant();
        QTest::newRow("url") << QByteArray(R"({"url":"/results/9"})") << "url" << QVariant("/results/9");
        // isRead has no key of its own in the JSON. It follows from read_at, so a null time means
        // unread.
        QTest::newRow("unread") << QByteArray(R"({"read_at":null})") << "isRead" << QVariant(false);
        QTest::newRow("read") << QByteArray(R"({"read_at":"2024-05-01T10:30:00Z"})") << "readAt"
                              << QVariant(utc(2024, 5, 1, 10, 30));
        // Screen and id are nested in the target object but are stored flat on the notification,
        // each one optional by itself.
        QTest::newRow("target screen") << QByteArray(R"({"target":{"screen":"result","id":9}})") << "targetScreen"
                                       << QVariant("result");
        QTest::newRow("target id") << QByteArray(R"({"target":{"screen":"result","id":9}})") << "targetId"
                                   << QVariant(9);
        // A decimal target id is cut to 9 and accepted. The text "9" is not accepted here and
        // makes the reading fail.
        QTest::newRow("target id decimal truncated")
            << QByteArray(R"({"target":{"id":9.7}})") << "targetId" << QVariant(9);
        // No target at all is normal, and so is a target with just one of its two parts. Only a
        // target of another type, such as text or a list, is an error.
        QTest::newRow("target null") << QByteArray(R"({"target":null})") << "targetScreen" << QVariant();
        QTest::newRow("target without id")
            << QByteArray(R"({"target":{"screen":"conversation"}})") << "targetId" << QVariant();
        QTest::newRow("target screen null")
            << QByteArray(R"({"target":{"screen":null,"id":null}})") << "targetScreen" << QVariant();
    }
    void notifications() { compareField(notificationFields()); }

    void achievements_data()
    {
        addColumns();
        // The flat list and the groups hold different ids on purpose, so a result shows where it
        // came from: 1 to 3 from the flat list, 7 and 8 from the groups. The second group is empty
        // to show that it is dropped.
        const QByteArray grouped(R"({"badges":[{"id":1},{"id":2},{"id":3}],
            "groups":[{"key":"learning","badges":[{"id":7,"earned":true},{"id":8}]},{"key":"empty","badges":[]}]})");
        // A reply that is not an object gives an empty achievements record with zeros. That
        // leniency ends at the top level: a badge list of the wrong shape inside an object throws.
        QTest::newRow("array data gives zero points") << QByteArray("[1,2]") << "points" << QVariant(0);
        QTest::newRow("null data gives no badges") << QByteArray("null") << "total" << QVariant(0);
        QTest::newRow("points text") << QByteArray(R"({"points":"120"})") << "points" << QVariant(120);
        QTest::newRow("rank") << QByteArray(R"({"rank":3})") << "rank" << QVariant(3);
        QTest::newRow("empty group dropped") << grouped << "groupKeys" << QVariant(QVariantList{"learning"});
        QTest::newRow("groups win over flat badges") << grouped << "allBadgeIds" << QVariant(QVariantList{7, 8});
        // Two badges and not five: the flat list is not added to the groups.
        QTest::newRow("total counts group badges") << grouped << "total" << QVariant(2);
        // The flat list is used when no groups are sent.
        QTest::newRow("no groups: flat badges") << QByteArray(R"({"badges":[{"id":1},{"id":2},{"id":3}]})")
                                                << "allBadgeIds" << QVariant(QVariantList{1, 2, 3});
        // Six badges, five of them earned. The closing brace is left off deliberately, so every
        // use below has to add either "}" or an extra key followed by "}" to make it valid JSON.
        const QByteArray fiveEarned(
            R"({"badges":[{"earned":true},{"earned":true},{"earned":true},{"earned":true},{"earned":true},{"earned":false}])");
        // The number that was sent has priority over counting: the badges would give 5, the result
        // is 3.
        QTest::newRow("earned_count wins")
            << QByteArray(fiveEarned + R"(,"earned_count":3})") << "earned" << QVariant(3);
        QTest::newRow("earned counted") << QByteArray(fiveEarned + "}") << "earned" << QVariant(5);
        // Zero is a real value and not a sign to start counting. Testing the number for truth
        // instead of its presence would give 5 here.
        QTest::newRow("earned_count zero")
            << QByteArray(fiveEarned + R"(,"earned_count":0})") << "earned" << QVariant(0);
        QTest::newRow("earned_count text")
            << QByteArray(fiveEarned + R"(,"earned_count":"4"})") << "earned" << QVariant(4);
        // Of badges 7 and 8 only the first is earned, and the flat list does not enter the count.
        QTest::newRow("earned counts groups only") << grouped << "earned" << QVariant(1);
        // The second entry has no points and is still kept; only an entry that is not an object is
        // an error.
        QTest::newRow("recent points kept")
            << QByteArray(R"({"recent_points":[{"reason":"Lesson","points":5},{"reason":"Quiz"}]})") << "recentPoints"
            << QVariant(2);
        QTest::newRow("next badge") << QByteArray(R"({"next_badge":{"name":"Scholar"}})") << "nextBadge.name"
                                    << QVariant("Scholar");
        // A list is not searched for a badge, so there is no next badge.
        QTest::newRow("next badge list") << QByteArray(R"({"next_badge":[{"name":"Scholar"}]})") << "nextBadge.name"
                                         << QVariant();
        QTest::newRow("login streak") << QByteArray(
            R"({"activity":{"login_streak":4,"best_login_streak":"9","active_days":20}})")
                                      << "loginStreak" << QVariant(4);
        QTest::newRow("best streak text")
            << QByteArray(R"({"activity":{"best_login_streak":"9"}})") << "bestLoginStreak" << QVariant(9);
        // Streaks and active days are read from the activity object alone. A list in its place
        // gives zeros, and a streak sent at the top level is ignored.
        QTest::newRow("activity not an object")
            << QByteArray(R"({"activity":[{"active_days":20}]})") << "activeDays" << QVariant(0);
        QTest::newRow("streak outside activity ignored")
            << QByteArray(R"({"login_streak":4})") << "loginStreak" << QVariant(0);

        QTest::newRow("badge icon null") << QByteArray(R"({"icon":null})") << "badge.icon" << QVariant();
        QTest::newRow("badge icon") << QByteArray(R"({"icon":"trophy"})") << "badge.icon" << QVariant("trophy");
        QTest::newRow("badge earned text") << QByteArray(R"({"earned":"true"})") << "badge.earned" << QVariant(false);
        QTest::newRow("badge earned at") << QByteArray(R"({"earned_at":"2024-05-01T10:30:00Z"})") << "badge.earnedAt"
                                         << QVariant(utc(2024, 5, 1, 10, 30));
        QTest::newRow("badge condition value")
            << QByteArray(R"({"condition_value":"10"})") << "badge.conditionValue" << QVariant(10);
        QTest::newRow("badge tier label")
            << QByteArray(R"({"tier_label":"Gold"})") << "badge.tierLabel" << QVariant("Gold");
        // The limit on progress holds for a badge's nested progress too: 140 becomes 100.
        QTest::newRow("badge progress") << QByteArray(R"({"progress":{"percent":140}})") << "badge.progress.percent"
                                        << QVariant(100);
        // Progress sent as bare text is not an object, so the badge has none. Text inside the
        // object is fine, as the percent rows below show.
        QTest::newRow("badge progress text")
            << QByteArray(R"({"progress":"45"})") << "badge.progress.percent" << QVariant();

        // Percent is held between 0 and 100 while reading, so progress bars can use it directly.
        QTest::newRow("progress above 100") << QByteArray(R"({"percent":140})") << "progress.percent" << QVariant(100);
        QTest::newRow("progress fraction capped")
            << QByteArray(R"({"percent":140})") << "progress.fraction" << QVariant(1.0);
        QTest::newRow("progress text") << QByteArray(R"({"percent":"45"})") << "progress.percent" << QVariant(45);
        // The fraction is the limited percent divided by 100: "45" gives 0.45, 140 gives 1.0 and
        // -5 gives 0.0.
        QTest::newRow("progress text fraction")
            << QByteArray(R"({"percent":"45"})") << "progress.fraction" << QVariant(0.45);
        QTest::newRow("progress negative") << QByteArray(R"({"percent":-5})") << "progress.percent" << QVariant(0);
        QTest::newRow("progress negative fraction")
            << QByteArray(R"({"percent":-5})") << "progress.fraction" << QVariant(0.0);
        // Read on its own, progress of the wrong type becomes a record of zeros instead of
        // failing.
        QTest::newRow("progress of a non-object") << QByteArray(R"("half")") << "progress.target" << QVariant(0);

        // Two of the three are earned. This is counted from the group's own badges.
        QTest::newRow("group earned count")
            << QByteArray(R"({"badges":[{"earned":true},{"earned":false},{"earned":true}]})") << "group.earnedCount"
            << QVariant(2);
        // The label does not fall back to the key; it is left empty, and the view has to cope with
        // that.
        QTest::newRow("group label missing")
            << QByteArray(R"({"key":"streaks"})") << "group.label" << QVariant(QString());

        // One entry for four rows, with the rank as text and points of 50.9, which are cut to 50.
        const QByteArray leader(R"({"rank":"2","points":50.9,"user":{"id":1,"name":"Mona"},"is_me":true})");
        QTest::newRow("leader rank text") << leader << "leader.rank" << QVariant(2);
        QTest::newRow("leader points truncated") << leader << "leader.points" << QVariant(50);
        QTest::newRow("leader user") << leader << "leader.user.name" << QVariant("Mona");
        QTest::newRow("leader is me") << leader << "leader.isMe" << QVariant(true);
        // The entry stays in the ranking without a user, so code showing the name has to check for
        // one.
        QTest::newRow("leader user text") << QByteArray(R"({"user":"Mona"})") << "leader.user.name" << QVariant();
        QTest::newRow("leader is me text") << QByteArray(R"({"is_me":"true"})") << "leader.isMe" << QVariant(false);
    }
    void achievements() { compareField(achievementFields()); }

    void studentProgress_data()
    {
        addColumns();
        // Course progress is held between 0 and 100 like a badge's percent, but as a decimal
        // number: 55.5 keeps its fraction.
        QTest::newRow("progress above 100") << QByteArray(R"({"progress":130})") << "row.progress" << QVariant(100.0);
        QTest::newRow("progress negative") << QByteArray(R"({"progress":-4})") << "row.progress" << QVariant(0.0);
        QTest::newRow("progress text") << QByteArray(R"({"progress":"55.5"})") << "row.progress" << QVariant(55.5);
        // A missing or null status means "not_started". Any other value is kept as text, even one
        // that is not a known status, as the number 1 shows.
        QTest::newRow("status null") << QByteArray(R"({"status":null})") << "row.status" << QVariant("not_started");
        QTest::newRow("status missing") << QByteArray(R"({})") << "row.status" << QVariant("not_started");
        QTest::newRow("status number") << QByteArray(R"({"status":1})") << "row.status" << QVariant("1");
        QTest::newRow("status") << QByteArray(R"({"status":"completed"})") << "row.status" << QVariant("completed");
        QTest::newRow("student text") << QByteArray(R"({"student":"Ali"})") << "row.student.name" << QVariant();
        QTest::newRow("student") << QByteArray(R"({"student":{"id":3,"name":"Ali"}})") << "row.student.name"
                                 << QVariant("Ali");
        QTest::newRow("course missing") << QByteArray(R"({})") << "row.courseTitle" << QVariant(QString());
        QTest::newRow("course title") << QByteArray(R"({"course":{"id":1,"title":"Tax"}})") << "row.courseTitle"
                                      << QVariant("Tax");
        // A course sent as a list leaves the title empty and does not make the row fail.
        QTest::newRow("course as list") << QByteArray(R"({"course":[{"title":"Tax"}]})") << "row.courseTitle"
                                        << QVariant(QString());
        QTest::newRow("last activity") << QByteArray(R"({"last_activity_at":"2024-05-01T10:30:00Z"})")
                                       << "row.lastActivityAt" << QVariant(utc(2024, 5, 1, 10, 30));
        // A single row of the wrong type gives defaults when it is read directly. Inside a page,
        // an entry that is not an object makes the whole page fail.
        QTest::newRow("row of a non-object") << QByteArray(R"("x")") << "row.id" << QVariant(0);

        // A list in place of the page object reads as one empty page: page 1 of 1 with no rows.
        // The page numbers start from 1, so the defaults are not all zero.
        QTest::newRow("page of a list") << QByteArray("[]") << "page.pagination" << QVariant("1/1/0");
        QTest::newRow("page of a list: no rows") << QByteArray("[]") << "page.rowIds" << QVariant(QVariantList{});
        // Summary numbers may come as numbers or as text, and both forms are mixed here.
        QTest::newRow("page summary") << QByteArray(
            R"({"summary":{"total":"12","completed_pct":33.3,"average_progress":"41.5"}})")
                                      << "page.summary.total" << QVariant(12);
        QTest::newRow("page summary share")
            << QByteArray(R"({"summary":{"completed_pct":33.3}})") << "page.summary.completedPct" << QVariant(33.3);
        QTest::newRow("page summary average text") << QByteArray(R"({"summary":{"average_progress":"41.5"}})")
                                                   << "page.summary.averageProgress" << QVariant(41.5);
        QTest::newRow("page summary not an object")
            << QByteArray(R"({"summary":[1]})") << "page.summary.total" << QVariant(0);
        // The id is brought to a number and the title to text, so "3" and 4 end up alike, and the
        // title 5 is shown as "5".
        QTest::newRow("page courses") << QByteArray(R"({"courses":[{"id":"3","title":"Audit"},{"id":4,"title":5}]})")
                                      << "page.courses" << QVariant(QVariantList{"3:Audit", "4:5"});
        // Rows are found under data, beside the pagination object and not inside it.
        QTest::newRow("page rows and pagination")
            << QByteArray(R"({"data":[{"id":11},{"id":12}],"pagination":{"current_page":2,"last_page":4,"total":40}})")
            << "page.rowIds" << QVariant(QVariantList{11, 12});
        QTest::newRow("page pagination") << QByteArray(R"({"pagination":{"current_page":2,"last_page":4,"total":40}})")
                                         << "page.pagination" << QVariant("2/4/40");

        QTest::newRow("marks text") << QByteArray(R"({"marks":"7.5"})") << "assignment.marks" << QVariant(7.5);
        // Padding around a number in text is dropped here too, so " 6 " counts as 6.
        QTest::newRow("marks padded text") << QByteArray(R"({"marks":" 6 "})") << "assignment.marks" << QVariant(6.0);
        // Marks are optional because "no marks yet" differs from zero marks. Text that is not a
        // number therefore reads as none and not as 0.
        QTest::newRow("marks n/a") << QByteArray(R"({"marks":"n/a"})") << "assignment.marks" << QVariant();
        QTest::newRow("marks integer") << QByteArray(R"({"marks":8})") << "assignment.marks" << QVariant(8.0);
        QTest::newRow("marks decimal kept") << QByteArray(R"({"marks":7.5})") << "assignment.marks" << QVariant(7.5);
        QTest::newRow("marks missing") << QByteArray(R"({})") << "assignment.marks" << QVariant();
        // A flag is not taken for the number 1.
        QTest::newRow("marks true") << QByteArray(R"({"marks":true})") << "assignment.marks" << QVariant();
        // An assignment has its own default status, "not_submitted", which differs from the
        // "not_started" of a course row.
        QTest::newRow("assignment status missing")
            << QByteArray(R"({})") << "assignment.status" << QVariant("not_submitted");
        QTest::newRow("assignment status null")
            << QByteArray(R"({"status":null})") << "assignment.status" << QVariant("not_submitted");
        QTest::newRow("assignment status")
            << QByteArray(R"({"status":"graded"})") << "assignment.status" << QVariant("graded");

        // Done lessons are counted across sections. The first has one of three, since a missing
        // flag and the text "true" do not count; the second has two of two. That makes 3/5.
        QTest::newRow("detail lessons") << QByteArray(
            R"({"sections":[{"lessons":[{"completed":true},{},{"completed":"true"}]},
                                          {"lessons":[{"completed":true},{"completed":true}]}]})")
                                        << "detail.lessons" << QVariant("3/5");
        QTest::newRow("detail without sections") << QByteArray(R"({"id":4})") << "detail.lessons" << QVariant("0/0");
        // A detail that is not an object reads as an empty one, with no lessons at all.
        QTest::newRow("detail of a non-object") << QByteArray("7") << "detail.lessons" << QVariant("0/0");
        // As with a thread and its card, the row's fields sit in the same object as the sections.
        QTest::newRow("detail row from the same object")
            << QByteArray(R"({"id":44,"sections":[]})") << "detail.row.id" << QVariant(44);
        QTest::newRow("detail quiz") << QByteArray(
            R"({"quizzes":[{"title":"Q1","attempts":"2","best_percent":"87.5","passed":true}]})")
                                     << "detail.quiz" << QVariant("Q1|2|87.5|passed");
        // Minutes come as text and are read as a number, from the first lesson of the first
        // section.
        QTest::newRow("detail lesson minutes") << QByteArray(R"({"sections":[{"lessons":[{"watch_minutes":"14"}]}]})")
                                               << "detail.lesson.watchMinutes" << QVariant(14);
    }
    void studentProgress() { compareField(progressFields()); }

    void gettingStarted_data()
    {
        addColumns();
        // One item of three is done and neither count is sent, so done and total have to be
        // counted from the items.
        const QByteArray three(
            R"({"title":"Start here","items":[{"key":"profile","done":true},{"key":"explore"},{"key":"learn"}]})");
        // Null, a list, text and an object without items all mean that there is no checklist to
        // show. None of them is treated as an error.
        QTest::newRow("null") << QByteArray("null") << "present" << QVariant(false);
        QTest::newRow("list") << QByteArray(R"([{"key":"a"}])") << "present" << QVariant(false);
        QTest::newRow("text") << QByteArray(R"("checklist")") << "present" << QVariant(false);
        QTest::newRow("no items") << QByteArray(R"({"title":"Start"})") << "present" << QVariant(false);
        QTest::newRow("empty items") << QByteArray(R"({"title":"Start","items":[]})") << "present" << QVariant(false);
        // Empty items decide the matter before done and percent are looked at, so their bad values
        // go unnoticed. With even one item, the same text values make the reading fail.
        QTest::newRow("empty items, bad done")
            << QByteArray(R"({"items":[],"done":"x","percent":"y"})") << "present" << QVariant(false);
        QTest::newRow("items null") << QByteArray(R"({"items":null})") << "present" << QVariant(false);
        QTest::newRow("present") << three << "present" << QVariant(true);
        QTest::newRow("title") << three << "title" << QVariant("Start here");
        QTest::newRow("items in order") << three << "items" << QVariant(QVariantList{"profile", "explore", "learn"});
        QTest::newRow("done counted") << three << "done" << QVariant(1);
        QTest::newRow("total counted") << three << "total" << QVariant(3);
        // Sent counts win over the items and are not checked against them: one item, yet 2 done of
        // 5.
        QTest::newRow("done sent") << QByteArray(R"({"items":[{"key":"a"}],"done":2,"total":5})") << "done"
                                   << QVariant(2);
        QTest::newRow("total sent") << QByteArray(R"({"items":[{"key":"a"}],"done":2,"total":5})") << "total"
                                    << QVariant(5);
        // A null count is the same as one that was not sent, so the single done item is counted.
        QTest::newRow("done null counts")
            << QByteArray(R"({"items":[{"key":"a","done":true}],"done":null})") << "done" << QVariant(1);
        QTest::newRow("done decimal") << QByteArray(R"({"items":[{"key":"a"}],"done":2.9})") << "done" << QVariant(2);
        // A percent that is a number is accepted and leaves the other values alone; the total is
        // still the one item that was counted.
        QTest::newRow("percent number ignored")
            << QByteArray(R"({"items":[{"key":"a"}],"percent":33.3})") << "total" << QVariant(1);
        QTest::newRow("title missing") << QByteArray(R"({"items":[{"key":"a"}]})") << "title" << QVariant(QString());
        // "profile" is done, so the first open item, "explore", comes next.
        QTest::newRow("next skips done") << three << "next.key" << QVariant("explore");
        QTest::newRow("next none when all done")
            << QByteArray(R"({"items":[{"key":"a","done":true},{"key":"b","done":true}]})") << "next.key" << QVariant();
        // Only a true flag marks an item as done, so an item whose flag is text is still offered
        // as the next step.
        QTest::newRow("next: done text is not done")
            << QByteArray(R"({"items":[{"key":"a","done":"true"}]})") << "next.key" << QVariant("a");
    }
    void gettingStarted() { compareField(gettingStartedFields()); }

    // A reply of the wrong shape is a FormatError, never an ApiException,
    // and never a record of defaults.
    void readingFails_data()
    {
        // These rows need a family name and no expected value, so they use columns of their own
        // instead of addColumns().
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("thread messages as list") << "messages"
                                                 << "thread.messageIds" << QByteArray(R"({"messages":[{"id":1}]})");
        QTest::newRow("thread data as object")
            << "messages"
            << "thread.messageIds" << QByteArray(R"({"messages":{"data":{"id":1}}})");
        // One entry that is not an object spoils the whole list; the good entry before it is not
        // returned.
        QTest::newRow("thread message not object")
            << "messages"
            << "thread.messageIds" << QByteArray(R"({"messages":{"data":[{"id":1},3]}})");
        QTest::newRow("thread data a list") << "messages"
                                            << "thread.canPost" << QByteArray(R"([{"can_post":true}])");
        // The row asks for canPost, but it is the messages that are wrong. A record is read
        // completely before a field is taken, so the error cannot be missed by looking at another
        // field.
        QTest::newRow("thread messages text") << "messages"
                                              << "thread.canPost" << QByteArray(R"({"messages":"none"})");
        // The page shape that a thread requires is wrong for a course chat, which expects a plain
        // list.
        QTest::newRow("chat messages as page") << "messages"
                                               << "chat.messageIds" << QByteArray(R"({"messages":{"data":[]}})");
        QTest::newRow("chat message not object") << "messages"
                                                 << "chat.messageIds" << QByteArray(R"({"messages":[null]})");
        QTest::newRow("sent message as text") << "messages"
                                              << "sent.message.id" << QByteArray(R"({"message":"hi"})");
        QTest::newRow("sent data a list") << "messages"
                                          << "sent.threadId" << QByteArray("[]");
        // The card's own id may be text, but the id of a person inside it may not. The student in
        // a progress row, further down, follows the same rule.
        QTest::newRow("counterpart with text id")
            << "messages"
            << "card.counterpart.name" << QByteArray(R"({"counterpart":{"id":"7"}})");
        // Null replies are accepted as empty, but an object is not turned into a list with one
        // entry.
        QTest::newRow("topic replies object") << "forums"
                                              << "topic.replies" << QByteArray(R"({"replies":{"id":1}})");
        QTest::newRow("topic reply not object") << "forums"
                                                << "topic.replies" << QByteArray(R"({"replies":[{"id":1},"x"]})");
        QTest::newRow("notification target text") << "notifications"
                                                  << "targetScreen" << QByteArray(R"({"target":"result"})");
        QTest::newRow("notification target list") << "notifications"
                                                  << "targetScreen" << QByteArray(R"({"target":[9]})");
        // The text "9" would be easy to convert, yet it is refused: a target id has to be a number
        // or null.
        QTest::newRow("notification target id text") << "notifications"
                                                     << "targetId" << QByteArray(R"({"target":{"id":"9"}})");
        QTest::newRow("notification target id bool")
            << "notifications"
            << "targetScreen" << QByteArray(R"({"target":{"screen":"result","id":true}})");
        // Asking for the points is enough to show the fault, since the badges are read at the same
        // time.
        QTest::newRow("badge not object") << "achievements"
                                          << "points" << QByteArray(R"({"badges":[1]})");
        QTest::newRow("badges object") << "achievements"
                                       << "points" << QByteArray(R"({"badges":{"id":1}})");
        QTest::newRow("group badge not object") << "achievements"
                                                << "total" << QByteArray(R"({"groups":[{"key":"a","badges":[2]}]})");
        QTest::newRow("group not object") << "achievements"
                                          << "total" << QByteArray(R"({"groups":["a"]})");
        QTest::newRow("recent points entry") << "achievements"
                                             << "recentPoints" << QByteArray(R"({"recent_points":[{"points":1},3]})");
        QTest::newRow("page row not object") << "progress"
                                             << "page.rowIds" << QByteArray(R"({"data":[{"id":1},1]})");
        QTest::newRow("page courses text") << "progress"
                                           << "page.courses" << QByteArray(R"({"courses":"all"})");
        QTest::newRow("detail lesson not object")
            << "progress"
            << "detail.lessons" << QByteArray(R"({"sections":[{"lessons":[1]}]})");
        QTest::newRow("detail quizzes object") << "progress"
                                               << "detail.quiz" << QByteArray(R"({"quizzes":{}})");
        // Assignments are checked even though the lessons are what is asked for.
        QTest::newRow("detail assignment null") << "progress"
                                                << "detail.lessons" << QByteArray(R"({"assignments":[null]})");
        QTest::newRow("row student with text id") << "progress"
                                                  << "row.id" << QByteArray(R"({"student":{"id":"7"}})");
        QTest::newRow("checklist items object") << "gettingStarted"
                                                << "present" << QByteArray(R"({"items":{"key":"a"}})");
        QTest::newRow("checklist item not object") << "gettingStarted"
                                                   << "present" << QByteArray(R"({"items":[{"key":"a"},1]})");
        // Counts of a checklist must be numbers. Text is refused here, unlike the counts of forums
        // or conversations, which accept it.
        QTest::newRow("checklist done text") << "gettingStarted"
                                             << "present" << QByteArray(R"({"items":[{"key":"a"}],"done":"2"})");
        QTest::newRow("checklist total text") << "gettingStarted"
                                              << "present" << QByteArray(R"({"items":[{"key":"a"}],"total":"5"})");
        // Percent has no reader in the field table, so its type check shows only through a failure
        // to read the list.
        QTest::newRow("checklist percent text") << "gettingStarted"
                                                << "present" << QByteArray(R"({"items":[{"key":"a"}],"percent":"50"})");
        QTest::newRow("checklist percent bool") << "gettingStarted"
                                                << "present" << QByteArray(R"({"items":[{"key":"a"}],"percent":true})");
    }
    void readingFails()
    {
        QFETCH(QString, family);
        QFETCH(QString, field);
        QFETCH(QByteArray, json);
        // Holds pointers and no copies, which works because each table is a static inside its
        // function. A new family needs an entry here before a row can name it.
        static const QHash<QString, const QHash<QString, Field> *> families{
            {"messages", &messageFields()},           {"forums", &forumFields()},
            {"notifications", &notificationFields()}, {"achievements", &achievementFields()},
            {"progress", &progressFields()},          {"gettingStarted", &gettingStartedFields()},
        };
        // Parsed outside the check below, so a typing error in a row's JSON shows up as an
        // unexpected exception and does not pass as a FormatError.
        const Json value = Json::parse(json.toStdString());
        // The family has to be one of the keys above, because value() gives a null pointer for any
        // other name and it is dereferenced here. The returned value is of no interest; the read
        // itself must throw.
        QVERIFY_THROWS_EXCEPTION(kp::FormatError, readField(*families.value(family), field, value));
    }

    // One bad notification fails the whole page rather than being skipped.
    void notificationPageFailsAsAWhole()
    {
        const Json good = Json::parse(
            R"({"data":[{"id":"a","target":{"screen":"result","id":9}}],"pagination":{"current_page":1,"last_page":2,"total":2}})");
        // The page takes the function that reads one entry as its second argument, so the same
        // page code serves any record type.
        const auto page = kp::Paged<kp::AppNotification>::from(good, kp::AppNotification::fromJson);
        QCOMPARE(page.items.size(), 1);
        QCOMPARE(page.items.first().targetId, std::optional<int>(9));
        // Page 1 of 2, so there is more to load.
        QVERIFY(page.pagination.hasMore());

        // The first entry is fine and the second has a text id in its target. The caller gets an
        // exception and no items, so it cannot show a page that silently lacks one notification.
        const Json bad = Json::parse(R"({"data":[{"id":"a"},{"id":"b","target":{"id":"9"}}]})");
        QVERIFY_THROWS_EXCEPTION(kp::FormatError,
                                 kp::Paged<kp::AppNotification>::from(bad, kp::AppNotification::fromJson));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included
// afterwards because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSocialModels)
#include "tst_social_models.moc"
