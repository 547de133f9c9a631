import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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
        TextField {
            id: codeField
            objectName: "twoFactorCode"
            Layout.topMargin: Units.xxxl
            Layout.fillWidth: true
            focus: true
            horizontalAlignment: TextInput.AlignHCenter
            // Codes read left to right in every language.
            LayoutMirroring.enabled: false
            font: Type.code
            color: Theme.inkColor
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            Material.accent: Theme.isDark ? Theme.primary2 : Theme.primary
            topPadding: Units.cozy
            bottomPadding: Units.cozy
            Accessible.name: Tr.tr("Verification code")
            text: root.controller.code
            onTextEdited: root.controller.code = text
            onAccepted: root.controller.submit()
            background: Rectangle {
                implicitHeight: 60
                radius: Theme.current.input.radius
                color: Theme.current.input.fill
                border.width: codeField.activeFocus ? 1.6 : 1
                border.color: codeField.activeFocus ? codeField.Material.accent : Theme.current.input.outline
            }
            // The hint, while the field is empty, focused or not: the style
            // hides a placeholder once a centred field takes focus.
            Label {
                objectName: "twoFactorHint"
                textFormat: Text.PlainText
                anchors.fill: parent
                anchors.topMargin: codeField.topPadding
                anchors.bottomMargin: codeField.bottomPadding
                visible: codeField.length === 0 && codeField.preeditText === ""
                text: "000000"
                font: codeField.font
                color: Theme.mutedColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
            // Once the screen is in its window.
            Component.onCompleted: Qt.callLater(() => codeField.forceActiveFocus()) // qmllint disable type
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
