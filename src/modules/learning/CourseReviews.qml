pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// The reviews tab: the course's average and count beside five bars drawn
// from the reviews delivered with it, then those reviews.
ColumnLayout {
    id: root

    required property CourseController controller
    readonly property var course: controller.course

    spacing: Units.m

    Item { Layout.preferredHeight: Units.xs }

    BvCard {
        objectName: "reviewsSummary"
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        RowLayout {
            width: parent.width
            spacing: Units.xl
            ColumnLayout {
                spacing: Units.xs
                Label {
                    objectName: "reviewsAverage"
                    textFormat: Text.PlainText
                    Layout.alignment: Qt.AlignHCenter
                    text: root.course ? Widgets.ratingText(root.course.averageRating) : ""
                    font: Type.figure
                    color: Theme.inkColor
                }
                RatingStars {
                    Layout.alignment: Qt.AlignHCenter
                    rating: root.course ? root.course.averageRating : 0
                    size: 16
                }
                Label {
                    objectName: "reviewsCount"
                    textFormat: Text.PlainText
                    Layout.alignment: Qt.AlignHCenter
                    text: root.course ? Tr.trPlural(root.course.reviewsCount, "@count review", "@count reviews",
                                                    { count: root.course.reviewsCount }) : ""
                    font: Type.caption
                    color: Theme.mutedColor
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Units.tight
                Repeater {
                    model: root.controller.ratingShares
                    RowLayout {
                        id: bar
                        required property int index
                        required property real modelData
                        objectName: "reviewBar" + (5 - index)
                        readonly property real share: modelData
                        Layout.fillWidth: true
                        spacing: Units.tight
                        Label {
                            textFormat: Text.PlainText
                            text: Fmt.number(5 - bar.index)
                            font: Type.captionStrong
                            color: Theme.mutedColor
                        }
                        Icon {
                            name: "star"
                            filled: true
                            size: 13
                            color: Theme.ratingColor
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            height: 8
                            radius: 4
                            color: Theme.withAlpha(Theme.primary, Theme.isDark ? 0.25 : 0.1)
                            Rectangle {
                                objectName: "reviewBarFill"
                                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                                width: parent.width * bar.share
                                radius: 4
                                color: Theme.ratingColor
                            }
                        }
                    }
                }
            }
        }
    }

    EmptyState {
        objectName: "reviewsEmpty"
        visible: root.controller.reviews.count === 0
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        icon: "rate_review"
        title: Tr.tr("No reviews yet")
        message: Tr.tr("Be the first to review this course after enrolling.")
    }

    Repeater {
        model: root.controller.reviews
        BvCard {
            id: card
            required property int index
            required property int rating
            required property var review
            required property var student
            required property var createdAt
            objectName: "reviewCard" + index
            Layout.fillWidth: true
            Layout.leftMargin: Units.xl
            Layout.rightMargin: Units.xl
            ColumnLayout {
                width: parent.width
                spacing: Units.s
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Units.m
                    BvAvatar {
                        url: card.student ? card.student.avatar : ""
                        name: card.student && card.student.name !== "" ? card.student.name : "S"
                        size: 36
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label {
                            objectName: "reviewStudent"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: card.student && card.student.name !== "" ? card.student.name : Tr.tr("Student")
                            font: Type.label
                            color: Theme.inkColor
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: { Tr.revision; return Fmt.ago(card.createdAt); }
                            font: Type.caption
                            color: Theme.mutedColor
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    RatingStars {
                        rating: card.rating
                        size: 13
                    }
                }
                Label {
                    objectName: "reviewText"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: card.review ? card.review : ""
                    font: Type.body
                    color: Theme.inkColor
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }

    Item { Layout.preferredHeight: Units.xxl }
}
