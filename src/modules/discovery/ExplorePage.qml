pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.common
import KavimPlus.modules.discovery
import KavimPlus.Framework

// The catalogue: the shell's Courses tab and the "/explore" route, both over
// the one ExploreController. Category chips, the match count with the
// filter button, and a grid of course cards paged in near its end.
Page {
    id: root
    objectName: "explorePage"

    required property ExploreController controller
    // The shell around the tab, for its app-bar actions; none on the route.
    property ShellHost shell: null

    background: Rectangle { color: Theme.backgroundColor }

    header: BvAppBar {
        title: root.controller.title !== "" ? root.controller.title
                                           : Tr.tr(root.controller.academy ? "Courses" : "Explore")
        titleName: "exploreTitle"
        titleFont: Type.tabTitle
        showBack: !root.shell && AppRouter !== null && AppRouter.depth > 1
        ToolButton {
            objectName: "exploreStore"
            visible: root.controller.storeOn
            Accessible.name: Tr.tr("Store")
            ToolTip.text: Tr.tr("Store")
            ToolTip.visible: hovered
            contentItem: Icon { name: "storefront"; size: Units.iconTool }
            onClicked: AppRouter.open("/store")
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
        ToolButton {
            objectName: "exploreSearch"
            Accessible.name: Tr.tr("Search")
            ToolTip.text: Tr.tr("Search")
            ToolTip.visible: hovered
            contentItem: Icon { name: "search"; size: Units.iconTool }
            onClicked: AppRouter.open("/search")
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
        ShellActions {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.shell !== null
            shell: root.shell
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // --- category chips
        Flickable {
            id: chips
            objectName: "categoryRow"
            Layout.fillWidth: true
            Layout.preferredHeight: Units.controlHeight
            contentWidth: Math.max(width, chipRow.width + 2 * Units.xl)
            contentHeight: height
            // Right to left, the row starts at the right end.
            onContentWidthChanged: if (Tr.rightToLeft)
                contentX = Math.max(0, contentWidth - width)
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: chipRow
                anchors.left: parent.left
                anchors.leftMargin: Units.xl
                height: chips.height
                spacing: Units.s
                FilterChip {
                    objectName: "categoryAll"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.tr("All")
                    selected: root.controller.category === ""
                    onClicked: root.controller.selectCategory("")
                }
                Repeater {
                    model: root.controller.categories
                    delegate: FilterChip {
                        required property int index
                        required property string name
                        required property string slug
                        objectName: "categoryChip" + index
                        anchors.verticalCenter: parent.verticalCenter
                        text: name
                        selected: root.controller.category === slug
                        onClicked: root.controller.selectCategory(slug)
                    }
                }
            }
        }

        // --- count and filters
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Units.xl
            Layout.rightMargin: Units.m
            spacing: Units.s
            // The search the list is narrowed to, until it is cleared.
            AbstractButton {
                id: queryChip
                objectName: "exploreQuery"
                visible: root.controller.q !== ""
                Layout.maximumWidth: root.width / 2
                implicitHeight: 30
                implicitWidth: contentItem.implicitWidth + 2 * Units.s
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: Tr.tr("Clear the search “@q”", { q: root.controller.q })
                ToolTip.text: Tr.tr("Clear search")
                ToolTip.visible: hovered
                onClicked: root.controller.clearQuery()
                background: Rectangle {
                    radius: height / 2
                    color: Theme.isDark ? Theme.primary2 : Theme.primary
                }
                contentItem: Row {
                    spacing: Units.xs
                    leftPadding: Units.xs
                    Icon { name: "search"; size: Units.iconS; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    Label {
                        objectName: "exploreQueryText"
                        textFormat: Text.PlainText
                        // The user's text isolated: either script reads in its place.
                        text: String.fromCharCode(0x2068) + root.controller.q + String.fromCharCode(0x2069)
                        width: Math.min(implicitWidth, queryChip.Layout.maximumWidth - 2 * Units.iconS - 3 * Units.s)
                        elide: Text.ElideRight
                        font: Type.label
                        color: "white"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Icon { name: "close"; size: Units.iconS; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                }
                FocusRing { control: queryChip; cornerRadius: queryChip.height / 2 }
            }
            Label {
                objectName: "exploreCount"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.controller.loading ? Tr.tr("Loading…")
                                              : Tr.trPlural(root.controller.total, "@n course", "@n courses",
                                                            { n: root.controller.total })
                font: Type.fieldLabel
                color: Theme.mutedColor
                horizontalAlignment: Text.AlignLeft
            }
            DialogButton {
                objectName: "exploreFilters"
                flat: true
                text: root.controller.activeFilters < 1 ? Tr.tr("Filters")
                                                        : Tr.tr("Filters (@n)", { n: root.controller.activeFilters })
                font: Type.label
                tone: Theme.accent
                icon.name: "tune"
                onClicked: root.controller.openFilters()
            }
        }

        // --- results
        Item {
            id: results
            objectName: "exploreResults"
            Layout.fillWidth: true
            Layout.fillHeight: true

            readonly property int columns: root.controller.gridColumns(width)
            readonly property real cellWidth: root.controller.cellWidth(width)
            readonly property real cellHeight: root.controller.cellHeight(width, root.controller.academy)

            StateView {
                id: states
                name: "explore"
                anchors.fill: parent
                loading: root.controller.loading
                loadingContent: GridView {
                    id: placeholderGrid
                    anchors.fill: parent
                    anchors.margins: Units.xl
                    interactive: false
                    readonly property int columns: Theme.gridColumns(2, root.width)
                    cellWidth: width / columns
                    cellHeight: (cellWidth - Units.m) / 0.68 + Units.m
                    model: 6
                    delegate: Item {
                        width: placeholderGrid.cellWidth
                        height: placeholderGrid.cellHeight
                        ShimmerBox {
                            width: parent.width - Units.m
                            height: parent.height - Units.m
                            radius: Units.radiusL
                        }
                    }
                }
                error: root.controller.error
                onRetry: root.controller.reload()
                empty: grid.count === 0
                emptyIcon: "search_off"
                emptyTitle: Tr.tr("No courses found")
                emptyMessage: Tr.tr("Try a different category or clear the filters.")
                emptyActionLabel: Tr.tr("Clear filters")
                onEmptyAction: root.controller.reset()
            }

            GridView {
                id: grid
                objectName: "exploreGrid"
                visible: states.showing === "content"
                x: Units.xl
                width: Math.max(0, results.width - 2 * Units.xl + Units.m)
                height: parent.height
                topMargin: Units.s
                bottomMargin: Units.xxxl + Units.xs + (moreRow.visible ? results.cellHeight + Units.m : 0)
                clip: true
                cellWidth: results.cellWidth + Units.m
                cellHeight: results.cellHeight + Units.m
                model: root.controller.courses
                ScrollBar.vertical: ScrollBar {}

                // The next page once the end is within 400 pixels.
                PagingTrigger {
                    view: grid
                    model: root.controller.courses
                    threshold: 400
                }

                // Cards leave the view into a pool and come back with another
                // course, rather than being made again.
                reuseItems: true
                // At the cell's left, whichever way the row runs: the grid
                // reaches 12 past the last card on its right.
                delegate: CourseCard {
                    required property int index
                    required property var modelData
                    objectName: "exploreCard" + index
                    width: results.cellWidth
                    height: results.cellHeight
                    course: modelData
                    showRating: !root.controller.academy
                }
                // Placeholders after the last row while the next page loads.
                // Not the view's footer: Qt 6.4's views cannot make a bound
                // component, and every component of this file is bound.
                Row {
                    id: moreRow
                    // At the start of the row: the right of the grid's last
                    // 12 pixels in right to left.
                    x: root.LayoutMirroring.enabled ? grid.width - Units.m - width : 0
                    y: grid.originY + grid.contentHeight
                    spacing: Units.m
                    visible: root.controller.loadingMore
                    Repeater {
                        model: root.controller.loadingMore ? 2 : 0
                        delegate: ShimmerBox {
                            objectName: "exploreMoreShimmer"
                            width: results.cellWidth
                            height: results.cellHeight
                            radius: Units.radiusL
                        }
                    }
                }
            }

            FocusScroller { flickable: grid }

            PullToRefresh {
                target: grid
                anchors.fill: grid
                action: () => root.controller.refreshAll()
            }
        }
    }
}
