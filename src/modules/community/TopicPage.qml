pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.community
import KavimPlus.Framework

// "/topic": the topic's content and replies over the reply bar; a closed
// topic says so in the bar's place. The author's edit buttons open the
// topic's and the replies' sheets.
Page {
    id: root
    objectName: "topicPage"

    required property TopicController controller

    // The Topic held, or null.
    readonly property var topic: controller.topic
    readonly property bool closed: topic !== null && topic !== undefined && topic.isClosed

    function nameOf(user) { return user && user.name ? user.name : "" }

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar {
        title: Tr.tr("Topic")
        ToolButton {
            objectName: "editTopicButton"
            visible: root.controller.hasTopic && root.topic.canEdit
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: Tr.tr("Edit topic")
            ToolTip.text: Tr.tr("Edit topic")
            ToolTip.visible: hovered
            contentItem: Icon { name: "edit"; size: Units.iconL }
            onClicked: root.controller.openTopicEditor()
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
    }

    StateView {
        id: states
        name: "topic"
        anchors.fill: parent
        loading: root.controller.loading
        spinner: true
        error: root.controller.hasTopic ? "" : root.controller.error
        retryable: root.controller.slug !== ""
        onRetry: root.controller.reload()
    }

    ColumnLayout {
        visible: !root.controller.loading && root.controller.hasTopic
        anchors.fill: parent
        spacing: 0

        ScrollColumnPage {
            id: flick
            objectName: "topicContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            maxWidth: 760
            sideMargin: Units.l
            columnTop: Units.l
            columnBottom: Units.xxl
            spacing: Units.m

            Label {
                objectName: "topicTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.topic ? root.topic.title : ""
                font: Type.headline
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Units.snug
                BvAvatar {
                    size: 34
                    url: root.topic && root.topic.user && root.topic.user.avatar ? root.topic.user.avatar : ""
                    name: root.topic && root.nameOf(root.topic.user) !== "" ? root.nameOf(root.topic.user) : "U"
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xxs
                    Label {
                        objectName: "topicAuthor"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: root.topic && root.nameOf(root.topic.user) !== "" ? root.nameOf(root.topic.user) : Tr.tr("Member")
                        font: Type.labelSmall
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: root.topic ? Fmt.ago(root.topic.createdAt) : ""
                        color: Theme.mutedColor
                        font: Type.small
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }

            BvCard {
                Layout.fillWidth: true
                // Server HTML; a link in it draws as one but leads nowhere.
                HtmlText {
                    objectName: "topicHtml"
                    width: parent.width
                    html: root.topic ? root.topic.content : ""
                    followLinks: false
                    font: Type.lead
                    lineHeight: 1.86
                    color: Theme.inkColor
                    horizontalAlignment: Text.AlignLeft
                }
            }

            Label {
                objectName: "repliesHeading"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.topMargin: Units.s
                text: Tr.trPlural(root.controller.replies.count, "@n reply", "@n replies", { n: root.controller.replies.count })
                font: Type.label
                horizontalAlignment: Text.AlignLeft
            }

            Repeater {
                model: root.controller.replies
                delegate: BvCard {
                    id: replyCard
                    required property int index
                    required property var id
                    required property string reply
                    required property var user
                    required property date createdAt
                    required property bool canEdit

                    readonly property string authorName: root.nameOf(user)

                    objectName: "replyCard" + index
                    Layout.fillWidth: true
                    padding: Units.cozy

                    ColumnLayout {
                        width: parent.width
                        spacing: Units.s
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Units.s
                            BvAvatar {
                                size: 28
                                url: replyCard.user && replyCard.user.avatar ? replyCard.user.avatar : ""
                                name: replyCard.authorName !== "" ? replyCard.authorName : "U"
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: replyCard.authorName !== "" ? replyCard.authorName : Tr.tr("Member")
                                font: Type.captionStrong
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: Fmt.ago(replyCard.createdAt)
                                color: Theme.mutedColor
                                font: Type.small
                            }
                            ToolButton {
                                objectName: "editReplyButton" + replyCard.index
                                visible: replyCard.canEdit
                                implicitWidth: Units.controlHeight - Units.s
                                implicitHeight: Units.controlHeight - Units.s
                                padding: Units.xs
                                Accessible.name: Tr.tr("Edit")
                                ToolTip.text: Tr.tr("Edit")
                                ToolTip.visible: hovered
                                contentItem: Icon { name: "edit"; size: Units.iconS; color: Theme.mutedColor }
                                onClicked: root.controller.openReplyEditor(replyCard.id)
                                FocusRing { control: parent; cornerRadius: width / 2 }
                            }
                        }
                        Label {
                            objectName: "replyText"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: replyCard.reply
                            font: Type.body
                            lineHeight: 1.45
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }
        }

        // A closed topic takes no replies.
        Label {
            objectName: "topicClosedNote"
            textFormat: Text.PlainText
            visible: root.closed
            Layout.fillWidth: true
            topPadding: Units.l
            bottomPadding: Units.l
            text: Tr.tr("This topic is closed.")
            color: Theme.mutedColor
            font: Type.body
            horizontalAlignment: Text.AlignHCenter
        }

        Rectangle {
            objectName: "replyBar"
            visible: !root.closed
            ToastArea.bottomInset: height
            Layout.fillWidth: true
            implicitHeight: bar.implicitHeight + 2 * Units.s
            color: Theme.cardColor
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 1
                color: Theme.borderColor
            }
            RowLayout {
                id: bar
                // Under the column above it on a wide window.
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; bottom: parent.bottom; topMargin: Units.s; bottomMargin: Units.s }
                width: Math.min(parent.width - 2 * Units.m, 760)
                spacing: Units.s
                AppTextArea {
                    id: replyField
                    objectName: "replyField"
                    Layout.fillWidth: true
                    minLines: 1
                    maxLines: 4
                    text: root.controller.replyText
                    hint: Tr.tr("Write a reply…")
                    onTextChanged: if (root.controller.replyText !== text) root.controller.replyText = text
                }
                RoundIconButton {
                    objectName: "sendReplyButton"
                    Layout.alignment: Qt.AlignBottom
                    enabled: !root.controller.sending
                    busy: root.controller.sending
                    label: Tr.tr("Send")
                    iconName: "send"
                    mirrorIcon: true
                    onClicked: root.controller.sendReply()
                }
            }
        }
    }
}
