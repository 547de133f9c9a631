import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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
            field.cursorPosition = field.length;
        }
    }

    RowLayout {
        id: bar
        anchors.fill: parent
        anchors.margins: Units.s
        anchors.leftMargin: Units.m
        anchors.rightMargin: Units.m
        spacing: Units.s

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            // One to five lines, then the field scrolls.
            Layout.preferredHeight: Math.min(field.implicitHeight,
                                             5 * field.font.pixelSize * 1.4 + field.topPadding + field.bottomPadding)
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            TextArea {
                id: field
                objectName: "chatComposerField"
                placeholderText: Tr.tr("Write a message…")
                Accessible.name: Tr.tr("Write a message…")
                wrapMode: TextEdit.Wrap
                // Typed and not sent: leaving the chat asks first.
                onTextChanged: root.controller.holdDraft("composer", text.trim() !== "")
                font: Type.input
                color: Theme.inkColor
                placeholderTextColor: Theme.mutedColor
                topPadding: Units.s
                bottomPadding: Units.s
                leftPadding: Units.m
                rightPadding: Units.m
                background: Rectangle {
                    radius: Units.radiusM
                    color: Theme.backgroundColor
                    border.width: field.activeFocus ? 2 : 1
                    border.color: field.activeFocus ? Theme.primary : Theme.borderColor
                }
            }
        }

        RoundButton {
            id: sendButton
            objectName: "chatComposerSend"
            Layout.alignment: Qt.AlignBottom
            Layout.preferredWidth: Units.controlHeight
            Layout.preferredHeight: Units.controlHeight
            enabled: !root.controller.sending
            Accessible.name: Tr.tr("Send")
            ToolTip.text: Tr.tr("Send")
            ToolTip.visible: hovered
            Material.elevation: 0
            background: Rectangle {
                radius: width / 2
                color: Theme.isDark ? Theme.primary2 : Theme.primary
                opacity: sendButton.enabled || root.controller.sending ? 1 : 0.5
            }
            contentItem: Item {
                Icon {
                    anchors.centerIn: parent
                    visible: !root.controller.sending
                    name: "send"
                    size: Units.iconM
                    color: "white"
                    // The arrow points the way the text runs.
                    transform: Scale { origin.x: Units.iconM / 2; xScale: Tr.rightToLeft ? -1 : 1 }
                }
                BusyIndicator {
                    objectName: "chatComposerBusy"
                    anchors.centerIn: parent
                    visible: root.controller.sending
                    running: visible
                    width: 18
                    height: 18
                    Material.accent: "white"
                }
            }
            onClicked: root.submit()
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
    }
}
