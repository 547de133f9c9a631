import QtQuick
import QtQuick.Controls
import KavimPlus.core

// A round 40-wide button on nearly opaque white over the course picture;
// the icon in dark ink unless given a colour.
AbstractButton {
    id: root

    property string glyph
    property string label
    // The disc is white in both themes: its icon takes the colour that reads on white.
    property color iconColor: Theme.onColor("white")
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
