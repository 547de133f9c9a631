import QtQuick
import QtQuick.Controls
import KavimPlus.core
import KavimPlus.Framework

// Its delegates reach this view by its id (the rail that makes some of them
// is in another file, and bound components could not be handed to it): the
// linter is told they may.
// qmllint disable unqualified

// The academy's figures.
Item {
    id: root
    // The section view this draws.
    required property var section
    implicitHeight: card.implicitHeight + Units.xxl
    BvCard {
        id: card
        objectName: "homeStats"
        x: Units.xl
        y: Units.xxl
        width: root.section.width - 2 * Units.xl
        Row {
            id: figures
            width: parent.width
            Repeater {
                model: [["courses", "Courses", "local_library"], ["learners", "Learners", "group"],
                        ["instructors", "Instructors", "co_present"],
                        ["certificates", "Certificates", "workspace_premium"]]
                delegate: Item {
                    id: figure
                    required property var modelData
                    width: figures.width / 4
                    height: column.implicitHeight
                    Column {
                        id: column
                        width: parent.width
                        spacing: Units.xxs
                        Icon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: figure.modelData[2]
                            size: Units.iconL
                            color: Theme.accent
                        }
                        Label {
                            objectName: "statsFigure"
                            textFormat: Text.PlainText
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: Fmt.compact(root.section.extra[figure.modelData[0]]) + "+"
                            font: Type.sized(18, 800)
                        }
                        Label {
                            textFormat: Text.PlainText
                            width: parent.width
                            text: Tr.tr(figure.modelData[1])
                            font: Type.sized(11)
                            color: Theme.mutedColor
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
