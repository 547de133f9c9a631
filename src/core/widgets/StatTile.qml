import QtQuick
import QtQuick.Layouts
import KavimPlus.core

// A card with an icon square and a value above its label.
BvCard {
    id: root

    property string label
    property string value
    property string icon
    property color tint: BvColors.primary

    padding: 14
    Accessible.role: Accessible.StaticText
    Accessible.name: value + " " + label

    RowLayout {
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: 13
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: root.tint }
                GradientStop { position: 1; color: BvColors.withAlpha(root.tint, 0.7) }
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
                Layout.fillWidth: true
                text: root.value
                color: BvContext.inkColor
                font: AppTheme.font(18, BvContext.text.titleLarge.weight)
                elide: Text.ElideRight
            }
            Text {
                objectName: "statLabel"
                Layout.fillWidth: true
                text: root.label
                color: BvContext.mutedColor
                font: AppTheme.font(11, 600)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }
}
