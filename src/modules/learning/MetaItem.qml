import QtQuick
import KavimPlus.core

// One fact of the course: a small muted icon and a muted text.
Row {
    id: root

    property string icon
    property string text

    spacing: Units.xs
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Icon {
        anchors.verticalCenter: parent.verticalCenter
        name: root.icon
        size: 15
        color: Theme.mutedColor
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: root.text
        color: Theme.mutedColor
        font: Type.caption
    }
}
