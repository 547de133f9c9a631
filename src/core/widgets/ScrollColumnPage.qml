import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The scrolling body of a form or menu screen: one column, centred, at most
// maxWidth wide and never closer than sideMargin to the edges. Its children go
// into the column (a ColumnLayout):
//
//     ScrollColumnPage {
//         anchors.fill: parent
//         maxWidth: 440
//         spacing: Units.m
//         Label { Layout.fillWidth: true; text: Tr.tr("Hello") }
//     }
Flickable {
    id: root

    property real maxWidth: 640
    property real sideMargin: Units.xl
    // Space above and below the column inside the scrolled content.
    property real columnTop: Units.xxl
    property real columnBottom: Units.xxl
    property bool scrollBar: true
    property alias spacing: column.spacing
    readonly property alias column: column
    default property alias content: column.data
    // Items that scroll with the content but stay out of the column (a pull
    // to refresh indicator, say); placed in content coordinates.
    property alias floating: floatingLayer.data

    contentWidth: width
    contentHeight: column.implicitHeight + columnTop + columnBottom
    clip: true
    ScrollBar.vertical: ScrollBar { visible: root.scrollBar }

    // Scrolls `item` (when it lies in the column) fully into view.
    function reveal(item: Item) {
        let inside = item;
        while (inside !== null && inside !== root.contentItem)
            inside = inside.parent;
        if (inside === null)
            return;
        const top = item.mapToItem(root.contentItem, 0, 0).y - Units.s;
        const bottom = top + item.height + 2 * Units.s;
        if (top < root.contentY)
            root.contentY = Math.max(0, top);
        else if (bottom > root.contentY + root.height)
            root.contentY = Math.min(Math.max(0, root.contentHeight - root.height), bottom - root.height);
    }
    // The keyboard focus never lands out of sight.
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const item = root.Window.activeFocusItem;
            if (item !== null)
                root.reveal(item);
        }
    }

    Item {
        id: floatingLayer
        width: root.width
    }

    ColumnLayout {
        id: column
        x: Math.max(root.sideMargin, (root.width - root.maxWidth) / 2)
        y: root.columnTop
        width: Math.min(root.width - 2 * root.sideMargin, root.maxWidth)
    }
}
