// The one text form of numbers: what records and route arguments write.
#include "framework/text_form.h"

#include <QtTest>

#include <cmath>
#include <limits>

// Each row of decimals_data is one run of decimals, which checks the text first and then, for
// finite values, that the text parses back to the number.
class TestTextForm : public QObject {
    Q_OBJECT
private slots:
    void decimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");

        QTest::newRow("whole keeps a point") << 12.0 << "12.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        // Negative zero equals zero in a number comparison, so only the text comparison in
        // decimals can notice a lost sign.
        QTest::newRow("negative zero keeps its sign") << -0.0 << "-0.0";
        QTest::newRow("shortest round trip") << 0.1 << "0.1";
        QTest::newRow("sum keeps every digit") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("negative") << -2.5 << "-2.5";
        QTest::newRow("long whole stays fixed") << 123456789.0 << "123456789.0";
        QTest::newRow("fixed on a tie") << 10000.0 << "10000.0";
        // The shorter form wins and a tie stays fixed: 100000 takes six characters against five
        // for 1e+05, while 10000 takes five either way. The ".0" is not counted.
        QTest::newRow("exponent when shorter") << 100000.0 << "1.0e+05";
        QTest::newRow("large exponent gets a point") << 1e21 << "1.0e+21";
        QTest::newRow("exponent with digits") << 1.5e300 << "1.5e+300";
        QTest::newRow("small exponent gets a point") << 1e-7 << "1.0e-07";
        QTest::newRow("smallest denormal") << 5e-324 << "5.0e-324";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "NaN";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity";
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-Infinity";
    }
    void decimals()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(kp::numberText(value), text);
        // NaN and the infinities are checked as text only.
        if (std::isfinite(value))
            QCOMPARE(text.toDouble(), value); // reads back to the same number
    }

    void integers()
    {
        QCOMPARE(kp::numberText(7), QStringLiteral("7"));
        QCOMPARE(kp::numberText(-12), QStringLiteral("-12"));
        // The ends of the 64-bit ranges show that integers do not pass through a double, which
        // would round 18446744073709551615 up to 18446744073709551616.
        QCOMPARE(kp::numberText(std::numeric_limits<qint64>::min()), QStringLiteral("-9223372036854775808"));
        QCOMPARE(kp::numberText(std::numeric_limits<quint64>::max()), QStringLiteral("18446744073709551615"));
        // A float goes the decimal way, never the integer one.
        QCOMPARE(kp::numberText(2.0f), QStringLiteral("2.0"));
    }
};

QTEST_GUILESS_MAIN(TestTextForm)
#include "tst_text_form.moc"
