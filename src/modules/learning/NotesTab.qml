pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// The Notes tab: a field for a new note on the open lesson and the notes
// already there, each editable and deletable. The field empties on send; a
// note the server refuses comes back into it while it is still empty.
Item {
    id: root
    objectName: "notesTab"

    required property PlayerController controller

    function send() {
        const text = field.text;
        if (text.trim() === "")
            return;
        field.text = "";
        root.controller.runAddNote(text);
    }

    Connections {
        target: root.controller
        function onNoteRefused(text: string) {
            if (field.text === "")
                field.text = text;
        }
    }

    RowLayout {
        id: composer
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: Units.m }
        spacing: Units.s
        AppTextField {
            id: field
            objectName: "noteField"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            hint: Tr.tr("Write a note for this lesson…")
            maxLines: 2
        }
        RoundIconButton {
            objectName: "noteSend"
            Layout.alignment: Qt.AlignVCenter
            tone: Theme.primary
            label: Tr.tr("Send")
            iconName: "send"
            onClicked: root.send()
        }
    }

    EmptyState {
        objectName: "notesEmpty"
        anchors { top: composer.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: root.controller.notes.count === 0
        icon: "sticky_note_2"
        title: Tr.tr("No notes yet")
        message: Tr.tr("Notes are private and saved to your account.")
    }

    ListView {
        objectName: "notesList"
        anchors { top: composer.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        anchors.topMargin: Units.s
        visible: root.controller.notes.count > 0
        clip: true
        spacing: Units.s
        leftMargin: Units.m
        rightMargin: Units.m
        bottomMargin: Units.l
        model: root.controller.notes
        ScrollBar.vertical: ScrollBar {}
        delegate: BvCard {
            id: card
            required property int index
            required property var modelData
            required property string text
            required property var createdAt
            objectName: "noteCard" + index
            width: ListView.view.width - Units.m * 2
            RowLayout {
                width: parent.width
                spacing: Units.s
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xxs
                    Label {
                        objectName: "noteText"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: card.text
                        font: Type.body
                        color: Theme.inkColor
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: Fmt.ago(card.createdAt)
                        font: Type.caption
                        color: Theme.mutedColor
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                ToolButton {
                    objectName: "noteEdit"
                    Accessible.name: Tr.tr("Edit")
                    ToolTip.text: Tr.tr("Edit")
                    ToolTip.visible: hovered
                    contentItem: Icon { name: "edit"; size: Units.iconS; color: Theme.mutedColor }
                    onClicked: Widgets.editTextSheet(card.text, Tr.tr("Edit note"), text => {
                        if (text !== null && text !== undefined)
                            root.controller.runEditNote(card.modelData, text);
                    })
                }
                ToolButton {
                    objectName: "noteDelete"
                    Accessible.name: Tr.tr("Delete")
                    ToolTip.text: Tr.tr("Delete")
                    ToolTip.visible: hovered
                    contentItem: Icon { name: "delete"; size: Units.iconS; color: Theme.mutedColor }
                    onClicked: root.controller.runDeleteNote(card.modelData)
                }
            }
        }
    }
}
