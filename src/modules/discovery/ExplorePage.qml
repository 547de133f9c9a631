pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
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
    property var shell: null

    background: Rectangle { color: Theme.backgroundColor }

    header: ToolBar {
        Material.background: Theme.backgroundColor
        Material.foreground: Theme.inkColor
        Material.elevation: 0
        height: Units.appBarHeight
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: backButton.visible ? Units.xs : Units.l
            anchors.rightMargin: Units.tight
            spacing: Units.xs
            ToolButton {
                id: backButton
                objectName: "appBarBack"
                visible: !root.shell && AppRouter !== null && AppRouter.depth > 1
                Accessible.name: Tr.tr("Back")
                ToolTip.text: Tr.tr("Back")
                ToolTip.visible: hovered
                contentItem: Icon {
                    name: Tr.rightToLeft ? "arrow_forward" : "arrow_back"
                    size: Units.iconTool
                }
                onClicked: AppRouter.back()
                FocusRing { control: parent; cornerRadius: width / 2 }
            }
            Label {
                objectName: "exploreTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.controller.title !== "" ? root.controller.title
                                                   : Tr.tr(root.controller.academy ? "Courses" : "Explore")
                font: Type.tabTitle
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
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
            Loader {
                Component.onCompleted: if (root.shell)
                    setSource("qrc:/KavimPlus/modules/shell/ShellActions.qml", { shell: root.shell })
            }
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
            Button {
                id: filterButton
                objectName: "exploreFilters"
                flat: true
                text: root.controller.activeFilters < 1 ? Tr.tr("Filters")
                                                        : Tr.tr("Filters (@n)", { n: root.controller.activeFilters })
                font: Type.label
                Material.foreground: Theme.accent
                onClicked: root.controller.openFilters()
                contentItem: Row {
                    spacing: Units.xs
                    Icon { name: "tune"; size: Units.iconS; color: Theme.accent; anchors.verticalCenter: parent.verticalCenter }
                    Label {
                        textFormat: Text.PlainText
                        text: filterButton.text
                        font: Type.label
                        color: Theme.accent
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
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

            GridView {
                id: placeholderGrid
                objectName: "exploreLoading"
                visible: root.controller.loading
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

            ErrorState {
                objectName: "exploreError"
                visible: !root.controller.loading && root.controller.error !== ""
                anchors.fill: parent
                message: root.controller.error
                retryable: true
                onRetry: root.controller.reload()
            }

            EmptyState {
                objectName: "exploreEmpty"
                visible: !root.controller.loading && root.controller.error === "" && grid.count === 0
                anchors.fill: parent
                icon: "search_off"
                title: Tr.tr("No courses found")
                message: Tr.tr("Try a different category or clear the filters.")
                actionLabel: Tr.tr("Clear filters")
                actionEnabled: true
                onAction: root.controller.reset()
            }

            GridView {
                id: grid
                objectName: "exploreGrid"
                visible: !root.controller.loading && root.controller.error === "" && count > 0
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

                // The next page once the end is within 400 pixels; checked
                // on the content and the size too, so a first page that fits
                // still leads to the next.
                function checkEnd() {
                    if (!visible || !root.controller.courses.hasMore || root.controller.loadingMore)
                        return
                    const extent = Math.max(0, contentHeight + topMargin + bottomMargin - height)
                    const offset = contentY - originY + topMargin
                    if (offset > extent - 400)
                        root.controller.nextPage()
                }
                onContentYChanged: checkEnd()
                onContentHeightChanged: checkEnd()
                onHeightChanged: checkEnd()
                onVisibleChanged: checkEnd()
                Connections {
                    target: root.controller.courses
                    function onHasMoreChanged() { grid.checkEnd() }
                }
                Connections {
                    target: root.controller
                    function onLoadingMoreChanged() { grid.checkEnd() }
                }

                delegate: Item {
                    id: cell
                    required property int index
                    required property var modelData
                    width: grid.cellWidth
                    height: grid.cellHeight
                    // At the cell's left, whichever way the row runs: the
                    // grid reaches 12 past the last card on its right.
                    CourseCard {
                        objectName: "exploreCard" + cell.index
                        width: results.cellWidth
                        height: results.cellHeight
                        course: cell.modelData
                        showRating: !root.controller.academy
                    }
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
