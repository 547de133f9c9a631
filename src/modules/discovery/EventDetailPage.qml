pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.discovery
import KavimPlus.Framework

// "/event": the event's details and description, then its registration:
// the button, or once registered the badge and the meeting.
Page {
    id: root
    objectName: "eventDetailPage"

    required property EventDetailController controller

    // The EventItem held, or undefined.
    readonly property var event: controller.event
    readonly property bool registered: !!event && event.isRegistered === true
    readonly property string meetingUrl: event && event.meetingUrl ? event.meetingUrl : ""
    readonly property color sky: "#0EA5E9"
    readonly property color brand: Theme.isDark ? Theme.primary2 : Theme.primary

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Event") }

    StateView {
        id: states
        name: "event"
        anchors.fill: parent
        loading: root.controller.loading
        spinner: true
        // Without an event the error view shows, with an empty text while a
        // retry runs.
        error: root.controller.hasEvent ? "" : (root.controller.error !== "" ? root.controller.error : " ")
        retryable: root.controller.slug !== ""
        onRetry: root.controller.reload()
    }

    component DetailRow: RowLayout {
        id: detail
        property string icon
        property string text
        Layout.fillWidth: true
        spacing: Units.s
        Icon {
            name: detail.icon
            size: 18
            color: root.brand
            Accessible.ignored: true
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: detail.text
            font: Type.sized(13, Font.DemiBold)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }

    ScrollColumnPage {
        objectName: "eventContent"
        visible: !root.controller.loading && root.controller.hasEvent
        anchors.fill: parent
        maxWidth: 760
        sideMargin: Units.xl
        columnTop: Units.xl
        columnBottom: Units.xl
        spacing: Units.m

        NetImage {
            objectName: "eventImage"
            Layout.fillWidth: true
            Layout.preferredHeight: 200
            radius: Units.radiusL
            url: root.event && root.event.image ? root.event.image : ""
            title: root.event ? root.event.title : ""
        }

        RowLayout {
            spacing: Units.s
            BvBadge {
                label: Tr.tr(root.controller.typeLabel(root.event ? root.event.eventType : undefined))
                color: root.sky
            }
            BvBadge {
                objectName: "eventPrice"
                label: root.event && root.event.isFree ? Tr.tr("Free") : (root.event ? root.event.price.formatted : "")
                color: root.event && root.event.isFree ? Theme.successColor : root.brand
            }
        }

        Label {
            objectName: "eventTitle"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.event ? root.event.title : ""
            font: Type.headline
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        BvCard {
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: Units.s
                DetailRow {
                    objectName: "eventWhen"
                    icon: "calendar_today"
                    text: !root.event ? "" : Fmt.dateTime(root.event.startTime)
                        + (root.event.endTime ? " – " + Fmt.time(root.event.endTime) : "")
                }
                DetailRow {
                    objectName: "eventWhere"
                    visible: !!(root.event && root.event.location)
                    icon: "place"
                    text: root.event && root.event.location ? root.event.location : ""
                }
                DetailRow {
                    objectName: "eventPeople"
                    icon: "people"
                    text: !root.event ? "" : Tr.tr("@count registered", { count: root.event.registrationsCount })
                        + (root.event.maxParticipants >= 1 ? " · " + Tr.tr("@count seats", { count: root.event.maxParticipants }) : "")
                }
            }
        }

        HtmlText {
            objectName: "eventDescription"
            Layout.fillWidth: true
            visible: html !== ""
            html: root.event && root.event.description ? root.event.description : ""
            followLinks: false
            font: Type.sized(15)
            lineHeightFactor: 1.86
            color: Theme.inkColor
            horizontalAlignment: Text.AlignLeft
        }

        BvBadge {
            objectName: "eventRegisteredBadge"
            visible: root.registered
            label: Tr.tr("You are registered")
            icon: "check_circle"
            color: Theme.successColor
        }

        GradientButton {
            objectName: "joinMeetingButton"
            visible: root.registered && root.meetingUrl !== ""
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            label: Tr.tr("Join meeting")
            icon: "videocam"
            onClicked: root.controller.joinMeeting()
        }

        GradientButton {
            objectName: "registerButton"
            visible: !!root.event && !root.registered
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            label: root.event && root.event.isFree ? Tr.tr("Register for free")
                : Tr.tr("Register · @price", { price: root.event ? root.event.price.formatted : "" })
            icon: "how_to_reg"
            loading: root.controller.registering
            onClicked: root.controller.registerNow()
        }
    }
}
