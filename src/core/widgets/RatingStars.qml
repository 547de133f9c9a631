import QtQuick
import QtQuick.Shapes
import KavimPlus.core
import KavimPlus.Framework

// Five amber stars, as many filled as the rating rounds to; optionally the
// rating with one decimal and a review count.
Row {
    id: root

    property real rating: 0
    property real size: 14
    property bool showValue: false
    // Negative: no count shown.
    property int count: -1
    readonly property int filled: Widgets.filledStars(rating)
    readonly property string valueText: Widgets.ratingText(rating)

    spacing: 0
    Accessible.role: Accessible.StaticText
    Accessible.name: Tr.tr("Rated @rating out of 5", { rating: valueText })

    // The five stars are one shape: the filled ones one path, the outlined
    // ones another, from the reading start.
    Shape {
        id: stars
        objectName: "stars"
        width: 5 * root.size
        height: root.size
        antialiasing: true

        // The five outlines, from the reading start.
        readonly property var outlines: {
            const s = root.size, outer = s * 0.47, inner = s * 0.2;
            const mirrored = root.effectiveLayoutDirection === Qt.RightToLeft;
            const out = [];
            for (let k = 0; k < 5; ++k) {
                const c = s / 2 + (mirrored ? 4 - k : k) * s;
                const points = [];
                for (let i = 0; i <= 10; ++i) {
                    const r = i % 2 === 0 ? outer : inner;
                    const a = -Math.PI / 2 + i * Math.PI / 5;
                    points.push(Qt.point(c + r * Math.cos(a), s / 2 + 0.04 * s + r * Math.sin(a)));
                }
                out.push(points);
            }
            return out;
        }

        ShapePath {
            objectName: "filledStars"
            fillColor: Theme.ratingColor
            strokeColor: Theme.ratingColor
            strokeWidth: 0
            joinStyle: ShapePath.RoundJoin
            PathPolyline { path: 0 < root.filled ? stars.outlines[0] : [] }
            PathPolyline { path: 1 < root.filled ? stars.outlines[1] : [] }
            PathPolyline { path: 2 < root.filled ? stars.outlines[2] : [] }
            PathPolyline { path: 3 < root.filled ? stars.outlines[3] : [] }
            PathPolyline { path: 4 < root.filled ? stars.outlines[4] : [] }
        }
        ShapePath {
            objectName: "outlinedStars"
            fillColor: "transparent"
            strokeColor: Theme.ratingColor
            strokeWidth: Math.max(1, root.size * 0.09)
            joinStyle: ShapePath.RoundJoin
            PathPolyline { path: 0 >= root.filled ? stars.outlines[0] : [] }
            PathPolyline { path: 1 >= root.filled ? stars.outlines[1] : [] }
            PathPolyline { path: 2 >= root.filled ? stars.outlines[2] : [] }
            PathPolyline { path: 3 >= root.filled ? stars.outlines[3] : [] }
            PathPolyline { path: 4 >= root.filled ? stars.outlines[4] : [] }
        }
    }
    Item { width: 4; height: 1; visible: root.showValue }
    Text {
        objectName: "ratingValue"
        textFormat: Text.PlainText
        visible: root.showValue
        anchors.verticalCenter: parent.verticalCenter
        text: root.valueText
        color: Theme.mutedColor
        font: Type.sized(Math.max(1, Math.round(0.9 * root.size)), 700)
    }
    Text {
        objectName: "ratingCount"
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        visible: root.count >= 0
        anchors.verticalCenter: parent.verticalCenter
        // The blank sits between the value and the count in either direction.
        text: root.effectiveLayoutDirection === Qt.RightToLeft ? "(" + Fmt.compact(root.count) + ") "
                                                              : " (" + Fmt.compact(root.count) + ")"
        color: Theme.mutedColor
        font: Type.sized(Math.max(1, Math.round(0.85 * root.size)), 400)
    }
}
