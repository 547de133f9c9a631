pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// "/bookmarks": the bookmarked lessons. A card opens its lesson in the player
// (only with a course); its end button removes the bookmark at once.
Page {
    id: root
    objectName: "bookmarksPage"

    required property BookmarksController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Bookmarks") }

    StateView {
        id: states
        name: "bookmarks"
        anchors.fill: parent
        loading: root.controller.loading
        loadingItemHeight: 80
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: list.count === 0
        emptyIcon: "bookmark_border"
        emptyTitle: Tr.tr("No bookmarks")
        emptyMessage: Tr.tr("Bookmark lessons you want to revisit.")
    }

    ListView {
        id: list
        objectName: "bookmarksList"
        visible: states.showing === "content"
        anchors.fill: parent
        topMargin: Units.l
        bottomMargin: Units.xxl
        spacing: Units.s
        model: root.controller.bookmarks
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: BvCard {
            id: card
            required property int index
            required property var key
            required property var lessonTitle
            required property string courseTitle
            required property string thumbnail
            required property bool opens

            readonly property string title: lessonTitle === null || lessonTitle === undefined ? Tr.tr("Lesson")
                                                                                                : String(lessonTitle)
            objectName: "bookmarkRow" + index
            x: Math.max(Units.l, (ListView.view.width - width) / 2)
            width: Math.min(ListView.view.width - 2 * Units.l, 760)
            padding: Units.m
            tappable: opens
            accessibleName: courseTitle !== "" ? title + ", " + courseTitle : title
            onTapped: root.controller.open(key)

            FocusRing {
                parent: card
                control: card
                cornerRadius: Units.radiusL
            }

            RowLayout {
                width: card.availableWidth
                spacing: Units.m
                NetImage {
                    Layout.preferredWidth: 76
                    Layout.preferredHeight: 52
                    radius: Units.radiusS
                    url: card.thumbnail
                    title: card.courseTitle
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xxs
                    Label {
                        objectName: "bookmarkLesson"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: card.title
                        font: Type.titleSmall
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "bookmarkCourse"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: card.courseTitle
                        font: Type.caption
                        color: Theme.mutedColor
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                ToolButton {
                    objectName: "bookmarkRemove"
                    Accessible.name: Tr.tr("Remove bookmark")
                    ToolTip.text: Tr.tr("Remove bookmark")
                    ToolTip.visible: hovered
                    contentItem: Icon { name: "bookmark_remove"; size: Units.iconL; color: Theme.accent }
                    onClicked: root.controller.removeBookmark(card.key)
                    FocusRing { control: parent; cornerRadius: width / 2 }
                }
            }
        }
    }

    PullToRefresh {
        objectName: "bookmarksRefresh"
        target: list
        action: () => root.controller.reload()
    }
}
