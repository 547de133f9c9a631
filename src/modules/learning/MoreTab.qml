pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// The More tab: the certificate once earned, the course's quizzes and
// assignments, and the ways to the instructor, live classes and a review.
ScrollColumnPage {
    id: root
    objectName: "moreTab"

    required property PlayerController controller
    readonly property var certificate: controller.certificate

    maxWidth: 820
    sideMargin: Units.m
    columnTop: Units.m
    spacing: Units.s

    GradientBanner {
        objectName: "certificateBanner"
        visible: root.certificate !== null && root.certificate !== undefined
        Layout.fillWidth: true
        Layout.bottomMargin: Units.s
        RowLayout {
            width: parent.width
            spacing: Units.m
            Icon {
                name: "workspace_premium"
                size: 40
                color: "white"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Units.xxs
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("Certificate earned!")
                    font: Type.title
                    color: "white"
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "certificateNumber"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("No. @number", { number: root.certificate && root.certificate.certificate_no
                                                         ? root.certificate.certificate_no : "" })
                    font: Type.bodySmall
                    color: Qt.rgba(1, 1, 1, 0.85)
                    horizontalAlignment: Text.AlignLeft
                }
            }
            DialogButton {
                objectName: "certificateView"
                text: Tr.tr("View")
                highlighted: true
                tone: "white"
                onClicked: root.controller.openRoute("/certificates")
            }
        }
    }

    Heading {
        visible: root.controller.quizzes.count > 0
        text: Tr.tr("Quizzes")
    }
    Repeater {
        model: root.controller.quizzes
        BvCard {
            id: quiz
            required property int index
            required property var modelData
            required property string title
            required property bool passed
            required property string status
            readonly property string note: {
                Tr.revision;
                return root.controller.quizNote(modelData);
            }
            objectName: "moreQuiz" + index
            Layout.fillWidth: true
            tappable: true
            accessibleName: title
            onTapped: root.controller.openQuiz(modelData)
            RowLayout {
                width: parent.width
                spacing: Units.m
                IconTile {
                    icon: quiz.passed ? "verified" : (quiz.status === "upcoming" ? "event" : "quiz")
                    color: quiz.passed ? Theme.successColor : (quiz.status === "upcoming" ? Theme.infoColor : Theme.warningColor)
                    size: 40
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xxs
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: quiz.title
                        font: Type.label
                        color: Theme.inkColor
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "moreQuizNote"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        visible: quiz.note !== ""
                        text: quiz.note
                        font: Type.caption
                        color: Theme.infoColor
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "moreQuizLine"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: {
                            Tr.revision;
                            return root.controller.quizAttemptsLine(quiz.modelData);
                        }
                        font: Type.caption
                        color: Theme.mutedColor
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                Icon {
                    name: Tr.rightToLeft ? "chevron_left" : "chevron_right"
                    size: Units.iconM
                    color: Theme.mutedColor
                }
            }
        }
    }

    Heading {
        visible: root.controller.assignments.count > 0
        text: Tr.tr("Assignments")
    }
    Repeater {
        model: root.controller.assignments
        BvCard {
            id: assignment
            required property int index
            required property var modelData
            required property string title
            required property var submissionStatus
            objectName: "moreAssignment" + index
            Layout.fillWidth: true
            tappable: true
            accessibleName: title
            onTapped: root.controller.openRoute("/assignment", modelData.id)
            RowLayout {
                width: parent.width
                spacing: Units.m
                IconTile {
                    icon: "assignment"
                    color: assignment.submissionStatus === "reviewed" ? Theme.successColor
                         : assignment.submissionStatus === "submitted" ? Theme.infoColor : Theme.primary
                    size: 40
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xxs
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: assignment.title
                        font: Type.label
                        color: Theme.inkColor
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "moreAssignmentLine"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: {
                            Tr.revision;
                            return root.controller.assignmentLine(assignment.modelData);
                        }
                        font: Type.caption
                        color: Theme.mutedColor
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }
    }

    Heading { text: Tr.tr("Community") }
    MenuTile {
        objectName: "moreMessageInstructor"
        icon.name: "chat"
        title: Tr.tr("Message the instructor")
        subtitle: Tr.tr("Private chat with your instructor for this course")
        onClicked: root.controller.openRoute("/course-chat")
    }
    MenuTile {
        objectName: "moreLiveClasses"
        visible: root.controller.liveClasses
        icon.name: "videocam"
        title: Tr.tr("Live classes")
        subtitle: Tr.tr("Upcoming sessions for your courses")
        onClicked: root.controller.openRoute("/live-classes")
    }
    MenuTile {
        objectName: "moreWriteReview"
        icon.name: "rate_review"
        title: Tr.tr("Write a review")
        subtitle: Tr.tr("Share your experience")
        onClicked: root.controller.openReviewSheet()
    }
    Item { Layout.preferredHeight: Units.l }

    component Heading: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.topMargin: Units.s
        font: Type.section
        color: Theme.inkColor
        horizontalAlignment: Text.AlignLeft
    }
}
