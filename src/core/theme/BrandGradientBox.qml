import QtQuick
import QtQuick.Shapes
import KavimPlus.core

// A box filled corner to corner with a brand gradient (BvColors.gradient by
// default, or BvColors.heroGradient), optionally with rounded corners.
Item {
    id: root
    property var gradient: BvColors.gradient
    property real radius: 0
    // The lower corners' own radius (0: square); negative: the radius.
    property real bottomRadius: -1
    readonly property real _r: Math.max(0, Math.min(radius, width / 2, height / 2))
    readonly property real _rb: bottomRadius < 0 ? _r : Math.max(0, Math.min(bottomRadius, width / 2, height / 2))

    Shape {
        anchors.fill: parent
        antialiasing: true
        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: root.gradient.start.x * root.width
                y1: root.gradient.start.y * root.height
                x2: root.gradient.end.x * root.width
                y2: root.gradient.end.y * root.height
                // Three stops cover both brand gradients: the middle of a
                // two-colour gradient is the mix of its ends.
                GradientStop { position: 0; color: root.gradient.at(0) }
                GradientStop { position: 0.5; color: root.gradient.at(0.5) }
                GradientStop { position: 1; color: root.gradient.at(1) }
            }
            startX: root._r; startY: 0
            PathLine { x: root.width - root._r; y: 0 }
            PathArc { x: root.width; y: root._r; radiusX: root._r; radiusY: root._r }
            PathLine { x: root.width; y: root.height - root._rb }
            PathArc { x: root.width - root._rb; y: root.height; radiusX: root._rb; radiusY: root._rb }
            PathLine { x: root._rb; y: root.height }
            PathArc { x: 0; y: root.height - root._rb; radiusX: root._rb; radiusY: root._rb }
            PathLine { x: 0; y: root._r }
            PathArc { x: root._r; y: 0; radiusX: root._r; radiusY: root._r }
        }
    }
}
