// The wake lock against a fake freedesktop screen saver on the tests'
// session bus: the first holder inhibits, the last one's release (or its
// end) uninhibits with the desktop's cookie, and a release that overtakes
// the desktop's answer still leaves nothing inhibited.
#include "platform/wake_lock.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QtTest>

#include <memory>

namespace {

// Suites running beside this one share the session bus, and a player among
// them holds a wake lock of its own: only this process's calls are kept.
class FakeScreenSaver : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList calls;
    QSet<uint> active;
    uint next = 41;

public slots:
    uint Inhibit(const QString &application, const QString &reason)
    {
        Q_UNUSED(application);
        Q_UNUSED(reason);
        ++next;
        if (ours()) {
            calls << QStringLiteral("Inhibit");
            active.insert(next);
        }
        return next;
    }
    void UnInhibit(uint cookie)
    {
        if (!ours())
            return;
        calls << QStringLiteral("UnInhibit %1").arg(cookie);
        active.remove(cookie);
    }

private:
    bool ours() const { return message().service() == QDBusConnection::sessionBus().baseService(); }
};

} // namespace

class TestWakeLock : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY2(bus.isConnected(), "the tests run inside a private D-Bus session");
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver,
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    }
    void init() { saver.calls.clear(); }

    void holdersAreCounted()
    {
        kp::WakeLock *lock = kp::WakeLock::instance();
        QObject a;
        QObject b;
        lock->hold(&a);
        lock->hold(&b);
        lock->hold(&a);
        QVERIFY(lock->isHeld());
        QTRY_COMPARE(saver.active.size(), qsizetype(1));
        const uint cookie = *saver.active.begin();
        lock->release(&a);
        QVERIFY(lock->isHeld());
        lock->release(&b);
        QVERIFY(!lock->isHeld());
        QTRY_VERIFY(saver.active.isEmpty());
        QCOMPARE(saver.calls, (QStringList{QStringLiteral("Inhibit"), QStringLiteral("UnInhibit %1").arg(cookie)}));
    }

    void aHolderThatEndsLetsGo()
    {
        kp::WakeLock *lock = kp::WakeLock::instance();
        auto holder = std::make_unique<QObject>();
        lock->hold(holder.get());
        QTRY_COMPARE(saver.active.size(), qsizetype(1));
        holder.reset();
        QVERIFY(!lock->isHeld());
        QTRY_VERIFY(saver.active.isEmpty());
    }

    void releaseBeforeTheAnswer()
    {
        kp::WakeLock *lock = kp::WakeLock::instance();
        QObject a;
        lock->hold(&a);
        lock->release(&a); // the Inhibit is still on its way
        QTRY_COMPARE(saver.calls.size(), qsizetype(2));
        QVERIFY(saver.active.isEmpty());
    }

private:
    FakeScreenSaver saver;
};

QTEST_MAIN(TestWakeLock)
#include "tst_wake_lock.moc"
