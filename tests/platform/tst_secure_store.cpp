// The real secure store against the Secret Service (gnome-keyring in the
// private D-Bus session that the test script starts).
#include "platform/secure_storage.h"
#include "support/await.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

using kp::test::await;

class TestSecureStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no D-Bus session: run through scripts/lib/in_session.sh");
    }

    void writeReadRemove()
    {
        // A service name of its own so the test never meets real entries.
        kp::KeychainSecureStore store(QStringLiteral("KavimPlusTest-")
                                      + QUuid::createUuid().toString(QUuid::WithoutBraces));
        const QString key = QStringLiteral("auth_token");
        QCOMPARE(await(store.read(key)), std::optional<QString>());
        await(store.write(key, QStringLiteral("tok-\u0645-1")));
        QCOMPARE(await(store.read(key)), std::optional<QString>(QStringLiteral("tok-\u0645-1")));
        await(store.write(key, QString())); // the empty text is a value of its own
        QCOMPARE(await(store.read(key)), std::optional<QString>(QString()));
        await(store.remove(key));
        QCOMPARE(await(store.read(key)), std::optional<QString>());
        await(store.remove(key)); // removing what is not there succeeds
    }

    void keysAreSeparate()
    {
        kp::KeychainSecureStore store(QStringLiteral("KavimPlusTest-")
                                      + QUuid::createUuid().toString(QUuid::WithoutBraces));
        await(store.write(QStringLiteral("auth_token"), QStringLiteral("a")));
        await(store.write(QStringLiteral("device_id"), QStringLiteral("d")));
        QCOMPARE(await(store.read(QStringLiteral("auth_token"))), std::optional<QString>(QStringLiteral("a")));
        QCOMPARE(await(store.read(QStringLiteral("device_id"))), std::optional<QString>(QStringLiteral("d")));
        await(store.remove(QStringLiteral("auth_token")));
        await(store.remove(QStringLiteral("device_id")));
    }

    // Without a session bus nothing may start one (D-Bus would, and leave it
    // running): the address is pointed where connecting fails at once, and
    // the store fails without asking. With a bus, nothing changes.
    void withoutASessionBus_data()
    {
        QTest::addColumn<bool>("address");
        QTest::addColumn<bool>("socket"); // $XDG_RUNTIME_DIR/bus exists
        QTest::addColumn<bool>("expected");
        QTest::newRow("no address, no socket") << false << false << false;
        QTest::newRow("no address, the user's socket") << false << true << true;
        QTest::newRow("an address") << true << false << true;
    }
    void withoutASessionBus()
    {
        QFETCH(bool, address);
        QFETCH(bool, socket);
        QFETCH(bool, expected);
        const QByteArray savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        QTemporaryDir runtime;
        if (socket) {
            QFile bus(runtime.filePath("bus"));
            QVERIFY(bus.open(QIODevice::WriteOnly));
        }
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        if (address)
            qputenv("DBUS_SESSION_BUS_ADDRESS", savedAddress);
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");

        QCOMPARE(kp::sessionBusExpected(), expected);
        kp::avoidStartingSessionBus();
        const QByteArray after = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        if (address)
            QCOMPARE(after, savedAddress);
        else if (socket)
            QVERIFY(after.isEmpty());
        else
            QVERIFY(after.startsWith("unix:path=/nonexistent/"));
        if (!expected) {
            kp::KeychainSecureStore store(QStringLiteral("KavimPlusTest-nobus"));
            QVERIFY_THROWS_EXCEPTION(kp::SecureStoreError, await(store.read(QStringLiteral("auth_token"))));
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", savedAddress);
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }
};

QTEST_GUILESS_MAIN(TestSecureStore)
#include "tst_secure_store.moc"
