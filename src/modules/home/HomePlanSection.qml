import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.home
import KavimPlus.Framework

// The rail's cells are made by AdaptiveCardRail, in its own file: bound
// components could not be handed to it, so the delegates reach this view by
// its id and the linter is told they may.
// qmllint disable unqualified

// The membership plans rail.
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
            implicitHeight: plan.implicitHeight
            height: plan.implicitHeight
            BvCard {
                id: plan
                width: root.section.cellWidth(cell.width)
                readonly property var item: root.section.items[cell.index]
                objectName: "homePlan" + cell.index
                tappable: true
                accessibleName: item.name
                onTapped: root.section.controller.openItem(root.section.index, cell.index)
                ColumnLayout {
                    width: parent.width
                    spacing: Units.s
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Units.s
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: plan.item.name
                            font: Type.titleSmall
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        BvBadge {
                            visible: plan.item.isFeatured
                            label: Tr.tr("Popular")
                            color: Theme.successColor
                        }
                    }
                    RowLayout {
                        spacing: Units.xs
                        Label {
                            textFormat: Text.PlainText
                            Layout.alignment: Qt.AlignBottom
                            text: { Tr.revision; return plan.item.price.label }
                            font: Type.sized(22, 800)
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.alignment: Qt.AlignBottom
                            bottomPadding: 3
                            text: plan.item.cycleLabel
                            font: Type.sized(12)
                            color: Theme.mutedColor
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: plan.item.allCourses ? Tr.tr("Access to all courses")
                            : root.section.plural(plan.item.coursesCount, "@n course included", "@n courses included")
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
