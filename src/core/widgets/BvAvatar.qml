import QtQuick
import KavimPlus.core

// A person's picture, or their initials on the brand gradient when there is
// no usable address (none, empty or "data:").
Item {
    id: root

    property string url: ""
    property string name: ""
    property real size: 40
    // Negative: a third of the size.
    property real radius: -1
    readonly property real cornerRadius: radius < 0 ? size / 3 : radius
    readonly property bool showsPicture: Widgets.isPictureAddress(url)
    readonly property string initials: Fmt.initials(name)

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: name

    NetImage {
        objectName: "avatarImage"
        anchors.fill: parent
        visible: root.showsPicture
        url: root.showsPicture ? root.url : ""
        radius: root.cornerRadius
    }
    // Made only without a picture. The component reaches this
    // file's items by id, which the linter cannot follow into it.
    // qmllint disable unqualified
    Loader {
        anchors.fill: parent
        active: !root.showsPicture
        sourceComponent: BrandGradientBox {
            radius: root.cornerRadius
            Text {
                objectName: "avatarInitials"
                textFormat: Text.PlainText
                // The avatar's node names the person.
                Accessible.ignored: true
                anchors.centerIn: parent
                text: root.initials
                color: "white"
                font: Type.sized(Math.max(1, Math.round(0.36 * root.size)), 800)
            }
        }
    }
    // qmllint enable unqualified
}
