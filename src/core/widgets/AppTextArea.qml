import QtQuick
import QtQuick.Controls
import KavimPlus.core

// The kit's multi-line field, in AppTextField's outlined look: `minLines`
// lines tall when empty, it grows with its text up to `maxLines` and then
// scrolls inside. Enter starts a new line. Focus given to it goes to the
// text; the text runs from the start side in both directions.
FocusScope {
    id: root

    property alias text: area.text
    property string hint: ""
    // What a screen reader calls it; the hint is read as well.
    property string accessibleName: hint
    property int minLines: 1
    property int maxLines: 5
    // Typing stops at this many characters (0: no limit).
    property int maximumLength: 0
    property int keyboardType: Qt.ImhNone
    // The outline in the error colour.
    property bool errored: false
    // The text area itself (cursorPosition, length, ...).
    readonly property TextArea input: area

    readonly property real lineSpacing: metrics.lineSpacing
    readonly property int shownLines: Math.max(root.minLines, Math.min(root.maxLines, area.lineCount))

    implicitWidth: 240
    implicitHeight: view.height

    FontMetrics { id: metrics; font: area.font }

    ScrollView {
        id: view
        objectName: "appTextAreaView"
        // A control is a focus scope of its own: the focus passes through.
        focus: true
        width: parent.width
        height: root.shownLines * metrics.lineSpacing + area.topPadding + area.bottomPadding
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        TextArea {
            id: area
            objectName: "appTextAreaInput"
            focus: true
            placeholderText: root.hint
            placeholderTextColor: Theme.mutedColor
            inputMethodHints: root.keyboardType | Qt.ImhMultiLine
            wrapMode: TextEdit.Wrap
            // The start side, mirrored for right to left, also while empty.
            horizontalAlignment: TextEdit.AlignLeft
            color: Theme.inkColor
            font: Type.input
            padding: Units.fieldInset
            leftPadding: Units.l
            rightPadding: Units.l
            Accessible.name: root.accessibleName
            // The hint is read too: a text area leaves it out.
            Accessible.description: placeholderText
            onTextChanged: {
                if (root.maximumLength > 0 && length > root.maximumLength)
                    remove(root.maximumLength, length);
            }
            background: null
        }
        // On the view, so the outline stays put while the text scrolls.
        background: Rectangle {
            radius: Theme.current.input.radius
            color: Theme.current.input.fill
            border.width: 1
            border.color: root.errored ? Theme.current.input.errorOutline : Theme.current.input.outline
            FocusRing { control: area; cornerRadius: parent.radius; outset: 0 }
        }
    }
}
