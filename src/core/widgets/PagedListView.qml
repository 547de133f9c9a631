import QtQuick
import QtQuick.Controls
import KavimPlus.core

// The list of a paged RecordListModel: asks for the next page once its end
// is within `nextPageThreshold` pixels (PagingTrigger) and shows a spinner
// under the rows while that page is on its way.
ListView {
    id: list

    property real nextPageThreshold: 300
    // The model's next page is on its way.
    readonly property bool loadingMore: model && model.loadingMore === true

    clip: true

    PagingTrigger {
        view: list
        model: list.model
        threshold: list.nextPageThreshold
    }

    // No ComponentBehavior: Bound in this file: the view builds its footer
    // in a context of its own, where Qt 6.4 refuses a bound component
    // ("Component is not ready"). A screen written with Bound cannot give a
    // list a `header:` for the same reason: it places such a piece above the
    // list instead.
    footer: Item {
        id: more
        readonly property PagedListView paged: more.ListView.view as PagedListView
        readonly property bool shows: more.paged !== null && more.paged.loadingMore

        width: more.paged ? more.paged.width : 0
        height: more.shows ? Units.xxxl + Units.l : 0
        BusyIndicator {
            objectName: "pagedListMore"
            anchors.centerIn: parent
            visible: more.shows
            running: visible
            width: Units.xxxl
            height: Units.xxxl
        }
    }
}
