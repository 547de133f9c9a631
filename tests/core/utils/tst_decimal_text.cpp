// Cutting an amount to two places toward zero and comparing amounts by their
// decimal texts: what a payout may ask for out of a balance.
#include "core/utils/decimal_text.h"

#include <QtTest>

// Each pair of slots below works as one test: the _data slot fills a table, and the slot of the
// same name runs once for each row. QFETCH finds a column by its name, so the name and type must
// agree in both.
class TestDecimalText : public QObject {
    Q_OBJECT
private slots:
    void truncatedFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // "none" for a text that is no decimal
        QTest::newRow("a third place is dropped, not rounded") << "1234.567"
                                                               << "1234.56";
        QTest::newRow("nines stay") << "9.999"
                                    << "9.99";
        QTest::newRow("one place") << "1234.5"
                                   << "1234.50";
        QTest::newRow("whole") << "100"
                               << "100.00";
        QTest::newRow("no whole part") << ".5"
                                       << "0.50";
        QTest::newRow("leading zeros") << "007.10"
                                       << "7.10";
        // Toward zero is not the same as down: a floor would give -2.68 here.
        QTest::newRow("negative toward zero") << "-2.679"
                                              << "-2.67";
        // The cut leaves no digit other than zero, so the minus sign has to go as well; "-0.00"
        // would fail.
        QTest::newRow("negative zero has no sign") << "-0.009"
                                                   << "0.00";
        QTest::newRow("blanks around") << " 3.14159 "
                                       << "3.14";
        // A general number parser would read this as 1000; here the exponent form is refused.
        QTest::newRow("exponent") << "1e3"
                                  << "none";
        QTest::newRow("comma") << "1,5"
                               << "none";
        QTest::newRow("empty") << ""
                               << "none";
    }
    void truncatedFromText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // value_or turns an empty result into "none", so a single comparison covers both valid and
        // refused texts.
        QCOMPARE(kp::decimal::truncated(text).value_or(QStringLiteral("none")), expected);
    }

    void truncatedFromNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1234.567") << 1234.567 << "1234.56";
        // The double nearest 0.29 lies below it: 0.29 * 100 cut in binary gives 28.
        QTest::newRow("0.29") << 0.29 << "0.29";
        // Cutting drops the 5 and leaves 2.67, where rounding the written digits half up would
        // give 2.68.
        QTest::newRow("2.675") << 2.675 << "2.67";
        QTest::newRow("zero") << 0.0 << "0.00";
        // Infinity has no decimal digits to cut; the expected result is a zero amount, not "none"
        // as for a bad text.
        QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << "0.00";
    }
    void truncatedFromNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(kp::decimal::truncated(value), expected);
    }

    void compare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected"); // -1, 0, 1; 2 for none
        QTest::newRow("trailing zeros are equal") << "1.50"
                                                  << "1.5" << 0;
        QTest::newRow("leading zeros are equal") << "0012"
                                                 << "12.000" << 0;
        QTest::newRow("zero and minus zero") << "-0.0"
                                             << "0" << 0;
        QTest::newRow("the cut balance is below the balance") << "1234.56"
                                                              << "1234.567" << -1;
        // Rounding 1234.567 up asks for 0.003 more than the balance holds, which the comparison
        // has to show as 1.
        QTest::newRow("the rounded balance is above it") << "1234.57"
                                                         << "1234.567" << 1;
        // Comparing character by character would put "1" before "9" and call 100 the smaller.
        QTest::newRow("longer whole part") << "100"
                                           << "99.99" << 1;
        QTest::newRow("a fraction of its own") << ".01"
                                               << "0" << 1;
        // By size 2 is above 1.5; with both signs negative the order turns round.
        QTest::newRow("negatives reverse") << "-2"
                                           << "-1.5" << -1;
        QTest::newRow("negative below positive") << "-5"
                                                 << "0.01" << -1;
        // 0.1 + 0.2 > 0.3 in binary; the texts are equal.
        QTest::newRow("no binary error") << "0.30"
                                         << "0.3" << 0;
        QTest::newRow("not a number") << "1e3"
                                      << "1" << 2;
    }
    void compare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        const std::optional<int> got = kp::decimal::compare(a, b);
        // Only the sign of the result counts, so it is reduced to -1, 0 or 1 first. An empty
        // result becomes 2, which no sign can equal.
        QCOMPARE(got ? (*got < 0 ? -1 : (*got > 0 ? 1 : 0)) : 2, expected);
        if (got) {
            // Swapping the arguments must also give a result, with the opposite sign: 1 for "100"
            // and "99.99" becomes -1. Rows without a result are left out, as -2 would match
            // nothing.
            const std::optional<int> back = kp::decimal::compare(b, a);
            QVERIFY(back);
            QCOMPARE(*back < 0 ? -1 : (*back > 0 ? 1 : 0), -expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestDecimalText)
#include "tst_decimal_text.moc"
