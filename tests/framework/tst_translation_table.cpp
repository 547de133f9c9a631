#include "framework/translation_table.h"

#include <QSignalSpy>
#include <QtTest>

using Table = QHash<QString, QString>;

class TestTranslationTable : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        auto *table = kp::TranslationTable::instance();
        table->setTables({{QStringLiteral("ar"), Table{{QStringLiteral("Retry"), QStringLiteral("إعادة المحاولة")},
                                                        {QStringLiteral("Server error (@code)"), QStringLiteral("خطأ في الخادم (@code)")},
                                                        {QStringLiteral("Blank"), QString()}}},
                          {QStringLiteral("bn"), Table{}}});
        table->setLanguage(QStringLiteral("en"));
    }

    void translates_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("expected");
        QTest::newRow("known") << "ar" << "Retry" << QVariantMap{} << QStringLiteral("إعادة المحاولة");
        QTest::newRow("missing shows itself") << "ar" << "Unknown phrase" << QVariantMap{} << "Unknown phrase";
        QTest::newRow("empty text shows the phrase") << "ar" << "Blank" << QVariantMap{} << "Blank";
        QTest::newRow("english has no table") << "en" << "Retry" << QVariantMap{} << "Retry";
        QTest::newRow("language without a table") << "fr" << "Retry" << QVariantMap{} << "Retry";
        QTest::newRow("params") << "en" << "Server error (@code)" << QVariantMap{{"code", 502}} << "Server error (502)";
        QTest::newRow("params in translation") << "ar" << "Server error (@code)" << QVariantMap{{"code", 502}}
                                               << QStringLiteral("خطأ في الخادم (502)");
        QTest::newRow("longest name first") << "en" << "@count of @countTotal"
                                            << QVariantMap{{"count", 1}, {"countTotal", 9}} << "1 of 9";
        QTest::newRow("repeated name") << "en" << "@n + @n" << QVariantMap{{"n", 2}} << "2 + 2";
        QTest::newRow("value holding a name stays") << "en" << "Sent to @email (@count)"
                                                    << QVariantMap{{"email", "a@count.io"}, {"count", 3}}
                                                    << "Sent to a@count.io (3)";
        QTest::newRow("unknown name stays") << "en" << "Hello @who" << QVariantMap{{"other", 1}} << "Hello @who";
        QTest::newRow("at sign alone") << "en" << "a @ b" << QVariantMap{{"b", 1}} << "a @ b";
    }
    void translates()
    {
        QFETCH(QString, language);
        QFETCH(QString, phrase);
        QFETCH(QVariantMap, params);
        QFETCH(QString, expected);
        kp::TranslationTable::instance()->setLanguage(language);
        QCOMPARE(kp::tr(phrase, params), expected);
    }

    // Each change re-evaluates bound texts: the signal fires and the
    // revision moves, also for a forced update that changes nothing.
    void changesNotify()
    {
        auto *table = kp::TranslationTable::instance();
        QSignalSpy spy(table, &kp::TranslationTable::changed);
        const int revision = table->revision();

        table->setLanguage(QStringLiteral("ar"));
        QCOMPARE(spy.count(), 1);
        table->setLanguage(QStringLiteral("ar"));
        QCOMPARE(spy.count(), 1); // same language: nothing to redo

        table->forceUpdate();
        QCOMPARE(spy.count(), 2);
        table->setTable(QStringLiteral("ar"), Table{{QStringLiteral("Retry"), QStringLiteral("أعد")}});
        QCOMPARE(spy.count(), 3);
        QVERIFY(table->revision() >= revision + 3);
        QCOMPARE(kp::tr(QStringLiteral("Retry")), QStringLiteral("أعد"));
    }

    // A table replaces that language's table as a whole; others stay.
    void setTableReplacesWhole()
    {
        auto *table = kp::TranslationTable::instance();
        table->setLanguage(QStringLiteral("ar"));
        table->setTables({{QStringLiteral("ar"), Table{{QStringLiteral("Cancel"), QStringLiteral("إلغاء")}}}});
        QCOMPARE(kp::tr(QStringLiteral("Retry")), QStringLiteral("Retry"));
        QCOMPARE(kp::tr(QStringLiteral("Cancel")), QStringLiteral("إلغاء"));
        QVERIFY(table->table(QStringLiteral("bn")).isEmpty());
    }

    void rightToLeft_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rtl");
        for (const char *code : {"ar", "fa", "he", "ps", "ur", "ar-EG", "AR"})
            QTest::newRow(code) << code << true;
        for (const char *code : {"en", "bn", "fr", "tr", ""})
            QTest::newRow(code[0] ? code : "empty") << code << false;
    }
    void rightToLeft()
    {
        QFETCH(QString, language);
        QFETCH(bool, rtl);
        QCOMPARE(kp::TranslationTable::isRightToLeft(language), rtl);
    }
};

QTEST_GUILESS_MAIN(TestTranslationTable)
#include "tst_translation_table.moc"
