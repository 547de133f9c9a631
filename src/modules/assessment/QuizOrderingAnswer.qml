pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// The items of an "ordering" question in the learner's order, each moved
// up or down one place at a time.
ColumnLayout {
    id: root

    required property QuizController controller
    required property color accent

    spacing: Units.s

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: Tr.tr("Arrange in the correct order")
        font: Type.bodySmall
        color: Theme.mutedColor
        horizontalAlignment: Text.AlignLeft
    }
    Repeater {
        id: orderRows
        model: root.controller.choices
        delegate: BvCard {
            id: orderRow
            required property var modelData
            required property int index
            objectName: "quizOrderRow" + index
            Layout.fillWidth: true
            padding: Units.s
            RowLayout {
                width: parent.width
                spacing: Units.m
                Rectangle {
                    Layout.leftMargin: Units.xs
                    width: 28
                    height: 28
                    radius: 14
                    color: Theme.softPrimary
                    Label {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: String(orderRow.index + 1)
                        font: Type.captionStrong
                        color: root.accent
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: orderRow.modelData.text
                    font: Type.body
                    color: Theme.inkColor
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                ToolButton {
                    objectName: "quizMoveUp" + orderRow.index
                    enabled: orderRow.index > 0
                    Accessible.name: Tr.tr("Move up")
                    contentItem: Icon { name: "arrow_upward"; size: Units.iconM; color: parent.enabled ? Theme.inkColor : Theme.borderColor }
                    onClicked: root.controller.moveCurrent(orderRow.index, orderRow.index - 1)
                }
                ToolButton {
                    objectName: "quizMoveDown" + orderRow.index
                    enabled: orderRow.index < orderRows.count - 1
                    Accessible.name: Tr.tr("Move down")
                    contentItem: Icon { name: "arrow_downward"; size: Units.iconM; color: parent.enabled ? Theme.inkColor : Theme.borderColor }
                    onClicked: root.controller.moveCurrent(orderRow.index, orderRow.index + 1)
                }
            }
        }
    }
}
