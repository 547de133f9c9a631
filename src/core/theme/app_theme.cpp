/*
 * Turns a brightness and a seed colour into a full set of colours, fonts and sizes, keeps the set
 * in force in one process-wide object, and loads the fonts it draws with. A change of mode,
 * desktop brightness or brand ends in rebuild(), which computes the set afresh through _build()
 * and then emits changed(). _build() starts from the fixed light or dark palette and derives the
 * rest from it, the seed and the brand colours. Load the fonts before instance() is first called:
 * fonts made earlier lack the emoji family, and loading does not rebuild the theme.
 */
#include "core/theme/app_theme.h"

#include "core/theme/bv_colors.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QResource>

#include <initializer_list>

namespace kp {

namespace {

// The QColor constructor that takes a QRgb ignores the alpha byte and gives an opaque colour; the
// palette below goes through fromRgba, which keeps it.
const QColor _white(0xFFFFFFFF);
const QColor _black(0xFF000000);
const QColor _errorRed(0xFFEF4444);

// Text on a fill: white unless the fill is light.
QColor _on(const QColor &fill)
{
    // Weighted brightness on the 0..1 scale, green counting most. The built-in primary 0F2C4C
    // gives about 0.16 and gets white text; a white fill gives 1.0 and gets the dark ink.
    const qreal l = 0.2126 * fill.redF() + 0.7152 * fill.greenF() + 0.0722 * fill.blueF();
    return l > 0.55 ? QColor(0xFF0F172A) : _white;
}

QFont _style(int px, int weight, qreal spacing)
{
    return AppTheme::font(px, weight, spacing);
}

QFont _with(QFont f, int px, int weight)
{
    if (px > 0)
        f.setPixelSize(px);
    if (weight > 0)
        f.setWeight(QFont::Weight(weight));
    return f;
}

BvTextTheme _textTheme(const BvPalette &p)
{
    // The generated type scale, then the brand's heavier headings.
    BvTextTheme t;
    // The palette adds just the ink colour here; sizes, weights and spacing are the same in light
    // and dark.
    t.color = p.ink;
    t.displayLarge = _style(57, 400, -0.25);
    t.displayMedium = _style(45, 400, 0);
    t.displaySmall = _style(36, 400, 0);
    t.headlineLarge = _style(32, 400, 0);
    t.headlineMedium = _style(28, 800, -0.8);
    t.headlineSmall = _style(24, 800, -0.6);
    t.titleLarge = _style(22, 800, -0.4);
    t.titleMedium = _style(16, 700, -0.2);
    t.titleSmall = _style(14, 700, 0.1);
    t.bodyLarge = _style(16, 400, 0.5);
    t.bodyMedium = _style(14, 400, 0.25);
    t.bodySmall = _style(12, 400, 0.4);
    t.labelLarge = _style(14, 700, 0.1);
    t.labelMedium = _style(12, 500, 0.5);
    t.labelSmall = _style(11, 500, 0.5);
    return t;
}

} // namespace

// Computes the palette from constants on each call and keeps no state, so BvContext can call it
// for a single colour. The brand has no part in it: a brand change leaves these colours as they
// are.
BvPalette BvPalette::of(bool dark)
{
    BvPalette p;
    p.muted = QColor::fromRgba(dark ? 0xFF8B95AB : 0xFF64748B);
    p.border = QColor::fromRgba(dark ? 0xFF24304A : 0xFFECEEF3);
    p.ink = QColor::fromRgba(dark ? 0xFFE2E8F0 : 0xFF0F172A);
    p.card = QColor::fromRgba(dark ? 0xFF131C31 : 0xFFFFFFFF);
    p.background = QColor::fromRgba(dark ? 0xFF0B1120 : 0xFFF7F8FC);
    p.inputOutline = QColor::fromRgba(dark ? 0xFF24304A : 0xFFDFE3EC);
    p.chip = QColor::fromRgba(dark ? 0xFF131C31 : 0xFFF1F3F9);
    p.error = _errorRed;
    p.success = QColor::fromRgba(dark ? 0xFF34D399 : 0xFF047857);
    p.successSoft = QColor::fromRgba(dark ? 0xFF183942 : 0xFFD1FAE5);
    p.warning = QColor::fromRgba(dark ? 0xFFFBBF24 : 0xFFA84D08);
    p.warningSoft = QColor::fromRgba(dark ? 0xFF38362F : 0xFFFEF3C7);
    p.info = QColor::fromRgba(dark ? 0xFF38BDF8 : 0xFF0369A1);
    p.infoSoft = QColor::fromRgba(dark ? 0xFF193651 : 0xFFE0F2FE);
    p.danger = QColor::fromRgba(dark ? 0xFFF87171 : 0xFFB91C1C);
    p.dangerSoft = QColor::fromRgba(dark ? 0xFF382A3B : 0xFFFEE2E2);
    p.blueGrey = QColor::fromRgba(dark ? 0xFF90A4AE : 0xFF546E7A);
    p.blueGreySoft = QColor::fromRgba(dark ? 0xFF26313B : 0xFFECEFF1);
    p.rating = QColor::fromRgba(0xFFF59E0B);
    p.shimmer = QColor::fromRgba(dark ? 0xFF1E293B : 0xFFE9ECF3);
    p.shimmerHighlight = QColor::fromRgba(dark ? 0xFF273449 : 0xFFF7F8FC);
    p.bubble = QColor::fromRgba(dark ? 0xFF0B1120 : 0xFFF1F2F7);
    return p;
}

AppTheme *AppTheme::instance()
{
    static AppTheme *theme = new AppTheme;
    return theme;
}

AppTheme *AppTheme::create(QQmlEngine *, QJSEngine *)
{
    auto *theme = instance();
    // An engine takes ownership of what a singleton's create() returns unless told otherwise. It
    // would then delete the shared object on its own shutdown, while C++ code still holds the
    // pointer from instance().
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

AppTheme::AppTheme()
{
    // Until the platform says otherwise, guess from the desktop palette.
    if (qGuiApp)
        m_systemDark = QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
    // Built here once so that current() is filled before the first change; no signal is needed, as
    // nothing can be connected yet.
    m_current = _build(isDark(), BvColors::primary());
    connect(BvColors::instance(), &BvColors::brandChanged, this, &AppTheme::rebuild);
}

void AppTheme::setMode(const QString &mode)
{
    // Unknown words are folded into "system" before the comparison, so setting one while the mode
    // is already "system" neither rebuilds nor signals.
    const QString m =
        (mode == QLatin1String("light") || mode == QLatin1String("dark")) ? mode : QStringLiteral("system");
    if (m == m_mode)
        return;
    // Rebuilds even when the brightness stays the same, as when going from "system" on a dark
    // desktop to "dark": the mode property reports through changed() too.
    m_mode = m;
    rebuild();
}

void AppTheme::setSystemDark(bool dark)
{
    if (dark == m_systemDark)
        return;
    // Kept even while the mode is "light" or "dark", so a later return to "system" uses the latest
    // desktop state.
    m_systemDark = dark;
    rebuild();
}

// An explicit mode wins; the desktop's state counts under "system" alone.
bool AppTheme::isDark() const
{
    if (m_mode == QLatin1String("dark"))
        return true;
    if (m_mode == QLatin1String("light"))
        return false;
    return m_systemDark;
}

void AppTheme::rebuild()
{
    // The new theme must be in place before the signal, because bindings and BvContext's listeners
    // read current() again as soon as it arrives.
    m_current = _build(isDark(), BvColors::primary());
    emit changed();
}

// Gives a theme for a chosen seed without touching the one in force; nothing is signalled.
BvThemeData AppTheme::light(const QColor &seed)
{
    return _build(false, seed);
}

BvThemeData AppTheme::dark(const QColor &seed)
{
    return _build(true, seed);
}

namespace {

// Colour emoji for server texts; Tajawal has none. The first one installed wins.
QStringList &emojiFamilies()
{
    // Empty until loadTextFonts() finds an installed emoji family. font() reads it at the time of
    // the call, so fonts already handed out don't gain the fallback.
    static QStringList families;
    return families;
}

} // namespace

QFont AppTheme::font(int pixelSize, int weight, qreal letterSpacing)
{
    QFont f(fontFamily());
    if (!emojiFamilies().isEmpty())
        f.setFamilies(QStringList{fontFamily()} + emojiFamilies());
    // QFont refuses a pixel size of zero or less, so such a request becomes 14.
    f.setPixelSize(pixelSize > 0 ? pixelSize : 14);
    // Out-of-range weights are clamped: 0 becomes 100 and 1000 becomes 900.
    f.setWeight(QFont::Weight(qBound(100, weight, 900)));
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    // Set explicitly so styles that upper-case button labels keep our case.
    f.setCapitalization(QFont::MixedCase);
    return f;
}

// The seed sets the primary part of the colour scheme, the filled button and the selected chip;
// the other accents come from the current brand. In rebuild() the two are the same colour, but
// light() and dark() may be given a different seed.
BvThemeData AppTheme::_build(bool dark, const QColor &seed)
{
    const BvPalette p = BvPalette::of(dark);
    const QColor primary = BvColors::primary();
    const QColor primary2 = BvColors::primary2();

    BvThemeData t;
    t.isDark = dark;
    t.fontFamily = fontFamily();
    t.seed = seed;
    t.palette = p;

    // A reference into the result, filled first because the filled button further down copies its
    // colours from it.
    BvColorScheme &s = t.colorScheme;
    s.isDark = dark;
    s.primary = seed;
    s.onPrimary = _on(seed);
    // Containers are the seed pulled towards the background's end of the scale. With seed 0F2C4C,
    // light mode mixes in 82% white and gives (212, 217, 223); dark mode mixes in 35% black and
    // gives (10, 29, 49).
    s.primaryContainer = dark ? BvColors::mix(seed, _black, 0.35) : BvColors::mix(seed, _white, 0.82);
    s.onPrimaryContainer = dark ? BvColors::mix(seed, _white, 0.85) : BvColors::mix(seed, _black, 0.45);
    s.secondary = primary2;
    s.onSecondary = _on(primary2);
    s.secondaryContainer = dark ? BvColors::mix(primary2, _black, 0.35) : BvColors::mix(primary2, _white, 0.82);
    s.onSecondaryContainer = dark ? BvColors::mix(primary2, _white, 0.85) : BvColors::mix(primary2, _black, 0.45);
    s.surface = p.card;
    s.onSurface = p.ink;
    s.onSurfaceVariant = p.muted;
    s.outline = p.inputOutline;
    s.error = _errorRed;
    s.onError = _white;

    // Must come before the component fonts below, which are variants of these styles.
    t.text = _textTheme(p);
    t.background = p.background;

    t.appBar.background = p.background;
    t.appBar.foreground = p.ink;
    t.appBar.elevation = 0;
    t.appBar.scrolledUnderElevation = 0;
    t.appBar.centerTitle = false;
    QFont appBarTitle = _with(t.text.titleLarge, 19, 800);
    appBarTitle.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
    t.appBar.titleFont = appBarTitle;

    t.card.color = p.card;
    t.card.elevation = 0;
    t.card.margin = 0;
    t.card.radius = 16;
    t.card.borderColor = p.border;
    t.card.borderWidth = 1;

    t.dividerColor = p.border;
    t.dividerThickness = 1;
    t.dividerSpace = 1;

    BvInputTheme &in = t.input;
    in.fill = p.card;
    in.paddingH = 16;
    in.paddingV = 15;
    in.dense = false;
    in.radius = 12;
    // Size 0 keeps bodyLarge's 16 pixels; label and hint differ from it, and from each other, in
    // weight alone.
    in.labelFont = _with(t.text.bodyLarge, 0, 600);
    in.labelColor = p.muted;
    in.hintFont = _with(t.text.bodyLarge, 0, 500);
    in.hintColor = p.muted;
    in.outline = p.inputOutline;
    in.outlineWidth = 1;
    in.focusedOutline = primary;
    in.focusedOutlineWidth = 1.6;
    in.errorOutline = _errorRed;
    in.errorOutlineWidth = 1.0;
    in.focusedErrorOutlineWidth = 1.6;

    // One font for the raised, filled and outlined buttons, so their labels match; the text button
    // keeps labelLarge's 14 pixels.
    const QFont buttonFont = _with(t.text.labelLarge, 15, 700);
    t.raisedButton.background = primary;
    t.raisedButton.foreground = _white;
    t.raisedButton.minHeight = 50;
    t.raisedButton.radius = 12;
    t.raisedButton.paddingH = 24;
    t.raisedButton.paddingV = 0;
    t.raisedButton.elevation = 0;
    t.raisedButton.font = buttonFont;

    t.filledButton.background = s.primary;
    t.filledButton.foreground = s.onPrimary;
    t.filledButton.minHeight = 50;
    t.filledButton.radius = 12;
    t.filledButton.paddingH = 24;
    t.filledButton.font = buttonFont;

    t.outlinedButton.foreground = primary;
    t.outlinedButton.outline = primary;
    t.outlinedButton.outlineWidth = 1.5;
    t.outlinedButton.minHeight = 50;
    t.outlinedButton.radius = 12;
    t.outlinedButton.paddingH = 24;
    t.outlinedButton.font = buttonFont;

    t.textButton.foreground = primary;
    t.textButton.font = _with(t.text.labelLarge, 0, 700);
    t.textButton.minHeight = 40;
    t.textButton.radius = 999;
    t.textButton.paddingH = 12;

    t.chip.background = p.chip;
    t.chip.selected = seed;
    t.chip.labelFont = _with(t.text.labelMedium, 0, 600);
    t.chip.labelColor = p.ink;
    t.chip.selectedLabelColor = _white;
    t.chip.iconSize = 18;
    t.chip.iconColor = p.ink;
    t.chip.radius = 999;

    t.bottomNav.background = p.card;
    t.bottomNav.elevation = 0;
    t.bottomNav.height = 56;
    t.bottomNav.selected = primary;
    t.bottomNav.unselected = p.muted;
    // Made directly, without letter spacing, unlike the navBar labels below, which inherit 0.5
    // from labelSmall.
    t.bottomNav.selectedLabelFont = font(11, 700);
    t.bottomNav.unselectedLabelFont = font(11, 600);

    t.navBar.background = p.card;
    t.navBar.height = 66;
    t.navBar.indicator = BvColors::withAlpha(primary, 0.12);
    t.navBar.selected = primary;
    t.navBar.unselected = p.muted;
    // Both states share one weight, so a label keeps its width when selected and just its colour
    // changes.
    t.navBar.selectedLabelFont = _with(t.text.labelSmall, 0, 700);
    t.navBar.unselectedLabelFont = _with(t.text.labelSmall, 0, 700);

    t.tabBar.indicator = primary;
    t.tabBar.indicatorFitsLabel = true;
    t.tabBar.divider = p.border;
    t.tabBar.selectedLabel = primary;
    t.tabBar.selectedLabelFont = _with(t.text.titleSmall, 0, 700);
    t.tabBar.unselectedLabel = p.muted;
    t.tabBar.unselectedLabelFont = _with(t.text.titleSmall, 0, 600);

    t.snackBarFloating = true;
    t.snackBarRadius = 12;
    t.dialogRadius = 22;
    t.bottomSheetBackground = p.card;
    t.bottomSheetTopRadius = 24;
    t.bottomSheetDragHandle = true;
    t.progressColor = primary;
    t.listTileRadius = 12;
    return t;
}

namespace {
// A font compiled in uncompressed is handed over where it lies, in the
// library's mapped pages: read from a path, Qt would copy it onto the heap,
// and again for each thread that draws text.
int addFont(const QString &path)
{
    // The bytes are used in place only if they are stored uncompressed, since data() on a
    // compressed resource gives the packed bytes. fromRawData makes no copy, so the memory must
    // outlive the font, as data compiled into the program does.
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.data())
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
    // Fallback for compressed or missing resources, where Qt opens the path itself; a failure
    // gives -1, as above.
    return QFontDatabase::addApplicationFont(path);
}

// Adds compiled-in font files to the database and their families to `families`.
void addFonts(QStringList &families, std::initializer_list<const char *> files)
{
    for (const char *file : files) {
        const int id = addFont(QString::fromLatin1(file));
        // A file that fails is logged and skipped, so the remaining ones still load.
        if (id < 0) {
            qWarning("Font %s could not be loaded", file);
            continue;
        }
        // Several weights may report the same family name; it is listed once.
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families.append(family);
        }
    }
}

// One list shared by both loaders, so either returns what has been loaded so far.
QStringList &loadedFamilies()
{
    static QStringList families;
    return families;
}
} // namespace

QStringList loadTextFonts()
{
    static bool loaded = false;
    QStringList &families = loadedFamilies();
    // The font database needs the application object; try again once it exists.
    if (loaded || !qGuiApp)
        return families;
    // Set before loading, so a font that failed is not tried again on later calls.
    loaded = true;
    addFonts(families, {
                           ":/fonts/tajawal/400Regular/Tajawal_400Regular.ttf",
                           ":/fonts/tajawal/500Medium/Tajawal_500Medium.ttf",
                           ":/fonts/tajawal/700Bold/Tajawal_700Bold.ttf",
                           ":/fonts/tajawal/800ExtraBold/Tajawal_800ExtraBold.ttf",
                       });
    // Emoji (a server's "👋") come from a colour emoji font: after the theme's
    // family in every font the theme makes, and as its substitute for text
    // that names only the family.
    const QStringList installed = QFontDatabase::families();
    // List order decides, not the system's: with both Noto Color Emoji and Segoe UI Emoji
    // installed, Noto is taken. With none, fonts keep the single family.
    for (const char *emoji : {"Noto Color Emoji", "Segoe UI Emoji", "Apple Color Emoji"}) {
        if (installed.contains(QString::fromLatin1(emoji))) {
            // Must precede the setFont call below, so that the application's default font includes
            // the emoji family.
            emojiFamilies() = {QString::fromLatin1(emoji)};
            QFont::insertSubstitution(AppTheme::fontFamily(), QString::fromLatin1(emoji));
            break;
        }
    }
    // Text that sets no font takes the application's (controls take theirs
    // from the style's settings in qtquickcontrols2.conf).
    if (families.contains(AppTheme::fontFamily()))
        QGuiApplication::setFont(AppTheme::font(14));
    return families;
}

QStringList loadAppFonts()
{
    static bool loaded = false;
    // Runs first so that the text families head the list and the default font is set; it does
    // nothing if already done.
    loadTextFonts();
    if (loaded || !qGuiApp)
        return loadedFamilies();
    // Separate from the flag in loadTextFonts(), so the icon fonts are still added when the text
    // fonts were loaded earlier on their own.
    loaded = true;
    addFonts(loadedFamilies(), {
                                   ":/fonts/material-symbols-rounded/400Regular/MaterialSymbolsRounded_400Regular.ttf",
                                   ":/fonts/material-icons/material-icons-round.woff2",
                               });
    return loadedFamilies();
}

} // namespace kp
