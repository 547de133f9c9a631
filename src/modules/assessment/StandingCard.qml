import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// A learner's merit standing: the rank, the better-than share, the highest
// and average marks, and, when asked, why the rank may come from another
// attempt than the one on screen.
BvCard {
    id: root

    // A QuizStanding.
    property var standing: null
    property bool fromAnotherAttempt: false

    readonly property color amber: Theme.warningColor
    readonly property color green: Theme.successColor

    component Mini: ColumnLayout {
        id: mini
        property string value
        property string label
        Layout.fillWidth: true
        spacing: Units.xxs
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: mini.value
            font: Type.headline
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: mini.label
            font: Type.caption
            color: Theme.mutedColor
            horizontalAlignment: Text.AlignLeft
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: Units.m
        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            IconTile { icon: "emoji_events"; color: root.amber; size: 42 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Units.xxs
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("Merit rank")
                    font: Type.caption
                    color: Theme.mutedColor
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "standingRank"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.standing ? Tr.tr("@rank of @total", { rank: root.standing.rank, total: root.standing.total }) : ""
                    font: Type.title
                    horizontalAlignment: Text.AlignLeft
                }
            }
            BvBadge {
                objectName: "standingPercentile"
                label: root.standing ? Tr.tr("Better than @percent%", { percent: root.standing.percentile }) : ""
                color: root.green
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            Mini {
                objectName: "standingTop"
                value: root.standing ? Marks.exact(root.standing.topMarks) : ""
                label: Tr.tr("Highest marks")
            }
            Mini {
                objectName: "standingAverage"
                value: root.standing ? Marks.exact(root.standing.averageMarks) : ""
                label: Tr.tr("Average marks")
            }
        }
        Label {
            objectName: "standingFirstAttemptNote"
            textFormat: Text.PlainText
            visible: root.fromAnotherAttempt
            Layout.fillWidth: true
            text: Tr.tr("Your merit rank comes from your first attempt; retakes are for practice.")
            font: Type.caption
            color: Theme.mutedColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }
}
