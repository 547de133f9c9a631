import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import KavimPlus.core
import KavimPlus.Framework

// A context menu in the theme in force and the language's direction. A popup
// draws in the window's overlay, outside the root that sets both, so it sets
// them itself (as BvDialog does). popupAt() opens it from a point towards the
// reading direction, leftwards in Arabic, as a pointer's menu does.
Menu {
    id: control

    // The direction of the item it belongs to (mirroring reaches popups no
    // further than their parent).
    readonly property bool rightToLeft: parent ? parent.LayoutMirroring.enabled : Tr.rightToLeft

    // At (x, y) of `item`: its start edge at the point.
    function popupAt(item: Item, x: real, y: real) {
        control.popup(item, control.rightToLeft ? x - control.width : x, y);
    }

    Material.theme: Theme.isDark ? Material.Dark : Material.Light
    Material.background: Theme.cardColor
    Material.foreground: Theme.inkColor
    Material.primary: Theme.primary
    Material.accent: Theme.isDark ? Theme.primary2 : Theme.primary

    background: Rectangle {
        objectName: "menuBackground"
        implicitWidth: 200
        implicitHeight: 40
        radius: Units.radiusM
        color: Theme.cardColor
        // Dark surfaces need an edge to stand apart from the screen below.
        border.width: Theme.isDark ? 1 : 0
        border.color: Theme.borderColor
    }

    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: Window.window ? contentHeight + control.topPadding + control.bottomPadding > Window.window.height : false
        clip: true
        currentIndex: control.currentIndex
        LayoutMirroring.enabled: control.rightToLeft
        LayoutMirroring.childrenInherit: true
        ScrollIndicator.vertical: ScrollIndicator {}
    }
}
