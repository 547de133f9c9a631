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

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar {
        backName: "forgotBack"
        showBack: true
    }

    ScrollColumnPage {
        id: flick
        maxWidth: 440
        sideMargin: Units.xxl
        columnTop: Units.l
        columnBottom: Units.xxl + Units.s
        scrollBar: false
        spacing: 0
        anchors.fill: parent
        visible: !root.controller.sent
        boundsBehavior: Flickable.StopAtBounds

        IconTile {
            icon: "key"
            size: 56
            // The brand colour is too dark to read on dark backgrounds.
            color: Theme.isDark ? Theme.primary2 : Theme.primary
        }
        Label {
            textFormat: Text.PlainText
            Layout.topMargin: Units.xxl
            Layout.fillWidth: true
            text: Tr.tr("Forgot password?")
            font: Type.heading
            color: Theme.inkColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            textFormat: Text.PlainText
            Layout.topMargin: Units.s
            Layout.fillWidth: true
            text: Tr.tr("No worries. Enter your email and we'll send you a reset link.")
            font: Type.lead
            color: Theme.mutedColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        AppTextField {
            objectName: "forgotEmail"
            Layout.topMargin: Units.xxxl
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
            Layout.topMargin: Units.xl
            Layout.fillWidth: true
            Layout.preferredHeight: Units.buttonHeight
            label: Tr.tr("Send reset link")
            loading: root.controller.loading
            onClicked: root.controller.submit()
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
