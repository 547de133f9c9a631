/*
 * Checks how the brand pair and the light, dark or system mode turn into theme data, and how
 * window widths turn into column counts. The three singletons form a chain: a change in BvColors
 * or in the mode makes AppTheme report a new current theme, and BvContext reports in turn and
 * answers with the matching colours. They outlive a single test, so init() sets brand, system
 * brightness and mode back first. Static builders such as AppTheme::light() and
 * BvContext::fitColumnsIn() are tested directly with their inputs.
 */
#include "core/theme/app_theme.h"
#include "core/theme/bv_colors.h"
#include "core/theme/bv_context.h"

#include <QSignalSpy>
#include <QtTest>

using kp::AppTheme;
using kp::BvColors;
using kp::BvContext;

namespace {
QColor argb(QRgb v)
{
    return QColor::fromRgba(v);
}
// QFont keeps letter spacing in 1/64 pixel steps.
bool sameSpacing(qreal a, qreal b)
{
    // For example -0.8 is 51.2 steps of 1/64 and is kept as 51, about -0.797. An exact comparison
    // would fail.
    return qAbs(a - b) <= 1.0 / 64;
}
} // namespace

class TestTheme : public QObject {
    Q_OBJECT
private slots:
    // Runs before every row and before any spy is made, so signals sent by this reset are not
    // counted. The window width in BvContext is not reset and carries over between rows.
    void init()
    {
        BvColors::resetForTests();
        AppTheme::instance()->setSystemDark(false);
        AppTheme::instance()->setMode(QStringLiteral("light"));
    }

    void gridColumns_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("wide");
        QTest::newRow("zero") << 2 << 0.0 << 2 << false;
        QTest::newRow("just under 700") << 2 << 699.9 << 2 << false;
        // From 700 on one column is added to the base, and from 1000 on two: base 2 gives 3, then
        // 4. Both limits belong to the wider side.
        QTest::newRow("700 is wide") << 2 << 700.0 << 3 << true;
        QTest::newRow("just under 1000") << 2 << 999.5 << 3 << true;
        QTest::newRow("1000") << 2 << 1000.0 << 4 << true;
        // The extra columns stop at two, so base 1 gives 3 however wide the window is.
        QTest::newRow("very wide") << 1 << 4000.0 << 3 << true;
    }
    void gridColumns()
    {
        QFETCH(int, base);
        QFETCH(qreal, width);
        QFETCH(int, expected);
        QFETCH(bool, wide);
        QCOMPARE(BvContext::gridColumnsAt(base, width), expected);
        // Asked before the window width is set, so the result has to come from the width passed in
        // and not from the one left by the previous row.
        QCOMPARE(BvContext::instance()->gridColumns(base, width), expected);
        QSignalSpy spy(BvContext::instance(), &BvContext::windowWidthChanged);
        BvContext::instance()->setWindowWidth(width);
        QCOMPARE(BvContext::instance()->isWide(), wide);
        BvContext::instance()->setWindowWidth(width);
        // The second call with the same width must stay silent. Zero signals are accepted too,
        // since the first call changes nothing when the width is already the stored one.
        QVERIFY(spy.count() <= 1);
    }

    void fitColumns_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("itemWidth");
        QTest::addColumn<int>("expected");
        // n items need n x 220 plus n - 1 gaps of 12, so the count is (1000 + 12) / (220 + 12) =
        // 4.36, cut to 4.
        QTest::newRow("1000") << 6 << 1000.0 << 220.0 << 4;
        // Not even one item fits into 100, yet the result never drops below 2. Zero and negative
        // widths end at the same floor.
        QTest::newRow("narrow raised to 2") << 6 << 100.0 << 220.0 << 2;
        QTest::newRow("wide lowered to max") << 6 << 5000.0 << 220.0 << 6;
        // The store's grid, 2000 wide less its 40 of margins: 8.5 columns fit.
        QTest::newRow("max 8") << 8 << 1960.0 << 220.0 << 8;
        QTest::newRow("zero width") << 6 << 0.0 << 220.0 << 2;
        QTest::newRow("negative width") << 6 << -40.0 << 220.0 << 2;
        // Three items and two gaps: 3 x 220 + 2 x 12 = 684.
        QTest::newRow("exact fit of three") << 6 << 684.0 << 220.0 << 3;
        // (683 + 12) / 232 is just under 3 and is cut, not rounded.
        QTest::newRow("one pixel short of three") << 6 << 683.0 << 220.0 << 2;
        QTest::newRow("zero item width") << 5 << 300.0 << 0.0 << 5;
        // Item and gap add up to 0 here, which cannot serve as a divisor. The expected answer is
        // the maximum.
        QTest::newRow("degenerate item width") << 4 << 300.0 << -12.0 << 4;
    }
    void fitColumns()
    {
        QFETCH(int, max);
        QFETCH(qreal, width);
        QFETCH(qreal, itemWidth);
        QFETCH(int, expected);
        QCOMPARE(BvContext::fitColumnsIn(max, width, itemWidth), expected);
    }

    void modeDecidesBrightness_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<QString>("storedMode");
        QTest::addColumn<bool>("dark");
        // The system setting is the opposite of the mode in this row and the next, so a mode that
        // merely followed the system would be caught.
        QTest::newRow("light") << "light" << true << "light" << false;
        QTest::newRow("dark") << "dark" << false << "dark" << true;
        QTest::newRow("system light") << "system" << false << "system" << false;
        QTest::newRow("system dark") << "system" << true << "system" << true;
        // Mode words are matched with their case. As the system is dark as well, brightness alone
        // would not tell "Dark" from "dark"; the stored mode does.
        QTest::newRow("unknown word is system") << "Dark" << true << "system" << true;
        QTest::newRow("empty is system") << "" << false << "system" << false;
    }
    void modeDecidesBrightness()
    {
        QFETCH(QString, mode);
        QFETCH(bool, systemDark);
        QFETCH(QString, storedMode);
        QFETCH(bool, dark);
        auto *theme = AppTheme::instance();
        theme->setSystemDark(systemDark);
        theme->setMode(mode);
        QCOMPARE(theme->mode(), storedMode);
        QCOMPARE(theme->isDark(), dark);
        QCOMPARE(theme->current().isDark, dark);
        QCOMPARE(BvContext::instance()->isDark(), dark);

        const auto *ctx = BvContext::instance();
        // The colours are written out here, so an accidental edit of the palette shows up.
        // buildSeparatesSeedFromBrand() compares with BvPalette itself and would follow such an
        // edit.
        QCOMPARE(ctx->mutedColor(), argb(dark ? 0xFF8B95AB : 0xFF64748B));
        QCOMPARE(ctx->borderColor(), argb(dark ? 0xFF24304A : 0xFFECEEF3));
        QCOMPARE(ctx->inkColor(), argb(dark ? 0xFFE2E8F0 : 0xFF0F172A));
        QCOMPARE(ctx->cardColor(), argb(dark ? 0xFF131C31 : 0xFFFFFFFF));
        QCOMPARE(ctx->backgroundColor(), argb(dark ? 0xFF0B1120 : 0xFFF7F8FC));
        QCOMPARE(ctx->text().color, ctx->inkColor());
    }

    void switchingModeReportsOnce()
    {
        QSignalSpy theme(AppTheme::instance(), &AppTheme::changed);
        QSignalSpy ctx(BvContext::instance(), &BvContext::changed);
        // init() left the mode at light, so the first call is a real change and the second is not.
        // Both singletons must report exactly once for the pair of calls.
        AppTheme::instance()->setMode(QStringLiteral("dark"));
        AppTheme::instance()->setMode(QStringLiteral("dark"));
        QCOMPARE(theme.count(), 1);
        QCOMPARE(ctx.count(), 1);
    }

    void softPrimaryFollowsBrand()
    {
        auto *ctx = BvContext::instance();
        QCOMPARE(ctx->softPrimary(), BvColors::withAlpha(argb(0xFF0F2C4C), 0.08));
        QSignalSpy spy(ctx, &BvContext::changed);
        QVERIFY(BvColors::applyBrand("#FF0000", "#00FF00"));
        // Only the arrival of a report matters here; the number for one brand change is left open
        // for the context, while AppTheme is held to exactly one below.
        QVERIFY(spy.count() >= 1);
        QCOMPARE(ctx->softPrimary(), BvColors::withAlpha(argb(0xFFFF0000), 0.08));
        AppTheme::instance()->setMode(QStringLiteral("dark"));
        // The tint is the primary with a new alpha, 0.08 in light mode and 0.18 in dark. The mode
        // switch must keep the red brand set above.
        QCOMPARE(ctx->softPrimary(), BvColors::withAlpha(argb(0xFFFF0000), 0.18));
    }

    void currentThemeRebuildsOnBrandChange()
    {
        auto *theme = AppTheme::instance();
        QSignalSpy spy(theme, &AppTheme::changed);
        BvColors::applyBrand("#FF0000", "#00FF00");
        QCOMPARE(spy.count(), 1);
        // current() is built with the brand primary as its seed, so here seed and button colour
        // agree. They part only when a builder is given another seed.
        QCOMPARE(theme->current().seed, argb(0xFFFF0000));
        QCOMPARE(theme->current().colorScheme.secondary, argb(0xFF00FF00));
        QCOMPARE(theme->current().raisedButton.background, argb(0xFFFF0000));
    }

    // The seed drives the scheme and chips; buttons, inputs and bars take
    // the brand primary of the moment of the build.
    void buildSeparatesSeedFromBrand_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void buildSeparatesSeedFromBrand()
    {
        QFETCH(bool, dark);
        BvColors::applyBrand("#123456", "#0E7C7B");
        // Chosen to differ from the brand. With equal colours a field that took the wrong one of
        // the two would still pass.
        const QColor seed = argb(0xFFAA5500);
        const QColor brand = argb(0xFF123456);
        const kp::BvThemeData t = dark ? AppTheme::dark(seed) : AppTheme::light(seed);
        const kp::BvPalette p = kp::BvPalette::of(dark);

        QCOMPARE(t.isDark, dark);
        QCOMPARE(t.colorScheme.isDark, dark);
        QCOMPARE(t.colorScheme.primary, seed);
        QCOMPARE(t.colorScheme.secondary, argb(0xFF0E7C7B));
        QCOMPARE(t.colorScheme.surface, p.card);
        QCOMPARE(t.colorScheme.error, argb(0xFFEF4444));
        QCOMPARE(t.chip.selected, seed);
        QCOMPARE(t.chip.fill(true), seed);
        QCOMPARE(t.chip.fill(false), p.chip);
        QCOMPARE(t.filledButton.background, seed);

        QCOMPARE(t.raisedButton.background, brand);
        QCOMPARE(t.raisedButton.foreground, argb(0xFFFFFFFF));
        QCOMPARE(t.outlinedButton.foreground, brand);
        QCOMPARE(t.outlinedButton.outline, brand);
        QCOMPARE(t.outlinedButton.outlineWidth, 1.5);
        QCOMPARE(t.textButton.foreground, brand);
        QCOMPARE(t.input.focusedOutline, brand);
        QCOMPARE(t.bottomNav.selected, brand);
        QCOMPARE(t.navBar.selected, brand);
        // The same brand colour as above with its alpha set to 0.12 x 255 = 30.6, rounded to 31.
        QCOMPARE(t.navBar.indicator, BvColors::withAlpha(brand, 0.12));
        QCOMPARE(t.tabBar.indicator, brand);
        QCOMPARE(t.progressColor, brand);

        QCOMPARE(t.background, p.background);
        QCOMPARE(t.appBar.background, p.background);
        QCOMPARE(t.appBar.foreground, p.ink);
        QCOMPARE(t.card.color, p.card);
        QCOMPARE(t.card.borderColor, p.border);
        QCOMPARE(t.dividerColor, p.border);
        QCOMPARE(t.input.fill, p.card);
        QCOMPARE(t.input.outline, p.inputOutline);
        QCOMPARE(t.input.labelColor, p.muted);
        QCOMPARE(t.bottomNav.unselected, p.muted);
        QCOMPARE(t.tabBar.divider, p.border);
        QCOMPARE(t.bottomSheetBackground, p.card);
    }

    void textStyles_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("weight");
        QTest::addColumn<qreal>("spacing");
        // The roles are property names of BvTextTheme, looked up at run time, so a renamed
        // property fails in the test and not at compile time.
        QTest::newRow("headline medium") << "headlineMedium" << 800 << -0.8;
        QTest::newRow("headline small") << "headlineSmall" << 800 << -0.6;
        QTest::newRow("title large") << "titleLarge" << 800 << -0.4;
        QTest::newRow("title medium") << "titleMedium" << 700 << -0.2;
        QTest::newRow("title small") << "titleSmall" << 700 << 0.1;
        QTest::newRow("label large") << "labelLarge" << 700 << 0.1;
        QTest::newRow("body medium") << "bodyMedium" << 400 << 0.25;
    }
    void textStyles()
    {
        QFETCH(QString, role);
        QFETCH(int, weight);
        QFETCH(qreal, spacing);
        // Kept in a local because readOnGadget() below reads through a pointer to it.
        const kp::BvTextTheme text = AppTheme::light(BvColors::primary()).text;
        const QMetaProperty prop = kp::BvTextTheme::staticMetaObject.property(
            kp::BvTextTheme::staticMetaObject.indexOfProperty(role.toLatin1()));
        // An unknown role gives index -1 and an invalid property. Stopping here keeps a wrong name
        // from being reported as a wrong font.
        QVERIFY(prop.isValid());
        const QFont f = prop.readOnGadget(&text).value<QFont>();
        QCOMPARE(f.family(), QStringLiteral("Tajawal"));
        QCOMPARE(int(f.weight()), weight);
        QCOMPARE(f.capitalization(), QFont::MixedCase);
        QVERIFY2(sameSpacing(f.letterSpacing(), spacing), qPrintable(QString::number(f.letterSpacing())));
    }

    void componentFonts()
    {
        const kp::BvThemeData t = AppTheme::light(BvColors::primary());
        QCOMPARE(t.fontFamily, QStringLiteral("Tajawal"));
        QCOMPARE(t.appBar.titleFont.pixelSize(), 19);
        QCOMPARE(int(t.appBar.titleFont.weight()), 800);
        QVERIFY(sameSpacing(t.appBar.titleFont.letterSpacing(), -0.4));
        // The three kinds share font, height and radius and differ in colours and outline. The
        // text button is not part of this rule.
        for (const kp::BvButtonTheme &b : {t.raisedButton, t.filledButton, t.outlinedButton}) {
            QCOMPARE(b.font.pixelSize(), 15);
            QCOMPARE(int(b.font.weight()), 700);
            QCOMPARE(b.minHeight, 50.0);
            QCOMPARE(b.radius, 12.0);
        }
        QCOMPARE(int(t.chip.labelFont.weight()), 600);
        QCOMPARE(t.bottomNav.selectedLabelFont.pixelSize(), 11);
        QCOMPARE(int(t.bottomNav.selectedLabelFont.weight()), 700);
        QCOMPARE(int(t.bottomNav.unselectedLabelFont.weight()), 600);
        // Unselected labels weigh 700 here but 600 in the bottom bar and the tabs, so the three
        // cannot share one font.
        QCOMPARE(int(t.navBar.unselectedLabelFont.weight()), 700);
        QCOMPARE(int(t.tabBar.unselectedLabelFont.weight()), 600);
        QCOMPARE(int(t.input.labelFont.weight()), 600);
        QCOMPARE(int(t.input.hintFont.weight()), 500);
    }
};

// Creates a GUI application object, which QFont needs.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
