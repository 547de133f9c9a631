pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// "/course": the course as one scrolling page: the picture collapses under a
// pinned tool bar, the tab bar pins under it, and the action bar at the
// bottom carries the course's primary action. Two tabs in academy mode
// (overview, curriculum), four otherwise (reviews and instructor too).
Page {
    id: root
    objectName: "coursePage"

    required property CourseController controller
    readonly property var course: controller.course
    readonly property bool academy: controller.academy
    readonly property bool testSeries: !!course && course.isTestSeries
    readonly property real imageHeight: 250
    readonly property real barHeight: Units.toolBarHeight
    readonly property real columnWidth: Math.min(width, 960)
    // 0 with the picture open, 1 once it has collapsed under the tool bar.
    readonly property real collapse: Math.max(0, Math.min(1, flick.contentY / (imageHeight - barHeight)))

    background: Rectangle { color: Theme.backgroundColor }

    BusyIndicator {
        objectName: "courseLoading"
        anchors.centerIn: parent
        visible: root.controller.loading && !root.controller.hasCourse
        running: visible
    }

    // --- no course: a plain bar with a way back above the error
    Item {
        objectName: "courseFailed"
        anchors.fill: parent
        visible: !root.controller.loading && !root.controller.hasCourse

        ToolBar {
            id: plainBar
            width: parent.width
            height: Units.appBarHeight
            Material.background: Theme.backgroundColor
            Material.foreground: Theme.inkColor
            Material.elevation: 0
            ToolButton {
                objectName: "courseFailedBack"
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: Units.xs
                Accessible.name: Tr.tr("Back")
                ToolTip.text: Tr.tr("Back")
                ToolTip.visible: hovered
                contentItem: Icon { name: Tr.rightToLeft ? "arrow_forward" : "arrow_back"; size: Units.iconTool }
                onClicked: root.controller.back()
                FocusRing { control: parent; cornerRadius: width / 2 }
            }
        }
        ErrorState {
            objectName: "courseError"
            anchors { top: plainBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
            message: root.controller.error !== "" ? root.controller.error : Tr.tr("Course not found")
            retryable: true
            onRetry: root.controller.reload()
        }
    }

    // --- the course
    Flickable {
        id: flick
        objectName: "courseScroll"
        visible: root.controller.hasCourse
        anchors { top: parent.top; left: parent.left; right: parent.right; bottom: actionBar.top }
        contentWidth: width
        contentHeight: page.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: page
            width: flick.width

            Item { width: 1; height: root.imageHeight }

            CourseSummary {
                objectName: "courseSummary"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.columnWidth
                controller: root.controller
            }

            // The tab bar's place in the page; the bar itself pins above.
            Item {
                id: tabSlot
                width: 1
                height: tabBar.height
            }

            Item {
                id: bodies
                objectName: "courseTabBodies"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.columnWidth
                height: {
                    const shown = [overview, curriculum, reviews, instructor][tabBar.currentIndex];
                    return shown ? shown.implicitHeight : 0;
                }

                CourseOverview {
                    id: overview
                    width: parent.width
                    visible: tabBar.currentIndex === 0
                    controller: root.controller
                }
                CourseCurriculum {
                    id: curriculum
                    width: parent.width
                    visible: tabBar.currentIndex === 1
                    controller: root.controller
                }
                CourseReviews {
                    id: reviews
                    width: parent.width
                    visible: tabBar.currentIndex === 2
                    controller: root.controller
                }
                CourseInstructorTab {
                    id: instructor
                    width: parent.width
                    visible: tabBar.currentIndex === 3
                    controller: root.controller
                }
            }
        }
    }

    // --- the picture, collapsing under the pinned tool bar
    Item {
        id: header
        objectName: "courseHeader"
        visible: root.controller.hasCourse
        anchors { top: parent.top; left: parent.left; right: parent.right }
        height: Math.max(root.barHeight, root.imageHeight - flick.contentY)
        clip: true

        NetImage {
            objectName: "courseImage"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: root.imageHeight
            url: root.course && root.course.thumbnail ? root.course.thumbnail : ""
            title: root.course ? root.course.title : ""
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.35) }
                GradientStop { position: 0.5; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.55) }
            }
        }
        // Collapsed, the bar takes the card colour and the title.
        Rectangle {
            anchors.fill: parent
            color: Theme.cardColor
            opacity: root.collapse >= 1 ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 120 } }
        }
        RoundButton {
            objectName: "coursePreviewButton"
            anchors.centerIn: parent
            width: 64
            height: 64
            visible: root.course && root.course.previewEmbedUrl ? root.collapse < 0.6 : false
            opacity: 1 - root.collapse
            Material.background: "white"
            Accessible.name: Tr.tr("Watch the preview")
            ToolTip.text: Tr.tr("Watch the preview")
            ToolTip.visible: hovered
            contentItem: Icon { name: "play_arrow"; size: 36; filled: true; color: Theme.primary }
            onClicked: previewDialog.open()
        }
    }

    // Leading back, then the wishlist and share buttons.
    Item {
        id: toolBar
        visible: root.controller.hasCourse
        anchors { top: parent.top; left: parent.left; right: parent.right }
        height: root.barHeight

        CircleButton {
            objectName: "courseBack"
            anchors { left: parent.left; leftMargin: Units.m; verticalCenter: parent.verticalCenter }
            glyph: Tr.rightToLeft ? "arrow_forward" : "arrow_back"
            label: Tr.tr("Back")
            onClicked: root.controller.back()
        }
        Label {
            objectName: "courseBarTitle"
            textFormat: Text.PlainText
            anchors { left: parent.left; right: actions.left; leftMargin: 64; rightMargin: Units.m; verticalCenter: parent.verticalCenter }
            visible: root.collapse >= 1
            text: root.course ? root.course.title : ""
            font: Type.subtitle
            color: Theme.inkColor
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        Row {
            id: actions
            anchors { right: parent.right; rightMargin: Units.m; verticalCenter: parent.verticalCenter }
            spacing: Units.s
            CircleButton {
                objectName: "courseWishlist"
                visible: !root.academy
                glyph: "favorite"
                filled: root.controller.wishlisted
                iconColor: root.controller.wishlisted ? Theme.errorColor : Theme.onColor("white")
                label: root.controller.wishlisted ? Tr.tr("Remove from wishlist") : Tr.tr("Add to wishlist")
                onClicked: root.controller.runToggleWishlist()
            }
            CircleButton {
                objectName: "courseShare"
                glyph: "share"
                label: Tr.tr("Share")
                onClicked: root.controller.share()
            }
        }
    }

    TabBar {
        id: tabBar
        objectName: "courseTabBar"
        visible: root.controller.hasCourse
        anchors { left: parent.left; right: parent.right }
        y: Math.max(root.barHeight, tabSlot.y - flick.contentY)
        Material.background: Theme.cardColor
        Material.accent: Theme.accent
        Material.foreground: Theme.mutedColor
        // The first tab lines up with the page's column.
        leftPadding: (root.width - root.columnWidth) / 2 + Units.s
        rightPadding: leftPadding
        onCountChanged: if (currentIndex >= count) currentIndex = 0

        CourseTab {
            objectName: "courseTabOverview"
            text: Tr.tr("Overview")
        }
        CourseTab {
            objectName: "courseTabCurriculum"
            text: root.testSeries ? Tr.tr("Tests (@count)", { count: root.controller.quizzes.count })
                                  : Tr.tr("Curriculum (@count)", { count: root.course ? root.course.totalLessons : 0 })
        }
        Repeater {
            model: root.academy ? 0 : 1
            CourseTab {
                objectName: "courseTabReviews"
                text: Tr.tr("Reviews (@count)", { count: root.course ? root.course.reviewsCount : 0 })
            }
        }
        Repeater {
            model: root.academy ? 0 : 1
            CourseTab {
                objectName: "courseTabInstructor"
                text: Tr.tr("Instructor")
            }
        }
    }
    Rectangle {
        anchors { left: tabBar.left; right: tabBar.right; top: tabBar.bottom }
        visible: tabBar.visible
        height: 1
        color: Theme.borderColor
    }

    // --- the action bar
    CourseActionBar {
        id: actionBar
        objectName: "courseActionBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        ToastArea.bottomInset: height
        controller: root.controller
    }

    Dialog {
        id: previewDialog
        objectName: "coursePreviewDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 2 * Units.l : 640, 960)
        modal: true
        padding: 0
        background: Rectangle { color: "black"; radius: Units.radiusM }
        contentItem: Item {
            implicitHeight: previewDialog.availableWidth * 9 / 16
            // Popups sit outside the root's mirroring.
            LayoutMirroring.enabled: Tr.rightToLeft
            LayoutMirroring.childrenInherit: true
            EmbedPlayer {
                width: parent.width
                height: width * 9 / 16
                url: previewDialog.visible && root.course && root.course.previewEmbedUrl ? root.course.previewEmbedUrl : ""
            }
            RoundButton {
                objectName: "coursePreviewClose"
                anchors { top: parent.top; right: parent.right; margins: Units.xs }
                flat: true
                Accessible.name: Tr.tr("Close")
                contentItem: Icon { name: "close"; size: Units.iconM; color: "white" }
                onClicked: previewDialog.close()
            }
        }
    }

    component CourseTab: TabButton {
        width: implicitWidth
        font: Type.label
    }
}
