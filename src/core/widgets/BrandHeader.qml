import QtQuick
import KavimPlus.core

// The academy's logo (the dark one in the dark theme, painted white when the
// configuration asks for a knockout), at most 5.5 × size wide; else, or when
// it fails, the built-in symbol and the academy's name.
Item {
    id: root

    // An AppConfigData, or null before one is loaded.
    property var config: null
    property real size: 32
    // A font for the name; null: the title style at half the size.
    property var nameStyle: null

    readonly property string logoUrl: !config ? "" : (Theme.isDark ? config.logoDarkUrl : config.logoUrl)
    readonly property string appName: config ? config.appName : "Kavim Plus"
    readonly property bool showsLogo: logoUrl !== "" && logo.status !== NetPicture.Error
    readonly property bool showsName: logoUrl === "" || logo.status === NetPicture.Error

    implicitHeight: size
    implicitWidth: showsLogo ? logo.width : 1.28 * size + nameText.implicitWidth
    // One name for the whole block; the marks inside it are not read again.
    Accessible.role: Accessible.Graphic
    Accessible.name: appName

    NetPicture {
        id: logo
        objectName: "brandHeaderLogo"
        visible: root.showsLogo && status === NetPicture.Ready
        height: root.size
        width: Math.min(5.5 * root.size, root.size * (aspectRatio > 0 ? aspectRatio : 1))
        anchors.verticalCenter: parent.verticalCenter
        source: root.logoUrl
        fillMode: NetPicture.Fit
        knockout: Theme.isDark && root.config !== null && root.config.logoKnockout === true
    }

    Row {
        id: markRow
        objectName: "brandHeaderMark"
        visible: root.showsName
        height: root.size
        spacing: 0.28 * root.size

        BrandLogo {
            size: root.size
            Accessible.ignored: true
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: nameText
            objectName: "brandHeaderName"
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, root.width - root.size * 1.28))
            text: root.appName
            color: Theme.inkColor
            font: root.nameStyle ? root.nameStyle : Type.sized(Math.max(1, Math.round(0.5 * root.size)), Type.brand.weight, -0.4)
            maximumLineCount: 1
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
