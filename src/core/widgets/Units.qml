pragma Singleton
import QtQuick

// The spacing scale, corner radii and control sizes every screen and shared
// component draws with, in logical pixels. Spacing steps double roughly from
// xxs to xxxl; the in-between words (tight, snug, cozy, roomy) are the half
// steps the screens already use.
QtObject {
    readonly property int xxs: 2
    readonly property int xs: 4
    readonly property int tight: 6
    readonly property int s: 8
    readonly property int snug: 10
    readonly property int m: 12
    readonly property int cozy: 14
    readonly property int l: 16
    readonly property int roomy: 18
    readonly property int xl: 20
    readonly property int xxl: 24
    readonly property int xxxl: 28

    // Corner radii: small chips, fields and buttons, cards, banners, sheets.
    readonly property int radiusS: 10
    readonly property int radiusM: 12
    readonly property int radiusL: 16
    readonly property int radiusXl: 20
    readonly property int radiusSheet: 24

    // Icon glyph sizes.
    readonly property int iconS: 18
    readonly property int iconM: 20
    readonly property int iconTool: 22
    readonly property int iconL: 24
    readonly property int iconHero: 56

    // Control heights: a full-width button, a compact button or row, a
    // screen's tool bar, a tab view's app bar; the vertical inset of a field.
    readonly property int buttonHeight: 50
    readonly property int controlHeight: 44
    readonly property int toolBarHeight: 56
    readonly property int appBarHeight: 60
    readonly property int fieldInset: 15
}
