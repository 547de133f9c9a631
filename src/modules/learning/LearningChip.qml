import QtQuick
import QtQuick.Controls
import KavimPlus.core

// A choice chip of My Learning's filter row and its two views.
AbstractButton {
    id: root

    property bool selected: false

    implicitHeight: 36
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    leftPadding: Units.l
    rightPadding: Units.l
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.checked: selected
    Accessible.name: text

    background: Rectangle {
        radius: height / 2
        // The brand's dark blue vanishes on the dark theme's surfaces.
        color: root.selected ? (Theme.isDark ? Theme.primary2 : Theme.primary) : Theme.cardColor
        border.width: root.selected ? 0 : 1
        border.color: Theme.borderColor
    }
    contentItem: Row {
        spacing: Units.xs
        Icon {
            visible: root.icon.name !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: root.icon.name
            size: Units.iconS
            color: root.selected ? "white" : Theme.inkColor
        }
        Label {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: Type.label
            color: root.selected ? "white" : Theme.inkColor
        }
    }
    FocusRing { control: root; cornerRadius: root.height / 2 }
}
