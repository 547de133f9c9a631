// The chrome every screen shares: the app bar (the way back, the title and
// the actions, in either direction) and the state view under it (loading,
// the error with its retry, empty, the content).
#include "core/widgets/qml_fixture.h"

#include "framework/router.h"
#include "framework/service_registry.h"

#include <QAccessible>
#include <QSignalSpy>

using kp::test::findItem;
using kp::test::shown;

namespace {

// Asks for the name through Qt's accessibility interface, so the test compares what assistive
// technology is told, not a QML property. An item without such an interface gives an empty string,
// which makes the comparison in the test fail instead of dereferencing null.
QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(item);
    return a ? a->text(QAccessible::Name) : QString();
}

// A visible, running busy indicator under `item`.
bool spinning(QQuickItem *item)
{
    // The class is matched by its name as a string, because the C++ type of the QML control is
    // private to Qt. isVisible() is false as soon as a parent is hidden, so an indicator that is
    // running inside a hidden view does not count.
    for (QQuickItem *child : item->findChildren<QQuickItem *>())
        if (child->inherits("QQuickBusyIndicator") && child->isVisible() && child->property("running").toBool())
            return true;
    return false;
}

// Gives a click position in scene coordinates, which QTest::mouseClick takes as window
// coordinates. An item at 10,20 that measures 40 by 40 gives 30,40. The size and place must be
// final, so the tests wait for a frame before they call this.
QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
}

} // namespace

// Each test starts from a fresh router holding /a and /b and from an empty scene, both made in
// init(). Tests load QML into m_scene, press items found by object name, and then read either the
// router's depth or a signal spy. Names given to parts in QML are therefore part of what these
// tests depend on.
class TestScreenChrome : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        kp::test::setUpWidgetsTest();
        // Set once for the whole run. The right to left row needs this entry for the name of its
        // back button.
        kp::TranslationTable::instance()->setTable(QStringLiteral("ar"),
                                                   {{QStringLiteral("Back"), QStringLiteral("رجوع")}});
    }
    void init()
    {
        kp::test::resetWidgetsTest();
        // A stack of two screens, so there is somewhere to go back to.
        m_router = kp::ServiceRegistry::put(new kp::Router);
        // The tests look at the depth of the stack and do not put these pages into the scene, so
        // the routes only have to be distinct.
        m_router->addRoute(QStringLiteral("/a"), QUrl(QStringLiteral("qrc:/none/A.qml")));
        m_router->addRoute(QStringLiteral("/b"), QUrl(QStringLiteral("qrc:/none/B.qml")));
        m_router->open(QStringLiteral("/a"));
        m_router->open(QStringLiteral("/b"));
        // Later checks count from two: a back that pops gives 1, one that does not leaves 2. If
        // this fails, the test function itself is not run.
        QCOMPARE(m_router->depth(), 2);
        m_scene = std::make_unique<kp::test::QmlScene>();
    }
    void cleanup()
    {
        // The scene goes before the registry is emptied, so no live binding is left to look for a
        // router that has gone. The warnings are checked last, so those raised while the scene is
        // torn down are counted too.
        m_scene.reset();
        kp::ServiceRegistry::resetForTests();
        KP_CHECK_NO_QML_WARNINGS();
    }

    // Rows for a test that runs once in each direction. Qt Test does not run a slot whose name
    // ends in _data as a test, so this can sit among the slots and be called by another data
    // function.
    void directions_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QString>("backName");
        QTest::newRow("left to right") << "en"
                                       << "arrow_back"
                                       << "Back";
        QTest::newRow("right to left") << "ar"
                                       << "arrow_forward"
                                       << "رجوع";
    }

    // Back stands at the start and points the way back; the actions stand
    // at the end; back pops the stack; each says what it is.
    void appBarBackAndActions_data() { directions_data(); }
    void appBarBackAndActions()
    {
        QFETCH(QString, language);
        QFETCH(QString, arrow);
        QFETCH(QString, backName);
        // The language is set before the load because Tr.rightToLeft, read in the QML below,
        // decides the mirroring.
        kp::TranslationTable::instance()->setLanguage(language);
        // childrenInherit carries the mirroring from the outer item into the bar; without it only
        // the outer item itself would be mirrored. The ToolButton is a plain child of the bar, and
        // its handler raises the counter on the root, where the test can read it.
        QQuickItem *page = m_scene->load("import QtQuick.Controls\n"
                                         "Item {\n"
                                         "  width: 480; height: 120\n"
                                         "  LayoutMirroring.enabled: Tr.rightToLeft\n"
                                         "  LayoutMirroring.childrenInherit: true\n"
                                         "  property int shared: 0\n"
                                         "  BvAppBar {\n"
                                         "    width: parent.width\n"
                                         "    title: 'Ledgers'\n"
                                         "    ToolButton { objectName: 'share'; text: 'Share'; onClicked: shared++ }\n"
                                         "  }\n"
                                         "}");
        QVERIFY(page);
        QVERIFY(kp::test::waitForFrame(m_scene->window.get()));
        QQuickItem *back = findItem(page, "appBarBack");
        QQuickItem *title = findItem(page, "appBarTitle");
        QQuickItem *share = findItem(page, "share");
        QVERIFY(shown(back) && shown(title) && shown(share));
        QCOMPARE(title->property("text").toString(), QStringLiteral("Ledgers"));
        QCOMPARE(back->property("contentItem").value<QQuickItem *>()->property("name").toString(), arrow);
        QCOMPARE(accessibleName(back), backName);

        // The three items need not have the same parent, so their own x values cannot be compared.
        // Scene positions can, and they are not mirrored: in Arabic the order from the left is
        // share, title, back.
        const qreal backX = back->mapToScene({0, 0}).x();
        const qreal titleX = title->mapToScene({0, 0}).x();
        const qreal shareX = share->mapToScene({0, 0}).x();
        if (language == QLatin1String("ar"))
            QVERIFY(backX > titleX && titleX > shareX);
        else
            QVERIFY(backX < titleX && titleX < shareX);

        // The action is pressed first and must leave the depth at 2, so the drop to 1 further down
        // can only come from the back button.
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {}, centreOf(share));
        QCOMPARE(page->property("shared").toInt(), 1);
        QCOMPARE(m_router->depth(), 2);
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {}, centreOf(back));
        QCOMPARE(m_router->depth(), 1);
        // Nowhere left to go back to: no back button.
        QVERIFY(!shown(back));
    }

    // A screen that leaves through its controller hears back() and the
    // stack stays; a screen that is not shown over another gets no back.
    void appBarBackOfItsOwn()
    {
        QQuickItem *bar = m_scene->load(
            "import QtQuick.Controls\nBvAppBar { width: 400; title: 'Pay'; backToRouter: false; backIcon: 'close' }");
        QVERIFY(bar);
        // A signal declared in QML has no C++ member to point to, so the spy is connected by its
        // signature as text.
        QSignalSpy back(bar, SIGNAL(back()));
        QVERIFY(kp::test::waitForFrame(m_scene->window.get()));
        QQuickItem *button = findItem(bar, "appBarBack");
        QCOMPARE(button->property("contentItem").value<QQuickItem *>()->property("name").toString(),
                 QStringLiteral("close"));
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {}, centreOf(button));
        QCOMPARE(back.count(), 1);
        // With backToRouter false the press only emits the signal; the default bar would have
        // brought this down to 1.
        QCOMPARE(m_router->depth(), 2);

        // The stack still holds two screens here, so it is showBack alone that hides the button.
        bar->setProperty("showBack", false);
        QVERIFY(!shown(button));
        QVERIFY(shown(findItem(bar, "appBarTitle")));
    }

    // One of four at a time, by loading, then error, then empty; the retry
    // and the empty view's action call back.
    void stateViewStates_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("showing");
        // The first row sets all three inputs and the second sets two, which is what fixes the
        // order of precedence. The last two rows leave one input or none.
        QTest::newRow("loading over everything") << true << "Down" << true << "listLoading";
        QTest::newRow("error over empty") << false << "Server is busy." << true << "listError";
        QTest::newRow("empty") << false << "" << true << "listEmpty";
        QTest::newRow("content") << false << "" << false << "listContent";
    }
    void stateViewStates()
    {
        QFETCH(bool, loading);
        QFETCH(QString, error);
        QFETCH(bool, empty);
        QFETCH(QString, showing);
        // The view builds the object names of its parts from its name, so 'list' gives
        // listLoading, listError and listEmpty. The content is the test's own child, named to fit
        // the same pattern.
        QQuickItem *view = m_scene->load("StateView {\n"
                                         "  width: 400; height: 500\n"
                                         "  name: 'list'\n"
                                         "  emptyIcon: 'menu_book'; emptyTitle: 'No courses yet'\n"
                                         "  emptyActionLabel: 'Browse'\n"
                                         "  Rectangle { objectName: 'listContent'; anchors.fill: parent }\n"
                                         "}",
                                         {{"loading", loading}, {"error", error}, {"empty", empty}});
        QVERIFY(view);
        // Comparing the two booleans checks both ways: the expected part must be shown and the
        // other three must not. The part's name is the failure message.
        for (const char *part : {"listLoading", "listError", "listEmpty", "listContent"})
            QVERIFY2(shown(findItem(view, part)) == (showing == QLatin1String(part)), part);
        // Cuts off the four letters of "list": "listError" becomes "Error" and then "error".
        QCOMPARE(view->property("showing").toString(), showing.mid(4).toLower());
        if (loading) {
            QVERIFY(shown(findItem(view, "loadingListView"))); // the shimmer rows by default
            QVERIFY(!spinning(view));
        }
        if (showing == QLatin1String("listError")) {
            // The error block and the empty block both contain an emptyTitle, so the search starts
            // inside the block and not at the view.
            QQuickItem *block = findItem(view, "listError");
            QCOMPARE(findItem(block, "emptyTitle")->property("text").toString(),
                     QStringLiteral("Something went wrong"));
            QCOMPARE(findItem(block, "emptyMessage")->property("text").toString(), error);
        }
        if (showing == QLatin1String("listEmpty"))
            QCOMPARE(findItem(findItem(view, "listEmpty"), "emptyTitle")->property("text").toString(),
                     QStringLiteral("No courses yet"));
    }

    void stateViewRetryAndEmptyAction()
    {
        QQuickItem *view = m_scene->load("StateView {\n"
                                         "  width: 400; height: 500\n"
                                         "  name: 'list'\n"
                                         "  error: 'Server is busy.'\n"
                                         "  emptyTitle: 'Nothing yet'; emptyActionLabel: 'Browse'\n"
                                         "}");
        QVERIFY(view);
        QSignalSpy retry(view, SIGNAL(retry()));
        QSignalSpy action(view, SIGNAL(emptyAction()));
        QVERIFY(kp::test::waitForFrame(m_scene->window.get()));
        // The retry button has the object name emptyAction, just like the button of the empty
        // view, hence the search within listError.
        QQuickItem *again = findItem(findItem(view, "listError"), "emptyAction");
        QVERIFY(shown(again));
        QCOMPARE(again->property("label").toString(), QStringLiteral("Try again"));
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {}, centreOf(again));
        QCOMPARE(retry.count(), 1);

        // A load that cannot be repeated offers nothing to press.
        view->setProperty("retryable", false);
        QVERIFY(!shown(again));

        // An error takes precedence over empty, so it has to be cleared before the empty view can
        // show.
        view->setProperty("error", QString());
        view->setProperty("empty", true);
        // The empty view has only now appeared; its button needs a frame to get its place before
        // the centre is worked out.
        QVERIFY(kp::test::waitForFrame(m_scene->window.get()));
        QQuickItem *browse = findItem(findItem(view, "listEmpty"), "emptyAction");
        QVERIFY(shown(browse));
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {}, centreOf(browse));
        QCOMPARE(action.count(), 1);
        // Still 1 from the earlier press: the empty view's button must not emit retry as well.
        QCOMPARE(retry.count(), 1);
    }

    // The spinner or the screen's own skeleton in place of the shimmer rows.
    void stateViewLoadingLooks()
    {
        // The spinner sits in the same listLoading block as the shimmer rows would, so that block
        // is still shown while loadingListView is not.
        QQuickItem *view =
            m_scene->load("StateView { width: 400; height: 500; name: 'list'; loading: true; spinner: true }");
        QVERIFY(view);
        QVERIFY(shown(findItem(view, "listLoading")));
        QVERIFY(!shown(findItem(view, "loadingListView")));
        QVERIFY(spinning(findItem(view, "listLoading")));

        QQuickItem *own =
            m_scene->load("StateView { width: 400; height: 500; name: 'home'; loading: true\n"
                          "  loadingContent: Rectangle { objectName: 'skeleton'; anchors.fill: parent } }");
        QVERIFY(own);
        QQuickItem *skeleton = findItem(own, "skeleton");
        QVERIFY(shown(skeleton));
        QVERIFY(!shown(findItem(own, "loadingListView")));
        // The skeleton fills its parent, so this shows that the view gives it the whole 400 by 500
        // area.
        QCOMPARE(skeleton->size(), QSizeF(400, 500));
        own->setProperty("loading", false);
        QVERIFY(!shown(skeleton));
        QVERIFY(!shown(findItem(own, "homeLoading")));
    }

private:
    // The router put in the registry by init(), replaced for each test. Nothing in this class
    // deletes it.
    kp::Router *m_router = nullptr;
    std::unique_ptr<kp::test::QmlScene> m_scene;
};

QTEST_MAIN(TestScreenChrome)
#include "tst_screen_chrome.moc"
