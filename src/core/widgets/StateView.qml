import QtQuick
import QtQuick.Controls
import KavimPlus.core
import KavimPlus.Framework

// What a screen shows under its app bar: the loading view while `loading`,
// the error with "Try again" (retry) when `error` holds a text, the empty
// block when `empty`, and its own content (the children) otherwise. The app
// bar stays above all four, so the way back is always there.
//
// The parts are named after `name`: name + "Loading", "Error", "Empty".
Item {
    id: root

    property string name
    property string loadingName: name + "Loading"
    property string errorName: name + "Error"
    property string emptyName: name + "Empty"

    property bool loading: false
    property string error: ""
    property bool empty: false

    // Loading: shimmer rows, a centred spinner, or the screen's own skeleton
    // (loadingContent, which then fills the view).
    property bool spinner: false
    property int loadingCount: 5
    property real loadingItemHeight: 90
    property alias loadingContent: ownLoading.data

    // Error: the text, and "Try again" while the load can be repeated.
    property bool retryable: true
    property string errorIcon: "wifi_off"
    property string errorTitle: Tr.tr("Something went wrong")
    signal retry()

    // Empty: an icon, a title, a hint and an optional action.
    property string emptyIcon: "inbox"
    property string emptyTitle
    property string emptyMessage: ""
    property string emptyActionLabel: ""
    property bool emptyActionEnabled: emptyActionLabel !== ""
    signal emptyAction()

    // "loading", "error", "empty" or "content".
    readonly property string showing: loading ? "loading" : error !== "" ? "error" : empty ? "empty" : "content"
    default property alias content: body.data

    Item {
        id: body
        anchors.fill: parent
        visible: root.showing === "content"
    }

    Item {
        objectName: root.loadingName
        anchors.fill: parent
        visible: root.showing === "loading"

        LoadingList {
            anchors.fill: parent
            visible: !root.spinner && ownLoading.children.length === 0
            count: root.loadingCount
            itemHeight: root.loadingItemHeight
        }
        Item {
            anchors.fill: parent
            visible: root.spinner && ownLoading.children.length === 0
            Accessible.role: Accessible.Indicator
            Accessible.name: Tr.tr("Loading…")
            BusyIndicator {
                anchors.centerIn: parent
                running: parent.visible
            }
        }
        Item {
            id: ownLoading
            anchors.fill: parent
        }
    }

    ErrorState {
        objectName: root.errorName
        anchors.fill: parent
        visible: root.showing === "error"
        icon: root.errorIcon
        title: root.errorTitle
        message: root.error
        retryable: root.retryable
        onRetry: root.retry()
    }

    EmptyState {
        objectName: root.emptyName
        anchors.fill: parent
        visible: root.showing === "empty"
        icon: root.emptyIcon
        title: root.emptyTitle
        message: root.emptyMessage
        actionLabel: root.emptyActionLabel
        actionEnabled: root.emptyActionEnabled
        onAction: root.emptyAction()
    }
}
