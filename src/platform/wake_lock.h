#pragma once
// Keeps the screen on while something needs it (an open lesson player). Holders
// are counted: the lock is taken with the first and let go with the last.
// Linux asks the desktop's freedesktop ScreenSaver over the session bus
// (nothing happens when no desktop answers); Windows sets the thread's
// execution state.
#include <QObject>
#include <QSet>

namespace kp {

class WakeLock : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool held READ isHeld NOTIFY heldChanged)
public:
    // The process's lock.
    static WakeLock *instance();

    void hold(const QObject *holder);
    void release(const QObject *holder);
    bool isHeld() const { return !m_holders.isEmpty(); }

signals:
    void heldChanged();

private:
    explicit WakeLock(QObject *parent = nullptr);
    void apply(bool on);

    QSet<const QObject *> m_holders;
    // Linux: the desktop's cookie, and whether an Inhibit is still unanswered.
    quint32 m_cookie = 0;
    bool m_inhibited = false;
    bool m_asking = false;
};

} // namespace kp
