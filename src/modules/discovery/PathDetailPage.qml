pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.discovery
import KavimPlus.Framework

// "/path": one learning path as a banner with the learner's progress, then
// its courses as numbered steps, each ticked once that course is done.
Page {
    id: root
    objectName: "pathDetailPage"

    required property PathDetailController controller

    // The LearningPath held, or undefined.
    readonly property var path: controller.path
    readonly property string preview: path ? Widgets.htmlPreview(path.description, 220) : ""

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Learning Path") }

    StateView {
        id: states
        name: "path"
        anchors.fill: parent
        loading: root.controller.loading
        spinner: true
        // Without a path the error view shows, with an empty text while a
        // retry runs.
        error: root.controller.hasPath ? "" : (root.controller.error !== "" ? root.controller.error : " ")
        retryable: root.controller.slug !== ""
        onRetry: root.controller.reload()
    }

    ScrollColumnPage {
        objectName: "pathContent"
        visible: !root.controller.loading && root.controller.hasPath
        anchors.fill: parent
        maxWidth: 760
        sideMargin: Units.xl
        columnTop: Units.xl
        columnBottom: Units.xl
        spacing: Units.xl

        GradientBanner {
            objectName: "pathBanner"
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: Units.m
                Label {
                    objectName: "pathBadge"
                    textFormat: Text.PlainText
                    text: Tr.tr("Learning path")
                    color: "white"
                    font: Type.sized(11, Font.Bold)
                    leftPadding: Units.snug
                    rightPadding: Units.snug
                    topPadding: Units.xs
                    bottomPadding: Units.xs
                    background: Rectangle {
                        radius: height / 2
                        color: Qt.rgba(1, 1, 1, 0.2)
                    }
                }
                Label {
                    objectName: "pathTitle"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.path ? root.path.title : ""
                    color: "white"
                    font: Type.sized(22, Font.ExtraBold)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "pathPreview"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    visible: root.preview !== ""
                    text: root.preview
                    color: Qt.rgba(1, 1, 1, 0.85)
                    font: Type.sized(14)
                    lineHeight: 1.45
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: Units.xs
                    spacing: Units.m
                    Rectangle {
                        objectName: "pathProgressTrack"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 8
                        radius: 4
                        color: Qt.rgba(1, 1, 1, 0.22)
                        Accessible.role: Accessible.ProgressBar
                        Accessible.name: progressText.text
                        Rectangle {
                            objectName: "pathProgressBar"
                            readonly property real fraction: root.controller.progress
                            // From the start edge, whichever way the row runs.
                            x: root.LayoutMirroring.enabled ? parent.width - width : 0
                            width: parent.width * fraction
                            height: parent.height
                            radius: 4
                            color: "white"
                        }
                    }
                    Label {
                        id: progressText
                        objectName: "pathProgressText"
                        textFormat: Text.PlainText
                        text: Tr.tr("@done/@total done", { done: Fmt.number(root.controller.doneCount),
                                                            total: Fmt.number(root.controller.totalCount) })
                        color: "white"
                        font: Type.sized(12, Font.Bold)
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Units.snug
            Repeater {
                id: steps
                model: root.path ? root.path.courses : []
                delegate: RowLayout {
                    id: step
                    required property int index
                    required property var modelData
                    readonly property bool done: root.controller.doneSteps[index] === true
                    readonly property bool last: index === steps.count - 1

                    objectName: "pathStep" + index
                    Layout.fillWidth: true
                    spacing: Units.m

                    Item {
                        Layout.preferredWidth: 30
                        Layout.fillHeight: true
                        Rectangle {
                            objectName: "stepMarker"
                            width: 30
                            height: 30
                            radius: 10
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                // The navy start all but vanishes on the dark page: lifted there.
                                GradientStop {
                                    position: 0
                                    color: step.done ? Theme.successColor : Widgets.readable(BvColors.primary, Theme.isDark)
                                }
                                GradientStop { position: 1; color: step.done ? "#059669" : BvColors.primary2 }
                            }
                            Accessible.role: Accessible.StaticText
                            Accessible.name: step.done ? Tr.tr("Step @n, done", { n: step.index + 1 })
                                                       : Tr.tr("Step @n", { n: step.index + 1 })
                            Label {
                                objectName: "stepNumber"
                                anchors.centerIn: parent
                                visible: !step.done
                                textFormat: Text.PlainText
                                text: Fmt.number(step.index + 1)
                                color: "white"
                                font: Type.sized(13, Font.ExtraBold)
                                Accessible.ignored: true
                            }
                            Icon {
                                objectName: "stepCheck"
                                anchors.centerIn: parent
                                visible: step.done
                                name: "check"
                                size: 18
                                color: "white"
                            }
                        }
                        Rectangle {
                            objectName: "stepConnector"
                            visible: !step.last
                            x: (30 - width) / 2
                            y: 30 + Units.xs
                            width: 2
                            height: 60
                            color: Theme.isDark ? "#24304A" : "#ECEEF3"
                        }
                    }
                    CourseTile {
                        objectName: "stepCourse"
                        Layout.fillWidth: true
                        course: step.modelData
                        showProgress: step.modelData.isEnrolled === true
                    }
                }
            }
        }
    }
}
