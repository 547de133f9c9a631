import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.common
import KavimPlus.modules.profile
import KavimPlus.Framework

// "/profile/password": the current password, then the new one twice.
Page {
    id: root
    objectName: "changePasswordPage"

    required property ChangePasswordController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Change password") }

    ScrollColumnPage {
        id: flick
        maxWidth: 520
        sideMargin: Units.xl
        columnTop: Units.xxl
        columnBottom: Units.xxl
        spacing: Units.l
        anchors.fill: parent

        AppTextField {
            objectName: "currentPasswordField"
            Layout.fillWidth: true
            label: Tr.tr("Current password")
            icon: "lock"
            obscure: true
            onTextChanged: root.controller.current = text
        }
        AppTextField {
            objectName: "newPasswordField"
            Layout.fillWidth: true
            label: Tr.tr("New password")
            hint: Tr.tr("Min. 8 characters")
            icon: "lock_reset"
            obscure: true
            onTextChanged: root.controller.newPassword = text
        }
        AppTextField {
            objectName: "confirmPasswordField"
            Layout.fillWidth: true
            label: Tr.tr("Confirm new password")
            icon: "lock"
            obscure: true
            onTextChanged: root.controller.confirmation = text
            onSubmitted: root.controller.submit()
        }
        GradientButton {
            objectName: "updatePasswordButton"
            Layout.fillWidth: true
            Layout.topMargin: Units.tight
            label: Tr.tr("Update password")
            loading: root.controller.saving
            onClicked: root.controller.submit()
        }
    }
}
