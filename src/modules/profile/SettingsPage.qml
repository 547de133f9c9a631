pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus
import KavimPlus.Framework

// "/settings": appearance, currency, language, the academy's pages and, for a
// signed-in user, the deletion of the account.
Page {
    id: root
    objectName: "settingsPage"

    required property SettingsController controller

    // The brand colour is dark; on the dark theme its lighter end reads better.
    readonly property color accent: BvContext.isDark ? BvColors.primary2 : BvColors.primary

    background: Rectangle { color: BvContext.backgroundColor }
    header: ProfileAppBar { title: Tr.tr("Settings") }

    component Heading: Label {
        Layout.fillWidth: true
        Layout.topMargin: 10
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        font: AppTheme.font(14, 700)
        color: BvContext.inkColor
        horizontalAlignment: Text.AlignLeft
    }

    // One line of a single-choice card.
    component Choice: ItemDelegate {
        id: choice
        property string title
        property string side: ""
        property bool chosen: false
        Layout.fillWidth: true
        text: title
        Accessible.role: Accessible.RadioButton
        Accessible.name: title
        Accessible.checked: chosen
        leftPadding: 12
        rightPadding: 12
        topPadding: 10
        bottomPadding: 10
        background: Rectangle {
            radius: 10
            color: choice.chosen ? BvContext.softPrimary
                                 : (choice.hovered ? BvColors.withAlpha(BvContext.inkColor, 0.05) : "transparent")
        }
        contentItem: RowLayout {
            spacing: 12
            Rectangle {
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                radius: 10
                color: "transparent"
                border.width: 2
                border.color: choice.chosen ? root.accent : BvContext.mutedColor
                Rectangle {
                    anchors.centerIn: parent
                    width: 10
                    height: 10
                    radius: 5
                    visible: choice.chosen
                    color: root.accent
                }
            }
            Label {
                Layout.fillWidth: true
                text: choice.title
                color: BvContext.inkColor
                font: AppTheme.font(14, 700)
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                visible: choice.side !== ""
                text: choice.side
                color: BvContext.mutedColor
                font: AppTheme.font(13)
            }
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Math.max(20, (flick.width - 680) / 2)
            y: 16
            width: Math.min(flick.width - 40, 680)
            spacing: 10

            // --- appearance
            Heading { text: Tr.tr("Appearance") }
            BvCard {
                Layout.fillWidth: true
                padding: 10
                RowLayout {
                    width: parent.width
                    spacing: 0
                    Repeater {
                        model: [
                            { word: "light", label: "Light", icon: "light_mode" },
                            { word: "dark", label: "Dark", icon: "dark_mode" },
                            { word: "system", label: "Auto", icon: "brightness_auto" }
                        ]
                        delegate: AbstractButton {
                            id: segment
                            required property var modelData
                            required property int index
                            readonly property bool selected: root.controller.theme === modelData.word
                            objectName: "theme_" + modelData.word
                            Layout.fillWidth: true
                            Layout.preferredHeight: 44
                            text: Tr.tr(modelData.label)
                            Accessible.role: Accessible.RadioButton
                            Accessible.name: text
                            Accessible.checked: selected
                            onClicked: root.controller.chooseTheme(modelData.word)
                            background: Rectangle {
                                radius: 10
                                color: segment.selected ? BvContext.softPrimary : "transparent"
                                border.width: 1
                                border.color: segment.selected ? root.accent : BvContext.borderColor
                            }
                            contentItem: Item {
                              Row {
                                anchors.centerIn: parent
                                spacing: 8
                                Icon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: segment.modelData.icon
                                    size: 20
                                    color: segment.selected ? root.accent : BvContext.inkColor
                                }
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: segment.text
                                    font: AppTheme.font(14, 700)
                                    color: segment.selected ? root.accent : BvContext.inkColor
                                }
                              }
                            }
                        }
                    }
                }
            }

            // --- currency
            Heading { text: Tr.tr("Currency") }
            BvCard {
                Layout.fillWidth: true
                padding: 8
                ColumnLayout {
                    width: parent.width
                    spacing: 2
                    Label {
                        objectName: "currencyBaseOnly"
                        visible: root.controller.currencies.length === 0
                        Layout.fillWidth: true
                        Layout.margins: 8
                        text: Tr.tr("Only the base currency is enabled.")
                        color: BvContext.mutedColor
                        font: AppTheme.font(14)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Repeater {
                        model: root.controller.currencies
                        delegate: Choice {
                            required property var modelData
                            objectName: "currency_" + modelData.code
                            title: modelData.title
                            side: modelData.symbol
                            chosen: root.controller.currency === modelData.code
                            onClicked: root.controller.chooseCurrency(modelData.code)
                        }
                    }
                }
            }

            // --- language
            Heading { text: Tr.tr("Language") }
            BvCard {
                Layout.fillWidth: true
                padding: 8
                ColumnLayout {
                    width: parent.width
                    spacing: 2
                    Repeater {
                        model: root.controller.languages
                        delegate: Choice {
                            required property var modelData
                            objectName: "language_" + modelData.code
                            title: modelData.label
                            chosen: root.controller.language === modelData.code
                            onClicked: root.controller.chooseLanguage(modelData.code)
                        }
                    }
                }
            }

            // --- about
            Heading { text: Tr.tr("About") }
            BvCard {
                Layout.fillWidth: true
                padding: 6
                ColumnLayout {
                    width: parent.width
                    spacing: 0
                    ProfileMenuTile {
                        objectName: "aboutTerms"
                        iconName: "description"
                        title: Tr.tr("Terms of service")
                        onClicked: root.controller.openPage("terms")
                    }
                    ProfileMenuTile {
                        objectName: "aboutPrivacy"
                        iconName: "privacy_tip"
                        title: Tr.tr("Privacy policy")
                        onClicked: root.controller.openPage("privacy")
                    }
                    ProfileMenuTile {
                        objectName: "aboutContact"
                        iconName: "support_agent"
                        title: Tr.tr("Contact support")
                        onClicked: root.controller.openPage("contact")
                    }
                    ProfileMenuTile {
                        objectName: "aboutVersion"
                        iconName: "info"
                        title: Tr.tr("App version")
                        subtitle: root.controller.version
                        chevron: false
                        hoverEnabled: false
                        focusPolicy: Qt.NoFocus
                    }
                }
            }

            // --- danger zone
            Heading {
                visible: root.controller.signedIn
                text: Tr.tr("Danger zone")
                color: "#EF4444"
            }
            BvCard {
                objectName: "dangerZone"
                visible: root.controller.signedIn
                Layout.fillWidth: true
                padding: 6
                ProfileMenuTile {
                    objectName: "deleteAccountEntry"
                    width: parent.width
                    iconName: "delete_forever"
                    title: Tr.tr("Delete my account")
                    subtitle: Tr.tr("Erases your personal data (GDPR)")
                    danger: true
                    onClicked: {
                        passwordField.text = ""
                        deleteDialog.open()
                    }
                }
            }
        }
    }

    Dialog {
        id: deleteDialog
        objectName: "deleteAccountDialog"
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 420)
        modal: true
        title: Tr.tr("Delete account?")
        ColumnLayout {
            width: parent.width
            spacing: 14
            Label {
                Layout.fillWidth: true
                color: BvContext.inkColor
                text: Tr.tr("This permanently anonymises your data and cannot be undone. Enter your password to confirm.")
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            TextField {
                id: passwordField
                objectName: "deletePasswordField"
                Layout.fillWidth: true
                placeholderText: Tr.tr("Password")
                echoMode: TextInput.Password
                passwordCharacter: "•"
                Accessible.name: Tr.tr("Password")
            }
        }
        footer: DialogButtonBox {
            Button {
                objectName: "deleteCancel"
                text: Tr.tr("Cancel")
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
            }
            Button {
                objectName: "deleteConfirm"
                text: Tr.tr("Delete")
                highlighted: true
                Material.accent: "#EF4444"
                // Closing is the controller's call: a refusal keeps the dialog.
                DialogButtonBox.buttonRole: DialogButtonBox.ActionRole // qmllint disable type
                onClicked: root.controller.confirmDeletion(passwordField.text)
            }
        }
    }

    Connections {
        target: root.controller
        function onAccountDeleted() { deleteDialog.close() }
    }
}
