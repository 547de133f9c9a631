pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// "/store": the search box with the sort-and-filter button, the server's
// type chips, then the products as a grid paged in while scrolling.
Page {
    id: root
    objectName: "storePage"

    required property StoreController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar {
        title: Tr.tr("Store")
        ToolButton {
            objectName: "storeLibraryButton"
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: Tr.tr("My library")
            ToolTip.visible: hovered
            ToolTip.text: Tr.tr("My library")
            contentItem: Icon { name: "local_library"; size: Units.iconL }
            onClicked: root.controller.openLibrary()
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
        ToolButton {
            objectName: "storeCartButton"
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: Tr.tr("Cart")
            ToolTip.visible: hovered
            ToolTip.text: Tr.tr("Cart")
            contentItem: Icon { name: "shopping_bag"; size: Units.iconL }
            onClicked: root.controller.openCart()
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
    }

    ColumnLayout {
        id: boxes
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Units.xl }
        spacing: Units.m

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.s
            AppTextField {
                objectName: "storeSearch"
                Layout.fillWidth: true
                icon: "search"
                hint: Tr.tr("Search books, templates, assets…")
                text: root.controller.search
                onTextChanged: root.controller.search = text
                onSubmitted: root.controller.submitSearch()
            }
            RoundIconButton {
                id: filterButton
                objectName: "storeFiltersButton"
                Layout.alignment: Qt.AlignVCenter
                label: Tr.tr("Sort & filter")
                iconName: "tune"
                flat: true
                ToolTip.visible: hovered
                ToolTip.text: label
                onClicked: root.controller.openSortSheet()
                Rectangle {
                    objectName: "storeFiltersBadge"
                    visible: root.controller.activeFilters > 0
                    anchors { top: parent.top; right: parent.right; margins: -2 }
                    width: 18
                    height: 18
                    radius: 9
                    color: Theme.dangerColor
                    Label {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: String(root.controller.activeFilters)
                        font: Type.sized(10, Font.Bold)
                        color: "white"
                    }
                }
            }
        }
        ListView {
            objectName: "storeTypeChips"
            visible: root.controller.types.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: 34
            orientation: ListView.Horizontal
            boundsBehavior: Flickable.StopAtBounds
            spacing: Units.s
            clip: true
            // "All" first: the empty key.
            model: root.controller.typeChoices
            delegate: FilterChip {
                id: chip
                required property var modelData
                required property int index
                readonly property bool all: modelData.key === ""
                objectName: "storeTypeChip" + index
                text: all ? Tr.tr("All") : modelData.label
                selected: modelData.key === root.controller.type
                onClicked: root.controller.pickType(modelData.key)
                contentItem: Item { // qmllint disable deferred-property-id
                    implicitWidth: chipRow.implicitWidth
                    implicitHeight: chipRow.implicitHeight
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: Units.xs
                        Icon {
                            visible: !chip.all
                            name: StoreFmt.typeIcon(chip.modelData.key)
                            size: 16
                            color: chip.selected ? "white" : Theme.inkColor
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: chip.text
                            font: Type.label
                            color: chip.selected ? "white" : Theme.inkColor
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
        }
    }

    Item {
        id: area
        anchors { left: parent.left; right: parent.right; top: boxes.bottom; bottom: parent.bottom }
        anchors.topMargin: root.controller.types.length > 0 ? Units.m : Units.s

        readonly property int columns: Theme.fitColumns(8, width - 2 * Units.xl, 220)
        readonly property real cardWidth: (width - 2 * Units.xl - (columns - 1) * Units.m) / columns
        readonly property real cardHeight: cardWidth / 0.52

        StateView {
            id: states
            name: "store"
            anchors.fill: parent
            loading: root.controller.loading
            loadingContent: Grid {
                id: placeholders
                x: Units.xl
                columns: 6
                spacing: Units.m
                readonly property real tile: (area.width - 2 * Units.xl - 5 * Units.m) / 6
                Repeater {
                    model: 6
                    delegate: ShimmerBox {
                        width: placeholders.tile
                        height: placeholders.tile / 0.52
                        radius: Units.radiusL
                    }
                }
            }
            error: root.controller.error
            onRetry: root.controller.reload()
            empty: grid.count === 0
            emptyIcon: "storefront"
            emptyTitle: Tr.tr("Nothing found")
            emptyMessage: Tr.tr("Try another category or search.")
        }

        GridView {
            id: grid
            objectName: "storeGrid"
            visible: states.showing === "content"
            x: Units.xl
            // 12 beyond the last column: every cell holds a card and its gap.
            width: Math.max(0, area.width - 2 * Units.xl + Units.m)
            height: parent.height
            bottomMargin: Units.xl + (moreRow.visible ? area.cardHeight + Units.m : 0)
            clip: true
            cellWidth: area.cardWidth + Units.m
            cellHeight: area.cardHeight + Units.m
            model: root.controller.products
            ScrollBar.vertical: ScrollBar {}

            PagingTrigger {
                view: grid
                model: root.controller.products
                threshold: 400
            }

            delegate: Item {
                id: cell
                required property int index
                required property var modelData
                width: grid.cellWidth
                height: grid.cellHeight
                StoreProductCard {
                    objectName: "storeCard" + cell.index
                    width: area.cardWidth
                    height: area.cardHeight
                    product: cell.modelData
                    onTapped: root.controller.openProduct(cell.index)
                }
            }
            // Two placeholders after the last card while the next page loads.
            Row {
                id: moreRow
                x: root.LayoutMirroring.enabled ? grid.width - Units.m - width : 0
                y: grid.originY + grid.contentHeight
                spacing: Units.m
                visible: root.controller.loadingMore
                Repeater {
                    model: root.controller.loadingMore ? 2 : 0
                    delegate: ShimmerBox {
                        objectName: "storeMoreShimmer"
                        width: area.cardWidth
                        height: area.cardHeight
                        radius: Units.radiusL
                    }
                }
            }
        }

        FocusScroller { flickable: grid }

        PullToRefresh {
            objectName: "storeRefresh"
            target: grid
            anchors.fill: grid
            action: () => root.controller.reload()
        }
    }
}
