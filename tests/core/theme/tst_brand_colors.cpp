/*
 * Checks how kp::BvColors reads hex text, stores a brand pair, builds gradients from that pair and
 * sets an alpha. The pair is process-wide state behind static functions, so init() restores the
 * defaults before each test function and data row. A _data() function fills the table that its
 * namesake reads with QFETCH, one run per row. After applyBrand(), primary(), primary2() and both
 * gradients answer from the pair it stored.
 */
#include "core/theme/bv_colors.h"

#include <QSignalSpy>
#include <QtTest>

using kp::BvColors;

Q_DECLARE_METATYPE(std::optional<QColor>)

namespace {
// Goes through fromRgba() because the QColor(QRgb) constructor drops the alpha byte and makes the
// colour opaque.
QColor argb(QRgb v)
{
    return QColor::fromRgba(v);
}
} // namespace

class TestBrandColors : public QObject {
    Q_OBJECT
private slots:
    // Without this a row would start from the brand of the row before, and the "changed" results
    // would depend on the order of the rows.
    void init() { BvColors::resetForTests(); }

    void startsWithDefaults()
    {
        QCOMPARE(BvColors::primary().rgba(), 0xFF0F2C4Cu);
        QCOMPARE(BvColors::primary2().rgba(), 0xFF0E7C7Bu);
    }

    void parseHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<uint>("argb");
        QTest::newRow("hash six") << "#0E7C7B" << true << 0xFF0E7C7Bu;
        QTest::newRow("lower case, no hash") << "0e7c7b" << true << 0xFF0E7C7Bu;
        QTest::newRow("blanks around") << "  #0E7C7B \t" << true << 0xFF0E7C7Bu;
        QTest::newRow("every hash removed") << "##0E7C#7B" << true << 0xFF0E7C7Bu;
        // Each digit is written twice, a to AA, b to BB, c to CC, and the missing alpha becomes
        // FF.
        QTest::newRow("three digits doubled") << "#abc" << true << 0xFFAABBCCu;
        QTest::newRow("f80") << "f80" << true << 0xFFFF8800u;
        // With eight digits the alpha comes first: 80 is the alpha and FF the red.
        QTest::newRow("eight digits keep alpha") << "80FF0000" << true << 0x80FF0000u;
        // A valid colour whose value is 0, so success has to be read from the optional and not
        // from the number.
        QTest::newRow("transparent") << "#00000000" << true << 0x00000000u;
        QTest::newRow("five digits") << "12345" << false << 0u;
        QTest::newRow("seven digits") << "#1234567" << false << 0u;
        QTest::newRow("four digits") << "#abcd" << false << 0u;
        QTest::newRow("empty") << "" << false << 0u;
        QTest::newRow("only hash") << "#" << false << 0u;
        QTest::newRow("not hex") << "#GGHHII" << false << 0u;
        // Eight characters, the length of a colour with alpha, and number parsers often take 0x in
        // base 16. A length check alone would let it in.
        QTest::newRow("0x prefix is not a digit") << "0x0E7C7B" << false << 0u;
        QTest::newRow("sign is not a digit") << "+0E7C7B" << false << 0u;
        // Six characters with the blank counted, so only a check of the digits turns it down.
        QTest::newRow("inner blank") << "0E7 7B" << false << 0u;
    }
    void parseHex()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(uint, argb);
        const auto color = BvColors::parseHex(text);
        // Compared first, because a failed QCOMPARE leaves the function and the optional is then
        // not dereferenced while empty. On invalid rows argb is only a filler.
        QCOMPARE(color.has_value(), valid);
        if (valid)
            QCOMPARE(color->rgba(), QRgb(argb));
    }

    void applyBrand_data()
    {
        QTest::addColumn<QString>("primaryHex");
        QTest::addColumn<QString>("secondaryHex");
        QTest::addColumn<uint>("primary");
        QTest::addColumn<uint>("primary2");
        QTest::addColumn<bool>("changed");
        QTest::newRow("defaults change nothing") << "#0F2C4C"
                                                 << "#0E7C7B" << 0xFF0F2C4Cu << 0xFF0E7C7Bu << false;
        QTest::newRow("defaults in other spelling") << " 0f2c4c"
                                                    << "0E7C7B " << 0xFF0F2C4Cu << 0xFF0E7C7Bu << false;
        // 0.65 x red + 0.35 x 0E7C7B, channel by channel.
        QTest::newRow("bad secondary mixes") << "#FF0000"
                                             << "teal" << 0xFFFF0000u << 0xFFAB2B2Bu << true;
        QTest::newRow("both given") << "#FF0000"
                                    << "#00FF00" << 0xFFFF0000u << 0xFF00FF00u << true;
        QTest::newRow("bad primary falls back") << "nope"
                                                << "#00FF00" << 0xFF0F2C4Cu << 0xFF00FF00u << true;
        // Both unreadable: the default primary and its mix, which is not the default secondary.
        QTest::newRow("both unreadable") << ""
                                         << "" << 0xFF0F2C4Cu << 0xFF0F485Cu << true;
        // Alpha is mixed like the other channels: 0.65 x 0 + 0.35 x 255 = 89.25, which is 59 in
        // hex.
        QTest::newRow("translucent primary mixes alpha") << "#00000000"
                                                         << "x" << 0x00000000u << 0x59052B2Bu << true;
    }
    void applyBrand()
    {
        QFETCH(QString, primaryHex);
        QFETCH(QString, secondaryHex);
        QFETCH(uint, primary);
        QFETCH(uint, primary2);
        QFETCH(bool, changed);
        // The spy must exist before applyBrand(), since it counts only signals sent after its
        // construction.
        QSignalSpy spy(BvColors::instance(), &BvColors::brandChanged);
        QCOMPARE(BvColors::applyBrand(primaryHex, secondaryHex), changed);
        QCOMPARE(BvColors::primary().rgba(), QRgb(primary));
        QCOMPARE(BvColors::primary2().rgba(), QRgb(primary2));
        QCOMPARE(spy.count(), changed ? 1 : 0);
        // The same brand again is no change and no report.
        QVERIFY(!BvColors::applyBrand(primaryHex, secondaryHex));
        QCOMPARE(spy.count(), changed ? 1 : 0);
    }

    // A single step in the blue of either colour is enough. The last call repeats the stored pair
    // and has to return false.
    void changingOneColourIsAChange()
    {
        QVERIFY(BvColors::applyBrand("#0F2C4C", "#0E7C7C"));
        QVERIFY(BvColors::applyBrand("#0F2C4D", "#0E7C7C"));
        QVERIFY(!BvColors::applyBrand("#0F2C4D", "#0E7C7C"));
    }

    void gradients_data()
    {
        QTest::addColumn<QString>("primaryHex");
        QTest::addColumn<QString>("secondaryHex");
        QTest::addColumn<uint>("mid");
        // Halves round up: red (15 + 14) / 2 = 14.5 gives 0F, green 84 gives 54, blue 99.5 gives
        // 64.
        QTest::newRow("defaults") << "#0F2C4C"
                                  << "#0E7C7B" << 0xFF0F5464u;
        QTest::newRow("black to white") << "#000000"
                                        << "#FFFFFF" << 0xFF808080u;
        // Channels are mixed without weighting by alpha: red 255 and 0 give 80 in hex although the
        // red end is fully transparent.
        QTest::newRow("alpha too") << "#00FF0000"
                                   << "#FF0000FF" << 0x80800080u;
        QTest::newRow("same colour") << "#123456"
                                     << "#123456" << 0xFF123456u;
    }
    void gradients()
    {
        QFETCH(QString, primaryHex);
        QFETCH(QString, secondaryHex);
        QFETCH(uint, mid);
        BvColors::applyBrand(primaryHex, secondaryHex);
        const QColor p = BvColors::primary();
        const QColor p2 = BvColors::primary2();

        const kp::BvGradient g = BvColors::gradient();
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(g.colors, (QList<QColor>{p, p2}));
        QCOMPARE(g.stops(), (QList<qreal>{0.0, 1.0}));
        QCOMPARE(g.start, QPointF(0, 0));
        QCOMPARE(g.end, QPointF(1, 1));
        QCOMPARE(g.at(0.5).rgba(), QRgb(mid));

        const kp::BvGradient hero = BvColors::heroGradient();
        QCOMPARE(hero.colors.size(), 3);
        QCOMPARE(hero.colors.at(0), p);
        // Mixed colours are compared as rgba(), in 8-bit channels, because QColor's own comparison
        // also sees the finer 16-bit values.
        QCOMPARE(hero.colors.at(1).rgba(), QRgb(mid));
        QCOMPARE(hero.colors.at(2), p2);
        QCOMPARE(hero.stops(), (QList<qreal>{0.0, 0.5, 1.0}));
        QCOMPARE(hero.at(0).rgba(), p.rgba());
        QCOMPARE(hero.at(1).rgba(), p2.rgba());
    }

    void gradientsAreReadAfterABrandChange()
    {
        // Holds the default pair that init() restored. It must keep those colours after the brand
        // changes, or the last check would find both gradients equal.
        const kp::BvGradient before = BvColors::gradient();
        BvColors::applyBrand("#FF0000", "#0000FF");
        QCOMPARE(BvColors::gradient().colors, (QList<QColor>{argb(0xFFFF0000), argb(0xFF0000FF)}));
        QVERIFY(!(before == BvColors::gradient()));
    }

    void linearGradientSpansTheBox()
    {
        BvColors::applyBrand("#FF0000", "#0000FF");
        // The unit square is stretched over the rectangle: (0, 0) lands on its corner (10, 20) and
        // (1, 1) on (10 + 200, 20 + 100).
        const QLinearGradient lg = BvColors::heroGradient().toLinear(QRectF(10, 20, 200, 100));
        QCOMPARE(lg.start(), QPointF(10, 20));
        QCOMPARE(lg.finalStop(), QPointF(210, 120));
        QCOMPARE(lg.stops().size(), 3);
        QCOMPARE(lg.stops().at(1).first, 0.5);
        QCOMPARE(lg.stops().at(1).second.rgba(), 0xFF800080u);
    }

    void withAlpha_data()
    {
        QTest::addColumn<qreal>("fraction");
        QTest::addColumn<int>("alpha");
        QTest::newRow("0.08") << 0.08 << 20;
        // 0.18 x 255 = 45.9 must round to 46, where cutting off would give 45. For 0.08 the
        // product is 20.4, so 20.
        QTest::newRow("0.18") << 0.18 << 46;
        QTest::newRow("opaque") << 1.0 << 255;
        QTest::newRow("clamped below") << -1.0 << 0;
        QTest::newRow("clamped above") << 2.0 << 255;
    }
    void withAlpha()
    {
        QFETCH(qreal, fraction);
        QFETCH(int, alpha);
        // The input already has alpha 33 in hex. The fraction replaces it and does not scale it:
        // 0.08 gives 20, not 4.
        const QColor c = BvColors::withAlpha(argb(0x330F2C4C), fraction);
        QCOMPARE(c.alpha(), alpha);
        QCOMPARE(c.rgb(), argb(0xFF0F2C4C).rgb());
    }
};

QTEST_GUILESS_MAIN(TestBrandColors)
#include "tst_brand_colors.moc"
