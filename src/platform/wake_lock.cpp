#include "platform/wake_lock.h"

#ifdef _WIN32
#include "platform/wake_lock_win.h"
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

#include <QCoreApplication>

namespace kp {

namespace {
#ifndef _WIN32
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");

QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}
#endif
} // namespace

WakeLock::WakeLock(QObject *parent) : QObject(parent)
{}

WakeLock *WakeLock::instance()
{
    static WakeLock *lock = new WakeLock(QCoreApplication::instance());
    return lock;
}

void WakeLock::hold(const QObject *holder)
{
    if (!holder || m_holders.contains(holder))
        return;
    m_holders.insert(holder);
    // A holder that goes away without a release lets go all the same.
    connect(holder, &QObject::destroyed, this, [this, holder] { release(holder); });
    if (m_holders.size() == 1) {
        apply(true);
        emit heldChanged();
    }
}

void WakeLock::release(const QObject *holder)
{
    if (!m_holders.remove(holder))
        return;
    disconnect(holder, &QObject::destroyed, this, nullptr);
    if (m_holders.isEmpty()) {
        apply(false);
        emit heldChanged();
    }
}

#ifdef _WIN32
void WakeLock::apply(bool on)
{
    platform::win::KeepAwake(on);
}
#else
void WakeLock::apply(bool on)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    if (!on) {
        if (m_inhibited && !m_asking) {
            QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
            call << m_cookie;
            bus.asyncCall(call);
            m_inhibited = false;
        }
        return; // an Inhibit still on its way is undone when it lands
    }
    if (m_inhibited || m_asking)
        return;
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QCoreApplication::applicationName() << QStringLiteral("Playing a video");
    m_asking = true;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        m_asking = false;
        const QDBusPendingReply<quint32> reply = *w;
        if (reply.isError())
            return; // no screen saver on this desktop
        m_cookie = reply.value();
        m_inhibited = true;
        if (!isHeld())
            apply(false);
    });
}
#endif

} // namespace kp
