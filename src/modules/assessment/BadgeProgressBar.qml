import QtQuick
import QtQuick.Controls
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// Progress towards a badge: a rounded bar in the tier's dark colour, and
// "current / target unit" under it. Compact on a tile: thinner, smaller and
// centred.
Column {
    id: root

    property var badge: null
    property bool compact: false

    readonly property var progress: badge && badge.progress ? badge.progress : null
    readonly property real fraction: progress ? progress.fraction : 0
    readonly property string unit: badge ? badge.unit : ""

    spacing: root.compact ? Units.xs : Units.tight

    Rectangle {
        objectName: "progressTrack"
        width: root.width
        height: root.compact ? 4 : 7
        radius: height / 2
        color: Theme.borderColor
        Rectangle {
            objectName: "progressFill"
            // Filled from the start of the reading direction.
            x: Tr.rightToLeft ? parent.width - width : 0
            width: parent.width * root.fraction
            height: parent.height
            radius: height / 2
            color: BadgeRules.tierDark(root.badge ? root.badge.tier : "")
        }
    }
    Label {
        objectName: "progressText"
        width: root.width
        textFormat: Text.PlainText
        text: Fmt.number(root.progress ? root.progress.current : 0) + " / "
              + Fmt.number(root.progress ? root.progress.target : 0)
              + (root.unit !== "" ? " " + root.unit : "")
        color: Theme.mutedColor
        font: Type.sized(root.compact ? 10 : 12, Font.DemiBold)
        elide: Text.ElideRight
        horizontalAlignment: root.compact ? Text.AlignHCenter : Text.AlignLeft
    }
}
