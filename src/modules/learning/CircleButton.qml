import QtQuick
import QtQuick.Controls
import KavimPlus.core

// A round 40-wide button on nearly opaque white over the course picture;
// the icon in dark ink unless given a colour.
AbstractButton {
    id: root

    property string glyph
    property string label
    property color iconColor: "#0F172A"
    property bool filled: false

    width: 40
    height: 40
    focusPolicy: Qt.StrongFocus
    Accessible.name: label
    ToolTip.text: label
    ToolTip.visible: hovered
    ToolTip.delay: 600

    background: Rectangle {
        radius: width / 2
        color: Qt.rgba(1, 1, 1, root.pressed ? 0.8 : 0.94)
    }
    contentItem: Icon {
        name: root.glyph
        size: Units.iconM
        filled: root.filled
        color: root.iconColor
    }
    FocusRing { control: root; cornerRadius: width / 2 }
}
