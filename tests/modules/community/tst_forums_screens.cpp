// The forum and notification screens in a real window with their
// controllers: the new-topic sheet kept open by a refusal, a topic's links
// that lead nowhere, a closed topic's bar, the notification rows' swipe
// (a mouse drag, in both directions of text), Delete and the context menu,
// and the unread rows' weight and dot. QML warnings fail the test. The
// looks pass walks every screen and sheet over the demo academy, in Arabic
// and English, light and dark, saved as PNGs when KP_SHOT_DIR is set.
#include "forums_fixture.h"
#include "support/app_root.h"
#include "support/arabic.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "core/theme/bv_context.h"
#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/translation_table.h"
#include "modules/community/post_form.h"

#include <QPointer>
#include <QQuickItem>
#include <QtTest>

using namespace forums_test;
using kp::test::findItem;
using Screen = kp::test::ScreenHarness;

namespace {

using kp::test::findItem;

// Four rows; those from `unreadFirst` on are unread.
Json rows(int unreadFirst)
{
    // Ids run from n0 and the types alternate, live_class on even rows and fee on odd ones. The
    // last argument is the read flag: rows(2) gives n0 and n1 read, n2 and n3 unread, while
    // rows(4) gives four read rows since i never reaches 4.
    Json list = Json::array();
    for (int i = 0; i < 4; ++i)
        list.push_back(notificationJson("n" + std::to_string(i), i % 2 ? "fee" : "live_class", i < unreadFirst));
    return list;
}

} // namespace

// In each test the Fixture is declared before the Screen, so the window and its page are destroyed
// first, while the fixture with its router and server still exists; keep that order. A slot ending
// in _data feeds the slot of the same name, which runs once for each row.
class TestForumsScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    // QtTest runs this before each test function and each data row. Several tests set the language
    // and theme on process-wide singletons, so without a reset one row would start in the look the
    // last one left.
    void init() { kp::test::resetLook(); }

    void refusedNewTopicKeepsTheSheet();
    void topicLinksLeadNowhereAndClosedBar();
    void swipeDeletes_data();
    void swipeDeletes();
    void deleteKeyAndContextMenu();
    void contextMenuThemedAndDirected_data();
    void contextMenuThemedAndDirected();
    void unreadRowsStandOut();
    void looks_data();
    void looks();
};

void TestForumsScreens::refusedNewTopicKeepsTheSheet()
{
    Fixture f;
    f.server().on("GET", "/api/v1/forums/accounting/topics", Reply::ok(topicsPage(1, 2, 1, 1)));
    // The two POST routes answer in turn: the first send is refused, the next meets the lasting
    // route below and gets topic 90. The 300 ms delay keeps the sheet busy long enough for the
    // test to see it and press Escape before the refusal lands.
    f.server().once("POST", "/api/v1/forums/accounting/topics",
                    refused("The title must be at least 10 characters.").after(std::chrono::milliseconds(300)));
    f.server().on("POST", "/api/v1/forums/accounting/topics", Reply::ok(topicJson(90)));
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::TopicsController>("/forum", QVariant::fromValue(forum()));
    Screen s(QStringLiteral("community/TopicsPage.qml"), c);
    QVERIFY(Fixture::waitFor([&] { return s.shows("topicCard1"); }));

    s.click(s.item("newTopicButton"));
    QVERIFY(s.settled("postSheetButton"));
    // Blank: nothing sent, the sheet stays.
    s.click(s.item("postSheetButton"));
    s.type(s.input("postSheetTitle"), QStringLiteral("Accruals"));
    s.type(s.input("postSheetContent"), QStringLiteral("When do I book them?"));
    s.click(s.item("postSheetButton"));
    QVERIFY(Fixture::waitFor([&] { return s.item("postSheet")->property("busy").toBool(); }));
    // Busy: Escape does not close it.
    QTest::keyClick(&s.scene->window, Qt::Key_Escape);
    // The toast marks the arrival of the refusal. Only after it do the checks on the sheet and its
    // two fields cover both dangers, the Escape pressed while busy and the refusal itself.
    QVERIFY(Fixture::waitFor([&] { return f.overlays->isToastVisible(); }));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("The title must be at least 10 characters."));
    QVERIFY(f.overlays->isToastError());
    QVERIFY(s.shows("postSheetButton"));
    QCOMPARE(s.input("postSheetTitle")->property("text").toString(), QStringLiteral("Accruals"));
    QCOMPARE(s.input("postSheetContent")->property("text").toString(), QStringLiteral("When do I book them?"));
    // This count covers the blank press too: had the empty form been sent as well, it would be 2.
    QCOMPARE(f.count("POST", "/api/v1/forums/accounting/topics"), 1);

    // Typing adds to the text the sheet kept, so 8 characters plus 13 make "Accruals at month
    // end", 21 long. The scripted server does not measure the title; this send succeeds because it
    // is the second.
    s.type(s.input("postSheetTitle"), QStringLiteral(" at month end"));
    s.click(s.item("postSheetButton"));
    QVERIFY(Fixture::waitFor([&] { return f.overlays->modal().isEmpty(); }));
    QCOMPARE(f.server().requests("POST", "/api/v1/forums/accounting/topics").at(1).json().value("title", std::string()),
             "Accruals at month end");
    // The new topic goes in at the front: id 90 is read from index 0, while the card waited for is
    // the one at index 2.
    QVERIFY(Fixture::waitFor([&] { return s.shows("topicCard2"); }));
    QCOMPARE(c->topics().first().id, 90);
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestForumsScreens::topicLinksLeadNowhereAndClosedBar()
{
    Fixture f;
    Json topic = topicJson(7, "closed", 1);
    topic["content"] = "<p>See <a href=\"https://example.com/rules\">the rules</a></p>";
    // The reply has a null user, so the page has to draw it without an author and still give no
    // QML warning, which the last check demands.
    topic["replies"] = Json::array({Json{{"id", 70}, {"reply", "Answer"}, {"user", nullptr}}});
    f.server().on("GET", "/api/v1/topics/topic-7", Reply::ok(topic));
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::TopicController>("/topic", QStringLiteral("topic-7"));
    Screen s(QStringLiteral("community/TopicPage.qml"), c);
    QVERIFY(Fixture::waitFor([&] { return s.shows("topicHtml"); }));
    QQuickItem *html = s.item("topicHtml");
    QCOMPARE(html->property("followLinks").toBool(), false);
    // The signal is raised by name, since where the link lies in the laid-out text is not known
    // here. Handlers on the same thread run before the call returns, so the launcher's list can be
    // read at once.
    QMetaObject::invokeMethod(html, "linkActivated", Q_ARG(QString, QStringLiteral("https://example.com/rules")));
    QCOMPARE(f.launcher->opened, QStringList());
    QVERIFY(!s.shows("replyBar"));
    QVERIFY(s.shows("topicClosedNote"));
    QCOMPARE(s.item("repliesHeading")->property("text").toString(), QStringLiteral("1 reply"));
    QVERIFY(!s.shows("editTopicButton")); // not the user's
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// A drag from the row's end towards its start deletes it; the other way
// does nothing. The end is on the right in English, on the left in Arabic.
void TestForumsScreens::swipeDeletes_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
}

void TestForumsScreens::swipeDeletes()
{
    QFETCH(QString, language);
    kp::TranslationTable::instance()->setLanguage(language);
    const bool rtl = language == QLatin1String("ar");
    Fixture f;
    f.server().on("GET", "/api/v1/notifications", Reply::ok(notificationsPage(rows(2), 1, 1)));
    f.server().on("DELETE", "/api/v1/notifications/*", Reply::ok(nullptr));
    auto *c = f.open<kp::NotificationsController>("/notifications"); // every request it makes counted
    f.watch(c->notificationsModel());
    Screen s(QStringLiteral("community/NotificationsPage.qml"), c);
    QVERIFY(Fixture::waitFor([&] { return s.shows("notificationRow1"); }));

    // Start towards end: nothing.
    s.drag(s.item("notificationRow1"), rtl ? 0.2 : 0.8, rtl ? 0.95 : 0.05);
    // In English this goes from 20% to 95% of the width, rightwards; Arabic uses the mirrored 80%
    // to 5%. Each Arabic fraction is one minus the English one.
    s.drag(s.item("notificationRow1"), rtl ? 0.8 : 0.2, rtl ? 0.05 : 0.95);
    // Nothing is expected to happen, so there is no condition to wait for. Letting a frame pass
    // gives a wrong deletion the chance to show before the count is read.
    QVERIFY(kp::test::waitForFrame(&s.scene->window));
    QCOMPARE(c->notifications().size(), 4);
    QCOMPARE(f.count("DELETE", "/api/v1/notifications/n1"), 0);

    // The panel the swipes showed goes with its row.
    const QPointer<QQuickItem> panel = findItem(s.item("notificationRow1"), QStringLiteral("notificationDeletePanel"));
    QVERIFY(panel);
    s.drag(s.item("notificationRow1"), rtl ? 0.05 : 0.95, rtl ? 0.9 : 0.1);
    QVERIFY(Fixture::waitFor([&] { return c->notifications().size() == 3; }));
    // QPointer turns null when its object is destroyed, so this holds only once the panel is gone
    // for good and not merely hidden. The pointer has to be taken before the drag: afterwards the
    // name notificationRow1 belongs to n2's row.
    QVERIFY(Fixture::waitFor([&] { return panel.isNull(); }));
    QCOMPARE(c->notifications().at(1).id, QStringLiteral("n2"));
    QVERIFY(Fixture::waitFor([&] { return f.count("DELETE", "/api/v1/notifications/n1") == 1; }));
    // Two in all: the GET that filled the list and the DELETE. A swipe that also marked the row
    // read or reloaded the list would add a third.
    QCOMPARE(f.server().requests().size(), 2);
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestForumsScreens::deleteKeyAndContextMenu()
{
    Fixture f;
    f.server().on("GET", "/api/v1/notifications", Reply::ok(notificationsPage(rows(4), 1, 1)));
    f.server().on("DELETE", "/api/v1/notifications/*", Reply::ok(nullptr));
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::NotificationsController>("/notifications");
    Screen s(QStringLiteral("community/NotificationsPage.qml"), c);
    QVERIFY(Fixture::waitFor([&] { return s.shows("notificationRow3"); }));

    s.item("notificationRow0")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&s.scene->window, Qt::Key_Delete);
    QVERIFY(Fixture::waitFor([&] { return c->notifications().size() == 3; }));
    QCOMPARE(c->notifications().at(0).id, QStringLiteral("n1"));

    // Row names follow the position, not the record: with n0 gone, notificationRow1 is n2.
    // Deleting it leaves n1 and n3, so the next notificationRow1 is n3, and deleting that leaves
    // n1 alone.
    s.click(s.item("notificationRow1"), Qt::RightButton);
    QVERIFY(Fixture::waitFor([&] { return s.shows("notificationMenuDelete"); }));
    QVERIFY(!s.shows("pullToRefreshMenuRefresh")); // the row's menu, not the list's
    s.click(s.item("notificationMenuDelete"));
    QVERIFY(Fixture::waitFor([&] { return c->notifications().size() == 2; }));
    QCOMPARE(c->notifications().at(1).id, QStringLiteral("n3"));
    QVERIFY(Fixture::waitFor([&] { return f.count("DELETE", "/api/v1/notifications/n2") == 1; }));

    // The keyboard's menu on a focused row opens that row's menu.
    QVERIFY(Fixture::waitFor([&] { return !s.shows("notificationMenuDelete"); }));
    // The wait above for the old menu to go matters: otherwise its Delete entry could satisfy the
    // next wait before Shift+F10 had opened anything.
    s.item("notificationRow1")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&s.scene->window, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(Fixture::waitFor([&] { return s.shows("notificationMenuDelete"); }));
    QVERIFY(!s.shows("pullToRefreshMenuRefresh"));
    s.click(s.item("notificationMenuDelete"));
    QVERIFY(Fixture::waitFor([&] { return c->notifications().size() == 1; }));
    QCOMPARE(c->notifications().at(0).id, QStringLiteral("n1"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// A right click opens the row's menu only: the row neither opens nor turns
// read. The menu is drawn in the theme in force and opens towards the
// reading direction from the pointer (leftwards in Arabic), mirrored.
void TestForumsScreens::contextMenuThemedAndDirected_data()
{
    kp::test::addLookRows();
}

void TestForumsScreens::contextMenuThemedAndDirected()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    const bool rtl = language == QLatin1String("ar");
    Fixture f;
    f.server().on("GET", "/api/v1/notifications", Reply::ok(notificationsPage(rows(2), 1, 1)));
    f.server().on("DELETE", "/api/v1/notifications/*", Reply::ok(nullptr));
    // Answered though it should not be asked: a read request sent by mistake would succeed, so the
    // row cannot stay unread merely because the server refused it.
    f.server().on("POST", "/api/v1/notifications/*/read", Reply::ok(nullptr));
    auto *c = f.open<kp::NotificationsController>("/notifications");
    Screen s(QStringLiteral("community/NotificationsPage.qml"), c);
    QVERIFY(Fixture::waitFor([&] { return s.shows("notificationRow3"); }));
    QVERIFY(!c->notifications().at(3).isRead());
    // Opening a row would add a page, so an unchanged depth shows that neither the right click nor
    // the delete opened it.
    const int depth = f.router->depth();

    QQuickItem *row = s.item("notificationRow3");
    // The point lies at 60% of the width, not the middle, so a menu placed at the mirrored x, 40%,
    // would miss the tolerance below.
    const QPointF at(row->width() * 0.6, row->height() / 2);
    QVERIFY(kp::test::waitForFrame(&s.scene->window));
    // A Qt Quick Controls popup is a QObject but not an Item, so it is looked up among the row's
    // children instead of with s.item, which gives items. Starting at the row keeps another row's
    // menu from being picked.
    QObject *menu = row->findChild<QObject *>(QStringLiteral("notificationMenu"));
    QVERIFY(menu);
    QTest::mouseClick(&s.scene->window, Qt::RightButton, {}, row->mapToScene(at).toPoint());
    // The property turns true only when the opening transition has ended, so the position and size
    // read further down are final.
    QVERIFY(Fixture::waitFor([&] { return menu->property("opened").toBool(); }));
    QVERIFY(!c->notifications().at(3).isRead());
    QCOMPARE(f.router->depth(), depth);

    auto *background = menu->property("background").value<QQuickItem *>();
    QVERIFY(background);
    QCOMPARE(background->property("color").value<QColor>(), kp::BvContext::instance()->cardColor());
    QQuickItem *openItem = s.item("notificationMenuOpen");
    QVERIFY(openItem);
    QCOMPARE(openItem->property("mirrored").toBool(), rtl);
    const QColor ink = kp::BvContext::instance()->inkColor();
    auto *label = openItem->property("contentItem").value<QQuickItem *>();
    QVERIFY(label);
    QCOMPARE(label->property("color").value<QColor>(), ink);
    const qreal left = menu->property("x").toReal();
    const qreal right = left + menu->property("width").toReal();
    // The comparison relies on both x values being measured from the row. With the pointer at 480
    // and a menu 200 wide, English expects the left edge at 480, so 480..680; Arabic expects the
    // right edge there, so 280..480. Two pixels are allowed, as the click point was rounded to
    // whole pixels.
    QVERIFY2(qAbs((rtl ? right : left) - at.x()) <= 2,
             qPrintable(QStringLiteral("%1..%2 from %3").arg(left).arg(right).arg(at.x())));
    s.shoot(QStringLiteral("notification_menu_") + language + QLatin1Char('_') + theme);

    // Whatever the row would have sent went before this delete's reply.
    s.click(s.item("notificationMenuDelete"));
    QVERIFY(Fixture::waitFor([&] { return f.count("DELETE", "/api/v1/notifications/n3") == 1; }));
    QCOMPARE(f.count("POST", "/api/v1/notifications/n3/read"), 0);
    QCOMPARE(f.router->depth(), depth);
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// Unread rows: bold message, the dot, the soft brand tint; read rows:
// medium weight, no dot, the card colour. Opening one turns it read.
void TestForumsScreens::unreadRowsStandOut()
{
    Fixture f;
    f.server().on("GET", "/api/v1/notifications", Reply::ok(notificationsPage(rows(2), 1, 1)));
    f.server().on("POST", "/api/v1/notifications/*/read", Reply::ok(nullptr));
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::NotificationsController>("/notifications");
    Screen s(QStringLiteral("community/NotificationsPage.qml"), c);
    QVERIFY(Fixture::waitFor([&] { return s.shows("notificationRow3"); }));
    const auto weight = [&](int row) {
        return findItem(s.item(QStringLiteral("notificationRow%1").arg(row)), QStringLiteral("notificationMessage"))
            ->property("font")
            .value<QFont>()
            .weight();
    };
    const auto dot = [&](int row) {
        return findItem(s.item(QStringLiteral("notificationRow%1").arg(row)), QStringLiteral("notificationUnreadDot"))
            ->isVisible();
    };
    const auto tint = [&](int row) {
        return s.item(QStringLiteral("notificationRow%1").arg(row))
            ->property("background")
            .value<QQuickItem *>()
            ->property("color")
            .value<QColor>();
    };
    const QColor soft = kp::BvContext::instance()->softPrimary();
    QCOMPARE(weight(0), QFont::Medium);
    QCOMPARE(weight(2), QFont::Bold);
    QVERIFY(!dot(0) && !dot(1) && dot(2) && dot(3));
    QCOMPARE(tint(2), soft);
    QVERIFY(tint(0) != soft);

    s.click(s.item("notificationRow2"));
    // The weight is waited for, but the dot and the tint are then read without a wait, so all
    // three must change together.
    QVERIFY(Fixture::waitFor([&] { return weight(2) == QFont::Medium; }));
    QVERIFY(!dot(2));
    QVERIFY(tint(2) != soft);
    QVERIFY(Fixture::waitFor([&] { return f.count("POST", "/api/v1/notifications/n2/read") == 1; }));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestForumsScreens::looks_data()
{
    kp::test::addLookRows();
}

// Every screen and sheet over the demo academy's content.
void TestForumsScreens::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    Fixture f;
    kp::test::await(f.storage->setLocale(language)); // the content's language
    // The fixture's own routes go before the demo academy takes over the same server, so none of
    // them can answer in its place.
    f.server().clearRoutes();
    kp::academy::DemoAcademy demo(f.server());
    // The sign-in runs against the demo academy, and its token has to be stored before a screen
    // opens so that requests go out as the demo user; the edit buttons waited for below depend on
    // whose posts they are. The temporary repository lives to the end of the whole expression,
    // which includes the wait.
    const kp::SignInResult signedIn =
        kp::test::await(kp::AuthRepository().login(QString::fromLatin1(kp::academy::DemoAcademy::kDemoEmail),
                                                   QString::fromLatin1(kp::academy::DemoAcademy::kDemoPassword)));
    kp::test::await(f.storage->setToken(signedIn.token));
    const QString tag = language + QLatin1Char('_') + theme;

    {
        // The braces end each Screen before the next one is built, so one window stands at a time
        // and each page answers for its own warnings.
        kp::test::holdReplies(f.server()); // shown before its data lands
        auto *c = f.open<kp::ForumsController>("/forums");
        Screen s(QStringLiteral("community/ForumsPage.qml"), c);
        QVERIFY(Fixture::waitFor([&] { return s.shows("forumCard2"); }));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("forums_") + tag);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        // The router moves on to the first forum's topics, and the next block takes over the
        // controller it made. The cast there gives null if the router stands on another page, so a
        // move that went nowhere is caught.
        c->openForum(0);
    }
    {
        auto *c = qobject_cast<kp::TopicsController *>(f.router->currentController());
        QVERIFY(c);
        Screen s(QStringLiteral("community/TopicsPage.qml"), c);
        QVERIFY(Fixture::waitFor([&] { return s.shows("topicCard3"); }));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("topics_") + tag);
        c->compose();
        QVERIFY(s.settled("postSheetButton"));
        s.type(s.input("postSheetTitle"), QStringLiteral("Accruals"));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("sheet_new_topic_") + tag);
        // The sheet is closed by the id of the modal now showing, and the wait lets it go fully:
        // the overlays are shared by all the screens here, so a sheet left open would stand in the
        // way of the next one.
        f.overlays->dismiss(f.overlays->modal().value("id").toInt());
        QVERIFY(Fixture::waitFor([&] { return f.overlays->modal().isEmpty(); }));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        c->openTopic(1); // the demo user's own
    }
    {
        auto *c = qobject_cast<kp::TopicController *>(f.router->currentController());
        QVERIFY(c);
        Screen s(QStringLiteral("community/TopicPage.qml"), c, {900, 1000});
        QVERIFY(Fixture::waitFor([&] { return s.shows("replyCard0"); }));
        QVERIFY(s.shows("editTopicButton"));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("topic_") + tag);
        c->openTopicEditor();
        QVERIFY(s.settled("postSheetButton"));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("sheet_edit_topic_") + tag);
        f.overlays->dismiss(f.overlays->modal().value("id").toInt());
        QVERIFY(Fixture::waitFor([&] { return f.overlays->modal().isEmpty(); }));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
    f.router->back();
    {
        // A topic with the user's own reply, and that reply's sheet.
        kp::test::holdReplies(f.server()); // shown before its data lands
        auto *c = f.open<kp::TopicController>("/topic", QStringLiteral("accruals-month-end"));
        Screen s(QStringLiteral("community/TopicPage.qml"), c, {900, 1000});
        QVERIFY(Fixture::waitFor([&] { return s.shows("editReplyButton2"); }));
        c->openReplyEditor(6103);
        QVERIFY(s.settled("postSheetButton"));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("sheet_edit_reply_") + tag);
        f.overlays->dismiss(f.overlays->modal().value("id").toInt());
        QVERIFY(Fixture::waitFor([&] { return f.overlays->modal().isEmpty(); }));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
    f.router->back();
    {
        kp::test::holdReplies(f.server()); // shown before its data lands
        auto *c = f.open<kp::TopicController>("/topic", QStringLiteral("ifrs-16-leases"));
        Screen s(QStringLiteral("community/TopicPage.qml"), c);
        QVERIFY(Fixture::waitFor([&] { return s.shows("topicClosedNote"); }));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("topic_closed_") + tag);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
    {
        kp::test::holdReplies(f.server()); // shown before its data lands
        auto *c = f.open<kp::NotificationsController>("/notifications");
        Screen s(QStringLiteral("community/NotificationsPage.qml"), c, {900, 1100});
        QVERIFY(Fixture::waitFor([&] { return s.shows("notificationRow6"); }));
        // The first page fits the window: the second follows without a scroll.
        QVERIFY(Fixture::waitFor([&] { return s.shows("notificationRow13"); }));
        // Checked after row 13 shows, so at least 14 rows have come: with both pages in, the model
        // must know that nothing is left to ask for.
        QVERIFY(!c->notificationsModel()->hasMore());
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join('\n')));
        s.shoot(QStringLiteral("notifications_") + tag);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
}

// QTEST_MAIN supplies main with the GUI application that windows need. The moc file is included
// because Q_OBJECT is used in a .cpp; without it the class's meta-object code would be missing at
// link time.
QTEST_MAIN(TestForumsScreens)
#include "tst_forums_screens.moc"
