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
            radius: Units.radiusSheet
            color: Theme.softPrimary
            Icon {
                anchors.centerIn: parent
                name: root.icon
                size: 34
                color: Theme.accent
            }
        }
        Item { width: 1; height: Units.l }
        Text {
            objectName: "emptyTitle"
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            text: root.title
            color: Theme.inkColor
            font: Type.titleMedium
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: Units.tight; visible: root.message !== "" }
        Text {
            objectName: "emptyMessage"
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            visible: root.message !== ""
            width: parent.width
            text: root.message
            color: Theme.mutedColor
            font: Type.body
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: Units.roomy; visible: root.actionLabel !== "" }
        GradientButton {
            objectName: "emptyAction"
            visible: root.actionLabel !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            height: Units.controlHeight
            label: root.actionLabel
            enabled: root.actionEnabled
            onClicked: root.action()
        }
    }
}
