import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T
import KavimPlus.core

// A button of a dialog's row (DialogActions) or a compact text action: the
// kit's rounded shape and mixed-case label. Highlighted, it is filled with
// `tone` (the confirmation); flat, only its label shows in `tone`; neither, a
// soft tint of it. An icon.name puts that icon before the label. While
// `busy` a spinner stands in for the label, which keeps its room.
T.Button {
    id: root

    // The brand's teal end on dark, where the navy would not stand out.
    property color tone: Theme.isDark ? Theme.primary2 : Theme.primary
    property bool busy: false
    // A leading icon (icon.name, a ligature name) goes after the label instead.
    property bool iconAtEnd: false
    // The spinner shown while busy (for its objectName).
    readonly property alias spinner: spinner
    // The label (for its objectName).
    readonly property alias labelItem: label
    readonly property color foreground: highlighted ? Theme.onColor(tone) : Widgets.readable(tone, Theme.isDark)

    implicitWidth: Math.max(64, Math.ceil(box.implicitWidth) + leftPadding + rightPadding)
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
        id: box
        // From the label's own width: the row's follows the room it is given.
        implicitWidth: label.implicitWidth + (glyph.visible ? glyph.width + content.spacing : 0)
        implicitHeight: content.implicitHeight
        Row {
            id: content
            anchors.centerIn: parent
            spacing: Units.xs
            // The icon before the label, or after it (a "next" chevron).
            layoutDirection: root.iconAtEnd ? Qt.RightToLeft : Qt.LeftToRight
            opacity: root.busy ? 0 : (root.enabled ? 1 : 0.6)
            Icon {
                id: glyph
                objectName: "dialogButtonIcon"
                visible: root.icon.name !== ""
                name: root.icon.name
                size: Units.iconS
                color: root.foreground
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: label
                objectName: "dialogButtonLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, Math.max(0, box.width - (glyph.visible ? glyph.width + content.spacing : 0)))
                textFormat: Text.PlainText
                text: root.text
                font: root.font
                color: root.foreground
                elide: Text.ElideRight
            }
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
