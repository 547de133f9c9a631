pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.discovery
import KavimPlus.Framework

// "/blog": the academy's posts as cards, paged in as the list nears its end.
Page {
    id: root
    objectName: "blogPage"

    required property BlogController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Blog") }

    StateView {
        id: states
        name: "blog"
        anchors.fill: parent
        loading: root.controller.loading
        loadingItemHeight: 240
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: list.count === 0
        emptyIcon: "article"
        emptyTitle: Tr.tr("No posts yet")
    }

    PagedListView {
        id: list
        objectName: "blogList"
        visible: states.showing === "content"
        anchors.fill: parent
        topMargin: Units.xl
        bottomMargin: Units.xl
        spacing: Units.m + Units.xxs
        model: root.controller.posts
        ScrollBar.vertical: ScrollBar {}

        delegate: BvCard {
            id: card
            required property int index
            required property string title
            required property var thumbnail
            required property var excerpt
            required property var author
            required property var categoryName
            required property var publishedAt

            readonly property string authorName: author && author.name ? author.name : ""
            readonly property string excerptText: excerpt ? excerpt : ""

            objectName: "blogCard" + index
            x: Math.max(Units.xl, (ListView.view.width - width) / 2)
            width: Math.min(ListView.view.width - 2 * Units.xl, 760)
            padding: 0
            tappable: true
            accessibleName: title
            onTapped: root.controller.openPost(index)

            ColumnLayout {
                width: parent.width
                spacing: 0
                // Rounded at the top only: the lower corners are cut off.
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: width * 9 / 16
                    clip: true
                    NetImage {
                        objectName: "blogCardImage"
                        width: parent.width
                        height: parent.height + Units.radiusL
                        radius: Units.radiusL
                        url: card.thumbnail ? card.thumbnail : ""
                        title: card.title
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.margins: Units.snug
                    spacing: Units.s
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Units.s
                        BvBadge {
                            objectName: "blogCardCategory"
                            visible: !!card.categoryName
                            label: card.categoryName ? card.categoryName : ""
                            color: Theme.infoColor
                        }
                        Item { Layout.fillWidth: true }
                        Label {
                            objectName: "blogCardByline"
                            textFormat: Text.PlainText
                            Layout.maximumWidth: card.width / 2
                            text: Fmt.date(card.publishedAt) + " · " + card.authorName
                            color: Theme.mutedColor
                            font: Type.sized(11)
                            elide: Text.ElideRight
                        }
                    }
                    Label {
                        objectName: "blogCardTitle"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: card.title
                        font: Type.titleMedium
                        lineHeight: 1.25
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "blogCardExcerpt"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        visible: card.excerptText !== ""
                        text: card.excerptText
                        color: Theme.mutedColor
                        font: Type.sized(13)
                        lineHeight: 1.4
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }
    }

    PullToRefresh {
        objectName: "blogRefresh"
        target: list
        action: () => root.controller.reload()
    }
}
