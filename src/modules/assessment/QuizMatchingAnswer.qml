pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// The items of a "matching" question, each with a drop-down over the
// question's matches.
ColumnLayout {
    id: root

    required property QuizController controller

    spacing: Units.m

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: Tr.tr("Match each item with the correct one")
        font: Type.bodySmall
        color: Theme.mutedColor
        horizontalAlignment: Text.AlignLeft
    }
    Repeater {
        model: root.controller.choices
        delegate: ColumnLayout {
            id: pairRow
            required property var modelData
            required property int index
            Layout.fillWidth: true
            spacing: Units.xs
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: pairRow.modelData.text
                font: Type.label
                color: Theme.inkColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            ComboBox {
                id: pick
                objectName: "quizMatch" + pairRow.index
                Layout.fillWidth: true
                Material.background: Theme.cardColor
                model: root.controller.matches
                textRole: "text"
                valueRole: "id"
                currentIndex: pairRow.modelData.chosen === null ? -1 : indexOfValue(pairRow.modelData.chosen)
                displayText: currentIndex < 0 ? Tr.tr("Choose…") : currentText
                Accessible.name: pairRow.modelData.text
                onActivated: root.controller.matchCurrent(pairRow.modelData.id, currentValue)
            }
        }
    }
}
