// The main shell's tabs, its sign-in checks and the tab switcher that other
// screens use to pick a tab.
#include "app/app_fixture.h"

#include "modules/discovery/explore_controller.h"
#include "modules/learning/my_learning_controller.h"
#include "modules/shell/shell_controller.h"
#include "services/viewing_mode.h"

#include <QPointer>
#include <QtTest>

using routes_test::AppFixture;

namespace {

kp::ShellController *currentShell(kp::Router *router)
{
    return qobject_cast<kp::ShellController *>(router->currentController());
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT
private slots:
    void startsOnHome()
    {
        AppFixture f;
        f.startSession();
        f.router->clearAndOpen("/shell");
        auto *shell = currentShell(f.router);
        QVERIFY(shell);
        QCOMPARE(shell->index(), 0);
        QCOMPARE(shell->tabs().size(), 4);
        QCOMPARE(shell->tabScreens().size(), 4);
    }

    void guestTabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("message"); // empty: no sign-in asked
        QTest::newRow("home") << 0 << 0 << QString();
        QTest::newRow("courses") << 1 << 1 << QString();
        QTest::newRow("my courses") << 2 << 0 << "Sign in to see your courses";
        QTest::newRow("my account") << 3 << 0 << "Sign in to view your profile";
        QTest::newRow("no such tab") << 7 << 0 << QString();
    }
    void guestTabs()
    {
        QFETCH(int, tab);
        QFETCH(int, index);
        QFETCH(QString, message);
        AppFixture f;
        f.startSession();
        f.router->clearAndOpen("/shell");
        auto *shell = currentShell(f.router);
        shell->go(tab);
        QCOMPARE(shell->index(), index);
        if (message.isEmpty()) {
            QCOMPARE(f.router->currentPath(), QStringLiteral("/shell"));
        } else {
            QCOMPARE(f.router->currentPath(), QStringLiteral("/login"));
            QCOMPARE(f.router->currentArguments().toMap().value("message").toString(), message);
            QCOMPARE(f.router->depth(), 2); // the shell stays behind
        }
    }

    void signedInReachesEveryTab()
    {
        AppFixture f;
        kp::test::await(f.storage->setToken(QStringLiteral("tok")));
        kp::test::await(f.storage->setUser(routes_test::user()));
        QVERIFY(f.startSession()->isLoggedIn());
        f.router->clearAndOpen("/shell");
        auto *shell = currentShell(f.router);
        for (int tab : {3, 2, 1, 0}) {
            shell->go(tab);
            QCOMPARE(shell->index(), tab);
        }
        QCOMPARE(f.router->depth(), 1);
    }

    // A tab asked for before any shell started is dropped: the first shell
    // opens on Home, and only a request made while it is up moves it.
    void switcherDropsTabAskedBeforeAnyShell()
    {
        AppFixture f;
        f.startSession();
        QVERIFY(!f.switcher->hasShell());
        QCOMPARE(f.switcher->toLearning(), std::nullopt);
        QCOMPARE(f.switcher->learning(), QVariant());
        f.router->clearAndOpen("/shell");
        QCOMPARE(currentShell(f.router)->index(), 0);
        QCOMPARE(f.switcher->toExplore(), std::optional<int>(1));
        QCOMPARE(currentShell(f.router)->index(), 1);
    }

    // The payment result clears to a new shell, then asks for My courses.
    void newShellTakesTheTabAskedRightAfter()
    {
        AppFixture f;
        f.startSession();
        f.router->clearAndOpen("/shell");
        QPointer<kp::ShellController> old = currentShell(f.router);
        f.router->open("/payment-result");
        f.router->clearAndOpen("/shell");
        QCOMPARE(f.switcher->toLearning(), std::optional<int>(2));
        auto *shell = currentShell(f.router);
        QVERIFY(shell && shell != old);
        QCOMPARE(shell->index(), 2);
        QVERIFY(!old || old->index() == 0);
    }

    // A closed shell is never called, even before it is deleted.
    void closedShellIsNeverCalled()
    {
        AppFixture f;
        f.startSession();
        f.router->clearAndOpen("/shell");
        QPointer<kp::ShellController> shell = currentShell(f.router);
        f.router->clearAndOpen("/login");
        QVERIFY(shell && shell->isClosed()); // deleted later
        QVERIFY(!f.switcher->hasShell());
        QCOMPARE(f.switcher->toExplore(), std::nullopt);
        QCOMPARE(shell->index(), 0);
        flushDeletes();
        QVERIFY(!shell);
        QCOMPARE(f.switcher->toLearning(), std::nullopt); // nothing dangling to call
        f.router->clearAndOpen("/shell");
        QCOMPARE(currentShell(f.router)->index(), 0); // nothing held for it
    }

    // The lesson player's viewing mode hides the sidebar of the shell below.
    void followsViewingMode()
    {
        AppFixture f;
        auto *viewing = kp::ServiceRegistry::put(new kp::ViewingMode);
        f.startSession();
        viewing->enter();
        f.router->clearAndOpen("/shell");
        auto *shell = currentShell(f.router);
        QVERIFY(shell->viewingMode()); // already on when the shell starts
        viewing->exit();
        QVERIFY(!shell->viewingMode());
        viewing->enter();
        QVERIFY(shell->viewingMode());
        f.router->clearAndOpen("/login");
        viewing->exit(); // a closed shell no longer follows
        QVERIFY(shell->viewingMode());
    }

    // The home, explore and my-learning controllers live for the whole run.
    void tabControllersOutliveShells()
    {
        AppFixture f;
        f.startSession();
        f.router->clearAndOpen("/shell");
        auto *shell = currentShell(f.router);
        QPointer<kp::Controller> home = shell->homeController();
        QPointer<kp::Controller> explore = shell->exploreController();
        QPointer<kp::Controller> learning = shell->myLearningController();
        QVERIFY(home && explore && learning);
        QVERIFY(home->isPermanent() && explore->isPermanent() && learning->isPermanent());
        QVERIFY(home->isInitialized());
        QVERIFY(home->isCurrentRoute()); // hosted by the shell on top
        f.router->open("/cart");
        QVERIFY(!home->isCurrentRoute());

        f.router->clearAndOpen("/login");
        flushDeletes();
        QVERIFY(home && explore && learning);
        QVERIFY(!home->isClosed());
        f.router->clearAndOpen("/shell");
        shell = currentShell(f.router);
        QCOMPARE(shell->homeController(), home.data());
        QCOMPARE(shell->exploreController(), explore.data());
        QCOMPARE(shell->myLearningController(), learning.data());
        QVERIFY(home->isCurrentRoute());
    }

    // The account tab's controller is made with its shell and ends with it.
    void accountControllerEndsWithItsShell()
    {
        AppFixture f;
        f.startSession();
        f.router->clearAndOpen("/shell");
        QPointer<kp::Controller> account = currentShell(f.router)->accountController();
        QVERIFY(account);
        QVERIFY(account->isInitialized());
        QVERIFY(account->isCurrentRoute()); // hosted by the shell on top
        f.router->open("/cart");
        QVERIFY(!account->isCurrentRoute());

        f.router->clearAndOpen("/login");
        flushDeletes();
        QVERIFY(!account);
        f.router->clearAndOpen("/shell");
        QVERIFY(currentShell(f.router)->accountController());
    }

    // "/explore" hands its filters to the shell's catalogue; the same filters
    // again reload nothing.
    void exploreRouteAppliesItsFilters()
    {
        AppFixture f;
        f.startSession();
        f.router->clearAndOpen("/shell");
        auto *explore = qobject_cast<kp::ExploreController *>(currentShell(f.router)->exploreController());
        QVERIFY(explore);
        const auto loads = [&] { return f.net.server->requests("GET", "/api/v1/courses").size(); };
        QTRY_VERIFY(!explore->isLoading()); // the shell's own first page
        const qsizetype before = loads();
        const QVariantMap filters{{QStringLiteral("category"), QStringLiteral("tax")}};
        kp::test::RepliesSeen replies(f.client, f.net.server.get());
        f.router->open("/explore", filters);
        QCOMPARE(f.router->currentController(), explore);
        QCOMPARE(explore->category(), QStringLiteral("tax"));
        QTRY_COMPARE(loads(), before + 1);
        QVERIFY(replies.waitForAll());
        f.router->back();
        f.router->open("/explore", filters);
        // The same filters again load nothing: the next load is the retry's.
        explore->reload();
        QTRY_COMPARE(loads(), before + 2);
        QVERIFY(replies.waitForAll());
        QCOMPARE(loads(), before + 2);
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
