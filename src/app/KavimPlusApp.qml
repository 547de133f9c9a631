// The window root: the theme, the layout direction and the stack of routes
// with the overlays above it. Everything here is bound, so a change of brand,
// configuration, theme mode or language restyles the application in place
// and the current route stays. The root is a Control so that its locale
// reaches every control below it (spin boxes, calendars, dialogs).
import QtQuick
import QtQuick.Controls.Material
import KavimPlus
import KavimPlus.Framework

Control {
    id: root
    objectName: "kavimPlusApp"
    // Keeps the window's focus chain going through the root, as a window's own content would.
    focus: true

    readonly property bool rightToLeft: KavimPlusAppState.rightToLeft
    readonly property string title: KavimPlusAppState.title
    readonly property int revision: KavimPlusAppState.revision
    readonly property bool dark: AppTheme.isDark
    // The smallest window the screens lay out in: the shell's 264-pixel
    // sidebar beside one content column (a sign-in form, a list of cards).
    // The embedder keeps the window at least this large.
    readonly property int minimumWidth: 264 + 376
    readonly property int minimumHeight: 480

    locale: Qt.locale(KavimPlusAppState.uiLocale) // qmllint disable type
    background: Rectangle { color: AppTheme.current.background }

    Material.theme: AppTheme.isDark ? Material.Dark : Material.Light
    Material.primary: AppTheme.current.colorScheme.primary
    Material.accent: AppTheme.current.colorScheme.primary
    Material.background: AppTheme.current.background
    Material.foreground: BvContext.inkColor

    LayoutMirroring.enabled: rightToLeft
    LayoutMirroring.childrenInherit: true

    onWidthChanged: BvContext.windowWidth = width

    RouterView {
        id: routerView
        objectName: "routerView"
        anchors.fill: parent
        router: AppRouter
    }

    OverlayHost {
        id: overlayHost
        objectName: "overlayHost"
        anchors.fill: parent
        overlays: AppOverlays
    }
}
