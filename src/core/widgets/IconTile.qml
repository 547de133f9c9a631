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

    Rectangle {
        anchors.fill: parent
        radius: 0.3 * root.size
        color: Theme.withAlpha(root.color, Theme.isDark ? 0.2 : 0.1)
    }
    Icon {
        anchors.centerIn: parent
        name: root.icon
        size: 0.5 * root.size
        color: Theme.readable(root.color)
    }
}
