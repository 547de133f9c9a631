import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus
import KavimPlus.Framework

// "/two-factor": the code of an authenticator app or a recovery code.
Page {
    id: root
    objectName: "twoFactorPage"

    required property TwoFactorController controller

    background: Rectangle { color: BvContext.backgroundColor }
    header: AuthAppBar {
        backName: "twoFactorBack"
        onBack: AppRouter.back()
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            x: Math.max(24, (flick.width - 440) / 2)
            y: 16
            width: Math.min(flick.width - 48, 440)
            spacing: 0

            IconTile {
                icon: "shield"
                size: 56
                // The brand colour is too dark to read on dark backgrounds.
                color: BvContext.isDark ? BvColors.primary2 : BvColors.primary
            }
            Label {
                Layout.topMargin: 24
                Layout.fillWidth: true
                text: Tr.tr("Enter your code")
                font: BvContext.text.headlineSmall
                color: BvContext.inkColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                Layout.topMargin: 8
                Layout.fillWidth: true
                text: Tr.tr("Open your authenticator app and enter the 6-digit code, or use a recovery code.")
                font: AppTheme.font(15)
                color: BvContext.mutedColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            TextField {
                id: codeField
                objectName: "twoFactorCode"
                Layout.topMargin: 28
                Layout.fillWidth: true
                focus: true
                placeholderText: "000000"
                placeholderTextColor: BvContext.mutedColor
                horizontalAlignment: TextInput.AlignHCenter
                // Codes read left to right in every language.
                LayoutMirroring.enabled: false
                font: AppTheme.font(26, 800, 8)
                color: BvContext.inkColor
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                Material.accent: BvContext.isDark ? BvColors.primary2 : BvColors.primary
                topPadding: 14
                bottomPadding: 14
                Accessible.name: Tr.tr("Verification code")
                text: root.controller.code
                onTextEdited: root.controller.code = text
                onAccepted: root.controller.submit()
                background: Rectangle {
                    implicitHeight: 60
                    radius: AppTheme.current.input.radius
                    color: AppTheme.current.input.fill
                    border.width: codeField.activeFocus ? 1.6 : 1
                    border.color: codeField.activeFocus ? codeField.Material.accent : AppTheme.current.input.outline
                }
                // Once the screen is in its window.
                Component.onCompleted: Qt.callLater(() => codeField.forceActiveFocus()) // qmllint disable type
            }
            GradientButton {
                objectName: "twoFactorSubmit"
                Layout.topMargin: 20
                Layout.fillWidth: true
                Layout.preferredHeight: 50
                label: Tr.tr("Verify & continue")
                loading: root.controller.loading
                onClicked: root.controller.submit()
            }
        }
    }
}
