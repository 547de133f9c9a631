import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// One of the instructor's courses: its cover, title, approval badge, the
// co-instructor badge, its students, and its one next step: "publish", the
// "locked" notice, "submit" or "resubmit" (or none).
BvCard {
    id: root

    property var course: null
    property string action: ""
    property string statusLabel: ""
    // Its action's request is running: the button waits.
    property bool busy: false
    signal acted()

    readonly property string status: course && course.approvalStatus ? String(course.approvalStatus) : "draft"
    readonly property color statusTone: status === "approved" ? Theme.successColor
                                        : status === "pending" ? Theme.warningColor : Theme.dangerColor
    readonly property int students: course ? course.totalEnrollments : 0

    tappable: true
    accessibleName: course ? course.title : ""
    padding: Units.m

    ColumnLayout {
        width: parent.width
        spacing: Units.s
        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            NetImage {
                objectName: "courseThumbnail"
                Layout.preferredWidth: 90
                Layout.preferredHeight: 60
                Layout.alignment: Qt.AlignTop
                radius: Units.radiusM
                url: root.course && root.course.thumbnail ? root.course.thumbnail : ""
                title: root.course ? root.course.title : ""
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Units.xs
                Label {
                    objectName: "courseTitle"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: root.course ? root.course.title : ""
                    font: Type.cardTitle
                    color: Theme.inkColor
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Units.s
                    BvBadge {
                        objectName: "courseStatus"
                        label: root.statusLabel
                        color: root.statusTone
                    }
                    BvBadge {
                        objectName: "courseCoInstructor"
                        visible: root.course !== null && !root.course.isPrimaryInstructor
                        label: Tr.tr("Co-instructor")
                        color: Theme.infoColor
                    }
                }
                Label {
                    objectName: "courseStudents"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: Tr.trPlural(root.students, "@n student", "@n students", { n: String(root.students) })
                    font: Type.caption
                    color: Theme.mutedColor
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }

        DialogButton {
            objectName: "coursePublish"
            visible: root.action === "publish"
            highlighted: true
            icon.name: "public"
            text: Tr.tr("Publish")
            enabled: !root.busy
            busy: root.busy
            onClicked: root.acted()
        }
        DialogButton {
            objectName: "courseSubmit"
            visible: root.action === "submit" || root.action === "resubmit"
            highlighted: true
            icon.name: "send"
            text: root.action === "resubmit" ? Tr.tr("Resubmit for Review") : Tr.tr("Submit for Review")
            enabled: !root.busy
            busy: root.busy
            onClicked: root.acted()
        }
        RowLayout {
            objectName: "courseLocked"
            visible: root.action === "locked"
            Layout.fillWidth: true
            spacing: Units.s
            Icon {
                Layout.alignment: Qt.AlignTop
                name: "lock"
                size: 18
                color: Widgets.readable(Theme.dangerColor, Theme.isDark)
                Accessible.ignored: true
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: Tr.tr("The academy took this course offline. Contact the academy to publish it again.")
                font: Type.caption
                color: Widgets.readable(Theme.dangerColor, Theme.isDark)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}
