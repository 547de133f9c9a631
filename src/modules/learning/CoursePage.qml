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

    // --- no course yet, or none: the app bar above the spinner or the error
    Item {
        objectName: "courseWaiting"
        anchors.fill: parent
        visible: !root.controller.hasCourse

        BvAppBar {
            id: plainBar
            width: parent.width
            title: root.controller.title
            showBack: true
            backToRouter: false
            onBack: root.controller.back()
        }
        StateView {
            name: "course"
            anchors { top: plainBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
            loading: root.controller.loading
            spinner: true
            error: root.controller.notFound ? Tr.tr("It may have been removed, or its link may be wrong.")
                 : root.controller.error !== "" ? root.controller.error : Tr.tr("Course not found")
            errorIcon: root.controller.notFound ? "search_off" : "wifi_off"
            errorTitle: root.controller.notFound ? Tr.tr("Course not found") : Tr.tr("Something went wrong")
            retryable: !root.controller.notFound
            onRetry: root.controller.reload()
        }
    }

    // Leading back, then the wishlist and share buttons: first in the page's
    // focus order, drawn over the picture.
    Item {
        id: toolBar
        z: 2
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

    // --- the picture, collapsing under the pinned tool bar
    Item {
        id: header
        objectName: "courseHeader"
        z: 1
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
        RoundIconButton {
            objectName: "coursePreviewButton"
            anchors.centerIn: parent
            width: 64
            height: 64
            visible: root.course && root.course.previewEmbedUrl ? root.collapse < 0.6 : false
            opacity: 1 - root.collapse
            tone: "white"
            iconColor: Theme.primary
            label: Tr.tr("Watch the preview")
            iconName: "play_arrow"
            iconSize: 36
            iconFilled: true
            onClicked: previewDialog.open()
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

            // The tab bar's place in the page, between the summary and the
            // tab it shows (their reading and focus order); the bar pins
            // under the tool bar.
            Item {
                id: tabSlot
                width: page.width
                height: tabBar.height
                z: 1

            TabBar {
                id: tabBar
                objectName: "courseTabBar"
                width: parent.width
                // Pinned under the tool bar once the page has scrolled past it.
                y: Math.max(0, flick.contentY + root.barHeight - tabSlot.y)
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
                height: 1
                color: Theme.borderColor
            }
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

    // The tool bar and the tab bar pin over the page's top once it scrolls.
    FocusScroller {
        flickable: flick
        pinned: tabBar
        topInset: root.barHeight + tabBar.height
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
            RoundIconButton {
                objectName: "coursePreviewClose"
                anchors { top: parent.top; right: parent.right; margins: Units.xs }
                flat: true
                iconColor: "white"
                label: Tr.tr("Close")
                iconName: "close"
                onClicked: previewDialog.close()
            }
        }
    }

    component CourseTab: TabButton {
        width: implicitWidth
        font: Type.label
    }
}
