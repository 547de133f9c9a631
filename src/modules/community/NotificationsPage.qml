pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.community
import KavimPlus.Framework

// "/notifications": the rows in the server's order, paged in near the end.
// A row opens on a click, Enter or Space; it is deleted by a swipe from its
// end towards its start (a mouse drag too), the Delete key or its context
// menu (right click, the menu key or Shift+F10).
Page {
    id: root
    objectName: "notificationsPage"

    required property NotificationsController controller

    readonly property color deleteColor: Theme.dangerColor

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar {
        title: Tr.tr("Notifications")
        ToolButton {
            objectName: "markAllReadButton"
            anchors.verticalCenter: parent.verticalCenter
            text: Tr.tr("Mark all read")
            font: Type.labelSmall
            Material.foreground: Theme.accent
            onClicked: root.controller.markAllRead()
            FocusRing { control: parent; cornerRadius: Units.radiusM }
        }
    }

    StateView {
        id: states
        name: "notifications"
        anchors.fill: parent
        loading: root.controller.loading
        loadingItemHeight: 72
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: list.count === 0
        emptyIcon: "notifications_none"
        emptyTitle: Tr.tr("You're all caught up")
        emptyMessage: Tr.tr("New enrollments, grades and live classes will show up here.")
    }

    PagedListView {
        id: list
        objectName: "notificationsList"
        visible: states.showing === "content"
        anchors.fill: parent
        topMargin: Units.l
        bottomMargin: Units.xxl
        spacing: Units.s
        model: root.controller.notifications
        ScrollBar.vertical: ScrollBar {}

        delegate: SwipeDelegate {
            id: row
            required property int index
            required property string id
            required property string type
            required property string message
            required property date createdAt
            required property bool isRead

            objectName: "notificationRow" + index
            x: Math.max(Units.l, (ListView.view.width - width) / 2)
            width: Math.min(ListView.view.width - 2 * Units.l, 760)
            padding: Units.cozy
            text: message
            activeFocusOnTab: true
            Accessible.name: isRead ? message : Tr.tr("Unread") + ", " + message
            Accessible.description: Fmt.ago(createdAt)

            onClicked: root.controller.open(id)
            // Only from the end towards the start: the panel lies at the end.
            swipe.right: LayoutMirroring.enabled ? null : deletePanel
            swipe.left: LayoutMirroring.enabled ? deletePanel : null
            swipe.onCompleted: root.controller.remove(id)

            function isMenuKey(event) {
                return event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))
            }
            Keys.onDeletePressed: root.controller.remove(id)
            // The row's own menu, not the list's shortcut.
            Keys.onShortcutOverride: (event) => { event.accepted = isMenuKey(event) }
            Keys.onPressed: (event) => {
                if (isMenuKey(event)) {
                    menu.popupAt(row, row.width / 2, row.height / 2)
                    event.accepted = true
                }
            }

            Component {
                id: deletePanel
                Rectangle {
                    id: panel
                    objectName: "notificationDeletePanel"
                    width: row.width
                    height: row.height
                    radius: Units.radiusL
                    color: root.deleteColor
                    Icon {
                        name: "delete"
                        size: Units.iconL
                        color: "white"
                        anchors { verticalCenter: parent.verticalCenter; right: parent.right; rightMargin: Units.xl }
                    }
                    // Goes with the row (see Widgets.adoptSwipeItem).
                    Component.onCompleted: Widgets.adoptSwipeItem(panel)
                }
            }

            background: Rectangle {
                radius: Units.radiusL
                color: row.isRead ? Theme.cardColor : Theme.softPrimary
                border { width: 1; color: Theme.borderColor }
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: Theme.inkColor
                    opacity: row.pressed ? 0.06 : (row.hovered ? 0.03 : 0)
                }
                FocusRing { control: row; cornerRadius: Units.radiusL }
            }

            contentItem: RowLayout {
                spacing: Units.m
                IconTile {
                    objectName: "notificationIcon"
                    icon: root.controller.iconFor(row.type)
                    size: 40
                    Layout.alignment: Qt.AlignTop
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xs
                    Label {
                        objectName: "notificationMessage"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: row.message
                        font: Type.sized(Type.body.pixelSize, row.isRead ? 500 : 700)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Fmt.ago(row.createdAt)
                        color: Theme.mutedColor
                        font: Type.small
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                Rectangle {
                    objectName: "notificationUnreadDot"
                    visible: !row.isRead
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: 8
                    implicitHeight: 8
                    radius: 4
                    color: Theme.accent
                }
            }

            // A right click opens the menu only: the press never reaches the
            // row, so the row neither opens nor turns read.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                onClicked: (mouse) => menu.popupAt(row, mouse.x, mouse.y)
            }
            BvMenu {
                id: menu
                objectName: "notificationMenu"
                MenuItem {
                    objectName: "notificationMenuOpen"
                    text: Tr.tr("Open")
                    onTriggered: root.controller.open(row.id)
                }
                MenuItem {
                    objectName: "notificationMenuDelete"
                    text: Tr.tr("Delete")
                    onTriggered: root.controller.remove(row.id)
                }
                MenuItem {
                    objectName: "notificationMenuRefresh"
                    text: Tr.tr("Refresh")
                    onTriggered: refresh.refresh()
                }
            }
        }
    }

    PullToRefresh {
        id: refresh
        objectName: "notificationsRefresh"
        menuOnRightClick: false
        target: list
        action: () => root.controller.reload()
    }
}
