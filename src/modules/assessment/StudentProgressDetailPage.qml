pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// "/instructor/progress/detail": one enrolment's banner, then its lessons by
// section, its quizzes and its assignments.
Page {
    id: root
    objectName: "progressDetailPage"

    required property StudentProgressDetailController controller

    readonly property var row: root.controller.hasDetail ? root.controller.detail.row : null
    readonly property var student: root.row && root.row.student ? root.row.student : null
    readonly property string studentName: root.student && root.student.name ? root.student.name : ""
    readonly property real columnWidth: Math.min(width - 2 * Units.xl, 760)

    function toneColor(tone: string): color {
        return tone === "success" ? Theme.successColor : tone === "warning" ? Theme.warningColor
             : tone === "danger" ? Theme.dangerColor : Theme.blueGreyColor
    }
    function known(when: var): bool {
        return when !== undefined && when !== null && !isNaN(when.getTime())
    }

    background: Rectangle { color: Theme.backgroundColor }
    // The learner the screen opened on, kept while the detail loads and after.
    header: BvAppBar {
        title: root.controller.initialName !== "" ? root.controller.initialName : Tr.tr("Student Progress")
    }

    component Line: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }
    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: Theme.borderColor
    }

    StateView {
        id: states
        name: "progressDetail"
        anchors.fill: parent
        loading: !root.controller.hasDetail && root.controller.loading
        loadingCount: 4
        error: root.controller.hasDetail ? "" : (root.controller.error !== "" ? root.controller.error : " ")
        onRetry: root.controller.reload()
    }

    Flickable {
        id: flick
        objectName: "progressDetailView"
        visible: root.controller.hasDetail
        anchors.fill: parent
        contentHeight: body.implicitHeight + Units.m + Units.xxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: body
            x: Math.max(Units.xl, (flick.width - width) / 2)
            y: Units.m
            width: root.columnWidth
            spacing: Units.m

            GradientBanner {
                objectName: "progressBanner"
                Layout.fillWidth: true
                ColumnLayout {
                    width: parent.width
                    spacing: Units.m
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Units.m
                        BvAvatar {
                            size: 48
                            url: root.student && root.student.avatar ? root.student.avatar : ""
                            name: root.studentName !== "" ? root.studentName : "S"
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Line {
                                objectName: "progressDetailName"
                                text: root.studentName !== "" ? root.studentName : Tr.tr("Student")
                                color: "white"
                                font: Type.sized(17, Font.ExtraBold)
                                wrapMode: Text.NoWrap
                                elide: Text.ElideRight
                            }
                            Line {
                                visible: text !== ""
                                text: root.student && root.student.email ? root.student.email : ""
                                color: Theme.withAlpha("white", 0.8)
                                font: Type.sized(12)
                                wrapMode: Text.NoWrap
                                elide: Text.ElideRight
                            }
                        }
                        Label {
                            objectName: "progressDetailPercent"
                            textFormat: Text.PlainText
                            text: Marks.pct(root.row ? root.row.progress : 0)
                            color: "white"
                            font: Type.sized(24, Font.ExtraBold)
                        }
                    }
                    Line {
                        text: root.row ? root.row.courseTitle : ""
                        color: Theme.withAlpha("white", 0.92)
                        font: Type.sized(14, Font.DemiBold)
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    ProgressLine {
                        Layout.fillWidth: true
                        thickness: 7
                        value: root.row ? root.row.progress / 100 : 0
                        color: "white"
                        trackColor: Theme.withAlpha("white", 0.25)
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: Units.m
                        Label {
                            objectName: "progressDetailStatus"
                            textFormat: Text.PlainText
                            text: ProgressStatus.label(root.row ? root.row.status : "")
                            color: "white"
                            font: Type.sized(11, Font.Bold)
                            leftPadding: Units.s
                            rightPadding: Units.s
                            topPadding: 2
                            bottomPadding: 2
                            background: Rectangle { radius: height / 2; color: Theme.withAlpha("white", 0.2) }
                        }
                        Repeater {
                            model: root.row ? [
                                root.known(root.row.enrolledAt)
                                    ? Tr.tr("Enrolled @date", { date: Fmt.date(root.row.enrolledAt) }) : "",
                                root.known(root.row.lastActivityAt)
                                    ? Tr.tr("Last active @time", { time: Fmt.ago(root.row.lastActivityAt) })
                                    : Tr.tr("No activity yet"),
                                root.known(root.row.completedAt)
                                    ? Tr.tr("Completed @date", { date: Fmt.date(root.row.completedAt) }) : ""
                            ].filter(t => t !== "") : []
                            Label {
                                required property string modelData
                                textFormat: Text.PlainText
                                text: modelData
                                color: Theme.withAlpha("white", 0.85)
                                font: Type.sized(11)
                                topPadding: 2
                            }
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: Units.s
                Line {
                    text: Tr.tr("Lessons")
                    font: Type.sized(15, Font.Bold)
                    wrapMode: Text.NoWrap
                }
                Label {
                    objectName: "progressLessonsDone"
                    textFormat: Text.PlainText
                    text: Tr.tr("@done of @total completed", {
                        done: root.controller.hasDetail ? root.controller.detail.lessonsDone : 0,
                        total: root.controller.hasDetail ? root.controller.detail.lessonsTotal : 0 })
                    color: Theme.mutedColor
                    font: Type.sized(12)
                }
            }
            BvCard {
                objectName: "progressNoLessons"
                visible: root.controller.sections.length === 0
                Layout.fillWidth: true
                Line {
                    width: parent.width
                    text: Tr.tr("This course has no lessons yet.")
                    color: Theme.mutedColor
                }
            }
            Repeater {
                model: root.controller.sections
                BvCard {
                    id: sectionCard
                    required property var modelData
                    required property int index
                    objectName: "progressSection" + index
                    Layout.fillWidth: true
                    ColumnLayout {
                        width: parent.width
                        spacing: Units.s
                        RowLayout {
                            Layout.fillWidth: true
                            Line {
                                text: sectionCard.modelData.title
                                font: Type.sized(14, Font.Bold)
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: sectionCard.modelData.done + "/" + sectionCard.modelData.total
                                color: Theme.mutedColor
                                font: Type.sized(12, Font.Bold)
                            }
                        }
                        Repeater {
                            model: sectionCard.modelData.lessons
                            RowLayout {
                                id: lesson
                                required property var modelData
                                readonly property string note: [
                                    root.known(lesson.modelData.completedAt) ? Fmt.date(lesson.modelData.completedAt) : "",
                                    lesson.modelData.watchMinutes >= 1
                                        ? Tr.tr("@n min watched", { n: lesson.modelData.watchMinutes }) : ""
                                ].filter(t => t !== "").join(" · ")
                                Layout.fillWidth: true
                                spacing: Units.m
                                Icon {
                                    Layout.alignment: Qt.AlignTop
                                    name: lesson.modelData.completed ? "check_circle" : "radio_button_unchecked"
                                    filled: lesson.modelData.completed
                                    size: 22
                                    color: lesson.modelData.completed ? Theme.successColor : Theme.mutedColor
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 1
                                    Line {
                                        text: lesson.modelData.title
                                        font: Type.sized(13)
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                    }
                                    Line {
                                        visible: lesson.note !== ""
                                        text: lesson.note
                                        color: Theme.mutedColor
                                        font: Type.sized(11)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Line {
                visible: root.controller.quizzes.length > 0
                Layout.topMargin: Units.s
                text: Tr.tr("Quizzes")
                font: Type.sized(15, Font.Bold)
            }
            BvCard {
                objectName: "progressQuizzes"
                visible: root.controller.quizzes.length > 0
                Layout.fillWidth: true
                ColumnLayout {
                    width: parent.width
                    spacing: Units.s
                    Repeater {
                        model: root.controller.quizzes
                        ColumnLayout {
                            id: quiz
                            required property var modelData
                            required property int index
                            readonly property bool tried: quiz.modelData.attempts !== 0
                            Layout.fillWidth: true
                            spacing: Units.s
                            Divider { visible: quiz.index > 0 }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Units.m
                                IconTile {
                                    icon: "quiz"
                                    size: 36
                                    color: !quiz.tried ? Theme.blueGreyColor
                                                       : quiz.modelData.passed ? Theme.successColor : Theme.dangerColor
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 1
                                    Line {
                                        text: quiz.modelData.title
                                        font: Type.sized(13, Font.DemiBold)
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                    }
                                    Line {
                                        objectName: "progressQuizLine"
                                        text: !quiz.tried ? Tr.tr("Not attempted")
                                            : Tr.trPlural(quiz.modelData.attempts, "@n attempt", "@n attempts",
                                                          { n: quiz.modelData.attempts })
                                              + " · " + Tr.tr("Best @percent", { percent: Marks.pct(quiz.modelData.bestPercent) })
                                        color: Theme.mutedColor
                                        font: Type.sized(11)
                                    }
                                }
                                BvBadge {
                                    visible: quiz.tried
                                    label: quiz.modelData.passed ? Tr.tr("Passed") : Tr.tr("Not passed")
                                    color: quiz.modelData.passed ? Theme.successColor : Theme.dangerColor
                                }
                            }
                        }
                    }
                }
            }

            Line {
                visible: root.controller.assignments.length > 0
                Layout.topMargin: Units.s
                text: Tr.tr("Assignments")
                font: Type.sized(15, Font.Bold)
            }
            BvCard {
                objectName: "progressAssignments"
                visible: root.controller.assignments.length > 0
                Layout.fillWidth: true
                ColumnLayout {
                    width: parent.width
                    spacing: Units.s
                    Repeater {
                        model: root.controller.assignments
                        ColumnLayout {
                            id: work
                            required property var modelData
                            required property int index
                            readonly property color tint: root.toneColor(ProgressStatus.assignmentTone(work.modelData.status))
                            readonly property bool marked: work.modelData.marks !== undefined && work.modelData.marks !== null
                            Layout.fillWidth: true
                            spacing: Units.s
                            Divider { visible: work.index > 0 }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Units.m
                                IconTile {
                                    icon: "assignment"
                                    size: 36
                                    color: work.tint
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 1
                                    Line {
                                        text: work.modelData.title
                                        font: Type.sized(13, Font.DemiBold)
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                    }
                                    Line {
                                        objectName: "progressAssignmentMarks"
                                        visible: work.marked
                                        text: work.marked ? Tr.tr("@n marks", { n: Marks.tenths(work.modelData.marks) }) : ""
                                        color: Theme.mutedColor
                                        font: Type.sized(11)
                                    }
                                }
                                BvBadge {
                                    objectName: "progressAssignmentStatus"
                                    label: ProgressStatus.assignmentLabel(work.modelData.status)
                                    color: work.tint
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    PullToRefresh {
        objectName: "progressDetailRefresh"
        target: flick
        action: () => root.controller.reload()
    }
}
