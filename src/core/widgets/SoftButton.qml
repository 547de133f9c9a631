import QtQuick
import QtQuick.Controls
import KavimPlus.core

// The secondary button: a leading icon and a bold label in `color` on a soft
// tint of it. The icon is a ligature name in the control's own icon.name
// ("share"). Press, Enter or Space emit clicked().
AbstractButton {
    id: root

    // Sizes, named as the spacing scale and text styles name them.
    readonly property real cornerRadius: 12  // Units.radiusM
    readonly property real sideInset: 16     // Units.l
    readonly property real iconSize: 18      // Units.iconS
    readonly property real iconGap: 8        // Units.s
    readonly property font labelFont: Type.label

    property string label
    property color color: Theme.primary
    readonly property color foreground: Widgets.readable(color, Theme.isDark)

    implicitHeight: 44
    implicitWidth: Math.ceil(content.implicitWidth) + 2 * sideInset
    leftPadding: sideInset
    rightPadding: sideInset
    text: label
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    background: Rectangle {
        objectName: "softButtonFill"
        radius: root.cornerRadius
        // Tinted with the legible tone: a dark brand colour at 0.18 would
        // vanish into the dark theme's surfaces.
        color: Theme.withAlpha(root.foreground, Theme.isDark ? 0.18 : 0.1)
        opacity: root.enabled ? 1 : 0.5
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.foreground
            opacity: root.pressed ? 0.14 : (root.hovered ? 0.06 : 0)
        }
        FocusRing { control: root; cornerRadius: root.cornerRadius }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
        Row {
            id: content
            anchors.centerIn: parent
            spacing: root.iconGap
            Icon {
                visible: root.icon.name !== ""
                name: root.icon.name
                size: root.iconSize
                color: root.foreground
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                objectName: "softButtonLabel"
                text: root.label
                color: root.foreground
                font: root.labelFont
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
