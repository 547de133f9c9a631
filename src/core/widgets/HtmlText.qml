import QtQuick
import KavimPlus.core

// Server HTML drawn as rich text (inline styles included); a tapped link
// opens in the system browser, http and https only. With followLinks off,
// links draw as links but do nothing (previews and posts where a tap must not
// leave the screen).
Text {
    id: root

    property string html: ""
    property bool followLinks: true

    text: html
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    color: Theme.inkColor
    linkColor: Theme.accent
    font: Type.lead
    onLinkActivated: link => {
        if (root.followLinks)
            Ui.openLink(link)
    }

    HoverHandler {
        enabled: root.followLinks && root.hoveredLink !== ""
        cursorShape: Qt.PointingHandCursor
    }
}
