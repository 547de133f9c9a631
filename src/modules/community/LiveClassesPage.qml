pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.community
import KavimPlus.Framework

// "/live-classes": the upcoming classes with their join button, then the
// past ones with their recordings.
Page {
    id: root
    objectName: "liveClassesPage"

    required property LiveClassesController controller

    readonly property bool hasUpcoming: controller.upcoming.count > 0
    readonly property bool hasPast: controller.past.count > 0

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Live Classes") }

    StateView {
        id: states
        name: "liveClasses"
        anchors.fill: parent
        loading: root.controller.loading
        loadingItemHeight: 90
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: !root.hasUpcoming && !root.hasPast
        emptyIcon: "videocam_off"
        emptyTitle: Tr.tr("No live classes")
        emptyMessage: Tr.tr("Sessions scheduled for your enrolled courses appear here.")
    }

    Flickable {
        id: list
        objectName: "liveClassesList"
        visible: states.showing === "content"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Units.xl
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Math.max(Units.xl, (list.width - width) / 2)
            y: Units.xl
            width: Math.min(list.width - 2 * Units.xl, 760)
            spacing: Units.m

            Label {
                objectName: "upcomingHeading"
                visible: root.hasUpcoming
                textFormat: Text.PlainText
                text: Tr.tr("Upcoming")
                font: Type.section
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
            }
            Repeater {
                model: root.controller.upcoming
                delegate: LiveClassCard {
                    required property int index
                    objectName: "upcomingClass" + index
                    Layout.fillWidth: true
                    upcoming: true
                    timeLine: root.controller.timeLine(modelData)
                    providerText: root.controller.providerLabel(provider)
                    onJoin: root.controller.join(index)
                }
            }

            Label {
                objectName: "pastHeading"
                visible: root.hasPast
                textFormat: Text.PlainText
                text: Tr.tr("Past & recordings")
                font: Type.section
                Layout.fillWidth: true
                Layout.topMargin: root.hasUpcoming ? Units.l : 0
                horizontalAlignment: Text.AlignLeft
            }
            Repeater {
                model: root.controller.past
                delegate: LiveClassCard {
                    required property int index
                    objectName: "pastClass" + index
                    Layout.fillWidth: true
                    upcoming: false
                    timeLine: root.controller.timeLine(modelData)
                    providerText: root.controller.providerLabel(provider)
                    onWatch: root.controller.watchRecording(index)
                }
            }
        }
    }

    PullToRefresh {
        objectName: "liveClassesRefresh"
        target: list
        action: () => root.controller.reload()
    }
}
