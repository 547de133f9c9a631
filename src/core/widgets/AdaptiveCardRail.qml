import QtQuick
import KavimPlus.core

// Cards in rows that fill the width: as many columns as fit cards of at least
// `minItemWidth` (Widgets.railLayout), in reading order, 20 in from the sides
// and 14 between rows. Without cards it is an empty band of `bandHeight`.
//
//     AdaptiveCardRail {
//         itemCount: courses.count
//         minItemWidth: 230; maxItemWidth: 300; bandHeight: 240
//         delegate: CourseCard { required property int index }
//     }
// Each card is made from `delegate` with its index and is given the cell's width.
// On a scrolling page only the cards near the page's view are made; rows are
// as tall as the tallest card made so far.
Item {
    id: root

    readonly property bool mirrored: LayoutMirroring.enabled

    readonly property real sideInset: 20   // Units.xl
    readonly property real runSpacing: 14  // Units.cozy

    property int itemCount: 0
    property Component delegate: null
    property real bandHeight: 0
    property real spacing: 12              // Units.m
    property real minItemWidth: 200
    property real maxItemWidth: 300

    readonly property var layout: Widgets.railLayout(width - 2 * sideInset, itemCount, spacing,
                                                     minItemWidth, maxItemWidth)
    readonly property int columns: layout.columns
    readonly property real cellWidth: layout.cellWidth

    readonly property int rows: itemCount > 0 ? Math.ceil(itemCount / Math.max(1, columns)) : 0
    // Until a card is measured, a guess that keeps the first screenful small.
    property real rowHeight: 0
    readonly property real rowPitch: rowHeight > 0 ? rowHeight : Math.max(bandHeight, 40)

    implicitWidth: 2 * sideInset + minItemWidth
    implicitHeight: itemCount > 0 ? rows * rowPitch + (rows - 1) * runSpacing : bandHeight

    // The scrolling page the rail sits on, when there is one, and the part of
    // the rail it shows (all of it without a page).
    property Flickable page: null
    property real viewTop: 0
    property real viewBottom: height

    function findPage() {
        let p = parent;
        while (p && !(p instanceof Flickable))
            p = p.parent;
        page = p ? p : null;
        updateView();
    }

    function updateView() {
        if (!page) {
            viewTop = 0;
            viewBottom = height;
        } else {
            const top = root.mapFromItem(page, 0, 0).y;
            viewTop = Math.max(0, Math.min(height, top));
            viewBottom = Math.max(viewTop, Math.min(height, top + page.height));
        }
        grid.contentY = grid.originY + viewTop;
    }

    // Cells are the grid's delegates: each gets the cell's width, and the
    // rows follow the tallest.
    property var watched: []
    function adoptCells() {
        const cells = grid.contentItem.children;
        const kept = [];
        let tallest = 0;
        for (let i = 0; i < cells.length; ++i) {
            const cell = cells[i];
            if (watched.indexOf(cell) < 0) {
                cell.width = Qt.binding(() => root.cellWidth);
                cell.heightChanged.connect(root.measure);
            }
            kept.push(cell);
            tallest = Math.max(tallest, cell.height);
        }
        watched = kept;
        if (tallest > rowHeight)
            rowHeight = tallest;
    }
    function measure() {
        let tallest = 0;
        for (let i = 0; i < watched.length; ++i)
            tallest = Math.max(tallest, watched[i].height);
        if (tallest > 0)
            rowHeight = tallest;
    }

    Component.onCompleted: {
        findPage();
        adoptCells();
    }
    onParentChanged: findPage()
    onHeightChanged: updateView()
    onYChanged: updateView()

    Connections {
        target: root.page
        function onContentYChanged() { root.updateView(); }
        function onHeightChanged() { root.updateView(); }
        function onContentHeightChanged() { root.updateView(); }
    }

    Connections {
        target: grid.contentItem
        function onChildrenChanged() { root.adoptCells(); }
    }

    // A grid view that covers only the shown part of the rail and scrolls in
    // step with the page; it mirrors with the layout.
    GridView {
        id: grid
        objectName: "railGrid"
        interactive: false
        keyNavigationEnabled: false
        currentIndex: -1
        x: root.mirrored ? root.width - root.sideInset - width + root.spacing : root.sideInset
        y: root.viewTop
        width: Math.max(1, root.columns) * cellWidth
        height: root.viewBottom - root.viewTop
        cellWidth: root.cellWidth + root.spacing
        cellHeight: root.rowPitch + root.runSpacing
        cacheBuffer: Math.max(2 * cellHeight, 400)
        // Cards that leave the shown part wait in a pool for the next that
        // comes in, rather than being made again.
        reuseItems: true
        model: root.itemCount
        delegate: root.delegate
        onOriginYChanged: root.updateView()
        onCountChanged: root.adoptCells()
    }
}
