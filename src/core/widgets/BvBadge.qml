import QtQuick
import KavimPlus.core

// A small pill: an optional icon and a label in `color` on a tint of it.
Item {
    id: root

    property string label
    property color color: Theme.primary
    property string icon: ""

    implicitWidth: row.implicitWidth + 18
    implicitHeight: row.implicitHeight + 8
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.withAlpha(root.color, Theme.isDark ? 0.2 : 0.12)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: Units.xs
        Icon {
            visible: root.icon !== ""
            name: root.icon
            size: 12
            color: Widgets.readable(root.color, Theme.isDark)
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            textFormat: Text.PlainText
            text: root.label
            color: Widgets.readable(root.color, Theme.isDark)
            font: Type.chip
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
