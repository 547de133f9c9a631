// The screens in a real window: onboarding's two ways out, the
// web page screen's browser launches, the shell's sidebar and badges, the
// placeholder of a route still to come, and academy texts drawn as written
// (plain text; Qt's AutoText would read "<b>" as markup). QML warnings fail
// the test.
#include "app_fixture.h"
#include "support/app_root.h"
#include "support/arabic.h"
#include "support/colours.h"
#include "support/fake_platform.h"
#include "support/quick_items.h"

#include "core/theme/app_theme.h"
#include "core/utils/icons.h"
#include "embedder/engine.h"
#include "embedder/plugin_registry.h"
#include "framework/overlays.h"
#include "framework/translation_table.h"
#include "modules/common/placeholder_readings.h"
#include "modules/shell/shell_controller.h"
#include "platform/platform.h"

#include <QFontMetricsF>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <memory>
#include <optional>

using routes_test::AppFixture;
using routes_test::Json;

namespace {

using kp::test::FakeLauncher;
using kp::test::FakeSharer;
using kp::test::findItem;

using kp::test::contrast;
using kp::test::luminance;
using kp::test::over;

// The task runs as far as the dialog request and then waits; callers drop the returned task and
// watch *choice instead. It receives the index of the pressed button, and stays empty until the
// dialog is answered or dismissed. The optional is the caller's local variable, so a test must not
// return normally before it has a value.
QCoro::Task<> logOutDialog(kp::Overlays *overlays, std::optional<int> *choice)
{
    // The position in this list is the answer: 0 for Cancel, 1 for Log out. The same numbers end
    // the object names overlayDialogButton0 and overlayDialogButton1 that the tests look up.
    QStringList buttons;
    buttons << QStringLiteral("Cancel") << QStringLiteral("Log out");
    *choice = co_await overlays->dialog(QStringLiteral("Log out?"), QString(), buttons);
}

// Every Text (Label included) under `item`, popups' contents too when `item`
// is the window's content item.
void collectTexts(QQuickItem *item, QList<QQuickItem *> &out)
{
    // Checked by class name, because QQuickText is declared only in Qt's private headers.
    // Subclasses count too, which is how a Label is caught; a text input is another class and is
    // not collected.
    if (item->inherits("QQuickText"))
        out << item;
    // Walks the visual tree, not the QObject tree, and does not ask whether an item is visible.
    // Texts of states that are hidden at the moment are collected as well; callers who want only
    // the visible ones filter afterwards.
    for (QQuickItem *child : item->childItems())
        collectTexts(child, out);
}

// Finds the visible items whose text property equals `text` exactly, markup characters included.
// isVisible() also takes the ancestors into account, so a text in a hidden tab does not count, but
// one that is fully transparent does.
QList<QQuickItem *> textsShowing(QQuickWindow *window, const QString &text)
{
    QList<QQuickItem *> all, showing;
    collectTexts(window->contentItem(), all);
    for (QQuickItem *t : all)
        if (t->isVisible() && t->property("text").toString() == text)
            showing << t;
    return showing;
}

// Where the item was written: the QML file whose context it belongs to.
QString declaredIn(QQuickItem *item)
{
    // An item that was not created from QML has no context and gives an empty string.
    // everyTextOfOurScreensIsPlain compares this with a qrc prefix, so such an item is passed over
    // there.
    const QQmlContext *context = qmlContext(item);
    return context ? context->baseUrl().toString() : QString();
}

// Tells serverTextShowsAsWritten where to plant the row's text before the screen is looked at.
// Argument needs no preparation, since the text is then already inside the route argument of the
// row.
enum class Source { Argument, UserName, UserEmail, SiteName, ServerError, Toast };

} // namespace

// Lets Source be a column of test data, to be stored by addColumn and read back by QFETCH. The
// macro specialises a Qt template and so has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Source)

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    // Runs once, ahead of the first init(), so the fonts are loaded before a test builds a window.
    // The checks on icon font families and on text widths further down come after it.
    void initTestCase() { kp::loadAppFonts(); }

    // Each test, and each data row, gets a fixture of its own. The session is not started here but
    // in show(), which leaves a test room to store a token, a user or a configuration and to
    // prepare server replies first.
    void init() { m_app = std::make_unique<AppFixture>(); }

    // Starts the session over what the test stored, then the window.
    void show()
    {
        m_app->startSession();
        m_engine = std::make_unique<kp::Engine>();
        // The fakes are registered before the root is built, so they are in place when the first
        // screen loads. The tests keep plain pointers to them, to make the launcher refuse and to
        // read what was opened or shared.
        m_launcher = new FakeLauncher;
        m_engine->pluginRegistry()->registrarForPlugin(QStringLiteral("UrlLauncherPlugin"))->setPlugin(m_launcher);
        m_sharer = new FakeSharer;
        m_engine->pluginRegistry()->registrarForPlugin(QStringLiteral("SharePlugin"))->setPlugin(m_sharer);
        QQmlEngine *qml = m_engine->qmlEngine();
        // Emptied and connected before the root exists, so that warnings raised while the QML is
        // loading are caught too. The list is judged only at the end, in cleanup().
        m_warnings.clear();
        connect(qml, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                m_warnings << e.toString();
        });
        // Positions in the tests rest on this size: shellSidebarAndBadges expects the left edge of
        // the sidebar at 1000 - 264 = 736, and the whole 1000 for the tab area in viewing mode.
        m_scene = std::make_unique<kp::test::AppRoot>(qml, QSize(1000, 700));
        m_root = m_scene->root.get();
        m_window = &m_scene->window;
        QVERIFY(m_root && m_window->isExposed());
    }

    void cleanup()
    {
        // Runs after a failed test as well. m_root is null when the test ended before show() had
        // built the root, and then there is no screen to leave.
        if (m_root) {
            m_app->router->clearAndOpen("/webview");                      // a screen that asks nothing of the server
            QTRY_VERIFY(findItem(m_root, QStringLiteral("webViewPage"))); // the old screens are released
        }
        // The order matters: the window and its items go before the QML engine that made them, and
        // the engine goes before the fixture, which holds the router, storage and overlays that
        // the screens work with.
        m_scene.reset();
        m_root = nullptr;
        m_window = nullptr;
        m_engine.reset();
        m_app.reset();
        // The translation table is one object for the whole process, so a language set by one test
        // would still be in force in the next.
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("en"));
        // Checked last, when the window and the engine are gone, so that warnings raised while the
        // screens are torn down count as well. A test whose own checks all passed can still fail
        // here.
        QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.join('\n')));
    }

    void onboardingWaysOut_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("next");
        QTest::newRow("start now") << "onboardingStart"
                                   << "/shell";
        QTest::newRow("already have an account") << "onboardingSignIn"
                                                 << "/login";
    }
    void onboardingWaysOut()
    {
        QFETCH(QString, button);
        QFETCH(QString, next);
        // Set before show(), so the screen is built in Arabic from the start. The buttons are
        // found by object name, which does not depend on the language.
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("ar"));
        show();
        m_app->router->clearAndOpen("/onboarding");
        QQuickItem *item = nullptr;
        // The width is part of the condition because the click point is computed from it. Before
        // the layout has run the item may exist with no size, and its centre would then fall on
        // its corner.
        QVERIFY(AppFixture::waitFor(
            [&] { return (item = findItem(m_root, button)) && item->isVisible() && item->width() > 0; }));
        // The flag must still be unset here; otherwise the last check of the test would pass
        // without the button having done anything.
        QVERIFY(!m_app->storage->onboardingDone());
        // Its accessible name: a control's text, or the gradient button's label.
        QVERIFY(!(item->property("text").toString() + item->property("label").toString()).isEmpty());
        // mapToScene gives coordinates within the window, which is what mouseClick expects. The
        // press is a real one, so it also shows that nothing lies over the button.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
        QVERIFY(AppFixture::waitFor([&] { return m_app->router->currentPath() == next; }));
        // A depth of 1 means that the next screen replaced onboarding rather than being put on top
        // of it, so going back cannot return there.
        QCOMPARE(m_app->router->depth(), 1);
        // Waited for rather than compared at once, since the flag may be stored after the route
        // has changed.
        QVERIFY(AppFixture::waitFor([&] { return m_app->storage->onboardingDone(); }));
    }

    // `browser` says whether the launcher accepts, `opened` what it must have recorded when the
    // page appears. The heading has three outcomes: the address was opened, there was nothing to
    // open, or opening failed. The rows without a title expect the fallback title.
    void webPageOpensTheBrowser_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<bool>("browser");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        const QString failed = QStringLiteral("Could not open your browser");
        QTest::newRow("url without title") << QVariant(QVariantMap{{"url", "https://academy.example/privacy"}}) << true
                                           << QStringList{"https://academy.example/privacy"} << "Kavim Plus"
                                           << "Opened in your browser";
        // A "url" key with an empty value counts as no address at all: the page offers no retry
        // and does not report a failure, unlike the rows below whose address is present but not
        // accepted.
        QTest::newRow("url without value")
            << QVariant(QVariantMap{{"url", QVariant()}, {"title", "Ledger"}}) << true << QStringList{} << "Ledger"
            << "Preview not available on desktop";
        QTest::newRow("html") << QVariant(QVariantMap{{"html", "<b>x</b>"}, {"title", "Certificate 7"}}) << true
                              << QStringList{} << "Certificate 7"
                              << "Preview not available on desktop";
        QTest::newRow("nothing") << QVariant() << true << QStringList{} << "Kavim Plus"
                                 << "Preview not available on desktop";
        // Not a web address: opened nowhere, and the screen says so.
        QTest::newRow("file address") << QVariant(QVariantMap{{"url", "file:///etc/passwd"}}) << true << QStringList{}
                                      << "Kavim Plus" << failed;
        QTest::newRow("relative address")
            << QVariant(QVariantMap{{"url", "/privacy"}}) << true << QStringList{} << "Kavim Plus" << failed;
        // The same valid address as in the first row, but the launcher refuses it. `opened` stays
        // empty because the fake does not record a refused launch.
        QTest::newRow("no browser") << QVariant(QVariantMap{{"url", "https://academy.example/privacy"}}) << false
                                    << QStringList{} << "Kavim Plus" << failed;
    }
    void webPageOpensTheBrowser()
    {
        QFETCH(QVariant, argument);
        QFETCH(bool, browser);
        QFETCH(QStringList, opened);
        QFETCH(QString, title);
        QFETCH(QString, heading);
        show();
        // Has to be set before the route is opened: the page launches the browser by itself as it
        // appears, without a click.
        m_launcher->refuses = !browser;
        m_app->router->open("/shell");
        m_app->router->open("/webview", argument);
        QQuickItem *page = nullptr;
        QVERIFY(AppFixture::waitFor([&] { return (page = findItem(m_root, "webViewPage")) != nullptr; }));
        // No button has been pressed yet, so the list holds just what the page opened on its own.
        QCOMPARE(m_launcher->opened, opened);
        QCOMPARE(findItem(page, "webViewTitle")->property("text").toString(), title);
        QCOMPARE(findItem(page, "emptyTitle")->property("text").toString(), heading);
        QQuickItem *again = findItem(page, "emptyAction");
        // The action is offered only where trying again makes sense. With nothing to open the
        // button is hidden and its label is empty.
        QCOMPARE(again->isVisible(), heading != QLatin1String("Preview not available on desktop"));
        const char *action = heading == QLatin1String("Opened in your browser")        ? "Open again"
                             : heading == QLatin1String("Could not open your browser") ? "Try again"
                                                                                       : "";
        QCOMPARE(again->property("label").toString(), QString::fromLatin1(action));
        // Traced for the first row: opening the page recorded the address once, "Open again" and
        // the open button add it twice more, so the launcher holds three copies. Share goes to the
        // sharer instead, which holds one.
        if (!opened.isEmpty()) {
            // Emits the signal directly instead of pressing the mouse, so neither the position of
            // the button nor what lies over it plays a part.
            QMetaObject::invokeMethod(again, "clicked");
            QMetaObject::invokeMethod(findItem(page, "webViewOpen"), "clicked");
            QMetaObject::invokeMethod(findItem(page, "webViewShare"), "clicked");
            QCOMPARE(m_launcher->opened, QStringList() << opened << opened << opened);
            QCOMPARE(m_sharer->shared, opened);
            // The desktop's share is the clipboard: the user is told.
            QVERIFY(m_app->overlays->isToastVisible());
            QCOMPARE(m_app->overlays->toastText(), QStringLiteral("Link copied"));
        }
        if (!browser) {
            // A browser is there now: "Try again" opens the page and the screen says so.
            m_launcher->refuses = false;
            QMetaObject::invokeMethod(again, "clicked");
            // One entry and not two: the refused attempt made when the page opened left nothing in
            // the list.
            QCOMPARE(m_launcher->opened, QStringList{argument.toMap().value("url").toString()});
            QVERIFY(AppFixture::waitFor([&] {
                return findItem(page, "emptyTitle")->property("text").toString()
                       == QLatin1String("Opened in your browser");
            }));
        }
    }

    // 0 must hide the badges, and 120 must be written out in full, not shortened. The row with an
    // empty name checks that the account entry stays visible even when there is no name to show.
    void shellSidebarAndBadges_data()
    {
        QTest::addColumn<int>("unread");
        QTest::addColumn<QString>("name");
        QTest::newRow("no unread") << 0 << "Sara";
        QTest::newRow("seven") << 7 << "Sara";
        QTest::newRow("no cap") << 120 << "";
    }
    void shellSidebarAndBadges()
    {
        QFETCH(int, unread);
        QFETCH(QString, name);
        // Token and user are stored before show(), because startSession() reads them there.
        // Without them the shell would open for a guest.
        kp::test::await(m_app->storage->setToken(QStringLiteral("tok")));
        kp::test::await(m_app->storage->setUser(routes_test::user(name)));
        m_app->server().on(
            "GET", "/api/v1/me/bootstrap",
            kp::academy::Reply::ok({{"user", routes_test::user(name)}, {"unread_notifications", unread}}));
        show();
        // Awaited before the shell is opened, so the count from the bootstrap reply is already
        // known when the badges are first drawn. The comparison below pins that down before any
        // item is looked at.
        kp::test::await(m_app->auth->refresh());
        QCOMPARE(m_app->auth->unreadNotifications(), unread);

        m_app->router->clearAndOpen("/shell");
        QQuickItem *shell = nullptr;
        QVERIFY(AppFixture::waitFor([&] { return (shell = findItem(m_root, "shellPage")) != nullptr; }));
        QQuickItem *badge = findItem(shell, "shellTileBadge3");
        QQuickItem *bell = findItem(shell, "shellNotificationsBadge");
        QVERIFY(badge && bell);
        QCOMPARE(badge->isVisible(), unread > 0);
        QCOMPARE(bell->property("visible").toBool(), unread > 0);
        // Takes the first child of the badge to be its text. Another item placed ahead of it in
        // the QML would break this line.
        if (unread > 0)
            QCOMPARE(badge->childItems().at(0)->property("text").toString(), QString::number(unread));
        QCOMPARE(findItem(shell, "shellAccount")->isVisible(), true);
        QCOMPARE(findItem(shell, "shellAccountName")->property("text").toString(), name);

        // The sidebar sits at the right edge in both directions.
        QQuickItem *sidebar = findItem(shell, "shellSidebar");
        // Switching to Arabic must not mirror the sidebar to the left: its left edge is expected
        // at 736 both times. A frame is waited for after each switch, because the layout runs with
        // the next frame and the old position could be read otherwise.
        for (const char *language : {"en", "ar"}) {
            kp::TranslationTable::instance()->setLanguage(QLatin1String(language));
            QVERIFY(kp::test::waitForFrame(m_window)); // laid out again
            QCOMPARE(sidebar->mapToScene(QPointF(0, 0)).x(), 1000.0 - 264.0);
        }

        // A tile press goes through the shell's controller.
        auto *controller = qobject_cast<kp::ShellController *>(m_app->router->currentController());
        // Tile, badge and tab share a number: pressing shellTile3 must set the controller's index
        // to 3, show shellTab3 and hide shellTab0, which was the one on show.
        QQuickItem *tile = findItem(shell, "shellTile3");
        QTest::mouseClick(m_window, Qt::LeftButton, {},
                          tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2)).toPoint());
        QCOMPARE(controller->index(), 3);
        QVERIFY(findItem(shell, "shellTab3")->isVisible());
        QVERIFY(!findItem(shell, "shellTab0")->isVisible());

        // In viewing mode the sidebar steps aside.
        controller->setViewingMode(true);
        QVERIFY(!sidebar->isVisible());
        // With the sidebar hidden the tab area takes the whole width of the window, with no empty
        // strip left where the sidebar stood.
        QCOMPARE(findItem(shell, "shellTabArea")->width(), 1000.0);
    }

    // Nothing is stored before show(), so the session is a guest's. The bell is then expected to
    // lead to the login screen and to hand over the reason as the "message" argument.
    void guestBellAsksForSignIn()
    {
        show();
        m_app->router->clearAndOpen("/shell");
        QQuickItem *bell = nullptr;
        QVERIFY(
            AppFixture::waitFor([&] { return (bell = findItem(m_root, "shellNotifications")) && bell->isVisible(); }));
        QMetaObject::invokeMethod(bell, "clicked");
        QCOMPARE(m_app->router->currentPath(), QStringLiteral("/login"));
        QCOMPARE(m_app->router->currentArguments().toMap().value("message").toString(),
                 QStringLiteral("Sign in to see notifications"));
    }

    // A tab's screen is built the first time the tab is selected and kept
    // after: tabs never opened cost nothing, and one left keeps its state.
    void shellBuildsEachTabOnFirstVisit()
    {
        show();
        m_app->router->clearAndOpen("/shell");
        // Returns the screen held by the loader of tab i, or null while the loader has built none.
        // A loader that cannot be found gives null too, so a null alone does not prove that the
        // loader exists.
        const auto tab = [this](int i) {
            QQuickItem *loader = findItem(m_root, QStringLiteral("shellTab%1").arg(i));
            return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
        };
        QQuickItem *home = nullptr;
        QVERIFY(AppFixture::waitFor([&] { return (home = tab(0)) != nullptr && home->isVisible(); }));
        for (int i : {1, 2, 3})
            QVERIFY2(!tab(i), qPrintable(QString::number(i)));

        auto *controller = qobject_cast<kp::ShellController *>(m_app->router->currentController());
        QVERIFY(controller);
        // Goes through the controller, not a mouse press. Tab 1 is built now, while 2 and 3 must
        // still be empty, which shows that one visit does not build the neighbours.
        controller->go(1);
        QQuickItem *explore = nullptr;
        QVERIFY(AppFixture::waitFor([&] { return (explore = tab(1)) != nullptr && explore->isVisible(); }));
        QVERIFY(!home->isVisible());
        QVERIFY(!tab(2) && !tab(3));

        // Coming back must give the very same object: the pointers are compared, so a screen that
        // had been rebuilt to look alike would fail. The same is then asked of tab 1.
        controller->go(0);
        QCOMPARE(tab(0), home);
        QVERIFY(home->isVisible() && !explore->isVisible());
        controller->go(1);
        QCOMPARE(tab(1), explore);
        QVERIFY(explore->isVisible());
    }

    void placeholderNamesItsRoute()
    {
        // A table with a single entry is enough, since the title is the only translated text
        // compared. Finding the Arabic sentence on the page shows that the title goes through the
        // table and is not a fixed English string.
        kp::TranslationTable::instance()->setTable(QStringLiteral("ar"),
                                                   {{"This screen is coming soon", "هذه الشاشة قادمة قريبًا"}});
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("ar"));
        show();
        // Every screen of the table is built: a route of the test's own stands in.
        m_app->router->addRoute(QStringLiteral("/coming-soon"),
                                QUrl(QStringLiteral("qrc:/KavimPlus/modules/common/PlaceholderPage.qml")),
                                kp::placeholders::binding(QStringLiteral("/coming-soon")));
        // The shell is put underneath first, so that the back button of the placeholder has a
        // screen to return to; the last line of the test checks that it does.
        m_app->router->clearAndOpen("/shell");
        m_app->router->open("/coming-soon");
        QQuickItem *page = nullptr;
        QVERIFY(AppFixture::waitFor([&] { return (page = findItem(m_root, "placeholderPage")) != nullptr; }));
        QCOMPARE(findItem(page, "placeholderRoute")->property("text").toString(), QStringLiteral("/coming-soon"));
        QCOMPARE(findItem(page, "placeholderTitle")->property("text").toString(),
                 QStringLiteral("هذه الشاشة قادمة قريبًا"));
        QMetaObject::invokeMethod(findItem(page, "placeholderBack"), "clicked");
        QCOMPARE(m_app->router->currentPath(), QStringLiteral("/shell"));
    }

    // The selected tab stands out from the others in both themes: its fill
    // shows on the sidebar, its text reads on the fill, on dark it is not
    // dimmer than the unselected ones, and its icon is the filled form.
    void shellSelectionStandsOut_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void shellSelectionStandsOut()
    {
        QFETCH(bool, dark);
        // Set before show(), so the shell is built in the theme under test and no change of colour
        // is under way when the colours are read.
        kp::AppTheme::instance()->setMode(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        show();
        m_app->router->clearAndOpen("/shell");
        QQuickItem *selected = nullptr;
        QVERIFY(
            AppFixture::waitFor([&] { return (selected = findItem(m_root, "shellTile0")) && selected->isVisible(); }));
        // The functions below use what findItem returns without checking it, so the labels and
        // icons are confirmed here; a missing one is then reported by name instead of crashing the
        // test.
        for (const char *name : {"shellTileLabel0", "shellTileLabel1", "shellTileIcon0", "shellTileIcon1"})
            QVERIFY2(findItem(m_root, QLatin1String(name)), name);
        const QColor card = findItem(m_root, "shellSidebar")->property("color").value<QColor>();
        // A tile's fill may be translucent, and contrast has to be measured on the colour that is
        // seen. The fill is therefore blended over the sidebar's card first.
        const auto fill = [&](int i) {
            auto *background =
                findItem(m_root, QStringLiteral("shellTile%1").arg(i))->property("background").value<QQuickItem *>();
            return over(background->property("color").value<QColor>(), card);
        };
        const auto ink = [&](int i) {
            return findItem(m_root, QStringLiteral("shellTileLabel%1").arg(i))->property("color").value<QColor>();
        };
        // The icon's form shows in its font family: the filled and the plain icons come from two
        // families, which are compared at the end.
        const auto family = [&](int i) {
            return findItem(m_root, QStringLiteral("shellTileIcon%1").arg(i))->property("font").value<QFont>().family();
        };
        const QColor selectedFill = fill(0), selectedInk = ink(0), otherInk = ink(1);
        const QString selectedFamily = family(0), otherFamily = family(1);
        // Everything needed has been copied into local variables, so the theme, which is shared by
        // the whole process, is put back before the checks. A failing check returns at once and
        // would otherwise leave the dark theme to the next test.
        kp::AppTheme::instance()->setMode(QStringLiteral("light"));
        // The fill only has to be told apart from the card, hence the low limit of 1.1, while the
        // text must be read on the fill and has the stricter one. Whether the selected text is at
        // least as bright as the others is asked only in the dark theme.
        QVERIFY2(contrast(selectedFill, card) >= 1.1, qPrintable(selectedFill.name() + " on " + card.name()));
        QVERIFY2(contrast(selectedInk, selectedFill) >= 4.5, qPrintable(selectedInk.name()));
        if (dark)
            QVERIFY2(luminance(selectedInk) >= luminance(otherInk),
                     qPrintable(selectedInk.name() + " " + otherInk.name()));
        QCOMPARE(selectedFamily, kp::IconLookup::filledFamily());
        QCOMPARE(otherFamily, kp::IconLookup::family());
    }

    // Dialogs take the theme and the direction of the root: the card surface
    // and the dialog radius, the confirmation filled at the end of the row
    // (the left in Arabic), the cancel flat.
    void dialogFollowsThemeAndDirection_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("surface");
        // Two languages by two themes give four rows. QColor built from such a number ignores the
        // alpha part and is opaque, so the dialog's surface has to be opaque as well to compare
        // equal.
        for (const char *language : {"en", "ar"}) {
            QTest::addRow("%s light", language) << language << false << QColor(0xFFFFFF);
            QTest::addRow("%s dark", language) << language << true << QColor(0x131C31);
        }
    }
    void dialogFollowsThemeAndDirection()
    {
        QFETCH(QString, language);
        QFETCH(bool, dark);
        QFETCH(QColor, surface);
        kp::TranslationTable::instance()->setLanguage(language);
        kp::AppTheme::instance()->setMode(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        show();
        m_app->router->clearAndOpen("/webview");
        std::optional<int> choice;
        logOutDialog(m_app->overlays, &choice);
        QObject *dialog = nullptr;
        QVERIFY(AppFixture::waitFor([&] {
            // A dialog is a popup, not an item, so it is searched for among the objects and not in
            // the visual tree. "opened" becomes true only when the opening transition has ended,
            // so positions and colours have settled by then.
            dialog = m_root->findChild<QObject *>(QStringLiteral("overlayDialog"));
            return dialog && dialog->property("opened").toBool();
        }));
        // The dialog's buttons are drawn in the window's overlay and not under the page, which is
        // why the search starts from the window's content item instead of m_root.
        QQuickItem *content = m_window->contentItem();
        QQuickItem *background = qvariant_cast<QQuickItem *>(dialog->property("background"));
        QQuickItem *cancel = findItem(content, "overlayDialogButton0");
        QQuickItem *confirm = findItem(content, "overlayDialogButton1");
        QVERIFY(background && cancel && confirm);
        QCOMPARE(background->property("color").value<QColor>(), surface);
        QCOMPARE(background->property("radius").toReal(), 22.0);
        QVERIFY(confirm->property("highlighted").toBool() && !confirm->property("flat").toBool());
        QVERIFY(cancel->property("flat").toBool());
        // Both left edges are taken in window coordinates, which are not mirrored: the larger
        // number is further right in either language. The end of the row is therefore the right in
        // English and the left in Arabic.
        const qreal cancelX = cancel->mapToScene(QPointF(0, 0)).x();
        const qreal confirmX = confirm->mapToScene(QPointF(0, 0)).x();
        if (language == QLatin1String("ar"))
            QVERIFY2(confirmX < cancelX, qPrintable(QStringLiteral("%1 %2").arg(confirmX).arg(cancelX)));
        else
            QVERIFY2(confirmX > cancelX, qPrintable(QStringLiteral("%1 %2").arg(confirmX).arg(cancelX)));
        // Pictures are kept only when the variable is set and not empty. The row for Arabic and
        // dark is saved as logout_dialog_ar_dark.png; the directory has to exist, since save()
        // does not create it.
        if (const QByteArray dir = qgetenv("KP_SHOTS_DIR"); !dir.isEmpty()) {
            QVERIFY(kp::test::waitForFrame(m_window));
            m_window->grabWindow().save(
                QString::fromLocal8Bit(dir)
                + QStringLiteral("/logout_dialog_%1_%2.png").arg(language, dark ? "dark" : "light"));
        }
        kp::AppTheme::instance()->setMode(QStringLiteral("light"));
        // A real press on the second button must come back through logOutDialog as 1. Waiting for
        // it also lets the task finish before `choice` goes out of scope.
        QTest::mouseClick(m_window, Qt::LeftButton, {},
                          confirm->mapToScene(QPointF(confirm->width() / 2, confirm->height() / 2)).toPoint());
        QVERIFY(AppFixture::waitFor([&] { return choice.has_value(); }));
        QCOMPARE(*choice, 1);
    }

    // A toast keeps a readable width on a wide window and shows above a
    // modal dialog's scrim, in its own colour.
    void toastOverAModal()
    {
        kp::AppTheme::instance()->setMode(QStringLiteral("dark"));
        show();
        m_app->router->clearAndOpen("/webview");
        std::optional<int> choice;
        logOutDialog(m_app->overlays, &choice);
        QVERIFY(AppFixture::waitFor([&] {
            QObject *dialog = m_root->findChild<QObject *>(QStringLiteral("overlayDialog"));
            return dialog && dialog->property("opened").toBool();
        }));
        // Shown only after the dialog is fully open, so the toast has to rise above a scrim that
        // is already there.
        m_app->overlays->showToast(QStringLiteral("Saved"));
        QQuickItem *toast = findItem(m_window->contentItem(), "overlayToast");
        QVERIFY(toast);
        // The colour check below needs the toast fully opaque; in the middle of its fade the pixel
        // would be a mixture with what lies behind.
        QVERIFY(AppFixture::waitFor([&] { return toast->opacity() == 1.0; }));
        QVERIFY(kp::test::waitForFrame(m_window));
        // The frame is taken while the theme is still dark. Later checks read this stored picture,
        // so turning the theme back to light does not touch them.
        const QImage frame = m_window->grabWindow();
        kp::AppTheme::instance()->setMode(QStringLiteral("light"));
        QCOMPARE_LE(toast->width(), 560.0);
        // Its mark is an icon of the icon font, not a drawn glyph read aloud.
        QQuickItem *icon = findItem(toast, "overlayToastIcon");
        QVERIFY(icon);
        QCOMPARE(icon->property("font").value<QFont>().family(), kp::IconLookup::family());
        QCOMPARE(icon->property("text").toString(), QStringLiteral("check_circle"));
        // Inside its edge, left of the icon: the toast's own colour, not dimmed.
        const QPointF inside = toast->mapToScene(QPointF(6, toast->height() / 2));
        // Window coordinates are used directly as pixel positions of the picture, which fits a
        // device pixel ratio of 1. At another ratio the point would have to be scaled first.
        const QColor seen = frame.pixelColor(inside.toPoint());
        // The differences of the three channels are added up, so small rounding passes: off by 3
        // in each gives 9 and is accepted, off by 4 in each gives 12 and is not. A toast dimmed by
        // the scrim would not match its own colour.
        QVERIFY2(std::abs(seen.red() - 0x0F) + std::abs(seen.green() - 0x17) + std::abs(seen.blue() - 0x2A) < 12,
                 qPrintable(seen.name()));
        // Nobody presses a button here, so the dialog is dismissed by its id. The wait that
        // follows is needed because the task still has to write into `choice`, which lives in this
        // function.
        m_app->overlays->dismiss(m_app->overlays->modal().value(QStringLiteral("id")).toInt());
        QVERIFY(AppFixture::waitFor([&] { return choice.has_value(); }));
    }

    // A narrow window stays wide enough for the sidebar and one column of
    // content; a wide one keeps onboarding to a readable column.
    void narrowWindowKeepsAColumn()
    {
        // Asks for 400, less than the 264 + 360 = 624 that the window's minimum width has to
        // reach. The tab area must still get its 360 beside the sidebar.
        showFitted(QSize(400, 300));
        m_app->router->clearAndOpen("/shell");
        QQuickItem *area = nullptr;
        QVERIFY(AppFixture::waitFor([&] { return (area = findItem(m_root, "shellTabArea")) && area->width() > 0; }));
        QVERIFY(kp::test::waitForFrame(m_window));
        QCOMPARE_GE(area->width(), 360.0);
        QCOMPARE_GE(m_window->minimumWidth(), 264 + 360);
    }
    void onboardingKeepsAReadableColumn()
    {
        // Far wider than the column's limit of 560, so a column that simply filled the window
        // would be noticed. The middle of this window is at 960.
        showFitted(QSize(1920, 1000));
        m_app->router->clearAndOpen("/onboarding");
        QQuickItem *start = nullptr;
        QVERIFY(
            AppFixture::waitFor([&] { return (start = findItem(m_root, "onboardingStart")) && start->width() > 0; }));
        // The resize arrives some time after the call. The button may already have a width from
        // the first layout at 1000, where the middle is at 500, so the new width of the root is
        // waited for before anything is measured.
        QVERIFY(AppFixture::waitFor([&] { return m_root->width() == 1920; }));
        QVERIFY(kp::test::waitForFrame(m_window));
        QQuickItem *column = findItem(m_root, "onboardingColumn");
        QVERIFY(column);
        QCOMPARE_LE(column->width(), 560.0);
        QCOMPARE_LE(start->width(), 560.0);
        // Centred in the window.
        const qreal middle = start->mapToScene(QPointF(start->width() / 2, 0)).x();
        QVERIFY2(std::abs(middle - 960) < 2, qPrintable(QString::number(middle)));
        // The lockup stays inside the column, centred with it.
        QQuickItem *lockup = findItem(m_root, "onboardingLockup");
        QVERIFY(lockup);
        // Both rectangles are in window coordinates, so their edges can be compared directly. Half
        // a pixel is allowed on either side, for widths that do not divide evenly.
        const QRectF mark(lockup->mapToScene(QPointF(0, 0)), lockup->size());
        const QRectF inside(column->mapToScene(QPointF(0, 0)), column->size());
        QVERIFY2(mark.left() >= inside.left() - 0.5 && mark.right() <= inside.right() + 0.5,
                 qPrintable(QStringLiteral("%1..%2 in %3..%4")
                                .arg(mark.left())
                                .arg(mark.right())
                                .arg(inside.left())
                                .arg(inside.right())));
        QVERIFY2(std::abs(mark.center().x() - 960) < 2, qPrintable(QString::number(mark.center().x())));
    }

    // Each screen draws its theme in both directions. With KP_SHOTS_DIR set
    // the frames are kept as PNGs to look at.
    void renders_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("marker"); // an item that must be on screen
        // Four routes, two languages and two themes make 16 rows. The marker is an item particular
        // to the screen, so that the picture is not taken before that screen is there.
        for (const char *route : {"/", "/onboarding", "/shell", "/webview"})
            for (const char *language : {"ar", "en"})
                for (bool dark : {false, true})
                    QTest::addRow("%s %s %s", route, language, dark ? "dark" : "light")
                        << route << language << dark
                        << (QString(route) == "/"             ? "splashLockup"
                            : QString(route) == "/onboarding" ? "onboardingChart"
                            : QString(route) == "/shell"      ? "shellSidebar"
                                                              : "webViewEmpty");
    }
    void renders()
    {
        QFETCH(QString, route);
        QFETCH(QString, language);
        QFETCH(bool, dark);
        QFETCH(QString, marker);
        // The Arabic table is filled in for the English rows too, where it has no effect: the
        // language set on the next line decides which table is used.
        kp::TranslationTable::instance()->setTable(QStringLiteral("ar"), arabic());
        kp::TranslationTable::instance()->setLanguage(language);
        kp::AppTheme::instance()->setMode(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        // Stored before show(), so the session starts signed in and the shell has an account name
        // to draw, here a name in Arabic script.
        kp::test::await(m_app->storage->setToken(QStringLiteral("tok")));
        kp::test::await(m_app->storage->setUser(routes_test::user(QStringLiteral("سارة المحمد"))));
        show();
        m_app->router->clearAndOpen(route);
        QQuickItem *item = nullptr;
        QVERIFY(AppFixture::waitFor(
            [&] { return (item = findItem(m_root, marker)) && item->isVisible() && item->width() > 0; }));
        QVERIFY(kp::test::waitForFrame(m_window));
        // Taken before the theme is put back to light further down. The checks on background and
        // colours read this picture, not the live window.
        const QImage frame = m_window->grabWindow();
        // The lockup's name keeps to the theme's background, as the splash's
        // keeps to the brand's.
        if (QQuickItem *lockup = findItem(m_root, route == "/" ? "splashLockup" : "onboardingLockup"))
            QCOMPARE(lockup->property("source").toString().endsWith(QStringLiteral("_dark.png")), route == "/" || dark);
        kp::AppTheme::instance()->setMode(QStringLiteral("light"));
        QVERIFY(!frame.isNull());
        // The route gives the file its name without the leading slash, as in shell_ar_dark.png.
        // "/" would leave an empty name and is called splash.
        if (const QByteArray dir = qgetenv("KP_SHOTS_DIR"); !dir.isEmpty())
            frame.save(QString::fromLocal8Bit(dir)
                       + QStringLiteral("/%1_%2_%3.png")
                             .arg(route == "/" ? QStringLiteral("splash") : route.mid(1), language,
                                  dark ? QStringLiteral("dark") : QStringLiteral("light")));
        // The background follows the theme (the splash is always the brand's).
        const QColor corner = frame.pixelColor(frame.width() / 3, frame.height() - 4);
        // The sampled point is meant to be bare background: at 1000 by 700 it is x = 333, y = 696,
        // near the bottom edge and well left of the sidebar, which begins at 736. Lightness runs
        // from 0 to 255, so 90 and 200 leave a wide gap between the two themes.
        if (route == "/")
            QVERIFY2(corner.blue() > corner.red(), qPrintable(corner.name()));
        else if (dark)
            QVERIFY2(corner.lightness() < 90, qPrintable(corner.name()));
        else
            QVERIFY2(corner.lightness() > 200, qPrintable(corner.name()));
        // Something is drawn beyond the background: many colours, not a fill.
        QSet<QRgb> colours;
        // Every seventh pixel both ways is enough: at 1000 by 700 that is 143 by 100, or 14300
        // samples. A blank screen would yield only a colour or two.
        for (int y = 0; y < frame.height(); y += 7)
            for (int x = 0; x < frame.width(); x += 7)
                colours.insert(frame.pixel(x, y));
        QVERIFY2(colours.size() > 30, qPrintable(QString::number(colours.size())));
    }

    // Each row sends a text with tags into one place of the interface by one way in. The tags
    // differ from row to row, so a text found on screen can be traced to its row.
    void serverTextShowsAsWritten_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<Source>("source");
        QTest::addColumn<bool>("accountTab");
        QTest::addColumn<QString>("text");
        // An empty value, for the rows whose route is opened without an argument.
        const QVariant none;
        QTest::newRow("login message from the route argument")
            << "/login" << QVariant(QVariantMap{{"message", "<b>Hi</b> 👋"}}) << Source::Argument << false
            << "<b>Hi</b> 👋";
        QTest::newRow("brand header site name")
            << "/login" << none << Source::SiteName << false << "<b>Ledger</b> Academy";
        QTest::newRow("sidebar account name") << "/shell" << none << Source::UserName << false << "<b>Salma</b>";
        QTest::newRow("account header name") << "/shell" << none << Source::UserName << true << "<i>Salma</i> Haddad";
        QTest::newRow("account header email")
            << "/shell" << none << Source::UserEmail << true << "<u>salma@example.com</u>";
        QTest::newRow("error state message")
            << "/profile/notifications" << none << Source::ServerError << false << "<b>Maintenance</b> until 10:00";
        QTest::newRow("toast text") << "/shell" << none << Source::Toast << false << "<font color=red>Saved</font>";
        QTest::newRow("web page title") << "/webview"
                                        << QVariant(QVariantMap{{"url", "https://academy.example/x"},
                                                                {"title", "<h1>Terms</h1>"}})
                                        << Source::Argument << false << "<h1>Terms</h1>";
    }
    void serverTextShowsAsWritten()
    {
        QFETCH(QString, route);
        QFETCH(QVariant, argument);
        QFETCH(Source, source);
        QFETCH(bool, accountTab);
        QFETCH(QString, text);
        // Only the field named by `source` carries the tags; name and email are otherwise plain,
        // so a match cannot come from the wrong one.
        Json user = routes_test::user(source == Source::UserName ? text : QStringLiteral("Salma"));
        user["email"] = (source == Source::UserEmail ? text : QStringLiteral("salma@example.com")).toStdString();
        // The shell rows need an account, whose name and email they show. The other rows run as a
        // guest. All of this is stored before show(), where the session is restored.
        if (route == "/shell") {
            kp::test::await(m_app->storage->setToken(QStringLiteral("tok")));
            kp::test::await(m_app->storage->setUser(user));
        }
        if (source == Source::SiteName) // the configuration the session restores
            kp::test::await(m_app->storage->setConfig({{"mobile", {{"app_name", text.toStdString()}}}}));
        // The reply is prepared before the screen can ask for it. Status 503 makes the request
        // fail, and the message in the body is the text expected in the error state.
        if (source == Source::ServerError)
            m_app->server().on("GET", "/api/v1/profile/notification-preferences",
                               kp::academy::Reply::json({{"success", false}, {"message", text.toStdString()}}, 503));
        show();
        m_app->router->open(route, argument);
        if (accountTab) {
            QVERIFY(AppFixture::waitFor([&] { return findItem(m_root, "shellPage") != nullptr; }));
            // The account header belongs to a tab that is built on its first visit, so the tab has
            // to be selected before its texts can exist.
            qobject_cast<kp::ShellController *>(m_app->router->currentController())
                ->go(kp::ShellController::AccountTab);
        }
        if (source == Source::Toast)
            m_app->overlays->showToast(text);

        QList<QQuickItem *> shown;
        // The list is filled inside the condition and must not be empty: without a match the loop
        // below would check nothing and the test would pass.
        QVERIFY2(AppFixture::waitFor([&] { return !(shown = textsShowing(m_window, text)).isEmpty(); }),
                 qPrintable(text));
        // The same text may be shown in more than one place, such as a name in the sidebar and in
        // a header, and each of them has to draw it plainly.
        for (QQuickItem *item : shown) {
            QCOMPARE(item->property("textFormat").toInt(), int(Qt::PlainText));
            // Drawn with its brackets: wider than the words alone plus "<>".
            QString words = text;
            // Takes the tags out, which leaves "Salma" of "<b>Salma</b>". Text read as markup
            // would be about as wide as that remainder and fail the comparison. implicitWidth is
            // the natural width, so a narrow column that cuts the text short does not disturb it.
            words.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            const QFontMetricsF metrics(item->property("font").value<QFont>());
            QVERIFY2(item->implicitWidth()
                         > metrics.horizontalAdvance(words) + metrics.horizontalAdvance(QStringLiteral("<>")),
                     qPrintable(QString::number(item->implicitWidth())));
        }
    }

    // Each screen as a user meets it, its notices and dialogs included: every
    // text written in our QML files says how it is drawn, and only the HTML
    // view draws markup.
    void everyTextOfOurScreensIsPlain_data()
    {
        // -1 means that no tab is selected. The routes here are listed by hand, so a new route is
        // checked only once it has been added to the list for guests or to the one for signed-in
        // users.
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("tab");
        for (const char *route :
             {"/", "/onboarding", "/login", "/register", "/forgot-password", "/two-factor", "/webview", "/cart"})
            QTest::newRow(route) << route << false << -1;
        // One row for each tab: the shell builds a tab only when it is first selected, so a single
        // visit to the shell would leave out the texts of the others.
        for (int tab : {0, 1, 2, 3})
            QTest::addRow("/shell tab %d", tab) << "/shell" << true << tab;
        for (const char *route : {"/settings",
                                  "/activate",
                                  "/profile/edit",
                                  "/profile/password",
                                  "/profile/notifications",
                                  "/messages",
                                  "/conversation",
                                  "/course-chat",
                                  "/forums",
                                  "/forum",
                                  "/topic",
                                  "/notifications",
                                  "/search",
                                  "/explore",
                                  "/checkout",
                                  "/payment-web",
                                  "/payment-result",
                                  "/orders",
                                  "/order",
                                  "/wishlist",
                                  "/store",
                                  "/store/product",
                                  "/library",
                                  "/membership",
                                  "/membership/mine",
                                  "/bundles",
                                  "/bundle",
                                  "/affiliate",
                                  "/exam-calendar",
                                  "/merit-list",
                                  "/quiz-result",
                                  "/certificates",
                                  "/achievements",
                                  "/leaderboard",
                                  "/blog",
                                  "/blog/post",
                                  "/events",
                                  "/event",
                                  "/live-classes",
                                  "/tutors",
                                  "/tutors/detail",
                                  "/bookings",
                                  "/instructors",
                                  "/instructors/detail",
                                  "/paths",
                                  "/path",
                                  "/downloads",
                                  "/assignment",
                                  "/my-grades",
                                  "/my-results",
                                  "/my-results/detail",
                                  "/instructor",
                                  "/instructor/submissions",
                                  "/instructor/gradebook",
                                  "/instructor/curriculum",
                                  "/instructor/progress",
                                  "/instructor/progress/detail",
                                  "/instructor/earnings",
                                  "/instructor/course-editor",

                                  "/notes",
                                  "/bookmarks"})
            QTest::newRow(route) << route << true << -1;
    }
    void everyTextOfOurScreensIsPlain()
    {
        QFETCH(QString, route);
        QFETCH(bool, signedIn);
        QFETCH(int, tab);
        // Done before show(), so that the session starts with the account in place.
        if (signedIn) {
            kp::test::await(m_app->storage->setToken(QStringLiteral("tok")));
            kp::test::await(m_app->storage->setUser(routes_test::user(QStringLiteral("Salma"))));
        }
        show();
        m_app->router->clearAndOpen(route);
        // A screen counts as there when the router has a controller for it. "/cart" is let through
        // at once, without waiting for one.
        QVERIFY(AppFixture::waitFor([&] { return m_app->router->currentController() || route == "/cart"; }));
        if (tab >= 0) {
            QVERIFY(AppFixture::waitFor([&] { return findItem(m_root, "shellPage") != nullptr; }));
            qobject_cast<kp::ShellController *>(m_app->router->currentController())->go(tab);
        }
        // The toast and the dialog are raised so that their texts are in the window too when
        // everything is collected. The task is kept in `asked`, to be waited for at the end.
        m_app->overlays->showToast(QStringLiteral("Saved"));
        auto asked =
            m_app->overlays->dialog(QStringLiteral("Log out"), QStringLiteral("Sure?"), {QStringLiteral("Cancel")});
        QVERIFY(AppFixture::waitFor([&] { return !textsShowing(m_window, QStringLiteral("Sure?")).isEmpty(); }));
        QVERIFY(kp::test::waitForFrame(m_window));

        QList<QQuickItem *> all;
        // Hidden texts are included on purpose of the check: a message that is not showing in this
        // state must declare its format as well.
        collectTexts(m_window->contentItem(), all);
        QStringList ours, loose;
        for (QQuickItem *item : all) {
            const QString file = declaredIn(item);
            if (!file.startsWith(QLatin1String("qrc:/KavimPlus/")))
                continue; // Qt's own parts of a control
            ours << file;
            // The engine derives a QML type's class name from its file name and adds a suffix of
            // its own, so only the beginning can be compared.
            const bool html = QByteArray(item->metaObject()->className()).startsWith("HtmlText");
            // Demands the exact format. A text that leaves textFormat out has Qt's default,
            // AutoText, and is listed with its file, object name and content, so one run reports
            // every such text of the screen.
            if (item->property("textFormat").toInt() != (html ? Qt::RichText : Qt::PlainText))
                loose << QStringLiteral("%1 (%2): %3").arg(file, item->objectName(), item->property("text").toString());
        }
        // Guards against an empty success: if the prefix no longer matched, nothing would be
        // examined and `loose` would be empty as well.
        QVERIFY2(!ours.isEmpty(), "no text of ours found");
        QVERIFY2(loose.isEmpty(), qPrintable(loose.join('\n')));
        // Closes the dialog and lets its task finish before cleanup() takes the window and the
        // overlays away.
        m_app->overlays->dismiss(m_app->overlays->modal().value(QStringLiteral("id")).toInt());
        QVERIFY(AppFixture::waitFor([&] { return asked.isReady(); }));
    }

private:
    // As show(), with the engine fitting the root to the window as in the
    // application, resized to `size`.
    void showFitted(QSize size)
    {
        show();
        m_engine->setWindow(m_window);
        // release() empties the scene's own pointer, so m_scene no longer deletes the root when it
        // is reset. m_root still points to the same item and stays usable in the test.
        m_engine->setRootItem(m_scene->root.release());
        // Comes last, when the engine already knows both the window and the root, so that it can
        // fit the root to the new size.
        m_window->resize(size);
    }

    static QHash<QString, QString> arabic() { return kp::test::arabicTable(); }

    // Members are destroyed in the reverse of this order: scene, engine, fixture. That is the
    // order cleanup() keeps, so the two should be changed together.
    std::unique_ptr<AppFixture> m_app;
    std::unique_ptr<kp::Engine> m_engine;
    std::unique_ptr<kp::test::AppRoot> m_scene;
    // The window is part of m_scene and is not owned here. Both pointers are null outside the span
    // between show() and cleanup().
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_root = nullptr;
    // Set anew by show(), so they are meant to be used only after it and while the engine they
    // were registered with is alive.
    FakeLauncher *m_launcher = nullptr;
    FakeSharer *m_sharer = nullptr;
    QStringList m_warnings;
};

// The test class is declared in this source file and not in a header, so the code moc generates
// for it has to be included below.
QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
