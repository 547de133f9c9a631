import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core

// A rounded chip with an optional leading icon: a category of the results,
// or a recent search.
AbstractButton {
    id: root

    property string label
    property string glyph: ""

    padding: Units.s
    leftPadding: Units.m
    rightPadding: Units.m
    Accessible.name: label
    background: Rectangle {
        radius: height / 2
        color: root.down ? Theme.softPrimary : Theme.cardColor
        border.width: 1
        border.color: Theme.borderColor
    }
    contentItem: RowLayout {
        spacing: Units.xs
        Icon {
            visible: root.glyph !== ""
            name: root.glyph
            size: 16
            color: Theme.mutedColor
        }
        Label {
            Layout.maximumWidth: 320
            textFormat: Text.PlainText
            text: root.label
            font: Type.label
            color: Theme.inkColor
            elide: Text.ElideRight
        }
    }
    FocusRing { control: root; cornerRadius: root.height / 2 }
}
