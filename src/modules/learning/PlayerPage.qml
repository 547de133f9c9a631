pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// "/player": the course's progress, the open lesson's media and the tabs
// under it. Wide and landscape, the curriculum stands beside the lesson;
// otherwise it is a tab. The media view stays one item in both layouts, so
// a layout switch never restarts what plays.
Page {
    id: root
    objectName: "playerPage"

    required property PlayerController controller
    readonly property var course: controller.course
    readonly property var lesson: controller.currentLesson
    readonly property bool wide: width >= 700 && width >= height
    readonly property bool ready: !controller.loading && controller.error === ""

    background: Rectangle { color: Theme.backgroundColor }

    header: Column {
        BvAppBar {
            width: parent.width
            title: root.course ? root.course.title : Tr.tr("Learning")
            backName: "playerBack"
            titleName: "playerTitle"
            ToolButton {
                id: bookmark
                objectName: "playerBookmark"
                visible: !!root.lesson
                readonly property bool marked: !!root.lesson && root.lesson.isBookmarked
                Accessible.name: marked ? Tr.tr("Bookmarked") : Tr.tr("Bookmark")
                ToolTip.text: Accessible.name
                ToolTip.visible: hovered
                contentItem: Icon {
                    name: "bookmark"
                    filled: bookmark.marked
                    size: Units.iconTool
                    color: bookmark.marked ? Theme.accent : Theme.inkColor
                }
                onClicked: root.controller.runToggleBookmark()
            }
            DownloadButton {
                controller: root.controller
            }
            ToolButton {
                objectName: "playerChat"
                Accessible.name: Tr.tr("Message the instructor")
                ToolTip.text: Accessible.name
                ToolTip.visible: hovered
                contentItem: Icon { name: "forum"; size: Units.iconTool }
                onClicked: root.controller.openRoute("/course-chat")
            }
        }
        ProgressBar {
            objectName: "playerProgress"
            width: parent.width
            height: 4
            from: 0
            to: 100
            value: root.controller.progress
            Material.accent: Theme.accent
            background: Rectangle { implicitHeight: 4; color: Theme.borderColor }
            contentItem: Item {
                implicitHeight: 4
                Rectangle {
                    // From the start side, mirrored for right to left.
                    anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                    width: parent.width * Math.max(0, Math.min(1, root.controller.progress / 100))
                    color: Theme.accent
                }
            }
        }
    }

    StateView {
        name: "player"
        anchors.fill: parent
        loading: root.controller.loading
        error: root.controller.error
        spinner: true
        onRetry: root.controller.reload()

        Item {
            id: body
            objectName: "playerBody"
            anchors.fill: parent
            visible: root.ready

            Item {
                id: lessonPane
                objectName: root.wide ? "playerWide" : "playerNarrow"
                anchors { top: parent.top; bottom: parent.bottom; left: parent.left }
                width: root.wide ? parent.width * 3 / 5 : parent.width

                LessonMedia {
                    id: media
                    anchors { top: parent.top; left: parent.left; right: parent.right }
                    height: implicitHeight
                    controller: root.controller
                }
                PlayerTabs {
                    id: tabs
                    anchors { top: media.bottom; left: parent.left; right: parent.right }
                    controller: root.controller
                    labels: root.wide ? ["Lesson", "Notes", "More"] : ["Lesson", "Curriculum", "Notes", "More"]
                    values: root.wide ? [0, 2, 3] : [0, 1, 2, 3]
                }
                Item {
                    id: tabBody
                    objectName: "playerTabBody"
                    anchors { top: tabs.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
                    readonly property int tab: root.controller.tab
                    // Wide: Notes, More, else the Lesson. Narrow: Lesson, Curriculum, Notes, else More.
                    readonly property string shown: tab === 2 ? "notes"
                                                  : root.wide ? (tab === 3 ? "more" : "lesson")
                                                  : tab === 0 ? "lesson" : tab === 1 ? "curriculum" : "more"
                    Repeater {
                        model: tabBody.shown === "lesson" ? 1 : 0
                        LessonTab { anchors.fill: parent; controller: root.controller }
                    }
                    Repeater {
                        model: tabBody.shown === "curriculum" ? 1 : 0
                        CurriculumTab { anchors.fill: parent; controller: root.controller }
                    }
                    Repeater {
                        model: tabBody.shown === "notes" ? 1 : 0
                        NotesTab { anchors.fill: parent; controller: root.controller }
                    }
                    Repeater {
                        model: tabBody.shown === "more" ? 1 : 0
                        MoreTab { anchors.fill: parent; controller: root.controller }
                    }
                }
            }
            Rectangle {
                objectName: "playerDivider"
                visible: root.wide
                anchors { top: parent.top; bottom: parent.bottom; left: lessonPane.right }
                width: 1
                color: Theme.borderColor
            }
            Item {
                objectName: "playerSidePane"
                visible: root.wide
                anchors { top: parent.top; bottom: parent.bottom; left: lessonPane.right; right: parent.right; leftMargin: 1 }
                Repeater {
                    model: root.wide ? 1 : 0
                    CurriculumTab { anchors.fill: parent; controller: root.controller }
                }
            }
        }
    }
}
