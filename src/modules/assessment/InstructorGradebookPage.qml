pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// "/instructor/gradebook": the course field and the student search, the
// class figures, then one card per student, page by page; a card opens on
// the student's graded items.
Page {
    id: root
    objectName: "gradebookPage"

    required property InstructorGradebookController controller

    readonly property bool noItems: root.controller.hasGradebook && root.controller.columnCount === 0

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Gradebook") }

    ColumnLayout {
        id: boxes
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Units.xl }
        spacing: Units.s

        ComboBox {
            id: coursePick
            objectName: "gradebookCourse"
            visible: root.controller.courses.length > 0
            Layout.fillWidth: true
            Material.background: Theme.cardColor
            model: root.controller.courses
            textRole: "title"
            valueRole: "id"
            currentIndex: root.controller.courseIndex
            Accessible.name: Tr.tr("Course") + ": " + currentText
            onActivated: index => root.controller.pick(index)
        }
        AppTextField {
            objectName: "gradebookSearch"
            Layout.fillWidth: true
            icon: "search"
            hint: Tr.tr("Search student…")
            text: root.controller.search
            onTextChanged: root.controller.search = text
            onSubmitted: root.controller.submitSearch()
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: boxes.bottom; bottom: parent.bottom; topMargin: Units.m }

        StateView {
            id: states
            name: "gradebook"
            anchors.fill: parent
            loading: root.controller.loading
            error: root.controller.error
            onRetry: root.controller.reload()
            empty: !root.controller.hasCourse || root.noItems
            emptyIcon: root.controller.hasCourse ? "checklist" : "table_chart"
            emptyTitle: root.controller.hasCourse ? Tr.tr("Nothing to grade yet") : Tr.tr("No courses yet")
            emptyMessage: root.controller.hasCourse
                          ? Tr.tr("This course has no active quizzes or assignments yet.")
                          : Tr.tr("Create a course with a quiz or assignment and the marks appear here.")
        }

        ColumnLayout {
            id: figures
            visible: list.visible
            x: Math.max(Units.xl, (parent.width - width) / 2)
            width: Math.min(parent.width - 2 * Units.xl, 760)
            spacing: Units.m
            RowLayout {
                Layout.fillWidth: true
                Layout.bottomMargin: Units.s
                spacing: Units.m
                StatTile {
                    objectName: "gradebookStudents"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: "people"
                    value: String(root.controller.total)
                    label: Tr.tr("Students")
                }
                StatTile {
                    objectName: "gradebookAverage"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: "insights"
                    tint: Theme.successColor
                    value: root.controller.classAverage === undefined || root.controller.classAverage === null
                           ? "—" : Marks.pct(root.controller.classAverage)
                    label: Tr.tr("Class average")
                }
                StatTile {
                    objectName: "gradebookToGrade"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: "hourglass_empty"
                    tint: Theme.warningColor
                    value: String(root.controller.toGrade)
                    label: Tr.tr("To grade")
                    tappable: root.controller.toGrade >= 1
                    onTapped: root.controller.openToGrade()
                }
            }
            EmptyState {
                objectName: "gradebookNoStudents"
                visible: list.count === 0
                Layout.fillWidth: true
                icon: "people"
                title: Tr.tr("No students")
                message: Tr.tr("No students match your search.")
            }
            Item { Layout.preferredHeight: 1 }
        }

        PagedListView {
            id: list
            objectName: "gradebookList"
            visible: states.showing === "content" && root.controller.hasGradebook
            anchors { left: parent.left; right: parent.right; top: figures.bottom; bottom: parent.bottom }
            bottomMargin: Units.xl
            spacing: Units.m
            model: root.controller.rows
            ScrollBar.vertical: ScrollBar {}

            delegate: BvCard {
                id: card
                required property int index
                required property var student
                required property int progress
                required property var cells
                required property var average
                required property string grade
                required property int graded
                required property int total

                property bool expanded: false
                readonly property string studentName: card.student && card.student.name ? card.student.name : ""

                objectName: "gradebookCard" + index
                x: Math.max(Units.xl, (ListView.view.width - width) / 2)
                width: Math.min(ListView.view.width - 2 * Units.xl, 760)
                tappable: true
                accessibleName: (studentName !== "" ? studentName : Tr.tr("Student")) + ", " + averageText.text
                onTapped: expanded = !expanded

                ColumnLayout {
                    width: parent.width
                    spacing: Units.s
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Units.m
                        BvAvatar {
                            size: 38
                            url: card.student && card.student.avatar ? card.student.avatar : ""
                            name: card.studentName !== "" ? card.studentName : "S"
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                objectName: "gradebookName"
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: card.studentName !== "" ? card.studentName : Tr.tr("Student")
                                font: Type.sized(14, Font.Bold)
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                            Label {
                                objectName: "gradebookLine"
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: Tr.tr("@done of @total graded · @p% of lessons",
                                            { done: card.graded, total: card.total, p: card.progress })
                                color: Theme.mutedColor
                                font: Type.sized(11.5)
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                        Label {
                            id: averageText
                            objectName: "gradebookRowAverage"
                            textFormat: Text.PlainText
                            text: card.average === undefined || card.average === null ? "—" : Marks.pct(card.average)
                            font: Type.sized(15, Font.ExtraBold)
                        }
                        GradeBadge {
                            grade: card.grade
                        }
                        Icon {
                            name: card.expanded ? "expand_less" : "expand_more"
                            size: 20
                            color: Theme.mutedColor
                            Accessible.ignored: true
                        }
                    }
                    GradeItemList {
                        objectName: "gradebookItems"
                        visible: card.expanded
                        Layout.fillWidth: true
                        columns: root.controller.columns
                        cells: card.cells
                    }
                }
            }
        }

        PullToRefresh {
            objectName: "gradebookRefresh"
            target: list
            action: () => root.controller.reload()
        }
    }
}
