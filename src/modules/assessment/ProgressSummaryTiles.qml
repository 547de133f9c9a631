import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// The totals of the progress list: enrolments by status with their shares,
// and the average progress as a bar.
ColumnLayout {
    id: root

    // A ProgressSummary; zeros until one landed.
    required property var summary

    function figure(key: string): real {
        return root.summary ? root.summary[key] : 0
    }

    spacing: Units.m

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: Units.m
        rowSpacing: Units.m
        StatTile {
            objectName: "progressTotal"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            icon: "groups"
            value: Fmt.compact(root.figure("total"))
            label: Tr.tr("Total students")
        }
        StatTile {
            objectName: "progressNotStarted"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            icon: "hourglass_empty"
            tint: Theme.blueGreyColor
            value: Fmt.compact(root.figure("notStarted"))
            label: Tr.tr("Not started") + " · " + Marks.pct(root.figure("notStartedPct"))
        }
        StatTile {
            objectName: "progressInProgress"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            icon: "trending_up"
            tint: Theme.warningColor
            value: Fmt.compact(root.figure("inProgress"))
            label: Tr.tr("In progress") + " · " + Marks.pct(root.figure("inProgressPct"))
        }
        StatTile {
            objectName: "progressCompleted"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            icon: "verified"
            tint: Theme.successColor
            value: Fmt.compact(root.figure("completed"))
            label: Tr.tr("Completed") + " · " + Marks.pct(root.figure("completedPct"))
        }
    }

    BvCard {
        objectName: "progressAverage"
        Layout.fillWidth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: Tr.tr("Average progress") + " " + averageText.text
        ColumnLayout {
            width: parent.width
            spacing: Units.s
            RowLayout {
                Layout.fillWidth: true
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("Average progress")
                    font: Type.sized(14, Font.Bold)
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    id: averageText
                    objectName: "progressAverageValue"
                    textFormat: Text.PlainText
                    text: Marks.pct(root.figure("averageProgress"))
                    color: Theme.accent
                    font: Type.sized(16, Font.ExtraBold)
                }
            }
            ProgressLine {
                Layout.fillWidth: true
                thickness: 8
                value: root.figure("averageProgress") / 100
                color: Theme.accent
            }
        }
    }
}
