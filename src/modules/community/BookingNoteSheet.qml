import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// Before a session is reserved: who and when, and an optional note for the
// tutor. Booking hands back the note as typed, closing hands back null.
ColumnLayout {
    id: root
    objectName: "bookingNoteSheet"

    required property string who
    required property string when
    property int limit: 2000
    // The screen that asked: it holds the typed note as a draft, so leaving
    // the screen asks first.
    property Controller owner: null
    // The overlay closes the sheet when this is emitted.
    signal done(var result)

    spacing: Units.cozy

    Component.onCompleted: note.input.forceActiveFocus()

    Label {
        objectName: "bookingNoteHeading"
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: Tr.tr("Book session")
        font: Type.title
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: Tr.tr("Reserve this session at the displayed price and time?")
        color: Theme.mutedColor
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        objectName: "bookingNoteWho"
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: root.who + " · " + root.when
        font: Type.label
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    AppTextField {
        id: note
        objectName: "bookingNoteField"
        Layout.fillWidth: true
        hint: Tr.tr("What would you like help with? (optional)")
        maxLines: 3
        keyboardType: Qt.ImhMultiLine
        // The multi-line input has no length limit of its own.
        onTextChanged: {
            const area = note.input as TextArea;
            if (area && text.length > root.limit)
                area.remove(root.limit, text.length);
            if (root.owner)
                root.owner.holdDraft("bookingNote", text.trim() !== "");
        }
        Component.onDestruction: if (root.owner) root.owner.holdDraft("bookingNote", false)
    }
    Label {
        objectName: "bookingNoteCounter"
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: Tr.tr("@n / @max", { n: Fmt.number(Math.min(note.text.length, root.limit)), max: Fmt.number(root.limit) })
        color: Theme.mutedColor
        font: Type.sized(12)
        horizontalAlignment: Text.AlignRight
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.bottomMargin: Units.l
        spacing: Units.s
        Item { Layout.fillWidth: true }
        DialogButton {
            objectName: "bookingNoteClose"
            text: Tr.tr("Close")
            flat: true
            onClicked: root.done(null)
        }
        DialogButton {
            objectName: "bookingNoteBook"
            text: Tr.tr("Book session")
            highlighted: true
            onClicked: root.done(note.text.slice(0, root.limit))
        }
    }
}
