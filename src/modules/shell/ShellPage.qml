pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.shell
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
    readonly property bool signedIn: controller.loggedIn
    readonly property var user: controller.user === undefined ? null : controller.user
    readonly property int unread: controller.unreadNotifications
    // The brand colour of a selected tile; on dark backgrounds lifted toward
    // white, so it stays readable.
    readonly property color accent: Theme.accent
    // On dark the soft brand tint is all but invisible on the card and the
    // lifted brand colour is dimmer than the ink: a stronger tint and white.
    readonly property color selectedFill: Theme.isDark ? Theme.withAlpha(accent, 0.22) : Theme.softPrimary
    readonly property color selectedInk: Theme.isDark ? "white" : accent

    Rectangle {
        anchors.fill: parent
        color: Theme.backgroundColor
    }

    // --- tab area: a tab is built the first time it is selected, then kept
    // (its scroll place and state survive switching); only the selected one
    // shown. What the learner never opens costs nothing.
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
                readonly property bool selected: root.controller.index === index
                visible: selected
                enabled: selected
                readonly property var tabController: [root.controller.homeController,
                    root.controller.exploreController, root.controller.myLearningController,
                    root.controller.accountController][index]
                onSelectedChanged: build()
                Component.onCompleted: build()
                function build() {
                    if (!selected || status !== Loader.Null)
                        return
                    setSource(root.controller.tabScreens[index], {
                        controller: tabController,
                        shell: root.controller,
                        title: Qt.binding(() => Tr.tr(root.controller.tabs[index].label))
                    })
                }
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
        color: Theme.cardColor

        // The border faces the tab area: always the left edge.
        Rectangle {
            x: 0
            width: 1
            height: parent.height
            color: Theme.borderColor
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
                    anchors.leftMargin: Units.xl
                    y: Units.roomy
                    height: 30
                    config: root.controller.config === undefined ? null : root.controller.config
                    size: 30
                }
                Label {
                    objectName: "shellBrandName"
                    textFormat: Text.PlainText
                    visible: !brandHeader.active
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: Units.xl
                    anchors.rightMargin: Units.xl
                    y: Units.roomy
                    height: 30
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignLeft
                    text: "Kavim Plus"
                    font: Type.title
                    color: Theme.inkColor
                    elide: Text.ElideRight
                }
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.borderColor }
            Item { Layout.preferredHeight: Units.s }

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
                    Layout.leftMargin: Units.m
                    Layout.rightMargin: Units.m
                    Layout.topMargin: 3
                    Layout.bottomMargin: 3
                    text: Tr.tr(modelData.label)
                    Accessible.name: badge !== "" ? text + ", " + Tr.trPlural(root.unread, "@count unread", "@count unread") : text
                    focusPolicy: Qt.StrongFocus
                    padding: 0
                    leftPadding: Units.cozy
                    rightPadding: Units.cozy
                    topPadding: Units.m
                    bottomPadding: Units.m
                    background: Rectangle {
                        radius: Units.radiusM
                        color: tile.selected ? root.selectedFill
                                             : (tile.hovered ? Theme.withAlpha(Theme.inkColor, 0.05) : "transparent")
                        Behavior on color { ColorAnimation { duration: 200 } }
                        FocusRing { control: tile; cornerRadius: Units.radiusM; outset: 0 }
                    }
                    contentItem: RowLayout { // qmllint disable deferred-property-id
                        spacing: Units.cozy
                        Icon {
                            objectName: "shellTileIcon" + tile.index
                            name: tile.selected ? tile.modelData.selectedIcon : tile.modelData.icon
                            filled: tile.selected
                            size: Units.iconTool
                            color: tile.selected ? root.selectedInk : Theme.inkColor
                        }
                        Label {
                            objectName: "shellTileLabel" + tile.index
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: tile.text
                            font: Type.label
                            color: tile.selected ? root.selectedInk : Theme.inkColor
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        Rectangle {
                            objectName: "shellTileBadge" + tile.index
                            visible: tile.badge !== ""
                            Layout.preferredWidth: badgeLabel.implicitWidth + 16
                            Layout.preferredHeight: badgeLabel.implicitHeight + 4
                            radius: height / 2
                            color: Theme.errorColor
                            Text {
                                id: badgeLabel
                                textFormat: Text.PlainText
                                anchors.centerIn: parent
                                text: tile.badge
                                color: "white"
                                font: Type.badge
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
                color: Theme.borderColor
            }
            ItemDelegate {
                id: account
                objectName: "shellAccount"
                visible: root.signedIn
                readonly property string name: root.user ? root.user.name : ""
                readonly property string avatarUrl: root.user && root.user.avatar ? String(root.user.avatar) : ""
                Layout.fillWidth: true
                text: name
                Accessible.name: name !== "" ? name + ", " + Tr.tr("View profile") : Tr.tr("View profile")
                focusPolicy: Qt.StrongFocus
                leftPadding: Units.roomy
                rightPadding: Units.roomy
                topPadding: Units.cozy
                bottomPadding: Units.roomy
                background: Rectangle {
                    color: account.hovered ? Theme.withAlpha(Theme.inkColor, 0.05) : "transparent"
                    FocusRing { control: account; cornerRadius: 0; outset: 0 }
                }
                contentItem: RowLayout {
                    spacing: Units.snug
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
                        spacing: Units.xxs
                        Label {
                            objectName: "shellAccountName"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: account.name
                            font: Type.labelSmall
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: Tr.tr("View profile")
                            color: Theme.mutedColor
                            font: Type.small
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    Icon {
                        name: "chevron_left"
                        size: Units.iconM
                        color: Theme.mutedColor
                    }
                }
                onClicked: root.controller.go(3)
            }
        }
    }
}
