#include "framework/service_registry.h"

#include <QPointer>
#include <QtTest>

class Alpha : public QObject { Q_OBJECT };
class Beta : public QObject { Q_OBJECT };
class Gamma : public Alpha { Q_OBJECT };

class TestServiceRegistry : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { kp::ServiceRegistry::resetForTests(); }

    void findsByType()
    {
        QVERIFY(!kp::ServiceRegistry::isRegistered<Alpha>());
        QCOMPARE(kp::ServiceRegistry::find<Alpha>(), nullptr);
        auto *a = kp::ServiceRegistry::put(new Alpha);
        auto *b = kp::ServiceRegistry::put(new Beta);
        QCOMPARE(kp::ServiceRegistry::find<Alpha>(), a);
        QCOMPARE(kp::ServiceRegistry::find<Beta>(), b);
        QVERIFY(kp::ServiceRegistry::isRegistered<Beta>());
    }

    // Keyed by the exact type given to put: a subclass is its own entry.
    void keysByExactType()
    {
        auto *g = kp::ServiceRegistry::put(new Gamma);
        QCOMPARE(kp::ServiceRegistry::find<Gamma>(), g);
        QVERIFY(!kp::ServiceRegistry::isRegistered<Alpha>());
    }

    void resetDeletesServices()
    {
        QPointer<Alpha> a = kp::ServiceRegistry::put(new Alpha);
        kp::ServiceRegistry::resetForTests();
        QVERIFY(a.isNull());
        QVERIFY(!kp::ServiceRegistry::isRegistered<Alpha>());
    }
};

QTEST_GUILESS_MAIN(TestServiceRegistry)
#include "tst_service_registry.moc"
