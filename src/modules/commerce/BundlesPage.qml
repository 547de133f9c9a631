pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// "/bundles": the course bundles on sale, in the server's order.
Page {
    id: root
    objectName: "bundlesPage"

    required property BundlesController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Course Bundles") }

    StateView {
        id: states
        name: "bundles"
        anchors.fill: parent
        loading: root.controller.loading
        loadingItemHeight: 240
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: list.count === 0
        emptyIcon: "inventory_2"
        emptyTitle: Tr.tr("No bundles available")
    }

    ListView {
        id: list
        objectName: "bundlesList"
        visible: states.showing === "content"
        anchors.fill: parent
        topMargin: Units.xl
        bottomMargin: Units.xl
        spacing: Units.cozy
        clip: true
        model: root.controller.bundles
        ScrollBar.vertical: ScrollBar {}

        delegate: BundleCard {
            required property int index
            required property var record

            objectName: "bundleCard" + index
            x: Math.max(Units.xl, (ListView.view.width - width) / 2)
            width: Math.min(ListView.view.width - 2 * Units.xl, 640)
            bundle: record
            onTapped: root.controller.openBundle(index)
        }
    }
}
