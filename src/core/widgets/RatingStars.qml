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

    component Star: Shape {
        id: star
        property bool isFilled: false
        property real starSize: 14
        width: starSize
        height: starSize
        antialiasing: true

        ShapePath {
            fillColor: star.isFilled ? Theme.ratingColor : "transparent"
            strokeColor: Theme.ratingColor
            strokeWidth: star.isFilled ? 0 : Math.max(1, star.starSize * 0.09)
            joinStyle: ShapePath.RoundJoin
            PathPolyline {
                path: {
                    const s = star.starSize, c = s / 2, outer = s * 0.47, inner = s * 0.2;
                    const points = [];
                    for (let i = 0; i <= 10; ++i) {
                        const r = i % 2 === 0 ? outer : inner;
                        const a = -Math.PI / 2 + i * Math.PI / 5;
                        points.push(Qt.point(c + r * Math.cos(a), c + 0.04 * s + r * Math.sin(a)));
                    }
                    return points;
                }
            }
        }
    }

    Star {
        objectName: "star0"
        isFilled: 0 < root.filled
        starSize: root.size
    }
    Star {
        objectName: "star1"
        isFilled: 1 < root.filled
        starSize: root.size
    }
    Star {
        objectName: "star2"
        isFilled: 2 < root.filled
        starSize: root.size
    }
    Star {
        objectName: "star3"
        isFilled: 3 < root.filled
        starSize: root.size
    }
    Star {
        objectName: "star4"
        isFilled: 4 < root.filled
        starSize: root.size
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
