pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.community
import KavimPlus.Framework

// "/messages": the conversations, page by page, and "New message": the
// contact sheet, then the message dialog, which stays up (busy) until the
// conversation has started, and keeps its text when it did not.
Page {
    id: root
    objectName: "inboxPage"

    required property InboxController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Messages") }

    function newMessage() {
        contactSheet.open();
    }

    StateView {
        id: states
        name: "inbox"
        anchors.fill: parent
        loading: root.controller.loading
        loadingItemHeight: 72
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: list.count === 0
        emptyIcon: "chat_bubble"
        emptyTitle: Tr.tr("No conversations yet")
        emptyMessage: Tr.tr("Message the instructor of your course, or the academy administration.")
        emptyActionLabel: Tr.tr("New message")
        onEmptyAction: root.newMessage()
    }

    PagedListView {
        id: list
        objectName: "inboxList"
        anchors.fill: parent
        visible: states.showing === "content"
        clip: true
        bottomMargin: Units.xxl * 3
        model: root.controller.conversations

        delegate: ItemDelegate {
            id: row
            required property var modelData
            required property int index
            readonly property bool unread: modelData.unreadCount > 0
            readonly property var last: modelData.lastMessage
            readonly property string subtitle: last && last.body ? last.body
                                               : (modelData.courseTitle !== "" ? modelData.courseTitle : Tr.tr("No messages yet"))
            objectName: "conversationRow" + index
            width: ListView.view.width
            text: modelData.title
            Accessible.name: modelData.title
            topPadding: Units.m
            bottomPadding: Units.m
            leftPadding: Units.l
            rightPadding: Units.l
            onClicked: root.controller.openConversation(index)

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.borderColor
            }

            contentItem: RowLayout { // qmllint disable deferred-property-id
                spacing: Units.m
                Rectangle {
                    objectName: "conversationGroupIcon"
                    visible: row.modelData.isGroup
                    Layout.preferredWidth: 42
                    Layout.preferredHeight: 42
                    radius: 21
                    color: Theme.isDark ? Theme.withAlpha(Theme.primary2, 0.18) : Theme.withAlpha(Theme.primary, 0.12)
                    Icon {
                        anchors.centerIn: parent
                        name: row.modelData.type === "announcement" ? "campaign" : "groups"
                        size: Units.iconM
                        color: Theme.isDark ? Theme.primary2 : Theme.primary
                    }
                }
                BvAvatar {
                    visible: !row.modelData.isGroup
                    size: 42
                    url: row.modelData.counterpart ? row.modelData.counterpart.avatar : ""
                    name: row.modelData.title
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xxs
                    Label {
                        objectName: "conversationTitle"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: row.modelData.title
                        font: row.unread ? Type.button : Type.input
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "conversationSubtitle"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: row.subtitle
                        color: Theme.mutedColor
                        font: Type.bodySmall
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    spacing: Units.xs
                    Label {
                        objectName: "conversationAge"
                        textFormat: Text.PlainText
                        Layout.alignment: Qt.AlignRight
                        text: Fmt.ago(row.modelData.updatedAt)
                        color: Theme.mutedColor
                        font: Type.small
                    }
                    Rectangle {
                        objectName: "conversationUnread"
                        visible: row.unread
                        Layout.alignment: Qt.AlignRight
                        Layout.preferredWidth: Math.max(height, count.implicitWidth + 2 * Units.s)
                        Layout.preferredHeight: count.implicitHeight + Units.xs
                        radius: Units.radiusXl
                        color: Theme.isDark ? Theme.primary2 : Theme.primary
                        Label {
                            id: count
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: Fmt.number(row.modelData.unreadCount)
                            color: "white"
                            font: Type.chip
                        }
                    }
                }
            }
        }
        ScrollBar.vertical: ScrollBar {}
    }

    PullToRefresh {
        objectName: "inboxRefresh"
        target: list
        action: () => root.controller.reload()
    }

    GradientButton {
        objectName: "newMessageButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Units.xl
        label: Tr.tr("New message")
        icon: "edit"
        visible: !root.controller.loading
        onClicked: root.newMessage()
    }

    Drawer {
        id: contactSheet
        objectName: "contactSheet"
        edge: Qt.BottomEdge
        width: root.width
        height: Math.min(picker.implicitHeight + Units.xxl * 2 + Units.s, root.height)
        modal: true
        // Material's dark scrim is a light veil; darken the screen instead.
        Overlay.modal: Rectangle {
            color: Theme.withAlpha("black", Theme.isDark ? 0.6 : 0.4)
        }
        Material.theme: Theme.isDark ? Material.Dark : Material.Light
        Material.background: Theme.cardColor
        Material.foreground: Theme.inkColor
        background: Rectangle {
            color: Theme.cardColor
            radius: Units.radiusSheet
            Rectangle { // the lower corners stay square
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.radius
                color: parent.color
            }
        }

        Item {
            anchors.fill: parent
            LayoutMirroring.enabled: Tr.rightToLeft
            LayoutMirroring.childrenInherit: true

            Rectangle { // the drag handle
                anchors.horizontalCenter: parent.horizontalCenter
                y: Units.s
                width: 40
                height: Units.xs
                radius: Units.xxs
                color: Theme.borderColor
            }
            ContactPicker {
                id: picker
                anchors.fill: parent
                anchors.margins: Units.xl
                anchors.topMargin: Units.xxl
                contacts: root.controller.contacts
                onPicked: (contact) => {
                    contactSheet.close();
                    messageDialog.contactId = contact.id;
                    messageDialog.contactName = contact.name;
                    messageField.text = "";
                    messageDialog.open();
                }
            }
        }
    }

    BvDialog {
        id: messageDialog
        objectName: "messageDialog"
        property var contactId: 0
        property string contactName: ""
        // The name isolated: either script reads in its place.
        title: Tr.tr("Message") + ": " + String.fromCharCode(0x2068) + contactName + String.fromCharCode(0x2069)
        closePolicy: root.controller.starting ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onOpened: messageField.forceActiveFocus()

        AppTextArea {
            id: messageField
            objectName: "messageDialogField"
            width: parent.width
            minLines: 1
            maxLines: 5
            hint: Tr.tr("Write a message…")
            enabled: !root.controller.starting
            LayoutMirroring.enabled: messageDialog.rightToLeft
            LayoutMirroring.childrenInherit: true
        }
        footer: DialogActions {
            rightToLeft: messageDialog.rightToLeft
            DialogButton {
                objectName: "messageDialogCancel"
                text: Tr.tr("Cancel")
                flat: true
                enabled: !root.controller.starting
                onClicked: messageDialog.close()
            }
            DialogButton {
                objectName: "messageDialogSend"
                text: Tr.tr("Send")
                highlighted: true
                enabled: !root.controller.starting
                onClicked: {
                    // Blank: nothing is sent and nothing opens.
                    if (!root.controller.startWith(messageDialog.contactId, messageField.text))
                        messageDialog.close();
                }
            }
        }
    }

    Connections {
        target: root.controller
        function onStartFinished(started) {
            if (started)
                messageDialog.close();
        }
    }
}
