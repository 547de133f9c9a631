pragma ComponentBehavior: Bound
import QtQuick
import KavimPlus.core
import KavimPlus.modules.onboarding

// The first-run illustration: a bar chart with a trend line beside four
// calculator keys, on a card. The chart follows the brand colours.
Item {
    id: root
    implicitHeight: 190

    // A soft shadow in the brand colour, 14 down, spread over ~26.
    Repeater {
        model: 3
        Rectangle {
            required property int index
            x: 4 - index * 3
            y: 14 - 4 - index * 3
            width: root.width - 8 + index * 6
            height: root.height - 6 + index * 6
            radius: 22 + index * 3
            color: Theme.withAlpha(Theme.primary, 0.07 / (index + 2))
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 22
        color: Theme.cardColor
        border.width: 1
        border.color: Theme.borderColor

        Row {
            anchors.fill: parent
            anchors.margins: Units.xl
            spacing: Units.l

            Canvas {
                id: chart
                objectName: "onboardingChart"
                width: parent.width - keys.width - parent.spacing
                height: parent.height

                property color gridColor: Theme.borderColor
                property color barColor: Theme.primary
                property color barColor2: Theme.primary2
                readonly property color lineColor: "#C9A227"
                readonly property var fractions: [0.42, 0.60, 0.50, 0.78, 0.68, 0.92]

                onGridColorChanged: requestPaint()
                onBarColorChanged: requestPaint()
                onBarColor2Changed: requestPaint()
                onWidthChanged: requestPaint()
                onHeightChanged: requestPaint()

                onPaint: {
                    const ctx = getContext("2d");
                    const w = width, h = height;
                    ctx.reset();
                    if (w <= 0 || h <= 0)
                        return;
                    // grid
                    ctx.strokeStyle = gridColor;
                    ctx.lineWidth = 1;
                    for (const f of [0.25, 0.5, 0.75]) {
                        ctx.beginPath();
                        ctx.moveTo(0, h * f);
                        ctx.lineTo(w, h * f);
                        ctx.stroke();
                    }
                    // bars: six bars and five gaps fill the width
                    const g = 0.02 * w;
                    const b = (w - 5 * g) / 6;
                    const points = [];
                    for (let i = 0; i < 6; ++i) {
                        const v = fractions[i];
                        const x = i * (b + g);
                        const top = h - v * h;
                        ctx.fillStyle = i % 2 === 0 ? Theme.withAlpha(barColor, 0.18)
                                                    : Theme.withAlpha(barColor2, 0.30);
                        ctx.beginPath();
                        ctx.roundedRect(x, top, b, v * h, Math.min(6, b / 2), 6);
                        ctx.fill();
                        points.push({ x: x + b / 2, y: top - 6 });
                    }
                    // trend line, then its dots
                    ctx.strokeStyle = lineColor;
                    ctx.lineWidth = 3;
                    ctx.lineCap = "round";
                    ctx.lineJoin = "round";
                    ctx.beginPath();
                    ctx.moveTo(points[0].x, points[0].y);
                    for (let i = 1; i < points.length; ++i)
                        ctx.lineTo(points[i].x, points[i].y);
                    ctx.stroke();
                    ctx.fillStyle = lineColor;
                    for (const p of points) {
                        ctx.beginPath();
                        ctx.arc(p.x, p.y, 3.4, 0, 2 * Math.PI);
                        ctx.fill();
                    }
                }
            }

            Column {
                id: keys
                anchors.verticalCenter: parent.verticalCenter
                spacing: Units.tight
                Repeater {
                    // The first two are the built-in brand colours, not the current ones.
                    model: ["#0F2C4C", "#0E7C7B", "#C9A227", Theme.borderColor]
                    Rectangle {
                        required property var modelData
                        width: 34
                        height: 16
                        radius: 5
                        color: modelData
                    }
                }
            }
        }
    }
}
