pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus
import KavimPlus.Framework

// The account tab: a guest is invited to sign in; a signed-in user sees the
// header, the counters and every personal area grouped by kind. It follows
// the session on its own, so the shell embeds it without a controller.
Page {
    id: root
    objectName: "profilePage"

    property Controller controller: null

    ProfileMenu { id: menu }

    background: Rectangle { color: BvContext.backgroundColor }
    header: ProfileAppBar {
        title: Tr.tr("My account")
        showBack: false
        ToolButton {
            objectName: "profileSettingsButton"
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: Tr.tr("Settings")
            ToolTip.text: Tr.tr("Settings")
            ToolTip.visible: hovered
            contentItem: Icon { name: "settings"; size: 24 }
            onClicked: menu.openRoute("/settings")
        }
        ShellActions { anchors.verticalCenter: parent.verticalCenter }
    }

    EmptyState {
        objectName: "profileGuest"
        visible: menu.guest
        anchors.fill: parent
        icon: "person"
        title: Tr.tr("You are browsing as a guest")
        message: menu.guestMessage
        actionLabel: Tr.tr("Login")
        actionEnabled: true
        onAction: menu.openRoute("/login")
    }

    Flickable {
        id: flick
        objectName: "profileList"
        visible: !menu.guest
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        property bool refreshing: false
        onDragEnded: if (contentY < -70 && !refreshing) { refreshing = true; menu.refresh() }
        Connections {
            target: menu
            function onRefreshFinished() { flick.refreshing = false }
        }
        BusyIndicator {
            x: (flick.width - width) / 2
            y: 6
            width: 28
            height: 28
            visible: flick.refreshing || flick.contentY < -40
            running: visible
        }

        ColumnLayout {
            id: column
            x: Math.max(20, (flick.width - 760) / 2)
            y: 20
            width: Math.min(flick.width - 40, 760)
            spacing: 18

            // --- header banner
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 110
                BrandGradientBox {
                    anchors.fill: parent
                    radius: 20
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 18
                    spacing: 14
                    Rectangle {
                        Layout.preferredWidth: 74
                        Layout.preferredHeight: 74
                        radius: 37
                        color: Qt.rgba(1, 1, 1, 0.25)
                        BvAvatar {
                            anchors.centerIn: parent
                            url: menu.avatar
                            name: menu.name
                            size: 66
                            radius: 33
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
                        Label {
                            objectName: "profileName"
                            Layout.fillWidth: true
                            text: menu.name
                            color: "white"
                            font: AppTheme.font(20, 800)
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            Layout.fillWidth: true
                            text: menu.email === "" ? " " : menu.email
                            color: Qt.rgba(1, 1, 1, 0.85)
                            font: AppTheme.font(13)
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        Row {
                            spacing: 6
                            Repeater {
                                model: menu.roleChips
                                delegate: Rectangle {
                                    required property string modelData
                                    width: chipText.implicitWidth + 16
                                    height: 22
                                    radius: 11
                                    color: Qt.rgba(1, 1, 1, 0.2)
                                    Text {
                                        id: chipText
                                        anchors.centerIn: parent
                                        text: parent.modelData
                                        color: "white"
                                        font: AppTheme.font(11, 700)
                                    }
                                }
                            }
                        }
                    }
                    ToolButton {
                        objectName: "profileEditButton"
                        Accessible.name: Tr.tr("Edit profile")
                        ToolTip.text: Tr.tr("Edit profile")
                        ToolTip.visible: hovered
                        contentItem: Icon { name: "edit"; size: 22; color: "white" }
                        onClicked: menu.openRoute("/profile/edit")
                    }
                }
            }

            // --- counters
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Repeater {
                    model: menu.stats
                    delegate: StatTile {
                        required property var modelData
                        objectName: "profileStat_" + modelData.key
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: modelData.label
                        value: modelData.value
                        icon: modelData.icon
                        tint: modelData.tint !== "" ? modelData.tint : BvColors.primary
                    }
                }
            }

            // --- menu groups
            Repeater {
                model: menu.groups
                delegate: ColumnLayout {
                    id: groupItem
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 8
                    Label {
                        Layout.leftMargin: 6
                        Layout.rightMargin: 6
                        Layout.fillWidth: true
                        text: groupItem.modelData.title.toUpperCase()
                        color: BvContext.mutedColor
                        font: AppTheme.font(11, 800, 1.2)
                        horizontalAlignment: Text.AlignLeft
                    }
                    BvCard {
                        Layout.fillWidth: true
                        padding: 6
                        ColumnLayout {
                            width: parent.width
                            spacing: 0
                            Repeater {
                                model: groupItem.modelData.entries
                                delegate: ProfileMenuTile {
                                    required property var modelData
                                    objectName: "menu_" + modelData.key
                                    iconName: modelData.icon
                                    title: modelData.title
                                    subtitle: modelData.subtitle
                                    count: modelData.count
                                    chevron: !modelData.danger
                                    danger: modelData.danger
                                    onClicked: menu.activate(modelData.key)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
