import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus
import KavimPlus.Framework

// "/login": e-mail and password, with ways on to registration, the password
// reset and the shell as a guest.
Page {
    id: root
    objectName: "loginPage"

    required property LoginController controller

    // Text buttons: the brand colour, its lighter second colour on dark
    // backgrounds, where the first is too dark to read.
    readonly property color linkColor: BvContext.isDark ? BvColors.primary2 : BvColors.primary

    background: Rectangle { color: BvContext.backgroundColor }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Math.max(24, (flick.width - 440) / 2)
            y: 12
            width: Math.min(flick.width - 48, 440)
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                ToolButton {
                    objectName: "loginBack"
                    Accessible.name: Tr.tr("Back")
                    contentItem: Icon {
                        name: Tr.rightToLeft ? "arrow_forward" : "arrow_back"
                        size: 22
                    }
                    onClicked: root.controller.browseAsGuest()
                }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "loginGuest"
                    flat: true
                    text: Tr.tr("Browse as guest")
                    Accessible.name: Tr.tr("Browse as guest")
                    font: AppTheme.font(14, 700)
                    Material.foreground: root.linkColor
                    onClicked: root.controller.browseAsGuest()
                }
            }

            AuthBrand {
                Layout.topMargin: 20
                Layout.maximumWidth: column.width
            }

            Label {
                Layout.topMargin: 28
                Layout.fillWidth: true
                text: Tr.tr("Welcome back 👋")
                font: BvContext.text.headlineSmall
                color: BvContext.inkColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                objectName: "loginSubtitle"
                Layout.topMargin: 6
                Layout.fillWidth: true
                text: root.controller.message
                font: AppTheme.font(15)
                color: BvContext.mutedColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }

            AppTextField {
                id: emailField
                objectName: "loginEmail"
                Layout.topMargin: 28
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
                Layout.topMargin: 16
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
                        size: 20
                        color: BvContext.mutedColor
                    }
                    onClicked: root.controller.toggleObscure() // qmllint disable unqualified
                }
            }

            Button {
                objectName: "loginForgot"
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 4
                flat: true
                text: Tr.tr("Forgot password?")
                Accessible.name: Tr.tr("Forgot password?")
                font: AppTheme.font(13, 700)
                Material.foreground: root.linkColor
                onClicked: root.controller.openForgotPassword()
            }

            GradientButton {
                objectName: "loginSubmit"
                Layout.topMargin: 8
                Layout.fillWidth: true
                Layout.preferredHeight: 50
                label: Tr.tr("Login")
                icon: Tr.rightToLeft ? "arrow_back" : "arrow_forward"
                loading: root.controller.loading
                onClicked: root.controller.submit()
            }

            Row {
                Layout.topMargin: 20
                Layout.alignment: Qt.AlignHCenter
                spacing: 0
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.tr("Don't have an account?") + " "
                    font: AppTheme.font(14)
                    color: BvContext.mutedColor
                }
                Button {
                    objectName: "loginRegister"
                    anchors.verticalCenter: parent.verticalCenter
                    flat: true
                    leftPadding: 4
                    rightPadding: 4
                    text: Tr.tr("Create one free")
                    Accessible.name: Tr.tr("Create one free")
                    font: AppTheme.font(14, 700)
                    Material.foreground: root.linkColor
                    onClicked: root.controller.openRegister()
                }
            }
        }
    }

    Connections {
        target: root.controller
        function onFocusReleased() { root.forceActiveFocus() }
    }
}
