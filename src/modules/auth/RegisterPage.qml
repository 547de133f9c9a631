import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.auth
import KavimPlus.Framework

// "/register": a student account from a name, a phone number, an e-mail
// address and a password.
Page {
    id: root
    objectName: "registerPage"

    required property RegisterController controller

    // Text buttons: the brand colour, its lighter second colour on dark
    // backgrounds, where the first is too dark to read.
    readonly property color linkColor: Theme.isDark ? Theme.primary2 : Theme.primary

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar {
        backName: "registerBack"
        showBack: true
    }

    ScrollColumnPage {
        id: flick
        maxWidth: 440
        sideMargin: Units.xxl
        columnTop: Units.xs
        columnBottom: Units.xxl + Units.m
        spacing: 0
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds

        AuthBrand {
            Layout.maximumWidth: flick.column.width
        }
        Label {
            textFormat: Text.PlainText
            Layout.topMargin: Units.xxl
            Layout.fillWidth: true
            text: Tr.tr("Create your account")
            font: Type.heading
            color: Theme.inkColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            textFormat: Text.PlainText
            Layout.topMargin: Units.tight
            Layout.fillWidth: true
            // Shown in Arabic in every language.
            text: "سجّل حسابك للوصول إلى دوراتك وتتبّع تقدّمك."
            font: Type.lead
            color: Theme.mutedColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        AppTextField {
            objectName: "registerName"
            Layout.topMargin: Units.xxl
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
            Layout.topMargin: Units.cozy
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
            Layout.topMargin: Units.cozy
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
            Layout.topMargin: Units.cozy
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
                    size: Units.iconM
                    color: Theme.mutedColor
                }
                onClicked: root.controller.toggleObscure() // qmllint disable unqualified
            }
        }
        AppTextField {
            id: confirmField
            objectName: "registerConfirm"
            Layout.topMargin: Units.cozy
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
            textFormat: Text.PlainText
            Layout.topMargin: Units.cozy
            Layout.fillWidth: true
            text: Tr.tr("By creating an account you agree to our Terms and Privacy Policy.")
            font: Type.caption
            color: Theme.mutedColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        GradientButton {
            objectName: "registerSubmit"
            Layout.topMargin: Units.roomy
            Layout.fillWidth: true
            Layout.preferredHeight: Units.buttonHeight
            label: Tr.tr("Create account")
            icon: Tr.rightToLeft ? "arrow_back" : "arrow_forward"
            loading: root.controller.loading
            onClicked: root.controller.submit()
        }

        Row {
            Layout.topMargin: Units.l
            Layout.alignment: Qt.AlignHCenter
            spacing: 0
            Label {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.tr("Already have an account?") + " "
                font: Type.body
                color: Theme.mutedColor
            }
            DialogButton {
                objectName: "registerLogin"
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                leftPadding: Units.xs
                rightPadding: Units.xs
                text: Tr.tr("Login")
                font: Type.label
                tone: root.linkColor
                onClicked: root.controller.backToLogin()
            }
        }
    }

    Connections {
        target: root.controller
        function onFocusReleased() { root.forceActiveFocus() }
    }
}
