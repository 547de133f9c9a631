// RouterView and OverlayHost in a real window.
#include "fixture.h"
#include "support/quick_items.h"

#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QtTest>

#include <optional>

using fixture::journal;
using fixture::TestController;

namespace {

// The shipped file when the app's resources are linked in, else the source.
QUrl hostUrl(const QString &file)
{
    // QFile knows resources as ":/..." and QUrl as "qrc:/...", so putting "qrc" in front of the
    // checked path is enough: "RouterView.qml" becomes
    // qrc:/KavimPlus/app/navigation/RouterView.qml.
    const QString resource = QStringLiteral(":/KavimPlus/app/navigation/") + file;
    if (QFile::exists(resource))
        return QUrl(QStringLiteral("qrc") + resource);
    // KP_SOURCE_DIR is pasted to the next literal by the compiler, so the build must define it as
    // a quoted string without a trailing slash.
    return QUrl::fromLocalFile(QStringLiteral(KP_SOURCE_DIR "/src/app/navigation/") + file);
}

// Test screens are read from disk, with no resource lookup before it as in hostUrl().
QUrl testScreen(const QString &file)
{
    return QUrl::fromLocalFile(QStringLiteral(KP_FRAMEWORK_TEST_QML "/") + file);
}

using kp::test::findItem;

// Looks for a named object in two trees: first the items drawn in the window, then the objects
// owned by the root. Gives null when neither has the name, so callers can poll it until the object
// exists.
template <typename T = QQuickItem> T *find(QQuickView &view, const QString &name)
{
    // The visual search yields a QQuickItem, so it is compiled for that type alone; find<QObject>
    // goes straight to the search below.
    if constexpr (std::is_same_v<T, QQuickItem>) {
        if (QQuickItem *found = findItem(view.contentItem(), name))
            return found;
    }
    // findChild() follows QObject ownership, not visual parents, so it also reaches objects that
    // are not items, such as a popup.
    return view.rootObject()->findChild<T *>(name);
}

// Presses the middle of an item, given in window coordinates: an item of 100 by 40 whose corner is
// at (20, 300) is clicked at (70, 320). The item must be in the view's own window.
void click(QQuickView &view, QQuickItem *item)
{
    // On a null item QVERIFY records the failure and leaves this helper; the calling test goes on
    // with its next line.
    QVERIFY(item);
    QTest::mouseClick(&view, Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// Runs up to the co_await and returns to the test while the dialog is still open; *out is filled
// when the dialog ends. Until then both pointers must stay valid, since the suspended coroutine
// writes through them.
QCoro::Task<> dialogInto(kp::Overlays *o, std::optional<int> *out)
{
    // The order matters: the answer is an index into this list, so 0 is Cancel and 1 is Delete.
    QStringList buttons;
    buttons << QStringLiteral("Cancel") << QStringLiteral("Delete");
    *out = co_await o->dialog(QStringLiteral("Delete note?"), QStringLiteral("It cannot be undone."), buttons);
}

// Same pattern as dialogInto(), for a sheet whose content is the caller's QML file. The "choice"
// handed in here is what the test expects to get back, which shows that the properties reach the
// component.
QCoro::Task<> sheetInto(kp::Overlays *o, std::optional<QVariant> *out)
{
    QVariantMap properties;
    properties.insert(QStringLiteral("choice"), QStringLiteral("B2"));
    *out = co_await o->bottomSheet(testScreen(QStringLiteral("Sheet.qml")), properties);
}

// The outer optional tells whether the sheet has ended, the inner one is the answer of editText()
// itself. A plain optional could not tell "still open" from an answer without text.
QCoro::Task<> editInto(kp::Overlays *o, std::optional<std::optional<QString>> *out)
{
    *out = co_await o->editText(QStringLiteral("Note"), QStringLiteral("Edit note"));
}

} // namespace

// Each test opens its window through one of the two show helpers, and cleanup() takes it down
// again. Both helpers use QVERIFY, which ends the helper and not the test, so a test that must
// stop asks currentTestFailed().
class TestQmlHosts : public QObject {
    Q_OBJECT

    std::unique_ptr<kp::Router> router;
    // Declared after the router so that it is destroyed first: the root object is given a raw
    // pointer to the router.
    std::unique_ptr<QQuickView> view;

    // The overlay host over `overlays`, shown, with the shared components it
    // draws with on the import path.
    void showOverlayHost(kp::Overlays *overlays)
    {
        view = std::make_unique<QQuickView>();
        // The root item follows the window, so tests can rely on a scene of 400 by 600.
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(400, 600);
        // Imports are resolved while the source loads, so the path has to be there before
        // setSource().
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        // Initial properties are applied while the root object is being created, so they too must
        // be set before setSource(). The pointer carries no ownership; the test keeps `overlays`.
        view->setInitialProperties({{QStringLiteral("overlays"), QVariant::fromValue(overlays)}});
        view->setSource(hostUrl(QStringLiteral("OverlayHost.qml")));
        QVERIFY2(view->status() == QQuickView::Ready, qPrintable(QDebug::toString(view->errors())));
        view->show();
        // The waits that follow need running transitions, and a window that is not yet exposed
        // need not draw frames.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

    // Opens a router and its view with four kinds of route: /a and /a2 share one QML file but have
    // different bindings, /b has no binding, and /plain has a binding whose screen ignores it.
    // `animated` is passed on to the view; without it a test can read the current screen right
    // after a navigation call.
    void showRouterView(bool animated)
    {
        router = std::make_unique<kp::Router>();
        router->addRoute(QStringLiteral("/a"), testScreen(QStringLiteral("ScreenA.qml")),
                         fixture::binding(QStringLiteral("A")));
        router->addRoute(QStringLiteral("/a2"), testScreen(QStringLiteral("ScreenA.qml")),
                         fixture::binding(QStringLiteral("A2")));
        router->addRoute(QStringLiteral("/b"), testScreen(QStringLiteral("ScreenB.qml")));
        router->addRoute(QStringLiteral("/plain"), testScreen(QStringLiteral("Plain.qml")),
                         fixture::binding(QStringLiteral("P")));
        view = std::make_unique<QQuickView>();
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(400, 600);
        // The view is handed the router with its routes already added, though the stack is still
        // empty at this point.
        view->setInitialProperties(
            {{QStringLiteral("router"), QVariant::fromValue(router.get())}, {QStringLiteral("animated"), animated}});
        view->setSource(hostUrl(QStringLiteral("RouterView.qml")));
        QVERIFY2(view->status() == QQuickView::Ready, qPrintable(QDebug::toString(view->errors())));
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        // With a view attached, a controller's ready step waits for its screen to show, which
        // showsScreenWithItsController() relies on.
        QVERIFY(router->isViewAttached());
    }

    // Asks the QML root which screen it holds as current, so a test compares the view's own answer
    // with the router's. The item belongs to the view and the result is null when there is none.
    QQuickItem *currentScreen() const { return view->rootObject()->property("currentScreen").value<QQuickItem *>(); }

    // The ids of the entries the view holds, in the form of router->stackIds(), so the two lists
    // can be compared directly.
    QList<int> shownIds() const
    {
        QVariant ids;
        // The return argument has to match the type the function is declared with; an untyped QML
        // function returns a QVariant. If the call does not go through, `ids` stays invalid and
        // the result is an empty list.
        QMetaObject::invokeMethod(view->rootObject(), "entryIds", Q_RETURN_ARG(QVariant, ids));
        QList<int> out;
        for (const QVariant &v : ids.toList())
            out << v.toInt();
        return out;
    }

private slots:
    void init()
    {
        // The journal is shared by the whole process, so entries of an earlier test or data row
        // would spoil the counts.
        journal().clear();
        // The translation table is a singleton too: a test that stops half way may have left it on
        // "ar", and later tests compare English text.
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("en"));
        // A QML warning (a TypeError, a binding loop, an unset property) fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }
    void cleanup()
    {
        // The order is deliberate: the screens go while the controllers they bind to still exist,
        // then the router closes what is left on its stack, and last the pending deletes run, so
        // nothing spills into the next test.
        view.reset();
        router.reset();
        fixture::flushDeletes();
    }

    // Walks the stack up to /a /b /a2 and back down to /a. The view is not animated, so the
    // current screen is read without waiting after each call.
    void showsScreenWithItsController()
    {
        showRouterView(false);
        router->open(QStringLiteral("/a"));
        QQuickItem *a = currentScreen();
        QVERIFY(a);
        QCOMPARE(a->objectName(), QStringLiteral("screenA"));
        QCOMPARE(a->property("controller").value<QObject *>(), router->currentController());
        QCOMPARE(a->property("routeName").toString(), QStringLiteral("/a"));
        QCOMPARE(a->findChild<QQuickItem *>(QStringLiteral("label"))->property("text").toString(), QStringLiteral("A"));
        // The screen fills the view, whose window is 400 wide.
        QCOMPARE(a->width(), 400.0);
        auto *controller = qobject_cast<TestController *>(router->currentController());
        QTRY_COMPARE(controller->readies, 1); // once its screen showed

        // A route without a binding gets its argument and no controller.
        router->open(QStringLiteral("/b"), QStringLiteral("hello"));
        QQuickItem *b = currentScreen();
        QCOMPARE(b->objectName(), QStringLiteral("screenB"));
        QCOMPARE(b->findChild<QQuickItem *>(QStringLiteral("argument"))->property("text").toString(),
                 QStringLiteral("hello"));

        // A second route of A's kind shows its own controller.
        router->open(QStringLiteral("/a2"));
        QQuickItem *a2 = currentScreen();
        // Both routes use ScreenA.qml, yet each entry must have an item of its own.
        QVERIFY(a2 != a);
        QCOMPARE(a2->findChild<QQuickItem *>(QStringLiteral("label"))->property("text").toString(),
                 QStringLiteral("A2"));

        router->back();
        router->back();
        QCOMPARE(currentScreen(), a); // the lower screen is kept, not rebuilt
        // Still 1: coming back to a screen that was covered is not a second ready step.
        QCOMPARE(controller->readies, 1);

        // A screen that declares nothing still opens, without warnings.
        router->open(QStringLiteral("/plain"));
        QCOMPARE(currentScreen()->objectName(), QStringLiteral("plain"));
    }

    void followsEveryWayOfOpening_data()
    {
        QTest::addColumn<bool>("animated");
        QTest::newRow("immediate") << false;
        QTest::newRow("animated") << true;
    }
    // After each step the view must settle on exactly the router's stack. Traced: /a; /a /b /a2;
    // /a /b /b; /a /plain; /a; then /a /b is cleared to /a2. The arguments 1, 2 and 3 just tell
    // the /b entries apart.
    void followsEveryWayOfOpening()
    {
        QFETCH(bool, animated);
        showRouterView(animated);
        // The macros inside return from the lambda, so a failed check does not end the test by
        // itself.
        const auto check = [this](const char *step) {
            // An animated view may lag behind the router, so the ids are polled for up to two
            // seconds; once they agree the current screen can be trusted to be the top one.
            QTRY_COMPARE_WITH_TIMEOUT(shownIds(), router->stackIds(), 2000);
            QVERIFY2(currentScreen(), step);
            // The screens of /a and /a2 declare a controller: theirs.
            if (router->currentPath().startsWith(QLatin1String("/a")))
                QCOMPARE(currentScreen()->property("controller").value<QObject *>(), router->currentController());
        };
        router->open(QStringLiteral("/a"));
        check("open");
        if (QTest::currentTestFailed())
            return;
        // Two opens without a wait between them: the view gets the second change while it may
        // still be animating the first.
        router->open(QStringLiteral("/b"), 1);
        router->open(QStringLiteral("/a2"));
        check("open twice");
        // The new /b lands directly on the older /b, so two entries of one route must be told
        // apart by id.
        router->replace(QStringLiteral("/b"), 2);
        check("replace");
        router->openUntil(QStringLiteral("/plain"), QStringLiteral("/a"));
        check("open until");
        router->back();
        check("back");
        // Here /b is opened and cleared away before the view has settled on it.
        router->open(QStringLiteral("/b"), 3);
        router->clearAndOpen(QStringLiteral("/a2"));
        check("clear and open");
        fixture::flushDeletes();
        // Four controllers were made, for /a, /a2, /plain and the last /a2, as /b has no binding.
        // The journal keeps guarded pointers that turn null on deletion, and the lambda counts
        // afresh on each poll.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                int alive = 0;
                for (const auto &c : journal().made)
                    alive += c.isNull() ? 0 : 1;
                return alive == 1; // only the controller of the one route left
            }(),
            2000);
    }

    // A closed route's controller stays until its screen has animated out,
    // so the screen's bindings never meet a deleted object; then it goes.
    void controllerOutlivesExitAnimation()
    {
        showRouterView(true);
        router->open(QStringLiteral("/a"));
        router->open(QStringLiteral("/a2"));
        // Lets the enter animations end first, so that the exit of /a2 is the one animation under
        // way after back().
        QTRY_COMPARE(shownIds(), router->stackIds());
        // QPointer turns null when its object is deleted, which is how the test observes both
        // lifetimes.
        QPointer<kp::Controller> top = router->currentController();
        QPointer<QQuickItem> screen = currentScreen();
        router->back();
        // Closing is immediate; it is the deletion that waits for the screen.
        QVERIFY(top && top->isClosed());
        // Runs the deletes that are already pending. Both objects must survive it, which shows
        // that the controller's delete has not been scheduled while its screen is still leaving.
        fixture::flushDeletes();
        QVERIFY(top);
        QVERIFY(screen);
        QCOMPARE(screen->property("controller").value<QObject *>(), top.data());
        // Screen first, controller second: the reverse order would leave bindings with a deleted
        // controller.
        QTRY_VERIFY_WITH_TIMEOUT(screen.isNull(), 2000);
        QTRY_VERIFY(top.isNull());
    }

    // The two text items are looked up once and read after each change, so a new text must come
    // from their bindings and not from a rebuilt screen.
    void translatedTextsFollowTheLanguage()
    {
        showRouterView(false);
        auto *table = kp::TranslationTable::instance();
        // Keys are the English texts themselves. The placeholder is part of the key and is filled
        // in after the lookup: with 3, "@count lessons" reads "3 lessons".
        table->setTable(QStringLiteral("ar"), {{QStringLiteral("Retry"), QStringLiteral("إعادة المحاولة")},
                                               {QStringLiteral("@count lessons"), QStringLiteral("@count دروس")}});
        router->open(QStringLiteral("/a"));
        auto *title = currentScreen()->findChild<QQuickItem *>(QStringLiteral("title"));
        auto *count = currentScreen()->findChild<QQuickItem *>(QStringLiteral("count"));
        QCOMPARE(title->property("text").toString(), QStringLiteral("Retry"));
        QCOMPARE(count->property("text").toString(), QStringLiteral("3 lessons"));
        table->setLanguage(QStringLiteral("ar"));
        QCOMPARE(title->property("text").toString(), QStringLiteral("إعادة المحاولة"));
        QCOMPARE(count->property("text").toString(), QStringLiteral("3 دروس"));
        // Replacing the table of the language in use must refresh the texts as well, although the
        // language itself does not change.
        table->setTable(QStringLiteral("ar"), {{QStringLiteral("Retry"), QStringLiteral("أعد")}});
        QCOMPARE(title->property("text").toString(), QStringLiteral("أعد"));
        table->setLanguage(QStringLiteral("en"));
        QCOMPARE(title->property("text").toString(), QStringLiteral("Retry"));
    }

    // Screens reach the registered router and overlays as singletons; a JS
    // object argument arrives as a plain map, parameters as text.
    void qmlUsesTheRegisteredInstances()
    {
        // Registered before the engine exists, so that AppRouter and AppOverlays in the QML below
        // resolve to these two objects.
        auto *registered = kp::ServiceRegistry::put(new kp::Router);
        auto *overlays = kp::ServiceRegistry::put(new kp::Overlays(registered));
        registered->addRoute(QStringLiteral("/b"), testScreen(QStringLiteral("ScreenB.qml")));
        registered->addRoute(QStringLiteral("/c"), testScreen(QStringLiteral("ScreenB.qml")));
        {
            // The engine and its object live in this inner scope, so the checks after it run
            // without them: what the router stored must not depend on the engine.
            QQmlEngine engine;
            QQmlComponent component(&engine);
            component.setData("import QtQuick\n"
                              "import KavimPlus.Framework\n"
                              "QtObject {\n"
                              "  Component.onCompleted: {\n"
                              "    AppRouter.open('/b', { slug: 'x', n: 2, list: [1, 'a'] }, { lesson: 12 });\n"
                              "    AppRouter.open('/c', 5);\n"
                              "    AppRouter.replace('/c', 5);\n"
                              "    AppOverlays.showToast(Tr.tr('Saved'), true);\n"
                              "  }\n"
                              "}\n",
                              QUrl());
            // create() runs Component.onCompleted before it returns, so the four calls are done by
            // then.
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
        }
        QCOMPARE(registered->depth(), 2); // the identical replace was ignored
        // Takes /c off, which makes /b current and its arguments readable.
        registered->back();
        // The exact type is checked because a wrapped JS value could also convert to a map.
        QCOMPARE(registered->currentArguments().metaType(), QMetaType::fromType<QVariantMap>());
        const QVariantMap arguments = registered->currentArguments().toMap();
        QCOMPARE(arguments.value(QStringLiteral("slug")).toString(), QStringLiteral("x"));
        QCOMPARE(arguments.value(QStringLiteral("n")).toInt(), 2);
        QCOMPARE(arguments.value(QStringLiteral("list")).toList().size(), 2);
        // The number 12 became text in the name, while `n` inside the argument above is still read
        // as a number.
        QCOMPARE(registered->currentName(), QStringLiteral("/b?lesson=12"));
        QCOMPARE(overlays->toastText(), QStringLiteral("Saved"));
        QVERIFY(overlays->isToastError());
        // The registry outlives this test, so it is emptied for the tests that follow.
        kp::ServiceRegistry::resetForTests();
    }

    // A dialog's focused button takes Enter and Return as it takes Space.
    void dialogButtonTakesEnter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("button");
        // Both buttons occur in the rows, so a dialog that answered with one fixed button
        // regardless of focus would fail.
        QTest::newRow("Return on Delete") << int(Qt::Key_Return) << 1;
        QTest::newRow("Enter on Cancel") << int(Qt::Key_Enter) << 0;
        QTest::newRow("Space on Delete") << int(Qt::Key_Space) << 1;
    }
    void dialogButtonTakesEnter()
    {
        QFETCH(int, key);
        QFETCH(int, button);
        kp::Overlays overlays;
        showOverlayHost(&overlays);
        if (QTest::currentTestFailed())
            return;

        // Empty means "not answered yet", which is different from 0, the index of Cancel.
        std::optional<int> choice;
        dialogInto(&overlays, &choice);
        QObject *dialog = nullptr;
        // The lookup is part of the polled condition because the dialog object may not exist on
        // the first tries. `opened` turns true after the enter transition, so the key is not sent
        // into a dialog that is still appearing.
        QTRY_VERIFY((dialog = find<QObject>(*view, QStringLiteral("overlayDialog")))
                    && dialog->property("opened").toBool());
        QQuickItem *target = find(*view, QStringLiteral("overlayDialogButton") + QString::number(button));
        QVERIFY(target && target->isVisible());
        // Focus arrives as if by the Tab key, the way a keyboard user would reach the button.
        target->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(target->hasActiveFocus());
        // The key goes to the window, which passes it to the item with active focus.
        QTest::keyClick(view.get(), Qt::Key(key));
        QTRY_COMPARE(choice, std::optional<int>(button));
        // The window goes before `overlays`, a local that its bindings read.
        view.reset();
    }

    // A toast stands above a bar that declares itself at the window's
    // bottom while the bar shows; hidden with its screen, or gone, it no
    // longer counts.
    void toastStandsAboveABottomBar()
    {
        kp::Overlays overlays;
        showOverlayHost(&overlays);
        if (QTest::currentTestFailed())
            return;

        // Built with the view's engine, so that the bar and the overlay host live in the same QML
        // world.
        QQmlComponent component(view->engine());
        component.setData(R"(import QtQuick
import KavimPlus.Framework
Item {
    width: 400
    height: 600
    Rectangle {
        objectName: "bar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 72
        ToastArea.bottomInset: height
    }
})",
                          QUrl(QStringLiteral("screen.qml")));
        // Created without a visual parent, so the bar exists but is not in the window; the first
        // measurement of the toast must not count it.
        std::unique_ptr<QQuickItem> screen(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(screen, qPrintable(component.errorString()));
        QQuickItem *bar = findItem(screen.get(), QStringLiteral("bar"));
        QVERIFY(bar);
        auto *toast = find(*view, QStringLiteral("overlayToast"));
        QVERIFY(toast);
        // The toast's lower edge in window coordinates, measured anew on each call because the
        // toast may be moving.
        const auto bottom = [&] { return toast->mapToScene(QPointF(0, toast->height())).y(); };

        overlays.showToast(QStringLiteral("Saved"));
        QTRY_VERIFY(toast->isVisible());
        const qreal alone = bottom();
        // The bar is 72 high in a window of 600, so it starts at 528. A lone toast reaches below
        // that, which proves that it has to move once the bar shows.
        QVERIFY2(alone > 600 - 72, qPrintable(QString::number(alone)));

        // The screen shows: the toast moves above its bar.
        screen->setParentItem(view->contentItem());
        QTRY_VERIFY2(bottom() <= 600 - 72, qPrintable(QString::number(bottom())));
        QCOMPARE(overlays.toastBottomInset(), 72.0);
        // Its screen hidden (under the top of the stack): back at the bottom.
        screen->setVisible(false);
        // Compared with the first measurement, so the toast must return to exactly where it stood.
        QTRY_COMPARE(bottom(), alone);
        screen->setVisible(true);
        QTRY_VERIFY(bottom() <= 600 - 72);
        // Deletes the screen while its bar is showing, so the inset must go without the bar ever
        // being hidden first.
        screen.reset();
        QTRY_COMPARE(bottom(), alone);
        QCOMPARE(overlays.toastBottomInset(), 0.0);
    }

    // Uses one window for a toast, a notice, a dialog, two sheets and a dismissed dialog, one
    // after the other. A modal must have ended before the next one starts, hence the wait for an
    // answer after each click.
    void overlayHostDraws()
    {
        kp::Overlays overlays;
        showOverlayHost(&overlays);
        if (QTest::currentTestFailed())
            return;

        // Toast
        auto *toast = find(*view, QStringLiteral("overlayToast"));
        QVERIFY(toast);
        QVERIFY(!toast->isVisible());
        overlays.showToast(QStringLiteral("Saved"));
        QTRY_VERIFY(toast->isVisible());
        QCOMPARE(find(*view, QStringLiteral("overlayToastText"))->property("text").toString(), QStringLiteral("Saved"));
        // A plain toast has no heading, so its title item must take no part; the notice below
        // turns it on in the same toast.
        QVERIFY(!find(*view, QStringLiteral("overlayToastTitle"))->isVisible());
        // A notice draws its heading above its text, and reads both.
        overlays.showNotice(QStringLiteral("Session expired"), QStringLiteral("Sign in again."));
        QTRY_VERIFY(find(*view, QStringLiteral("overlayToastTitle"))->isVisible());
        QCOMPARE(find(*view, QStringLiteral("overlayToastTitle"))->property("text").toString(),
                 QStringLiteral("Session expired"));
        QCOMPARE(find(*view, QStringLiteral("overlayToastText"))->property("text").toString(),
                 QStringLiteral("Sign in again."));
        overlays.hideToast();
        QTRY_VERIFY(!toast->isVisible());

        // Dialog: pressing a button gives its index.
        std::optional<int> choice;
        dialogInto(&overlays, &choice);
        QQuickItem *deleteButton = nullptr;
        QTRY_VERIFY((deleteButton = find(*view, QStringLiteral("overlayDialogButton1"))) && deleteButton->isVisible());
        QCOMPARE(deleteButton->property("text").toString(), QStringLiteral("Delete"));
        // The kit's button, not the style's: the label as written, rounded corners.
        QCOMPARE(deleteButton->property("font").value<QFont>().capitalization(), QFont::MixedCase);
        auto *buttonFill = deleteButton->property("background").value<QQuickItem *>();
        QVERIFY(buttonFill);
        QCOMPARE(buttonFill->property("radius").toReal(), 12.0);
        // Pressed once its enter transition is over.
        QObject *dialog = view->rootObject()->findChild<QObject *>(QStringLiteral("overlayDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        click(*view, deleteButton);
        // 1 is the place of "Delete" in the list that dialogInto() passes.
        QTRY_COMPARE(choice, std::optional<int>(1));

        // Bottom sheet with a caller's component, ended by its done().
        std::optional<QVariant> picked;
        sheetInto(&overlays, &picked);
        QQuickItem *pick = nullptr;
        QTRY_VERIFY((pick = find(*view, QStringLiteral("sheetPick"))) && pick->isVisible());
        QObject *sheet = view->rootObject()->findChild<QObject *>(QStringLiteral("overlaySheet"));
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        click(*view, pick);
        QTRY_VERIFY(picked.has_value());
        // "B2" travelled from sheetInto() into Sheet.qml as a property and came back as the
        // result.
        QCOMPARE(picked->toString(), QStringLiteral("B2"));

        // Text sheet: edit, save, get the trimmed text.
        std::optional<std::optional<QString>> edited;
        editInto(&overlays, &edited);
        QQuickItem *area = nullptr;
        QTRY_VERIFY((area = find(*view, QStringLiteral("overlayTextArea"))) && area->isVisible());
        QCOMPARE(area->property("text").toString(), QStringLiteral("Note"));
        // Set from outside in place of typing, with two spaces before and one after, so the result
        // shows the trimming.
        area->setProperty("text", QStringLiteral("  Better note "));
        // The sheet found earlier serves again for the text editor, so its `opened` is awaited a
        // second time before the click.
        QTRY_VERIFY(sheet->property("opened").toBool());
        click(*view, find(*view, QStringLiteral("overlaySaveButton")));
        QTRY_VERIFY(edited.has_value());
        // value_or() turns an answer without text into an empty string, which fails the comparison
        // instead of reading an empty optional.
        QCOMPARE(edited->value_or(QString()), QStringLiteral("Better note"));

        // Dismissed from outside (the route went away): the dialog closes.
        std::optional<int> dismissed;
        dialogInto(&overlays, &dismissed);
        QTRY_VERIFY(find<QObject>(*view, QStringLiteral("overlayDialog"))->property("visible").toBool());
        // The id of the modal on show is read from the overlays' own description of it, since
        // dialogInto() does not hand it out.
        overlays.dismiss(overlays.modal().value(QStringLiteral("id")).toInt());
        // Checked without a wait: dismiss() resumes the waiting coroutine before it returns. -1
        // cannot be mistaken for a button, as those count from 0.
        QCOMPARE(dismissed, std::optional<int>(-1));
        QTRY_VERIFY(!find<QObject>(*view, QStringLiteral("overlayDialog"))->property("visible").toBool());
        view.reset();
    }
};

// Starts a GUI application, which QQuickView needs. The moc output is included below because the
// Q_OBJECT class is defined in this source and has no header.
QTEST_MAIN(TestQmlHosts)
#include "tst_qml_hosts.moc"
