import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.home

// Its delegates reach this view by its id (the rail that makes some of them
// is in another file, and bound components could not be handed to it): the
// linter is told they may.
// qmllint disable unqualified

// The features and how-it-works steps, one card per row.
Column {
    id: root
    // The section view this draws.
    required property var section
    HomeSectionHeader { section: root.section; visible: root.section.block.title !== null && root.section.block.title !== undefined; height: visible ? implicitHeight : 0 }
    Item {
        width: root.section.width
        height: root.section.block.title !== null && root.section.block.title !== undefined ? 0 : Units.xxl
    }
    Column {
        x: Units.xl
        width: root.section.width - 2 * Units.xl
        spacing: Units.snug
        Repeater {
            model: root.section.items
            delegate: BvCard {
                id: rowCard
                required property int index
                required property var modelData
                objectName: "homeRow" + index
                width: parent.width
                padding: Units.cozy
                RowLayout {
                    width: parent.width
                    spacing: Units.m
                    IconTile {
                        visible: root.section.type === "features"
                        Layout.alignment: Qt.AlignTop
                        size: 40
                        icon: "check_circle"
                    }
                    BrandGradientBox {
                        visible: root.section.type === "how_it_works"
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        radius: Units.radiusM
                        gradient: BvColors.gradient
                        Label {
                            objectName: "stepNumber"
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: String(rowCard.index + 1)
                            color: "white"
                            font: Type.sized(16, 800)
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Units.xxs
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: rowCard.modelData.title
                            font: Type.titleSmall
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: rowCard.modelData.text
                            font: Type.sized(12)
                            color: Theme.mutedColor
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }
        }
    }
}
