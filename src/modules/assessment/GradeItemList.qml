pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// A course's quizzes and assignments, each with its chip: the columns and
// the cells pair by position, up to the shorter list.
ColumnLayout {
    id: root

    // GradeColumn and GradeCell lists.
    property var columns: []
    property var cells: []

    spacing: 0

    Repeater {
        model: Math.min(root.columns.length, root.cells.length)
        delegate: RowLayout {
            id: row
            required property int index
            readonly property var column: root.columns[index]
            readonly property var cell: root.cells[index]
            readonly property bool quiz: column.type === "quiz"

            objectName: "gradeItem" + index
            Layout.fillWidth: true
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            spacing: Units.m

            IconTile {
                size: 32
                icon: row.quiz ? "quiz" : "assignment"
                color: row.quiz ? Theme.infoColor : Theme.warningColor
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: row.column.title
                    font: Type.sized(13, Font.DemiBold)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "gradeItemLine"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: {
                        Tr.revision;
                        return GradeRules.itemLine(row.column, row.cell);
                    }
                    color: Theme.mutedColor
                    font: Type.sized(11)
                    horizontalAlignment: Text.AlignLeft
                }
            }
            GradeChip {
                objectName: "gradeItemChip"
                cell: row.cell
            }
        }
    }
}
