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
    header: CommunityAppBar {
        title: root.controller.instructorName !== "" ? root.controller.instructorName : Tr.tr("Message the instructor")
        barColor: Theme.cardColor
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            LoadingList {
                objectName: "courseChatLoading"
                anchors.fill: parent
                visible: root.controller.loading
                count: 5
                itemHeight: 90
            }
            ErrorState {
                objectName: "courseChatError"
                anchors.fill: parent
                visible: !root.controller.loading && root.controller.error !== ""
                message: root.controller.error
                retryable: true
                onRetry: root.controller.reload()
            }
            EmptyState {
                objectName: "courseChatEmpty"
                anchors.fill: parent
                visible: !root.controller.loading && root.controller.error === "" && thread.count === 0
                icon: "chat_bubble"
                title: Tr.tr("No messages yet")
                message: Tr.tr("Write to your instructor and they will reply here.")
            }
            ListView {
                id: thread
                objectName: "courseChatThread"
                anchors.fill: parent
                visible: !root.controller.loading && root.controller.error === "" && count > 0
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
