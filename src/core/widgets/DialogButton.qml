import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T
import KavimPlus.core

// A button of a dialog's row (DialogActions) or a compact text action: the
// kit's rounded shape and mixed-case label. Highlighted, it is filled with
// `tone` (the confirmation); flat, only its label shows in `tone`; neither, a
// soft tint of it. While `busy` a spinner stands in for the label, which
// keeps its room.
T.Button {
    id: root

    // The brand's teal end on dark, where the navy would not stand out.
    property color tone: Theme.isDark ? Theme.primary2 : Theme.primary
    property bool busy: false
    // The spinner shown while busy (for its objectName).
    readonly property alias spinner: spinner
    readonly property color foreground: highlighted ? Theme.onColor(tone) : Widgets.readable(tone, Theme.isDark)

    implicitWidth: Math.max(64, Math.ceil(label.implicitWidth) + leftPadding + rightPadding)
    implicitHeight: 40
    leftPadding: Units.l
    rightPadding: Units.l
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    font: Type.button
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    background: Rectangle {
        objectName: "dialogButtonFill"
        radius: Units.radiusM
        color: root.highlighted ? root.tone
                                : root.flat ? "transparent" : Theme.withAlpha(root.foreground, Theme.isDark ? 0.18 : 0.1)
        opacity: root.enabled || root.busy ? 1 : 0.5
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.foreground
            opacity: root.pressed ? 0.14 : (root.hovered ? 0.06 : 0)
        }
        FocusRing { control: root; cornerRadius: Units.radiusM }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        Text {
            id: label
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: root.text
            font: root.font
            color: root.foreground
            opacity: root.busy ? 0 : (root.enabled ? 1 : 0.6)
        }
        BusyIndicator {
            id: spinner
            objectName: "dialogButtonBusy"
            anchors.centerIn: parent
            width: 24
            height: 24
            padding: 0
            visible: root.busy
            running: visible
            Material.accent: root.foreground
        }
    }
}
