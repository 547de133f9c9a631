import QtQuick
import KavimPlus.core

// The keyboard focus mark of the kit's controls: a 2-pixel ring just outside
// the control, in a brand tone that keeps 3 : 1 against both themes' surfaces
// (Theme.focusRing).
Rectangle {
    id: root
    objectName: "focusRing"

    // The control whose focus it shows (its visualFocus, else activeFocus).
    property Item control: parent
    property real cornerRadius: 12

    readonly property real ringWidth: 2
    // How far outside the control the ring lies; 0 keeps it inside (rows
    // stacked edge to edge).
    property real outset: ringWidth + 2

    anchors.fill: parent
    anchors.margins: -outset
    radius: cornerRadius + outset
    color: "transparent"
    border.width: ringWidth
    border.color: Theme.focusRing
    visible: control !== null && (control.visualFocus !== undefined ? control.visualFocus : control.activeFocus) // qmllint disable type
    Accessible.ignored: true
}
