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
    ScrollView {
        Layout.fillWidth: true
        readonly property real lineHeight: field.font.pixelSize * 1.45
        Layout.preferredHeight: Math.min(Math.max(field.contentHeight, 2 * lineHeight), 4 * lineHeight)
                                + field.topPadding + field.bottomPadding
        TextArea {
            id: field
            objectName: "reviewField"
            placeholderText: Tr.tr("What did you like? What could be better?")
            placeholderTextColor: Theme.mutedColor
            wrapMode: TextEdit.Wrap
            horizontalAlignment: TextEdit.AlignLeft
            padding: Units.m
            leftPadding: Units.l
            rightPadding: Units.l
            color: Theme.inkColor
            font: Type.input
            Accessible.name: Tr.tr("Write a review")
            // The hint is read too: a text area leaves it out.
            Accessible.description: placeholderText
            background: Rectangle {
                radius: Theme.current.input.radius
                color: Theme.current.input.fill
                border.width: 1
                border.color: field.activeFocus ? Theme.accent : Theme.current.input.outline
            }
        }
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
