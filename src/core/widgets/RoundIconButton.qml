import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import KavimPlus.core

// A round button that shows only an icon (send, play, close): filled with
// `tone` and the icon in the colour that reads on it, or flat, the icon
// alone in `iconColor`. `label` names it for screen readers and as its tool
// tip. While `busy` a spinner stands in for the icon.
AbstractButton {
    id: root

    property string label
    property string iconName
    property real iconSize: Units.iconM
    property bool iconFilled: false
    // The brand's teal end on dark, where the navy would not stand out.
    property color tone: Theme.isDark ? Theme.primary2 : Theme.primary
    property bool flat: false
    property color iconColor: flat ? Widgets.readable(tone, Theme.isDark) : Theme.onColor(tone)
    // An arrow that points the way the text runs (send).
    property bool mirrorIcon: false
    property bool busy: false
    // The spinner shown while busy (for its objectName).
    readonly property alias spinner: spinner

    implicitWidth: Units.controlHeight
    implicitHeight: Units.controlHeight
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: label
    Accessible.role: Accessible.Button
    Accessible.name: label
    ToolTip.text: label
    ToolTip.visible: hovered && label !== ""
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    background: Rectangle {
        objectName: "roundIconButtonFill"
        radius: width / 2
        color: root.flat ? "transparent" : root.tone
        opacity: root.enabled || root.busy ? 1 : 0.5
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.iconColor
            opacity: root.pressed ? 0.16 : (root.hovered ? 0.08 : 0)
        }
        FocusRing { control: root; cornerRadius: width / 2 }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        Icon {
            anchors.centerIn: parent
            visible: !root.busy
            name: root.iconName
            size: root.iconSize
            filled: root.iconFilled
            color: root.iconColor
            transform: Scale { origin.x: root.iconSize / 2; xScale: root.mirrorIcon && root.LayoutMirroring.enabled ? -1 : 1 }
        }
        BusyIndicator {
            id: spinner
            objectName: "roundIconButtonBusy"
            anchors.centerIn: parent
            width: 20
            height: 20
            padding: 0
            visible: root.busy
            running: visible
            Material.accent: root.iconColor
        }
    }
}
