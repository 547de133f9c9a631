import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.activation
import KavimPlus.modules.common
import KavimPlus.Framework

// "/activate": the code form above the list of codes redeemed so far.
Page {
    id: root
    objectName: "activationCodePage"

    required property ActivationCodeController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: PlainAppBar { title: Tr.tr("Activate a course") }

    ScrollColumnPage {
        id: flick
        maxWidth: 640
        sideMargin: Units.xl
        columnTop: Units.xxl
        columnBottom: Units.xxl
        spacing: Units.l
        anchors.fill: parent

        BvCard {
            Layout.fillWidth: true
            padding: Units.xl
            ColumnLayout {
                width: parent.width
                spacing: Units.cozy
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Units.snug
                    Icon {
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        Layout.alignment: Qt.AlignVCenter
                        name: "key"
                        size: Units.iconL
                        color: Theme.isDark ? Theme.primary2 : Theme.primary
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        text: Tr.tr("Enter your activation code")
                        font: Type.cardTitle
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("Type the code you received from your instructor. It grants access to the course without any payment.")
                    color: Theme.mutedColor
                    font: Type.bodySmall
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                AppTextField {
                    id: codeField
                    objectName: "activationCodeField"
                    Layout.fillWidth: true
                    label: Tr.tr("Activation code")
                    hint: "XXXX-XXXX-XXXX-XXXX"
                    icon: "confirmation_number"
                    errorText: root.controller.codeError
                    onTextChanged: root.controller.code = text
                    onSubmitted: root.controller.submit()
                    Component.onCompleted: text = root.controller.code
                }
                GradientButton {
                    objectName: "activateButton"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Units.buttonHeight
                    label: Tr.tr("Activate")
                    icon: "lock_open"
                    loading: root.controller.loading
                    onClicked: root.controller.submit()
                }
            }
        }

        Label {
            textFormat: Text.PlainText
            Layout.topMargin: Units.s
            Layout.fillWidth: true
            text: Tr.tr("Redeemed codes")
            font: Type.subtitle
            horizontalAlignment: Text.AlignLeft
        }

        Label {
            objectName: "activationHistoryError"
            textFormat: Text.PlainText
            visible: root.controller.historyError !== ""
            Layout.fillWidth: true
            text: root.controller.historyError
            color: Theme.errorColor
            font: Type.body
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        SoftButton {
            objectName: "activationHistoryRetry"
            visible: root.controller.historyError !== ""
            enabled: !root.controller.historyLoading
            label: Tr.tr("Try again")
            icon.name: "refresh"
            onClicked: root.controller.reloadHistory()
        }

        Label {
            objectName: "activationHistoryEmpty"
            textFormat: Text.PlainText
            visible: root.controller.history.length === 0 && root.controller.historyError === ""
            Layout.fillWidth: true
            text: Tr.tr("No codes redeemed yet.")
            color: Theme.mutedColor
            font: Type.body
            horizontalAlignment: Text.AlignLeft
        }

        Repeater {
            model: root.controller.history
            delegate: BvCard {
                id: row
                required property int index
                required property var modelData
                objectName: "activationHistoryRow" + index
                Layout.fillWidth: true
                padding: Units.cozy
                RowLayout {
                    width: parent.width
                    spacing: Units.m
                    Icon { name: "check_circle"; size: Units.iconL; color: Theme.isDark ? Theme.primary2 : Theme.primary; Layout.preferredWidth: 24; Layout.preferredHeight: 24 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Units.xxs
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: row.modelData.title
                            font: Type.label
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: row.modelData.hint
                            color: Theme.mutedColor
                            font: Type.caption
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: row.modelData.date
                        color: Theme.mutedColor
                        font: Type.small
                    }
                }
            }
        }
    }

    // The field follows the controller when it clears the code.
    Connections {
        target: root.controller
        function onCodeChanged() {
            if (codeField.text !== root.controller.code)
                codeField.text = root.controller.code
        }
    }
}
