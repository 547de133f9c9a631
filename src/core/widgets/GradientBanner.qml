import QtQuick
import QtQuick.Controls
import KavimPlus.core

// The hero banner: content on the brand hero gradient, rounded 22, with two
// faint white circles behind it and a soft brand shadow under it. The one
// child sits inside `padding` (20; 16 where space is short).
Pane {
    id: root

    readonly property real cornerRadius: 22

    padding: 20  // Units.xl
    focusPolicy: Qt.NoFocus

    background: Item { // qmllint disable deferred-property-id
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
                width: root.width + 2 * spread // qmllint disable unqualified
                height: root.height + 2 * spread // qmllint disable unqualified
                radius: root.cornerRadius + spread // qmllint disable unqualified
                color: Theme.withAlpha(Theme.primary, 0.016)
            }
        }
        BrandGradientBox {
            objectName: "bannerGradient"
            anchors.fill: parent
            radius: root.cornerRadius
            gradient: Theme.heroGradient
        }
        // Decorative circles: 140 across at 0.08, 30 beyond the top and
        // right edges; 120 across at 0.06, 20 beyond the left and 40 below.
        // Drawn clipped to the rounded box, so no pale corner shows outside it.
        Canvas {
            id: circles
            objectName: "bannerCircles"
            anchors.fill: parent
            readonly property rect large: Qt.rect(width - 140 + 30, -30, 140, 140)
            readonly property rect small: Qt.rect(-20, height - 120 + 40, 120, 120)
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.beginPath()
                ctx.roundedRect(0, 0, width, height, root.cornerRadius, root.cornerRadius)
                ctx.clip()
                const disc = (r, alpha) => {
                    ctx.fillStyle = Qt.rgba(1, 1, 1, alpha)
                    ctx.beginPath()
                    ctx.ellipse(r.x, r.y, r.width, r.height)
                    ctx.fill()
                }
                disc(large, 0.08)
                disc(small, 0.06)
            }
        }
    }
}
