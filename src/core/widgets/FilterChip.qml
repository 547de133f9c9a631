import QtQuick
import QtQuick.Controls
import KavimPlus.core

// A choice chip: a row of categories or subjects, a filter sheet's choices.
AbstractButton {
    id: root

    property bool selected: false

    implicitHeight: 34
    implicitWidth: contentItem.implicitWidth + 2 * Units.cozy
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
    contentItem: Label {
        textFormat: Text.PlainText
        text: root.text
        font: Type.label
        color: root.selected ? "white" : Theme.inkColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    FocusRing { control: root; cornerRadius: root.height / 2 }
}
