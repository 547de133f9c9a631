import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.activation
import KavimPlus.modules.profile
import KavimPlus.Framework

// "/activate": the code form above the list of codes redeemed so far.
Page {
    id: root
    objectName: "activationCodePage"

    required property ActivationCodeController controller

    background: Rectangle { color: BvContext.backgroundColor }
    header: ProfileAppBar { title: Tr.tr("Activate a course") }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Math.max(20, (flick.width - 640) / 2)
            y: 24
            width: Math.min(flick.width - 40, 640)
            spacing: 16

            BvCard {
                Layout.fillWidth: true
                padding: 20
                ColumnLayout {
                    width: parent.width
                    spacing: 14
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        Icon {
                            Layout.preferredWidth: 24
                            Layout.preferredHeight: 24
                            Layout.alignment: Qt.AlignVCenter
                            name: "key"
                            size: 24
                            color: BvContext.isDark ? BvColors.primary2 : BvColors.primary
                        }
                        Label {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            text: Tr.tr("Enter your activation code")
                            font: AppTheme.font(17, 700)
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: Tr.tr("Type the code you received from your instructor. It grants access to the course without any payment.")
                        color: BvContext.mutedColor
                        font: AppTheme.font(13)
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
                        Layout.preferredHeight: 50
                        label: Tr.tr("Activate")
                        icon: "lock_open"
                        loading: root.controller.loading
                        onClicked: root.controller.submit()
                    }
                }
            }

            Label {
                Layout.topMargin: 8
                Layout.fillWidth: true
                text: Tr.tr("Redeemed codes")
                font: AppTheme.font(16, 700)
                horizontalAlignment: Text.AlignLeft
            }

            Label {
                objectName: "activationHistoryEmpty"
                visible: root.controller.history.length === 0
                Layout.fillWidth: true
                text: Tr.tr("No codes redeemed yet.")
                color: BvContext.mutedColor
                font: AppTheme.font(14)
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
                    padding: 14
                    RowLayout {
                        width: parent.width
                        spacing: 12
                        Icon { name: "check_circle"; size: 24; color: BvContext.isDark ? BvColors.primary2 : BvColors.primary; Layout.preferredWidth: 24; Layout.preferredHeight: 24 }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: row.modelData.title
                                font: AppTheme.font(14, 700)
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                            Label {
                                Layout.fillWidth: true
                                visible: text !== ""
                                text: row.modelData.hint
                                color: BvContext.mutedColor
                                font: AppTheme.font(12)
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                        Label {
                            text: row.modelData.date
                            color: BvContext.mutedColor
                            font: AppTheme.font(11)
                        }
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
