import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import KavimPlus.core
import KavimPlus.Framework

// Refreshing a list with a mouse and a keyboard: pulling its content past the
// top, F5, or "Refresh" in its context menu (right click, the menu key or
// Shift+F10) runs `action` once; a spinner shows until it ends. `action` may
// give a promise (a controller's refresh step): the refresh lasts until it
// settles; anything else ends it at once. Place it over the list:
//
//     Flickable { id: list; ... }
//     PullToRefresh { target: list; action: () => controller.refresh() }
Item {
    id: root

    readonly property real pullThreshold: 70
    readonly property real indicatorSize: 28
    readonly property real indicatorTop: 8  // Units.s

    property Flickable target: null
    property var action: null
    // Off where the rows have context menus of their own, which then offer
    // "Refresh" too; F5 and the keyboard's menu still work.
    property bool menuOnRightClick: true
    readonly property bool refreshing: d.refreshing
    // How far the content is pulled past its top, in pixels.
    readonly property real pulled: target ? Math.max(0, target.originY - target.contentY) : 0

    // Starts a refresh unless one runs; false when none started.
    function refresh() {
        if (d.refreshing || typeof root.action !== "function")
            return false
        d.refreshing = true
        const token = ++d.token
        const settle = () => { if (d && d.token === token) d.refreshing = false }
        let result
        try {
            result = root.action()
        } catch (failure) {
            settle()
            throw failure
        }
        if (result && typeof result.then === "function")
            result.then(settle, settle)
        else
            settle()
        return true
    }

    function openMenu(x, y) {
        menu.popupAt(root, x, y)
    }

    x: target ? target.x : 0
    y: target ? target.y : 0
    width: target ? target.width : 0
    height: target ? target.height : 0
    visible: target !== null && target.visible

    QtObject {
        id: d
        property bool refreshing: false
        property int token: 0
    }

    Connections {
        target: root.target
        function onDragEnded() {
            if (root.pulled > root.pullThreshold)
                root.refresh()
        }
    }

    Shortcut {
        sequence: "F5"
        enabled: root.visible && root.enabled
        onActivated: root.refresh()
    }
    Shortcut {
        sequences: ["Shift+F10", "Menu"]
        enabled: root.visible && root.enabled
        // Centred, whatever the direction.
        onActivated: menu.popup(root, (root.width - menu.width) / 2, root.indicatorTop)
    }

    TapHandler {
        enabled: root.menuOnRightClick
        acceptedButtons: Qt.RightButton
        onTapped: (point) => root.openMenu(point.position.x, point.position.y)
    }

    BvMenu {
        id: menu
        objectName: "pullToRefreshMenu"
        MenuItem {
            objectName: "pullToRefreshMenuRefresh"
            text: Tr.tr("Refresh")
            enabled: !root.refreshing
            onTriggered: root.refresh()
        }
    }

    // The spinner on a small raised disc, readable over the rows below it.
    Rectangle {
        objectName: "pullToRefreshIndicator"
        x: (root.width - width) / 2
        y: root.indicatorTop + Math.min(root.pulled, root.pullThreshold) / 3
        width: root.indicatorSize + 12
        height: width
        radius: width / 2
        color: Theme.cardColor
        border { width: 1; color: Theme.borderColor }
        visible: root.refreshing || root.pulled > 20
        opacity: root.refreshing ? 1 : Math.min(1, root.pulled / root.pullThreshold)
        Accessible.role: Accessible.Indicator
        Accessible.name: Tr.tr("Refreshing")
        BusyIndicator {
            anchors.centerIn: parent
            width: root.indicatorSize
            height: root.indicatorSize
            padding: 0
            running: parent.visible
            Material.accent: Theme.isDark ? Widgets.readable(Theme.primary2, true) : Theme.primary
            Accessible.ignored: true
        }
    }
}
