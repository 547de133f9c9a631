pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// One reviewed question: its verdict, number and text, the answer lines its
// type shows (worked out by the controller) and the explanation.
BvCard {
    id: root

    // A ReviewCard.
    required property var card

    readonly property color green: Theme.successColor
    readonly property color red: Theme.dangerColor

    function toneColor(tone) {
        if (tone === "good")
            return Theme.readable(green)
        if (tone === "bad")
            return Theme.readable(red)
        if (tone === "muted")
            return Theme.mutedColor
        return Theme.inkColor
    }

    ColumnLayout {
        width: parent.width
        spacing: Units.s
        RowLayout {
            Layout.fillWidth: true
            spacing: Units.s
            Icon {
                objectName: "reviewVerdict"
                Layout.alignment: Qt.AlignTop
                name: root.card.correct ? "check_circle" : "cancel"
                filled: true
                size: Units.iconM
                color: Theme.readable(root.card.correct ? root.green : root.red)
            }
            Label {
                objectName: "reviewQuestion"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.card.number + ". " + root.card.question
                font: Type.label
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
        ColumnLayout {
            objectName: "reviewBody"
            Layout.fillWidth: true
            spacing: Units.xs
            Repeater {
                model: root.card.lines
                delegate: RowLayout {
                    id: line
                    required property var modelData
                    required property int index
                    objectName: "reviewLine-" + index
                    Layout.fillWidth: true
                    Layout.topMargin: modelData.tone === "heading" && index > 0 ? Units.xs : 0
                    spacing: Units.s
                    Icon {
                        objectName: "reviewMark"
                        visible: line.modelData.mark !== ""
                        Layout.alignment: Qt.AlignTop
                        name: line.modelData.mark === "check" ? "check_circle"
                            : line.modelData.mark === "cross" ? "cancel" : "radio_button_unchecked"
                        filled: line.modelData.mark !== "circle"
                        size: Units.iconS
                        color: line.modelData.mark === "check" ? Theme.readable(root.green)
                             : line.modelData.mark === "cross" ? Theme.readable(root.red) : Theme.mutedColor
                    }
                    Label {
                        visible: line.modelData.lead !== ""
                        Layout.alignment: Qt.AlignTop
                        textFormat: Text.PlainText
                        // The pair reads towards its match in either direction.
                        text: line.modelData.lead + (line.modelData.arrow ? (Tr.rightToLeft ? " ← " : " → ") : "")
                        font: Type.label
                    }
                    Label {
                        objectName: "reviewLineText"
                        Layout.alignment: Qt.AlignTop
                        Layout.fillWidth: line.modelData.note === ""
                        wrapMode: line.modelData.note === "" ? Text.Wrap : Text.NoWrap
                        textFormat: Text.PlainText
                        text: line.modelData.text
                        color: root.toneColor(line.modelData.tone)
                        font: line.modelData.tone === "heading" ? Type.captionStrong
                            : line.modelData.strong ? Type.label : Type.body
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        visible: line.modelData.note !== ""
                        Layout.alignment: Qt.AlignTop
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: line.modelData.note
                        color: Theme.mutedColor
                        font: Type.caption
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }
        Rectangle {
            objectName: "reviewExplanation"
            visible: root.card.explanation !== ""
            Layout.fillWidth: true
            implicitHeight: explanation.implicitHeight + 2 * Units.snug
            radius: Units.radiusM
            color: Theme.softPrimary
            Label {
                id: explanation
                anchors { fill: parent; margins: Units.snug }
                textFormat: Text.PlainText
                text: root.card.explanation
                font: Type.bodySmall
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}
