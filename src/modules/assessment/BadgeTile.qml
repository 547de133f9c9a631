import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// One badge of a grid: its medal, name and tier, and at the bottom when it
// was earned, the progress towards it, or what it asks for.
BvCard {
    id: root

    property var badge: null

    readonly property bool earned: badge ? badge.earned : false
    readonly property string tierLabel: badge ? badge.tierLabel : ""
    readonly property string last: BadgeRules.lastLine(badge)

    tappable: true
    accessibleName: badge ? badge.name : ""
    padding: Units.m

    ColumnLayout {
        anchors.fill: parent
        spacing: Units.xs

        BadgeMedal {
            objectName: "tileMedal"
            Layout.alignment: Qt.AlignHCenter
            badge: root.badge
            size: 54
        }
        Label {
            objectName: "tileName"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: root.badge ? root.badge.name : ""
            color: root.earned ? Theme.inkColor : Theme.mutedColor
            font: Type.sized(12, Font.Bold)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            objectName: "tileTier"
            visible: root.tierLabel !== ""
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: root.tierLabel
            color: root.earned ? Theme.readable(BadgeRules.tierDark(root.badge ? root.badge.tier : "")) : Theme.mutedColor
            font: Type.sized(10, Font.Bold, 0.3)
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }
        Item { Layout.fillHeight: true }
        Label {
            objectName: "tileEarned"
            visible: root.last === "earned"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: BadgeRules.earnedLine(root.badge)
            color: Theme.successColor
            font: Type.sized(10, Font.DemiBold)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }
        BadgeProgressBar {
            objectName: "tileProgress"
            visible: root.last === "progress"
            Layout.fillWidth: true
            badge: root.badge
            compact: true
        }
        Label {
            objectName: "tileCondition"
            visible: root.last === "condition"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: BadgeRules.condition(root.badge)
            color: Theme.mutedColor
            font: Type.sized(10)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
