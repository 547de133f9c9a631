pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// "/quiz-result": the attempt's score and verdict (or when they will be
// published), integrity notes, the standing, the way to the merit list, the
// subject analysis and the review of every answer.
Page {
    id: root
    objectName: "quizResultPage"

    required property QuizResultController controller

    readonly property color green: Theme.successColor
    readonly property color red: Theme.dangerColor
    readonly property color amber: Theme.warningColor
    readonly property color verdict: controller.passed ? green : red

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Result") }

    StateView {
        id: states
        name: "result"
        anchors.fill: parent
        loading: root.controller.loading
        spinner: true
        error: root.controller.error
    }

    ScrollColumnPage {
        objectName: "resultContent"
        visible: root.controller.hasResult
        anchors.fill: parent
        maxWidth: 720
        spacing: Units.m

        BvCard {
            objectName: "resultSummary"
            Layout.fillWidth: true

            ColumnLayout {
                width: parent.width
                spacing: Units.s

                // Published: the score and the verdict.
                Rectangle {
                    visible: root.controller.published
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 110
                    implicitHeight: 110
                    radius: 55
                    gradient: Gradient {
                        GradientStop { position: 0; color: root.verdict }
                        GradientStop { position: 1; color: Theme.withAlpha(root.verdict, 0.7) }
                    }
                    Label {
                        objectName: "resultPercent"
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: root.controller.percentText
                        color: "white"
                        font: Type.display
                    }
                }
                Label {
                    objectName: "resultVerdict"
                    visible: root.controller.published
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: root.controller.verdictText
                    color: Theme.readable(root.verdict)
                    font: Type.title
                    horizontalAlignment: Text.AlignHCenter
                }
                Label {
                    objectName: "resultMarks"
                    visible: root.controller.published
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: root.controller.marksLine
                    color: Theme.mutedColor
                    font: Type.bodySmall
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }
                Rectangle {
                    objectName: "resultIntegrity"
                    visible: root.controller.published && root.controller.integrityLine !== ""
                    Layout.fillWidth: true
                    Layout.topMargin: Units.xs
                    implicitHeight: integrityRow.implicitHeight + 2 * Units.snug
                    radius: Units.radiusM
                    color: Theme.withAlpha(root.amber, 0.12)
                    border { color: Theme.withAlpha(root.amber, 0.35); width: 1 }
                    RowLayout {
                        id: integrityRow
                        anchors { fill: parent; margins: Units.snug }
                        spacing: Units.s
                        Icon { name: "gpp_maybe"; size: Units.iconM; color: Theme.readable(root.amber) }
                        Label {
                            objectName: "resultIntegrityText"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: root.controller.integrityLine
                            font: Type.bodySmall
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }

                // Withheld: when the result will be published.
                IconTile {
                    visible: !root.controller.published
                    Layout.alignment: Qt.AlignHCenter
                    icon: "hourglass_top"
                    color: root.amber
                    size: 64
                }
                Label {
                    visible: !root.controller.published
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: Tr.tr("Answers submitted")
                    font: Type.title
                    horizontalAlignment: Text.AlignHCenter
                }
                Label {
                    objectName: "resultQuizTitle"
                    visible: !root.controller.published && root.controller.quizTitle !== ""
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: root.controller.quizTitle
                    color: Theme.mutedColor
                    font: Type.bodySmall
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }
                Label {
                    objectName: "resultPublish"
                    visible: !root.controller.published
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: root.controller.publishLine
                    font: Type.body
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }

        StandingCard {
            objectName: "resultStanding"
            visible: root.controller.standing !== null && root.controller.standing !== undefined
            Layout.fillWidth: true
            standing: root.controller.standing
            fromAnotherAttempt: root.controller.standingNote
        }

        OutlineAction {
            objectName: "resultMeritList"
            visible: root.controller.meritListShown
            Layout.fillWidth: true
            label: Tr.tr("Merit list")
            iconName: "emoji_events"
            onClicked: root.controller.openMeritList()
        }

        SubjectBreakdown {
            objectName: "resultSubjects"
            Layout.fillWidth: true
            subjects: root.controller.subjects
            meaningful: root.controller.breakdownShown
            focusSubject: root.controller.focusSubject
        }

        Label {
            visible: root.controller.review.count > 0
            Layout.fillWidth: true
            Layout.topMargin: Units.s
            textFormat: Text.PlainText
            text: Tr.tr("Review answers")
            font: Type.section
            horizontalAlignment: Text.AlignLeft
        }
        Repeater {
            model: root.controller.review
            delegate: ReviewAnswer {
                required property var modelData
                required property int index
                objectName: "review-" + index
                Layout.fillWidth: true
                card: modelData
            }
        }

        GradientButton {
            objectName: "resultBack"
            Layout.fillWidth: true
            Layout.topMargin: Units.s
            expand: true
            label: Tr.tr("Back to course")
            onClicked: root.controller.backToCourse()
        }
    }
}
