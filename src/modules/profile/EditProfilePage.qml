import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.common
import KavimPlus.modules.profile
import KavimPlus.Framework

// "/profile/edit": the picture, name, phone and biography.
Page {
    id: root
    objectName: "editProfilePage"

    required property EditProfileController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Edit profile") }

    ScrollColumnPage {
        id: flick
        maxWidth: 560
        sideMargin: Units.xl
        columnTop: Units.xxl
        columnBottom: Units.xxl
        spacing: Units.roomy
        anchors.fill: parent

        // The picture, with the camera button over its lower corner.
        Item {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 96
            Layout.preferredHeight: 96
            LayoutMirroring.enabled: false
            BvAvatar {
                objectName: "profileAvatar"
                anchors.fill: parent
                visible: root.controller.avatarPath === ""
                url: root.controller.userAvatar
                name: root.controller.userName
                size: 96
            }
            Rectangle {
                anchors.fill: parent
                visible: root.controller.avatarPath !== ""
                radius: Units.radiusSheet
                clip: true
                color: Theme.softPrimary
                Image {
                    objectName: "pickedPicture"
                    anchors.fill: parent
                    source: root.controller.avatarPath !== "" ? "file://" + root.controller.avatarPath : ""
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
            }
            AbstractButton {
                id: camera
                objectName: "pickPictureButton"
                x: parent.width - width + 6
                y: parent.height - height + 6
                width: 36
                height: 36
                Accessible.name: Tr.tr("Change picture")
                ToolTip.text: Tr.tr("Change picture")
                ToolTip.visible: hovered
                background: Rectangle {
                    radius: width / 2
                    color: camera.pressed ? Qt.darker(Theme.primary, 1.2) : Theme.primary
                    border.width: 3
                    border.color: Theme.backgroundColor
                }
                contentItem: Item {
                    Icon { anchors.centerIn: parent; name: "photo_camera"; size: Units.iconS; color: "white" }
                }
                onClicked: root.controller.choosePicture()
            }
        }

        AppTextField {
            objectName: "nameField"
            Layout.fillWidth: true
            label: Tr.tr("Full name")
            icon: "person"
            Component.onCompleted: text = root.controller.name
            onTextChanged: root.controller.name = text
        }
        AppTextField {
            objectName: "phoneField"
            Layout.fillWidth: true
            label: Tr.tr("Phone")
            icon: "call"
            keyboardType: Qt.ImhDialableCharactersOnly
            Component.onCompleted: text = root.controller.phone
            onTextChanged: root.controller.phone = text
        }
        AppTextField {
            objectName: "bioField"
            Layout.fillWidth: true
            label: Tr.tr("Bio")
            hint: Tr.tr("Tell others a little about yourself")
            maxLines: 4
            Component.onCompleted: text = root.controller.bio
            onTextChanged: root.controller.bio = text
        }
        GradientButton {
            objectName: "saveProfileButton"
            Layout.fillWidth: true
            label: Tr.tr("Save changes")
            loading: root.controller.saving
            onClicked: root.controller.submit()
        }
    }
}
