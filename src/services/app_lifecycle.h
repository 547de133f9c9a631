#pragma once
// Whether the user can see and use the application: resumed while the main
// window shows and has the focus, inactive while it shows without the
// focus, hidden while it is minimised or hidden. (A desktop has no paused
// state: the process keeps running while nobody looks.) Screens that care,
// the quiz's proctoring, follow stateChanged while they are open.
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QWindow>

namespace kp {

class AppLifecycle : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppLifecycle)
    QML_UNCREATABLE("AppLifecycle is a service")
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
public:
    enum class State { Resumed, Inactive, Hidden, Paused };
    Q_ENUM(State)

    using QObject::QObject;

    State state() const { return m_state; }

    // Follows the main window from now on (replacing any window followed
    // before); its current look sets the state at once.
    void follow(QWindow *window);
    QWindow *window() const { return m_window; }

    // The state a window in this condition puts the application in.
    static State stateOf(QWindow::Visibility visibility, Qt::WindowStates states, bool active);

    // Emits stateChanged when `state` differs from the current one. The
    // followed window calls it; so can a platform that knows more.
    void setState(State state);

signals:
    // Once per change, with the new state.
    void stateChanged(kp::AppLifecycle::State state);

private:
    void update();

    QPointer<QWindow> m_window;
    QList<QMetaObject::Connection> m_connections;
    State m_state = State::Resumed;
};

} // namespace kp
