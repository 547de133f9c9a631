import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// One test-series enrolment (a TestSeriesEnrollment record): the course, the
// tests passed, a bar of them, what was attempted, the best score and the way
// in. The card and its button both emit `tapped`.
BvCard {
    id: root

    property var enrollment: null
    // The best score as written (MyLearningController.scoreText).
    property string bestText: ""

    readonly property var course: enrollment ? enrollment.course : null
    readonly property int tests: enrollment ? enrollment.tests : 0
    readonly property int attempted: enrollment ? enrollment.attempted : 0
    readonly property int passed: enrollment ? enrollment.passed : 0
    readonly property bool hasBest: !!enrollment && enrollment.bestScore !== null && enrollment.bestScore !== undefined
    readonly property color green: "#10B981"

    padding: Units.m
    tappable: true
    accessibleName: course ? course.title : ""

    FocusRing {
        parent: root
        control: root
        cornerRadius: Units.radiusL
    }

    ColumnLayout {
        width: root.availableWidth
        spacing: Units.s

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            NetImage {
                Layout.preferredWidth: 92
                Layout.preferredHeight: 62
                Layout.alignment: Qt.AlignTop
                radius: Units.radiusS
                url: root.course && root.course.thumbnail ? root.course.thumbnail : ""
                title: root.course ? root.course.title : ""
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Units.xs
                Label {
                    objectName: "testSeriesTitle"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.course ? root.course.title : ""
                    font: Type.titleSmall
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "testSeriesPassed"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("@passed of @total tests passed", { passed: root.passed, total: root.tests })
                    font: Type.caption
                    color: Theme.mutedColor
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }

        Rectangle {
            objectName: "testSeriesBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 6
            radius: 3
            color: Theme.withAlpha(root.green, 0.18)
            Rectangle {
                // From the start side in either direction.
                x: Tr.rightToLeft ? parent.width - width : 0
                height: parent.height
                width: parent.width * (root.enrollment ? root.enrollment.passedFraction : 0)
                radius: 3
                color: root.green
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            Label {
                objectName: "testSeriesAttempted"
                textFormat: Text.PlainText
                text: Tr.tr("@n attempted", { n: root.attempted + "/" + root.tests })
                font: Type.caption
                color: Theme.mutedColor
            }
            Label {
                objectName: "testSeriesBest"
                textFormat: Text.PlainText
                visible: root.hasBest
                text: root.hasBest ? Tr.tr("Best score: @score%", { score: root.bestText }) : ""
                font: Type.captionStrong
            }
            Item { Layout.fillWidth: true }
            SoftButton {
                objectName: "testSeriesGo"
                label: root.attempted > 0 ? Tr.tr("Continue tests") : Tr.tr("Start tests")
                icon.name: "play_arrow"
                implicitHeight: 36
                onClicked: root.tapped()
            }
        }
    }
}
