pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// The option tiles of a question with options: one to pick, or, for a
// "multiple" question, any number to tick.
ColumnLayout {
    id: root

    required property QuizController controller
    required property color accent
    readonly property bool multiple: controller.inputKind === "multiple"

    spacing: Units.s

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        visible: root.multiple
        text: Tr.tr("Select all that apply")
        font: Type.bodySmall
        color: Theme.mutedColor
        horizontalAlignment: Text.AlignLeft
    }
    Repeater {
        model: root.controller.choices
        delegate: AbstractButton {
            id: tile
            required property var modelData
            required property int index
            readonly property bool chosen: modelData.selected
            readonly property bool multiple: root.multiple
            objectName: "quizOption" + index
            Layout.fillWidth: true
            text: modelData.text
            Accessible.role: multiple ? Accessible.CheckBox : Accessible.RadioButton
            Accessible.name: modelData.text
            Accessible.checked: chosen
            focusPolicy: Qt.StrongFocus
            padding: Units.cozy
            onClicked: {
                if (multiple)
                    root.controller.tickOption(modelData.id);
                else
                    root.controller.pickOption(modelData.id);
            }
            background: Rectangle {
                radius: Units.radiusM
                color: tile.chosen ? Theme.softPrimary : Theme.cardColor
                border.width: tile.chosen ? 1.6 : 1
                border.color: tile.chosen ? root.accent : Theme.borderColor
                FocusRing { control: tile; cornerRadius: Units.radiusM; outset: 0 }
            }
            contentItem: RowLayout {
                spacing: Units.m
                Icon {
                    name: tile.multiple ? (tile.chosen ? "check_box" : "check_box_outline_blank")
                                        : (tile.chosen ? "radio_button_checked" : "radio_button_unchecked")
                    filled: tile.chosen
                    size: Units.iconM
                    color: tile.chosen ? root.accent : Theme.mutedColor
                    Accessible.ignored: true
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: tile.modelData.text
                    font.family: Type.body.family
                    font.pixelSize: Type.body.pixelSize
                    font.weight: tile.chosen ? Font.Bold : Font.Medium
                    color: Theme.inkColor
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }
}
