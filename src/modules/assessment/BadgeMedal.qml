import QtQuick
import QtQuick.Shapes
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// A badge's medal: a disc of diameter `size` holding its icon. Earned, the
// tier's pair fills it corner to corner over a soft shadow of the dark
// colour; locked, a grey fill and a lock disc at its lower edge. Drawn with
// shapes only, so the software renderer draws it too.
Item {
    id: root

    property var badge: null
    property real size: 54

    readonly property bool earned: badge ? badge.earned : false
    readonly property string tier: badge ? badge.tier : ""
    readonly property color light: BadgeRules.tierLight(tier)
    readonly property color dark: BadgeRules.tierDark(tier)
    readonly property color fillTop: earned ? light : Theme.isDark ? "#475569" : "#E2E8F0"
    readonly property real ring: size * 0.05
    readonly property color fillBottom: earned ? dark : Theme.isDark ? "#1E293B" : "#94A3B8"

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    // The shadow: 0.25 s of blur around the disc, 0.08 s down, fading out.
    Shape {
        objectName: "medalShadow"
        visible: root.earned
        readonly property real reach: root.size / 2 + root.size * 0.25
        x: root.size / 2 - reach
        y: root.size / 2 + root.size * 0.08 - reach
        width: 2 * reach
        height: 2 * reach
        antialiasing: true
        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: root.size / 2 + root.size * 0.25
                centerY: centerX
                centerRadius: centerX
                focalX: centerX
                focalY: centerX
                GradientStop { position: 0; color: Theme.withAlpha(root.dark, 0.35) }
                GradientStop { position: 0.6; color: Theme.withAlpha(root.dark, 0.25) }
                GradientStop { position: 1; color: Theme.withAlpha(root.dark, 0) }
            }
            PathAngleArc {
                centerX: root.size / 2 + root.size * 0.25
                centerY: centerX
                radiusX: centerX
                radiusY: centerX
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    Shape {
        objectName: "medalDisc"
        anchors.fill: parent
        antialiasing: true
        ShapePath {
            strokeWidth: root.ring
            strokeColor: Qt.rgba(1, 1, 1, root.earned ? 0.7 : 0.4)
            fillGradient: LinearGradient {
                x1: 0; y1: 0
                x2: root.size; y2: root.size
                GradientStop { position: 0; color: root.fillTop }
                GradientStop { position: 1; color: root.fillBottom }
            }
            PathAngleArc {
                centerX: root.size / 2
                centerY: root.size / 2
                radiusX: (root.size - root.ring) / 2
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    Icon {
        objectName: "medalIcon"
        anchors.centerIn: parent
        name: IconLookup.biIcon(root.badge ? root.badge.icon : "")
        size: root.size * 0.48
        color: "white"
        opacity: root.earned ? 1 : 0.85
    }

    Rectangle {
        objectName: "medalLock"
        visible: !root.earned
        width: root.size * 0.38
        height: width
        radius: width / 2
        // At the lower end of the reading direction, 2 px beyond the disc.
        x: Tr.rightToLeft ? -2 : root.size - width + 2
        y: root.size - height + 2
        color: Theme.cardColor
        border { color: Theme.borderColor; width: 1 }
        Icon {
            anchors.centerIn: parent
            name: "lock"
            size: root.size * 0.22
                color: Theme.mutedColor
        }
    }
}
