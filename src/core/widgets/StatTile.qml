import QtQuick
import QtQuick.Layouts
import KavimPlus.core

// A card with an icon square and a value above its label.
BvCard {
    id: root

    property string label
    property string value
    property string icon
    property color tint: Theme.primary
    // The navy brand colour vanishes on a dark card: lifted there.
    readonly property color shownTint: Widgets.readable(tint, Theme.isDark)

    padding: Units.cozy
    Accessible.role: Accessible.StaticText
    Accessible.name: value + " " + label

    RowLayout {
        spacing: Units.m
        Rectangle {
            objectName: "statIconSquare"
            Layout.preferredWidth: 44
            Layout.preferredHeight: Units.controlHeight
            radius: 13
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: root.shownTint }
                GradientStop { position: 1; color: Theme.withAlpha(root.shownTint, 0.7) }
            }
            Icon {
                anchors.centerIn: parent
                name: root.icon
                size: 21
                color: "white"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                objectName: "statValue"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.value
                color: Theme.inkColor
                font: Type.stat
                elide: Text.ElideRight
            }
            Text {
                objectName: "statLabel"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.label
                color: Theme.mutedColor
                font: Type.statLabel
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }
}
