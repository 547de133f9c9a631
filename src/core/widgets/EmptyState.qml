import QtQuick
import KavimPlus.core

// A centred block for an empty list: an icon tile, a title, an optional hint
// and an optional action (disabled unless actionEnabled).
Item {
    id: root

    property string icon: "inbox"
    property string title
    property string message: ""
    property string actionLabel: ""
    property bool actionEnabled: false
    signal action()

    implicitWidth: 320
    implicitHeight: column.height + 64

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.max(0, root.width - 64)
        spacing: 0

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 76
            height: 76
            radius: 24
            color: BvContext.softPrimary
            Icon {
                anchors.centerIn: parent
                name: root.icon
                size: 34
                color: Widgets.readable(BvColors.primary, BvContext.isDark)
            }
        }
        Item { width: 1; height: 16 }
        Text {
            objectName: "emptyTitle"
            width: parent.width
            text: root.title
            color: BvContext.inkColor
            font: BvContext.text.titleMedium
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 6; visible: root.message !== "" }
        Text {
            objectName: "emptyMessage"
            visible: root.message !== ""
            width: parent.width
            text: root.message
            color: BvContext.mutedColor
            font: AppTheme.font(14, 400)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 18; visible: root.actionLabel !== "" }
        GradientButton {
            objectName: "emptyAction"
            visible: root.actionLabel !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            height: 44
            label: root.actionLabel
            enabled: root.actionEnabled
            onClicked: root.action()
        }
    }
}
