pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.community
import KavimPlus.Framework

// "/forums": loading, the error view, the forum cards or the empty view.
Page {
    id: root
    objectName: "forumsPage"

    required property ForumsController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Forums") }

    StateView {
        id: states
        name: "forums"
        anchors.fill: parent
        loading: root.controller.loading
        error: root.controller.error
        empty: list.count === 0
        onRetry: root.controller.reload()
        emptyIcon: "forum"
        emptyTitle: Tr.tr("No forums yet")
    }

    ListView {
        id: list
        objectName: "forumsList"
        visible: states.showing === "content"
        anchors.fill: parent
        topMargin: Units.l
        bottomMargin: Units.xxl
        spacing: Units.m
        clip: true
        model: root.controller.forums
        ScrollBar.vertical: ScrollBar {}

        delegate: BvCard {
            id: card
            required property int index
            required property string title
            required property string description
            required property int topicsCount

            readonly property string countText: Tr.trPlural(topicsCount, "@n topic", "@n topics", { n: topicsCount })

            objectName: "forumCard" + index
            x: Math.max(Units.l, (ListView.view.width - width) / 2)
            width: Math.min(ListView.view.width - 2 * Units.l, 760)
            tappable: true
            accessibleName: title + ", " + countText
            onTapped: root.controller.openForum(index)

            RowLayout {
                width: parent.width
                spacing: Units.cozy
                IconTile {
                    icon: "forum"
                    size: 46
                    Layout.alignment: Qt.AlignTop
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xs
                    Label {
                        objectName: "forumTitle"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: card.title
                        font: Type.subtitle
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "forumDescription"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        visible: card.description !== ""
                        text: card.description
                        color: Theme.mutedColor
                        font: Type.caption
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                BvBadge {
                    objectName: "forumCount"
                    label: card.countText
                    Layout.alignment: Qt.AlignVCenter
                }
            }
        }
    }
}
