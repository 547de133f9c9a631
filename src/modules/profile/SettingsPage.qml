pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.common
import KavimPlus.modules.profile
import KavimPlus.Framework

// "/settings": appearance, currency, language, the academy's pages and, for a
// signed-in user, the deletion of the account.
Page {
    id: root
    objectName: "settingsPage"

    required property SettingsController controller

    // The brand colour is dark; on the dark theme its lighter end reads better.
    readonly property color accent: Theme.isDark ? Theme.primary2 : Theme.primary

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Settings") }

    component Heading: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.topMargin: Units.snug
        Layout.leftMargin: Units.xs
        Layout.rightMargin: Units.xs
        font: Type.label
        color: Theme.inkColor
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
        focusPolicy: Qt.StrongFocus
        leftPadding: Units.m
        rightPadding: Units.m
        topPadding: Units.snug
        bottomPadding: Units.snug
        background: Rectangle {
            radius: Units.radiusS
            color: choice.chosen ? Theme.softPrimary
                                 : (choice.hovered ? Theme.withAlpha(Theme.inkColor, 0.05) : "transparent")
            FocusRing { control: choice; cornerRadius: Units.radiusS; outset: 0 }
        }
        contentItem: RowLayout {
            spacing: Units.m
            Rectangle {
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                radius: Units.radiusS
                color: "transparent"
                border.width: 2
                border.color: choice.chosen ? root.accent : Theme.mutedColor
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
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: choice.title
                color: Theme.inkColor
                font: Type.label
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                textFormat: Text.PlainText
                visible: choice.side !== ""
                text: choice.side
                color: Theme.mutedColor
                font: Type.bodySmall
            }
        }
    }

    ScrollColumnPage {
        id: flick
        maxWidth: 680
        sideMargin: Units.xl
        columnTop: Units.l
        columnBottom: Units.xxl + Units.s
        spacing: Units.snug
        anchors.fill: parent

        // --- appearance
        Heading { text: Tr.tr("Appearance") }
        BvCard {
            Layout.fillWidth: true
            padding: Units.snug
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
                        Layout.preferredHeight: Units.controlHeight
                        text: Tr.tr(modelData.label)
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: text
                        Accessible.checked: selected
                        onClicked: root.controller.chooseTheme(modelData.word)
                        background: Rectangle {
                            radius: Units.radiusS
                            color: segment.selected ? Theme.softPrimary : "transparent"
                            border.width: 1
                            border.color: segment.selected ? root.accent : Theme.borderColor
                            FocusRing { control: segment; cornerRadius: Units.radiusS; outset: 0 }
                        }
                        contentItem: Item {
                          Row {
                            anchors.centerIn: parent
                            spacing: Units.s
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: segment.modelData.icon
                                size: Units.iconM
                                color: segment.selected ? root.accent : Theme.inkColor
                            }
                            Label {
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                text: segment.text
                                font: Type.label
                                color: segment.selected ? root.accent : Theme.inkColor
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
            padding: Units.s
            ColumnLayout {
                width: parent.width
                spacing: Units.xxs
                Label {
                    objectName: "currencyBaseOnly"
                    textFormat: Text.PlainText
                    visible: root.controller.currencies.length === 0
                    Layout.fillWidth: true
                    Layout.margins: Units.s
                    text: Tr.tr("Only the base currency is enabled.")
                    color: Theme.mutedColor
                    font: Type.body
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
            padding: Units.s
            ColumnLayout {
                width: parent.width
                spacing: Units.xxs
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
            padding: Units.tight
            ColumnLayout {
                width: parent.width
                spacing: 0
                MenuTile {
                    objectName: "aboutTerms"
                    icon.name: "description"
                    title: Tr.tr("Terms of service")
                    onClicked: root.controller.openPage("terms")
                }
                MenuTile {
                    objectName: "aboutPrivacy"
                    icon.name: "privacy_tip"
                    title: Tr.tr("Privacy policy")
                    onClicked: root.controller.openPage("privacy")
                }
                MenuTile {
                    objectName: "aboutContact"
                    icon.name: "support_agent"
                    title: Tr.tr("Contact support")
                    onClicked: root.controller.openPage("contact")
                }
                MenuTile {
                    objectName: "aboutVersion"
                    icon.name: "info"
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
            color: Theme.dangerColor
        }
        BvCard {
            objectName: "dangerZone"
            visible: root.controller.signedIn
            Layout.fillWidth: true
            padding: Units.tight
            MenuTile {
                objectName: "deleteAccountEntry"
                width: parent.width
                icon.name: "delete_forever"
                title: Tr.tr("Delete my account")
                subtitle: Tr.tr("Erases your personal data (GDPR)")
                color: Theme.dangerColor
                titleColor: Theme.dangerColor
                chevron: false
                onClicked: {
                    passwordField.text = ""
                    deleteDialog.open()
                }
            }
        }
    }

    BvDialog {
        id: deleteDialog
        objectName: "deleteAccountDialog"
        title: Tr.tr("Delete account?")
        ColumnLayout {
            width: parent.width
            spacing: Units.cozy
            LayoutMirroring.enabled: deleteDialog.rightToLeft
            LayoutMirroring.childrenInherit: true
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                color: Theme.inkColor
                text: Tr.tr("This permanently anonymises your data and cannot be undone. Enter your password to confirm.")
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            AppTextField {
                id: passwordField
                objectName: "deletePasswordField"
                Layout.fillWidth: true
                label: Tr.tr("Password")
                icon: "lock"
                obscure: true
            }
        }
        footer: DialogActions {
            rightToLeft: deleteDialog.rightToLeft
            DialogButton {
                objectName: "deleteCancel"
                text: Tr.tr("Cancel")
                flat: true
                onClicked: deleteDialog.close()
            }
            DialogButton {
                objectName: "deleteConfirm"
                text: Tr.tr("Delete")
                highlighted: true
                tone: Theme.dangerColor
                // Closing is the controller's call: a refusal keeps the dialog.
                onClicked: root.controller.confirmDeletion(passwordField.text)
            }
        }
    }

    Connections {
        target: root.controller
        function onAccountDeleted() { deleteDialog.close() }
    }
}
