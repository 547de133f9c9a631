#include "framework/service_registry.h"
#include "framework/translation_table.h"

#include <QtTest>

class Alpha : public QObject { Q_OBJECT };
class Beta : public QObject { Q_OBJECT };

class TestServiceRegistry : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { kp::ServiceRegistry::resetForTests(); }

    void findsByType()
    {
        QVERIFY(!kp::ServiceRegistry::isRegistered<Alpha>());
        auto *a = kp::ServiceRegistry::put(new Alpha);
        auto *b = kp::ServiceRegistry::put(new Beta);
        QCOMPARE(kp::ServiceRegistry::find<Alpha>(), a);
        QCOMPARE(kp::ServiceRegistry::find<Beta>(), b);
        QVERIFY(kp::ServiceRegistry::isRegistered<Beta>());
    }

    void translatesWithParameters_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("expected");
        QTest::newRow("known") << "ar" << "Retry" << QVariantMap{} << QStringLiteral("إعادة المحاولة");
        QTest::newRow("missing shows itself") << "ar" << "Unknown phrase" << QVariantMap{} << "Unknown phrase";
        QTest::newRow("params") << "en" << "Server error (@code)" << QVariantMap{{"code", 502}} << "Server error (502)";
        QTest::newRow("longest name first") << "en" << "@count of @countTotal"
                                            << QVariantMap{{"count", 1}, {"countTotal", 9}} << "1 of 9";
    }
    void translatesWithParameters()
    {
        QFETCH(QString, language);
        QFETCH(QString, phrase);
        QFETCH(QVariantMap, params);
        QFETCH(QString, expected);
        auto *table = kp::TranslationTable::instance();
        table->setTable(QStringLiteral("ar"), {{QStringLiteral("Retry"), QStringLiteral("إعادة المحاولة")}});
        table->setLanguage(language);
        QCOMPARE(kp::tr(phrase, params), expected);
    }
};

QTEST_GUILESS_MAIN(TestServiceRegistry)
#include "tst_service_registry.moc"
