pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.community
import KavimPlus.Framework

// "/forum": one forum's topics, paged in as the list nears its end, and
// "New topic", which opens the sheet that posts one.
Page {
    id: root
    objectName: "topicsPage"

    required property TopicsController controller

    readonly property color closedColor: Theme.dangerColor

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: root.controller.title !== "" ? root.controller.title : Tr.tr("Forum") }

    StateView {
        id: states
        name: "topics"
        anchors.fill: parent
        loading: root.controller.loading
        error: root.controller.error
        retryable: root.controller.hasForum
        onRetry: root.controller.reload()
        empty: list.count === 0
        emptyIcon: "chat_bubble"
        emptyTitle: Tr.tr("No topics yet")
        emptyMessage: Tr.tr("Start the conversation.")
    }

    PagedListView {
        id: list
        objectName: "topicsList"
        visible: states.showing === "content"
        anchors.fill: parent
        topMargin: Units.l
        // Room for the floating button over the last card.
        bottomMargin: Units.buttonHeight + 3 * Units.l
        spacing: Units.m
        model: root.controller.topics
        ScrollBar.vertical: ScrollBar {}

        delegate: BvCard {
            id: card
            required property int index
            required property string title
            required property string status
            required property var user
            required property int repliesCount
            required property date createdAt
            required property string excerpt
            required property bool isClosed

            readonly property string authorName: user && user.name ? user.name : ""
            readonly property string repliesText: Tr.trPlural(repliesCount, "@n reply", "@n replies", { n: repliesCount })

            objectName: "topicCard" + index
            x: Math.max(Units.l, (ListView.view.width - width) / 2)
            width: Math.min(ListView.view.width - 2 * Units.l, 760)
            tappable: true
            accessibleName: title
            onTapped: root.controller.openTopic(index)

            ColumnLayout {
                width: parent.width
                spacing: Units.s
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Units.s
                    BvAvatar {
                        size: 30
                        url: card.user && card.user.avatar ? card.user.avatar : ""
                        name: card.authorName !== "" ? card.authorName : "U"
                    }
                    Label {
                        objectName: "topicByline"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: (card.authorName !== "" ? card.authorName : Tr.tr("Member")) + " · " + Fmt.ago(card.createdAt)
                        color: Theme.mutedColor
                        font: Type.caption
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    BvBadge {
                        objectName: "topicClosed"
                        visible: card.isClosed
                        label: Tr.tr("Closed")
                        color: root.closedColor
                    }
                }
                Label {
                    objectName: "topicTitle"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.title
                    font: Type.subtitle
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "topicExcerpt"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    visible: card.excerpt !== ""
                    text: card.excerpt
                    color: Theme.mutedColor
                    font: Type.bodySmall
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                RowLayout {
                    spacing: Units.xs
                    Icon {
                        name: "chat_bubble_outline"
                        size: 14
                        color: Theme.mutedColor
                        Accessible.ignored: true
                    }
                    Label {
                        objectName: "topicReplies"
                        textFormat: Text.PlainText
                        text: card.repliesText
                        color: Theme.mutedColor
                        font: Type.caption
                    }
                }
            }
        }
    }

    PullToRefresh {
        objectName: "topicsRefresh"
        target: list
        action: () => root.controller.reload()
    }

    FloatingButton {
        id: compose
        objectName: "newTopicButton"
        visible: !root.controller.loading && root.controller.hasForum
        anchors { right: parent.right; bottom: parent.bottom; margins: Units.xl }
        iconName: "edit"
        label: Tr.tr("New topic")
        onClicked: root.controller.compose()
    }
}
