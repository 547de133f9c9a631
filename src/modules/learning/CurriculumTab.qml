pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// The Curriculum tab: the progress line, then each section as a group that
// opens and closes, with its lessons and its quizzes. A lesson row opens
// that lesson on the Lesson tab.
ScrollColumnPage {
    id: root
    objectName: "curriculumTab"

    required property PlayerController controller
    readonly property var currentId: controller.currentLessonId

    maxWidth: 820
    sideMargin: Units.m
    columnTop: Units.m
    spacing: Units.s

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Units.xs
        Layout.rightMargin: Units.xs
        Label {
            objectName: "curriculumDone"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: Tr.trPlural(root.controller.totalLessons, "@done/@total lesson completed", "@done/@total lessons completed",
                              { done: root.controller.completedLessons, total: root.controller.totalLessons })
            font: Type.bodySmall
            color: Theme.mutedColor
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            objectName: "curriculumPercent"
            textFormat: Text.PlainText
            text: root.controller.progress + "%"
            font: Type.label
            color: Theme.accent
        }
    }

    Repeater {
        model: root.controller.sections
        BvCard {
            id: section
            required property int index
            required property string title
            required property var lessons
            required property var quizzes
            readonly property int done: lessons.filter(l => l.isCompleted).length
            property bool expanded: index === 0 || lessons.some(l => l.id === root.currentId)
            objectName: "playerSection" + index
            Layout.fillWidth: true
            padding: 0
            ColumnLayout {
                width: parent.width
                spacing: 0
                ItemDelegate {
                    objectName: "playerSectionHead" + section.index
                    Layout.fillWidth: true
                    leftPadding: Units.l
                    rightPadding: Units.l
                    Accessible.name: section.title
                    onClicked: section.expanded = !section.expanded
                    contentItem: RowLayout {
                        spacing: Units.s
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Units.xxs
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: section.title
                                font: Type.label
                                color: Theme.inkColor
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: Tr.tr("@done/@total done", { done: section.done, total: section.lessons.length })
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
                    model: section.expanded ? section.lessons : []
                    ItemDelegate {
                        id: row
                        required property var modelData
                        readonly property bool current: modelData.id === root.currentId
                        objectName: "playerLessonRow" + modelData.id
                        Layout.fillWidth: true
                        leftPadding: Units.l
                        rightPadding: Units.l
                        topPadding: Units.s
                        bottomPadding: Units.s
                        highlighted: current
                        Accessible.name: modelData.title
                        background: Rectangle {
                            color: row.current ? Theme.withAlpha(Theme.primary, Theme.isDark ? 0.18 : 0.08)
                                               : (row.hovered ? Theme.withAlpha(Theme.inkColor, 0.04) : "transparent")
                        }
                        onClicked: {
                            root.controller.openLesson(modelData.id);
                            root.controller.tab = 0;
                        }
                        contentItem: RowLayout {
                            spacing: Units.m
                            Icon {
                                objectName: "playerLessonMark"
                                name: row.modelData.isCompleted ? "check_circle" : "play_circle"
                                filled: row.modelData.isCompleted || row.current
                                size: Units.iconM
                                color: row.modelData.isCompleted ? Theme.successColor : Theme.accent
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: row.modelData.title
                                    font: Type.labelSmall
                                    color: Theme.inkColor
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    visible: text !== ""
                                    text: Fmt.minutes(row.modelData.duration)
                                    font: Type.caption
                                    color: Theme.mutedColor
                                    horizontalAlignment: Text.AlignLeft
                                }
                            }
                            Icon {
                                objectName: "playerLessonBookmark"
                                visible: row.modelData.isBookmarked
                                name: "bookmark"
                                filled: true
                                size: Units.iconS
                                color: Theme.accent
                            }
                        }
                    }
                }
                Repeater {
                    model: section.expanded ? section.quizzes : []
                    ItemDelegate {
                        id: quizRow
                        required property var modelData
                        objectName: "playerSectionQuiz" + modelData.id
                        Layout.fillWidth: true
                        leftPadding: Units.l
                        rightPadding: Units.l
                        topPadding: Units.s
                        bottomPadding: Units.s
                        Accessible.name: Tr.tr("Quiz: @title", { title: modelData.title })
                        onClicked: root.controller.openQuiz(modelData)
                        contentItem: RowLayout {
                            spacing: Units.m
                            Icon {
                                name: quizRow.modelData.passed ? "verified" : "quiz"
                                filled: quizRow.modelData.passed
                                size: Units.iconM
                                color: quizRow.modelData.passed ? Theme.successColor : Theme.warningColor
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: Tr.tr("Quiz: @title", { title: quizRow.modelData.title })
                                    font: Type.labelSmall
                                    color: Theme.inkColor
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                }
                                Label {
                                    objectName: "playerSectionQuizLine"
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: {
                                        Tr.revision;
                                        return root.controller.quizRowLine(quizRow.modelData);
                                    }
                                    font: Type.caption
                                    color: Theme.mutedColor
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    Item { Layout.preferredHeight: Units.l }
}
