import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// "/wishlist": the courses saved for later; the heart takes one off.
Page {
    id: root
    objectName: "wishlistPage"

    required property WishlistController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Wishlist") }

    StateView {
        id: states
        name: "wishlist"
        anchors.fill: parent
        loading: root.controller.loading
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: list.count === 0
        emptyIcon: "favorite"
        emptyTitle: Tr.tr("Your wishlist is empty")
        emptyMessage: Tr.tr("Tap the heart on any course to save it for later.")
        emptyActionLabel: Tr.tr("Browse courses")
        onEmptyAction: root.controller.browse()
    }

    ListView {
        id: list
        objectName: "wishlistList"
        visible: states.showing === "content"
        anchors.fill: parent
        topMargin: Units.l
        bottomMargin: Units.xl
        spacing: Units.m
        model: root.controller.courses
        ScrollBar.vertical: ScrollBar {}

        delegate: CourseTile {
            id: tile
            required property int index
            required property var record
            readonly property var courseId: record ? record.id : 0

            objectName: "wishlistTile" + index
            x: Math.max(Units.l, (ListView.view.width - width) / 2)
            width: Math.min(ListView.view.width - 2 * Units.l, 760)
            course: record
            // The tile's own Loader makes the heart, outside this file's
            // context: its names are reached unqualified.
            trailing: Component {
                ToolButton {
                    objectName: "wishlistRemove"
                    enabled: root.controller.removingCount >= 0 && !root.controller.isRemoving(tile.courseId) // qmllint disable unqualified
                    Accessible.name: Tr.tr("Remove from wishlist")
                    onClicked: root.controller.remove(tile.courseId) // qmllint disable unqualified
                    contentItem: Icon {
                        name: "favorite"
                        filled: true
                        size: Units.iconM
                        color: Theme.dangerColor
                        opacity: 0.9
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    PullToRefresh {
        objectName: "wishlistRefresh"
        target: list
        action: () => root.controller.reload()
    }
}
