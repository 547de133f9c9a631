pragma ComponentBehavior: Bound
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

    footer: Item {
        width: ListView.view ? ListView.view.width : 0
        height: list.loadingMore ? Units.xxxl + Units.l : 0
        BusyIndicator {
            objectName: "pagedListMore"
            anchors.centerIn: parent
            visible: list.loadingMore
            running: visible
            width: Units.xxxl
            height: Units.xxxl
        }
    }
}
