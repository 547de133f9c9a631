import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// The question to the instructor, in a bottom sheet. It closes only once the
// question was sent; a refusal (too short, the server) keeps the text. A
// sign-in first takes the sheet away with the screen: the controller keeps
// the text and opens the sheet with it again (`draft`). Otherwise each
// opening starts empty. While it holds text, leaving the screen asks first.
ColumnLayout {
    id: root
    objectName: "questionSheet"

    property CourseController controller: null
    property string draft: ""
    readonly property int maxLength: 1000
    property bool sending: false
    signal done(var result)

    spacing: Units.m
    // Sheets live on the window's overlay, outside the root's mirroring.
    LayoutMirroring.enabled: Tr.rightToLeft
    LayoutMirroring.childrenInherit: true

    function send() {
        if (sending)
            return;
        sending = true;
        const promise = controller ? controller.sendQuestion(field.text) : null;
        if (promise)
            promise.then(() => root.sending = false);
        else
            sending = false;
    }

    Connections {
        target: root.controller
        function onQuestionSent() { root.done(true) }
    }

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: Tr.tr("Ask the instructor")
        font: Type.title
        color: Theme.inkColor
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: Tr.tr("Is this right for you? Ask before you buy — the answer arrives in your messages.")
        font: Type.bodySmall
        color: Theme.mutedColor
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    AppTextArea {
        id: field
        objectName: "questionField"
        Layout.fillWidth: true
        minLines: 3
        maxLines: 5
        maximumLength: root.maxLength
        hint: Tr.tr("What will I be able to do afterwards?")
        accessibleName: Tr.tr("Ask the instructor")
        focus: true
        Component.onCompleted: {
            text = root.draft.slice(0, root.maxLength);
            input.cursorPosition = input.length;
            forceActiveFocus();
        }
        Component.onDestruction: if (root.controller) root.controller.holdDraft("question", false)
        onTextChanged: if (root.controller) root.controller.holdDraft("question", text.trim() !== "")
    }
    Label {
        objectName: "questionCounter"
        textFormat: Text.PlainText
        Layout.alignment: Qt.AlignRight
        text: Fmt.number(field.text.length) + " / " + Fmt.number(root.maxLength)
        font: Type.caption
        color: Theme.mutedColor
    }
    GradientButton {
        objectName: "questionSend"
        expand: true
        label: Tr.tr("Send")
        icon: "send"
        loading: root.sending
        onClicked: root.send()
    }
    Item { Layout.preferredHeight: Units.s }
}
