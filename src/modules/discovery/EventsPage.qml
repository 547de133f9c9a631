pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.discovery
import KavimPlus.Framework

// "/events": "Upcoming" or "All", then the events as cards.
Page {
    id: root
    objectName: "eventsPage"

    required property EventsController controller

    readonly property color sky: "#0EA5E9"

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Events") }

    RowLayout {
        id: chips
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Units.xl }
        spacing: Units.s
        FilterChip {
            objectName: "upcomingChip"
            text: Tr.tr("Upcoming")
            selected: root.controller.upcoming
            onClicked: root.controller.choose(true)
        }
        FilterChip {
            objectName: "allChip"
            text: Tr.tr("All")
            selected: !root.controller.upcoming
            onClicked: root.controller.choose(false)
        }
        Item { Layout.fillWidth: true }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: chips.bottom; bottom: parent.bottom }

        StateView {
            id: states
            name: "events"
            anchors.fill: parent
            loading: root.controller.loading
            loadingItemHeight: 120
            error: root.controller.error
            onRetry: root.controller.reload()
            empty: list.count === 0
            emptyIcon: "event_busy"
            emptyTitle: Tr.tr("No events")
            emptyMessage: Tr.tr("Webinars and workshops will be listed here.")
        }

        ListView {
            id: list
            objectName: "eventsList"
            visible: states.showing === "content"
            anchors.fill: parent
            clip: true
            topMargin: Units.xl
            bottomMargin: Units.xl
            spacing: Units.m
            model: root.controller.events
            ScrollBar.vertical: ScrollBar {}

            delegate: BvCard {
                id: card
                required property int index
                required property string title
                required property var eventType
                required property var image
                required property var location
                required property var startTime
                required property var price
                required property bool isFree
                required property var isRegistered

                objectName: "eventCard" + index
                x: Math.max(Units.xl, (ListView.view.width - width) / 2)
                width: Math.min(ListView.view.width - 2 * Units.xl, 760)
                padding: 0
                tappable: true
                accessibleName: title
                onTapped: root.controller.openEvent(index)

                RowLayout {
                    width: parent.width
                    spacing: 0
                    // Rounded on the start corners only: the end ones are cut off.
                    Item {
                        Layout.preferredWidth: 110
                        Layout.minimumHeight: 120
                        Layout.fillHeight: true
                        clip: true
                        NetImage {
                            objectName: "eventCardImage"
                            x: Tr.rightToLeft ? -Units.radiusL : 0
                            width: parent.width + Units.radiusL
                            height: parent.height
                            radius: Units.radiusL
                            url: card.image ? card.image : ""
                            title: card.title
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.margins: Units.m
                        spacing: Units.xs
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Units.s
                            BvBadge {
                                label: Tr.tr(root.controller.typeLabel(card.eventType))
                                color: root.sky
                            }
                            Item { Layout.fillWidth: true }
                            BvBadge {
                                objectName: "eventPrice"
                                label: card.isFree ? Tr.tr("Free") : card.price.formatted
                                color: card.isFree ? Theme.successColor : (Theme.isDark ? Theme.primary2 : Theme.primary)
                            }
                        }
                        Label {
                            objectName: "eventTitle"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: card.title
                            font: Type.cardTitle
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: Fmt.dateTime(card.startTime)
                            color: Theme.mutedColor
                            font: Type.sized(12)
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: card.location ? card.location : ""
                            color: Theme.mutedColor
                            font: Type.sized(12)
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        BvBadge {
                            objectName: "eventRegistered"
                            visible: card.isRegistered === true
                            label: Tr.tr("Registered")
                            icon: "check"
                            color: Theme.successColor
                        }
                    }
                }
            }
        }
    }
}
