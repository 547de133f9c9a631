import QtQuick
import KavimPlus.core

// An icon on a rounded square tinted with its colour.
Item {
    id: root

    property string icon
    property color color: Theme.primary
    property real size: 40

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    // The tint as it reads on the theme: the navy brand colour would vanish
    // on a dark card, both as the fill and as the icon. The theme is named in
    // the binding, so a switch of theme repaints the tile.
    readonly property color shown: Widgets.readable(color, Theme.isDark)

    Rectangle {
        objectName: "iconTileFill"
        anchors.fill: parent
        radius: 0.3 * root.size
        color: Theme.withAlpha(root.shown, Theme.isDark ? 0.2 : 0.1)
    }
    Icon {
        anchors.centerIn: parent
        name: root.icon
        size: 0.5 * root.size
        color: root.shown
    }
}
