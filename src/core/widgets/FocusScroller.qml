import QtQuick
import KavimPlus.core

// Keeps the keyboard focus in sight on a scrolling screen: when the focus
// lands on an item inside `flickable` that is out of view, or under the bars
// pinned over the view's edges, the view moves just enough to show it whole.
// Put one in the screen:
//
//     FocusScroller { flickable: list; topInset: pinnedBar.height }
Item {
    id: root

    property Flickable flickable: null
    // The height of what covers the view's top and bottom edges (a pinned
    // bar drawn over the content).
    property real topInset: 0
    property real bottomInset: 0
    // Room kept between the item and the view's edge.
    property real margin: Units.l
    // A bar inside the content that pins itself in view: its own items are
    // never scrolled to.
    property Item pinned: null

    visible: false

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            root.reveal(root.Window.activeFocusItem);
        }
    }

    // Moves the view so `item` shows; nothing when it is not in the view or
    // shows already.
    function reveal(item: Item) {
        const view = root.flickable;
        if (item === null || view === null || !view.visible || !view.interactive)
            return;
        const content = view.contentItem;
        let inside = item.parent;
        while (inside !== null && inside !== content) {
            if (inside === root.pinned)
                return;
            inside = inside.parent;
        }
        if (inside === null)
            return;
        const top = item.mapToItem(content, 0, 0).y;
        const bottom = top + item.height;
        const shownTop = view.contentY + root.topInset;
        const shownBottom = view.contentY + view.height - root.bottomInset;
        let y = view.contentY;
        if (top - root.margin < shownTop)
            y = top - root.margin - root.topInset;
        else if (bottom + root.margin > shownBottom)
            // A tall item shows from its top.
            y = Math.min(bottom + root.margin + root.bottomInset - view.height, top - root.margin - root.topInset);
        const first = view.originY - view.topMargin;
        const last = Math.max(first, view.originY + view.contentHeight + view.bottomMargin - view.height);
        y = Math.max(first, Math.min(last, y));
        if (y !== view.contentY) {
            view.cancelFlick();
            view.contentY = y;
        }
    }
}
