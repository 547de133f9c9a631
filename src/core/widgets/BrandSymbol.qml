import QtQuick
import KavimPlus.core

// The built-in mark: the square symbol (rounded to 0.3 of its size), or with
// `lockup` the symbol with the name, for a light or a `dark` background.
// Never mirrored.
Item {
    id: root

    property real size: 48
    property bool lockup: false
    property bool dark: false
    readonly property string source: !lockup ? "qrc:/assets/icon/brand_symbol.png"
        : dark ? "qrc:/assets/icon/brand_lockup_dark.png" : "qrc:/assets/icon/brand_lockup.png"

    implicitHeight: size
    implicitWidth: lockup ? size * (picture.aspectRatio > 0 ? picture.aspectRatio : 3.6) : size
    Accessible.role: Accessible.Graphic
    Accessible.name: "Kavim Plus"

    NetPicture {
        id: picture
        objectName: "brandSymbolPicture"
        anchors.fill: parent
        source: root.source
        fillMode: NetPicture.Fit
        radius: root.lockup ? 0 : 0.3 * root.size
    }
}
