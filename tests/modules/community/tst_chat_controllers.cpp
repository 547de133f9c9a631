// The inbox, a conversation and the course chat over the fake academy: the
// poll rules, a send and a poll that overlap (each message once, one poll
// in flight), no poll after the screen closed, a refused send handing its
// text back, paging, and starting a conversation.
#include "community_fixture.h"

#include "framework/route_args.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace community_test;

namespace {

// One path serves both directions of a conversation: GET answers the load and each poll with the
// whole thread, POST takes a send. The course chat splits them, with load and send on kChat and
// polls on kChatUpdates, which answers only what is newer than its "after".
const QString kThread = QStringLiteral("/api/v1/messages/7");
const QString kChat = QStringLiteral("/api/v1/courses/42/chat");
const QString kChatUpdates = QStringLiteral("/api/v1/courses/42/chat/messages");

// A conversation opened on 7 and loaded with `first`.
kp::ConversationController *openConversation(Fixture &f, const Json &first)
{
    // Only the load takes this answer. A test can then register another one on the same path, and
    // its polls read that.
    f.server().once("GET", kThread, Reply::ok(first));
    auto *c = f.open<kp::ConversationController>(QStringLiteral("/conversation"), QStringLiteral("7"));
    // A screen that did not open and a load that never ended both come back as null. QVERIFY
    // returns without a value, so it cannot stand in a function that returns a pointer; the
    // callers check the result instead.
    if (!c || !Fixture::waitFor([c] { return !c->isLoading(); }))
        return nullptr;
    return c;
}

kp::CourseChatController *openChat(Fixture &f, const Json &first)
{
    f.server().once("GET", kChat, Reply::ok(first));
    // The course id goes in as a number, the conversation's above as text; the controllers take
    // both.
    auto *c = f.open<kp::CourseChatController>(QStringLiteral("/course-chat"), 42);
    if (!c || !Fixture::waitFor([c] { return !c->isLoading(); }))
        return nullptr;
    return c;
}

// Pass nullptr as `threadId` for a chat whose thread does not exist yet: "thread_id" is then sent
// as JSON null.
Json chat(const Json &list, const Json &threadId = 9)
{
    return Json{{"thread_id", threadId}, {"instructor", {{"name", "Dr. Khalid"}}}, {"messages", list}};
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the rows for the slot
// it is named after. Each test builds its own Fixture, so no server route, request log or
// controller passes from one test or row to the next.
class TestChatControllers : public QObject {
    Q_OBJECT
private slots:
    void conversationPollRules_data();
    void conversationPollRules();
    void conversationArgumentAndTitle();
    void failedLoadKeepsItsErrorUnderPolls();
    void sendOverlappingPoll_data();
    void sendOverlappingPoll();
    void noPollAfterClose_data();
    void noPollAfterClose();
    void refusedSendKeepsText_data();
    void refusedSendKeepsText();
    void courseChatPollNeedsThreadAndMessages_data();
    void courseChatPollNeedsThreadAndMessages();
    void courseChatPollAfterTheNewestListed_data();
    void courseChatPollAfterTheNewestListed();
    void inboxPagesAndStarts();
    void inboxRefusedStart();
};

void TestChatControllers::conversationPollRules_data()
{
    QTest::addColumn<QByteArray>("answer"); // the poll's messages, as JSON
    QTest::addColumn<bool>("answerCanPost");
    QTest::addColumn<QList<qint64>>("ids"); // held afterwards
    // Compared only where messages are left, so the emptied row's "" is never read. In the row
    // with id 5 the "" does count: a message without "body" reads as an empty text.
    QTest::addColumn<QString>("firstBody");
    QTest::addColumn<bool>("canPost");
    // Held: 1 "m1", 2 "m2", can_post false.
    QTest::newRow("same count and last id: nothing, even a changed text")
        << QByteArray(R"([{"id":1,"body":"edited"},{"id":2,"body":"m2"}])") << true << QList<qint64>{1, 2} << "m1"
        << false;
    QTest::newRow("a new message: replaced, can post again")
        << QByteArray(R"([{"id":1,"body":"edited"},{"id":2},{"id":3}])") << true << QList<qint64>{1, 2, 3} << "edited"
        << true;
    // The count alone would miss this one: two held, two answered, but the last id goes from 2 to
    // 4.
    QTest::newRow("same count, other last id: replaced")
        << QByteArray(R"([{"id":1,"body":"m1"},{"id":4}])") << true << QList<qint64>{1, 4} << "m1" << true;
    QTest::newRow("emptied: replaced") << QByteArray("[]") << true << QList<qint64>{} << "" << true;
    QTest::newRow("a change keeps can post false")
        << QByteArray(R"([{"id":5}])") << false << QList<qint64>{5} << "" << false;
}

void TestChatControllers::conversationPollRules()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, answerCanPost);
    QFETCH(QList<qint64>, ids);
    QFETCH(QString, firstBody);
    QFETCH(bool, canPost);
    Fixture f;
    auto *c = openConversation(f, threadData(messages({1, 2}), false, "Loaded title"));
    QVERIFY(c);
    QCOMPARE(c->title(), QStringLiteral("Loaded title"));
    QVERIFY(!c->canPost());
    // Set after the load, so that title and can_post differ from the loaded ones and each check
    // below tells which answer was taken.
    f.server().on("GET", kThread, Reply::ok(threadData(Json::parse(answer), answerCanPost, "Poll title")));
    // Polls by hand, so the check does not depend on the timer.
    kp::test::await(c->pollNow());
    QCOMPARE(idsOf(c->messages()), ids);
    // first() must not be called on an empty list, which the emptied row leaves.
    if (!ids.isEmpty())
        QCOMPARE(c->messages().first().bodyText(), firstBody);
    QCOMPARE(c->canPost(), canPost);
    QCOMPARE(c->title(), QStringLiteral("Loaded title")); // a poll never retitles
    QVERIFY(!c->error());
}

// A card shows its title at once; a text id has none until the load brings
// one, and a loaded empty title keeps what there was.
void TestChatControllers::conversationArgumentAndTitle()
{
    Fixture f;
    kp::ConversationCard card;
    card.id = 7;
    card.title = QStringLiteral("From the inbox");
    // The delay holds the load open long enough to read the title that came with the card.
    f.server().on("GET", kThread, Reply::ok(threadData(messages({1}), true, "")).after(200ms));
    auto *c = f.open<kp::ConversationController>(QStringLiteral("/conversation"), QVariant::fromValue(card));
    QVERIFY(c);
    QCOMPARE(c->conversationId(), qint64(7));
    QCOMPARE(c->title(), QStringLiteral("From the inbox"));
    // Still loading here, so the title just read cannot have come from the server.
    QVERIFY(c->isLoading());
    QVERIFY(Fixture::waitFor([c] { return !c->isLoading(); }));
    QCOMPARE(c->title(), QStringLiteral("From the inbox"));
    QCOMPARE(idsOf(c->messages()), QList<qint64>{1});
    // The card does not replace the load and does not cause a second one: one GET in all.
    QCOMPARE(f.server().requests("GET", kThread).size(), 1);
}

// The error view stays while polls fill the thread behind it; a retry that
// succeeds clears it.
void TestChatControllers::failedLoadKeepsItsErrorUnderPolls()
{
    Fixture f;
    // A 503 shows the refusal's first text, "Server is busy.". A 422, as in refusedSendKeepsText,
    // shows the field error given second.
    f.server().once("GET", kThread, Reply::json(refusal("Server is busy.", "busy"), 503));
    auto *c = f.open<kp::ConversationController>(QStringLiteral("/conversation"), QStringLiteral("7"));
    QVERIFY(c);
    QVERIFY(Fixture::waitFor([c] { return !c->isLoading(); }));
    QCOMPARE(c->errorText(), QStringLiteral("Server is busy."));
    f.server().on("GET", kThread, Reply::ok(threadData(messages({1, 2}))));
    // A poll works without a successful load before it: nothing is held, two messages come, so the
    // list is replaced.
    kp::test::await(c->pollNow());
    QCOMPARE(idsOf(c->messages()), (QList<qint64>{1, 2}));
    QCOMPARE(c->errorText(), QStringLiteral("Server is busy."));
    // Only load() takes the error away; the poll above read the same good answer and left it
    // standing.
    kp::test::await(c->load());
    QVERIFY(!c->error());
    QVERIFY(!c->isLoading());
}

void TestChatControllers::sendOverlappingPoll_data()
{
    QTest::addColumn<bool>("courseChat");
    QTest::addColumn<bool>("pollSlower"); // else the send's answer comes last
    QTest::newRow("conversation, poll answers last") << false << true;
    QTest::newRow("conversation, send answers last") << false << false;
    QTest::newRow("course chat, poll answers last") << true << true;
    QTest::newRow("course chat, send answers last") << true << false;
}

// Held 1, 2; the user sends 3. The poll that started before the server
// stored 3 does not know it; one that started after does. Either way 3
// shows once, and a second tick while a poll runs asks nothing.
void TestChatControllers::sendOverlappingPoll()
{
    QFETCH(bool, courseChat);
    QFETCH(bool, pollSlower);
    Fixture f;
    kp::ChatController *c = nullptr;
    // The same message comes back in the send's answer and, when the poll is the later request, in
    // the poll's answer too. Its id 3 is what lets the two be told to be one.
    const Json sent = message(3, "mine", true);
    // One side answers at once and the other after 800 ms, which fixes the order in which the
    // answers land.
    const auto slow = pollSlower ? 800ms : 0ms;
    const auto sendDelay = pollSlower ? 0ms : 800ms;
    QString pollPath;
    if (courseChat) {
        c = openChat(f, chat(messages({1, 2})));
        pollPath = kChatUpdates;
        // Before the send was stored: nothing new; after: message 3.
        const Json news = pollSlower ? Json::array() : Json::array({sent});
        f.server().on("GET", kChatUpdates, Reply::ok(Json{{"messages", news}}).after(slow));
        f.server().on("POST", kChat, Reply::ok(Json{{"message", sent}, {"thread_id", "9"}}).after(sendDelay));
    } else {
        c = openConversation(f, threadData(messages({1, 2})));
        pollPath = kThread;
        Json list = messages({1, 2});
        // A conversation's poll carries the whole thread. When it answers last it still says 1, 2
        // while 1, 2, 3 are held; by count and last id that is a change, yet it must not take 3
        // away again.
        if (!pollSlower)
            list.push_back(sent);
        f.server().on("GET", kThread, Reply::ok(threadData(list)).after(slow));
        f.server().on("POST", kThread, Reply::ok(sent).after(sendDelay));
    }
    QVERIFY(c);
    // The load used the same path as a conversation's polls, so its GET has to go before the
    // counts at the end.
    f.server().clearRequests();
    // Made before the first request, so that the wait further down covers the answers to both the
    // poll and the send.
    kp::test::RepliesSeen replies(f.client, &f.server());

    if (pollSlower) {
        c->launch(c->pollNow());
        // The poll must have reached the server before the send starts, or the two might not
        // overlap in the order this row is about.
        QVERIFY(Fixture::waitFor([&] { return f.server().requests("GET", pollPath).size() == 1; }));
        QVERIFY(kp::test::await(c->send(QStringLiteral("  mine "))));
        // The send's own answer puts 3 in the list while the poll is still waiting for its 800 ms.
        QCOMPARE(idsOf(c->messages()), (QList<qint64>{1, 2, 3}));
        c->launch(c->pollNow()); // the first is still in flight
    } else {
        // Launched, not awaited: its answer takes 800 ms, and the poll has to run and land within
        // that time.
        c->launch(c->send(QStringLiteral("mine")));
        QVERIFY(Fixture::waitFor(
            [&] { return f.server().requests("POST", pollPath == kThread ? kThread : kChat).size() == 1; }));
        kp::test::await(c->pollNow());
        // Here the poll brings 3 first. The send's answer then carries the same message and must
        // not add it a second time.
        QCOMPARE(idsOf(c->messages()), (QList<qint64>{1, 2, 3}));
    }
    // The late answer is the one that could double or drop 3, so the last checks count only after
    // it has landed.
    QVERIFY(replies.waitForAll());
    QVERIFY(Fixture::waitFor([c] { return !c->isSending(); }));
    QCOMPARE(idsOf(c->messages()), (QList<qint64>{1, 2, 3}));
    // In the rows with a slow poll this also shows that the second pollNow() sent no request.
    QCOMPARE(f.server().requests("GET", pollPath).size(), 1);
    const auto posts = f.server().requests("POST", courseChat ? kChat : kThread);
    QCOMPARE(posts.size(), 1);
    // The spaces around "  mine " are cut before the text is sent.
    QCOMPARE(posts[0].json(), (Json{{"body", "mine"}}));
}

void TestChatControllers::noPollAfterClose_data()
{
    QTest::addColumn<bool>("courseChat");
    QTest::newRow("conversation") << false;
    QTest::newRow("course chat") << true;
}

// The timer polls on its own; closing the screen stops it, and a poll in
// flight then touches nothing.
void TestChatControllers::noPollAfterClose()
{
    QFETCH(bool, courseChat);
    Fixture f;
    // The two helpers return different pointer types. A conditional needs one common type, so one
    // side is cast to the base and the other converts to it.
    kp::ChatController *c = courseChat ? static_cast<kp::ChatController *>(openChat(f, chat(messages({1}))))
                                       : openConversation(f, threadData(messages({1})));
    QVERIFY(c);
    const QString pollPath = courseChat ? kChatUpdates : kThread;
    // The course chat answers with only the new message and the conversation with the whole
    // thread; either way two are held afterwards. The 800 ms are the time in which the screen can
    // close on an open poll.
    f.server().on("GET", pollPath,
                  courseChat ? Reply::ok(Json{{"messages", messages({2})}}).after(800ms)
                             : Reply::ok(threadData(messages({1, 2}))).after(800ms));
    QVERIFY(c->isPolling());
    f.server().clearRequests();
    // Far shorter than the answer's delay: ticks that fall while a poll is open ask nothing, so
    // the second request is sent only after the first has landed.
    c->setPollInterval(30ms);
    QVERIFY(Fixture::waitFor([&] { return c->messages().size() == 2; })); // a tick's poll landed
    QVERIFY(
        Fixture::waitFor([&] { return f.server().requests("GET", pollPath).size() >= 2; })); // the next is in flight
    // Starts as true, so the test also fails if closedChanged is never emitted. The state is read
    // inside the signal because the controller is deleted some time after the close.
    bool pollingAtClose = true;
    QObject::connect(c, &kp::Controller::closedChanged, c, [&] { pollingAtClose = c->isPolling(); });
    QPointer<kp::ChatController> gone(c);
    // Made once the first poll has landed, so the one reply awaited below is that of the poll open
    // at the close.
    kp::test::RepliesSeen replies(f.client, &f.server());
    const int asked = int(f.server().requests("GET", pollPath).size());
    QVERIFY(f.router->back());
    QVERIFY(!pollingAtClose);
    QVERIFY(replies.waitFor(1)); // the poll in flight has landed
    // At 30 ms a tick, a timer still running would have asked again while that last reply was
    // awaited.
    QCOMPARE(int(f.server().requests("GET", pollPath).size()), asked);
    // An open poll may delay the controller's deletion but must not prevent it.
    QVERIFY(Fixture::waitFor([&] { return gone.isNull(); }));
}

void TestChatControllers::refusedSendKeepsText_data()
{
    QTest::addColumn<bool>("courseChat");
    QTest::newRow("conversation") << false;
    QTest::newRow("course chat") << true;
}

// The server refuses: a red toast with the first field error, the thread as
// it was, and the text handed back for the composer.
void TestChatControllers::refusedSendKeepsText()
{
    QFETCH(bool, courseChat);
    Fixture f;
    kp::ChatController *c = nullptr;
    if (courseChat) {
        // Opened without a thread, so the check at the end can show that a refused send does not
        // create one.
        auto *chatC = openChat(f, chat(messages({1}), nullptr));
        c = chatC;
        f.server().on("POST", kChat, Reply::json(refusal("Invalid.", "The message is too long."), 422));
    } else {
        c = openConversation(f, threadData(messages({1})));
        f.server().on("POST", kThread, Reply::json(refusal("Invalid.", "The message is too long."), 422));
    }
    QVERIFY(c);
    // Connected before either submit, so a blank text that wrongly reported a failure would be
    // counted as well.
    QSignalSpy failed(c, &kp::ChatController::sendFailed);
    QVERIFY(!c->submit(QStringLiteral("   "))); // blank: nothing goes
    // True means only that the send has started. How it ends is told by sendFailed and the toast.
    QVERIFY(c->submit(QStringLiteral(" long text\n")));
    QVERIFY(Fixture::waitFor([&] { return failed.size() == 1; }));
    // What comes back is the trimmed text that was sent, not the raw input with its space and line
    // break.
    QCOMPARE(failed[0][0].toString(), QStringLiteral("long text"));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("The message is too long."));
    QVERIFY(f.overlays->isToastError());
    QCOMPARE(idsOf(c->messages()), QList<qint64>{1});
    QVERIFY(!c->isSending());
    if (courseChat)
        QVERIFY(!static_cast<kp::CourseChatController *>(c)->threadId());
}

void TestChatControllers::courseChatPollNeedsThreadAndMessages_data()
{
    QTest::addColumn<QByteArray>("loaded");    // the chat's data
    QTest::addColumn<QByteArray>("sendReply"); // empty: no send
    QTest::addColumn<QString>("after");        // the poll's "after"; empty: no poll asked
    QTest::newRow("no thread: no poll") << QByteArray(R"({"messages":[{"id":1}]})") << QByteArray() << "";
    QTest::newRow("thread, no messages: no poll")
        << QByteArray(R"({"thread_id":9,"messages":[]})") << QByteArray() << "";
    QTest::newRow("thread as text polls after the last")
        << QByteArray(R"({"thread_id":"9","messages":[{"id":1},{"id":4}]})") << QByteArray() << "4";
    // No message was ever listed, so the poll has only the sent one to go by and asks after 6. The
    // same answer also brings the thread, without which no poll would go out.
    QTest::newRow("the first send brings the thread")
        << QByteArray(R"({"messages":[]})") << QByteArray(R"({"message":{"id":6,"is_me":true},"thread_id":"12"})")
        << "6";
    // "x" is no number, so the chat still has no thread. Message 6 is held, but that alone does
    // not start polls.
    QTest::newRow("a send without a thread id keeps none")
        << QByteArray(R"({"messages":[]})") << QByteArray(R"({"message":{"id":6,"is_me":true},"thread_id":"x"})") << "";
}

void TestChatControllers::courseChatPollNeedsThreadAndMessages()
{
    QFETCH(QByteArray, loaded);
    QFETCH(QByteArray, sendReply);
    QFETCH(QString, after);
    Fixture f;
    auto *c = openChat(f, Json::parse(loaded));
    QVERIFY(c);
    QCOMPARE(c->instructorName(), QString());
    if (!sendReply.isEmpty()) {
        f.server().on("POST", kChat, Reply::ok(Json::parse(sendReply)));
        QVERIFY(kp::test::await(c->send(QStringLiteral("hello"))));
    }
    // Registered for the rows without a poll too: zero requests then means that the controller did
    // not ask, not that there was no route.
    f.server().on("GET", kChatUpdates, Reply::ok(Json{{"messages", Json::array({Json{{"id", 50}}})}}));
    kp::test::await(c->pollNow());
    const auto polls = f.server().requests("GET", kChatUpdates);
    if (after.isEmpty()) {
        QCOMPARE(polls.size(), 0);
        return;
    }
    QCOMPARE(polls.size(), 1);
    QCOMPARE(polls[0].query.queryItemValue(QStringLiteral("after")), after);
    QCOMPARE(c->messages().last().id, qint64(50));
}

void TestChatControllers::courseChatPollAfterTheNewestListed_data()
{
    QTest::addColumn<bool>("duringPoll"); // else stored before the send
    QTest::newRow("a reply stored just before the send") << false;
    QTest::newRow("a reply landing in a poll that overlaps the send") << true;
}

// Held 1, 2. The instructor's reply 3 is stored, then the learner's own 4.
// The poll asks after the newest message the server listed (2), not after
// the learner's own, so 3 is fetched; each message shows once, in the
// server's order, and the next poll asks after 3.
void TestChatControllers::courseChatPollAfterTheNewestListed()
{
    QFETCH(bool, duringPoll);
    Fixture f;
    auto *c = openChat(f, chat(messages({1, 2})));
    QVERIFY(c);
    // The server's thread; the handlers may outlive this scope.
    auto thread = std::make_shared<Json>(messages({1, 2}));
    // A second name for the list the handlers share, so a message pushed here is in their next
    // answer.
    Json &stored = *thread;
    const Json reply = message(3, "the answer");
    const Json mine = message(4, "mine", true);
    // Answers as the server would: everything stored with an id above "after". A request without
    // "after" reads as 0 and would get the whole thread.
    f.server().on("GET", kChatUpdates, [thread, duringPoll](const Request &request) {
        const Json &stored = *thread;
        const qint64 after = request.query.queryItemValue(QStringLiteral("after")).toLongLong();
        Json news = Json::array();
        for (const Json &m : stored)
            if (m["id"].get<qint64>() > after)
                news.push_back(m);
        // Filled when the request arrives, not when the delay ends. The slow poll therefore
        // carries 3 only, even though 4 is stored while it waits.
        Reply answer = Reply::ok(Json{{"messages", news}});
        return duringPoll ? answer.after(400ms) : answer;
    });
    f.server().on("POST", kChat, [thread, mine](const Request &) {
        thread->push_back(mine);
        return Reply::ok(Json{{"message", mine}, {"thread_id", "9"}});
    });
    f.server().clearRequests();
    if (duringPoll) {
        stored.push_back(reply);
        c->launch(c->pollNow()); // answers 3 only, late
        QVERIFY(Fixture::waitFor([&] { return f.server().requests("GET", kChatUpdates).size() == 1; }));
        QVERIFY(kp::test::await(c->send(QStringLiteral("mine"))));
        // The learner's own 4 is shown before 3 is known. When the late poll brings 3, it has to
        // go in between, not at the end.
        QCOMPARE(idsOf(c->messages()), (QList<qint64>{1, 2, 4}));
        QVERIFY(Fixture::waitFor([&] { return c->messages().size() == 4; }));
    } else {
        stored.push_back(reply);
        // Leaves 1, 2, 4 held. The poll after 2 then answers 3 and 4, of which only 3 is new to
        // the list.
        QVERIFY(kp::test::await(c->send(QStringLiteral("mine"))));
        kp::test::await(c->pollNow());
    }
    QCOMPARE(idsOf(c->messages()), (QList<qint64>{1, 2, 3, 4}));
    // With the overlapping poll the newest listed message is 3, so this one gets 4 again and must
    // not show it twice. In the other row 4 has already been listed, so nothing comes.
    kp::test::await(c->pollNow());
    QCOMPARE(idsOf(c->messages()), (QList<qint64>{1, 2, 3, 4}));
    const auto polls = f.server().requests("GET", kChatUpdates);
    QCOMPARE(polls.size(), 2);
    QCOMPARE(polls[0].query.queryItemValue(QStringLiteral("after")), QStringLiteral("2"));
    QCOMPARE(polls[1].query.queryItemValue(QStringLiteral("after")),
             duringPoll ? QStringLiteral("3") : QStringLiteral("4"));
}

// Page 1 and the contacts; the next page appends and the last asks
// nothing; a started conversation reloads the inbox and opens, and the
// inbox reads page 1 again when that conversation closes.
void TestChatControllers::inboxPagesAndStarts()
{
    Fixture f;
    // Builds one page in the server's shape. The total stays 3, and odd ids have one unread
    // message.
    const auto page = [](int n, int last, std::initializer_list<int> ids) {
        Json data = Json::array();
        for (int id : ids)
            data.push_back(
                Json{{"id", id}, {"type", "direct"}, {"title", "T" + std::to_string(id)}, {"unread_count", id % 2}});
        return Reply::ok(
            Json{{"data", data}, {"pagination", {{"current_page", n}, {"last_page", last}, {"total", 3}}}});
    };
    // A request without a page, or with one other than 2, gets page 1 with conversations 1 and 2.
    f.server().on("GET", QStringLiteral("/api/v1/messages"), [page](const Request &r) {
        return r.query.queryItemValue(QStringLiteral("page")) == QLatin1String("2") ? page(2, 2, {3})
                                                                                    : page(1, 2, {1, 2});
    });
    // Later routes win: the thread's before the contacts'.
    f.server().on("GET", QStringLiteral("/api/v1/messages/*"), Reply::ok(threadData(messages({1}))));
    f.server().on("GET", QStringLiteral("/api/v1/messages/contacts"),
                  Reply::ok(Json::array({Json{{"id", 31}, {"name", "Nora"}}})));
    f.server().on("POST", QStringLiteral("/api/v1/messages/start"),
                  Reply::ok(Json{{"id", 9}, {"type", "direct"}, {"title", "Nora"}}));
    auto *c = f.open<kp::InboxController>(QStringLiteral("/messages"));
    QVERIFY(c);
    QVERIFY(c->isLoading());
    QVERIFY(Fixture::waitFor([c] { return !c->isLoading(); }));
    QCOMPARE(c->conversations().size(), 2);
    QCOMPARE(c->contacts().size(), 1);
    QVERIFY(c->conversationsModel()->hasMore());

    // A failed next page changes nothing; the next try reads it.
    f.server().once("GET", QStringLiteral("/api/v1/messages"), Reply::json(refusal("Busy.", "busy"), 503));
    kp::test::await(c->loadMore());
    QCOMPARE(c->conversations().size(), 2);
    // The page number must not move on a failure, or the next try would ask for page 3 and skip
    // conversation 3.
    QCOMPARE(c->pagination().currentPage, 1);
    // A failed next page does not raise the error view, which would hide the rows already read.
    QVERIFY(!c->error());
    kp::test::await(c->loadMore());
    QCOMPARE(c->conversations().size(), 3);
    QCOMPARE(c->conversations().last().id, qint64(3));
    f.server().clearRequests();
    kp::test::await(c->loadMore()); // the last page: nothing asked
    QCOMPARE(f.server().requests("GET", QStringLiteral("/api/v1/messages")).size(), 0);

    // Awaits the whole chain: the POST, the inbox read again, and then the conversation opened.
    QVERIFY(kp::test::await(c->start(31, QStringLiteral("  Hello  "))));
    const auto starts = f.server().requests("POST", QStringLiteral("/api/v1/messages/start"));
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts[0].json(), (Json{{"user_id", 31}, {"body", "Hello"}}));
    QCOMPARE(f.server().requests("GET", QStringLiteral("/api/v1/messages")).size(), 1); // reloaded first
    QCOMPARE(f.router->currentPath(), QStringLiteral("/conversation"));
    auto *opened = qobject_cast<kp::ConversationController *>(f.router->currentController());
    QVERIFY(opened);
    QCOMPARE(opened->conversationId(), qint64(9));
    QCOMPARE(opened->title(), QStringLiteral("Nora"));
    // Three rows were held. The reload starts over at page 1, so the third is gone until
    // loadMore() reads it again.
    QCOMPARE(c->conversations().size(), 2); // page 1 again

    f.server().clearRequests();
    QVERIFY(f.router->back());
    QVERIFY(
        Fixture::waitFor([&] { return f.server().requests("GET", QStringLiteral("/api/v1/messages")).size() == 1; }));
    QCOMPARE(f.server().requests("GET", QStringLiteral("/api/v1/messages"))[0].query.queryItemValue("page"),
             QStringLiteral("1"));

    // A row opens its conversation with its card.
    c->openConversation(1);
    QCOMPARE(f.router->currentPath(), QStringLiteral("/conversation"));
    QCOMPARE(kp::routeargs::record<kp::ConversationCard>(f.router->currentArguments())->id, qint64(2));
}

void TestChatControllers::inboxRefusedStart()
{
    Fixture f;
    // No "pagination" in this answer: an inbox without it still finishes loading.
    f.server().on("GET", QStringLiteral("/api/v1/messages"), Reply::ok(Json{{"data", Json::array()}}));
    f.server().on("GET", QStringLiteral("/api/v1/messages/contacts"), Reply::ok(Json::array()));
    f.server().on("POST", QStringLiteral("/api/v1/messages/start"),
                  Reply::json(refusal("You cannot message this person.", "field"), 403));
    auto *c = f.open<kp::InboxController>(QStringLiteral("/messages"));
    QVERIFY(c);
    QVERIFY(Fixture::waitFor([c] { return !c->isLoading(); }));
    QSignalSpy finished(c, &kp::InboxController::startFinished);
    QVERIFY(!c->startWith(31, QStringLiteral("   "))); // blank: nothing sent
    QVERIFY(c->startWith(31, QStringLiteral("Hi")));
    // Exactly one signal: the blank text above was turned down without a startFinished of its own.
    QVERIFY(Fixture::waitFor([&] { return finished.size() == 1; }));
    QCOMPARE(finished[0][0].toBool(), false);
    // A 403 shows the refusal's message; "field", its second text, is not shown.
    QCOMPARE(f.overlays->toastText(), QStringLiteral("You cannot message this person."));
    QVERIFY(f.overlays->isToastError());
    QCOMPARE(f.router->currentPath(), QStringLiteral("/messages"));
    QCOMPARE(f.server().requests("POST", QStringLiteral("/api/v1/messages/start")).size(), 1);
}

// Supplies main() with the application object and event loop the waits need. The moc include after
// it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestChatControllers)
#include "tst_chat_controllers.moc"
