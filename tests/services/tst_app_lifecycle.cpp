// The lifecycle service: which window conditions hide the application, and
// a real window followed through showing, minimising, hiding and showing
// again, one signal per change.
#include "services/app_lifecycle.h"

#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

using State = kp::AppLifecycle::State;

// Checks the lifecycle rules in two ways: as a static mapping from visibility, window states and
// focus to a state, and through a real window followed by an AppLifecycle object. Each table row
// feeds three inputs and one expected state to a single run of the mapping check. The window test
// is one sequence whose order matters, because later steps start from the state that earlier ones
// reached.
class TestAppLifecycle : public QObject {
    Q_OBJECT
private slots:
    void stateOf_data()
    {
        QTest::addColumn<QWindow::Visibility>("visibility");
        QTest::addColumn<Qt::WindowStates>("states");
        QTest::addColumn<bool>("active");
        QTest::addColumn<State>("state");
        QTest::newRow("shown with focus") << QWindow::Windowed << Qt::WindowStates{} << true << State::Resumed;
        QTest::newRow("maximised with focus")
            << QWindow::Maximized << Qt::WindowStates{Qt::WindowMaximized} << true << State::Resumed;
        QTest::newRow("focus lost") << QWindow::Windowed << Qt::WindowStates{} << false << State::Inactive;
        QTest::newRow("full screen, focus lost")
            << QWindow::FullScreen << Qt::WindowStates{Qt::WindowFullScreen} << false << State::Inactive;
        QTest::newRow("minimised") << QWindow::Minimized << Qt::WindowStates{Qt::WindowMinimized} << false
                                   << State::Hidden;
        // The inputs disagree here: the visibility still says windowed and the window is active,
        // yet the minimised flag alone must give Hidden.
        QTest::newRow("minimised, state first")
            << QWindow::Windowed << Qt::WindowStates{Qt::WindowMinimized} << true << State::Hidden;
        QTest::newRow("hidden") << QWindow::Hidden << Qt::WindowStates{} << false << State::Hidden;
    }
    void stateOf()
    {
        QFETCH(QWindow::Visibility, visibility);
        QFETCH(Qt::WindowStates, states);
        QFETCH(bool, active);
        QFETCH(State, state);
        QCOMPARE(kp::AppLifecycle::stateOf(visibility, states, active), state);
    }

    void followsARealWindow()
    {
        QWindow window;
        window.resize(200, 150);
        kp::AppLifecycle lifecycle;
        // The spy is attached before follow(), so the one change reported for a window that is not
        // shown yet is counted.
        QSignalSpy changes(&lifecycle, &kp::AppLifecycle::stateChanged);
        lifecycle.follow(&window);
        QCOMPARE(lifecycle.state(), State::Hidden); // not shown yet
        QCOMPARE(changes.size(), 1);

        window.show();
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(lifecycle.state(), State::Resumed);

        changes.clear();
        window.hide();
        QTRY_COMPARE(lifecycle.state(), State::Hidden);
        // Only signals carrying Hidden are counted, so a passing Inactive on the way does not fail
        // the test, but a repeated Hidden does.
        const qsizetype hiddenSignals =
            std::count_if(changes.cbegin(), changes.cend(),
                          [](const QList<QVariant> &args) { return args.at(0).value<State>() == State::Hidden; });
        QCOMPARE(hiddenSignals, 1);

        window.show();
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(lifecycle.state(), State::Resumed);

        // Minimising asks the window manager; without one the state is ours.
        window.setWindowStates(Qt::WindowMinimized);
        QTRY_COMPARE(lifecycle.state(), State::Hidden);

        // A window no longer followed changes nothing.
        lifecycle.follow(nullptr);
        // Cleared after follow(nullptr), so a signal from that call itself would not be counted
        // against the window.
        changes.clear();
        window.showNormal();
        // Waiting for exposure runs the event loop, which gives a stray signal time to arrive
        // before the zero is checked.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(changes.size(), 0);
    }
};

QTEST_MAIN(TestAppLifecycle)
#include "tst_app_lifecycle.moc"
