pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.common
import KavimPlus.modules.profile
import KavimPlus.Framework

// The account tab: a guest is invited to sign in; a signed-in user sees the
// header, the counters and every personal area grouped by kind. It follows
// the session; the shell hands it the account tab's controller.
Page {
    id: root
    objectName: "profilePage"

    required property ProfileController controller
    // The shell around the tab, for its app-bar actions.
    property ShellHost shell: null

    readonly property color dangerColor: Theme.dangerColor

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar {
        title: Tr.tr("My account")
        showBack: false
        ToolButton {
            objectName: "profileSettingsButton"
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: Tr.tr("Settings")
            ToolTip.text: Tr.tr("Settings")
            ToolTip.visible: hovered
            contentItem: Icon { name: "settings"; size: Units.iconL }
            onClicked: root.controller.openRoute("/settings")
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
        ShellActions { anchors.verticalCenter: parent.verticalCenter; shell: root.shell }
    }

    EmptyState {
        objectName: "profileGuest"
        visible: root.controller.guest
        anchors.fill: parent
        icon: "person"
        title: Tr.tr("You are browsing as a guest")
        message: root.controller.guestMessage
        actionLabel: Tr.tr("Login")
        actionEnabled: true
        onAction: root.controller.openRoute("/login")
    }

    ScrollColumnPage {
        id: flick
        objectName: "profileList"
        maxWidth: 760
        sideMargin: Units.xl
        columnTop: Units.xl
        columnBottom: Units.xxxl
        spacing: Units.roomy
        visible: !root.controller.guest
        anchors.fill: parent

        // --- header banner
        GradientBanner {
            objectName: "profileHeader"
            Layout.fillWidth: true
            RowLayout {
                width: parent.width
                spacing: Units.cozy
                Rectangle {
                    Layout.preferredWidth: 74
                    Layout.preferredHeight: 74
                    radius: 37
                    color: Qt.rgba(1, 1, 1, 0.25)
                    BvAvatar {
                        anchors.centerIn: parent
                        url: root.controller.avatar
                        name: root.controller.name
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
                        text: root.controller.name
                        textFormat: Text.PlainText
                        color: "white"
                        font: Type.headline
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        Layout.fillWidth: true
                        text: root.controller.email === "" ? " " : root.controller.email
                        textFormat: Text.PlainText
                        color: Qt.rgba(1, 1, 1, 0.85)
                        font: Type.bodySmall
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Row {
                        spacing: Units.tight
                        Repeater {
                            model: root.controller.roleChips
                            delegate: Rectangle {
                                required property string modelData
                                width: chipText.implicitWidth + 16
                                height: 22
                                radius: 11
                                color: Qt.rgba(1, 1, 1, 0.2)
                                Label {
                                    id: chipText
                                    anchors.centerIn: parent
                                    text: parent.modelData
                                    textFormat: Text.PlainText
                                    color: "white"
                                    font: Type.chip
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
                    contentItem: Icon { name: "edit"; size: Units.iconTool; color: "white" }
                    onClicked: root.controller.openRoute("/profile/edit")
                    FocusRing { control: parent; cornerRadius: width / 2 }
                }
            }
        }

        // --- counters
        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            Repeater {
                model: root.controller.stats
                delegate: StatTile {
                    required property var modelData
                    objectName: "profileStat_" + modelData.key
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: modelData.label
                    value: modelData.value
                    icon: modelData.icon
                    tint: modelData.tint !== "" ? modelData.tint : Theme.primary
                }
            }
        }

        // --- menu groups
        Repeater {
            model: root.controller.groups
            delegate: ColumnLayout {
                id: groupItem
                required property var modelData
                Layout.fillWidth: true
                spacing: Units.s
                Label {
                    textFormat: Text.PlainText
                    Layout.leftMargin: Units.tight
                    Layout.rightMargin: Units.tight
                    Layout.fillWidth: true
                    text: groupItem.modelData.title.toUpperCase()
                    color: Theme.mutedColor
                    font: Type.overline
                    horizontalAlignment: Text.AlignLeft
                }
                BvCard {
                    Layout.fillWidth: true
                    padding: Units.tight
                    ColumnLayout {
                        width: parent.width
                        spacing: 0
                        Repeater {
                            model: groupItem.modelData.entries
                            delegate: MenuTile {
                                required property var modelData
                                objectName: "menu_" + modelData.key
                                icon.name: modelData.icon
                                title: modelData.title
                                subtitle: modelData.subtitle
                                count: modelData.count
                                // A destructive entry (sign-out, deletion): red, no chevron.
                                color: modelData.danger ? root.dangerColor : brandTone
                                titleColor: modelData.danger ? root.dangerColor : Theme.inkColor
                                chevron: !modelData.danger
                                onClicked: root.controller.activate(modelData.key)
                            }
                        }
                    }
                }
            }
        }
    }

    PullToRefresh {
        objectName: "profileRefresh"
        target: flick
        action: () => root.controller.refresh()
    }
}
