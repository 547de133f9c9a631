import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.profile
import KavimPlus.Framework

// "/profile/password": the current password, then the new one twice.
Page {
    id: root
    objectName: "changePasswordPage"

    required property ChangePasswordController controller

    background: Rectangle { color: BvContext.backgroundColor }
    header: ProfileAppBar { title: Tr.tr("Change password") }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Math.max(20, (flick.width - 520) / 2)
            y: 24
            width: Math.min(flick.width - 40, 520)
            spacing: 16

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
                Layout.topMargin: 6
                label: Tr.tr("Update password")
                loading: root.controller.saving
                onClicked: root.controller.submit()
            }
        }
    }
}
