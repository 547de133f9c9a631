// The demo academy's messages walked as a person would, in a real window:
// the inbox fills its two pages, a conversation is started with a contact
// and the other side's answer arrives through the poll; a course chat
// without a thread gets one with its first message, and its answer too.
#include "community_fixture.h"
#include "community_screen.h"
#include "support/app_root.h" // a window: one suite at a time on the display

#include "core/theme/app_theme.h"
#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"

#include <QtTest>

using namespace community_test;

class TestDemoMessages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::loadAppFonts(); }
    void startAndSeeTheReply();
    void courseChatWithoutThread();

private:
    static bool signIn(Fixture &f)
    {
        kp::AuthRepository repository;
        const kp::SignInResult result = kp::test::await(repository.login("demo@kavimplus.app", "demo1234"));
        kp::test::await(f.storage->setToken(result.token));
        return !result.token.isEmpty();
    }
};

void TestDemoMessages::startAndSeeTheReply()
{
    Fixture f;
    kp::academy::DemoAcademy demo(f.server());
    QVERIFY(signIn(f));
    auto *inbox = f.open<kp::InboxController>(QStringLiteral("/messages"));
    QVERIFY(inbox);
    {
        Screen s(QStringLiteral("community/InboxPage.qml"), inbox);
        // The first page fits the window: the second follows by itself.
        QVERIFY(Fixture::waitFor([&] { return inbox->conversations().size() == 12; }));
        QVERIFY(!inbox->conversationsModel()->hasMore());
        QVERIFY(inbox->contacts().size() >= 4);
        QVERIFY(inbox->conversations().first().unreadCount > 0);

        s.click(s.item("newMessageButton"));
        QVERIFY(Fixture::waitFor([&] { return s.popup("contactSheet")->property("position").toReal() >= 1.0; }));
        QQuickItem *omar = s.item("contact3");
        QVERIFY(omar);
        s.click(omar);
        QVERIFY(Fixture::waitFor([&] { return s.popup("messageDialog")->property("opened").toBool(); }));
        QVERIFY(Fixture::waitFor([&] { return s.item("messageDialogField")->hasActiveFocus(); }));
        s.type(QStringLiteral("Is the certificate on my profile?"));
        s.click(s.item("messageDialogSend"));
        QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/conversation"); }));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
    auto *conversation = qobject_cast<kp::ConversationController *>(f.router->currentController());
    QVERIFY(conversation);
    f.watch(conversation);
    {
        Screen s(QStringLiteral("community/ConversationPage.qml"), conversation);
        QVERIFY(Fixture::waitFor([&] { return !conversation->isLoading(); }));
        QVERIFY(conversation->messages().last().isMe);
        QCOMPARE(conversation->messages().last().bodyText(), QStringLiteral("Is the certificate on my profile?"));
        const qsizetype sent = conversation->messages().size();
        conversation->setPollInterval(std::chrono::milliseconds(250));
        // The demo answers a few seconds later; a tick brings it.
        QVERIFY(Fixture::waitFor([&] { return conversation->messages().size() == sent + 1; }, 15000));
        QVERIFY(!conversation->messages().last().isMe);
        QVERIFY(!conversation->messages().last().bodyText().isEmpty());
        QVERIFY(Fixture::waitFor([&] { return s.all("chatBubble").size() == int(sent + 1); }));
        s.shoot(QStringLiteral("demo_reply_arrived"));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
    // Back in the inbox, page 1 again: the conversation is on top.
    const qint64 openedId = conversation->conversationId();
    f.server().clearRequests();
    QVERIFY(f.router->back());
    QVERIFY(
        Fixture::waitFor([&] { return f.server().requests("GET", QStringLiteral("/api/v1/messages")).size() == 1; }));
    QVERIFY(Fixture::waitFor(
        [&] { return !inbox->conversations().isEmpty() && inbox->conversations().first().id == openedId; }));
}

void TestDemoMessages::courseChatWithoutThread()
{
    Fixture f;
    kp::academy::DemoAcademy demo(f.server());
    QVERIFY(signIn(f));
    auto *c = f.open<kp::CourseChatController>(QStringLiteral("/course-chat"), 102);
    QVERIFY(c);
    Screen s(QStringLiteral("community/CourseChatPage.qml"), c);
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QVERIFY(!c->threadId());
    QVERIFY(s.item("courseChatEmpty")->isVisible());
    QVERIFY(!c->instructorName().isEmpty());
    c->setPollInterval(std::chrono::milliseconds(250));
    s.click(s.item("chatComposerField"));
    s.type(QStringLiteral("Hello"));
    s.click(s.item("chatComposerSend"));
    QVERIFY(Fixture::waitFor([&] { return c->threadId().has_value(); }));
    QCOMPARE(c->messages().size(), 1);
    QVERIFY(Fixture::waitFor([&] { return c->messages().size() == 2; }, 15000));
    QVERIFY(!c->messages().last().isMe);
    s.shoot(QStringLiteral("demo_course_chat_reply"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

QTEST_MAIN(TestDemoMessages)
#include "tst_demo_messages.moc"
