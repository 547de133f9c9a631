pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus
import KavimPlus.Framework

// The main shell: the four tab views stacked in one area, the sidebar fixed at
// the right edge. The two sit side by side left to right in every language
// (placed by x, which mirroring leaves alone); their contents mirror.
Item {
    id: root
    objectName: "shellPage"

    required property ShellController controller

    readonly property bool sidebarShown: !controller.viewingMode
    readonly property int sidebarWidth: 264
    readonly property bool signedIn: ShellSession.loggedIn
    readonly property var user: ShellSession.user === undefined ? null : ShellSession.user
    readonly property int unread: ShellSession.unreadNotifications
    // The brand colour of a selected tile; on dark backgrounds lifted toward
    // white, so it stays readable.
    readonly property color accent: Widgets.readable(BvColors.primary, BvContext.isDark)

    Rectangle {
        anchors.fill: parent
        color: BvContext.backgroundColor
    }

    // --- tab area: all four built once, only the selected one shown
    Item {
        id: tabArea
        objectName: "shellTabArea"
        x: 0
        y: 0
        width: root.width - (root.sidebarShown ? root.sidebarWidth : 0)
        height: root.height

        Repeater {
            model: 4
            delegate: Loader {
                id: tabLoader
                required property int index
                objectName: "shellTab" + index
                anchors.fill: parent
                visible: root.controller.index === index
                enabled: visible
                readonly property var tabController: [root.controller.homeController,
                    root.controller.exploreController, root.controller.myLearningController, null][index]
                Component.onCompleted: setSource(root.controller.tabScreens[index], {
                    controller: tabController,
                    title: Qt.binding(() => Tr.tr(root.controller.tabs[index].label))
                })
            }
        }
    }

    // --- sidebar
    Rectangle {
        id: sidebar
        objectName: "shellSidebar"
        visible: root.sidebarShown
        x: root.width - width
        y: 0
        width: root.sidebarWidth
        height: root.height
        color: BvContext.cardColor

        // The border faces the tab area: always the left edge.
        Rectangle {
            x: 0
            width: 1
            height: parent.height
            color: BvContext.borderColor
        }

        ColumnLayout {
            x: 1
            width: parent.width - 1
            height: parent.height
            spacing: 0

            // header: the brand, or the product name before a configuration
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 30 + 18 + 14
                BrandHeader {
                    id: brandHeader
                    objectName: "shellBrandHeader"
                    readonly property bool active: config !== null && config !== undefined
                    visible: active
                    anchors.left: parent.left
                    anchors.leftMargin: 20
                    y: 18
                    height: 30
                    config: ShellSession.config === undefined ? null : ShellSession.config
                    size: 30
                }
                Label {
                    objectName: "shellBrandName"
                    visible: !brandHeader.active
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    y: 18
                    height: 30
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignLeft
                    text: "Kavim Plus"
                    font: AppTheme.font(18, 700)
                    color: BvContext.inkColor
                    elide: Text.ElideRight
                }
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: BvContext.borderColor }
            Item { Layout.preferredHeight: 8 }

            Repeater {
                model: root.controller.tabs
                delegate: ItemDelegate {
                    id: tile
                    required property int index
                    required property var modelData
                    readonly property bool selected: root.controller.index === index
                    readonly property string badge: index === 3 && root.unread > 0 ? String(root.unread) : ""
                    objectName: "shellTile" + index
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    Layout.topMargin: 3
                    Layout.bottomMargin: 3
                    text: Tr.tr(modelData.label)
                    Accessible.name: text
                    padding: 0
                    leftPadding: 14
                    rightPadding: 14
                    topPadding: 12
                    bottomPadding: 12
                    background: Rectangle {
                        radius: 12
                        color: tile.selected ? BvContext.softPrimary
                                             : (tile.hovered ? BvColors.withAlpha(BvContext.inkColor, 0.05) : "transparent")
                        Behavior on color { ColorAnimation { duration: 200 } }
                    }
                    contentItem: RowLayout { // qmllint disable deferred-property-id
                        spacing: 14
                        Icon {
                            name: tile.selected ? tile.modelData.selectedIcon : tile.modelData.icon
                            size: 22
                            color: tile.selected ? root.accent : BvContext.inkColor
                        }
                        Label {
                            Layout.fillWidth: true
                            text: tile.text
                            font: AppTheme.font(14, 700)
                            color: tile.selected ? root.accent : BvContext.inkColor
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        Rectangle {
                            objectName: "shellTileBadge" + tile.index
                            visible: tile.badge !== ""
                            Layout.preferredWidth: badgeLabel.implicitWidth + 16
                            Layout.preferredHeight: badgeLabel.implicitHeight + 4
                            radius: height / 2
                            color: "#EF4444"
                            Text {
                                id: badgeLabel
                                anchors.centerIn: parent
                                text: tile.badge
                                color: "white"
                                font: AppTheme.font(11, 800)
                            }
                        }
                    }
                    onClicked: root.controller.go(index)
                }
            }

            Item { Layout.fillHeight: true }

            Rectangle {
                visible: root.signedIn
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: BvContext.borderColor
            }
            ItemDelegate {
                id: account
                objectName: "shellAccount"
                visible: root.signedIn
                readonly property string name: root.user ? root.user.name : ""
                readonly property string avatarUrl: root.user && root.user.avatar ? String(root.user.avatar) : ""
                Layout.fillWidth: true
                text: name
                Accessible.name: Tr.tr("View profile")
                leftPadding: 18
                rightPadding: 18
                topPadding: 14
                bottomPadding: 18
                background: Rectangle { color: account.hovered ? BvColors.withAlpha(BvContext.inkColor, 0.05) : "transparent" }
                contentItem: RowLayout {
                    spacing: 10
                    BvAvatar {
                        Layout.preferredWidth: 38
                        Layout.preferredHeight: 38
                        size: 38
                        radius: 19
                        url: account.avatarUrl
                        name: account.name === "" ? "?" : account.name
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            objectName: "shellAccountName"
                            Layout.fillWidth: true
                            text: account.name
                            font: AppTheme.font(13, 700)
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            Layout.fillWidth: true
                            text: Tr.tr("View profile")
                            color: BvContext.mutedColor
                            font: AppTheme.font(11)
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    Icon {
                        name: "chevron_left"
                        size: 20
                        color: BvContext.mutedColor
                    }
                }
                onClicked: root.controller.go(3)
            }
        }
    }
}
