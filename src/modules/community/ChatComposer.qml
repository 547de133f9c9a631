import QtQuick
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.community
import KavimPlus.Framework

// The input bar of both chats: a field of up to five lines (Enter starts a
// new line; only the button sends) and the send button, which spins while
// its controller sends. A send the server refused puts its text back.
Rectangle {
    id: root
    objectName: "chatComposer"

    required property ChatController controller
    readonly property alias text: field.text

    implicitHeight: bar.implicitHeight + 2 * Units.s
    color: Theme.cardColor
    // Toasts stand above the bar.
    ToastArea.bottomInset: height

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.borderColor
    }

    function submit() {
        if (root.controller.submit(field.text))
            field.text = "";
    }

    Connections {
        target: root.controller
        function onSendFailed(text) {
            field.text = field.text === "" ? text : text + "\n" + field.text;
            field.input.cursorPosition = field.input.length;
        }
    }

    RowLayout {
        id: bar
        anchors.fill: parent
        anchors.margins: Units.s
        anchors.leftMargin: Units.m
        anchors.rightMargin: Units.m
        spacing: Units.s

        AppTextArea {
            id: field
            objectName: "chatComposerField"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            // One to five lines, then the field scrolls.
            minLines: 1
            maxLines: 5
            hint: Tr.tr("Write a message…")
            // Typed and not sent: leaving the chat asks first.
            onTextChanged: root.controller.holdDraft("composer", text.trim() !== "")
        }

        RoundIconButton {
            objectName: "chatComposerSend"
            Layout.alignment: Qt.AlignBottom
            enabled: !root.controller.sending
            busy: root.controller.sending
            spinner.objectName: "chatComposerBusy"
            label: Tr.tr("Send")
            iconName: "send"
            mirrorIcon: true
            onClicked: root.submit()
        }
    }
}
