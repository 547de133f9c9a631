import QtQuick

// The near-the-end trigger of a paged list or grid: once the end of `view`
// is within `threshold` pixels it asks `model` (a RecordListModel) for its
// next page. It looks on scrolling and whenever the content, the size or the
// paging changes, so a first page that fits the window still leads to the
// next. The model asks once at a time. A page that brought no rows (it
// failed, say) is asked for again only once the user scrolls towards the end
// again, never straight away.
//
// Each look waits for the current change to end: a page that just landed is
// laid out first (its rows in, the spinner under them gone), so the end is
// measured where it now is, and no ask starts inside the binding that showed
// the change.
Item {
    id: trigger

    required property Flickable view
    // A RecordListModel.
    property var model: null
    property real threshold: 300

    // The rows when the last ask went out.
    property int askedAt: -1
    // Where the view stood at the last look: what it moved since says
    // whether the user went on towards the end.
    property real lookedY: 0

    visible: false

    function schedule() {
        Qt.callLater(trigger.look); // qmllint disable type
    }

    function nearEnd(): bool {
        const v = trigger.view;
        const extent = Math.max(0, v.contentHeight + v.topMargin + v.bottomMargin - v.height);
        const offset = v.contentY - v.originY + v.topMargin;
        return offset > extent - trigger.threshold;
    }

    function look() {
        const m = trigger.model;
        const v = trigger.view;
        if (!v)
            return;
        const down = v.contentY > trigger.lookedY;
        trigger.lookedY = v.contentY;
        if (!m || !v.visible || !m.hasMore || m.loadingMore)
            return;
        // The last ask added nothing: only the user going on towards the end asks again.
        if (trigger.askedAt >= 0 && m.count <= trigger.askedAt && !down)
            return;
        if (!trigger.nearEnd())
            return;
        const listView = v as ListView;
        const gridView = v as GridView;
        if (listView)
            listView.forceLayout();
        else if (gridView)
            gridView.forceLayout();
        if (!trigger.nearEnd())
            return;
        trigger.askedAt = m.count;
        m.fetchNext();
    }

    Connections {
        target: trigger.view
        function onContentYChanged() { trigger.schedule() }
        function onContentHeightChanged() { trigger.schedule() }
        function onHeightChanged() { trigger.schedule() }
        function onVisibleChanged() { trigger.schedule() }
    }
    Connections {
        target: trigger.model
        ignoreUnknownSignals: true
        function onHasMoreChanged() { trigger.schedule() }
        function onLoadingMoreChanged() { trigger.schedule() }
        function onModelReset() {
            trigger.askedAt = -1;
            trigger.schedule();
        }
    }
}
