// The shell, the account tab and settings used with the keyboard alone, and
// what a screen reader is told, on the real root scene: Tab reaches every
// control a person can press once, each shows the focus ring, Enter, Return
// and Space press, Escape closes the top dialog or goes back; buttons and
// fields have names, the bell says how many are unread, the brand is named
// once. QML warnings fail the test.
#include "app_fixture.h"
#include "support/app_root.h"
#include "support/arabic.h"
#include "support/quick_items.h"

#include "core/theme/app_theme.h"
#include "embedder/engine.h"
#include "framework/translation_table.h"
#include "modules/shell/shell_controller.h"

#include <QAccessible>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

using kp::test::findItem;
using routes_test::AppFixture;

namespace {

// Every control a person can press: visible, enabled buttons. The app
// version row only shows text.
void collectPressable(QQuickItem *item, QList<QQuickItem *> &out)
{
    // Visibility and enabled state are inherited in Qt Quick, so nothing below a hidden or
    // disabled item can be pressed and the whole branch is skipped.
    if (!item || !item->isVisible() || !item->isEnabled())
        return;
    // The class is matched by name, which also catches every type derived from it. The walk goes
    // on below a match, so a button nested in another is collected too.
    if (item->inherits("QQuickAbstractButton") && item->objectName() != QLatin1String("aboutVersion"))
        out << item;
    for (QQuickItem *child : item->childItems())
        collectPressable(child, out);
}

// Whether a focus ring drawn for `control` shows.
bool ringShows(QQuickItem *item, QQuickItem *control)
{
    if (!item || !item->isVisible())
        return false;
    // The ring has to name this very control: a ring left showing around a neighbour does not
    // count.
    if (item->objectName() == QLatin1String("focusRing") && item->property("control").value<QQuickItem *>() == control)
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(), [&](QQuickItem *c) { return ringShows(c, control); });
}

// Text for failure messages: the class name, then the item's own objectName or, without one, that
// of its nearest named ancestor. An unnamed button inside settingsPage reads as its class followed
// by "in settingsPage".
QString describe(QQuickItem *item)
{
    if (!item)
        return QStringLiteral("(none)");
    QString name = item->objectName();
    for (QQuickItem *p = item->parentItem(); name.isEmpty() && p; p = p->parentItem())
        name = p->objectName().isEmpty() ? QString() : QStringLiteral("in ") + p->objectName();
    return QString::fromLatin1(item->metaObject()->className()) + QLatin1Char(' ') + name;
}

// Fills the table for "ar" so that a later setLanguage("ar") has texts to show.
void loadArabic()
{
    kp::TranslationTable::instance()->setTable(QStringLiteral("ar"), kp::test::arabicTable());
}

// Role and name copied out of the tree, so the checks work on plain values and not on live
// accessibility interfaces.
struct Node {
    QAccessible::Role role;
    QString name;
};

// Lists the tree parent first. An invisible node is left out with everything below it, and a null
// child ends its branch at the first test. The depth limit bounds the recursion: a node at depth
// 60 is still listed, one at 61 is not.
void collectAccessible(QAccessibleInterface *node, QList<Node> &out, int depth = 0)
{
    if (!node || !node->isValid() || depth > 60 || node->state().invisible)
        return;
    out << Node{node->role(), node->text(QAccessible::Name)};
    for (int i = 0; i < node->childCount(); ++i)
        collectAccessible(node->child(i), out, depth + 1);
}

} // namespace

class TestKeyboardAccess : public QObject {
    Q_OBJECT
private slots:
    // Process-wide set-up that the rows share; the fixture, the engine and the scene are built
    // anew for each row.
    void initTestCase()
    {
        kp::loadAppFonts();
        loadArabic();
        QAccessible::setActive(true);
    }
    void init() { m_app = std::make_unique<AppFixture>(); }
    // The scene runs on the engine, and its pages use the fixture's services, so they go in that
    // order: scene, engine, fixture. Language and theme live in singletons that outlast a row,
    // hence the return to English and light.
    void cleanup()
    {
        m_scene.reset();
        m_engine.reset();
        m_app.reset();
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("en"));
        kp::AppTheme::instance()->setMode(QStringLiteral("light"));
        // Checked after the teardown, so warnings raised while the scene closes fail the row as
        // well.
        QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.join('\n')));
        m_warnings.clear();
    }

    void tabReachesEveryControlOnce_data();
    void tabReachesEveryControlOnce();
    void keysPressAndGoBack_data();
    void keysPressAndGoBack();
    void escapeClosesTheDialogFirst();
    void accessibleNames_data();
    void accessibleNames();

private:
    // The order matters: token and user are stored first, because show() starts the session that
    // restores them, and the bootstrap reply is in place before refresh() asks for it. The unread
    // count reaches the screens through that reply.
    void showSignedIn(int unread = 0)
    {
        kp::test::await(m_app->storage->setToken(QStringLiteral("tok")));
        kp::test::await(m_app->storage->setUser(routes_test::user()));
        m_app->server().on("GET", "/api/v1/me/bootstrap",
                           kp::academy::Reply::ok({{"user", routes_test::user()}, {"unread_notifications", unread}}));
        show();
        // Possible only after show(): until the session has started, auth is null.
        kp::test::await(m_app->auth->refresh());
    }
    void show()
    {
        // A session already started by the test is kept; a second one would register the service
        // again.
        if (!m_app->auth)
            m_app->startSession();
        m_engine = std::make_unique<kp::Engine>();
        QQmlEngine *qml = m_engine->qmlEngine();
        // Connected before the root scene is built, so warnings from loading it are caught too.
        connect(qml, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                m_warnings << e.toString();
        });
        m_scene = std::make_unique<kp::test::AppRoot>(qml, QSize(1100, 800));
    }
    // Searches afresh on each turn of the loop, since a page may be created late. A width above
    // zero means it has been laid out, not merely created. Gives null when no item of that name
    // turns up within waitFor()'s default of 10 seconds.
    QQuickItem *waitForItem(const QString &name)
    {
        QQuickItem *item = nullptr;
        AppFixture::waitFor([&] {
            item = findItem(m_scene->root.get(), name);
            return item && item->isVisible() && item->width() > 0;
        });
        return item;
    }
    // The publish sheet over an instructor's private sessions; with the
    // field that opens a picker, that picker open.
    QQuickItem *openPublishSheet(const QString &field)
    {
        // The slot's instructor has id 5, the same as routes_test::user(), so it is one of the
        // signed-in person's own sessions.
        const routes_test::Json slot{{"id", 11},
                                     {"instructor", {{"id", 5}, {"name", "Sara"}}},
                                     {"start_time", "2030-03-07T09:30:00Z"},
                                     {"price", 0},
                                     {"is_reserved", false}};
        // Set before the route opens, because the page asks for its bookings as it loads.
        m_app->server().on("GET", "/api/v1/bookings",
                           kp::academy::Reply::ok({{"slots", routes_test::Json::array({slot})},
                                                   {"bookings", routes_test::Json::array()},
                                                   {"is_student", false},
                                                   {"is_instructor", true}}));
        m_app->router->clearAndOpen("/bookings");
        if (!waitForItem("publishSlotButton"))
            return nullptr;
        // Called by name, so the compiler does not check it: after a rename the only sign is the
        // sheet failing to appear below.
        QMetaObject::invokeMethod(m_app->router->currentController(), "openPublishSheet");
        // Sheets hang off the window's overlay, outside the root.
        const auto shown = [this](const char *name) {
            // The same wait as waitForItem(), but from the window's content item, where the
            // overlay is within reach.
            QQuickItem *item = nullptr;
            AppFixture::waitFor([&] {
                item = findItem(m_scene->window.contentItem(), QString::fromLatin1(name));
                return item && item->isVisible() && item->width() > 0;
            });
            return item;
        };
        QQuickItem *sheet = shown("publishSlotSheet");
        // An empty field asks for the sheet alone. Otherwise the field is the objectName of the
        // control that opens the picker.
        if (sheet && !field.isEmpty()) {
            QQuickItem *opener = shown(qPrintable(field));
            if (!opener)
                return nullptr;
            // Emits the button's signal directly, so the focus is not moved by a simulated mouse
            // click before the test starts to press Tab.
            QMetaObject::invokeMethod(opener, "clicked");
            // slotDate leads to the date picker; any other field, such as slotStart, to the time
            // picker.
            if (!shown(field == QLatin1String("slotDate") ? "slotDatePicker" : "slotTimePicker"))
                return nullptr;
        }
        // The sheet is returned even with a picker open, so the caller collects buttons from the
        // sheet item downwards.
        return sheet;
    }
    // The shell on `tab`, or settings above it.
    QQuickItem *open(const QString &where)
    {
        if (where == QLatin1String("publish"))
            return openPublishSheet(QString());
        // Covers slotDate and slotStart: the value in the data row doubles as the name of the
        // field to open.
        if (where.startsWith(QLatin1String("slot")))
            return openPublishSheet(where);
        // Settings are opened on top of the shell and not alone, which gives Escape a page to go
        // back to.
        m_app->router->clearAndOpen("/shell");
        QQuickItem *shell = waitForItem("shellPage");
        if (!shell)
            return nullptr;
        if (where == QLatin1String("settings")) {
            m_app->router->open("/settings");
            return waitForItem("settingsPage");
        }
        // The shell must be the top route here, because the cast is made on the current page's
        // controller. Tab 3 is the account tab; the other case goes to 0, so a test starts from a
        // known tab.
        auto *controller = qobject_cast<kp::ShellController *>(m_app->router->currentController());
        controller->go(where == QLatin1String("account") ? 3 : 0);
        // For the account tab the list is only waited for. The shell is what is returned, so the
        // sidebar's buttons are checked along with the tab's; null means the list never showed.
        return where == QLatin1String("account") ? waitForItem("profileList") ? shell : nullptr : shell;
    }
    // Null when nothing in the window has the focus, which describe() can print.
    QQuickItem *focused() const { return m_scene->window.activeFocusItem(); }

    // Declared in this order so that plain destruction, which runs backwards, matches cleanup():
    // scene, engine, fixture.
    std::unique_ptr<AppFixture> m_app;
    std::unique_ptr<kp::Engine> m_engine;
    std::unique_ptr<kp::test::AppRoot> m_scene;
    // Filled by the connection made in show() and judged in cleanup().
    QStringList m_warnings;
};

void TestKeyboardAccess::tabReachesEveryControlOnce_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("dark");
    QTest::newRow("shell, english light") << "shell"
                                          << "en" << false;
    QTest::newRow("shell, arabic dark") << "shell"
                                        << "ar" << true;
    QTest::newRow("account, english light") << "account"
                                            << "en" << false;
    QTest::newRow("account, arabic dark") << "account"
                                          << "ar" << true;
    QTest::newRow("settings, english light") << "settings"
                                             << "en" << false;
    QTest::newRow("settings, arabic dark") << "settings"
                                           << "ar" << true;
    // The publish sheet above the private sessions, and its pickers.
    QTest::newRow("publish sheet, english light") << "publish"
                                                  << "en" << false;
    QTest::newRow("publish sheet, arabic dark") << "publish"
                                                << "ar" << true;
    QTest::newRow("date picker, arabic light") << "slotDate"
                                               << "ar" << false;
    QTest::newRow("time picker, english dark") << "slotStart"
                                               << "en" << true;
}

void TestKeyboardAccess::tabReachesEveryControlOnce()
{
    QFETCH(QString, where);
    QFETCH(QString, language);
    QFETCH(bool, dark);
    // Language and theme are set before the scene exists, so the pages are built with them from
    // the start.
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(dark ? QStringLiteral("dark") : QStringLiteral("light"));
    showSignedIn(2);
    QQuickItem *screen = open(where);
    QVERIFY(screen);
    // Waits for a drawn frame, so visibility and layout have settled before the buttons are
    // collected.
    QVERIFY(kp::test::waitForFrame(&m_scene->window));

    QList<QQuickItem *> pressable;
    // Taken once, before the first Tab: these are the controls that the walk has to reach.
    collectPressable(screen, pressable);
    QVERIFY(!pressable.isEmpty());

    // Tab round the whole chain, once.
    QList<QQuickItem *> visited;
    QStringList noRing;
    // The walk ends when focus returns to the first stop. With stops A, B and C the fourth Tab
    // lands on A and closes the chain at three; going A, B, C, B fails at the second B, since A
    // would never come round. The limit of 300 bounds a chain that keeps giving new items.
    for (int i = 0; i < 300; ++i) {
        QTest::keyClick(&m_scene->window, Qt::Key_Tab);
        QQuickItem *now = focused();
        if (!visited.isEmpty() && now == visited.first())
            break;
        QVERIFY2(!visited.contains(now), qPrintable(describe(now) + QStringLiteral(" twice before the chain closed")));
        visited << now;
        // Only collected buttons need a ring; text fields and other stops may be in the chain
        // without one. The search starts at the window's content item, so rings inside overlays
        // are found.
        if (pressable.contains(now) && !ringShows(m_scene->window.contentItem(), now))
            noRing << describe(now);
    }
    QStringList missed;
    // One direction only: each button must have been visited, while further stops that are not
    // buttons are allowed.
    for (QQuickItem *item : pressable)
        if (!visited.contains(item))
            missed << describe(item);
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("never focused: ") + missed.join(", ")));
    QVERIFY2(noRing.isEmpty(), qPrintable(QStringLiteral("no focus ring: ") + noRing.join(", ")));

    // With KP_SHOTS_DIR set, a frame with the focus half way round is kept.
    if (const QByteArray dir = qgetenv("KP_SHOTS_DIR"); !dir.isEmpty()) {
        // The walk above ended on the first stop, so size / 2 + 1 presses move on from there: with
        // 10 stops, 6 presses reach the one at index 6.
        for (qsizetype i = 0; i <= visited.size() / 2; ++i)
            QTest::keyClick(&m_scene->window, Qt::Key_Tab);
        // The grab needs a frame drawn after the last Tab, or it could show the earlier focus.
        QVERIFY(kp::test::waitForFrame(&m_scene->window));
        // Where, language and theme make the name, so rows do not overwrite each other:
        // focus_settings_ar_dark.png, for example.
        m_scene->window.grabWindow().save(
            QString::fromLocal8Bit(dir)
            + QStringLiteral("/focus_%1_%2_%3.png")
                  .arg(where, language, dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
}

void TestKeyboardAccess::keysPressAndGoBack_data()
{
    QTest::addColumn<int>("key");
    // Qt reports the main Return key and the keypad's Enter as different keys, so a control that
    // handles one may miss the other.
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
}

void TestKeyboardAccess::keysPressAndGoBack()
{
    QFETCH(int, key);
    showSignedIn();
    QQuickItem *shell = open("shell");
    QVERIFY(shell);
    // Fetched while the shell is the top page; once settings are open, the current controller is
    // another one.
    auto *controller = qobject_cast<kp::ShellController *>(m_app->router->currentController());
    QQuickItem *tile = findItem(shell, "shellTile2");
    // Bounded, so a tile that Tab cannot reach fails at the comparison below instead of looping
    // for ever.
    for (int i = 0; i < 100 && focused() != tile; ++i)
        QTest::keyClick(&m_scene->window, Qt::Key_Tab);
    QCOMPARE(focused(), tile);
    QTest::keyClick(&m_scene->window, Qt::Key(key));
    // open() left the shell on tab 0, so an index of 2 can only come from the key press.
    QCOMPARE(controller->index(), 2);

    // The arrows walk the sidebar's tiles.
    QTest::keyClick(&m_scene->window, Qt::Key_Down);
    QCOMPARE(focused(), findItem(shell, "shellTile3"));
    // Two presses from tile 3: the first goes to tile 2, the second to tile 1.
    QTest::keyClick(&m_scene->window, Qt::Key_Up);
    QTest::keyClick(&m_scene->window, Qt::Key_Up);
    QCOMPARE(focused(), findItem(shell, "shellTile1"));

    // The settings screen's last entry by the keyboard, then Escape goes back.
    m_app->router->open("/settings");
    QQuickItem *settings = waitForItem("settingsPage");
    QVERIFY(settings);
    QQuickItem *terms = findItem(settings, "aboutTerms");
    for (int i = 0; i < 100 && focused() != terms; ++i)
        QTest::keyClick(&m_scene->window, Qt::Key_Tab);
    QCOMPARE(focused(), terms);
    QTest::keyClick(&m_scene->window, Qt::Key_Escape);
    // Focus was deep in the page, on one of its entries, and Escape still has to reach the handler
    // that goes back.
    QCOMPARE(m_app->router->currentPath(), QStringLiteral("/shell"));
    // At the bottom of the stack Escape does nothing.
    QTest::keyClick(&m_scene->window, Qt::Key_Escape);
    QCOMPARE(m_app->router->currentPath(), QStringLiteral("/shell"));
    // The path alone would not show a second shell on the stack; a depth of 1 does.
    QCOMPARE(m_app->router->depth(), 1);
}

void TestKeyboardAccess::escapeClosesTheDialogFirst()
{
    showSignedIn();
    QQuickItem *settings = open("settings");
    QVERIFY(settings);
    QQuickItem *entry = findItem(settings, "deleteAccountEntry");
    // The dialog is opened by keyboard and not by a call, because the entry must hold the focus
    // beforehand for the return of focus to be tested.
    for (int i = 0; i < 100 && focused() != entry; ++i)
        QTest::keyClick(&m_scene->window, Qt::Key_Tab);
    QCOMPARE(focused(), entry);
    QTest::keyClick(&m_scene->window, Qt::Key_Return);
    QObject *dialog = nullptr;
    QVERIFY(AppFixture::waitFor([&] {
        // A Qt Quick popup is not an item, so findItem() cannot find it; it is looked up as a
        // QObject child.
        dialog = settings->findChild<QObject *>(QStringLiteral("deleteAccountDialog"));
        // "opened" turns true only when the opening is complete, while "visible" is already true
        // during the transition. Waiting for it keeps Escape from arriving half way.
        return dialog && dialog->property("opened").toBool();
    }));
    QTest::keyClick(&m_scene->window, Qt::Key_Escape);
    // "visible" goes false only after any closing transition, so the dialog is really gone when
    // the path is checked.
    QVERIFY(AppFixture::waitFor([&] { return !dialog->property("visible").toBool(); }));
    // Still on settings: the first Escape was used up by the dialog and did not also go back.
    QCOMPARE(m_app->router->currentPath(), QStringLiteral("/settings"));
    // The focus goes back to the entry that opened it, not to the bare window.
    QVERIFY(AppFixture::waitFor([&] { return focused() == entry; }));
    // With the dialog gone the same key now reaches the page and leaves it.
    QTest::keyClick(&m_scene->window, Qt::Key_Escape);
    QCOMPARE(m_app->router->currentPath(), QStringLiteral("/shell"));
}

void TestKeyboardAccess::accessibleNames_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("language");
    // The names are matched whole and exactly, in the row's language.
    QTest::addColumn<QStringList>("names"); // each appears once
    QTest::newRow("sign-in") << "/login"
                             << "loginPassword"
                             << "en" << QStringList{"Kavim Plus", "Password"};
    QTest::newRow("sign-in, arabic") << "/login"
                                     << "loginPassword"
                                     << "ar" << QStringList{"Kavim Plus", QStringLiteral("كلمة المرور")};
    QTest::newRow("registration") << "/register"
                                  << "registerPassword"
                                  << "en" << QStringList{"Kavim Plus", "Password", "Confirm password"};
    // The 2 in both names is the unread count that the test passes to showSignedIn().
    QTest::newRow("shell") << "/shell"
                           << "shellPage"
                           << "en" << QStringList{"Notifications, 2 unread", "My account, 2 unread"};
    QTest::newRow("change password") << "/profile/password"
                                     << "changePasswordPage"
                                     << "en" << QStringList{"Current password", "New password", "Confirm new password"};
}

void TestKeyboardAccess::accessibleNames()
{
    QFETCH(QString, route);
    QFETCH(QString, marker);
    QFETCH(QString, language);
    QFETCH(QStringList, names);
    kp::TranslationTable::instance()->setLanguage(language);
    // As on a desktop, the screen reader connects once the screens are built.
    QAccessible::setActive(false);
    // Sign-in and registration are shown without a stored token; the other routes need a signed-in
    // user and an unread count.
    if (route == QLatin1String("/login") || route == QLatin1String("/register"))
        show();
    else
        showSignedIn(2);
    m_app->router->clearAndOpen(route);
    // The marker is an item of the target page, so the tree is not read while the previous page is
    // still showing.
    QVERIFY2(waitForItem(marker), qPrintable(marker));
    QVERIFY(kp::test::waitForFrame(&m_scene->window));
    // Turned on only after the page has been drawn, so names must also be right for controls
    // created while no screen reader was connected.
    QAccessible::setActive(true);

    QList<Node> nodes;
    collectAccessible(QAccessible::queryAccessibleInterface(&m_scene->window), nodes);
    // Guards the check below, which an empty or barely filled tree would pass without testing
    // anything.
    QVERIFY(nodes.size() > 5);
    QStringList unnamed;
    // A name of blanks alone counts as none, since a screen reader would have nothing to say.
    for (const Node &n : nodes)
        if ((n.role == QAccessible::Button || n.role == QAccessible::EditableText) && n.name.trimmed().isEmpty())
            unnamed << QString::number(int(n.role));
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("unnamed roles: ") + unnamed.join(", ")));
    for (const QString &name : names) {
        // Whole names are compared, so on the registration page "Confirm password" does not add to
        // the count for "Password". None fails just as two do.
        const auto count = std::count_if(nodes.begin(), nodes.end(), [&](const Node &n) { return n.name == name; });
        QVERIFY2(count == 1, qPrintable(QStringLiteral("%1 named %2 times").arg(name).arg(count)));
    }
}

// A GUI application is needed here, because the test opens a real window and sends it keys.
QTEST_MAIN(TestKeyboardAccess)
#include "tst_keyboard_access.moc"
