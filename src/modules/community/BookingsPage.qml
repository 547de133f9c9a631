pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.community
import KavimPlus.Framework

// "/bookings": the private sessions, whatever their status, then the open
// times a learner can reserve, or the slots an instructor published and
// publishes more of. One action runs at a time; while it does every action
// control is off and its own button spins.
Page {
    id: root
    objectName: "bookingsPage"

    required property BookingsController controller

    readonly property bool busy: controller.busyKey !== ""
    // The instructor drop-down's entries: everyone's slots, then each one's.
    readonly property var instructorChoices: {
        const choices = [{ id: null, name: Tr.tr("All instructors") }]
        for (const instructor of controller.instructors)
            choices.push(instructor)
        return choices
    }

    function isSet(when) {
        return when instanceof Date && !isNaN(when.getTime())
    }
    function when(start, end) {
        return Fmt.dateTime(start) + (isSet(end) ? " – " + Fmt.time(end) : "")
    }
    function statusColor(status) {
        return status === "in_progress" ? Theme.successColor
             : status === "awarded" ? Theme.warningColor
             : status === "completed" ? Theme.infoColor : Theme.dangerColor
    }

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Private sessions") }

    StateView {
        id: states
        name: "bookings"
        anchors.fill: parent
        // The placeholder also stands in while another instructor's slots load.
        visible: !root.controller.hasOverview || root.controller.loading
        loading: root.controller.loading
        loadingItemHeight: 110
        error: root.controller.hasOverview ? "" : (root.controller.error !== "" ? root.controller.error : " ")
        onRetry: root.controller.reload()
    }

    ScrollColumnPage {
        id: page
        objectName: "bookingsContent"
        visible: root.controller.hasOverview && !root.controller.loading
        anchors.fill: parent
        maxWidth: 760
        columnTop: Units.xl
        // Room below the last card for the publish button.
        columnBottom: root.controller.isInstructor ? 96 : Units.xl
        spacing: Units.m

        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: Tr.tr("Choose an instructor and a time for focused one-to-one help.")
            color: Theme.mutedColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        SectionHeader {
            Layout.fillWidth: true
            leftInset: 0
            rightInset: 0
            topInset: Units.s
            bottomInset: 0
            title: Tr.tr("My bookings")
        }
        BvCard {
            objectName: "noBookings"
            visible: bookingList.count === 0
            Layout.fillWidth: true
            Label {
                width: parent.width
                textFormat: Text.PlainText
                text: Tr.tr("Your private sessions will appear here.")
                color: Theme.mutedColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
        Repeater {
            id: bookingList
            model: root.controller.bookings
            delegate: BvCard {
                id: bookingCard
                required property var modelData
                readonly property var booking: modelData
                readonly property string key: String(booking.id)
                objectName: "booking" + booking.id
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: Units.s

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Units.s
                        Label {
                            objectName: "bookingTitle"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: bookingCard.booking.title
                            font: Type.sized(15, Font.Bold)
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        BvBadge {
                            objectName: "bookingStatus"
                            visible: label !== ""
                            label: bookingCard.booking.statusLabel
                            color: root.statusColor(bookingCard.booking.status)
                        }
                    }
                    Label {
                        objectName: "bookingPeople"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: Tr.tr("Instructor") + ": " + bookingCard.booking.instructorName + " · "
                              + Tr.tr("Student") + ": " + bookingCard.booking.studentName
                        color: Theme.mutedColor
                        font: Type.sized(13)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Row {
                        Layout.fillWidth: true
                        spacing: Units.xs
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "schedule"
                            size: 16
                            color: Theme.mutedColor
                        }
                        Label {
                            objectName: "bookingTime"
                            textFormat: Text.PlainText
                            text: root.when(bookingCard.booking.startTime, bookingCard.booking.endTime)
                            color: Theme.mutedColor
                            font: Type.sized(13)
                        }
                    }
                    Label {
                        objectName: "bookingMessage"
                        Layout.fillWidth: true
                        visible: text !== "" && !bookingCard.booking.canJoin
                        textFormat: Text.PlainText
                        text: bookingCard.booking.statusMessage
                        wrapMode: Text.Wrap
                        font: Type.sized(13)
                        horizontalAlignment: Text.AlignLeft
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: Units.s
                        GradientButton {
                            objectName: "pay-" + bookingCard.key
                            visible: bookingCard.booking.requiresPayment && bookingCard.booking.orderId !== undefined
                                     && root.controller.isMe(bookingCard.booking.studentId)
                            icon: "payment"
                            label: Tr.tr("Complete payment")
                            enabled: !root.busy
                            loading: root.controller.busyKey === objectName
                            onClicked: root.controller.payBooking(bookingCard.booking.id)
                        }
                        GradientButton {
                            objectName: "join-" + bookingCard.key
                            visible: bookingCard.booking.canJoin
                            icon: "videocam"
                            label: Tr.tr("Join session")
                            enabled: !root.busy
                            loading: root.controller.busyKey === objectName
                            onClicked: root.controller.joinBooking(bookingCard.booking.id)
                        }
                        SoftButton {
                            objectName: "complete-" + bookingCard.key
                            visible: bookingCard.booking.canComplete
                            icon.name: "check"
                            label: Tr.tr("Mark completed")
                            enabled: !root.busy
                            onClicked: root.controller.completeBooking(bookingCard.booking.id)
                        }
                        SoftButton {
                            objectName: "cancel-" + bookingCard.key
                            visible: bookingCard.booking.canCancel
                            icon.name: "event_busy"
                            color: Theme.dangerColor
                            label: Tr.tr("Cancel booking")
                            enabled: !root.busy
                            onClicked: root.controller.cancelBooking(bookingCard.booking.id)
                        }
                    }
                }
            }
        }

        SectionHeader {
            Layout.fillWidth: true
            leftInset: 0
            rightInset: 0
            topInset: Units.s
            bottomInset: 0
            title: root.controller.isStudent ? Tr.tr("Available sessions") : Tr.tr("My published slots")
        }
        Row {
            visible: instructorPick.visible
            Layout.fillWidth: true
            spacing: Units.xs
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "person_search"
                size: 18
                color: Theme.mutedColor
            }
            Label {
                textFormat: Text.PlainText
                text: Tr.tr("Instructor")
                color: Theme.mutedColor
                font: Type.sized(13)
                Accessible.ignored: true // the drop-down says it
            }
        }
        ComboBox {
            id: instructorPick
            objectName: "bookingsInstructor"
            visible: root.controller.isStudent && root.controller.instructors.length > 0
            Layout.fillWidth: true
            Material.background: Theme.cardColor
            model: root.instructorChoices
            textRole: "name"
            currentIndex: root.controller.instructorIndex
            enabled: !root.busy
            Accessible.name: Tr.tr("Instructor") + ": " + currentText
            onActivated: index => root.controller.filter(index > 0 ? model[index].id : null)
            delegate: ItemDelegate {
                id: choice
                required property var modelData
                required property int index
                width: instructorPick.width
                text: modelData.name
                highlighted: instructorPick.highlightedIndex === index
                contentItem: Label {
                    textFormat: Text.PlainText
                    text: choice.text
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
        BvCard {
            objectName: "noSlots"
            visible: slotList.count === 0
            Layout.fillWidth: true
            Label {
                width: parent.width
                textFormat: Text.PlainText
                text: Tr.tr("No available slots. Check back later.")
                color: Theme.mutedColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
        Repeater {
            id: slotList
            model: root.controller.openSlots
            delegate: BvCard {
                id: slotCard
                required property var modelData
                readonly property var slot: modelData
                readonly property bool mine: root.controller.isMe(slot.instructorId)
                readonly property bool upcoming: root.isSet(slot.startTime) && slot.startTime > new Date()
                objectName: "slot" + slot.id
                Layout.fillWidth: true

                RowLayout {
                    width: parent.width
                    spacing: Units.m
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: slotCard.slot.instructorName
                            font: Type.sized(15, Font.Bold)
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            objectName: "slotTime"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: root.when(slotCard.slot.startTime, slotCard.slot.endTime)
                            color: Theme.mutedColor
                            font: Type.sized(13)
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            objectName: "slotPrice"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: slotCard.slot.price > 0 ? Fmt.amount(slotCard.slot.currency, slotCard.slot.price)
                                                          : Tr.tr("Free")
                            color: Theme.isDark ? Theme.primary2 : Theme.primary
                            font: Type.label
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            objectName: "slotClosed"
                            Layout.fillWidth: true
                            visible: !slotCard.slot.isReserved && !slotCard.upcoming
                            textFormat: Text.PlainText
                            text: Tr.tr("Booking window closed")
                            color: Theme.mutedColor
                            font: Type.sized(13)
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    RoundIconButton {
                        objectName: "remove-" + slotCard.slot.id
                        visible: slotCard.mine && !slotCard.slot.isReserved
                        flat: true
                        tone: Theme.dangerColor
                        iconName: "delete"
                        label: Tr.tr("Remove slot")
                        busy: root.controller.busyKey === objectName
                        enabled: !root.busy
                        onClicked: root.controller.removeSlotById(slotCard.slot.id)
                    }
                    BvBadge {
                        objectName: "slotReserved"
                        visible: slotCard.mine && slotCard.slot.isReserved
                        label: Tr.tr("Reserved")
                        color: Theme.infoColor
                    }
                    GradientButton {
                        objectName: "book-" + slotCard.slot.id
                        visible: !slotCard.mine && root.controller.isStudent && !slotCard.slot.isReserved
                                 && slotCard.upcoming
                        label: Tr.tr("Book")
                        enabled: !root.busy
                        loading: root.controller.busyKey === objectName
                        onClicked: root.controller.bookSlot(slotCard.slot.id)
                    }
                }
            }
        }
    }

    PullToRefresh {
        objectName: "bookingsRefresh"
        target: page
        action: () => root.controller.reload()
    }

    GradientButton {
        objectName: "publishSlotButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Units.xl
        visible: root.controller.hasOverview && root.controller.isInstructor
        label: Tr.tr("Publish slot")
        icon: "add"
        onClicked: root.controller.openPublishSheet()
    }
}
