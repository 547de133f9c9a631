import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.auth
import KavimPlus.Framework

// "/forgot-password": the address a reset link goes to, then the notice.
Page {
    id: root
    objectName: "forgotPage"

    required property ForgotController controller

    background: Rectangle { color: BvContext.backgroundColor }
    header: AuthAppBar {
        backName: "forgotBack"
        onBack: AppRouter.back()
    }

    Flickable {
        id: flick
        anchors.fill: parent
        visible: !root.controller.sent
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
                icon: "key"
                size: 56
                // The brand colour is too dark to read on dark backgrounds.
                color: BvContext.isDark ? BvColors.primary2 : BvColors.primary
            }
            Label {
                Layout.topMargin: 24
                Layout.fillWidth: true
                text: Tr.tr("Forgot password?")
                font: BvContext.text.headlineSmall
                color: BvContext.inkColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                Layout.topMargin: 8
                Layout.fillWidth: true
                text: Tr.tr("No worries. Enter your email and we'll send you a reset link.")
                font: AppTheme.font(15)
                color: BvContext.mutedColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            AppTextField {
                objectName: "forgotEmail"
                Layout.topMargin: 28
                Layout.fillWidth: true
                label: Tr.tr("Email address")
                hint: "you@example.com"
                icon: "mail"
                keyboardType: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                text: root.controller.email
                onTextChanged: root.controller.email = text
                onSubmitted: root.controller.submit()
            }
            GradientButton {
                objectName: "forgotSubmit"
                Layout.topMargin: 20
                Layout.fillWidth: true
                Layout.preferredHeight: 50
                label: Tr.tr("Send reset link")
                loading: root.controller.loading
                onClicked: root.controller.submit()
            }
        }
    }

    EmptyState {
        objectName: "forgotSent"
        anchors.fill: parent
        visible: root.controller.sent
        icon: "mark_email_read"
        title: Tr.tr("Check your inbox")
        message: root.controller.notice
        actionLabel: Tr.tr("Back to login")
        actionEnabled: true
        onAction: root.controller.backToLogin()
    }
}
