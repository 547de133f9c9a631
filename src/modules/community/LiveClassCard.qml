import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// One live class: its date, title, course and time, then joining it (an
// upcoming class) or its recording (a past one).
BvCard {
    id: card

    required property var modelData
    required property string title
    required property string provider
    required property var startTime
    required property string recordingUrl
    required property var course
    required property bool isLive
    property bool upcoming: true
    property string timeLine: ""
    property string providerText: ""
    readonly property bool hasStart: startTime instanceof Date && !isNaN(startTime.getTime())
    readonly property string courseTitle: course && course.title ? course.title : ""

    signal join()
    signal watch()

    ColumnLayout {
        width: parent.width
        spacing: Units.m

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m

            Rectangle {
                objectName: "dateBlock"
                Layout.preferredWidth: 54
                Layout.preferredHeight: 62
                Layout.alignment: Qt.AlignTop
                radius: Units.radiusM
                color: Theme.softPrimary
                ColumnLayout {
                    anchors.centerIn: parent
                    spacing: 0
                    Label {
                        objectName: "classDay"
                        Layout.alignment: Qt.AlignHCenter
                        textFormat: Text.PlainText
                        text: card.hasStart ? String(card.startTime.getDate()) : "--"
                        font: Type.headline
                        color: Theme.isDark ? Theme.primary2 : Theme.primary
                    }
                    Label {
                        objectName: "classMonth"
                        Layout.alignment: Qt.AlignHCenter
                        visible: text !== ""
                        textFormat: Text.PlainText
                        text: card.hasStart ? Fmt.date(card.startTime).split(" ")[0].toUpperCase() : ""
                        font: Type.sized(10, Font.Bold)
                        color: Theme.isDark ? Theme.primary2 : Theme.primary
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Units.xs
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Units.s
                    BvBadge {
                        objectName: "liveBadge"
                        visible: card.isLive
                        label: Tr.tr("LIVE")
                        icon: "fiber_manual_record"
                        color: Theme.dangerColor
                    }
                    Label {
                        objectName: "classTitle"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: card.title
                        font: Type.cardTitle
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                Label {
                    objectName: "classCourse"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: card.courseTitle
                    visible: text !== ""
                    color: Theme.mutedColor
                    font: Type.sized(12)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "classTime"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: card.timeLine
                    color: Theme.mutedColor
                    font: Type.sized(12)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }

        GradientButton {
            objectName: "joinClassButton"
            visible: card.upcoming
            Layout.fillWidth: true
            Layout.preferredHeight: 44
            label: card.isLive ? Tr.tr("Join now") : Tr.tr("Join class")
            icon: "videocam"
            onClicked: card.join()
        }
        SoftButton {
            objectName: "watchRecordingButton"
            visible: !card.upcoming && card.recordingUrl !== ""
            Layout.fillWidth: true
            label: Tr.tr("Watch recording")
            color: Theme.isDark ? Theme.primary2 : Theme.primary
            icon.name: "play_arrow"
            onClicked: card.watch()
        }
        Label {
            objectName: "noRecording"
            visible: !card.upcoming && card.recordingUrl === ""
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: Tr.tr("No recording available")
            color: Theme.mutedColor
            font: Type.sized(12)
            horizontalAlignment: Text.AlignLeft
        }
    }
}
