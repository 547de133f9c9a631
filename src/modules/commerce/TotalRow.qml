import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core

// One row of a totals card: the label at the start in the muted colour, the
// value in bold at the end.
RowLayout {
    id: root

    property string label
    property string value
    property color valueColor: Theme.inkColor
    property font valueFont: Type.label

    Layout.fillWidth: true
    spacing: Units.s

    Label {
        objectName: root.objectName + "-label"
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: root.label
        color: Theme.mutedColor
        font: Type.body
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        objectName: root.objectName + "-value"
        textFormat: Text.PlainText
        text: root.value
        color: root.valueColor
        font: root.valueFont
    }
}
