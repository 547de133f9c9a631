#include "framework/service_registry.h"

#include <QPointer>
#include <QtTest>

class Alpha : public QObject {
    Q_OBJECT
};
class Beta : public QObject {
    Q_OBJECT
};
class Gamma : public Alpha {
    Q_OBJECT
};

// Writes down, as it goes, its name and which services it can still find.
struct Departures {
    QStringList log;
};
template <int N> class Recorder : public QObject {
public:
    Recorder(Departures *departures, QObject *held = nullptr) : m_departures(departures), m_held(held) {}
    ~Recorder() override
    {
        // A later service may use an earlier one it holds on its way out.
        if (m_held)
            m_held->setObjectName(QStringLiteral("used by %1").arg(N));
        QStringList found;
        if (kp::ServiceRegistry::find<Recorder<1>>())
            found << "1";
        if (kp::ServiceRegistry::find<Recorder<2>>())
            found << "2";
        if (kp::ServiceRegistry::find<Recorder<3>>())
            found << "3";
        m_departures->log << QStringLiteral("%1 sees [%2]").arg(N).arg(found.join(','));
    }

private:
    Departures *m_departures;
    QObject *m_held;
};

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

    // The last registered goes first; while it goes, the earlier ones are
    // still found and usable, and the ones already gone no longer are.
    void shutdownFreesInReverseOrder()
    {
        Departures departures;
        auto *first = kp::ServiceRegistry::put(new Recorder<1>(&departures));
        auto *second = kp::ServiceRegistry::put(new Recorder<2>(&departures, first));
        kp::ServiceRegistry::put(new Recorder<3>(&departures, second));
        kp::ServiceRegistry::shutdown();
        QCOMPARE(departures.log, QStringList({"3 sees [1,2]", "2 sees [1]", "1 sees []"}));
        QVERIFY(kp::ServiceRegistry::services().isEmpty());
        QVERIFY(!kp::ServiceRegistry::isRegistered<Recorder<1>>());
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
