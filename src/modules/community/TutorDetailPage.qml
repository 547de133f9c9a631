pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.community
import KavimPlus.Framework

// "/tutors/detail": who the tutor is, what they teach, and their open times,
// each with its Book button.
Page {
    id: root
    objectName: "tutorDetailPage"

    required property TutorDetailController controller

    // The Tutor shown, or undefined.
    readonly property var tutor: controller.tutor
    readonly property bool busy: controller.bookingSlotId >= 0

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: root.tutor ? root.tutor.name : Tr.tr("Tutor") }

    StateView {
        id: states
        name: "tutorDetail"
        anchors.fill: parent
        visible: !root.controller.hasTutor
        loading: root.controller.loading && !root.controller.hasTutor
        loadingItemHeight: 120
        // Without a tutor the error view shows, with an empty text while a
        // retry runs.
        error: root.controller.hasTutor ? "" : (root.controller.error !== "" ? root.controller.error : " ")
        onRetry: root.controller.reload()
    }

    ScrollColumnPage {
        id: page
        objectName: "tutorDetailContent"
        visible: root.controller.hasTutor
        anchors.fill: parent
        maxWidth: 760
        columnTop: Units.xl
        columnBottom: Units.xl
        spacing: Units.l

        BvCard {
            objectName: "tutorProfileCard"
            Layout.fillWidth: true

            ColumnLayout {
                width: parent.width
                spacing: Units.s

                BrandGradientBox {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 96
                    implicitHeight: 96
                    radius: 48
                    BvAvatar {
                        anchors.centerIn: parent
                        size: 88
                        radius: 44
                        url: root.tutor ? root.tutor.avatar : ""
                        name: root.tutor ? root.tutor.name : ""
                    }
                }
                Label {
                    objectName: "tutorDetailName"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: root.tutor ? root.tutor.name : ""
                    font: Type.sized(20, Font.Bold)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }
                Label {
                    objectName: "tutorDetailTitle"
                    Layout.fillWidth: true
                    visible: text !== ""
                    textFormat: Text.PlainText
                    text: root.tutor ? root.tutor.title : ""
                    color: Theme.mutedColor
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }
                Flow {
                    id: facts
                    Layout.fillWidth: true
                    spacing: Units.m
                    // Centred rows: the flow's width is its widest row's.
                    Layout.maximumWidth: implicitWidth
                    Layout.alignment: Qt.AlignHCenter
                    RatingStars {
                        visible: root.tutor ? root.tutor.rating > 0 : false
                        rating: root.tutor ? root.tutor.rating : 0
                        size: 14
                        showValue: true
                    }
                    Label {
                        objectName: "tutorDetailStudents"
                        textFormat: Text.PlainText
                        readonly property int count: root.tutor ? root.tutor.students : 0
                        text: Tr.trPlural(count, "@n student", "@n students", { n: Fmt.compact(count) })
                        color: Theme.mutedColor
                        font: Type.sized(13)
                    }
                    Row {
                        spacing: Units.xs
                        readonly property string mode: root.tutor ? root.tutor.mode : ""
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: parent.mode === "online" ? "videocam" : parent.mode === "in_person" ? "place" : "sync_alt"
                            size: 16
                            color: Theme.mutedColor
                        }
                        Label {
                            objectName: "tutorDetailMode"
                            textFormat: Text.PlainText
                            text: root.controller.modeText
                            color: Theme.mutedColor
                            font: Type.sized(13)
                        }
                    }
                }
                BvBadge {
                    objectName: "tutorDetailPrice"
                    Layout.alignment: Qt.AlignHCenter
                    visible: label !== ""
                    icon: "sell"
                    label: root.tutor ? root.tutor.priceLabel : ""
                }
                SoftButton {
                    objectName: "tutorFullProfile"
                    Layout.alignment: Qt.AlignHCenter
                    icon.name: "person"
                    label: Tr.tr("View full profile")
                    onClicked: root.controller.openFullProfile()
                }
            }
        }

        SectionHeader {
            objectName: "tutorAboutHeading"
            visible: root.controller.about !== ""
            Layout.fillWidth: true
            leftInset: 0
            rightInset: 0
            topInset: Units.s
            bottomInset: 0
            title: Tr.tr("About")
        }
        BvCard {
            visible: root.controller.about !== ""
            Layout.fillWidth: true
            Label {
                objectName: "tutorAbout"
                width: parent.width
                textFormat: Text.PlainText
                text: root.controller.about
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }

        SectionHeader {
            visible: subjects.count > 0
            Layout.fillWidth: true
            leftInset: 0
            rightInset: 0
            topInset: Units.s
            bottomInset: 0
            title: Tr.tr("Subjects")
        }
        Flow {
            objectName: "tutorDetailSubjects"
            visible: subjects.count > 0
            Layout.fillWidth: true
            spacing: Units.xs
            Repeater {
                id: subjects
                model: root.tutor ? root.tutor.subjects : []
                delegate: SubjectChip {
                    required property string modelData
                    label: modelData
                }
            }
        }

        SectionHeader {
            Layout.fillWidth: true
            leftInset: 0
            rightInset: 0
            topInset: Units.s
            bottomInset: 0
            title: Tr.tr("Available times")
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: -Units.s
            textFormat: Text.PlainText
            text: Tr.tr("Times are shown in this device's time zone.")
            color: Theme.mutedColor
            font: Type.sized(13)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        BusyIndicator {
            objectName: "tutorSlotsWaiting"
            visible: !root.controller.slotsKnown
            running: visible
            Layout.alignment: Qt.AlignHCenter
        }
        BvCard {
            objectName: "tutorNoSlots"
            visible: root.controller.slotsKnown && slotList.count === 0
            Layout.fillWidth: true
            Label {
                width: parent.width
                textFormat: Text.PlainText
                text: Tr.tr("No open times right now. Post a request and this tutor (or others) can respond.")
                color: Theme.mutedColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
        Repeater {
            id: slotList
            model: root.controller.slotsKnown ? root.controller.openSlots : []
            delegate: BvCard {
                id: slotCard
                required property var modelData
                readonly property var slot: modelData
                readonly property bool hasEnd: slot.endTime instanceof Date && !isNaN(slot.endTime.getTime())
                objectName: "tutorSlot" + slot.id
                Layout.fillWidth: true

                RowLayout {
                    width: parent.width
                    spacing: Units.m
                    IconTile {
                        icon: "event"
                        color: Theme.successColor
                        size: 44
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            objectName: "slotDate"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: Fmt.date(slotCard.slot.startTime)
                            font: Type.sized(14, Font.Bold)
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            objectName: "slotTime"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: Fmt.time(slotCard.slot.startTime)
                                  + (slotCard.hasEnd ? " – " + Fmt.time(slotCard.slot.endTime) : "")
                            color: Theme.mutedColor
                            font: Type.sized(13)
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            objectName: "slotPrice"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: slotCard.slot.price.amount > 0 ? slotCard.slot.price.label : Tr.tr("Free")
                            color: Theme.isDark ? Theme.primary2 : Theme.primary
                            font: Type.label
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    GradientButton {
                        objectName: "book-" + slotCard.slot.id
                        visible: !root.controller.isMe
                        label: Tr.tr("Book")
                        enabled: !root.busy
                        loading: root.controller.bookingSlotId === slotCard.slot.id
                        onClicked: root.controller.bookSlot(slotCard.slot.id)
                    }
                }
            }
        }

        SoftButton {
            objectName: "tutorPostRequest"
            Layout.fillWidth: true
            icon.name: "note_add"
            label: Tr.tr("Post a tutoring request")
            onClicked: root.controller.postRequest()
        }
    }

    PullToRefresh {
        objectName: "tutorDetailRefresh"
        target: page
        action: () => root.controller.reload()
    }
}
