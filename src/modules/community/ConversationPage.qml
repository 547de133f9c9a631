import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.community
import KavimPlus.Framework

// "/conversation": the thread, and the composer where the user may post
// (else the announcement note). The thread jumps to its end whenever the
// number of messages changes.
Page {
    id: root
    objectName: "conversationPage"

    required property ConversationController controller

    // The card surface, on which both bubble colours stand out.
    background: Rectangle { color: Theme.cardColor }
    header: BvAppBar {
        title: root.controller.title !== "" ? root.controller.title : Tr.tr("Messages")
        barColor: Theme.cardColor
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            StateView {
                id: states
                name: "conversation"
                anchors.fill: parent
                loading: root.controller.loading
                error: root.controller.error
                onRetry: root.controller.reload()
                empty: thread.count === 0
                emptyIcon: "chat_bubble"
                emptyTitle: Tr.tr("No messages yet")
                emptyMessage: Tr.tr("Write your message and they will reply here.")
            }
            ListView {
                id: thread
                objectName: "conversationThread"
                anchors.fill: parent
                visible: states.showing === "content"
                clip: true
                topMargin: Units.l
                bottomMargin: Units.l
                spacing: Units.m
                model: root.controller.messages
                // The count this thread showed last: a different one jumps to the end.
                property int shown: 0
                onCountChanged: {
                    if (count !== shown) {
                        shown = count;
                        jump.begin();
                    }
                }
                delegate: ChatBubble {
                    required property var modelData
                    x: Units.l
                    width: ListView.view.width - 2 * Units.l
                    message: modelData
                    maxBubbleWidth: 0.74 * ListView.view.width
                }
                ScrollBar.vertical: ScrollBar {}
                // Once the new rows are laid out: rows made while scrolling
                // change the content height, so it settles over a few frames.
                Timer {
                    id: jump
                    property int tries: 0
                    property real lastHeight: -1
                    function begin() {
                        tries = 0;
                        lastHeight = -1;
                        restart();
                    }
                    interval: 16
                    repeat: true
                    onTriggered: {
                        thread.positionViewAtEnd();
                        // The end of the scroll range, its bottom margin included.
                        thread.contentY = Math.max(thread.originY - thread.topMargin,
                                                   thread.originY + thread.contentHeight + thread.bottomMargin - thread.height);
                        tries += 1;
                        if (tries >= 10 || (thread.visible && thread.atYEnd && thread.contentHeight === lastHeight))
                            stop();
                        lastHeight = thread.contentHeight;
                    }
                }
            }
        }

        ChatComposer {
            Layout.fillWidth: true
            visible: root.controller.canPost
            controller: root.controller
        }
        Label {
            objectName: "conversationReadOnly"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.margins: Units.m
            visible: !root.controller.canPost
            text: Tr.tr("This is an announcement thread — only the instructor can post.")
            color: Theme.mutedColor
            font: Type.caption
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
