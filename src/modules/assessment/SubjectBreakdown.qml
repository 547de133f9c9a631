pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// One attempt's subject-wise analysis: a study tip when the first subject
// scored below 60, then each subject's score, bar and counts. Draws nothing
// unless `meaningful`.
BvCard {
    id: root

    // SubjectStat rows.
    property RecordListModel subjects: null
    property bool meaningful: false
    // The subject the tip names; empty: no tip.
    property string focusSubject: ""

    readonly property color amber: Theme.warningColor

    visible: meaningful

    ColumnLayout {
        width: parent.width
        spacing: Units.m
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: Tr.tr("Subject-wise analysis")
            font: Type.cardTitle
            horizontalAlignment: Text.AlignLeft
        }
        Rectangle {
            objectName: "subjectTip"
            visible: root.focusSubject !== ""
            Layout.fillWidth: true
            implicitHeight: tipRow.implicitHeight + 2 * Units.snug
            radius: Units.radiusM
            color: Theme.withAlpha(root.amber, 0.12)
            border { color: Theme.withAlpha(root.amber, 0.35); width: 1 }
            RowLayout {
                id: tipRow
                anchors { fill: parent; margins: Units.snug }
                spacing: Units.s
                Icon { name: "lightbulb"; size: Units.iconS; color: Theme.readable(root.amber) }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("Focus next on @subject — it cost you the most marks.", { subject: root.focusSubject })
                    font: Type.bodySmall
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
        Repeater {
            model: root.subjects
            delegate: ColumnLayout {
                id: subject
                required property var modelData
                required property int index
                readonly property color tone: Marks.scoreColor(modelData.score)
                objectName: "subject-" + index
                Layout.fillWidth: true
                spacing: Units.xs
                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: subject.modelData.subject
                        font: Type.label
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "subjectScore"
                        textFormat: Text.PlainText
                        text: subject.modelData.score + "%"
                        font: Type.label
                        color: Widgets.readable(subject.tone, Theme.isDark)
                    }
                }
                Rectangle {
                    objectName: "subjectTrack"
                    Layout.fillWidth: true
                    implicitHeight: 6
                    radius: 3
                    color: Theme.withAlpha(subject.tone, 0.15)
                    Rectangle {
                        objectName: "subjectBar"
                        x: Tr.rightToLeft ? parent.width - width : 0
                        width: parent.width * Math.max(0, Math.min(1, subject.modelData.score / 100))
                        height: parent.height
                        radius: 3
                        color: subject.tone
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("@correct correct · @wrong wrong · @skipped skipped · accuracy @accuracy%", {
                        correct: subject.modelData.correct, wrong: subject.modelData.wrong,
                        skipped: subject.modelData.skipped, accuracy: subject.modelData.accuracy })
                    font: Type.caption
                    color: Theme.mutedColor
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }
}
