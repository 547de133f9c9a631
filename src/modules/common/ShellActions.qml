import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import KavimPlus.core
import KavimPlus.modules.common
import KavimPlus.Framework

// The notification bell with the unread count, for the end of a tab view's
// app bar, on the shell's controller. Guests are sent to sign in first.
Row {
    id: root
    spacing: Units.tight

    property ShellHost shell: null
    readonly property int unread: shell ? shell.unreadNotifications : 0

    ToolButton {
        id: bell
        objectName: "shellNotifications"
        anchors.verticalCenter: parent.verticalCenter
        Accessible.name: root.unread > 0 ? Tr.tr("Notifications") + ", " + Tr.trPlural(root.unread, "@count unread", "@count unread")
                                         : Tr.tr("Notifications")
        ToolTip.text: Tr.tr("Notifications")
        ToolTip.visible: hovered
        contentItem: Item { // qmllint disable deferred-property-id
            implicitWidth: 26
            implicitHeight: 26
            Icon {
                anchors.centerIn: parent
                name: "notifications"
                size: Units.iconL
            }
            Rectangle {
                objectName: "shellNotificationsBadge"
                visible: root.unread > 0
                x: parent.width - width / 2 - 4
                y: -4
                height: 16
                width: Math.max(16, badgeText.implicitWidth + 8)
                radius: 8
                color: Theme.errorColor
                Text {
                    id: badgeText
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: String(root.unread)
                    color: "white"
                    font: Type.counter
                    Accessible.ignored: true
                }
            }
        }
        onClicked: if (root.shell) root.shell.openNotifications()
        FocusRing { control: bell; cornerRadius: width / 2 }
    }
    Item { width: 0; height: 1 }
}
