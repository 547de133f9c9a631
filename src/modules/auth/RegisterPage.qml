import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus
import KavimPlus.Framework

// "/register": a student account from a name, a phone number, an e-mail
// address and a password.
Page {
    id: root
    objectName: "registerPage"

    required property RegisterController controller

    // Text buttons: the brand colour, its lighter second colour on dark
    // backgrounds, where the first is too dark to read.
    readonly property color linkColor: BvContext.isDark ? BvColors.primary2 : BvColors.primary

    background: Rectangle { color: BvContext.backgroundColor }
    header: AuthAppBar {
        backName: "registerBack"
        onBack: AppRouter.back()
    }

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
            y: 4
            width: Math.min(flick.width - 48, 440)
            spacing: 0

            AuthBrand {
                Layout.maximumWidth: column.width
            }
            Label {
                Layout.topMargin: 24
                Layout.fillWidth: true
                text: Tr.tr("Create your account")
                font: BvContext.text.headlineSmall
                color: BvContext.inkColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                Layout.topMargin: 6
                Layout.fillWidth: true
                // Shown in Arabic in every language.
                text: "سجّل حسابك للوصول إلى دوراتك وتتبّع تقدّمك."
                font: AppTheme.font(15)
                color: BvContext.mutedColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }

            AppTextField {
                objectName: "registerName"
                Layout.topMargin: 24
                Layout.fillWidth: true
                label: Tr.tr("Full name")
                hint: Tr.tr("Your name")
                icon: "person"
                errorText: root.controller.nameError
                text: root.controller.name
                onTextChanged: root.controller.name = text
                onSubmitted: phoneField.input.forceActiveFocus()
            }
            AppTextField {
                id: phoneField
                objectName: "registerPhone"
                Layout.topMargin: 14
                Layout.fillWidth: true
                label: Tr.tr("Phone number")
                hint: Tr.tr("e.g. 0790000000 or +962790000000")
                icon: "phone"
                keyboardType: Qt.ImhDialableCharactersOnly
                errorText: root.controller.phoneError
                text: root.controller.phone
                // The controller drops what a phone number is not written
                // with; the field shows what it kept.
                onTextChanged: {
                    root.controller.phone = text
                    if (text !== root.controller.phone)
                        text = root.controller.phone
                }
                onSubmitted: emailField.input.forceActiveFocus()
            }
            AppTextField {
                id: emailField
                objectName: "registerEmail"
                Layout.topMargin: 14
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
                objectName: "registerPassword"
                Layout.topMargin: 14
                Layout.fillWidth: true
                label: Tr.tr("Password")
                hint: Tr.tr("Min. 8 characters")
                icon: "lock"
                obscure: root.controller.obscure
                errorText: root.controller.passwordError
                text: root.controller.password
                onTextChanged: root.controller.password = text
                onSubmitted: confirmField.input.forceActiveFocus()
                suffix: ToolButton {
                    objectName: "registerShowPassword"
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
            AppTextField {
                id: confirmField
                objectName: "registerConfirm"
                Layout.topMargin: 14
                Layout.fillWidth: true
                label: Tr.tr("Confirm password")
                hint: "••••••••"
                icon: "lock"
                obscure: root.controller.obscure
                errorText: root.controller.confirmError
                text: root.controller.confirm
                onTextChanged: root.controller.confirm = text
                onSubmitted: root.controller.submit()
            }

            Label {
                Layout.topMargin: 14
                Layout.fillWidth: true
                text: Tr.tr("By creating an account you agree to our Terms and Privacy Policy.")
                font: AppTheme.font(12)
                color: BvContext.mutedColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }

            GradientButton {
                objectName: "registerSubmit"
                Layout.topMargin: 18
                Layout.fillWidth: true
                Layout.preferredHeight: 50
                label: Tr.tr("Create account")
                icon: Tr.rightToLeft ? "arrow_back" : "arrow_forward"
                loading: root.controller.loading
                onClicked: root.controller.submit()
            }

            Row {
                Layout.topMargin: 16
                Layout.alignment: Qt.AlignHCenter
                spacing: 0
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.tr("Already have an account?") + " "
                    font: AppTheme.font(14)
                    color: BvContext.mutedColor
                }
                Button {
                    objectName: "registerLogin"
                    anchors.verticalCenter: parent.verticalCenter
                    flat: true
                    leftPadding: 4
                    rightPadding: 4
                    text: Tr.tr("Login")
                    Accessible.name: Tr.tr("Login")
                    font: AppTheme.font(14, 700)
                    Material.foreground: root.linkColor
                    onClicked: root.controller.backToLogin()
                }
            }
        }
    }

    Connections {
        target: root.controller
        function onFocusReleased() { root.forceActiveFocus() }
    }
}
