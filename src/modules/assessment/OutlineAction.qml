import QtQuick
import QtQuick.Controls
import KavimPlus.core

// An outlined button: an optional leading icon and a bold label in the brand
// colour inside a hairline border. Press, Enter or Space emit clicked().
AbstractButton {
    id: root

    property string label
    property string iconName: ""
    readonly property color foreground: Theme.isDark ? Theme.primary2 : Theme.primary

    implicitHeight: Units.controlHeight
    implicitWidth: Math.ceil(content.implicitWidth) + 2 * Units.l
    leftPadding: Units.l
    rightPadding: Units.l
    text: label
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    background: Rectangle {
        radius: Units.radiusM
        color: root.pressed ? Theme.withAlpha(root.foreground, 0.14)
                            : root.hovered ? Theme.withAlpha(root.foreground, 0.06) : "transparent"
        border { color: Theme.withAlpha(root.foreground, 0.6); width: 1 }
        FocusRing { control: root; cornerRadius: Units.radiusM }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
        Row {
            id: content
            anchors.centerIn: parent
            spacing: Units.s
            Icon {
                visible: root.iconName !== ""
                name: root.iconName
                size: Units.iconS
                color: root.foreground
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: root.label
                color: root.foreground
                font: Type.label
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
