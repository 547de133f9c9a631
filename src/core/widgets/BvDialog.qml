import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import KavimPlus.core
import KavimPlus.Framework

// A modal dialog in the theme in force and the language's direction. A popup
// draws in the window's overlay, outside the root that sets both, so it sets
// them itself: the card surface and ink of the theme, the dialog radius, and
// mirroring for its title, content and buttons.
Dialog {
    id: control

    // The direction of the item it belongs to (mirroring reaches popups no
    // further than their parent).
    readonly property bool rightToLeft: parent ? parent.LayoutMirroring.enabled : Tr.rightToLeft

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 420, 420)

    Material.theme: Theme.isDark ? Material.Dark : Material.Light
    Material.background: Theme.cardColor
    Material.foreground: Theme.inkColor
    Material.primary: Theme.primary
    // A filled button's colour: the teal end of the brand on dark, where
    // the navy would not stand out from the surface.
    Material.accent: Theme.isDark ? Theme.primary2 : Theme.primary

    background: Rectangle {
        objectName: "dialogBackground"
        color: Theme.cardColor
        radius: Theme.current.dialogRadius
        // Dark surfaces meet the dimmed screen with too little contrast: an edge.
        border.width: Theme.isDark ? 1 : 0
        border.color: Theme.borderColor
    }

    // Material's dark scrim is a light grey veil; darken the screen instead.
    Overlay.modal: Rectangle {
        color: Theme.withAlpha("black", Theme.isDark ? 0.6 : 0.4)
    }

    header: Label {
        objectName: "dialogTitle"
        visible: control.title !== ""
        text: control.title
        textFormat: Text.PlainText
        font: Type.dialogTitle
        color: Theme.inkColor
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        padding: 24
        bottomPadding: 0
        LayoutMirroring.enabled: control.rightToLeft
    }
}
