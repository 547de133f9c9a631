import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// One enrolment of the progress list: the learner and the course, the status,
// the progress bar and the last activity. Tapping it opens its detail.
BvCard {
    id: card

    // The row's learner (an AppUser, or undefined), course and figures.
    required property var student
    required property string courseTitle
    required property real progress
    required property string status
    required property var lastActivityAt

    readonly property string studentName: card.student && card.student.name ? card.student.name : ""
    readonly property color statusColor: card.toneColor(ProgressStatus.tone(card.status))
    readonly property bool active: card.lastActivityAt !== undefined && card.lastActivityAt !== null
                                   && !isNaN(card.lastActivityAt.getTime())

    function toneColor(tone: string): color {
        return tone === "success" ? Theme.successColor : tone === "warning" ? Theme.warningColor
             : tone === "danger" ? Theme.dangerColor : Theme.blueGreyColor
    }

    tappable: true
    accessibleName: nameText.text + ", " + card.courseTitle + ", " + badge.label + ", " + percentText.text

    ColumnLayout {
        width: parent.width
        spacing: Units.s
        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            BvAvatar {
                size: 40
                url: card.student && card.student.avatar ? card.student.avatar : ""
                name: card.studentName !== "" ? card.studentName : "S"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    id: nameText
                    objectName: "progressRowName"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.studentName !== "" ? card.studentName : Tr.tr("Student")
                    font: Type.sized(13, Font.Bold)
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "progressRowCourse"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.courseTitle
                    color: Theme.mutedColor
                    font: Type.sized(12)
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
            }
            BvBadge {
                id: badge
                objectName: "progressRowStatus"
                label: ProgressStatus.label(card.status)
                color: card.statusColor
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            ProgressLine {
                Layout.fillWidth: true
                thickness: 6
                value: card.progress / 100
                color: card.statusColor
            }
            Label {
                id: percentText
                objectName: "progressRowPercent"
                textFormat: Text.PlainText
                text: Marks.pct(card.progress)
                color: Theme.mutedColor
                font: Type.sized(12, Font.Bold)
            }
        }
        Label {
            objectName: "progressRowActivity"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: card.active ? Tr.tr("Last active @time", { time: Fmt.ago(card.lastActivityAt) })
                              : Tr.tr("No activity yet")
            color: Theme.mutedColor
            font: Type.sized(11)
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
    }
}
