import QtQuick
import KavimPlus.core

// Server HTML drawn as rich text (inline styles included); a tapped link
// opens in the system browser, http and https only. With followLinks off,
// links draw as links but do nothing (previews and posts where a tap must not
// leave the screen). The line height, when set, is a block around the HTML.
Text {
    id: root

    property string html: ""
    property bool followLinks: true
    // Line height as a multiple of the font size (1.86, say); 0 keeps the
    // HTML's own.
    property real lineHeightFactor: 0

    // The font's size in pixels (a size given in points converted).
    readonly property real pixelSize: font.pointSize > 0 ? font.pointSize * 96 / 72 : font.pixelSize

    // A fixed line box of factor × size, as CSS line-height in pixels.
    // Pictures only from the academy, through our own image loading.
    readonly property string shownHtml: Widgets.richText(html)
    text: linkStyle + (lineHeightFactor > 0 ? '<div style="line-height:' + (lineHeightFactor * pixelSize).toFixed(2) + 'px; -qt-line-height-type:fixed">' + shownHtml + "</div>"
                                            : shownHtml)
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    color: Theme.inkColor
    // Rich text ignores linkColor: its links take the theme's link colour
    // from a style sheet (a link's own inline style still wins).
    linkColor: Theme.accent
    readonly property string linkStyle: "<style>a { color: " + Theme.accent + "; }</style>"
    font: Type.lead
    // Screen readers get what is drawn, without its markup: the plain text
    // of the very document the item lays out.
    Accessible.role: Accessible.StaticText
    Accessible.name: Fmt.plainText(root.text)
    onLinkActivated: link => {
        if (root.followLinks)
            Ui.openLink(link)
    }

    HoverHandler {
        enabled: root.followLinks && root.hoveredLink !== ""
        cursorShape: Qt.PointingHandCursor
    }
}
