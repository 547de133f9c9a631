import QtQuick
import QtQuick.Controls
import KavimPlus
import KavimPlus.Framework

// "/profile/notifications": loading, the error view, or the switches.
Page {
    id: root
    objectName: "notificationPreferencesPage"

    required property NotificationPreferencesController controller

    background: Rectangle { color: BvContext.backgroundColor }
    header: ProfileAppBar { title: Tr.tr("Notifications") }

    LoadingList {
        objectName: "prefsLoading"
        visible: root.controller.loading
        anchors.fill: parent
        anchors.margins: 20
        count: 3
        itemHeight: 70
    }

    ErrorState {
        objectName: "prefsError"
        visible: !root.controller.loading && root.controller.error !== ""
        anchors.fill: parent
        message: root.controller.error
        retryable: true
        onRetry: root.controller.reload()
    }

    Flickable {
        id: flick
        objectName: "prefsContent"
        visible: !root.controller.loading && root.controller.error === ""
        anchors.fill: parent
        contentWidth: width
        contentHeight: view.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        // Pull to refresh: the load reruns; the list stays until it ends.
        property bool refreshing: false
        onDragEnded: if (contentY < -70 && !refreshing) { refreshing = true; root.controller.reload() }
        Connections {
            target: root.controller
            function onLoadingChanged() { flick.refreshing = false }
            function onPreferencesChanged() { flick.refreshing = false }
            function onErrorChanged() { if (root.controller.error !== "") flick.refreshing = false }
        }

        NotificationPreferencesView {
            id: view
            x: Math.max(20, (flick.width - 640) / 2)
            y: 16
            width: Math.min(flick.width - 40, 640)
            whatsappAvailable: root.controller.whatsappAvailable
            whatsapp: root.controller.whatsapp
            preferences: root.controller.preferences
            onWhatsappToggled: (value) => root.controller.setWhatsapp(value)
            onToggled: (key, value) => root.controller.setPreference(key, value)
        }
    }
}
