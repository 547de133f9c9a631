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

// The instructors rail.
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
            implicitHeight: person.implicitHeight
            height: person.implicitHeight
            ItemDelegate {
                id: person
                width: root.section.cellWidth(cell.width)
                readonly property var item: root.section.items[cell.index]
                objectName: "homeInstructor" + cell.index
                padding: Units.s
                text: item.name
                Accessible.name: text
                focusPolicy: Qt.StrongFocus
                background: Rectangle {
                    radius: Units.radiusL
                    color: person.hovered ? Theme.withAlpha(Theme.inkColor, 0.04) : "transparent"
                    FocusRing { control: person; cornerRadius: Units.radiusL }
                }
                contentItem: ColumnLayout {
                    spacing: Units.xs
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 72
                        Layout.preferredHeight: 72
                        radius: 36
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: BvColors.primary }
                            GradientStop { position: 1; color: BvColors.primary2 }
                        }
                        Rectangle {
                            anchors.centerIn: parent
                            width: 68
                            height: 68
                            radius: 34
                            color: Theme.backgroundColor
                        }
                        BvAvatar {
                            anchors.centerIn: parent
                            size: 66
                            radius: 33
                            url: person.item.avatar
                            name: person.item.name
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: person.item.name
                        font: Type.sized(12, 700)
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Tr.trPlural(person.item.coursesCount, "@n course", "@n courses",
                                          { n: person.item.coursesText })
                        font: Type.sized(11)
                        color: Theme.mutedColor
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
                onClicked: root.section.controller.openItem(root.section.index, cell.index)
            }
        }
    }
}
