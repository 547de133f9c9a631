import QtQuick
import QtQuick.Controls
import KavimPlus.core

// An outlined button in the brand colour: an icon and a label.
AbstractButton {
    id: root

    property string glyph
    property string label

    leftPadding: Units.l
    rightPadding: Units.l
    implicitHeight: Units.controlHeight
    focusPolicy: Qt.StrongFocus
    Accessible.name: label

    background: Rectangle {
        radius: Units.radiusM
        color: root.pressed ? Theme.withAlpha(Theme.primary, 0.12)
                            : (root.hovered ? Theme.withAlpha(Theme.primary, 0.06) : "transparent")
        border.width: 1
        border.color: Theme.accent
    }
    contentItem: Row {
        spacing: Units.s
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.glyph
            size: Units.iconS
            color: Theme.accent
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: root.label
            font: Type.label
            color: Theme.accent
        }
    }
    FocusRing { control: root; cornerRadius: Units.radiusM }
}
