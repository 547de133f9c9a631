pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// The learner's review of the course, in a bottom sheet: five stars and a
// few words. It closes once the server took the review; a refusal keeps
// both. Presses while the review is on its way do nothing.
ColumnLayout {
    id: root
    objectName: "reviewSheet"

    property PlayerController controller: null
    property int rating: 5
    readonly property bool sending: controller ? controller.reviewing : false
    signal done(var result)

    spacing: Units.m
    // Sheets live on the window's overlay, outside the root's mirroring.
    LayoutMirroring.enabled: Tr.rightToLeft
    LayoutMirroring.childrenInherit: true

    Connections {
        target: root.controller
        function onReviewSent() { root.done(true) }
    }

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: Tr.tr("Rate this course")
        font: Type.title
        color: Theme.inkColor
        horizontalAlignment: Text.AlignLeft
    }
    Row {
        Layout.alignment: Qt.AlignHCenter
        spacing: Units.xs
        Repeater {
            model: 5
            ToolButton {
                id: star
                required property int index
                readonly property int value: index + 1
                objectName: "reviewStar" + value
                Accessible.name: Tr.trPlural(value, "@count star", "@count stars", { count: value })
                contentItem: Icon {
                    name: "star"
                    filled: star.value <= root.rating
                    size: 34
                    color: star.value <= root.rating ? Theme.ratingColor : Theme.mutedColor
                }
                onClicked: root.rating = value
            }
        }
    }
    AppTextArea {
        id: field
        objectName: "reviewField"
        Layout.fillWidth: true
        minLines: 2
        maxLines: 4
        hint: Tr.tr("What did you like? What could be better?")
        accessibleName: Tr.tr("Write a review")
    }
    GradientButton {
        objectName: "reviewSubmit"
        expand: true
        label: Tr.tr("Submit review")
        loading: root.sending
        onClicked: if (root.controller && !root.sending) root.controller.submitReview(root.rating, field.text)
    }
    Item { Layout.preferredHeight: Units.s }
}
