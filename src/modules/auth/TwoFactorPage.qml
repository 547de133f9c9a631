import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.auth
import KavimPlus.Framework

// "/two-factor": the code of an authenticator app or a recovery code.
Page {
    id: root
    objectName: "twoFactorPage"

    required property TwoFactorController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar {
        backName: "twoFactorBack"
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
        boundsBehavior: Flickable.StopAtBounds

        IconTile {
            icon: "shield"
            size: 56
            // The brand colour is too dark to read on dark backgrounds.
            color: Theme.isDark ? Theme.primary2 : Theme.primary
        }
        Label {
            textFormat: Text.PlainText
            Layout.topMargin: Units.xxl
            Layout.fillWidth: true
            text: Tr.tr("Enter your code")
            font: Type.heading
            color: Theme.inkColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            textFormat: Text.PlainText
            Layout.topMargin: Units.s
            Layout.fillWidth: true
            text: Tr.tr("Open your authenticator app and enter the 6-digit code, or use a recovery code.")
            font: Type.lead
            color: Theme.mutedColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        AppTextField {
            id: codeField
            objectName: "twoFactorCode"
            Layout.topMargin: Units.xxxl
            Layout.fillWidth: true
            centred: true
            // Codes read left to right in every language.
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            textFont: Type.code
            hint: "000000"
            keyboardType: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            accessibleName: Tr.tr("Verification code")
            text: root.controller.code
            onTextChanged: if (root.controller.code !== text) root.controller.code = text
            onSubmitted: root.controller.submit()
            // Once the screen is in its window.
            Component.onCompleted: Qt.callLater(() => codeField.input.forceActiveFocus()) // qmllint disable type
        }
        GradientButton {
            objectName: "twoFactorSubmit"
            Layout.topMargin: Units.xl
            Layout.fillWidth: true
            Layout.preferredHeight: Units.buttonHeight
            label: Tr.tr("Verify & continue")
            loading: root.controller.loading
            onClicked: root.controller.submit()
        }
    }
}
