import QtQuick
import KavimPlus.core

// A person's avatar inside a 3-wide ring of the brand gradient.
Rectangle {
    id: root

    property real size: 64
    property string url: ""
    property string name: ""

    implicitWidth: size + 6
    implicitHeight: size + 6
    radius: width / 2
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: BvColors.primary }
        GradientStop { position: 1; color: BvColors.primary2 }
    }
    Accessible.role: Accessible.Graphic
    Accessible.name: name

    BvAvatar {
        anchors.centerIn: parent
        size: root.size
        radius: root.size / 2
        url: root.url
        name: root.name !== "" ? root.name : "?"
        Accessible.ignored: true
    }
}
