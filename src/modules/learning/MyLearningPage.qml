pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.common
import KavimPlus.modules.learning
import KavimPlus.Framework

// The shell's My courses tab: the progress banner, the filter chips and the
// enrolled courses, or the test-series enrolments when the academy runs
// them. Each entry opens the player.
Page {
    id: root
    objectName: "myLearningPage"

    required property MyLearningController controller
    // The shell around the tab, for its app-bar actions.
    property ShellHost shell: null

    readonly property bool seriesView: controller.hasTestSeries && controller.tab === "test_series"
    readonly property var filters: [
        { key: "all", label: "All" },
        { key: "progress", label: "In progress" },
        { key: "new", label: "Not started" },
        { key: "completed", label: "Completed" }
    ]

    // Shown again (a tile, a payment's way out): the rows stay until the reply.
    onVisibleChanged: if (visible) root.controller.shown()

    background: Rectangle { color: Theme.backgroundColor }

    header: BvAppBar {
        title: root.controller.academy ? Tr.tr("My courses") : Tr.tr("My Learning")
        titleFont: Type.tabTitle
        showBack: false
        ToolButton {
            objectName: "myLearningLibrary"
            visible: root.controller.storeOn
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: Tr.tr("My library")
            ToolTip.text: Tr.tr("My library")
            ToolTip.visible: hovered
            contentItem: Icon { name: "local_library"; size: Units.iconL }
            onClicked: root.controller.openLibrary()
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
        ToolButton {
            objectName: "myLearningDownloads"
            visible: !root.controller.academy
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: Tr.tr("Downloads")
            ToolTip.text: Tr.tr("Downloads")
            ToolTip.visible: hovered
            contentItem: Icon { name: "download_for_offline"; size: Units.iconL }
            onClicked: root.controller.openDownloads()
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
        ShellActions {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.shell !== null
            shell: root.shell
        }
    }

    EmptyState {
        objectName: "myLearningSignedOut"
        anchors.fill: parent
        visible: !root.controller.signedIn
        icon: "lock"
        title: Tr.tr("Sign in to see your courses")
        actionLabel: Tr.tr("Login")
        actionEnabled: true
        onAction: root.controller.openLogin()
    }

    StateView {
        id: states
        name: "myLearning"
        anchors.fill: parent
        visible: root.controller.signedIn
        loading: root.controller.loading && !root.controller.loaded
        error: root.controller.showsError ? root.controller.error : ""
        onRetry: root.controller.reload()
    }

    Flickable {
        id: list
        objectName: "myLearningList"
        anchors.fill: parent
        visible: root.controller.signedIn && states.showing === "content"
        contentWidth: width
        contentHeight: column.height + Units.xxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Math.max(Units.xl, (list.width - width) / 2)
            y: Units.l
            width: Math.min(list.width - 2 * Units.xl, 820)
            spacing: Units.l

            // --- the two views
            Row {
                objectName: "myLearningViews"
                visible: root.controller.hasTestSeries
                spacing: Units.s
                LearningChip {
                    objectName: "myLearningCoursesView"
                    text: Tr.tr("Courses")
                    icon.name: "play_lesson"
                    selected: !root.seriesView
                    onClicked: root.controller.tab = "courses"
                }
                LearningChip {
                    objectName: "myLearningSeriesView"
                    // The count stays out of the phrase.
                    text: Tr.tr("Test series") + (root.controller.testSeries.count > 0
                                                  ? " (" + root.controller.testSeries.count + ")" : "")
                    selected: root.seriesView
                    onClicked: root.controller.tab = "test_series"
                }
            }

            // --- test series
            EmptyState {
                objectName: "myLearningNoSeries"
                visible: root.seriesView && root.controller.testSeries.count === 0
                Layout.fillWidth: true
                Layout.preferredHeight: 340
                icon: "checklist"
                title: Tr.tr("No test series yet")
                message: Tr.tr("Enrol in a test series to practise with timed mock tests.")
                actionLabel: Tr.tr("Browse courses")
                actionEnabled: true
                onAction: root.controller.openExplore()
            }
            Repeater {
                model: root.seriesView ? root.controller.testSeries : null
                delegate: TestSeriesCard {
                    required property int index
                    required property var modelData
                    objectName: "testSeriesCard" + index
                    Layout.fillWidth: true
                    enrollment: modelData
                    bestText: modelData.bestScore !== null && modelData.bestScore !== undefined
                              ? root.controller.scoreText(modelData.bestScore) : ""
                    onTapped: root.controller.openCourse(modelData.course.id)
                }
            }

            // --- courses: the banner
            GradientBanner {
                id: banner
                objectName: "myLearningBanner"
                visible: !root.seriesView
                Layout.fillWidth: true
                readonly property int total: root.controller.courseCount
                readonly property int completed: root.controller.completedCount
                readonly property real value: total > 0 ? completed / total : 0

                RowLayout {
                    width: banner.availableWidth
                    spacing: Units.l
                    Item {
                        objectName: "myLearningRing"
                        implicitWidth: 72
                        implicitHeight: 72
                        Accessible.role: Accessible.ProgressBar
                        Accessible.name: ringText.text
                        Canvas {
                            anchors.fill: parent
                            readonly property real value: banner.value
                            onValueChanged: requestPaint()
                            onPaint: {
                                const ctx = getContext("2d")
                                ctx.reset()
                                const r = width / 2 - 4
                                ctx.lineWidth = 7
                                ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.25)
                                ctx.beginPath()
                                ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
                                ctx.stroke()
                                if (value > 0) {
                                    ctx.strokeStyle = "white"
                                    ctx.lineCap = "round"
                                    ctx.beginPath()
                                    ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + value * 2 * Math.PI)
                                    ctx.stroke()
                                }
                            }
                        }
                        Text {
                            id: ringText
                            objectName: "myLearningRingText"
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            // Figures read left to right in either language.
                            text: String.fromCharCode(0x2066) + banner.completed + "/" + banner.total
                                  + String.fromCharCode(0x2069)
                            color: "white"
                            font: Type.sized(16, 700)
                            Accessible.ignored: true
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Units.xs
                        Label {
                            objectName: "myLearningKeepGoing"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: Tr.tr("Keep going!")
                            font: Type.sized(20, 700)
                            color: "white"
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            objectName: "myLearningInProgress"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: Tr.trPlural(root.controller.inProgressCount, "@n course in progress",
                                              "@n courses in progress", { n: root.controller.inProgressCount })
                            font: Type.body
                            color: Qt.rgba(1, 1, 1, 0.9)
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }

            // --- the filter chips
            Flow {
                objectName: "myLearningFilters"
                visible: !root.seriesView
                Layout.fillWidth: true
                spacing: Units.s
                Repeater {
                    model: root.filters
                    delegate: LearningChip {
                        required property var modelData
                        objectName: "myLearningFilter-" + modelData.key
                        text: Tr.tr(modelData.label)
                        selected: root.controller.filter === modelData.key
                        onClicked: root.controller.filter = modelData.key
                    }
                }
            }

            // --- nothing to show
            EmptyState {
                objectName: "myLearningNothing"
                visible: !root.seriesView && root.controller.visible.count === 0
                Layout.fillWidth: true
                Layout.preferredHeight: 320
                icon: "play_circle"
                title: root.controller.courseCount > 0 ? Tr.tr("Nothing here") : Tr.tr("You're not enrolled yet")
                message: root.controller.courseCount > 0 ? Tr.tr("Try another filter.")
                                                         : Tr.tr("Browse the catalogue and start learning today.")
                actionLabel: root.controller.courseCount > 0 ? "" : Tr.tr("Browse courses")
                actionEnabled: root.controller.courseCount === 0
                onAction: root.controller.openExplore()
            }

            // --- the courses
            Repeater {
                model: root.seriesView ? null : root.controller.visible
                delegate: ColumnLayout {
                    id: entry
                    required property int index
                    required property var modelData
                    readonly property bool unavailable: modelData.isAvailable === false
                    readonly property int progress: modelData.progress === null || modelData.progress === undefined
                                                    ? 0 : modelData.progress
                    objectName: "myLearningCourse" + index
                    Layout.fillWidth: true
                    spacing: Units.xs

                    Rectangle {
                        objectName: "myLearningUnavailable"
                        visible: entry.unavailable
                        Layout.fillWidth: true
                        Layout.preferredHeight: notice.implicitHeight + 2 * Units.m
                        radius: Units.radiusM
                        color: Theme.withAlpha("#F59E0B", 0.14)
                        RowLayout {
                            id: notice
                            anchors { fill: parent; margins: Units.m }
                            spacing: Units.s
                            Icon {
                                name: "lock_clock"
                                size: Units.iconM
                                color: Theme.warningColor
                                Layout.alignment: Qt.AlignTop
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                readonly property string reason: entry.modelData.unavailableReason
                                                                 ? String(entry.modelData.unavailableReason) : ""
                                text: reason !== "" ? Tr.tr(reason)
                                                    : Tr.tr("This course is temporarily unavailable. Your access and progress are kept.")
                                font: Type.caption
                                color: Theme.inkColor
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                    }
                    CourseTile {
                        Layout.fillWidth: true
                        course: entry.modelData
                        showProgress: true
                        tapOpens: false
                        onTapped: root.controller.openCourse(entry.modelData.id)
                        trailing: entry.progress >= 100 ? marks.done : marks.play
                    }
                }
            }
        }
    }

    CourseMarks { id: marks }

    PullToRefresh {
        objectName: "myLearningRefresh"
        target: list
        action: () => root.controller.reload()
    }
}
