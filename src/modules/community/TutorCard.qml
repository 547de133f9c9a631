pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// One tutor of the marketplace: who, how well rated, the price, the first
// subjects, how they teach and when they are next free.
BvCard {
    id: card

    required property var modelData
    required property string name
    required property string avatar
    required property string title
    required property var subjects
    required property string mode
    required property double rating
    required property int students
    required property var nextSlotAt
    required property string priceLabel
    property string modeText: ""
    readonly property bool hasNextSlot: nextSlotAt instanceof Date && !isNaN(nextSlotAt.getTime())
    readonly property int extraSubjects: Math.max(0, subjects.length - 4)

    tappable: true
    accessibleName: name

    ColumnLayout {
        width: parent.width
        spacing: Units.s

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            BvAvatar {
                Layout.alignment: Qt.AlignTop
                url: card.avatar
                name: card.name
                size: 52
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "tutorName"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: card.name
                    font: Type.cardTitle
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "tutorTitle"
                    Layout.fillWidth: true
                    visible: text !== ""
                    textFormat: Text.PlainText
                    text: card.title
                    color: Theme.mutedColor
                    font: Type.bodySmall
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                RowLayout {
                    spacing: Units.s
                    RatingStars {
                        visible: card.rating > 0
                        rating: card.rating
                        size: 13
                        showValue: true
                    }
                    Label {
                        objectName: "tutorStudents"
                        textFormat: Text.PlainText
                        text: Tr.trPlural(card.students, "@n student", "@n students", { n: Fmt.compact(card.students) })
                        color: Theme.mutedColor
                        font: Type.sized(12)
                    }
                }
            }
            Label {
                objectName: "tutorPrice"
                Layout.alignment: Qt.AlignTop
                visible: text !== ""
                textFormat: Text.PlainText
                text: card.priceLabel
                font: Type.label
                color: Theme.isDark ? Theme.primary2 : Theme.primary
            }
        }

        Flow {
            Layout.fillWidth: true
            visible: card.subjects.length > 0
            spacing: Units.xs
            Repeater {
                model: card.subjects.slice(0, 4)
                delegate: SubjectChip {
                    required property string modelData
                    label: modelData
                }
            }
            SubjectChip {
                objectName: "moreSubjects"
                visible: card.extraSubjects > 0
                label: "+" + card.extraSubjects
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.xs
            Icon {
                name: card.mode === "online" ? "videocam" : card.mode === "in_person" ? "place" : "sync_alt"
                size: 16
                color: Theme.mutedColor
            }
            Label {
                objectName: "tutorMode"
                textFormat: Text.PlainText
                text: card.modeText
                color: Theme.mutedColor
                font: Type.sized(12)
                elide: Text.ElideRight
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
            }
            Icon {
                name: "event"
                size: 16
                color: card.hasNextSlot ? Theme.successColor : Theme.mutedColor
            }
            Label {
                objectName: "tutorNextSlot"
                textFormat: Text.PlainText
                text: card.hasNextSlot ? Fmt.dateTime(card.nextSlotAt) : Tr.tr("No open times")
                color: card.hasNextSlot ? Theme.successColor : Theme.mutedColor
                font: Type.sized(12)
            }
        }
    }
}
