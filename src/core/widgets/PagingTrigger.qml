import QtQuick

// The near-the-end trigger of a paged list or grid: once the end of `view`
// is within `threshold` pixels it asks `model` (a RecordListModel) for its
// next page. It looks on scrolling and whenever the content, the size or the
// paging changes, so a first page that fits the window still leads to the
// next. The model asks once at a time. A page that brought no rows (it
// failed, say) is asked for again only once the user scrolls towards the end
// again, never straight away.
Item {
    id: trigger

    required property Flickable view
    // A RecordListModel.
    property var model: null
    property real threshold: 300

    // The rows when the last ask went out, and whether it ended without
    // adding any.
    property int askedAt: -1
    property bool waiting: false
    property real lastY: 0

    visible: false

    function check(towardsEnd) {
        const m = trigger.model;
        const v = trigger.view;
        if (!m || !v || !v.visible || !m.hasMore || m.loadingMore)
            return;
        if (trigger.waiting && !towardsEnd)
            return;
        const extent = Math.max(0, v.contentHeight + v.topMargin + v.bottomMargin - v.height);
        const offset = v.contentY - v.originY + v.topMargin;
        if (offset > extent - trigger.threshold) {
            trigger.askedAt = m.count;
            trigger.waiting = false;
            m.fetchNext();
        }
    }

    Connections {
        target: trigger.view
        function onContentYChanged() {
            const down = trigger.view.contentY > trigger.lastY;
            trigger.lastY = trigger.view.contentY;
            trigger.check(down);
        }
        function onContentHeightChanged() { trigger.check(false) }
        function onHeightChanged() { trigger.check(false) }
        function onVisibleChanged() { trigger.check(false) }
    }
    // A first page read again after the last one, or a page that added
    // nothing, changes no height.
    Connections {
        target: trigger.model
        ignoreUnknownSignals: true
        function onHasMoreChanged() { trigger.check(false) }
        function onLoadingMoreChanged() {
            if (!trigger.model.loadingMore && trigger.model.count <= trigger.askedAt)
                trigger.waiting = true;
            trigger.check(false);
        }
        function onModelReset() {
            trigger.askedAt = -1;
            trigger.waiting = false;
            trigger.check(false);
        }
    }
}
