import QtQuick
import QtQuick.Controls
import KavimPlus

// The hero banner: content on the brand hero gradient, rounded 22, with two
// faint white circles behind it and a soft brand shadow under it. The one
// child sits inside `padding` (20; 16 where space is short).
Pane {
    id: root

    readonly property real cornerRadius: 22

    padding: 20
    focusPolicy: Qt.NoFocus

    background: Item {
        objectName: "bannerBackground"
        // Shadow of the brand colour at 0.25, 0 by 14, blur 30, in faint
        // layers that widen and fade.
        Repeater {
            model: 4
            Rectangle {
                required property int index
                readonly property real spread: 4 + 7 * index
                x: -spread / 2
                y: 14 - spread / 2 + 3
                width: root.width + spread
                height: root.height + spread / 2
                radius: root.cornerRadius + spread / 2
                color: BvColors.withAlpha(BvColors.primary, 0.25 / (2.2 + 1.6 * index))
            }
        }
        BrandGradientBox {
            objectName: "bannerGradient"
            anchors.fill: parent
            radius: root.cornerRadius
            gradient: BvColors.heroGradient
        }
        // Decorative circles, cut off at the banner's bounding box.
        Item {
            anchors.fill: parent
            clip: true
            Rectangle {
                objectName: "bannerCircleLarge"
                width: 140
                height: 140
                radius: 70
                x: parent.width - width + 30
                y: -30
                color: Qt.rgba(1, 1, 1, 0.08)
            }
            Rectangle {
                objectName: "bannerCircleSmall"
                width: 120
                height: 120
                radius: 60
                x: -20
                y: parent.height - height + 40
                color: Qt.rgba(1, 1, 1, 0.06)
            }
        }
    }
}
