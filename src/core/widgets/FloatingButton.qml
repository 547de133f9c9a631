import QtQuick
import QtQuick.Controls
import KavimPlus.core
import KavimPlus.Framework

// The extended floating button of a screen's main action: an icon and a
// label in white on the brand colour. Its host anchors it to a bottom corner;
// toasts stand above it.
AbstractButton {
    id: root

    property string iconName: "add"
    property string label

    height: Units.buttonHeight + Units.xs
    ToastArea.bottomInset: height + Units.xl
    padding: Units.l
    text: label
    Accessible.role: Accessible.Button
    Accessible.name: label
    focusPolicy: Qt.StrongFocus
    background: Rectangle {
        radius: Units.radiusL
        color: root.pressed ? Qt.darker(Theme.primary, 1.15) : Theme.primary
        border.width: Theme.isDark ? 1 : 0
        border.color: Theme.withAlpha("white", 0.25)
    }
    contentItem: Row {
        spacing: Units.s
        Icon {
            name: root.iconName
            size: Units.iconM
            color: "white"
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            textFormat: Text.PlainText
            text: root.label
            color: "white"
            font: Type.button
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    FocusRing { control: root; cornerRadius: Units.radiusL }
}
