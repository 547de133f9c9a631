pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// "/exam-calendar": live, upcoming, waiting-for-results and recent exams, a
// heading per group that has any, one card per exam.
Page {
    id: root
    objectName: "examCalendarPage"

    required property ExamCalendarController controller

    readonly property color sky: Theme.infoColor

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Exam Calendar") }

    StateView {
        id: states
        name: "calendar"
        anchors.fill: parent
        loading: root.controller.loading
        loadingItemHeight: 84
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: root.controller.cards.count === 0
        emptyIcon: "event_busy"
        emptyTitle: Tr.tr("No scheduled exams yet.")
        emptyMessage: Tr.tr("Exams with an opening date in your courses and test series appear here.")
    }

    ListView {
        id: list
        objectName: "calendarList"
        visible: states.showing === "content"
        anchors.fill: parent
        readonly property real side: Math.max(Units.xl, (width - 720) / 2)
        topMargin: Units.s
        bottomMargin: Units.xxl
        spacing: Units.m
        clip: true
        model: root.controller.cards
        ScrollBar.vertical: ScrollBar {}

        delegate: Column {
            id: card
            required property var modelData
            required property int index
            x: list.side
            width: list.width - 2 * list.side
            spacing: Units.s

            Label {
                objectName: "calendarHeading"
                visible: card.modelData.firstInSection
                width: parent.width
                topPadding: Units.m
                textFormat: Text.PlainText
                text: card.modelData.sectionTitle
                font: Type.section
                horizontalAlignment: Text.AlignLeft
            }

            BvCard {
                objectName: "exam-" + card.modelData.id
                width: parent.width

                RowLayout {
                    width: parent.width
                    spacing: Units.m

                    Rectangle {
                        objectName: "examDateTile"
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: 54
                        implicitHeight: tileColumn.implicitHeight + 2 * Units.s
                        radius: Units.radiusM
                        color: Theme.softPrimary
                        Column {
                            id: tileColumn
                            anchors.centerIn: parent
                            Label {
                                objectName: "examMonth"
                                anchors.horizontalCenter: parent.horizontalCenter
                                textFormat: Text.PlainText
                                text: card.modelData.month
                                color: Theme.isDark ? Theme.primary2 : Theme.primary
                                font: Type.overline
                            }
                            Label {
                                objectName: "examDay"
                                anchors.horizontalCenter: parent.horizontalCenter
                                textFormat: Text.PlainText
                                text: card.modelData.day
                                font: Type.headline
                            }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Units.xs
                        Label {
                            objectName: "examTitle"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: card.modelData.title
                            font: Type.subtitle
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            visible: card.modelData.courseTitle !== ""
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: card.modelData.courseTitle
                            color: Theme.mutedColor
                            font: Type.bodySmall
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: Units.tight
                            BvBadge {
                                objectName: "examStatus"
                                label: card.modelData.statusLabel
                                color: card.modelData.statusColor
                            }
                            BvBadge {
                                visible: card.modelData.durationLabel !== ""
                                label: card.modelData.durationLabel
                                color: root.sky
                                icon: "timer"
                            }
                        }
                        Repeater {
                            model: card.modelData.dateLines
                            delegate: Label {
                                required property string modelData
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: modelData
                                color: Theme.mutedColor
                                font: Type.caption
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                        Flow {
                            Layout.fillWidth: true
                            Layout.topMargin: Units.xs
                            spacing: Units.s
                            visible: card.modelData.startLabel !== "" || card.modelData.resultsLabel !== ""
                                     || card.modelData.meritList
                            GradientButton {
                                objectName: "examStart"
                                visible: card.modelData.startLabel !== ""
                                label: card.modelData.startLabel
                                height: Units.controlHeight
                                onClicked: root.controller.start(card.index)
                            }
                            OutlineAction {
                                objectName: "examResults"
                                visible: card.modelData.resultsLabel !== ""
                                label: card.modelData.resultsLabel
                                onClicked: root.controller.viewResults(card.index)
                            }
                            OutlineAction {
                                objectName: "examMerit"
                                visible: card.modelData.meritList
                                label: Tr.tr("Merit list")
                                iconName: "emoji_events"
                                onClicked: root.controller.openMeritList(card.index)
                            }
                        }
                    }
                }
            }
        }
    }

    PullToRefresh {
        objectName: "calendarRefresh"
        target: list
        action: () => root.controller.reload()
    }
}
