// The real secure store against the Secret Service (gnome-keyring in the
// private D-Bus session that the test script starts).
#include "platform/secure_storage.h"
#include "support/await.h"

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
        kp::KeychainSecureStore store(QStringLiteral("KavimPlusTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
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
        kp::KeychainSecureStore store(QStringLiteral("KavimPlusTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        await(store.write(QStringLiteral("auth_token"), QStringLiteral("a")));
        await(store.write(QStringLiteral("device_id"), QStringLiteral("d")));
        QCOMPARE(await(store.read(QStringLiteral("auth_token"))), std::optional<QString>(QStringLiteral("a")));
        QCOMPARE(await(store.read(QStringLiteral("device_id"))), std::optional<QString>(QStringLiteral("d")));
        await(store.remove(QStringLiteral("auth_token")));
        await(store.remove(QStringLiteral("device_id")));
    }
};

QTEST_GUILESS_MAIN(TestSecureStore)
#include "tst_secure_store.moc"
