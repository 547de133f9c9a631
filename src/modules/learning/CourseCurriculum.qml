pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// The curriculum tab: the sections with their lessons and the course's
// quizzes. What a learner may open follows `enrolled` as it changes:
// everything once enrolled, before that preview lessons and public quizzes.
ColumnLayout {
    id: root

    required property CourseController controller
    readonly property var course: controller.course
    readonly property bool enrolled: controller.enrolled
    readonly property bool testSeries: !!course && course.isTestSeries

    spacing: Units.m

    Item { Layout.preferredHeight: Units.xs }

    Label {
        objectName: "curriculumSummary"
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        visible: !(root.testSeries && root.controller.sections.count === 0)
        // Each count agrees with its own noun.
        text: root.course ? Tr.trPlural(root.controller.sections.count, "@n section", "@n sections",
                                        { n: root.controller.sections.count })
                            + " · " + Tr.trPlural(root.course.totalLessons, "@n lesson", "@n lessons",
                                                  { n: root.course.totalLessons })
                            + " · " + Tr.tr("@duration total", { duration: Fmt.duration(root.course.totalDuration) }) : ""
        font: Type.captionStrong
        color: Theme.mutedColor
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }

    Repeater {
        model: root.controller.sections
        BvCard {
            id: section
            objectName: "curriculumSection" + index
            required property int index
            required property string title
            required property var lessons
            property bool expanded: index === 0
            // Asked again whenever the course (re)lands.
            readonly property var lessonRows: root.course ? root.controller.lessonsOf(index) : null
            readonly property string heading: Tr.tr("Section @number: @title", { number: index + 1, title: title })
            Layout.fillWidth: true
            Layout.leftMargin: Units.xl
            Layout.rightMargin: Units.xl
            padding: 0
            ColumnLayout {
                width: parent.width
                spacing: 0
                ItemDelegate {
                    id: head
                    objectName: "curriculumSectionHead" + section.index
                    Layout.fillWidth: true
                    leftPadding: Units.l
                    rightPadding: Units.l
                    Accessible.name: section.heading
                    focusPolicy: Qt.StrongFocus
                    FocusRing { control: head; outset: 0; cornerRadius: Units.radiusL }
                    onClicked: section.expanded = !section.expanded
                    contentItem: RowLayout {
                        spacing: Units.s
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Units.xxs
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: section.heading
                                font: Type.label
                                color: Theme.inkColor
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                            }
                            Label {
                                objectName: "sectionLessonCount"
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: Tr.trPlural(section.lessons.length, "@count lesson", "@count lessons",
                                                  { count: section.lessons.length })
                                font: Type.caption
                                color: Theme.mutedColor
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                        Icon {
                            name: section.expanded ? "expand_less" : "expand_more"
                            size: Units.iconM
                            color: Theme.mutedColor
                        }
                    }
                }
                Repeater {
                    model: section.expanded ? section.lessonRows : null
                    LessonRow {
                        Layout.fillWidth: true
                        controller: root.controller
                    }
                }
            }
        }
    }

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        Layout.topMargin: Units.s
        visible: root.controller.quizzes.count > 0
        text: Tr.tr("Quizzes (@count)", { count: root.controller.quizzes.count })
        font: Type.titleMedium
        color: Theme.inkColor
        horizontalAlignment: Text.AlignLeft
    }
    Repeater {
        model: root.controller.quizzes
        QuizEntry {
            Layout.fillWidth: true
            Layout.leftMargin: Units.xl
            Layout.rightMargin: Units.xl
            controller: root.controller
        }
    }
    Label {
        objectName: "curriculumEnrollToTakeQuiz"
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        visible: root.controller.quizzes.count > 0 && !root.enrolled
        text: Tr.tr("Enroll to take quiz")
        font: Type.caption
        color: Theme.mutedColor
        horizontalAlignment: Text.AlignLeft
    }

    Label {
        objectName: "curriculumComingSoon"
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        visible: root.controller.sections.count === 0 && root.controller.quizzes.count === 0
        text: Tr.tr("Curriculum coming soon.")
        font: Type.body
        color: Theme.mutedColor
        horizontalAlignment: Text.AlignLeft
    }

    Item { Layout.preferredHeight: Units.xxl }
}
