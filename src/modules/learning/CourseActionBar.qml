import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// The bar at the bottom of the course screen, by the controller's action
// mode: activation in academy mode, start or continue once enrolled, enrol
// for free, or the cart and "Buy now". Empty until the course has loaded.
Rectangle {
    id: root

    required property CourseController controller
    readonly property string mode: controller.actionMode

    implicitHeight: mode === "" ? 0 : row.implicitHeight + 2 * Units.m
    color: Theme.cardColor
    visible: mode !== ""

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: Theme.borderColor
    }

    RowLayout {
        id: row
        anchors { top: parent.top; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; topMargin: Units.m; bottomMargin: Units.m }
        width: Math.min(parent.width - 2 * Units.xl, 920)
        spacing: Units.m

        // Price, and the membership link under it.
        ColumnLayout {
            objectName: "coursePriceBlock"
            visible: root.mode === "free" || root.mode === "paid"
            spacing: Units.xxs
            PriceText {
                objectName: "coursePrice"
                course: root.controller.course
                size: 20
            }
            Label {
                objectName: "courseMembershipLink"
                textFormat: Text.PlainText
                visible: root.controller.inMembership
                text: Tr.tr("Included in membership ›")
                font: Type.captionStrong
                color: Theme.accent
                Accessible.role: Accessible.Link
                Accessible.name: text
                TapHandler { onTapped: root.controller.openRoute("/membership") }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }

        Label {
            objectName: "courseActivationNote"
            textFormat: Text.PlainText
            visible: root.mode === "activate"
            Layout.fillWidth: true
            text: Tr.tr("Access is by activation code")
            font: Type.captionStrong
            color: Theme.mutedColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        GradientButton {
            objectName: "courseActivateButton"
            visible: root.mode === "activate"
            Layout.fillWidth: true
            label: Tr.tr("Activate a course")
            icon: "key"
            onClicked: root.controller.openRoute("/activate")
        }

        GradientButton {
            objectName: "courseLearnButton"
            visible: root.mode === "learn"
            Layout.fillWidth: true
            label: root.controller.continues ? Tr.tr("Continue learning") : Tr.tr("Start learning")
            icon: "play_arrow"
            onClicked: root.controller.runPrimaryAction()
        }

        GradientButton {
            objectName: "courseEnrollButton"
            visible: root.mode === "free"
            Layout.fillWidth: true
            label: Tr.tr("Enroll for free")
            icon: "school"
            loading: root.controller.busy
            onClicked: root.controller.runPrimaryAction()
        }

        Item {
            Layout.fillWidth: true
            visible: root.mode === "paid"
        }
        AbstractButton {
            id: cart
            objectName: "courseCartButton"
            visible: root.mode === "paid"
            Layout.preferredWidth: Units.buttonHeight
            Layout.preferredHeight: Units.buttonHeight
            enabled: !root.controller.busy
            focusPolicy: Qt.StrongFocus
            readonly property string label: root.controller.inCart ? Tr.tr("In cart") : Tr.tr("Add to cart")
            Accessible.name: label
            ToolTip.text: label
            ToolTip.visible: hovered
            onClicked: root.controller.runPrimaryAction()
            background: Rectangle {
                radius: 14
                color: cart.pressed ? Theme.withAlpha(Theme.primary, 0.1) : "transparent"
                border.width: 1.5
                border.color: cart.enabled ? Theme.accent : Theme.borderColor
            }
            contentItem: Icon {
                name: root.controller.inCart ? "shopping_bag" : "add_shopping_cart"
                size: Units.iconL
                color: cart.enabled ? Theme.accent : Theme.mutedColor
            }
            FocusRing { control: cart; cornerRadius: 14 }
        }
        GradientButton {
            objectName: "courseBuyButton"
            visible: root.mode === "paid"
            Layout.preferredWidth: Math.max(implicitWidth, 180)
            label: Tr.tr("Buy now")
            icon: "bolt"
            loading: root.controller.busy
            onClicked: root.controller.runBuyNow()
        }
    }
}
