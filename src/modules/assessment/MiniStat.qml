import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core

// One of the achievements' three figures: an icon tile, the value and its label.
BvCard {
    id: root

    property string icon
    property color tint: Theme.primary
    property string value
    property string label

    padding: Units.m

    ColumnLayout {
        width: parent.width
        spacing: Units.xs
        IconTile {
            Layout.alignment: Qt.AlignHCenter
            icon: root.icon
            color: root.tint
            size: 34
        }
        Label {
            objectName: "statValue"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: root.value
            font: Type.sized(18, Font.Bold)
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            maximumLineCount: 1
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            objectName: "statLabel"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: root.label
            color: Theme.mutedColor
            font: Type.sized(10, Font.DemiBold)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
