import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.community
import KavimPlus.Framework

// "/course-chat": the chat with the course's instructor. The composer always
// shows; the list keeps its place as messages arrive.
Page {
    id: root
    objectName: "courseChatPage"

    required property CourseChatController controller

    // The card surface, on which both bubble colours stand out.
    background: Rectangle { color: Theme.cardColor }
    header: BvAppBar {
        title: root.controller.instructorName !== "" ? root.controller.instructorName : Tr.tr("Message the instructor")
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
                name: "courseChat"
                anchors.fill: parent
                loading: root.controller.loading
                error: root.controller.error
                onRetry: root.controller.reload()
                empty: thread.count === 0
                emptyIcon: "chat_bubble"
                emptyTitle: Tr.tr("No messages yet")
                emptyMessage: Tr.tr("Write to your instructor and they will reply here.")
            }
            ListView {
                id: thread
                objectName: "courseChatThread"
                anchors.fill: parent
                visible: states.showing === "content"
                clip: true
                topMargin: Units.l
                bottomMargin: Units.l
                spacing: Units.m
                model: root.controller.messages
                delegate: ChatBubble {
                    required property var modelData
                    x: Units.l
                    width: ListView.view.width - 2 * Units.l
                    message: modelData
                    maxBubbleWidth: 0.74 * ListView.view.width
                }
                ScrollBar.vertical: ScrollBar {}
            }
        }

        ChatComposer {
            Layout.fillWidth: true
            controller: root.controller
        }
    }
}
