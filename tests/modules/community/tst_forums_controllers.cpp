// The forum list, a forum's topics and one topic over the fake academy:
// paging, a posted topic kept first without repeats, closed topics, replies
// and the edit sheets' forms, and the routes opened without what they need.
#include "forums_fixture.h"

#include "modules/community/post_form.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace forums_test;

namespace {

// The ids are kept in list order with repeats, so one comparison checks the content, the order and
// that nothing is listed twice.
QList<qint64> idsOf(const QList<kp::Topic> &topics)
{
    QList<qint64> out;
    for (const kp::Topic &t : topics)
        out << t.id;
    return out;
}

// The same for the replies held in a topic, used to see that an edit leaves them in place and a
// new one goes last.
QList<qint64> replyIds(const kp::Topic &topic)
{
    QList<qint64> out;
    for (const kp::Answer &a : topic.replies)
        out << a.id;
    return out;
}

// One reply as the server would send it. By default can_edit is false, which stands for a reply
// written by somebody else.
Json replyJson(qint64 id, const char *text, bool canEdit = false)
{
    return Json{{"id", id},
                {"reply", text},
                {"user", user("Omar")},
                {"created_at", "2024-05-01T11:00:00Z"},
                {"can_edit", canEdit}};
}

// A topic opened whole: two replies held while replies_count says 5.
Json fullTopic(const char *status = "open", bool canEdit = true)
{
    // Starts from the shared topicJson and sets what the topic page needs besides. Reply 70 may be
    // edited and 71 may not; editReply() depends on that difference. The count of 5 against two
    // replies lets a test tell the server's number from the rows held.
    Json t = topicJson(7, status, 5);
    t["content"] = "<p>Deferred tax <a href=\"https://example.com\">rules</a></p>";
    t["can_edit"] = canEdit;
    t["replies"] = Json::array({replyJson(70, "First answer", true), replyJson(71, "Second answer")});
    return t;
}

} // namespace

// Each test scripts the fake server's routes, opens a route through the router and then reads the
// controller, the overlays and the requests received. Qt Test pairs a function ending in _data
// with the test of the same name and runs that test once for each row.
class TestForumsControllers : public QObject {
    Q_OBJECT
private slots:
    void forumsLoadAndRetry();
    void routesWithoutTheirArgumentAskNothing_data();
    void routesWithoutTheirArgumentAskNothing();
    void topicsPageByPage();
    void createdTopicFirstAndNotRepeated();
    void refusedTopicKeepsTheSheet();
    void blankTopicSendsNothing_data();
    void blankTopicSendsNothing();
    void reloadDropsANextPageInFlight();
    void closedTopicTakesNoReply();
    void replyAppendsAndCounts();
    void refusedReplyKeepsText();
    void editReply_data();
    void editReply();
    void editTopicKeepsRepliesAndRights();
};

void TestForumsControllers::forumsLoadAndRetry()
{
    Fixture f;
    // This 503 answers a single request, the load that opening the route starts. The lasting route
    // below then answers the retry.
    f.server().once("GET", "/api/v1/forums",
                    Reply::json(Json{{"success", false}, {"message", "Server is busy."}}, 503));
    f.server().on("GET", "/api/v1/forums",
                  Reply::ok(Json::array({Json{{"title", "Accounting"}, {"slug", "accounting"}, {"topics_count", 1}},
                                         Json{{"title", "Tax"}, {"slug", "tax"}, {"description", "VAT"}}})));
    auto *c = f.open<kp::ForumsController>("/forums");
    QVERIFY(c);
    f.watch(c->forumsModel());
    // Opening the route has already started the load; its reply can only be handled once the event
    // loop runs, in the wait below.
    QVERIFY(c->isLoading());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(c->errorText(), QStringLiteral("Server is busy."));
    QVERIFY(c->forums().isEmpty());

    kp::test::await(c->load());
    // A load that succeeds must also clear the message left by the failed one.
    QCOMPARE(c->errorText(), QString());
    QCOMPARE(c->forums().size(), 2);
    QCOMPARE(c->forums().at(1).descriptionText(), QStringLiteral("VAT"));

    // The argument is a position counted from 0, so 1 is "Tax". The forum travels with the route:
    // its slug and title are compared at once, with no wait for a request.
    c->openForum(1);
    QCOMPARE(f.router->currentPath(), QStringLiteral("/forum"));
    auto *topics = qobject_cast<kp::TopicsController *>(f.router->currentController());
    QVERIFY(topics && topics->forum());
    QCOMPARE(topics->forum()->slug, QStringLiteral("tax"));
    QCOMPARE(topics->title(), QStringLiteral("Tax"));
}

// "/forum" is only ever opened with its forum, "/topic" with a slug; without
// them the screen shows its error view and asks the server nothing.
void TestForumsControllers::routesWithoutTheirArgumentAskNothing_data()
{
    // The rows cover a missing argument, one of the wrong type and one that is blank. A slug text
    // is enough for "/topic" but not for "/forum", which needs the forum record itself.
    QTest::addColumn<QString>("route");
    QTest::addColumn<QVariant>("argument");
    QTest::newRow("forum, nothing") << "/forum" << QVariant();
    QTest::newRow("forum, a slug text") << "/forum" << QVariant(QStringLiteral("accounting"));
    QTest::newRow("forum, a map") << "/forum" << QVariant(QVariantMap{{"slug", "accounting"}});
    QTest::newRow("topic, nothing") << "/topic" << QVariant();
    // Unlike the empty QVariant above, this one is valid and holds a null pointer, so a check of
    // isValid() alone would let it through.
    QTest::newRow("topic, null") << "/topic" << QVariant::fromValue(nullptr);
    QTest::newRow("topic, blank") << "/topic" << QVariant(QStringLiteral("  "));
}

void TestForumsControllers::routesWithoutTheirArgumentAskNothing()
{
    QFETCH(QString, route);
    QFETCH(QVariant, argument);
    Fixture f;
    f.router->open(route, argument);
    kp::Controller *c = f.router->currentController();
    QVERIFY(c);
    // The two controllers are different classes behind the same base pointer, so the state is read
    // through properties by name. An error with no loading means the screen settled at once.
    QVERIFY(!c->property("loading").toBool());
    QVERIFY(!c->property("error").toString().isEmpty());
    // The actions a page could still trigger are called as well: neither a reload, a further page
    // nor the compose button may get past the missing forum.
    if (auto *topics = qobject_cast<kp::TopicsController *>(c)) {
        kp::test::await(topics->load());
        kp::test::await(topics->loadMore());
        topics->compose();
        QVERIFY(!topics->hasForum());
    } else {
        auto *topic = qobject_cast<kp::TopicController *>(c);
        QVERIFY(topic);
        kp::test::await(topic->load());
        QVERIFY(!topic->hasTopic());
        QCOMPARE(topic->slug(), QString());
    }
    // Checked without a method or path, so a request to any address would fail the test. The
    // overlay count shows that compose() opened no sheet.
    QVERIFY(f.server().requests().isEmpty());
    QCOMPARE(f.overlays->pendingCount(), 0);
}

void TestForumsControllers::topicsPageByPage()
{
    Fixture f;
    f.server().on("GET", "/api/v1/forums/accounting/topics", [](const Request &r) {
        // The ids tell the pages apart: page 1 gives 10, 11, 12 and page 2 gives 20, 21, 22. Page
        // 2 is held back 150 ms so that the repeated calls below arrive while it is still on its
        // way.
        const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
        return Reply::ok(topicsPage(page * 10, 3, page, 2)).after(std::chrono::milliseconds(page == 2 ? 150 : 0));
    });
    auto *c = f.open<kp::TopicsController>("/forum", QVariant::fromValue(forum()));
    QVERIFY(c);
    f.watch(c->topicsModel());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(idsOf(c->topics()), QList<qint64>({10, 11, 12}));
    QVERIFY(c->topicsModel()->hasMore());

    // Three scrolls while the next page is on its way ask once.
    kp::test::RepliesSeen replies(f.client);
    // nextPage() starts the request and returns at once, as a scroll would; loadMore() is the form
    // that can be awaited.
    c->nextPage();
    c->nextPage();
    QVERIFY(c->isLoadingMore());
    kp::test::await(c->loadMore());
    // The watcher was made after page 1 had arrived, so the one reply expected here is that of
    // page 2.
    QVERIFY(replies.waitFor(1));
    QVERIFY(Fixture::waitFor([&] { return !c->isLoadingMore(); }));
    QCOMPARE(idsOf(c->topics()), QList<qint64>({10, 11, 12, 20, 21, 22}));
    QCOMPARE(c->pagination().currentPage, 2);
    QVERIFY(!c->topicsModel()->hasMore());

    // The last page reached: scrolling on asks nothing.
    kp::test::await(c->loadMore());
    // One request for each page in the whole test: neither the two extra calls during loading nor
    // the one after the last page added any.
    QCOMPARE(f.count("GET", "/api/v1/forums/accounting/topics"), 2);
    QCOMPARE(f.server().requests("GET", "/api/v1/forums/accounting/topics").at(1).query.queryItemValue("page"),
             QStringLiteral("2"));
}

// A topic posted with pages still unread shows first; the next page, which
// the server shifted by one, brings the last topic of page 1 again, and it
// is not listed twice.
void TestForumsControllers::createdTopicFirstAndNotRepeated()
{
    Fixture f;
    f.server().on("GET", "/api/v1/forums/accounting/topics", [](const Request &r) {
        const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
        // Page 1 gives 1, 2, 3 and page 2 gives 3, 4, 5, out of three pages.
        return Reply::ok(page == 1 ? topicsPage(1, 3, 1, 3) : topicsPage(3, 3, 2, 3)); // 3 again
    });
    f.server().on("POST", "/api/v1/forums/accounting/topics", [](const Request &r) {
        Json t = topicJson(99);
        // The title received is sent back, so the title shown later also proves what went over the
        // wire.
        t["title"] = r.json().value("title", std::string());
        return Reply::ok(t);
    });
    auto *c = f.open<kp::TopicsController>("/forum", QVariant::fromValue(forum()));
    f.watch(c->topicsModel());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));

    // The spaces around both texts are there to be trimmed. create() yields true once the server
    // has accepted the topic.
    QVERIFY(kp::test::await(c->create(QStringLiteral("  Accruals? "), QStringLiteral(" How do I book them?  "))));
    QCOMPARE(idsOf(c->topics()), QList<qint64>({99, 1, 2, 3}));
    QCOMPARE(c->topics().first().title, QStringLiteral("Accruals?"));
    const Json sent = f.server().requests("POST", "/api/v1/forums/accounting/topics").at(0).json();
    QCOMPARE(sent, Json::parse(R"({"title":"Accruals?","content":"How do I book them?"})"));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Topic created"));
    QVERIFY(!f.overlays->isToastError());
    QCOMPARE(c->pagination().currentPage, 1); // the paging is not touched

    // The current page is still 1, so page 2 is asked for. Of its 3, 4, 5 the first is already
    // listed and is skipped, which leaves six topics.
    kp::test::await(c->loadMore());
    QCOMPARE(idsOf(c->topics()), QList<qint64>({99, 1, 2, 3, 4, 5}));
    QCOMPARE(c->pagination().currentPage, 2);
}

// The sheet's form: a refusal shows the first error in red and the sheet
// stays with its text (the form does not finish); once accepted it closes.
void TestForumsControllers::refusedTopicKeepsTheSheet()
{
    Fixture f;
    f.server().on("GET", "/api/v1/forums/accounting/topics", Reply::ok(topicsPage(1, 2, 1, 1)));
    // The first post gets the refusal and the next one the lasting answer, so the same form can be
    // sent twice with different results.
    f.server().once("POST", "/api/v1/forums/accounting/topics", refused("The title has already been taken."));
    f.server().on("POST", "/api/v1/forums/accounting/topics", Reply::ok(topicJson(50)));
    auto *c = f.open<kp::TopicsController>("/forum", QVariant::fromValue(forum()));
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));

    c->compose();
    QVERIFY(Fixture::waitFor([&] { return f.overlays->modal().value("kind") == QLatin1String("sheet"); }));
    // The form reaches the sheet through the overlay's properties, and the test takes it from
    // there to drive it without any QML. If a key is missing, the chain ends in a null pointer and
    // the next check fails.
    auto *form = qvariant_cast<kp::PostForm *>(f.overlays->modal().value("properties").toMap().value("form"));
    QVERIFY(form);
    QCOMPARE(form->kind(), kp::PostForm::NewTopic);
    // Connected before the first send, so that a finish on the refused try would be counted too.
    QSignalSpy finished(form, &kp::PostForm::finished);

    // The awaited send ends on a refusal as well. The form must be free again afterwards, or the
    // second try below could not go out.
    kp::test::await(form->send(QStringLiteral("Accruals"), QStringLiteral("How?")));
    QVERIFY(!form->isBusy());
    QCOMPARE(finished.size(), 0);
    QCOMPARE(f.overlays->toastText(), QStringLiteral("The title has already been taken."));
    QVERIFY(f.overlays->isToastError());
    QCOMPARE(idsOf(c->topics()), QList<qint64>({1, 2}));
    QVERIFY(!c->isPosting());
    QCOMPARE(f.overlays->pendingCount(), 1); // still open

    // The same text is sent again and accepted: the form finishes once, and topic 50 goes in front
    // of 1 and 2.
    kp::test::await(form->send(QStringLiteral("Accruals"), QStringLiteral("How?")));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(idsOf(c->topics()), QList<qint64>({50, 1, 2}));
}

void TestForumsControllers::blankTopicSendsNothing_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");
    // One blank field is enough to stop the post, whichever it is, and a line break counts as
    // blank.
    QTest::newRow("blank title") << "   "
                                 << "Body";
    QTest::newRow("blank content") << "Title"
                                   << " \n ";
    QTest::newRow("both empty") << ""
                                << "";
}

void TestForumsControllers::blankTopicSendsNothing()
{
    QFETCH(QString, title);
    QFETCH(QString, content);
    Fixture f;
    f.server().on("GET", "/api/v1/forums/accounting/topics", Reply::ok(topicsPage(1, 1, 1, 1)));
    auto *c = f.open<kp::TopicsController>("/forum", QVariant::fromValue(forum()));
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    // A form made by hand around create(), without a sheet. It is declared after the fixture and
    // so destroyed before it, along with the callback that holds the controller's pointer.
    kp::PostForm form(
        kp::PostForm::NewTopic, {}, {}, [c](QString t, QString b) { return c->create(t, b); }, c);
    QSignalSpy finished(&form, &kp::PostForm::finished);
    kp::test::await(form.send(title, content));
    // create() is also called directly: it has to refuse blank text by itself and not rely on the
    // form. The count of 0 below covers both ways.
    QVERIFY(!kp::test::await(c->create(title, content)));
    QCOMPARE(finished.size(), 0);
    QCOMPARE(f.count("POST", "/api/v1/forums/accounting/topics"), 0);
}

// A pull-to-refresh while page 2 is on its way: page 2 belongs to the list
// replaced and is dropped; the next scroll may ask again.
void TestForumsControllers::reloadDropsANextPageInFlight()
{
    Fixture f;
    f.server().on("GET", "/api/v1/forums/accounting/topics", [](const Request &r) {
        const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
        // Page 2 takes 200 ms and page 1 none, so the reload started after it comes back first.
        return Reply::ok(topicsPage(page * 10, 2, page, 3)).after(std::chrono::milliseconds(page == 2 ? 200 : 0));
    });
    auto *c = f.open<kp::TopicsController>("/forum", QVariant::fromValue(forum()));
    f.watch(c->topicsModel());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    kp::test::RepliesSeen replies(f.client);
    c->nextPage();
    QVERIFY(c->isLoadingMore());
    // load() is awaited while page 2 is pending. It must also reset the loading-more state, since
    // a flag left set would block the next scroll.
    kp::test::await(c->load());
    QVERIFY(!c->isLoadingMore());
    // Waits for both requests to end, page 2 and the reload. Checked earlier, the list could look
    // right simply because the late page had not arrived.
    QVERIFY(replies.waitFor(2));
    QCOMPARE(idsOf(c->topics()), QList<qint64>({10, 11}));
    QCOMPARE(c->pagination().currentPage, 1);
}

void TestForumsControllers::closedTopicTakesNoReply()
{
    Fixture f;
    f.server().on("GET", "/api/v1/topics/topic-7", Reply::ok(fullTopic("closed")));
    auto *c = f.open<kp::TopicController>("/topic", QStringLiteral("topic-7"));
    QVERIFY(c);
    QVERIFY(Fixture::waitFor([&] { return c->hasTopic(); }));
    QVERIFY(c->topic()->isClosed());
    QVERIFY(c->topic()->canEdit); // its author may still edit it
    // The text is not blank, so the closed status is the one thing left that can hold this reply
    // back.
    c->setReplyText(QStringLiteral("Late answer"));
    kp::test::await(c->send());
    QCOMPARE(f.count("POST", "/api/v1/topics/topic-7/replies"), 0);
    c->openTopicEditor();
    QVERIFY(Fixture::waitFor([&] { return f.overlays->pendingCount() == 1; }));
}

void TestForumsControllers::replyAppendsAndCounts()
{
    Fixture f;
    f.server().on("GET", "/api/v1/topics/topic-7", Reply::ok(fullTopic()));
    // The answer is held back 100 ms so that the second press below falls while the first is still
    // being sent.
    f.server().on("POST", "/api/v1/topics/topic-7/replies",
                  Reply::ok(replyJson(72, "Book it at month end", true)).after(std::chrono::milliseconds(100)));
    auto *c = f.open<kp::TopicController>("/topic", QStringLiteral("topic-7"));
    f.watch(c->repliesModel());
    QVERIFY(Fixture::waitFor([&] { return c->hasTopic(); }));
    QCOMPARE(c->repliesModel()->count(), 2); // the replies held, not replies_count
    QCOMPARE(c->topic()->repliesCount, 5);

    c->setReplyText(QStringLiteral("  Book it at month end \n"));
    QVERIFY(c->unsavedWork()); // leaving asks first
    // sendReply() starts the sending and returns, as the button does, so isSending() can be seen
    // as true before the answer comes.
    c->sendReply();
    QVERIFY(c->isSending());
    c->sendReply(); // a second press while it sends
    QVERIFY(Fixture::waitFor([&] { return !c->isSending(); }));
    QCOMPARE(f.count("POST", "/api/v1/topics/topic-7/replies"), 1);
    QCOMPARE(f.server().requests("POST", "/api/v1/topics/topic-7/replies").at(0).json(),
             Json::parse(R"({"reply":"Book it at month end"})"));
    // The new reply goes last, after 70 and 71.
    QCOMPARE(replyIds(*c->topic()), QList<qint64>({70, 71, 72}));
    QCOMPARE(c->repliesModel()->count(), 3);
    // The total goes from the server's 5 to 6. Taking it from the rows held would wrongly give 3.
    QCOMPARE(c->topic()->repliesCount, 6);
    QCOMPARE(c->replyText(), QString());
    QVERIFY(!c->unsavedWork()); // sent: nothing left to lose

    // Blank sends nothing.
    c->setReplyText(QStringLiteral("   "));
    kp::test::await(c->send());
    QCOMPARE(f.count("POST", "/api/v1/topics/topic-7/replies"), 1);
}

void TestForumsControllers::refusedReplyKeepsText()
{
    Fixture f;
    f.server().on("GET", "/api/v1/topics/topic-7", Reply::ok(fullTopic()));
    f.server().on("POST", "/api/v1/topics/topic-7/replies", refused("Replies are limited to 5 a minute."));
    auto *c = f.open<kp::TopicController>("/topic", QStringLiteral("topic-7"));
    QVERIFY(Fixture::waitFor([&] { return c->hasTopic(); }));
    c->setReplyText(QStringLiteral("My answer"));
    // send() ends normally on a refusal; the outcome is read from the text, the toast and the
    // counts.
    kp::test::await(c->send());
    QCOMPARE(c->replyText(), QStringLiteral("My answer"));
    QVERIFY(c->unsavedWork()); // still typed: leaving still asks
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Replies are limited to 5 a minute."));
    QVERIFY(f.overlays->isToastError());
    // The refused reply left no trace: still two rows held and a total of 5.
    QCOMPARE(c->repliesModel()->count(), 2);
    QCOMPARE(c->topic()->repliesCount, 5);
}

// The reply's sheet: a changed text is saved and replaces that reply in
// place; the same text or a blank one closes the sheet and sends nothing; a
// refusal keeps the sheet and the reply as they were.
void TestForumsControllers::editReply_data()
{
    // typed is what the user leaves in the sheet and refuse makes the server say no. The other
    // three are expectations: whether a request goes out, whether the form finishes, and the
    // reply's text afterwards.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("changed") << " Better answer " << false << true << true << "Better answer";
    // The two spaces at the end are trimmed before comparing, so this counts as the same text.
    QTest::newRow("unchanged") << "First answer  " << false << false << true << "First answer";
    QTest::newRow("blank") << "  " << false << false << true << "First answer";
    QTest::newRow("refused") << "Better answer" << true << true << false << "First answer";
}

void TestForumsControllers::editReply()
{
    QFETCH(QString, typed);
    QFETCH(bool, refuse);
    QFETCH(bool, sent);
    QFETCH(bool, closes);
    QFETCH(QString, shown);
    Fixture f;
    f.server().on("GET", "/api/v1/topics/topic-7", Reply::ok(fullTopic()));
    if (refuse)
        f.server().on("PUT", "/api/v1/replies/70", refused("This reply can no longer be edited."));
    else
        f.server().on("PUT", "/api/v1/replies/70", [](const Request &r) {
            // The reply sent is echoed, so " Better answer " coming back as "Better answer" shows
            // it was trimmed before sending. The pointer from c_str() is good until the end of
            // this statement, by which time replyJson() has copied the text.
            return Reply::ok(replyJson(70, r.json().value("reply", std::string()).c_str(), true));
        });
    auto *c = f.open<kp::TopicController>("/topic", QStringLiteral("topic-7"));
    f.watch(c->repliesModel());
    QVERIFY(Fixture::waitFor([&] { return c->hasTopic(); }));

    // Both editors are asked for, and exactly one overlay is expected below; a sheet for 71 would
    // make it two.
    c->openReplyEditor(71); // not the user's: no sheet
    c->openReplyEditor(70);
    QVERIFY(Fixture::waitFor([&] { return f.overlays->pendingCount() == 1; }));
    auto *form = qvariant_cast<kp::PostForm *>(f.overlays->modal().value("properties").toMap().value("form"));
    QVERIFY(form);
    QCOMPARE(form->kind(), kp::PostForm::EditReply);
    QCOMPARE(form->initialContent(), QStringLiteral("First answer"));
    QSignalSpy finished(form, &kp::PostForm::finished);
    // A reply has no title, so that argument is left empty.
    kp::test::await(form->send(QString(), typed));

    QCOMPARE(f.count("PUT", "/api/v1/replies/70"), sent ? 1 : 0);
    QCOMPARE(finished.size(), closes ? 1 : 0);
    QCOMPARE(c->topic()->replies.at(0).reply, shown);
    // The text is held twice, in the controller's topic and in the model's row that the page draws
    // from. Updating one and not the other would leave the screen out of step, so the row is read
    // through its record role as well.
    QCOMPARE(c->repliesModel()
                 ->data(c->repliesModel()->index(0, 0), kp::RecordListModelBase::RecordRole)
                 .value<kp::Answer>()
                 .reply,
             shown);
    // The same ids in the same order: the edited reply was replaced where it stood, not removed
    // and appended.
    QCOMPARE(replyIds(*c->topic()), QList<qint64>({70, 71}));
    // The unchanged and blank rows match neither branch, so nothing is claimed about a toast for
    // them.
    if (refuse) {
        QCOMPARE(f.overlays->toastText(), QStringLiteral("This reply can no longer be edited."));
        QVERIFY(f.overlays->isToastError());
    } else if (sent) {
        QCOMPARE(f.overlays->toastText(), QStringLiteral("Reply updated."));
    }
}

// The saved topic's title and content are taken; the replies, the counts,
// the status and the rights held stay (the answer leaves them out).
void TestForumsControllers::editTopicKeepsRepliesAndRights()
{
    Fixture f;
    f.server().on("GET", "/api/v1/topics/topic-7", Reply::ok(fullTopic()));
    f.server().on("PUT", "/api/v1/topics/topic-7", [](const Request &r) {
        // The answer has just the id, slug, title and content. Taking it whole would lose the
        // replies, the count, the author and the right to edit, all compared below.
        Json t{{"id", 7},
               {"slug", "topic-7"},
               {"title", r.json().value("title", std::string())},
               {"content", r.json().value("content", std::string())}};
        return Reply::ok(t);
    });
    auto *c = f.open<kp::TopicController>("/topic", QStringLiteral("topic-7"));
    QVERIFY(Fixture::waitFor([&] { return c->hasTopic(); }));
    // Blank content is refused before any request, as when a topic is created: the result is false
    // and the count stays 0.
    QVERIFY(!kp::test::await(c->editTopic(QStringLiteral("New"), QStringLiteral("  "))));
    QCOMPARE(f.count("PUT", "/api/v1/topics/topic-7"), 0);

    QVERIFY(kp::test::await(c->editTopic(QStringLiteral(" Deferred tax, again "), QStringLiteral("<p>Updated</p>"))));
    // The title comes back trimmed, while the content keeps its HTML tags exactly as given.
    QCOMPARE(c->topic()->title, QStringLiteral("Deferred tax, again"));
    QCOMPARE(c->topic()->contentText(), QStringLiteral("<p>Updated</p>"));
    QCOMPARE(replyIds(*c->topic()), QList<qint64>({70, 71}));
    QCOMPARE(c->topic()->repliesCount, 5);
    QVERIFY(c->topic()->canEdit);
    QCOMPARE(c->topic()->user->name, QStringLiteral("Huda"));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Topic updated."));
}

QTEST_MAIN(TestForumsControllers)
#include "tst_forums_controllers.moc"
