import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.home

// The rail's cells are made by AdaptiveCardRail, in its own file: bound
// components could not be handed to it, so the delegates reach this view by
// its id and the linter is told they may.
// qmllint disable unqualified

// The categories rail.
Column {
    id: root
    // The section view this draws.
    required property var section
    HomeSectionHeader { section: root.section }
    HomeRail {
        section: root.section
        delegate: Item {
            id: cell
            required property int index
            readonly property var category: root.section.items[index]
            implicitHeight: chip.implicitHeight
            height: chip.implicitHeight
            ItemDelegate {
                id: chip
                objectName: "homeCategory" + cell.index
                width: cell.width
                padding: Units.m
                text: cell.category.name
                Accessible.name: text
                focusPolicy: Qt.StrongFocus
                background: Rectangle {
                    radius: 14
                    color: Theme.cardColor
                    border { color: Theme.borderColor; width: 1 }
                    FocusRing { control: chip; cornerRadius: 14 }
                }
                contentItem: RowLayout {
                    spacing: Units.snug
                    NetImage {
                        visible: cell.category.image !== null && cell.category.image !== undefined
                                 && cell.category.image !== ""
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        radius: Units.radiusS
                        url: visible ? cell.category.image : ""
                        title: cell.category.name
                    }
                    IconTile {
                        visible: !(cell.category.image !== null && cell.category.image !== undefined
                                   && cell.category.image !== "")
                        size: 40
                        icon: "category"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Units.xxs
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: cell.category.name
                            font: Type.sized(13, 700)
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: root.section.plural(cell.category.coursesCount, "@n course", "@n courses")
                            font: Type.sized(11)
                            color: Theme.mutedColor
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
                onClicked: root.section.controller.openItem(root.section.index, cell.index)
            }
        }
    }
}
