import QtQuick
import KavimPlus.core

// The academy's logo from an address in a square, rounded to 0.3 of its
// size; the built-in symbol when there is no address or the logo fails.
// Nothing shows while it loads.
Item {
    id: root

    property string url: ""
    property real size: 36
    readonly property bool remote: url !== ""
    readonly property bool showsSymbol: !remote || picture.status === NetPicture.Error

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: "Kavim Plus"

    NetPicture {
        id: picture
        anchors.fill: parent
        visible: root.remote && status === NetPicture.Ready
        source: root.url
        fillMode: NetPicture.Fit
        radius: 0.3 * root.size
    }
    BrandSymbol {
        objectName: "brandLogoSymbol"
        anchors.fill: parent
        visible: root.showsSymbol
        size: root.size
        Accessible.ignored: true
    }
}
