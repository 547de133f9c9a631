import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core

// The call to action.
Item {
    id: root
    // The section view this draws.
    required property var section
    implicitHeight: ctaBanner.implicitHeight + Units.xxl
    GradientBanner {
        id: ctaBanner
        objectName: "homeCta"
        x: Units.xl
        y: Units.xxl
        width: root.section.width - 2 * Units.xl
        ColumnLayout {
            width: parent.width
            spacing: Units.s
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.section.block.title !== null && root.section.block.title !== undefined ? root.section.block.title : ""
                color: "white"
                font: Type.sized(20, 800)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                visible: root.section.overline !== ""
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.section.overline
                color: Qt.rgba(1, 1, 1, 0.8)
                font: Type.body
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            DialogButton {
                objectName: "homeCtaButton"
                visible: root.section.block.buttonText !== null && root.section.block.buttonText !== undefined
                Layout.topMargin: Units.xs
                Layout.preferredHeight: 44
                text: visible ? root.section.block.buttonText : ""
                highlighted: true
                tone: "white"
                leftPadding: Units.xl
                rightPadding: Units.xl
                onClicked: root.section.controller.openRegister()
            }
        }
    }
}
