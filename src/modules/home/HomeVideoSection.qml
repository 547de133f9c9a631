import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// A video link card.
Item {
    id: root
    // The section view this draws.
    required property var section
    implicitHeight: card.implicitHeight + Units.xxl
    BvCard {
        id: card
        objectName: "homeVideo"
        x: Units.xl
        y: Units.xxl
        width: root.section.width - 2 * Units.xl
        tappable: true
        accessibleName: videoTitle.text
        onTapped: root.section.controller.openVideo(root.section.index)
        RowLayout {
            width: parent.width
            spacing: Units.m
            IconTile { size: 48; icon: "play_circle" }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Units.xxs
                Label {
                    id: videoTitle
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.section.block.title !== null && root.section.block.title !== undefined ? root.section.block.title
                                                                                      : Tr.tr("Watch")
                    font: Type.titleSmall
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    visible: root.section.overline !== ""
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.section.overline
                    font: Type.sized(12)
                    color: Theme.mutedColor
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }
}
