import QtQuick
import KavimPlus.core

// The 15-second jump mark: a circular replay arrow, turned to point ahead
// when `forward`, with "15" over it.
Item {
    id: root
    objectName: "seekGlyph"

    property bool forward: false
    property real size: 28
    property color color: "white"

    width: size
    height: size
    Accessible.ignored: true

    Icon {
        objectName: "seekGlyphArrow"
        anchors.centerIn: parent
        name: "replay"
        size: root.size - 4
        color: root.color
        transform: Scale {
            origin.x: (root.size - 4) / 2
            xScale: root.forward ? -1 : 1
        }
    }
    Text {
        anchors.centerIn: parent
        text: "15"
        textFormat: Text.PlainText
        color: root.color
        font.family: Type.label.family
        font.bold: true
        font.pixelSize: Math.max(1, Math.round(root.size * 0.31))
        lineHeight: 1
        Accessible.ignored: true
    }
}
