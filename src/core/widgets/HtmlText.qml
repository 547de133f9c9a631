import QtQuick
import KavimPlus.core

// Server HTML drawn as rich text (inline styles included); a tapped link
// opens in the system browser, http and https only.
Text {
    id: root

    property string html: ""

    text: html
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    color: Theme.inkColor
    linkColor: Theme.accent
    font: Type.lead
    onLinkActivated: link => Ui.openLink(link)

    HoverHandler {
        enabled: root.hoveredLink !== ""
        cursorShape: Qt.PointingHandCursor
    }
}
