/*
 * Derives the application's state from one followed window. Three window signals lead to update,
 * which reads the window afresh and lets setState emit only real changes.
 */
#include "services/app_lifecycle.h"

namespace kp {

void AppLifecycle::follow(QWindow *window)
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    // The old window's connections go first, or its signals would still trigger updates. With a
    // null window the last state stays.
    m_connections.clear();
    m_window = window;
    if (!window)
        return;
    m_connections << connect(window, &QWindow::visibilityChanged, this, &AppLifecycle::update)
                  << connect(window, &QWindow::windowStateChanged, this, &AppLifecycle::update)
                  << connect(window, &QWindow::activeChanged, this, &AppLifecycle::update);
    update();
}

AppLifecycle::State AppLifecycle::stateOf(QWindow::Visibility visibility, Qt::WindowStates states, bool active)
{
    // Tested before the focus: a minimised window that still counts as active is Hidden.
    if (visibility == QWindow::Hidden || visibility == QWindow::Minimized || states.testFlag(Qt::WindowMinimized))
        return State::Hidden;
    return active ? State::Resumed : State::Inactive;
}

void AppLifecycle::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void AppLifecycle::update()
{
    // The QPointer turns null when the window is destroyed, and the state then stays as it was.
    if (m_window)
        setState(stateOf(m_window->visibility(), m_window->windowStates(), m_window->isActive()));
}

} // namespace kp
