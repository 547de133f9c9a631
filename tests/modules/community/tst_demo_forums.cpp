// The demo academy's forums and notifications walked as a person would, in
// a real window: a topic is posted and replied to; a notification is
// opened, one deleted and the rest marked read, and the bell's counter (the
// session's bootstrap record) follows each step.
#include "forums_fixture.h"
#include "support/app_root.h" // a window: one suite at a time on the display
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/translation_table.h"

#include <QtTest>

using namespace forums_test;
using kp::test::findItem;
using Screen = kp::test::ScreenHarness;

namespace {

// Keeps list order and any repeats, so the caller can compare the number of ids with the number of
// distinct ids.
QStringList idsOf(const kp::NotificationsController *c)
{
    QStringList out;
    for (const auto &n : c->notifications())
        out << n.id;
    return out;
}

} // namespace

// Each test builds its own Fixture and DemoAcademy and signs in again, so neither sees the topics
// or read marks the other leaves behind.
class TestDemoForums : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the tests. The language is fixed because the page headings are
    // compared as English text, such as "1 reply".
    void initTestCase()
    {
        kp::loadAppFonts();
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("en"));
    }
    void topicPostedAndRepliedTo();
    void notificationsAndTheBell();

private:
    // Logs in through the real AuthRepository and stores the token for the requests that follow.
    // The result is returned, not checked here, because QVERIFY leaves its function with a plain
    // return and so needs a void one; callers wrap the call in QVERIFY.
    static bool signIn(Fixture &f)
    {
        kp::test::await(f.storage->setLocale(QStringLiteral("en")));
        const kp::SignInResult result =
            kp::test::await(kp::AuthRepository().login(QString::fromLatin1(kp::academy::DemoAcademy::kDemoEmail),
                                                       QString::fromLatin1(kp::academy::DemoAcademy::kDemoPassword)));
        kp::test::await(f.storage->setToken(result.token));
        return !result.token.isEmpty();
    }
};

void TestDemoForums::topicPostedAndRepliedTo()
{
    Fixture f;
    f.server().clearRoutes(); // the demo's routes only
    // Built after clearRoutes(), which would otherwise drop the academy's routes too. Being
    // declared after the fixture, it is also destroyed first, while the server it refers to still
    // exists.
    kp::academy::DemoAcademy demo(f.server());
    QVERIFY(signIn(f));
    auto *forums = f.open<kp::ForumsController>(QStringLiteral("/forums"));
    {
        Screen s(QStringLiteral("community/ForumsPage.qml"), forums);
        QVERIFY(Fixture::waitFor([&] { return s.shows("forumCard0"); }));
        s.click(s.item("forumCard0"));
        QCOMPARE(f.router->currentPath(), QStringLiteral("/forum"));
    }
    // The click opened this route, so the controller is taken from the router. The cast gives null
    // if another kind of controller is on top, and the next check stops the test.
    auto *topics = qobject_cast<kp::TopicsController *>(f.router->currentController());
    QVERIFY(topics);
    {
        Screen s(QStringLiteral("community/TopicsPage.qml"), topics);
        QVERIFY(Fixture::waitFor([&] { return s.shows("topicCard0"); }));
        // Scrolled to the end: the second page.
        QCOMPARE(topics->topics().size(), 8);
        // The view's method is called by name, as C++ has no type for it here. Reaching the end
        // must fetch the second page: 8 topics held and 4 more make 12.
        QMetaObject::invokeMethod(s.item("topicsList"), "positionViewAtEnd");
        QVERIFY(Fixture::waitFor([&] { return topics->topics().size() == 12; }));
        // The new topic is looked for as topicCard0 below, and an item view keeps delegates only
        // around its visible part.
        QMetaObject::invokeMethod(s.item("topicsList"), "positionViewAtBeginning");
        s.click(s.item("newTopicButton"));
        QVERIFY(s.settled("postSheetButton"));
        s.type(s.input("postSheetTitle"), QStringLiteral("Month-end checklist"));
        s.type(s.input("postSheetContent"), QStringLiteral("What do you close first?"));
        s.click(s.item("postSheetButton"));
        // Two waits: the overlay's record empties first, while the sheet itself may still be
        // sliding over the cards clicked next.
        QVERIFY(Fixture::waitFor([&] { return f.overlays->modal().isEmpty(); }));
        QVERIFY(Fixture::waitFor([&] { return !s.item("postSheet"); })); // slid out
        QCOMPARE(topics->topics().first().title, QStringLiteral("Month-end checklist"));
        // 12 held and the new one make 13: the topic was put in front and the two pages were kept.
        QCOMPARE(topics->topics().size(), 13);
        // The list can hold the topic before its card is redrawn, so the card is looked up afresh
        // at each try and may be missing for a moment.
        QVERIFY(Fixture::waitFor([&] {
            QQuickItem *title =
                s.item("topicCard0") ? findItem(s.item("topicCard0"), QStringLiteral("topicTitle")) : nullptr;
            return title && title->property("text").toString() == QLatin1String("Month-end checklist");
        }));
        s.click(s.item("topicCard0"));
        QCOMPARE(f.router->currentPath(), QStringLiteral("/topic"));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
    auto *topic = qobject_cast<kp::TopicController *>(f.router->currentController());
    QVERIFY(topic);
    {
        Screen s(QStringLiteral("community/TopicPage.qml"), topic);
        QVERIFY(Fixture::waitFor([&] { return s.shows("replyBar"); }));
        QVERIFY(s.shows("editTopicButton")); // the user's own
        QCOMPARE(s.item("repliesHeading")->property("text").toString(), QStringLiteral("0 replies"));
        // The keys below go to the window, not to the field, so the field needs the focus first.
        s.click(s.item("replyField"));
        for (const QChar ch : QStringLiteral("Bank first, then accruals."))
            QTest::keyClick(&s.scene->window, ch.toLatin1());
        s.click(s.item("sendReplyButton"));
        QVERIFY(Fixture::waitFor([&] { return s.shows("replyCard0"); }));
        QCOMPARE(s.item("repliesHeading")->property("text").toString(), QStringLiteral("1 reply"));
        QCOMPARE(s.item("replyField")->property("text").toString(), QString());
        QVERIFY(s.shows("editReplyButton0"));
        s.shoot(QStringLiteral("demo_topic_replied"));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
    // Read again from the academy: the topic and its reply are kept.
    const kp::Topic stored = kp::test::await(kp::SocialRepository().topic(topic->slug()));
    // This copy was fetched by slug through a new repository, so it shows what the academy holds
    // and not what the controller remembers.
    QCOMPARE(stored.replies.size(), 1);
    QCOMPARE(stored.replies.first().reply, QStringLiteral("Bank first, then accruals."));
}

// The bell goes 5, 4, 3, 0: one opened, one deleted, then the rest marked read. The list goes from
// 14 rows to 13, as only the deletion removes one.
void TestDemoForums::notificationsAndTheBell()
{
    Fixture f;
    f.server().clearRoutes(); // the demo's routes only
    kp::academy::DemoAcademy demo(f.server());
    QVERIFY(signIn(f));
    // signIn() only stores the token; the unread counter has to be fetched before it can be
    // compared.
    kp::test::await(f.auth->refresh());
    QCOMPARE(f.auth->unreadNotifications(), 5);
    auto *c = f.open<kp::NotificationsController>(QStringLiteral("/notifications"));
    Screen s(QStringLiteral("community/NotificationsPage.qml"), c, {900, 1000});
    QVERIFY(Fixture::waitFor([&] { return c->notifications().size() == 14; })); // both pages
    QVERIFY(Fixture::waitFor([&] { return !c->isLoadingMore(); }));

    // The live class: its page opens in the browser, and the bell drops.
    s.click(s.item("notificationRow2"));
    QCOMPARE(f.launcher->opened, QStringList{"https://academy.kavimplus.app/live-classes/closing-the-books"});
    QVERIFY(Fixture::waitFor([&] { return f.auth->unreadNotifications() == 4; }));

    // An unread one swiped away.
    s.drag(s.item("notificationRow0"), 0.95, 0.1);
    QVERIFY(Fixture::waitFor([&] { return c->notifications().size() == 13; }));
    QVERIFY(Fixture::waitFor([&] { return f.auth->unreadNotifications() == 3; }));

    // Each page was asked for once and each row is listed once.
    QCOMPARE(f.count("GET", "/api/v1/notifications"), 2);
    const QStringList ids = idsOf(c);
    // A set drops repeats, so 13 distinct ids in a list of 13 means that no row came twice.
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 13);
    QCOMPARE(ids.size(), 13);

    s.click(s.item("markAllReadButton"));
    QVERIFY(Fixture::waitFor([&] { return f.auth->unreadNotifications() == 0; }));
    // The rows carry their own read state beside the bell's counter, so both are checked.
    for (const kp::AppNotification &n : c->notifications())
        QVERIFY(n.isRead());
    s.shoot(QStringLiteral("demo_notifications_read"));

    // Read again from the academy: 13 left, none unread.
    kp::test::await(c->load());
    // A reload starts again from page 1 with 10 rows; the second page then adds the remaining 3
    // without any scrolling.
    QCOMPARE(c->notifications().size(), 10);
    QVERIFY(Fixture::waitFor([&] { return c->notifications().size() == 13; }));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

QTEST_MAIN(TestDemoForums)
#include "tst_demo_forums.moc"
