/*
 * Carries a finished theme as nested plain values. BvThemeData at the end contains the other
 * groups, and each group is a gadget registered as a QML value type, so QML reads its fields as
 * properties while C++ uses the public members directly. No field is derived from another here:
 * the code that builds a theme has to fill the groups, and a field it skips keeps the default
 * written here. Gadgets cannot emit signals, so a change of theme has to be announced by whatever
 * object holds the whole value. The defaulted equality operators let such a holder compare two
 * themes in one step.
 */
#pragma once
// The values of one built theme (light or dark), read by QML as
// AppTheme.current.<group>.<value> and by C++ through the same members.
#include <QColor>
#include <QFont>
#include <QQmlEngine>

namespace kp {

// The fixed palette of one brightness.
struct BvPalette {
    // Q_GADGET ends in a private section, even inside a struct. The `public:` after the properties
    // therefore has to stay, or C++ code could not reach the fields or the comparison.
    Q_GADGET
    QML_VALUE_TYPE(bvPalette)
    Q_PROPERTY(QColor muted MEMBER muted)
    Q_PROPERTY(QColor border MEMBER border)
    Q_PROPERTY(QColor ink MEMBER ink)
    Q_PROPERTY(QColor card MEMBER card)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor inputOutline MEMBER inputOutline)
    Q_PROPERTY(QColor chip MEMBER chip)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor success MEMBER success)
    Q_PROPERTY(QColor successSoft MEMBER successSoft)
    Q_PROPERTY(QColor warning MEMBER warning)
    Q_PROPERTY(QColor warningSoft MEMBER warningSoft)
    Q_PROPERTY(QColor info MEMBER info)
    Q_PROPERTY(QColor infoSoft MEMBER infoSoft)
    Q_PROPERTY(QColor danger MEMBER danger)
    Q_PROPERTY(QColor dangerSoft MEMBER dangerSoft)
    Q_PROPERTY(QColor blueGrey MEMBER blueGrey)
    Q_PROPERTY(QColor blueGreySoft MEMBER blueGreySoft)
    Q_PROPERTY(QColor rating MEMBER rating)
    Q_PROPERTY(QColor shimmer MEMBER shimmer)
    Q_PROPERTY(QColor shimmerHighlight MEMBER shimmerHighlight)
    Q_PROPERTY(QColor bubble MEMBER bubble)
public:
    // A default QColor is invalid, which is not the same as transparent. A palette created without
    // `of` therefore has no usable colour until its fields are set.
    QColor muted, border, ink, card, background, inputOutline, chip, error;
    // Status text and icons, each with the opaque fill it sits on; both
    // keep 4.5 : 1 against the page and the card. `error` stays the red of
    // field outlines and count badges.
    QColor success, successSoft, warning, warningSoft, info, infoSoft, danger, dangerSoft;
    // Material's blue grey, for what is neither good nor bad news (a missed item).
    QColor blueGrey, blueGreySoft;
    // Rating stars: the one amber of both themes.
    QColor rating;
    // A placeholder's base and its moving highlight.
    QColor shimmer, shimmerHighlight;
    // A chat message of someone else, on the card.
    QColor bubble;
    // Static and given only the brightness, so no seed colour or font family can be passed in;
    // values that depend on those belong in the other groups.
    static BvPalette of(bool dark);
    // Compares the fields in the order they are declared. A new field takes part without further
    // work, but it also needs its own Q_PROPERTY line before QML can see it.
    bool operator==(const BvPalette &) const = default;
};

// Colours in pairs: each `on...` colour is for content drawn on the colour it names, so changing
// one side of a pair means checking the contrast with the other. The scheme has its own `error`,
// held separately from the palette's; setting one does not change the other.
struct BvColorScheme {
    // QML value type names have to begin with a lower-case letter, which is why the registered
    // name differs from the C++ one in its first letter.
    Q_GADGET
    QML_VALUE_TYPE(bvColorScheme)
    Q_PROPERTY(bool isDark MEMBER isDark)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer)
    Q_PROPERTY(QColor onPrimaryContainer MEMBER onPrimaryContainer)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary)
    Q_PROPERTY(QColor secondaryContainer MEMBER secondaryContainer)
    Q_PROPERTY(QColor onSecondaryContainer MEMBER onSecondaryContainer)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant)
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor onError MEMBER onError)
public:
    // Also present in BvThemeData. Nothing here ties the two flags together, so the code that
    // fills a theme must give both the same value.
    bool isDark = false;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    // The secondary set mirrors the primary one field for field, so a control can switch between
    // them by changing the prefix alone.
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    // `onSurface` and `onSurfaceVariant` both go on `surface`; there is no separate surface colour
    // for the variant.
    QColor surface, onSurface, onSurfaceVariant, outline, error, onError;
    bool operator==(const BvColorScheme &) const = default;
};

// Text styles by role; every font is in the theme's family.
struct BvTextTheme {
    // The fifteen styles are five roles in three sizes each. A new style needs both a property and
    // a field, since MEMBER binds a property to the field of that name.
    Q_GADGET
    QML_VALUE_TYPE(bvTextTheme)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QFont displayLarge MEMBER displayLarge)
    Q_PROPERTY(QFont displayMedium MEMBER displayMedium)
    Q_PROPERTY(QFont displaySmall MEMBER displaySmall)
    Q_PROPERTY(QFont headlineLarge MEMBER headlineLarge)
    Q_PROPERTY(QFont headlineMedium MEMBER headlineMedium)
    Q_PROPERTY(QFont headlineSmall MEMBER headlineSmall)
    Q_PROPERTY(QFont titleLarge MEMBER titleLarge)
    Q_PROPERTY(QFont titleMedium MEMBER titleMedium)
    Q_PROPERTY(QFont titleSmall MEMBER titleSmall)
    Q_PROPERTY(QFont bodyLarge MEMBER bodyLarge)
    Q_PROPERTY(QFont bodyMedium MEMBER bodyMedium)
    Q_PROPERTY(QFont bodySmall MEMBER bodySmall)
    Q_PROPERTY(QFont labelLarge MEMBER labelLarge)
    Q_PROPERTY(QFont labelMedium MEMBER labelMedium)
    Q_PROPERTY(QFont labelSmall MEMBER labelSmall)
public:
    // Kept beside the fonts because a QFont carries no colour.
    QColor color; // body and display text: the palette's ink
    // An unset QFont is the application's default font, so a role the builder forgets would
    // silently show in that font and not in the theme's family.
    QFont displayLarge, displayMedium, displaySmall;
    QFont headlineLarge, headlineMedium, headlineSmall;
    QFont titleLarge, titleMedium, titleSmall;
    QFont bodyLarge, bodyMedium, bodySmall;
    QFont labelLarge, labelMedium, labelSmall;
    bool operator==(const BvTextTheme &) const = default;
};

// Settings of the bar at the top of a page. It has its own background and foreground, so it can
// differ from the page without touching the palette.
struct BvAppBarTheme {
    Q_GADGET
    QML_VALUE_TYPE(bvAppBarTheme)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(qreal scrolledUnderElevation MEMBER scrolledUnderElevation)
    Q_PROPERTY(bool centerTitle MEMBER centerTitle)
    Q_PROPERTY(QFont titleFont MEMBER titleFont)
public:
    QColor background, foreground;
    // Two separate values for the bar at rest and with content scrolled under it. Both start at 0,
    // so the bar looks the same in either state until the second is raised.
    qreal elevation = 0, scrolledUnderElevation = 0;
    bool centerTitle = false;
    QFont titleFont;
    bool operator==(const BvAppBarTheme &) const = default;
};

// Look of a card. The flat default (elevation 0) relies on the border to set a card off from the
// page.
struct BvCardTheme {
    Q_GADGET
    QML_VALUE_TYPE(bvCardTheme)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(qreal margin MEMBER margin)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth)
public:
    // The border needs a colour from the builder: its width starts at 1, but its colour starts
    // invalid.
    QColor color, borderColor;
    qreal elevation = 0, margin = 0, radius = 16, borderWidth = 1;
    bool operator==(const BvCardTheme &) const = default;
};

// Look of text fields in their normal, focused, error and focused error states, each given by an
// outline colour and a width.
struct BvInputTheme {
    Q_GADGET
    QML_VALUE_TYPE(bvInputTheme)
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(qreal paddingH MEMBER paddingH)
    Q_PROPERTY(qreal paddingV MEMBER paddingV)
    Q_PROPERTY(bool dense MEMBER dense)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QFont labelFont MEMBER labelFont)
    Q_PROPERTY(QColor labelColor MEMBER labelColor)
    Q_PROPERTY(QFont hintFont MEMBER hintFont)
    Q_PROPERTY(QColor hintColor MEMBER hintColor)
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(qreal outlineWidth MEMBER outlineWidth)
    Q_PROPERTY(QColor focusedOutline MEMBER focusedOutline)
    Q_PROPERTY(qreal focusedOutlineWidth MEMBER focusedOutlineWidth)
    Q_PROPERTY(QColor errorOutline MEMBER errorOutline)
    Q_PROPERTY(qreal errorOutlineWidth MEMBER errorOutlineWidth)
    Q_PROPERTY(qreal focusedErrorOutlineWidth MEMBER focusedErrorOutlineWidth)
public:
    // There is one error colour for both focused and unfocused fields. Once a field is in error,
    // only the outline width still tells whether it has the focus.
    QColor fill, labelColor, hintColor, outline, focusedOutline, errorOutline;
    qreal paddingH = 16, paddingV = 15, radius = 12;
    bool dense = false;
    QFont labelFont, hintFont;
    // Focus adds 0.6 to the width in both cases, from 1 to 1.6, with or without an error. Keep the
    // two focused widths above the plain ones, or a focused field in error looks like an unfocused
    // one.
    qreal outlineWidth = 1, focusedOutlineWidth = 1.6, errorOutlineWidth = 1, focusedErrorOutlineWidth = 1.6;
    bool operator==(const BvInputTheme &) const = default;
};

// Raised, filled, outlined and text buttons share one shape of settings;
// a transparent background or outline means none.
struct BvButtonTheme {
    Q_GADGET
    QML_VALUE_TYPE(bvButtonTheme)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(qreal outlineWidth MEMBER outlineWidth)
    Q_PROPERTY(qreal minHeight MEMBER minHeight)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(qreal paddingH MEMBER paddingH)
    Q_PROPERTY(qreal paddingV MEMBER paddingV)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(QFont font MEMBER font)
public:
    // Fill and outline start transparent, so a button that sets only its foreground shows bare
    // text. The foreground has no such default and has to be set for each kind.
    QColor background{Qt::transparent}, foreground, outline{Qt::transparent};
    // An outline needs both a visible colour and a width above 0; setting the colour alone leaves
    // the width at 0.
    qreal outlineWidth = 0, minHeight = 0, radius = 0, paddingH = 0, paddingV = 0, elevation = 0;
    QFont font;
    bool operator==(const BvButtonTheme &) const = default;
};

// Look of selectable chips. Background and label colour have a selected variant; the icon colour
// and the label font serve both states.
struct BvChipTheme {
    Q_GADGET
    QML_VALUE_TYPE(bvChipTheme)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor selected MEMBER selected)
    Q_PROPERTY(QFont labelFont MEMBER labelFont)
    Q_PROPERTY(QColor labelColor MEMBER labelColor)
    Q_PROPERTY(QColor selectedLabelColor MEMBER selectedLabelColor)
    Q_PROPERTY(qreal iconSize MEMBER iconSize)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(qreal radius MEMBER radius)
public:
    QColor background, selected, labelColor, selectedLabelColor, iconColor;
    QFont labelFont;
    // 999 stands for fully round ends: a QML Rectangle limits its radius to half its shorter side,
    // so on a chip 32 high it acts as 16 and the chip may grow without a new value.
    qreal iconSize = 18, radius = 999;
    // Invokable so that QML can choose the fill in one call. The label colour has no such helper;
    // the caller has to choose between `labelColor` and `selectedLabelColor` by the same flag, or
    // text and fill will disagree.
    Q_INVOKABLE QColor fill(bool isSelected) const { return isSelected ? selected : background; }
    bool operator==(const BvChipTheme &) const = default;
};

// The bottom navigation bar and the navigation bar.
struct BvNavTheme {
    Q_GADGET
    QML_VALUE_TYPE(bvNavTheme)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(qreal height MEMBER height)
    Q_PROPERTY(QColor indicator MEMBER indicator)
    Q_PROPERTY(QColor selected MEMBER selected)
    Q_PROPERTY(QColor unselected MEMBER unselected)
    Q_PROPERTY(QFont selectedLabelFont MEMBER selectedLabelFont)
    Q_PROPERTY(QFont unselectedLabelFont MEMBER unselectedLabelFont)
public:
    // The indicator starts transparent, so a bar that leaves it alone marks its selected item by
    // colour and font only.
    QColor background, indicator{Qt::transparent}, selected, unselected;
    qreal elevation = 0, height = 0;
    // Two fonts let the selected label differ in weight or size as well as in colour; both have to
    // be set, as an unset one is the application's default font.
    QFont selectedLabelFont, unselectedLabelFont;
    bool operator==(const BvNavTheme &) const = default;
};

// Look of a tab bar. Selected and unselected labels each have a colour and a font of their own,
// and the divider is separate from the indicator.
struct BvTabBarTheme {
    Q_GADGET
    QML_VALUE_TYPE(bvTabBarTheme)
    Q_PROPERTY(QColor indicator MEMBER indicator)
    Q_PROPERTY(bool indicatorFitsLabel MEMBER indicatorFitsLabel)
    Q_PROPERTY(QColor divider MEMBER divider)
    Q_PROPERTY(QColor selectedLabel MEMBER selectedLabel)
    Q_PROPERTY(QFont selectedLabelFont MEMBER selectedLabelFont)
    Q_PROPERTY(QColor unselectedLabel MEMBER unselectedLabel)
    Q_PROPERTY(QFont unselectedLabelFont MEMBER unselectedLabelFont)
public:
    QColor indicator, divider, selectedLabel, unselectedLabel;
    bool indicatorFitsLabel = true;
    QFont selectedLabelFont, unselectedLabelFont;
    bool operator==(const BvTabBarTheme &) const = default;
};

// The whole theme. The groups are held by value, so a copy stands on its own: it owns what it
// contains and stays valid when the theme it came from is replaced.
struct BvThemeData {
    // The group types below are written with their namespace because moc records a property's type
    // name as text, and the meta-type system looks the type up by that name.
    Q_GADGET
    QML_VALUE_TYPE(bvThemeData)
    Q_PROPERTY(bool isDark MEMBER isDark)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily)
    Q_PROPERTY(QColor seed MEMBER seed)
    Q_PROPERTY(kp::BvPalette palette MEMBER palette)
    Q_PROPERTY(kp::BvColorScheme colorScheme MEMBER colorScheme)
    Q_PROPERTY(kp::BvTextTheme text MEMBER text)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(kp::BvAppBarTheme appBar MEMBER appBar)
    Q_PROPERTY(kp::BvCardTheme card MEMBER card)
    Q_PROPERTY(QColor dividerColor MEMBER dividerColor)
    Q_PROPERTY(qreal dividerThickness MEMBER dividerThickness)
    Q_PROPERTY(qreal dividerSpace MEMBER dividerSpace)
    Q_PROPERTY(kp::BvInputTheme input MEMBER input)
    Q_PROPERTY(kp::BvButtonTheme raisedButton MEMBER raisedButton)
    Q_PROPERTY(kp::BvButtonTheme filledButton MEMBER filledButton)
    Q_PROPERTY(kp::BvButtonTheme outlinedButton MEMBER outlinedButton)
    Q_PROPERTY(kp::BvButtonTheme textButton MEMBER textButton)
    Q_PROPERTY(kp::BvChipTheme chip MEMBER chip)
    Q_PROPERTY(kp::BvNavTheme bottomNav MEMBER bottomNav)
    Q_PROPERTY(kp::BvNavTheme navBar MEMBER navBar)
    Q_PROPERTY(kp::BvTabBarTheme tabBar MEMBER tabBar)
    Q_PROPERTY(bool snackBarFloating MEMBER snackBarFloating)
    Q_PROPERTY(qreal snackBarRadius MEMBER snackBarRadius)
    Q_PROPERTY(qreal dialogRadius MEMBER dialogRadius)
    Q_PROPERTY(QColor bottomSheetBackground MEMBER bottomSheetBackground)
    Q_PROPERTY(qreal bottomSheetTopRadius MEMBER bottomSheetTopRadius)
    Q_PROPERTY(bool bottomSheetDragHandle MEMBER bottomSheetDragHandle)
    Q_PROPERTY(QColor progressColor MEMBER progressColor)
    Q_PROPERTY(qreal listTileRadius MEMBER listTileRadius)
public:
    bool isDark = false;
    QString fontFamily;
    // Takes part in the comparison like the rest, so two themes with equal colours but different
    // seeds count as different.
    QColor seed;
    BvPalette palette;
    BvColorScheme colorScheme;
    BvTextTheme text;
    // A separate copy from `palette.background` and `appBar.background`; assigning one leaves the
    // others as they were.
    QColor background;
    BvAppBarTheme appBar;
    BvCardTheme card;
    QColor dividerColor;
    qreal dividerThickness = 1, dividerSpace = 1;
    BvInputTheme input;
    // One type serves all four kinds; they differ only in the values the builder gives them, and
    // all start out transparent and without padding.
    BvButtonTheme raisedButton, filledButton, outlinedButton, textButton;
    BvChipTheme chip;
    BvNavTheme bottomNav, navBar;
    BvTabBarTheme tabBar;
    bool snackBarFloating = true;
    // Snack bars, text fields and list tiles all start at a radius of 12, but as separate
    // literals. To change the common rounding, change each of them.
    qreal snackBarRadius = 12, dialogRadius = 22;
    QColor bottomSheetBackground;
    // Only the top corners have a radius here.
    qreal bottomSheetTopRadius = 24;
    bool bottomSheetDragHandle = true;
    QColor progressColor;
    qreal listTileRadius = 12;
    // Descends into the groups through their own operators, and compares sizes exactly, without
    // tolerance. A group type that lost its operator would delete this one as well. QMetaType
    // picks it up too, so two QVariants holding themes compare by value.
    bool operator==(const BvThemeData &) const = default;
};

} // namespace kp
