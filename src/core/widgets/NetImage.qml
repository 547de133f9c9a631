import QtQuick
import KavimPlus.core

// A picture from the network that always covers its box. A shimmer shows
// while it loads; an empty or "data:" address, or a failed load, shows the
// fallback: the brand gradient with the title (or one read from an SVG data
// address), else a play icon. Never a broken image.
Item {
    id: root

    property string url: ""
    property real radius: 0
    // The lower corners' own radius (0: square, for a picture on a card's
    // top edge); negative: the radius.
    property real bottomRadius: -1
    property string title: ""
    // "loading", "ready" or "fallback"
    readonly property string display: !Widgets.isPictureAddress(url) ? "fallback"
        : picture.status === NetPicture.Ready ? "ready"
        : picture.status === NetPicture.Error ? "fallback" : "loading"
    readonly property string shownTitle: title !== "" ? title : Widgets.svgTitle(url)

    implicitWidth: 160
    implicitHeight: 90
    Accessible.role: Accessible.Graphic
    Accessible.name: title

    NetPicture {
        id: picture
        anchors.fill: parent
        source: Widgets.isPictureAddress(root.url) ? root.url : ""
        fillMode: NetPicture.Cover
        radius: root.radius
        bottomRadius: root.bottomRadius
    }
    ShimmerBox {
        anchors.fill: parent
        visible: root.display === "loading"
        radius: Units.radiusM
    }
    // Made only while it shows: most pictures never need it. The component reaches this
    // file's items by id, which the linter cannot follow into it.
    // qmllint disable unqualified
    Loader {
        anchors.fill: parent
        active: root.visible && root.display === "fallback"
        sourceComponent: BrandGradientBox {
            objectName: "netImageFallback"
            radius: root.radius
            bottomRadius: root.bottomRadius

            Text {
                objectName: "netImageTitle"
                textFormat: Text.PlainText
                anchors { fill: parent; margins: Units.s }
                visible: root.shownTitle !== ""
                text: root.shownTitle
                color: "white"
                font: Type.labelSmall
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Icon {
                objectName: "netImagePlay"
                anchors.centerIn: parent
                visible: root.shownTitle === ""
                name: "play_circle"
                size: 34
                color: "white"
                opacity: 0.7
            }
        }
    }
    // qmllint enable unqualified
}
