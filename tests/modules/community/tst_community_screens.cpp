// The inbox, a conversation and the course chat in a real window with their
// controllers over the fake academy: bubble sides in both directions, the
// composer's Enter and a refused send, the unread weight and the new-message
// flow. QML warnings fail the test. With KP_SHOT_DIR set, each screen is also
// saved as a PNG in Arabic and English, light and dark.
#include "community_fixture.h"
#include "community_screen.h"
#include "support/app_root.h" // a window: one suite at a time on the display
#include "support/arabic.h"

#include "core/theme/app_theme.h"
#include "framework/translation_table.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace community_test;

namespace {

const QString kThread = QStringLiteral("/api/v1/messages/7");

// One message for each kind of bubble: one's own, another's with a name and markup in the text,
// and another's with neither name nor avatar. The tests rely on this order.
Json mixedThread()
{
    Json list = Json::array();
    list.push_back(message(1, "Hello doctor, a question about accruals.", true));
    list.push_back(message(2, "Go <b>ahead</b>.", false, "Dr. Khalid"));
    Json nameless = message(3, "", false);
    // Replaces the whole "user" object, so "name" is missing altogether, not just empty.
    nameless["user"] = Json{{"avatar", nullptr}};
    list.push_back(nameless);
    return threadData(list, true, "Dr. Khalid");
}

// Each row covers one case of the list: 7 is unread and has a last message; 8 is a read
// announcement with only a course title to show below its own; 9 has neither and falls back to a
// fixed text. One page, so no paging gets in the way.
Json inboxPage()
{
    return Json{
        {"data", Json::array({Json{{"id", 7},
                                   {"type", "direct"},
                                   {"title", "Dr. Khalid"},
                                   {"unread_count", 2},
                                   {"counterpart", {{"id", 31}, {"name", "Dr. Khalid"}}},
                                   {"last_message", message(2, "Go ahead.")},
                                   {"updated_at", "2024-05-01T10:30:00Z"}},
                              Json{{"id", 8},
                                   {"type", "announcement"},
                                   {"title", "Academy news"},
                                   {"unread_count", 0},
                                   {"course", {{"title", "All courses"}}}},
                              Json{{"id", 9}, {"type", "course"}, {"title", "Ledgers group"}, {"unread_count", 0}}})},
        {"pagination", {{"current_page", 1}, {"last_page", 1}, {"total", 3}}}};
}

} // namespace

// Each test opens a controller through the fixture's router and hands it to a Screen, which loads
// the QML page and collects its warnings. The tests then act through the window and check both
// what is shown and what the server was asked.
class TestCommunityScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // Qt Test calls this before each test and each data row, so a language or theme set by one
    // does not carry over into the next.
    void init() { kp::test::resetLook(); }

    void bubbleSides_data();
    void bubbleSides();
    void composerEnterAndRefusedSend();
    void announcementShowsNote();
    void threadScrolling();
    void inboxRowsAndNewMessage();
    void looks_data();
    void looks();
};

void TestCommunityScreens::bubbleSides_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Arabic") << "ar";
}

// One's own bubble stands at the end of the row and in the brand colour,
// another's at the start after an avatar ("T" without a name); Arabic
// mirrors both.
void TestCommunityScreens::bubbleSides()
{
    QFETCH(QString, language);
    kp::TranslationTable::instance()->setLanguage(language);
    const bool rtl = language == QLatin1String("ar");
    Fixture f;
    f.server().on("GET", kThread, Reply::ok(mixedThread()));
    // Has to come before open(), which already starts the load.
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::ConversationController>(QStringLiteral("/conversation"), QStringLiteral("7"));
    QVERIFY(c);
    Screen s(QStringLiteral("community/ConversationPage.qml"), c);
    QVERIFY(s.page);
    QVERIFY(Fixture::waitFor([&] { return s.all("chatBubble").size() == 3; }));
    // Items get their final places only when the window has laid out and drawn a frame; rectangles
    // read earlier could be stale.
    QVERIFY(kp::test::waitForFrame(&s.scene->window));
    const QRectF list = s.rectOf(s.item("conversationThread"));
    // Relies on the bubbles coming in message order: 0 is one's own, 1 is Dr. Khalid's, 2 is the
    // nameless sender's.
    const QList<QQuickItem *> bubbles = s.all("chatBubble");
    const QRectF mine = s.rectOf(bubbles[0]);
    const QRectF theirs = s.rectOf(bubbles[1]);
    // The slack allowed between a bubble and the edge of the list. Another's bubble gets 40 more,
    // since its avatar stands in between.
    const qreal margin = 40;
    if (rtl) {
        QVERIFY2(mine.left() - list.left() < margin, qPrintable(QString::number(mine.left())));
        QVERIFY(list.right() - theirs.right() < margin + 40); // after the avatar, at the right
        QVERIFY(theirs.left() > mine.left());
    } else {
        QVERIFY2(list.right() - mine.right() < margin, qPrintable(QString::number(mine.right())));
        QVERIFY(theirs.left() - list.left() < margin + 40);
        // The two sides must also differ from each other: a bubble as wide as the list would pass
        // both edge checks.
        QVERIFY(theirs.right() < mine.right());
    }
    QCOMPARE(bubbles[1]->property("color").value<QColor>(), QColor(QStringLiteral("#F1F2F7")));
    QVERIFY(bubbles[0]->property("color").value<QColor>() != bubbles[1]->property("color").value<QColor>());
    QCOMPARE(findItem(bubbles[0], "chatBubbleBody")->property("color").value<QColor>(), QColor(Qt::white));
    // A bubble takes at most 74% of the list's width, with one pixel for rounding: in a list 400
    // wide, 297 at most.
    QVERIFY(mine.width() <= 0.74 * list.width() + 1);
    // Server text as written, brackets and all.
    QQuickItem *body = findItem(bubbles[1], "chatBubbleBody");
    QCOMPARE(body->property("text").toString(), QStringLiteral("Go <b>ahead</b>."));
    // With a rich or automatic format the text property would read the same, but the tags would be
    // drawn as bold.
    QCOMPARE(body->property("textFormat").toInt(), int(Qt::PlainText));
    // Avatars only beside others' bubbles; a nameless sender reads "T".
    const QList<QQuickItem *> avatars = s.all("chatBubbleAvatar");
    // Three bubbles, one of them one's own, leave two avatars.
    QCOMPARE(avatars.size(), 2);
    const QList<QQuickItem *> initials = s.all("avatarInitials");
    QVERIFY(!initials.isEmpty());
    QCOMPARE(initials.last()->property("text").toString(), QStringLiteral("T"));
    // The avatar sits on the start side of its bubble.
    const QRectF avatar = s.rectOf(avatars[0]);
    // "Start" is the right side in Arabic and the left in English. The one pixel allows for
    // rounding.
    QVERIFY(rtl ? avatar.left() >= theirs.right() - 1 : avatar.right() <= theirs.left() + 1);
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// Enter starts a new line and sends nothing; the button sends. A refused
// send puts the text back into the field.
void TestCommunityScreens::composerEnterAndRefusedSend()
{
    Fixture f;
    f.server().on("GET", kThread, Reply::ok(mixedThread()));
    // The delay leaves time to see the busy state between the click and the refusal.
    f.server().on("POST", kThread, Reply::json(refusal("Invalid.", "Too long."), 422).after(200ms));
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::ConversationController>(QStringLiteral("/conversation"), QStringLiteral("7"));
    QVERIFY(c);
    Screen s(QStringLiteral("community/ConversationPage.qml"), c);
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QQuickItem *field = s.item("chatComposerField");
    QVERIFY(field);
    // Typed keys go to the item with the focus, so the field has to have it before the first
    // letter.
    s.click(field);
    QVERIFY(field->hasActiveFocus());
    s.type(QStringLiteral("ab"));
    QTest::keyClick(&s.scene->window, Qt::Key_Return);
    s.type(QStringLiteral("cd"));
    // Checked together with the POST count below: Enter has to add the line break and must also
    // send nothing.
    QCOMPARE(field->property("text").toString(), QStringLiteral("ab\ncd"));
    QCOMPARE(f.server().requests("POST", kThread).size(), 0);

    s.click(s.item("chatComposerSend"));
    QCOMPARE(field->property("text").toString(), QString()); // cleared at once
    QVERIFY(Fixture::waitFor([&] { return c->isSending(); }));
    QVERIFY(s.item("chatComposerBusy")->isVisible());
    // While a send is open the button is off, so a second click cannot send the same text twice.
    QVERIFY(!s.item("chatComposerSend")->isEnabled());
    QVERIFY(Fixture::waitFor([&] { return !c->isSending(); }));
    // The line break inside the text survives the round trip; only the ends are trimmed before a
    // send.
    QCOMPARE(field->property("text").toString(), QStringLiteral("ab\ncd")); // put back
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Too long."));
    QCOMPARE(f.server().requests("POST", kThread).size(), 1);
    QCOMPARE(f.server().requests("POST", kThread)[0].json(), (Json{{"body", "ab\ncd"}}));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// can_post false: the note stands where the composer was.
void TestCommunityScreens::announcementShowsNote()
{
    Fixture f;
    f.server().on("GET", kThread, Reply::ok(threadData(messages({1}), false, "")));
    // The card has an id but no title, and the loaded title is empty too. With neither to show,
    // the app bar falls back to "Messages".
    kp::ConversationCard card;
    card.id = 7;
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::ConversationController>(QStringLiteral("/conversation"), QVariant::fromValue(card));
    Screen s(QStringLiteral("community/ConversationPage.qml"), c);
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QVERIFY(Fixture::waitFor([&] { return s.item("conversationReadOnly")->isVisible(); }));
    QVERIFY(!s.item("chatComposer")->isVisible());
    QCOMPARE(s.item("appBarTitle")->property("text").toString(), QStringLiteral("Messages"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// A conversation shows its end whenever the count changes; the course
// chat stays where the reader is as messages arrive.
void TestCommunityScreens::threadScrolling()
{
    // Thirty messages, so that the thread is taller than its view and has somewhere to scroll.
    // Even ids are one's own.
    Json many = Json::array();
    for (int i = 1; i <= 30; ++i)
        many.push_back(message(i, "A message long enough to take its own line in the thread.", i % 2 == 0));
    Fixture f;
    f.server().on("GET", kThread, Reply::ok(threadData(many)));
    f.server().on("GET", QStringLiteral("/api/v1/courses/42/chat"),
                  Reply::ok(Json{{"thread_id", 9}, {"instructor", {{"name", "Dr. Khalid"}}}, {"messages", many}}));
    // Used by the course chat alone: a single new message, 31, for the poll made by hand below.
    f.server().on("GET", QStringLiteral("/api/v1/courses/42/chat/messages"),
                  Reply::ok(Json{{"messages", Json::array({message(31, "New")})}}));
    {
        auto *c = f.open<kp::ConversationController>(QStringLiteral("/conversation"), QStringLiteral("7"));
        Screen s(QStringLiteral("community/ConversationPage.qml"), c);
        QQuickItem *list = s.item("conversationThread");
        QVERIFY(Fixture::waitFor([&] { return list->property("count").toInt() == 30; }));
        QVERIFY(Fixture::waitFor([&] { return list->property("atYEnd").toBool(); }));
        // A list that fits its view is at both ends at once. Not being at the beginning shows that
        // it really scrolled.
        QVERIFY(!list->property("atYBeginning").toBool());
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
    {
        kp::test::holdReplies(f.server()); // shown before its data lands
        auto *c = f.open<kp::CourseChatController>(QStringLiteral("/course-chat"), 42);
        Screen s(QStringLiteral("community/CourseChatPage.qml"), c);
        QQuickItem *list = s.item("courseChatThread");
        QVERIFY(Fixture::waitFor([&] { return list->property("count").toInt() == 30; }));
        QVERIFY(kp::test::waitForFrame(&s.scene->window));
        // Read only after a frame, so the first layout is not mistaken for a movement caused by
        // the poll.
        const qreal before = list->property("contentY").toReal();
        kp::test::await(c->pollNow());
        QCOMPARE(list->property("count").toInt(), 31);
        QVERIFY(kp::test::waitForFrame(&s.scene->window));
        // The new message makes the list longer below the reader; the position must not follow it.
        QCOMPARE(list->property("contentY").toReal(), before);
        QVERIFY(!list->property("atYEnd").toBool());
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
}

// Unread rows in bold with their count; "New message": a contact, the
// dialog, Send, and the conversation opens.
void TestCommunityScreens::inboxRowsAndNewMessage()
{
    Fixture f;
    f.server().on("GET", QStringLiteral("/api/v1/messages"), Reply::ok(inboxPage()));
    f.server().on("GET", QStringLiteral("/api/v1/messages/*"), Reply::ok(threadData(messages({1}))));
    f.server().on("GET", QStringLiteral("/api/v1/messages/contacts"),
                  Reply::ok(Json::array({Json{{"id", 31}, {"name", "Nora"}}})));
    f.server().on("POST", QStringLiteral("/api/v1/messages/start"),
                  Reply::ok(Json{{"id", 12}, {"type", "direct"}, {"title", "Nora"}}).after(200ms));
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::InboxController>(QStringLiteral("/messages"));
    QVERIFY(c);
    Screen s(QStringLiteral("community/InboxPage.qml"), c);
    // Row 2 is the last of the three, so once it is there the other two can be looked up as well.
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading() && s.item("conversationRow2") != nullptr; }));
    // Looks the row up anew on each call and keeps no pointer to an item the list may have
    // replaced.
    const auto titleOf = [&](int row) {
        return findItem(s.item(QStringLiteral("conversationRow%1").arg(row)), "conversationTitle");
    };
    // Row 0 has two unread messages, row 1 none: 700 against 500, and the count shown only on the
    // first.
    QCOMPARE(titleOf(0)->property("font").value<QFont>().weight(), 700);
    QCOMPARE(titleOf(1)->property("font").value<QFont>().weight(), 500);
    QVERIFY(findItem(s.item("conversationRow0"), "conversationUnread")->isVisible());
    QVERIFY(!findItem(s.item("conversationRow1"), "conversationUnread")->isVisible());
    QCOMPARE(findItem(s.item("conversationRow1"), "conversationSubtitle")->property("text").toString(),
             QStringLiteral("All courses"));
    QCOMPARE(findItem(s.item("conversationRow2"), "conversationSubtitle")->property("text").toString(),
             QStringLiteral("No messages yet"));
    QVERIFY(findItem(s.item("conversationRow1"), "conversationGroupIcon")->isVisible());

    s.click(s.item("newMessageButton"));
    QVERIFY(Fixture::waitFor([&] { return s.item("contact0") && s.item("contact0")->isVisible(); }));
    // Position 1 means that the sheet has stopped sliding. A click sent earlier could miss a
    // contact that is still moving.
    QVERIFY(Fixture::waitFor([&] { return s.popup("contactSheet")->property("position").toReal() >= 1.0; }));
    s.click(s.item("contact0"));
    QVERIFY(Fixture::waitFor([&] { return s.popup("messageDialog")->property("opened").toBool(); }));
    QQuickItem *field = s.item("messageDialogField");
    // The dialog may be open before its field has the focus, and keys typed until then would be
    // lost.
    QVERIFY(Fixture::waitFor([&] { return field->hasActiveFocus(); }));
    s.type(QStringLiteral("Hi"));
    s.click(s.item("messageDialogSend"));
    // The start's 200 ms delay makes this state visible. The dialog stays up meanwhile and closes
    // only after the conversation has opened.
    QVERIFY(Fixture::waitFor([&] { return c->isStarting(); }));
    QVERIFY(s.popup("messageDialog")->property("visible").toBool()); // up until the server answers
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/conversation"); }));
    QVERIFY(Fixture::waitFor([&] { return !s.popup("messageDialog")->property("visible").toBool(); }));
    QCOMPARE(f.server().requests("POST", QStringLiteral("/api/v1/messages/start"))[0].json(),
             (Json{{"user_id", 31}, {"body", "Hi"}}));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestCommunityScreens::looks_data()
{
    // Brings the "language" and "theme" columns that looks() fetches, with a row for each look.
    kp::test::addLookRows();
}

// Each screen in both languages and themes: no warnings, and a picture of
// it when KP_SHOT_DIR is set.
void TestCommunityScreens::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    // Both are set before any page is built, so each one is created in its final language and
    // theme.
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    // Keeps the pictures of the rows apart: in Arabic the inbox is saved under "inbox_ar_" and the
    // theme's name.
    const QString suffix = QLatin1Char('_') + language + QLatin1Char('_') + theme;
    Fixture f;
    f.server().on("GET", QStringLiteral("/api/v1/messages"), Reply::ok(inboxPage()));
    // This pattern also matches the contacts path. The contacts route has to be registered after
    // it, since later routes win.
    f.server().on("GET", QStringLiteral("/api/v1/messages/*"), Reply::ok(mixedThread()));
    f.server().on(
        "GET", QStringLiteral("/api/v1/messages/contacts"),
        Reply::ok(Json::array({Json{{"id", 31}, {"name", "Nora Haddad"}}, Json{{"id", 32}, {"name", "Omar"}}})));
    // A conversation keeps its messages under "messages" and "data", the course chat directly
    // under "messages", so only the inner list is taken over.
    f.server().on("GET", QStringLiteral("/api/v1/courses/42/chat"),
                  Reply::ok(Json{{"thread_id", 9},
                                 {"instructor", {{"name", "Dr. Khalid"}}},
                                 {"messages", mixedThread()["messages"]["data"]}}));
    {
        kp::test::holdReplies(f.server()); // shown before its data lands
        auto *c = f.open<kp::InboxController>(QStringLiteral("/messages"));
        Screen s(QStringLiteral("community/InboxPage.qml"), c);
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading() && s.item("conversationRow2") != nullptr; }));
        s.shoot(QStringLiteral("inbox") + suffix);
        s.click(s.item("newMessageButton"));
        // Waits for the end of the slide, so that the picture shows the whole sheet and the click
        // on the contact lands.
        QVERIFY(Fixture::waitFor([&] { return s.popup("contactSheet")->property("position").toReal() >= 1.0; }));
        s.shoot(QStringLiteral("contacts") + suffix);
        s.click(s.item("contact0"));
        QVERIFY(Fixture::waitFor([&] { return s.popup("messageDialog")->property("opened").toBool(); }));
        QVERIFY(Fixture::waitFor([&] { return s.item("messageDialogField")->hasActiveFocus(); }));
        // Typed for the picture only. Send is not pressed, and this test registers no answer for a
        // start.
        s.type(QStringLiteral("Hello"));
        s.shoot(QStringLiteral("message_dialog") + suffix);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
    {
        kp::test::holdReplies(f.server()); // shown before its data lands
        auto *c = f.open<kp::ConversationController>(QStringLiteral("/conversation"), QStringLiteral("7"));
        Screen s(QStringLiteral("community/ConversationPage.qml"), c);
        QVERIFY(Fixture::waitFor([&] { return s.all("chatBubble").size() == 3; }));
        s.shoot(QStringLiteral("conversation") + suffix);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
    {
        kp::test::holdReplies(f.server()); // shown before its data lands
        auto *c = f.open<kp::CourseChatController>(QStringLiteral("/course-chat"), 42);
        Screen s(QStringLiteral("community/CourseChatPage.qml"), c);
        QVERIFY(Fixture::waitFor([&] { return s.all("chatBubble").size() == 3; }));
        // The course chat is titled with the instructor's name from its own load; the route
        // argument is just the course id.
        QCOMPARE(s.item("appBarTitle")->property("text").toString(), QStringLiteral("Dr. Khalid"));
        s.shoot(QStringLiteral("course_chat") + suffix);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
}

// Makes main() with a GUI application, which the windows need. The include below brings in the
// meta-object code for the class above.
QTEST_MAIN(TestCommunityScreens)
#include "tst_community_screens.moc"
