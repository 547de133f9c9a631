import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.common
import KavimPlus.modules.profile
import KavimPlus.Framework

// "/profile/notifications": loading, the error view, or the switches.
Page {
    id: root
    objectName: "notificationPreferencesPage"

    required property NotificationPreferencesController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Notifications") }

    StateView {
        id: states
        name: "prefs"
        anchors.fill: parent
        loading: root.controller.loading
        loadingCount: 3
        loadingItemHeight: 70
        error: root.controller.error
        onRetry: root.controller.reload()
    }

    ScrollColumnPage {
        id: flick
        objectName: "prefsContent"
        maxWidth: 640
        sideMargin: Units.xl
        columnTop: Units.l
        columnBottom: Units.xxl + Units.s
        visible: states.showing === "content"
        anchors.fill: parent

        NotificationPreferencesView {
            id: view
            Layout.fillWidth: true
            whatsappAvailable: root.controller.whatsappAvailable
            whatsapp: root.controller.whatsapp
            preferences: root.controller.preferences
            onWhatsappToggled: (value) => root.controller.setWhatsapp(value)
            onToggled: (key, value) => root.controller.setPreference(key, value)
        }
    }

    // The load reruns; the switches stay until it ends.
    PullToRefresh {
        objectName: "prefsRefresh"
        target: flick
        action: () => root.controller.reload()
    }
}
