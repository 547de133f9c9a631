// The window root: the theme, the layout direction and the stack of routes
// with the overlays above it. Everything here is bound, so a change of brand,
// configuration, theme mode or language restyles the application in place
// and the current route stays.
import QtQuick
import QtQuick.Controls.Material
import KavimPlus
import KavimPlus.Framework

Rectangle {
    id: root
    objectName: "kavimPlusApp"

    readonly property bool rightToLeft: KavimPlusAppState.rightToLeft
    readonly property string title: KavimPlusAppState.title
    readonly property int revision: KavimPlusAppState.revision
    readonly property bool dark: AppTheme.isDark

    color: AppTheme.current.background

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
