pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// "/my-grades": per course, the graded quizzes and assignments with the
// course average and letter grade.
Page {
    id: root
    objectName: "myGradesPage"

    required property MyGradesController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("My grades") }

    StateView {
        id: states
        name: "myGrades"
        anchors.fill: parent
        loading: root.controller.loading
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: list.count === 0
        emptyIcon: "checklist"
        emptyTitle: Tr.tr("No grades yet")
        emptyMessage: Tr.tr("Your quiz and assignment results will appear here.")
    }

    ListView {
        id: list
        objectName: "myGradesList"
        visible: states.showing === "content"
        anchors.fill: parent
        clip: true
        topMargin: 20
        bottomMargin: 20
        spacing: 12
        model: root.controller.items
        ScrollBar.vertical: ScrollBar {}

        delegate: BvCard {
            id: card
            required property int index
            required property string courseTitle
            required property var columns
            required property var cells
            required property var average
            required property string grade
            required property int graded
            required property int total

            objectName: "gradesCard" + index
            x: Math.max(20, (ListView.view.width - width) / 2)
            width: Math.min(ListView.view.width - 40, 760)

            ColumnLayout {
                width: parent.width
                spacing: Units.s
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Units.s
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: card.courseTitle
                            font: Type.cardTitle
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: Tr.tr("@done of @total graded", { done: card.graded, total: card.total })
                            color: Theme.mutedColor
                            font: Type.sized(12)
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    Label {
                        objectName: "gradesAverage"
                        textFormat: Text.PlainText
                        text: card.average === undefined || card.average === null ? "—" : Marks.pct(card.average)
                        font: Type.sized(16, Font.ExtraBold)
                    }
                    GradeBadge {
                        objectName: "gradesBadge"
                        grade: card.grade
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: Theme.borderColor
                }
                GradeItemList {
                    Layout.fillWidth: true
                    columns: card.columns
                    cells: card.cells
                }
            }
        }
    }

    PullToRefresh {
        objectName: "myGradesRefresh"
        target: list
        action: () => root.controller.reload()
    }
}
