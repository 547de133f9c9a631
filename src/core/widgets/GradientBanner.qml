import QtQuick
import QtQuick.Controls
import KavimPlus

// The hero banner: content on the brand hero gradient, rounded 22, with two
// faint white circles behind it and a soft brand shadow under it. The one
// child sits inside `padding` (20; 16 where space is short).
Pane {
    id: root

    readonly property real cornerRadius: 22

    padding: 20  // Units.xl
    focusPolicy: Qt.NoFocus

    background: Item {
        objectName: "bannerBackground"
        // Shadow of the brand colour at 0.25, 0 by 14, blur 30: rings that
        // widen and fade around the box moved 14 down stand in for the blur.
        Repeater {
            // Many faint rings: their sum falls off smoothly, without edges.
            model: 8
            Rectangle {
                required property int index
                readonly property real spread: 2 + 4 * index
                x: -spread
                y: 14 - spread
                width: root.width + 2 * spread
                height: root.height + 2 * spread
                radius: root.cornerRadius + spread
                color: BvColors.withAlpha(BvColors.primary, 0.016)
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
