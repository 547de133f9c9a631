import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.auth
import KavimPlus.Framework

// "/login": e-mail and password, with ways on to registration, the password
// reset and the shell as a guest.
Page {
    id: root
    objectName: "loginPage"

    required property LoginController controller

    // Text buttons: the brand colour, its lighter second colour on dark
    // backgrounds, where the first is too dark to read.
    readonly property color linkColor: Theme.isDark ? Theme.primary2 : Theme.primary

    background: Rectangle { color: Theme.backgroundColor }

    ScrollColumnPage {
        id: flick
        maxWidth: 440
        sideMargin: Units.xxl
        columnTop: Units.m
        columnBottom: Units.xxxl
        spacing: 0
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds

        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "loginBack"
                Accessible.name: Tr.tr("Back")
                contentItem: Icon {
                    name: Tr.rightToLeft ? "arrow_forward" : "arrow_back"
                    size: Units.iconTool
                }
                onClicked: root.controller.browseAsGuest()
            }
            Item { Layout.fillWidth: true }
            DialogButton {
                objectName: "loginGuest"
                leftPadding: Units.s
                rightPadding: Units.s
                flat: true
                text: Tr.tr("Browse as guest")
                Accessible.name: Tr.tr("Browse as guest")
                font: Type.label
                tone: root.linkColor
                onClicked: root.controller.browseAsGuest()
            }
        }

        AuthBrand {
            Layout.topMargin: Units.xl
            Layout.maximumWidth: flick.column.width
        }

        Label {
            textFormat: Text.PlainText
            Layout.topMargin: Units.xxxl
            Layout.fillWidth: true
            text: Tr.tr("Welcome back 👋")
            font: Type.heading
            color: Theme.inkColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            objectName: "loginSubtitle"
            textFormat: Text.PlainText
            Layout.topMargin: Units.tight
            Layout.fillWidth: true
            text: root.controller.message
            font: Type.lead
            color: Theme.mutedColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        AppTextField {
            id: emailField
            objectName: "loginEmail"
            Layout.topMargin: Units.xxxl
            Layout.fillWidth: true
            label: Tr.tr("Email address")
            hint: "you@example.com"
            icon: "mail"
            keyboardType: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            errorText: root.controller.emailError
            text: root.controller.email
            onTextChanged: root.controller.email = text
            onSubmitted: passwordField.input.forceActiveFocus()
        }
        AppTextField {
            id: passwordField
            objectName: "loginPassword"
            Layout.topMargin: Units.l
            Layout.fillWidth: true
            label: Tr.tr("Password")
            hint: "••••••••"
            icon: "lock"
            obscure: root.controller.obscure
            errorText: root.controller.passwordError
            text: root.controller.password
            onTextChanged: root.controller.password = text
            onSubmitted: root.controller.submit()
            suffix: ToolButton {
                objectName: "loginShowPassword"
                Accessible.name: root.controller.obscure ? Tr.tr("Show password") : Tr.tr("Hide password") // qmllint disable unqualified
                implicitWidth: 40
                implicitHeight: 40
                padding: 0
                contentItem: Icon {
                    name: root.controller.obscure ? "visibility" : "visibility_off" // qmllint disable unqualified
                    size: Units.iconM
                    color: Theme.mutedColor
                }
                onClicked: root.controller.toggleObscure() // qmllint disable unqualified
            }
        }

        DialogButton {
            objectName: "loginForgot"
            leftPadding: Units.s
            rightPadding: Units.s
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: Units.xs
            flat: true
            text: Tr.tr("Forgot password?")
            Accessible.name: Tr.tr("Forgot password?")
            font: Type.labelSmall
            tone: root.linkColor
            onClicked: root.controller.openForgotPassword()
        }

        GradientButton {
            objectName: "loginSubmit"
            Layout.topMargin: Units.s
            Layout.fillWidth: true
            Layout.preferredHeight: Units.buttonHeight
            label: Tr.tr("Login")
            icon: Tr.rightToLeft ? "arrow_back" : "arrow_forward"
            loading: root.controller.loading
            onClicked: root.controller.submit()
        }

        Row {
            Layout.topMargin: Units.xl
            Layout.alignment: Qt.AlignHCenter
            spacing: 0
            Label {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.tr("Don't have an account?") + " "
                font: Type.body
                color: Theme.mutedColor
            }
            DialogButton {
                objectName: "loginRegister"
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                leftPadding: Units.xs
                rightPadding: Units.xs
                text: Tr.tr("Create one free")
                Accessible.name: Tr.tr("Create one free")
                font: Type.label
                tone: root.linkColor
                onClicked: root.controller.openRegister()
            }
        }
    }

    Connections {
        target: root.controller
        function onFocusReleased() { root.forceActiveFocus() }
    }
}
