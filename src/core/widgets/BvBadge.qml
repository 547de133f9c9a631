import QtQuick
import KavimPlus.core

// A small pill: an optional icon and a label in `color` on a tint of it.
Item {
    id: root

    property string label
    property color color: BvColors.primary
    property string icon: ""

    implicitWidth: row.implicitWidth + 18
    implicitHeight: row.implicitHeight + 8
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: BvColors.withAlpha(root.color, BvContext.isDark ? 0.2 : 0.12)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Icon {
            visible: root.icon !== ""
            name: root.icon
            size: 12
            color: Widgets.readable(root.color, BvContext.isDark)
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: root.label
            color: Widgets.readable(root.color, BvContext.isDark)
            font: AppTheme.font(11, 700)
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
