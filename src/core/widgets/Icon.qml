import QtQuick
import KavimPlus.core

// One rounded Material symbol, drawn by its ligature name ("school").
Text {
    id: root
    property string name
    property real size: 24
    // The filled form of the glyph (a selected tab), else the outlined one.
    property bool filled: false

    width: size
    height: size
    text: name
    color: Theme.inkColor
    font.family: filled ? IconLookup.filledFamily : IconLookup.family
    font.pixelSize: Math.max(1, Math.round(size))
    font.weight: Font.Normal
    textFormat: Text.PlainText
    wrapMode: Text.NoWrap
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    // Decorative: the control that holds it carries the accessible name.
    Accessible.ignored: true
}
