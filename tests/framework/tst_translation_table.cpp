/*
 * Checks how phrases are looked up, filled with parameters and put into plural forms, in C++ and
 * from QML bindings. The tests share the one table object that TranslationTable::instance returns,
 * so init loads the same small tables and goes back to English before each run. Data functions
 * supply rows of language, input and expected text, and the function of the same name runs once
 * per row. The later tests cover change signals, replacing tables and the reading direction of a
 * language.
 */
#include "framework/qml_types.h"
#include "framework/translation_table.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Table = QHash<QString, QString>;

class TestTranslationTable : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so a table or
    // language changed by one run does not reach the next.
    void init()
    {
        auto *table = kp::TranslationTable::instance();
        // The Arabic table has plain singular and plural entries but no "|category" ones, so
        // plural lookups against it exercise the fallbacks. "Blank" is present with an empty text,
        // and "bn" is present with no entries.
        table->setTables({{QStringLiteral("ar"),
                           Table{{QStringLiteral("Retry"), QStringLiteral("إعادة المحاولة")},
                                 {QStringLiteral("Server error (@code)"), QStringLiteral("خطأ في الخادم (@code)")},
                                 {QStringLiteral("Blank"), QString()},
                                 {QStringLiteral("@count lesson"), QStringLiteral("درس واحد")},
                                 {QStringLiteral("@count lessons"), QStringLiteral("@count دروس")},
                                 {QStringLiteral("@count of @total done"), QStringLiteral("@count من @total")}}},
                          {QStringLiteral("bn"), Table{}}});
        // changesNotify relies on this start: its first switch to Arabic counts as a change only
        // because the language is English here.
        table->setLanguage(QStringLiteral("en"));
    }

    void translates_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("expected");
        QTest::newRow("known") << "ar"
                               << "Retry" << QVariantMap{} << QStringLiteral("إعادة المحاولة");
        QTest::newRow("missing shows itself") << "ar"
                                              << "Unknown phrase" << QVariantMap{} << "Unknown phrase";
        // The entry exists but is empty, and is treated like a missing one, so the user sees the
        // phrase and not a blank.
        QTest::newRow("empty text shows the phrase") << "ar"
                                                     << "Blank" << QVariantMap{} << "Blank";
        QTest::newRow("english has no table") << "en"
                                              << "Retry" << QVariantMap{} << "Retry";
        QTest::newRow("language without a table") << "fr"
                                                  << "Retry" << QVariantMap{} << "Retry";
        QTest::newRow("params") << "en"
                                << "Server error (@code)" << QVariantMap{{"code", 502}} << "Server error (502)";
        QTest::newRow("params in translation")
            << "ar"
            << "Server error (@code)" << QVariantMap{{"code", 502}} << QStringLiteral("خطأ في الخادم (502)");
        // The map is ordered by key, so "count" comes before "countTotal". Replacing in that order
        // would turn "@countTotal" into "1Total"; the longer name has to be matched first.
        QTest::newRow("longest name first")
            << "en"
            << "@count of @countTotal" << QVariantMap{{"count", 1}, {"countTotal", 9}} << "1 of 9";
        QTest::newRow("repeated name") << "en"
                                       << "@n + @n" << QVariantMap{{"n", 2}} << "2 + 2";
        // Values are not searched for names again. Replacing one parameter after the other would
        // find "@count" inside the inserted address and give "a3.io".
        QTest::newRow("value holding a name stays")
            << "en"
            << "Sent to @email (@count)" << QVariantMap{{"email", "a@count.io"}, {"count", 3}}
            << "Sent to a@count.io (3)";
        QTest::newRow("unknown name stays") << "en"
                                            << "Hello @who" << QVariantMap{{"other", 1}} << "Hello @who";
        // A name has to follow the at sign directly, so the space keeps "@ b" from taking the
        // value of b.
        QTest::newRow("at sign alone") << "en"
                                       << "a @ b" << QVariantMap{{"b", 1}} << "a @ b";
        // A text that reads against the phrase is isolated in it; one that
        // reads with it, and a number, need not be.
        QTest::newRow("right-to-left text in english") << "en"
                                                       << "Paid by @who." << QVariantMap{{"who", "سارة (مدير)"}}
                                                       << QString::fromUtf8("Paid by \u2068سارة (مدير)\u2069.");
        // U+2068 opens an isolate that takes its direction from its own first strong letter, and
        // U+2069 closes it. Without them the brackets around and inside the value could be laid
        // out on the wrong side.
        QTest::newRow("left-to-right text in arabic")
            << "ar"
            << "Server error (@code)" << QVariantMap{{"code", "Bad (gateway)"}}
            << QString::fromUtf8("خطأ في الخادم (\u2068Bad (gateway)\u2069)");
        QTest::newRow("text reading with the phrase") << "en"
                                                      << "Hello @who" << QVariantMap{{"who", "Sara"}} << "Hello Sara";
        // Here 502 is a string, unlike in the earlier rows. Digits have no strong direction of
        // their own, so no isolate marks are expected.
        QTest::newRow("a number in arabic")
            << "ar"
            << "Server error (@code)" << QVariantMap{{"code", "502"}} << QStringLiteral("خطأ في الخادم (502)");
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

    // The singular only for exactly one; "@count" is the count unless the
    // caller names it; other params are replaced as tr does.
    void translatesPlural_data()
    {
        // The count is a double, as fractions and negative values are valid input and have to land
        // on the plural.
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("count");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one") << "en" << 1.0 << QVariantMap{} << "1 lesson";
        QTest::newRow("zero is plural") << "en" << 0.0 << QVariantMap{} << "0 lessons";
        QTest::newRow("two") << "en" << 2.0 << QVariantMap{} << "2 lessons";
        QTest::newRow("minus one is plural") << "en" << -1.0 << QVariantMap{} << "-1 lessons";
        QTest::newRow("one and a half is plural") << "en" << 1.5 << QVariantMap{} << "1.5 lessons";
        // Guards against a general number format with six digits, which would write 1e+06.
        QTest::newRow("large whole count") << "en" << 1000000.0 << QVariantMap{} << "1000000 lessons";
        // The Arabic singular has no "@count" in it, so the number does not show at all.
        QTest::newRow("arabic one") << "ar" << 1.0 << QVariantMap{} << QStringLiteral("درس واحد");
        // Eleven falls in the "many" category, but init's table has no "|many" entry, so the text
        // stored under the plain plural phrase is used.
        QTest::newRow("arabic many") << "ar" << 11.0 << QVariantMap{} << QStringLiteral("11 دروس");
        // The number 3 still chooses the plural; the caller's text only replaces what is shown for
        // "@count".
        QTest::newRow("caller's count text")
            << "en" << 3.0 << QVariantMap{{"count", "٣"}} << QStringLiteral("٣ lessons");
    }
    void translatesPlural()
    {
        QFETCH(QString, language);
        QFETCH(double, count);
        QFETCH(QVariantMap, params);
        QFETCH(QString, expected);
        kp::TranslationTable::instance()->setLanguage(language);
        QCOMPARE(kp::trPlural(count, QStringLiteral("@count lesson"), QStringLiteral("@count lessons"), params),
                 expected);
    }

    // Arabic counts take one of six forms; other languages one and other.
    void pluralCategories_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("count");
        QTest::addColumn<QString>("category");
        // For whole counts from 3 up, the last two digits decide: 103 ends in 03 and is "few", 111
        // ends in 11 and is "many". The forms zero, one and two belong to exactly 0, 1 and 2, so
        // 100, 101 and 102 are "other", as are fractions and negative counts.
        const std::pair<double, const char *> arabic[] = {{0, "zero"},     {1, "one"},     {2, "two"},   {3, "few"},
                                                          {10, "few"},     {11, "many"},   {99, "many"}, {100, "other"},
                                                          {101, "other"},  {102, "other"}, {103, "few"}, {111, "many"},
                                                          {1000, "other"}, {1.5, "other"}, {-3, "other"}};
        for (const auto &[count, category] : arabic)
            QTest::addRow("ar %g", count) << "ar" << count << category;
        // The region after the language code does not change the rule: 12 is "many", as in plain
        // Arabic.
        QTest::newRow("ar-EG counts as Arabic") << "ar-EG" << 12.0 << "many";
        QTest::newRow("en 0") << "en" << 0.0 << "other";
        QTest::newRow("en 1") << "en" << 1.0 << "one";
        QTest::newRow("en 2") << "en" << 2.0 << "other";
        QTest::newRow("en 11") << "en" << 11.0 << "other";
        QTest::newRow("bn 1") << "bn" << 1.0 << "one";
        QTest::newRow("bn 3") << "bn" << 3.0 << "other";
    }
    void pluralCategories()
    {
        QFETCH(QString, language);
        QFETCH(double, count);
        QFETCH(QString, category);
        // The language is passed in, so the result does not depend on the one init has set.
        QCOMPARE(kp::TranslationTable::pluralCategory(language, count), category);
    }

    // A form is found under the plural phrase and "|category"; one falls back
    // to the singular phrase, every other form to the plural phrase itself.
    void pluralForms_data()
    {
        QTest::addColumn<double>("count");
        QTest::addColumn<QString>("topics");
        QTest::addColumn<QString>("ago");
        // Names each row after its count, so a failure tells which number broke.
        const auto row = [](double count, const QString &topics, const QString &ago) {
            QTest::addRow("%g", count) << count << topics << ago;
        };
        // The two phrases part ways at zero: topics has a "|zero" text, while the one for ago is
        // empty, so ago falls back to its plain entry and shows the 0.
        row(0, QStringLiteral("لا موضوعات"), QStringLiteral("منذ 0 دقيقة"));
        // There is no "@n topics|one", so this text comes from the singular phrase "@n topic". The
        // ago phrase has its own "|one" entry.
        row(1, QStringLiteral("موضوع واحد"), QStringLiteral("منذ دقيقة"));
        row(2, QStringLiteral("موضوعان"), QStringLiteral("منذ دقيقتين"));
        row(3, QStringLiteral("3 موضوعات"), QStringLiteral("منذ 3 دقائق"));
        row(10, QStringLiteral("10 موضوعات"), QStringLiteral("منذ 10 دقائق"));
        row(11, QStringLiteral("11 موضوعًا"), QStringLiteral("منذ 11 دقيقة"));
        row(99, QStringLiteral("99 موضوعًا"), QStringLiteral("منذ 99 دقيقة"));
        // From 100 on the category is "other", for which the table has no entry, so the text under
        // the plural phrase itself is used.
        row(100, QStringLiteral("100 موضوع"), QStringLiteral("منذ 100 دقيقة"));
        row(101, QStringLiteral("101 موضوع"), QStringLiteral("منذ 101 دقيقة"));
    }
    void pluralForms()
    {
        QFETCH(double, count);
        QFETCH(QString, topics);
        QFETCH(QString, ago);
        auto *table = kp::TranslationTable::instance();
        // This replaces init's Arabic table as a whole; init puts it back before the next row.
        table->setTable(QStringLiteral("ar"), Table{{QStringLiteral("@n topic"), QStringLiteral("موضوع واحد")},
                                                    {QStringLiteral("@n topics"), QStringLiteral("@n موضوع")},
                                                    {QStringLiteral("@n topics|zero"), QStringLiteral("لا موضوعات")},
                                                    {QStringLiteral("@n topics|two"), QStringLiteral("موضوعان")},
                                                    {QStringLiteral("@n topics|few"), QStringLiteral("@n موضوعات")},
                                                    {QStringLiteral("@n topics|many"), QStringLiteral("@n موضوعًا")},
                                                    // One phrase for both: its one form is its own.
                                                    {QStringLiteral("@nm ago"), QStringLiteral("منذ @n دقيقة")},
                                                    {QStringLiteral("@nm ago|one"), QStringLiteral("منذ دقيقة")},
                                                    {QStringLiteral("@nm ago|two"), QStringLiteral("منذ دقيقتين")},
                                                    {QStringLiteral("@nm ago|few"), QStringLiteral("منذ @n دقائق")},
                                                    // An empty form counts as missing.
                                                    {QStringLiteral("@nm ago|zero"), QString()}});
        table->setLanguage(QStringLiteral("ar"));
        // The phrases say "@n", not "@count", so the number has to be passed as a parameter too.
        // It is a double, yet whole values appear without a point, as in "3".
        const QVariantMap n{{QStringLiteral("n"), count}};
        QCOMPARE(kp::trPlural(count, QStringLiteral("@n topic"), QStringLiteral("@n topics"), n), topics);
        // With the same phrase given as singular and plural, only the "|category" entries can tell
        // the forms apart.
        QCOMPARE(kp::trPlural(count, QStringLiteral("@nm ago"), QStringLiteral("@nm ago"), n), ago);
        // English has no table: the singular for one, the plural otherwise.
        table->setLanguage(QStringLiteral("en"));
        // Expected for 1 is "1 topic" and for 11 "11 topics": the Arabic categories must have no
        // effect once the language is English.
        QCOMPARE(kp::trPlural(count, QStringLiteral("@n topic"), QStringLiteral("@n topics"), n),
                 QStringLiteral("%1 %2").arg(count).arg(count == 1 ? "topic" : "topics"));
    }

    // QML reaches it like tr: bound texts follow the count and the language.
    void pluralFromQml()
    {
        // The types have to be registered before the component is compiled, or the import of
        // KavimPlus.Framework does not resolve.
        kp::registerFrameworkQmlTypes();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // Only total is passed for the progress text; "@count" is filled from the first argument.
        component.setData(R"(import QtQml
import KavimPlus.Framework
QtObject {
    property int n: 1
    property string lessons: Tr.trPlural(n, "@count lesson", "@count lessons")
    property string progress: Tr.trPlural(n, "@count of @total done", "@count of @total done", { total: 4 })
})",
                          QUrl("inline.qml"));
        // create returns null when the QML fails to load, and the check below then prints the
        // reason. The object is declared after the engine, so it is destroyed before it.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("lessons").toString(), QStringLiteral("1 lesson"));
        object->setProperty("n", 7);
        QCOMPARE(object->property("lessons").toString(), QStringLiteral("7 lessons"));
        QCOMPARE(object->property("progress").toString(), QStringLiteral("7 of 4 done"));
        // Nothing in the object changes here, so the new texts show that the bindings depend on
        // the language and not just on n.
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("ar"));
        QCOMPARE(object->property("lessons").toString(), QStringLiteral("7 دروس"));
        QCOMPARE(object->property("progress").toString(), QStringLiteral("7 من 4"));
        // Going back to 1 under Arabic picks the singular entry, so count and language work
        // together in one binding.
        object->setProperty("n", 1);
        QCOMPARE(object->property("lessons").toString(), QStringLiteral("درس واحد"));
    }

    // Each change re-evaluates bound texts: the signal fires and the
    // revision moves, also for a forced update that changes nothing.
    void changesNotify()
    {
        auto *table = kp::TranslationTable::instance();
        QSignalSpy spy(table, &kp::TranslationTable::changed);
        // Taken before the first change, as the check at the end compares against it.
        const int revision = table->revision();

        table->setLanguage(QStringLiteral("ar"));
        QCOMPARE(spy.count(), 1);
        table->setLanguage(QStringLiteral("ar"));
        QCOMPARE(spy.count(), 1); // same language: nothing to redo

        table->forceUpdate();
        QCOMPARE(spy.count(), 2);
        // Replacing the table of the current language has to notify as well, since texts on screen
        // may come from it.
        table->setTable(QStringLiteral("ar"), Table{{QStringLiteral("Retry"), QStringLiteral("أعد")}});
        QCOMPARE(spy.count(), 3);
        // Three signals mean at least three steps; the revision may move further, so bindings
        // should rely on it changing and not on its exact value.
        QVERIFY(table->revision() >= revision + 3);
        QCOMPARE(kp::tr(QStringLiteral("Retry")), QStringLiteral("أعد"));
    }

    // A table replaces that language's table as a whole; others stay.
    void setTableReplacesWhole()
    {
        auto *table = kp::TranslationTable::instance();
        table->setLanguage(QStringLiteral("ar"));
        // The new Arabic table lacks "Retry", so the text from init must be gone and the phrase
        // shows itself; a merge would keep the old translation.
        table->setTables({{QStringLiteral("ar"), Table{{QStringLiteral("Cancel"), QStringLiteral("إلغاء")}}}});
        QCOMPARE(kp::tr(QStringLiteral("Retry")), QStringLiteral("Retry"));
        QCOMPARE(kp::tr(QStringLiteral("Cancel")), QStringLiteral("إلغاء"));
        QVERIFY(table->table(QStringLiteral("bn")).isEmpty());
    }

    void rightToLeft_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rtl");
        // The region suffix and upper case must not hide a right-to-left language.
        for (const char *code : {"ar", "fa", "he", "ps", "ur", "ar-EG", "AR"})
            QTest::newRow(code) << code << true;
        // Here "tr" is a language code. The empty code counts as left to right, and its row gets a
        // readable name.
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
