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

    implicitWidth: 2 * sideInset + minItemWidth
    implicitHeight: itemCount > 0 ? grid.implicitHeight : bandHeight

    // A grid, not a flow: the arithmetic decides where rows break, and rows
    // and cells have their own spacing. It mirrors with the layout.
    Grid {
        id: grid
        objectName: "railGrid"
        x: root.mirrored ? root.width - root.sideInset - width : root.sideInset
        columns: Math.max(1, root.columns)
        columnSpacing: root.spacing
        rowSpacing: root.runSpacing
        Repeater {
            id: cells
            model: root.itemCount
            delegate: root.delegate
            onItemAdded: (index, item) => item.width = Qt.binding(() => root.cellWidth)
        }
    }
}
