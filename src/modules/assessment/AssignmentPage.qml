pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// "/assignment": the assignment, the learner's latest submission with its
// grade or the instructor's note, and the form that sends the next one.
Page {
    id: root
    objectName: "assignmentPage"

    required property AssignmentController controller

    // The Assignment held, or undefined.
    readonly property var assignment: controller.assignment
    readonly property var submission: assignment && assignment.submission ? assignment.submission : undefined
    readonly property bool graded: !!submission && submission.status === "reviewed"
    readonly property bool returned: !!submission && submission.status === "rejected"

    function toneColor(tone: string): color {
        return tone === "success" ? Theme.successColor
             : tone === "danger" ? Theme.dangerColor
             : tone === "info" ? Theme.infoColor : Theme.warningColor;
    }

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Assignment") }

    StateView {
        name: "assignment"
        anchors.fill: parent
        loading: root.controller.loading
        spinner: true
        error: root.controller.hasAssignment ? ""
             : (root.controller.error !== "" ? root.controller.error : Tr.tr("Not found"))
        onRetry: root.controller.reload()
    }

    ScrollColumnPage {
        objectName: "assignmentContent"
        visible: !root.controller.loading && root.controller.hasAssignment
        anchors.fill: parent
        maxWidth: 760
        sideMargin: 20
        columnTop: 20
        columnBottom: 20
        spacing: Units.m

        Label {
            objectName: "assignmentTitle"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.assignment ? root.assignment.title : ""
            font: Type.sized(20, Font.Bold)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        Flow {
            Layout.fillWidth: true
            spacing: 8
            BvBadge {
                objectName: "assignmentMarks"
                label: root.assignment ? Tr.trPlural(root.assignment.maxMarks, "@n mark", "@n marks", { n: root.assignment.maxMarks }) : ""
                color: Theme.isDark ? Theme.primary2 : Theme.primary
            }
            BvBadge {
                objectName: "assignmentDue"
                visible: !!root.assignment && !isNaN(root.assignment.dueDate)
                label: root.assignment ? Tr.tr("Due @date", { date: Fmt.date(root.assignment.dueDate) }) : ""
                icon: "calendar_today"
                color: root.assignment && root.assignment.isOverdue ? Theme.dangerColor : Theme.infoColor
            }
            BvBadge {
                objectName: "assignmentState"
                visible: !!root.controller.badge
                label: root.controller.badge ? root.controller.badge.text : ""
                color: root.toneColor(root.controller.badge ? root.controller.badge.tone : "")
            }
        }

        HtmlText {
            objectName: "assignmentDescription"
            Layout.fillWidth: true
            visible: html !== ""
            html: root.assignment ? root.assignment.description : ""
            followLinks: false
            font: Type.sized(14)
            lineHeightFactor: 1.55
            color: Theme.inkColor
            horizontalAlignment: Text.AlignLeft
        }

        OutlineAction {
            objectName: "assignmentAttachment"
            visible: !!root.assignment && root.assignment.fileUrl !== ""
            label: Tr.tr("Download attachment")
            iconName: "attach_file"
            onClicked: root.controller.openAttachment()
        }

        BvCard {
            objectName: "assignmentGraded"
            visible: root.graded
            Layout.fillWidth: true
            color: Theme.successSoftColor
            ColumnLayout {
                width: parent.width
                spacing: Units.s
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Units.s
                    Icon {
                        name: "verified"
                        size: 22
                        color: Theme.successColor
                        Accessible.ignored: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: root.controller.gradedLine
                        color: Theme.successColor
                        font: Type.sized(15, Font.Bold)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                Label {
                    objectName: "assignmentFeedback"
                    textFormat: Text.PlainText
                    visible: text !== ""
                    Layout.fillWidth: true
                    text: root.submission ? root.submission.feedback : ""
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    textFormat: Text.PlainText
                    visible: !!root.submission && !isNaN(root.submission.reviewedAt)
                    Layout.fillWidth: true
                    text: root.submission ? Tr.tr("Reviewed @time", { time: Fmt.ago(root.submission.reviewedAt) }) : ""
                    color: Theme.mutedColor
                    font: Type.sized(12)
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }

        BvCard {
            objectName: "assignmentReturned"
            visible: root.returned
            Layout.fillWidth: true
            color: Theme.warningSoftColor
            ColumnLayout {
                width: parent.width
                spacing: Units.s
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Units.s
                    Icon {
                        name: "replay"
                        size: 22
                        color: Theme.warningColor
                        Accessible.ignored: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Tr.tr("Returned — please resubmit")
                        color: Theme.warningColor
                        font: Type.sized(15, Font.Bold)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    visible: text !== ""
                    Layout.fillWidth: true
                    text: root.submission ? root.submission.feedback : ""
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }

        Label {
            objectName: "assignmentFinal"
            visible: !!root.assignment && !root.assignment.canSubmit
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: Tr.tr("This submission has been graded and is final.")
            color: Theme.mutedColor
            font: Type.sized(13)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        ColumnLayout {
            objectName: "assignmentForm"
            visible: !!root.assignment && root.assignment.canSubmit
            Layout.fillWidth: true
            spacing: Units.m

            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.controller.formHeading
                font: Type.sized(16, Font.Bold)
                horizontalAlignment: Text.AlignLeft
            }
            AppTextField {
                objectName: "assignmentAnswer"
                visible: !!root.assignment && root.assignment.accepts("text")
                Layout.fillWidth: true
                maxLines: 6
                hint: Tr.tr("Write your answer here…")
                text: root.controller.answer
                onTextChanged: if (text !== root.controller.answer) root.controller.answer = text
            }
            AppTextField {
                objectName: "assignmentLink"
                visible: !!root.assignment && root.assignment.accepts("url")
                Layout.fillWidth: true
                icon: "link"
                keyboardType: Qt.ImhUrlCharactersOnly
                hint: Tr.tr("https:// link (GitHub, Drive, Figma…)")
                text: root.controller.link
                onTextChanged: if (text !== root.controller.link) root.controller.link = text
            }
            RowLayout {
                visible: !!root.assignment && root.assignment.accepts("file")
                Layout.fillWidth: true
                spacing: Units.s
                OutlineAction {
                    objectName: "assignmentFile"
                    Layout.maximumWidth: parent.width - (openSent.visible ? openSent.width + Units.s : 0)
                    label: root.controller.fileLabel
                    iconName: "upload"
                    onClicked: root.controller.chooseFile()
                }
                ToolButton {
                    id: openSent
                    objectName: "assignmentSentFile"
                    visible: !!root.submission && root.submission.fileUrl !== ""
                    Accessible.name: Tr.tr("Open the file you sent")
                    onClicked: root.controller.openSubmittedFile()
                    contentItem: Icon {
                        name: "download"
                        size: Units.iconM
                        color: Theme.isDark ? Theme.primary2 : Theme.primary
                    }
                }
                Item { Layout.fillWidth: true }
            }
            GradientButton {
                objectName: "assignmentSubmit"
                Layout.fillWidth: true
                Layout.preferredHeight: 50
                label: root.controller.submitLabel
                icon: "send"
                loading: root.controller.submitting
                enabled: root.controller.submitEnabled
                onClicked: root.controller.submitNow()
            }
            Label {
                objectName: "assignmentDeadlineNote"
                visible: !root.controller.submitEnabled
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: Tr.tr("The deadline has passed and late submissions are not allowed.")
                color: Theme.dangerColor
                font: Type.sized(12)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}
