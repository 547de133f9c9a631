pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework
import KavimPlus.modules.instructor

// "/instructor/curriculum": the course's status and readiness, then one card
// per section with its lessons, each with the moves it can make; every
// change goes to the server and the screen shows what it answers.
Page {
    id: root
    objectName: "curriculumPage"

    required property CurriculumController controller

    readonly property var course: root.controller.course
    readonly property bool ready: root.controller.hasCourse && root.course.readiness.ready
    readonly property color readinessColor: ready ? Theme.successColor : Theme.readable(Theme.primary)
    readonly property color dangerText: Theme.readable(Theme.dangerColor)

    function statusColor(status: string): color {
        if (status === "approved")
            return Theme.successColor
        if (status === "pending")
            return Theme.warningColor
        return Theme.blueGreyColor
    }

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar {
        title: Tr.tr("Curriculum")
        ToolButton {
            objectName: "courseDetailsButton"
            visible: root.controller.hasCourse
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: Tr.tr("Course details")
            ToolTip.visible: hovered
            ToolTip.text: Tr.tr("Course details")
            contentItem: Icon { name: "edit_note"; size: Units.iconL }
            onClicked: root.controller.openDetails()
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
    }

    Item {
        id: strip
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 3
        ProgressBar {
            objectName: "curriculumBusy"
            anchors.fill: parent
            visible: root.controller.busy
            indeterminate: true
            Accessible.name: Tr.tr("Saving…")
        }
    }

    StateView {
        name: "curriculum"
        anchors { left: parent.left; right: parent.right; top: strip.bottom; bottom: parent.bottom }
        visible: !root.controller.hasCourse
        loading: root.controller.loading
        error: root.controller.hasCourse ? "" : root.controller.error
        onRetry: root.controller.reload()
    }

    ScrollColumnPage {
        id: body
        objectName: "curriculumList"
        visible: root.controller.hasCourse
        anchors { left: parent.left; right: parent.right; top: strip.bottom; bottom: parent.bottom }
        maxWidth: 760
        columnTop: Units.l
        // Room for the floating button over the last card.
        columnBottom: Units.xxl + Units.buttonHeight + Units.xl
        spacing: Units.m

        Label {
            objectName: "curriculumTitle"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.controller.hasCourse ? root.course.title : ""
            font: Type.headline
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Units.s
            BvBadge {
                objectName: "curriculumStatus"
                label: root.controller.hasCourse ? root.controller.statusLabel(root.course.approvalStatus) : ""
                color: root.controller.hasCourse ? root.statusColor(root.course.approvalStatus) : Theme.blueGreyColor
            }
            Label {
                objectName: "curriculumLessonCount"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: Tr.tr("@n lessons", { n: root.controller.hasCourse ? root.course.lessonCount : 0 })
                font: Type.bodySmall
                color: Theme.mutedColor
                horizontalAlignment: Text.AlignLeft
            }
        }

        BvCard {
            objectName: "readinessCard"
            Layout.fillWidth: true
            ColumnLayout {
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Units.l }
                spacing: Units.s
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Units.s
                    Icon {
                        name: root.ready ? "verified" : "checklist"
                        size: Units.iconM
                        color: root.readinessColor
                    }
                    Label {
                        objectName: "readinessLine"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: root.ready ? Tr.tr("Ready to publish")
                                         : Tr.tr("@n required step(s) left",
                                                 { n: root.controller.hasCourse ? root.course.readiness.missingRequired : 0 })
                        font: Type.label
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "readinessScore"
                        textFormat: Text.PlainText
                        text: (root.controller.hasCourse ? root.course.readiness.score : 0) + "%"
                        font: Type.label
                        color: root.readinessColor
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 7
                    radius: height / 2
                    color: Theme.withAlpha(root.readinessColor, 0.14)
                    Rectangle {
                        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                        width: parent.width * Math.max(0, Math.min(1, (root.controller.hasCourse ? root.course.readiness.score : 0) / 100))
                        radius: height / 2
                        color: root.readinessColor
                    }
                }
                GradientButton {
                    objectName: "publishButton"
                    visible: root.controller.hasCourse && root.course.canPublish
                    Layout.fillWidth: true
                    icon: "public"
                    label: Tr.tr("Publish now")
                    onClicked: root.controller.publish()
                }
                GradientButton {
                    objectName: "submitButton"
                    visible: root.controller.hasCourse && !root.course.canPublish && root.course.canSubmit
                    Layout.fillWidth: true
                    icon: "send"
                    label: root.controller.hasCourse && root.course.approvalStatus === "rejected"
                           ? Tr.tr("Resubmit for Review") : Tr.tr("Submit for Review")
                    onClicked: root.controller.submit()
                }
                RowLayout {
                    objectName: "lockedNotice"
                    visible: root.controller.hasCourse && !root.course.canPublish && !root.course.canSubmit
                             && root.course.publishLocked
                    Layout.fillWidth: true
                    spacing: Units.s
                    Icon { name: "lock"; size: Units.iconS; color: root.dangerText }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Tr.tr("The academy took this course offline. Contact the academy to publish it again.")
                        font: Type.bodySmall
                        color: root.dangerText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                Item { implicitHeight: Units.xs }
            }
        }

        EmptyState {
            objectName: "noSections"
            visible: root.controller.hasCourse && root.controller.sections.length === 0
            Layout.fillWidth: true
            icon: "list"
            title: Tr.tr("No sections yet")
            message: Tr.tr("Add a section, then add lessons to it.")
        }

        Repeater {
            model: root.controller.sections
            delegate: SectionCard {
                required property var modelData
                Layout.fillWidth: true
                section: modelData
                controller: root.controller
                dangerText: root.dangerText
            }
        }

        ToolButton {
            objectName: "websiteLink"
            visible: root.controller.hasCourse && root.course.webCurriculumUrl !== ""
            Layout.alignment: Qt.AlignHCenter
            Accessible.name: Tr.tr("Drip rules, SCORM and subtitles: open on the website")
            contentItem: Row {
                spacing: Units.xs
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "open_in_new"; size: Units.iconS; color: Theme.accent }
                Label {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.tr("Drip rules, SCORM and subtitles: open on the website")
                    font: Type.labelSmall
                    color: Theme.accent
                }
            }
            onClicked: root.controller.openWebsite()
            FocusRing { control: parent; cornerRadius: Units.radiusM }
        }
    }

    PullToRefresh {
        objectName: "curriculumRefresh"
        target: body
        action: () => root.controller.reload()
    }

    FloatingButton {
        objectName: "addSectionButton"
        visible: root.controller.hasCourse
        anchors { right: parent.right; bottom: parent.bottom; margins: Units.xl }
        iconName: "add"
        label: Tr.tr("Section")
        onClicked: root.controller.addSection()
    }
}
