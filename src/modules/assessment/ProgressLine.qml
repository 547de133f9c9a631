import QtQuick
import KavimPlus.core
import KavimPlus.Framework

// A fully rounded bar filled to `value` (0..1, held there) from the start
// side of the reading direction.
Item {
    id: root

    property real value: 0
    property real thickness: 6
    property color color: Theme.primary
    // The soft brand colour all but vanishes on a dark card.
    property color trackColor: Theme.isDark ? Theme.borderColor : Theme.softPrimary

    implicitHeight: thickness
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.trackColor
    }
    Rectangle {
        objectName: "progressLineFill"
        readonly property real share: Math.max(0, Math.min(1, isNaN(root.value) ? 0 : root.value))
        width: parent.width * share
        height: parent.height
        x: Tr.rightToLeft ? parent.width - width : 0
        radius: height / 2
        color: root.color
        visible: share > 0
    }
}
